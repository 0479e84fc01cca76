// The point-file importer on raw bytes (its layout finding and line reading), the content test of the
// family on the same bytes, and the exporter on the points it read. The first byte steers: bit 0 the
// row (CSV or customizable ASCII points), bits 1 and 2 the delimiter (found in the file, comma,
// semicolon, blanks), bit 3 columns given as PNEZD instead of found, bits 4 and 5 the distance unit;
// the rest is the file. An import must answer one of its documented results and take nothing from a
// file it calls unreadable; the content test answers 0 to 100; the points read are written as CSV and
// read back by its comma to as many points.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FormatFamily.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "pointfiles/LayoutFinding.h"
#include "pointfiles/PointLayout.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/PluginRun.h"
#include "support/ScratchFile.h"

namespace {

using namespace vyn::ie;

constexpr EDistUnits kUnits[] = {ANY_UNITS, METERS, IFEET, USFEET};
constexpr wchar_t kDelimiters[] = {point_files::kDelimiterToFind, L',', L';', L' '};

EDexResult run(DexData& data, const std::wstring& path, const wchar_t* formatId, bool exportRun) {
  return dex_fuzz::runParser(point_files::kFamily, data, path, formatId, exportRun);
}

int pointsIn(DexData& data) {
  if (data.getNumberOfDatasets() == 0) return 0;
  return data.getCurDataset()->getNumberOfElements(OBJECT_TYPE_DESIGN_POINT, IDexStateInterface::ANY_STATE);
}

DexSettings settingsOf(std::uint8_t steering) {
  DexSettings settings;
  settings.addDataType(POINTS);
  settings.distUnits = kUnits[(steering >> 4) & 3u];
  auto ascii = std::make_unique<DexUserAsciiSettingsData>();
  ascii->delimiter = kDelimiters[(steering >> 1) & 3u];
  if ((steering & 8u) != 0) point_files::fieldsFromOrder(L"PNEZD", ascii->fields);
  settings.userAsciiSettings = ascii.release();
  settings.messageBox = new dex_fuzz::YesBox();
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dex_fuzz::ScratchFile input("points-in");
  static const dex_fuzz::ScratchFile output("points-out");
  dex_fuzz::silenceLogs();
  dex_fuzz::FuzzInput bytes(data, size);
  const std::uint8_t steering = bytes.takeByte();
  const std::string_view file = bytes.takeRest();
  if (!input.write(file)) return 0;
  const wchar_t* row = (steering & 1u) != 0 ? point_files::kCsvFormatId : point_files::kCustomAsciiFormatId;

  dex_fuzz::checkContentFit(point_files::kFamily, row, file);

  const DexSettings settings = settingsOf(steering);
  DexData::stopProcess_ = false;
  DexData first(settings);
  const EDexResult read = run(first, input.wpath(), row, false);
  const int points = pointsIn(first);
  DEX_FUZZ_CHECK(read == DEX_RESULT_OK || read == point_files::kResultLinesSkipped ||
                 read == DEX_RESULT_WRONG_FORMAT);
  if (read == DEX_RESULT_WRONG_FORMAT) DEX_FUZZ_CHECK(points == 0);
  if (points == 0) return 0;

  DEX_FUZZ_CHECK(run(first, output.wpath(), point_files::kCsvFormatId, true) == DEX_RESULT_OK);
  // Read back as a host reads its own CSV file: by its comma (a name holding semicolons can make the
  // semicolon an equal candidate for a finder).
  DexData second(settingsOf((steering & 0x30u) | 0x02u));
  const EDexResult reread = run(second, output.wpath(), point_files::kCsvFormatId, false);
  DEX_FUZZ_CHECK(reread == DEX_RESULT_OK || reread == point_files::kResultLinesSkipped);
  DEX_FUZZ_CHECK(pointsIn(second) == points);
  return 0;
}
