#pragma once

namespace vyn::ie::families {
struct FormatFamily;
}

// MapInfo in the shipped libraries "ImportParsers" and "ExportParsers": their table lists the MapInfo
// rows with this family, whose importers and exporters come from the GDAL module kMapInfoModule,
// loaded on the first MapInfo run and kept while the shipped library is. A host that never runs
// MapInfo never loads GDAL.
namespace vyn::ie::gdal {

extern const families::FormatFamily kMapInfoBridgeFamily;

}  // namespace vyn::ie::gdal
