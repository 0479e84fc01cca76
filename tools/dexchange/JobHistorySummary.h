#pragma once

#include <ostream>

#include "ieObjects/IEData.h"

namespace dexchange_tool {

// Prints, for each dataset with a job history, its tables and records counted by field operation, the
// job and surveyor of its first settings, the set-ups and the time span of its records (UTC). Prints
// nothing when no dataset holds a job history.
void printJobHistories(std::ostream& out, const vyn::ie::DexData& data);

}  // namespace dexchange_tool
