// The KOF importer and the family's content test on raw bytes, the exporter on what it read, and
// that file read back. The first byte steers: bit 0 points, bit 1 lines, bit 2 point lists (the data
// kinds of the settings); the rest is the file. An import must answer one of its documented results
// and take nothing from a file it calls not KOF; an export writes what was read, and the written
// file reads back cleanly to as many objects.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/PluginRun.h"
#include "support/ScratchFile.h"
#include "kof/KofWords.h"

namespace {

using namespace vyn::ie;

EDexResult run(DexData& data, const std::wstring& path, bool exportRun) {
  return dex_fuzz::runParser(kof::kFamily, data, path, kof::kFormatId, exportRun);
}

int contentOf(DexData& data) {
  if (data.getNumberOfDatasets() == 0) return 0;
  const DexDataset& dataset = *data.getCurDataset();
  return dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dex_fuzz::ScratchFile input("kof-in");
  static const dex_fuzz::ScratchFile output("kof-out");
  dex_fuzz::silenceLogs();
  dex_fuzz::FuzzInput bytes(data, size);
  const std::uint8_t steering = bytes.takeByte();
  const std::string_view file = bytes.takeRest();
  dex_fuzz::checkContentFit(kof::kFamily, kof::kFormatId, file);
  if (!input.write(file)) return 0;

  DexSettings settings;
  if ((steering & 1u) != 0) settings.addDataType(POINTS);
  if ((steering & 2u) != 0) settings.addDataType(LINES);
  if ((steering & 4u) != 0) settings.addDataType(POINT_LISTS);
  settings.messageBox = new dex_fuzz::YesBox();
  DexData::stopProcess_ = false;

  DexData first(settings);
  const EDexResult read = run(first, input.wpath(), false);
  const int taken = contentOf(first);
  DEX_FUZZ_CHECK(read == DEX_RESULT_OK || read == kof::kResultSkipped || read == DEX_RESULT_WRONG_FORMAT);
  if (read == DEX_RESULT_WRONG_FORMAT) DEX_FUZZ_CHECK(taken == 0);
  if (taken == 0) return 0;

  DEX_FUZZ_CHECK(run(first, output.wpath(), true) == DEX_RESULT_OK);
  DexData second(settings);
  const EDexResult again = run(second, output.wpath(), false);
  DEX_FUZZ_CHECK(again == DEX_RESULT_OK || again == kof::kResultSkipped);
  DEX_FUZZ_CHECK(contentOf(second) == taken);
  return 0;
}
