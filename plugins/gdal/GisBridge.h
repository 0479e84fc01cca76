#pragma once

namespace vyn::ie::families {
struct FormatFamily;
}

// The GIS formats in the plug-in libraries the registry names ("SHPParser", "DGN_ISFFParser", and the
// shipped "ImportParsers" and "ExportParsers" for MapInfo), which are built from the table of families
// like every shipped library: these families list the GIS rows, and their importers and exporters come
// from the GDAL module kGdalModule, loaded on the first run of one of these formats and kept while the
// library that loaded it is. A host that never runs them never loads GDAL, also when it asks every
// library how well a file fits its formats (the content tests need no GDAL).
namespace vyn::ie::gdal {

extern const families::FormatFamily kShapeBridgeFamily;
extern const families::FormatFamily kMapInfoBridgeFamily;
extern const families::FormatFamily kDgnBridgeFamily;

}  // namespace vyn::ie::gdal
