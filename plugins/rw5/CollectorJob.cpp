#include "CollectorJob.h"

#include <unordered_set>

#include "ieObjects/IEDataset.h"
#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::collector {

namespace {

// The names the raw data computes or measures: those are no known points.
std::unordered_set<std::wstring_view> targetsOf(const DexRawData* rawData) {
  std::unordered_set<std::wstring_view> names;
  for (int i = 0; rawData != nullptr && i < rawData->getNumberOfRawData(); ++i) {
    const IDexRawDataInterface* record = rawData->getRawDataAt(i);
    if (record->getRawDataType() == IDexRawDataInterface::RAW_DATA_GNSS)
      names.insert(record->getName().view());
    const auto* ts = dynamic_cast<const IDexTSRawDataInterface*>(record);
    if (ts != nullptr && (ts->getType() == TS_RAW_FORESIGHT || ts->getType() == TS_RAW_SIDESHOT))
      names.insert(ts->getName().view());
  }
  return names;
}

void writePoints(const DexDataset& dataset, const std::unordered_set<std::wstring_view>& targets,
                 CollectorWriter& writer) {
  const int count = dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE);
  for (int i = 0; i < count; ++i) {
    const auto* point = dynamic_cast<const DexDesignPoint*>(dataset.getObjectAt(i));
    if (point == nullptr || !point->getStation().isHorizCoordsDefined() ||
        targets.count(point->getName().view()) > 0)
      continue;
    writer.point(*point);
  }
}

bool writeTotalStation(const IDexTSRawDataInterface& record, CollectorWriter& writer) {
  switch (record.getType()) {
    case TS_RAW_STATION:
      writer.setup(static_cast<const DexTSRawStn&>(record));
      return true;
    case TS_RAW_BACKBEARING:
      writer.backbearing(static_cast<const DexTSRawBkb&>(record));
      return true;
    case TS_RAW_BACKSIGHT:
    case TS_RAW_FORESIGHT:
    case TS_RAW_SIDESHOT: {
      const auto& sight = static_cast<const DexTSRawDataSightInterface&>(record);
      writer.sight(sight, shotKindOf(sight));
      return true;
    }
    default:
      return false;
  }
}

bool writeGnss(const IDexRawDataInterface& record, CollectorWriter& writer) {
  if (const auto* position = dynamic_cast<const DexGpsPosition*>(&record)) {
    writer.gnssPosition(*position);
    return true;
  }
  if (const auto* base = dynamic_cast<const DexGpsBaseStation*>(&record)) {
    writer.gnssBase(*base);
    return true;
  }
  return false;
}

}  // namespace

ShotKind shotKindOf(const DexTSRawDataSightInterface& sight) {
  const DexTSRawData* values = sight.getTSRawData();
  if (values != nullptr && values->getContentsType() == DexTSRawData::CONTENTS_OFFSET)
    return ShotKind::OFFSET;
  switch (sight.getType()) {
    case TS_RAW_BACKSIGHT:
      return ShotKind::BACKSIGHT;
    case TS_RAW_SIDESHOT:
      return ShotKind::SIDESHOT;
    default:
      return ShotKind::FORESIGHT;
  }
}

WalkTally writeJob(const DexDataset& dataset, bool withRaw, bool withPoints, CollectorWriter& writer) {
  WalkTally tally;
  writer.begin(dataset.getName().view());
  const DexRawData* rawData = withRaw ? dataset.getRawData() : nullptr;
  if (withPoints || withRaw) writePoints(dataset, targetsOf(rawData), writer);
  for (int i = 0; rawData != nullptr && i < rawData->getNumberOfRawData(); ++i) {
    const IDexRawDataInterface& record = *rawData->getRawDataAt(i);
    ++tally.records;
    bool written = false;
    switch (record.getRawDataType()) {
      case IDexRawDataInterface::RAW_DATA_TOTAL_STATION:
        written = writeTotalStation(static_cast<const IDexTSRawDataInterface&>(record), writer);
        break;
      case IDexRawDataInterface::RAW_DATA_GNSS:
        written = writeGnss(record, writer);
        break;
      case IDexRawDataInterface::RAW_DATA_NOTE:
        writer.note(record.getName().view());
        written = true;
        break;
      default:
        break;
    }
    if (!written) ++tally.passedOver;
  }
  return tally;
}

std::wstring descriptionOf(const DexCodesDataInterface* codes, const CVynStringT<wchar_t>& note) {
  if (!note.IsEmpty()) return std::wstring(note.view());
  std::wstring text;
  if (codes != nullptr) point_files::appendCodesText(*codes, false, false, text);
  return text;
}

}  // namespace vyn::ie::collector
