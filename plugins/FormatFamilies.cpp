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
#include "starnet/StarNetWords.h"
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
    &starnet::kFamily,
    &gdal::kShapeBridgeFamily,
    &gdal::kMapInfoBridgeFamily,
    &gdal::kDgnBridgeFamily,
};

}  // namespace

std::span<const FormatFamily* const> familyTable() {
  return kFamilies;
}

}  // namespace vyn::ie::families
