#include "GsiImporter.h"

#include <algorithm>
#include <string>

#include "GsiReader.h"
#include "GsiRecordBuilder.h"
#include "GsiWords.h"
#include "RawImport.h"
#include "TextLines.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"

namespace vyn::ie::gsi {

namespace {

// The notes of the run, traced at its end.
class GsiImportReport {
 public:
  explicit GsiImportReport(const CVynStringT<wchar_t>& fileName) : file_(fileName.GetString()) {}

  void badWords(int line, const std::vector<GsiBadWord>& words) {
    for (const GsiBadWord& word : words) {
      if (++tracedBad_ > kTracedProblems) return;
      VYN_TRACE_ALWAYS(L"%ls: line %d, column %d: %ls; the word is left out", file_, line, word.column,
                       word.reason);
    }
  }

  void variant(EVariant variant) { seen_[variant == EVariant::GSI16 ? 1 : 0] = true; }

  void finish(const GsiTally& tally) const {
    if (tally.badWords > 0) VYN_TRACE_ALWAYS(L"%ls: %d bad words left out", file_, tally.badWords);
    if (tally.emptyLines > 0)
      VYN_TRACE_ALWAYS(L"%ls: %d lines without a good word left out", file_, tally.emptyLines);
    if (tally.unknownWords > 0) {
      std::wstring indexes;
      for (const int index : tally.unknownIndexes)
        indexes += (indexes.empty() ? L"" : L", ") + std::to_wstring(index);
      VYN_TRACE_ALWAYS(L"%ls: %d words of an index without place left out (word %ls)", file_,
                       tally.unknownWords, indexes.c_str());
    }
    if (seen_[0] && seen_[1])
      VYN_TRACE_ALWAYS(L"%ls: GSI-8 and GSI-16 lines in one file; each line was read in its own variant",
                       file_);
    VYN_TRACE_ALWAYS(L"%ls: %d set-ups, %d backsights, %d sideshots, %d points, %d notes", file_,
                     tally.stations, tally.backsights, tally.sideshots, tally.points, tally.notes);
  }

 private:
  const wchar_t* file_;
  int tracedBad_ = 0;
  bool seen_[2] = {false, false};
};

}  // namespace

GsiImporter::GsiImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : DexImporterImpl(data, fileName, format) {}

GsiImporter::~GsiImporter() = default;

EDexResult GsiImporter::doImport() {
  if (data == nullptr) return DEX_RESULT_FAILED;
  const DexSettings& settings = data->getSettings();
  families::RawImport raw(*data);
  if (!raw.wanted()) return DEX_RESULT_OK;

  GsiRecordBuilder builder(*data, raw, metersPerFoot(settings.distUnits));
  GsiImportReport report(fileName);
  GsiLineReader reader;
  std::vector<GsiBadWord> bad;
  int records = 0;
  const EDexResult read = families::readLines(*data, fileName, [&](std::wstring_view line, int lineNumber) {
    if (!reader.read(line)) return;
    report.variant(reader.variant());
    bad = reader.badWords();
    if (builder.add(reader.words(), bad)) ++records;
    report.badWords(lineNumber, bad);
  });
  if (read == DEX_RESULT_FILE_ERROR) return read;
  const GsiTally& tally = builder.tally();
  report.finish(tally);
  if (read == DEX_RESULT_STOPPED) return read;
  raw.finish();
  if (records == 0) {
    VYN_TRACE_ALWAYS(L"%ls: no GSI record in the file", fileName.GetString());
    return DEX_RESULT_WRONG_FORMAT;
  }
  return tally.badWords > 0 || tally.emptyLines > 0 ? kResultWordsSkipped : DEX_RESULT_OK;
}

}  // namespace vyn::ie::gsi
