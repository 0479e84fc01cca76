// The entry points of the plug-in libraries built from a table of format families (FormatFamilies.h):
// the shipped "ImportParsers", "ExportParsers" and the others the registry names, and the GDAL module.
// They answer for both directions, so that a registry row listed for one direction only (the point
// files) is served the other way through the same library.

#include <string_view>

#include "FormatFamilies.h"
#include "ieUtils/IEParserQueries.h"

using vyn::ie::families::familyServing;

DEX_MAKE_IMPORTER(data, fileName, format) {
  const vyn::ie::families::FormatFamily* family = familyServing(format, false);
  return data != nullptr && family != nullptr ? family->makeImporter(data, fileName, format) : nullptr;
}

DEX_MAKE_EXPORTER(data, fileName, format) {
  const vyn::ie::families::FormatFamily* family = familyServing(format, true);
  return data != nullptr && family != nullptr && family->makeExporter != nullptr
             ? family->makeExporter(data, fileName, format)
             : nullptr;
}

DEX_SERVES_FORMAT(format, direction) {
  const bool imports = familyServing(format, false) != nullptr;
  const bool exports = familyServing(format, true) != nullptr;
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
  const vyn::ie::families::FormatFamily* family = familyServing(format, false);
  if (family == nullptr || head == nullptr) return 0;
  try {
    return family->contentFit(*format, std::string_view(head, size));
  } catch (...) {  // nothing leaves a plug-in: a head the test cannot take fits nothing
    return 0;
  }
}
