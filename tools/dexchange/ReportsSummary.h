#pragma once

#include <ostream>

#include "ieObjects/IEData.h"

namespace dexchange_tool {

// Prints one line for each kind of report and imaging record that a container's datasets hold, summed
// over the datasets: stakeout reports with their records, field reports, scanning sessions with their
// points, orientation jobs with their sessions, points and stereo pairs. Prints nothing of a kind that
// no dataset holds.
void printReportsAndImaging(std::ostream& out, const vyn::ie::DexData& data);

}  // namespace dexchange_tool
