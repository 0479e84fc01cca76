#pragma once

#include <string>
#include <vector>

#include "Command.h"
#include "FormatChoice.h"
#include "WorkerRun.h"
#include "hostlibs/VynString.h"
#include "ieDefinitions/IEFormats.h"
#include "ieDefinitions/IEResult.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/IESettings.h"

// What the convert and info commands share: their options, the settings from the command line, and
// one import or export run in a worker thread with a progress bar, Ctrl-C and the run's notes.
namespace dexchange_tool {

inline constexpr int kExitStopped = 130;  // the user stopped the run (Ctrl-C)

// The options of the file read (info, and convert's IN): --from, --types, --fields, --order,
// --delimiter, --units; and --json.
std::vector<Option> inputOptions();
Option jsonOption();

// The run settings the options --types, --fields or --order, --delimiter and --units give (on top of
// the import format's data kinds), with quiet notifiers and a message box that answers the overwrite
// question with allowOverwrite. Without --delimiter the importer finds the delimiter in the file.
// False with error for a bad option value.
bool makeSettings(const Arguments& arguments, const vyn::ie::DexFormat& importFormat, bool allowOverwrite,
                  vyn::ie::DexSettings& settings, std::string& error);

// One run in a worker thread (see runExchange): a progress bar on a terminal (stderr), Ctrl-C sets the
// stop flag.
RunOutcome runInWorker(vyn::ie::DexParsersLoader& loader, bool exportRun, const std::string& path,
                       const vyn::ie::DexFormat& format);

// The exit code a result ends the tool with.
int exitCodeOf(vyn::ie::EDexResult result);

// Writes the notes of a run as "dexchange: note: ..." lines (at most a few).
void printNotes(ToolStreams& streams, const RunOutcome& outcome);

}  // namespace dexchange_tool
