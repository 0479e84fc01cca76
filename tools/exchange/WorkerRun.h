#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ieDefinitions/IEFormats.h"
#include "ieDefinitions/IEResult.h"
#include "ieUtils/IEParsersLoader.h"

// One import or export run in a worker thread through a loader's own container, with the run's notes.
namespace dexchange_tool {

struct RunOutcome {
  vyn::ie::EDexResult result = vyn::ie::DEX_RESULT_FAILED;
  std::vector<std::string> notes;  // the run's trace and log records
};

// Called every refresh interval while the run goes on, with its progress fraction (below 0 before the
// plug-in tells one). It may set the stop flag (DexData::stopProcess_) to stop the run.
using RunTick = std::function<void(double fraction)>;

// Runs the import (export) of path in a worker thread and waits for it, calling tick every
// refreshMilliseconds. The stop flag is clear when the run starts and when it returns. The log
// records written meanwhile (by any thread) are kept as notes: runs must not overlap.
RunOutcome runExchange(vyn::ie::DexParsersLoader& loader, bool exportRun, const std::string& path,
                       const vyn::ie::DexFormat& format, const RunTick& tick, unsigned refreshMilliseconds);

// The failure line of a result (empty for a success).
std::string failureText(vyn::ie::EDexResult result, bool exportRun, const std::string& path,
                        const std::string& formatName, const vyn::ie::DexParsersLoader& loader);

// Whether a file or folder of that (UTF-8) path exists.
bool fileExists(const std::string& path);

// Why a file to read cannot be read at all ("... not found", "... is a folder: ...", "... is empty:
// ..."), or empty.
std::string inputProblem(const std::string& path);

}  // namespace dexchange_tool
