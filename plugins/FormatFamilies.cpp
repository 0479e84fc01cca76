#include "FormatFamilies.h"

#include "dxf/DxfWords.h"
#include "fbk/FbkWords.h"
#include "gdal/GisBridge.h"
#include "gsi/GsiWords.h"
#include "kof/KofWords.h"
#include "landxml/LandXmlWords.h"
#include "nikon/NikonWords.h"
#include "pointfiles/PointLayout.h"
#include "rw5/Rw5Words.h"
#include "twelved/TwelveDWords.h"

namespace vyn::ie::families {
namespace {

// A family is added here and in a folder of its own (see plugins/CMakeLists.txt).
const FormatFamily* const kFamilies[] = {
    &point_files::kFamily,
    &dxf::kFamily,
    &landxml::kFamily,
    &gsi::kFamily,
    &twelved::kFamily,
    &kof::kFamily,
    &nikon::kFamily,
    &rw5::kFamily,
    &fbk::kFamily,
    &gdal::kShapeBridgeFamily,
    &gdal::kMapInfoBridgeFamily,
    &gdal::kDgnBridgeFamily,
};

}  // namespace

const ServedRow* rowOf(const FormatFamily& family, const DexFormat* format) {
  if (format == nullptr) return nullptr;
  for (const ServedRow& row : family.rows) {
    if (format->isIdEqual(row.formatId)) return &row;
  }
  return nullptr;
}

const FormatFamily* familyServing(const DexFormat* format, bool forExport) {
  for (const FormatFamily* family : kFamilies) {
    const ServedRow* row = rowOf(*family, format);
    if (row != nullptr && (forExport ? row->exports : row->imports)) return family;
  }
  return nullptr;
}

}  // namespace vyn::ie::families
