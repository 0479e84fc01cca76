#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <vector>

#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieUtils/IERawReduction.h"
#include "ieUtils/detail/Reduction.h"

namespace vyn::ie {

using utils::detail::Position;
using utils::detail::SetupInput;
using utils::detail::SightInput;

// What the feed keeps of the records: a compact entry per set-up and sight in recording order, the
// rare positions aside.
struct DexReductionFeed::Fed {
  struct Setup {
    SetupInput input;
    CVynStringT<wchar_t> name;
  };
  struct Entry {
    int index = 0;
    int setup = -1;  // into setups, or -1 for a sight
    EDexTSRawDataType type = TS_RAW_SIDESHOT;
    bool valued = false;
    int contents = 0;
    double values[3] = {};
    double targetHeight = kNoValue;
    int recorded = -1;  // into positions
    int target = -1;    // into positions
    std::unique_ptr<DexDesignPoint> point;
  };

  // A record not yet read, and the entry it fills (null: a record the reduction does not read).
  struct Pending {
    std::unique_ptr<IDexRawDataInterface> record;
    Entry* entry = nullptr;
  };

  explicit Fed(int firstRecord) : first(firstRecord), next(firstRecord) {}

  void take(IDexRawDataInterface* record);
  void read(Pending& pending);
  void flush();
  void keepSetup(const DexTSRawStn& record, Entry& entry);
  void keepSight(const DexTSRawDataSightInterface& record, Entry& entry);
  int keepPosition(bool given, const Position& position);
  SightInput sightInputOf(Entry& entry) const;
  void clear();

  int first = 0;
  int next = 0;
  bool totalStation = false;
  Pending latestShot;         // read when the next record arrives
  std::vector<Pending> held;  // set-ups, backbearings and the rest, read at the next set-up
  std::deque<Setup> setups;
  std::deque<Entry> entries;
  std::vector<Position> positions;
};

// A plain sight is read once the next record arrives; the records an importer completes later (its
// set-up, a backbearing) at the next set-up.
void DexReductionFeed::Fed::take(IDexRawDataInterface* record) {
  if (latestShot.record != nullptr) read(latestShot);
  Pending pending{std::unique_ptr<IDexRawDataInterface>(record), nullptr};
  const int type = utils::detail::totalStationTypeOf(*record);
  if (type == TS_RAW_STATION) flush();
  if (type == TS_RAW_STATION || utils::detail::isReducedSight(type)) {
    pending.entry = &entries.emplace_back();
    pending.entry->index = next;
  }
  ++next;
  if (utils::detail::isReducedSight(type) && type != TS_RAW_BACKBEARING)
    latestShot = std::move(pending);
  else
    held.push_back(std::move(pending));
}

void DexReductionFeed::Fed::read(Pending& pending) {
  if (pending.entry != nullptr) {
    utils::detail::readRecord(
        *pending.record, [&](const DexTSRawStn& setup) { keepSetup(setup, *pending.entry); },
        [&](const DexTSRawDataSightInterface& sight) { keepSight(sight, *pending.entry); });
  }
  pending = Pending{};
}

void DexReductionFeed::Fed::flush() {
  if (latestShot.record != nullptr) read(latestShot);
  for (Pending& pending : held)
    read(pending);
  held.clear();
}

void DexReductionFeed::Fed::keepSetup(const DexTSRawStn& record, Entry& entry) {
  totalStation = true;
  setups.push_back({utils::detail::setupInputOf(record), record.getName()});
  setups.back().input.name = &setups.back().name;
  entry.setup = static_cast<int>(setups.size()) - 1;
}

void DexReductionFeed::Fed::keepSight(const DexTSRawDataSightInterface& record, Entry& entry) {
  totalStation = true;
  const SightInput input = utils::detail::sightInputOf(record);
  entry.type = input.type;
  entry.valued = input.valued;
  entry.contents = input.contents;
  std::copy(std::begin(input.values), std::end(input.values), std::begin(entry.values));
  entry.targetHeight = input.targetHeight;
  entry.recorded = keepPosition(input.recorded, input.recordedPosition);
  entry.target = keepPosition(input.targetKnown, input.targetPosition);
  entry.point = utils::detail::pointFor(record.getName(), &record);
}

int DexReductionFeed::Fed::keepPosition(bool given, const Position& position) {
  if (!given) return -1;
  positions.push_back(position);
  return static_cast<int>(positions.size()) - 1;
}

SightInput DexReductionFeed::Fed::sightInputOf(Entry& entry) const {
  SightInput input;
  input.type = entry.type;
  input.name = &entry.point->getName();
  input.valued = entry.valued;
  input.contents = entry.contents;
  std::copy(std::begin(entry.values), std::end(entry.values), std::begin(input.values));
  input.targetHeight = entry.targetHeight;
  input.recorded = entry.recorded >= 0;
  if (input.recorded) input.recordedPosition = positions[static_cast<std::size_t>(entry.recorded)];
  input.targetKnown = entry.target >= 0;
  if (input.targetKnown) input.targetPosition = positions[static_cast<std::size_t>(entry.target)];
  input.prepared = &entry.point;
  return input;
}

void DexReductionFeed::Fed::clear() {
  latestShot = Pending{};
  held.clear();
  setups.clear();
  entries.clear();
  positions.clear();
  totalStation = false;
  first = next;
}

DexReductionFeed::DexReductionFeed(int firstRecord) : fed_(std::make_unique<Fed>(firstRecord)) {}

DexReductionFeed::~DexReductionFeed() = default;

void DexReductionFeed::add(IDexRawDataInterface* record) {
  if (record != nullptr) fed_->take(record);
}

int DexReductionFeed::count() const noexcept {
  return fed_->next - fed_->first;
}

bool DexReductionFeed::reduce(DexDataset& dataset, const DexReductionOptions& options,
                              DexReductionReport& report) {
  report = DexReductionReport{};
  fed_->flush();
  if (fed_->totalStation) {
    utils::detail::Reduction reduction(dataset, options, report);
    reduction.begin(static_cast<int>(fed_->entries.size()));
    for (Fed::Entry& entry : fed_->entries) {
      if (entry.setup >= 0)
        reduction.setup(fed_->setups[static_cast<std::size_t>(entry.setup)].input, entry.index);
      else
        reduction.sight(fed_->sightInputOf(entry), entry.index);
    }
    reduction.end();
  }
  const bool reduced = fed_->totalStation;
  fed_->clear();
  return reduced;
}

}  // namespace vyn::ie
