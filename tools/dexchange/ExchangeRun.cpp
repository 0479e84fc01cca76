#include "ExchangeRun.h"

#include "RawReduction.h"

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "RunSettings.h"
#include "ieObjects/IEData.h"

namespace dexchange_tool {

using vyn::ie::DexFormat;
using vyn::ie::EDexResult;

std::vector<Option> inputOptions() {
  std::vector<Option> options = {
      {"from", "FORMAT",
       "the format of the file read: a braced GUID, a registry index, a format name\n"
       "or title (or a unique beginning of one, case ignored), or an extension\n"
       "(default: the extension of the file)"},
      {"types", "LIST", "the data kinds to exchange (POINTS,LINES,...; default: those of the format)"},
      {"fields", "LIST",
       "the columns of a point file, as point field names\n"
       "(\"Name,Northing,Easting,Ht,Codes&Strings\"); NAME:WIDTH gives a column width\n"
       "and makes the lines fixed-width"},
      {"order", "ORDER",
       "the columns of a point file as an order name: PNEZD, PENZD, PNEZ, PENZ, NEZ,\n"
       "ENZ, PNE, PEN, ... (P name, N northing, E easting, Z height, D code)"},
      {"delimiter", "C",
       "the delimiter of a point file: one character, or tab, space, comma,\n"
       "semicolon, pipe (default: found from the first lines)"},
      {"units", "UNIT",
       "the distance unit of the files (METERS, USFEET, IFEET, ...; default: as in the file)"},
  };
  for (Option& option : ToolReduction::options())
    options.push_back(std::move(option));
  return options;
}

Option jsonOption() {
  return {"json", "", "print the report as JSON on stdout (schema in the README)"};
}

// ---- Settings -----------------------------------------------------------------------------------

bool makeSettings(const Arguments& arguments, const DexFormat& importFormat, bool allowOverwrite,
                  vyn::ie::DexSettings& settings, std::string& error) {
  const auto given = [&arguments](const char* name) {
    return arguments.has(name) ? std::optional<std::string>(arguments.value(name)) : std::nullopt;
  };
  const RunOptions options{given("types"), given("fields"), given("order"), given("delimiter"),
                           given("units")};
  return makeRunSettings(options, importFormat, allowOverwrite, settings, error);
}

// ---- The run ------------------------------------------------------------------------------------

namespace {

void onInterrupt(int) {
  vyn::ie::DexData::stopProcess_ = true;
}

// SIGINT sets the stop flag while it lives; the flag is clear before and after.
class InterruptScope {
 public:
  InterruptScope() {
    vyn::ie::DexData::stopProcess_ = false;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptScope() {
    ::sigaction(SIGINT, &previous_, nullptr);
    vyn::ie::DexData::stopProcess_ = false;
  }
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  struct sigaction previous_ {};
};

class ProgressBar {
 public:
  ProgressBar(std::string label, bool shown) : label_(std::move(label)), shown_(shown) {}
  ~ProgressBar() {
    if (drawn_) std::cerr << '\r' << std::string(label_.size() + 40, ' ') << '\r' << std::flush;
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void draw(double fraction) {
    if (!shown_) return;
    constexpr int kWidth = 30;
    const int percent = fraction < 0.0 ? 0 : static_cast<int>(fraction * 100.0);
    const int filled = percent * kWidth / 100;
    std::cerr << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent << "%"
              << std::flush;
    drawn_ = true;
  }

 private:
  std::string label_;
  bool shown_;
  bool drawn_ = false;
};

}  // namespace

RunOutcome runInWorker(vyn::ie::DexParsersLoader& loader, bool exportRun, const std::string& path,
                       const DexFormat& format) {
  const InterruptScope interrupt;
  ProgressBar bar(exportRun ? "writing" : "reading", ::isatty(STDERR_FILENO) != 0);
  constexpr unsigned kRefreshMilliseconds = 100;
  return runExchange(
      loader, exportRun, path, format, [&bar](double fraction) { bar.draw(fraction); }, kRefreshMilliseconds);
}

int exitCodeOf(EDexResult result) {
  if (result >= 0) return kExitOk;
  return result == vyn::ie::DEX_RESULT_STOPPED ? kExitStopped : kExitFailure;
}

void printNotes(ToolStreams& streams, const RunOutcome& outcome) {
  constexpr std::size_t kShownNotes = 12;
  for (std::size_t i = 0; i < outcome.notes.size() && i < kShownNotes; ++i)
    streams.err << "dexchange: note: " << outcome.notes[i] << '\n';
  if (outcome.notes.size() > kShownNotes)
    streams.err << "dexchange: note: " << outcome.notes.size() - kShownNotes << " more notes\n";
}

}  // namespace dexchange_tool
