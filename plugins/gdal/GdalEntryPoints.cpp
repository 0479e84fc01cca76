// The entry points of the GDAL module, "GisParsers": the GIS families, which the libraries the registry
// names reach through GisBridge.h.

#include <string_view>

#include "FormatFamily.h"
#include "GdalWords.h"
#include "ieDefinitions/IEFormats.h"
#include "ieUtils/IEParserQueries.h"

namespace {

using vyn::ie::families::FormatFamily;

const FormatFamily* const kFamilies[] = {&vyn::ie::gdal::kShapeFamily, &vyn::ie::gdal::kMapInfoFamily,
                                         &vyn::ie::gdal::kDgnFamily};

// The family that serves the format in that direction, or null.
const FormatFamily* served(const vyn::ie::DexFormat* format, bool forExport) {
  if (format == nullptr) return nullptr;
  for (const FormatFamily* family : kFamilies) {
    for (const vyn::ie::families::ServedRow& row : family->rows) {
      if (format->isIdEqual(row.formatId) && (forExport ? row.exports : row.imports)) return family;
    }
  }
  return nullptr;
}

}  // namespace

DEX_MAKE_IMPORTER(data, fileName, format) {
  const FormatFamily* family = served(format, false);
  return data != nullptr && family != nullptr ? family->makeImporter(data, fileName, format) : nullptr;
}

DEX_MAKE_EXPORTER(data, fileName, format) {
  const FormatFamily* family = served(format, true);
  return data != nullptr && family != nullptr && family->makeExporter != nullptr
             ? family->makeExporter(data, fileName, format)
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
  const FormatFamily* family = served(format, false);
  if (family == nullptr || head == nullptr) return 0;
  try {
    return family->contentFit(*format, std::string_view(head, size));
  } catch (...) {  // nothing leaves a plug-in: a head the test cannot take fits nothing
    return 0;
  }
}
