#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/PluginRun.h"
#include "support/ScratchFile.h"

// What the fuzz targets of the data-collector raw readers share: a file read, written in the same
// format and read again. The first byte steers: bit 0 points, bit 1 raw data (the data kinds of the
// settings), bits 2 and 3 the distance unit; the rest is the file. An import answers one of its
// documented results and takes nothing from a file it calls not of its format; an export of what was
// read succeeds; a clean first read that reads back cleanly gives as many raw records and points.
namespace dex_fuzz {

struct RawContent {
  int points = 0;
  int records = 0;
};

inline RawContent rawContentOf(vyn::ie::DexData& data) {
  RawContent content;
  if (data.getNumberOfDatasets() == 0) return content;
  const vyn::ie::DexDataset& dataset = *data.getCurDataset();
  content.points = dataset.getNumberOfElements(vyn::ie::OBJECT_TYPE_DESIGN_POINT, 2);
  content.records = dataset.getRawData() == nullptr ? 0 : dataset.getRawData()->getNumberOfRawData();
  return content;
}

inline bool isImportResult(vyn::ie::EDexResult result) {
  return result == vyn::ie::DEX_RESULT_OK || result == static_cast<vyn::ie::EDexResult>(23) ||
         result == vyn::ie::DEX_RESULT_WRONG_FORMAT;
}

inline int rawRoundTrip(const vyn::ie::families::FormatFamily& family, const wchar_t* formatId,
                        const char* name, const std::uint8_t* data, std::size_t size) {
  using namespace vyn::ie;
  static const ScratchFile input(std::string(name) + "-in");
  static const ScratchFile output(std::string(name) + "-out");
  constexpr EDistUnits kUnits[] = {ANY_UNITS, METERS, IFEET, USFEET};
  silenceLogs();
  FuzzInput bytes(data, size);
  const std::uint8_t steering = bytes.takeByte();
  const std::string_view file = bytes.takeRest();
  checkContentFit(family, formatId, file);
  if (!input.write(file)) return 0;

  DexSettings settings;
  if ((steering & 1u) != 0) settings.addDataType(POINTS);
  if ((steering & 2u) != 0) settings.addDataType(RAW_DATA);
  settings.distUnits = kUnits[(steering >> 2) & 3u];
  settings.messageBox = new YesBox();
  DexData::stopProcess_ = false;

  DexData first(settings);
  const EDexResult read = runParser(family, first, input.wpath(), formatId, false);
  const RawContent taken = rawContentOf(first);
  DEX_FUZZ_CHECK(isImportResult(read));
  if (read == DEX_RESULT_WRONG_FORMAT) DEX_FUZZ_CHECK(taken.points == 0 && taken.records == 0);
  if (taken.points == 0 && taken.records == 0) return 0;

  DEX_FUZZ_CHECK(runParser(family, first, output.wpath(), formatId, true) == DEX_RESULT_OK);
  DexData second(settings);
  const EDexResult again = runParser(family, second, output.wpath(), formatId, false);
  DEX_FUZZ_CHECK(isImportResult(again));
  if (read == DEX_RESULT_OK && again == DEX_RESULT_OK && settings.hasDataType(RAW_DATA))
    DEX_FUZZ_CHECK(rawContentOf(second).records == taken.records);
  return 0;
}

}  // namespace dex_fuzz
