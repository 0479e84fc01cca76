#include "ieUtils/IERawReduction.h"

#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"
#include "ieUtils/detail/Reduction.h"

namespace vyn::ie::utils {

namespace {

bool hasTotalStationRecords(const DexRawData& rawData) {
  for (int i = 0; i < rawData.getNumberOfRawData(); ++i) {
    const IDexRawDataInterface* record = rawData.getRawDataAt(i);
    if (record != nullptr && record->getRawDataType() == IDexRawDataInterface::RAW_DATA_TOTAL_STATION)
      return true;
  }
  return false;
}

}  // namespace

bool reduceRawData(DexDataset& dataset, const DexReductionOptions& options, DexReductionReport& report) {
  report = DexReductionReport{};
  const DexRawData* rawData = dataset.getRawData();
  if (rawData == nullptr || !hasTotalStationRecords(*rawData)) return false;
  detail::Reduction reduction(dataset, options, report);
  const int count = rawData->getNumberOfRawData();
  reduction.begin(count);
  for (int index = 0; index < count; ++index) {
    const IDexRawDataInterface* record = rawData->getRawDataAt(index);
    if (record == nullptr) continue;
    detail::readRecord(
        *record, [&](const DexTSRawStn& setup) { reduction.setup(detail::setupInputOf(setup), index); },
        [&](const DexTSRawDataSightInterface& sight) {
          reduction.sight(detail::sightInputOf(sight), index);
        });
  }
  reduction.end();
  return true;
}

}  // namespace vyn::ie::utils
