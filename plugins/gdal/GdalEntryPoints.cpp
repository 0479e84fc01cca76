// The entry points of the GDAL plug-in libraries: each is built with DEXCHANGE_GDAL_FAMILY naming the
// family it serves (kShapeFamily in "SHPParser", kDgnFamily in "DGN_ISFFParser", kMapInfoFamily in the
// module the shipped libraries load for MapInfo).

#include <string_view>

#include "FormatFamily.h"
#include "GdalWords.h"
#include "ieUtils/IEParserQueries.h"

namespace {

const vyn::ie::families::FormatFamily& family() {
  return vyn::ie::gdal::DEXCHANGE_GDAL_FAMILY;
}

const vyn::ie::families::ServedRow* served(const vyn::ie::DexFormat* format, bool forExport) {
  if (format == nullptr) return nullptr;
  for (const vyn::ie::families::ServedRow& row : family().rows) {
    if (format->isIdEqual(row.formatId) && (forExport ? row.exports : row.imports)) return &row;
  }
  return nullptr;
}

}  // namespace

DEX_MAKE_IMPORTER(data, fileName, format) {
  return data != nullptr && served(format, false) != nullptr ? family().makeImporter(data, fileName, format)
                                                             : nullptr;
}

DEX_MAKE_EXPORTER(data, fileName, format) {
  return data != nullptr && served(format, true) != nullptr && family().makeExporter != nullptr
             ? family().makeExporter(data, fileName, format)
             : nullptr;
}

DEX_SERVES_FORMAT(format, direction) {
  const bool imports = served(format, false) != nullptr;
  const bool exports = served(format, true) != nullptr;
  switch (direction) {
    case vyn::ie::DexCommonType::IMPORT_ONLY:
      return imports;
    case vyn::ie::DexCommonType::EXPORT_ONLY:
      return exports;
    default:
      return imports && exports;
  }
}

DEX_FORMAT_CONTENT_FIT(format, head, size) {
  if (served(format, false) == nullptr || head == nullptr) return 0;
  try {
    return family().contentFit(*format, std::string_view(head, size));
  } catch (...) {  // nothing leaves a plug-in: a head the test cannot take fits nothing
    return 0;
  }
}
