#pragma once

namespace vyn::ie {
class DexData;
class DexDataset;
}  // namespace vyn::ie

// What every importer of raw observation files decides before it reads and does after: which records
// to make, and the reduction of the shots to points.
namespace vyn::ie::families {

class RawImport {
 public:
  // The run's settings decide: raw records when RAW_DATA is asked or points the reduction gives,
  // design points when POINTS or POINT_LISTS is asked. The records go to the current dataset.
  explicit RawImport(DexData& data);

  bool wanted() const noexcept { return withRaw_ || withPoints_; }
  bool withRaw() const noexcept { return withRaw_; }
  bool withPoints() const noexcept { return withPoints_; }
  DexDataset& dataset() const noexcept { return dataset_; }

  // After a complete read: the reduction of the records the import added, which are then dropped
  // unless raw data was asked.
  void finish() const;

 private:
  DexData& data_;
  DexDataset& dataset_;
  bool withRaw_;
  bool withPoints_;
  int firstRecord_;
};

}  // namespace vyn::ie::families
