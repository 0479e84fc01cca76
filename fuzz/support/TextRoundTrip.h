#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "FormatFamily.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "support/FuzzCheck.h"
#include "support/PluginRun.h"
#include "support/ScratchFile.h"

// The check of a text format family's reader on any bytes: the content test answers 0 to 100; the
// import answers OK, its remark or DEX_RESULT_WRONG_FORMAT, and takes nothing from a file it calls not
// its format; what it took is written without a fault, and the written file reads back to as many
// objects and surfaces.
namespace dex_fuzz {

inline int objectsAndSurfaces(vyn::ie::DexData& data) {
  if (data.getNumberOfDatasets() == 0) return 0;
  const vyn::ie::DexDataset& dataset = *data.getCurDataset();
  return dataset.getNumberOfElements(vyn::ie::OBJECT_TYPE_ALL, vyn::ie::IDexStateInterface::ANY_STATE) +
         dataset.getNumberOfSurfaces();
}

// Settings of the data kinds whose bits (from bit 0 on, in the order given) steering sets.
inline vyn::ie::DexSettings steeredSettings(std::uint8_t steering,
                                            std::initializer_list<vyn::ie::EDexDataType> kinds) {
  vyn::ie::DexSettings settings;
  unsigned bit = 1;
  for (const vyn::ie::EDexDataType kind : kinds) {
    if ((steering & bit) != 0) settings.addDataType(kind);
    bit <<= 1;
  }
  return settings;
}

inline void checkTextRoundTrip(const vyn::ie::families::FormatFamily& family, const wchar_t* formatId,
                               vyn::ie::EDexResult remark, vyn::ie::DexSettings settings,
                               std::string_view file) {
  using namespace vyn::ie;
  static const ScratchFile input("text-in");
  static const ScratchFile output("text-out");
  checkContentFit(family, formatId, file);
  if (!input.write(file)) return;
  settings.messageBox = new YesBox();
  DexData::stopProcess_ = false;

  DexData first(settings);
  const EDexResult read = runParser(family, first, input.wpath(), formatId, false);
  const int taken = objectsAndSurfaces(first);
  DEX_FUZZ_CHECK(read == DEX_RESULT_OK || read == remark || read == DEX_RESULT_WRONG_FORMAT);
  if (read == DEX_RESULT_WRONG_FORMAT) DEX_FUZZ_CHECK(taken == 0);
  if (taken == 0) return;

  DEX_FUZZ_CHECK(runParser(family, first, output.wpath(), formatId, true) == DEX_RESULT_OK);
  DexData second(settings);
  const EDexResult again = runParser(family, second, output.wpath(), formatId, false);
  DEX_FUZZ_CHECK(again == DEX_RESULT_OK || again == remark);
  DEX_FUZZ_CHECK(objectsAndSurfaces(second) == taken);
}

}  // namespace dex_fuzz
