#pragma once

#include <string_view>

#include "FormatFamily.h"
#include "GdalWords.h"
#include "ieDefinitions/IEFormats.h"

// How the head of a file (its first bytes) fits each GIS row, without GDAL: a host that only asks
// which format a file is does not load it.
namespace vyn::ie::gdal {

// The rows of the GIS families, and the directions served.
inline constexpr families::ServedRow kShapeRows[] = {{kShapeId, true, true}, {kDbfId, true, true}};
inline constexpr families::ServedRow kMapInfoRows[] = {{kMifId, true, true}, {kTabId, true, true}};
inline constexpr families::ServedRow kDgnRows[] = {{kDgnId, true, false}};

// Shapefile (its file code, or a zip) and DBF (its version byte and date).
int shapeFit(const DexFormat& format, std::string_view head);
// MIF ("Version" first) and TAB ("!table" first).
int mapInfoFit(const DexFormat& format, std::string_view head);
// A DGN v7 design file (its header element).
int dgnFit(const DexFormat& format, std::string_view head);

}  // namespace vyn::ie::gdal
