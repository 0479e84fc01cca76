#pragma once

#include <span>

#include "FormatFamily.h"

// The table of the format families a plug-in library serves: the shipped libraries' (FormatFamilies.cpp)
// or the GDAL module's (gdal/GdalFamilies.cpp), whichever the library is built with; the look-ups over
// it are in FamilyTable.cpp.
namespace vyn::ie::families {

std::span<const FormatFamily* const> familyTable();

// The family that imports (forExport false) or exports the format, or null.
const FormatFamily* familyServing(const DexFormat* format, bool forExport);

}  // namespace vyn::ie::families
