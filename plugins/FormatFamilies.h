#pragma once

#include "FormatFamily.h"

// The table of the format families the shipped plug-ins serve.
namespace vyn::ie::families {

// The family that imports (forExport false) or exports the format, or null.
const FormatFamily* familyServing(const DexFormat* format, bool forExport);

}  // namespace vyn::ie::families
