#pragma once

#include <memory>

#include "ieUtils/IERawReduction.h"

namespace vyn::ie {
class DexData;
class DexDataset;
class IDexRawDataInterface;
}  // namespace vyn::ie

// What every importer of raw observation files decides before it reads and does after: which records
// to make, where they go, and the reduction of the shots to points.
namespace vyn::ie::families {

class RawImport {
 public:
  // The run's settings decide: raw records when RAW_DATA is asked or points the reduction gives,
  // design points when POINTS or POINT_LISTS is asked. The records go to the current dataset's raw
  // data, or, when only the points are asked, straight to the reduction (no raw data is kept) unless
  // the import revisits its records (reads them back from the raw data to complete them).
  explicit RawImport(DexData& data, bool revisitsRecords = false);
  ~RawImport();
  RawImport(const RawImport&) = delete;
  RawImport& operator=(const RawImport&) = delete;

  bool wanted() const noexcept { return withRaw_ || withPoints_; }
  bool withRaw() const noexcept { return withRaw_; }
  bool withPoints() const noexcept { return withPoints_; }
  DexDataset& dataset() const noexcept { return dataset_; }

  // Takes a record the import made. A sight may be completed until the next record is added, a set-up
  // or backbearing until the next set-up record.
  void add(IDexRawDataInterface* record);

  // After a complete read: the reduction of the records the import added, which are then dropped
  // unless raw data was asked.
  void finish();

 private:
  DexData& data_;
  DexDataset& dataset_;
  bool withRaw_;
  bool withPoints_;
  int firstRecord_;
  std::unique_ptr<DexReductionFeed> feed_;
};

}  // namespace vyn::ie::families
