// The table of families of the GDAL module, "GisParsers": the GIS formats, which the libraries the
// registry names reach through GisBridge.h. The module's entry points are the shipped libraries'
// (ParserEntryPoints.cpp) over this table.

#include "FormatFamilies.h"
#include "GdalWords.h"

namespace vyn::ie::families {

namespace {

const FormatFamily* const kFamilies[] = {&gdal::kShapeFamily, &gdal::kMapInfoFamily, &gdal::kDgnFamily};

}  // namespace

std::span<const FormatFamily* const> familyTable() {
  return kFamilies;
}

}  // namespace vyn::ie::families
