#include "WorkerRun.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "ToolText.h"
#include "hostlibs/VynLogging.h"
#include "hostlibs/winport.h"
#include "ieObjects/IEData.h"

namespace dexchange_tool {

using vyn::ie::DexFormat;
using vyn::ie::EDexResult;
using WideString = CVynStringT<wchar_t>;

bool fileExists(const std::string& path) {
  return PathFileExistsW(wide(path)) != 0;
}

std::string inputProblem(const std::string& path) {
  struct stat status {};
  if (!fileExists(path) || ::stat(path.c_str(), &status) != 0) return path + " not found";
  if (S_ISDIR(status.st_mode)) return path + " is a folder: give a file";
  const bool empty = S_ISREG(status.st_mode) && status.st_size == 0;
  return empty ? path + " is empty: there is nothing to read" : std::string();
}

namespace {

// Keeps the log records of the run (the sink is called from the worker thread, under the log's lock).
class NoteCollector {
 public:
  explicit NoteCollector(std::vector<std::string>& notes) {
    vyn_logging::setLogSink([&notes](const vyn_logging::LogRecord& record) {
      if (!record.message.empty()) {
        notes.push_back(vyn_text::toUtf8(record.message));
      } else {
        notes.push_back("log record " + vyn_text::toUtf8(record.source) + " line " +
                        std::to_string(record.line));
      }
    });
  }
  ~NoteCollector() { vyn_logging::setLogSink({}); }
  NoteCollector(const NoteCollector&) = delete;
  NoteCollector& operator=(const NoteCollector&) = delete;
};

// The stop flag is clear while the run starts and after it ended, whatever the run left.
class StopFlagScope {
 public:
  StopFlagScope() { vyn::ie::DexData::stopProcess_ = false; }
  ~StopFlagScope() { vyn::ie::DexData::stopProcess_ = false; }
  StopFlagScope(const StopFlagScope&) = delete;
  StopFlagScope& operator=(const StopFlagScope&) = delete;
};

}  // namespace

RunOutcome runExchange(vyn::ie::DexParsersLoader& loader, bool exportRun, const std::string& path,
                       const DexFormat& format, const RunTick& tick, unsigned refreshMilliseconds) {
  RunOutcome outcome;
  vyn::ie::DexData* data = loader.getIEData();
  if (data == nullptr) return outcome;
  const StopFlagScope stopFlag;
  const NoteCollector collector(outcome.notes);
  const WideString fileName = wide(path);
  const HANDLE thread = exportRun ? loader.startExportInSeparateThread(fileName, &format, nullptr)
                                  : loader.startImportInSeparateThread(fileName, &format, nullptr);
  if (thread == nullptr) {
    outcome.result = vyn::ie::DEX_RESULT_NO_PARSER;
    return outcome;
  }
  if (thread == INVALID_HANDLE_VALUE) return outcome;
  while (WaitForSingleObject(thread, refreshMilliseconds) == WAIT_TIMEOUT) {
    if (tick) tick(data->getProgress().getFraction());
  }
  DWORD exitCode = 0;
  GetExitCodeThread(thread, &exitCode);
  CloseHandle(thread);
  outcome.result = vyn::ie::DexParsersLoader::resultFromExitCode(exitCode);
  return outcome;
}

std::string failureText(EDexResult result, bool exportRun, const std::string& path,
                        const std::string& formatName, const vyn::ie::DexParsersLoader& loader) {
  if (result >= 0) return {};
  switch (result) {
    case vyn::ie::DEX_RESULT_STOPPED:
      return exportRun ? "stopped; " + path + " was not written" : "stopped while reading " + path;
    case vyn::ie::DEX_RESULT_NO_PARSER: {
      const std::string why = utf8(loader.getLastLoadError());
      return "no plug-in " + std::string(exportRun ? "writes " : "reads ") + formatName +
             (why.empty() ? std::string() : " (" + why + ")");
    }
    case vyn::ie::DEX_RESULT_FILE_ERROR:
      return exportRun ? "cannot write " + path : "cannot open " + path;
    case vyn::ie::DEX_RESULT_WRONG_FORMAT:
      return path + " holds nothing readable as " + formatName;
    case vyn::ie::DEX_RESULT_FILE_NOT_FOUND:
      return path + " not found";
    default:
      return std::string(exportRun ? "writing " : "reading ") + path + " failed (result " +
             std::to_string(result) + ")";
  }
}

}  // namespace dexchange_tool
