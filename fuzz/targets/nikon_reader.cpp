// The Nikon RAW importer and the family's content test on raw bytes. The first byte steers: bit 0
// points, bit 1 raw data (the data kinds of the settings), bit 2 the reduction turned off, bit 3 US
// feet; the rest is the file. An import must answer one of its documented results, take nothing from
// a file it calls not Nikon RAW, and keep its raw records only when they were asked for.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"
#include "ieUtils/IERawReduction.h"
#include "nikon/NikonWords.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/PluginRun.h"
#include "support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vyn::ie;
  static const dex_fuzz::ScratchFile input("nikon-in");
  dex_fuzz::silenceLogs();
  dex_fuzz::FuzzInput bytes(data, size);
  const std::uint8_t steering = bytes.takeByte();
  const std::string_view file = bytes.takeRest();
  dex_fuzz::checkContentFit(nikon::kFamily, nikon::kNikonFormatId, file);
  if (!input.write(file)) return 0;

  DexSettings settings;
  if ((steering & 1u) != 0) settings.addDataType(POINTS);
  if ((steering & 2u) != 0) settings.addDataType(RAW_DATA);
  if ((steering & 4u) != 0) DexReductionOptions{}.storeIn(settings, true);
  settings.distUnits = (steering & 8u) != 0 ? USFEET : ANY_UNITS;
  DexData::stopProcess_ = false;

  DexData taken(settings);
  const EDexResult read =
      dex_fuzz::runParser(nikon::kFamily, taken, input.wpath(), nikon::kNikonFormatId, false);
  DEX_FUZZ_CHECK(read == DEX_RESULT_OK || read == nikon::kResultRecordsSkipped ||
                 read == DEX_RESULT_WRONG_FORMAT);
  const DexDataset& dataset = *taken.getCurDataset();
  const DexRawData* raw = dataset.getRawData();
  const int records = raw == nullptr ? 0 : raw->getNumberOfRawData();
  if (read == DEX_RESULT_WRONG_FORMAT || !settings.hasDataType(RAW_DATA)) DEX_FUZZ_CHECK(records == 0);
  if (read == DEX_RESULT_WRONG_FORMAT)
    DEX_FUZZ_CHECK(dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE) == 0);
  return 0;
}
