#include "RawImport.h"

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"

namespace vyn::ie::families {

namespace {

// Points asked and the raw data not: the records need not outlive the reduction.
bool feedsReduction(const DexSettings& settings) {
  return utils::importNeedsRawData(settings) && !settings.hasDataType(RAW_DATA);
}

}  // namespace

RawImport::RawImport(DexData& data, bool revisitsRecords)
    : data_(data),
      dataset_(*data.getCurDataset()),
      withRaw_(utils::importNeedsRawData(data.getSettings())),
      withPoints_(data.getSettings().hasDataType(POINTS) || data.getSettings().hasDataType(POINT_LISTS)),
      firstRecord_(dataset_.getRawData() == nullptr ? 0 : dataset_.getRawData()->getNumberOfRawData()),
      feed_(feedsReduction(data.getSettings()) && !revisitsRecords
                ? std::make_unique<DexReductionFeed>(firstRecord_)
                : nullptr) {}

RawImport::~RawImport() = default;

void RawImport::add(IDexRawDataInterface* record) {
  if (feed_ != nullptr) {
    feed_->add(record);
    return;
  }
  if (dataset_.getRawData() == nullptr) dataset_.setRawData(new DexRawData());
  dataset_.getRawData()->addRawData(record);
}

void RawImport::finish() {
  if (feed_ != nullptr)
    utils::reduceImportedRawData(dataset_, data_.getSettings(), *feed_);
  else
    utils::reduceImportedRawData(dataset_, data_.getSettings(), firstRecord_);
}

}  // namespace vyn::ie::families
