#pragma once

#include <string>
#include <string_view>

#include "CollectorRecords.h"

namespace vyn::ie {
class DexDataset;
class DexDesignPoint;
class DexTSRawStn;
class DexTSRawBkb;
class DexTSRawDataSightInterface;
class DexGpsPosition;
class DexGpsBaseStation;
class DexCodesDataInterface;
}  // namespace vyn::ie

// What the writers of data-collector raw files share: the walk through a dataset's raw data in
// recording order, and the texts of its records.
namespace vyn::ie::collector {

// One format's lines for the records of a job.
class CollectorWriter {
 public:
  virtual ~CollectorWriter() = default;

  virtual void begin(std::wstring_view jobName) = 0;
  // A known point (its plan coordinates are defined).
  virtual void point(const DexDesignPoint& point) = 0;
  virtual void setup(const DexTSRawStn& station) = 0;
  virtual void backbearing(const DexTSRawBkb& backbearing) = 0;
  virtual void sight(const DexTSRawDataSightInterface& sight, ShotKind kind) = 0;
  virtual void gnssPosition(const DexGpsPosition& position) = 0;
  virtual void gnssBase(const DexGpsBaseStation& base) = 0;
  virtual void note(std::wstring_view text) = 0;

  // Records the format has no line for, left out by the writer.
  int leftOut() const noexcept { return leftOut_; }

 protected:
  int leftOut_ = 0;
};

// What a walk passed over: records of kinds the formats have no line for (missing lines, resection
// shots, stakeouts, digital-level records).
struct WalkTally {
  int records = 0;
  int passedOver = 0;
};

// Walks the dataset: begin, the known points (with raw data: the design points that are no target of
// a foresight, sideshot or GNSS position, so that reading the file back reduces the same shots), then,
// with raw data, every raw record in recording order.
WalkTally writeJob(const DexDataset& dataset, bool withRaw, bool withPoints, CollectorWriter& writer);

// The description a record is written with: its note, or else its codes as text.
std::wstring descriptionOf(const DexCodesDataInterface* codes, const CVynStringT<wchar_t>& note);

// Which sight a model record is.
ShotKind shotKindOf(const DexTSRawDataSightInterface& sight);

}  // namespace vyn::ie::collector
