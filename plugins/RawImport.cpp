#include "RawImport.h"

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"
#include "ieUtils/IERawReduction.h"

namespace vyn::ie::families {

RawImport::RawImport(DexData& data)
    : data_(data),
      dataset_(*data.getCurDataset()),
      withRaw_(utils::importNeedsRawData(data.getSettings())),
      withPoints_(data.getSettings().hasDataType(POINTS) || data.getSettings().hasDataType(POINT_LISTS)),
      firstRecord_(dataset_.getRawData() == nullptr ? 0 : dataset_.getRawData()->getNumberOfRawData()) {}

void RawImport::finish() const {
  utils::reduceImportedRawData(dataset_, data_.getSettings(), firstRecord_);
}

}  // namespace vyn::ie::families
