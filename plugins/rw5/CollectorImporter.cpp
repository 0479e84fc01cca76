#include "CollectorImporter.h"

#include <string>

#include "RawImport.h"
#include "TextLines.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"

namespace vyn::ie::collector {

namespace {

constexpr const wchar_t* kProblemTexts[kNumberOfProblems] = {
    L"records without a field they need (cut lines) left out",
    L"records of an unknown type left out",
    L"field words without value left out",
    L"values that are no numbers or angles left out",
    L"backsights and shots before any set-up (kept; they give no coordinates)",
};

}  // namespace

void CollectorProblems::add(Problem problem, int line, std::wstring_view text) {
  ++counts_[static_cast<std::size_t>(problem)];
  if (++total_ > kTracedProblems) return;
  const std::wstring shown(text);
  VYN_TRACE_ALWAYS(L"%ls: line %d: %ls: '%ls'", file_, line, kProblemTexts[static_cast<int>(problem)],
                   shown.c_str());
}

void CollectorProblems::finish(const CollectorTally& tally) const {
  for (int kind = 0; kind < kNumberOfProblems; ++kind) {
    if (counts_[static_cast<std::size_t>(kind)] > 0)
      VYN_TRACE_ALWAYS(L"%ls: %d %ls", file_, counts_[static_cast<std::size_t>(kind)], kProblemTexts[kind]);
  }
  VYN_TRACE_ALWAYS(L"%ls: %d set-ups, %d backsights, %d shots, %d points, %d GNSS records, %d notes", file_,
                   tally.setups, tally.backsights, tally.shots, tally.points, tally.gnss, tally.notes);
}

CollectorImporter::CollectorImporter(DexData* data, const CVynStringT<wchar_t>& fileName,
                                     const DexFormat* format)
    : DexImporterImpl(data, fileName, format) {}

CollectorImporter::~CollectorImporter() = default;

EDexResult CollectorImporter::doImport() {
  if (data == nullptr) return DEX_RESULT_FAILED;
  families::RawImport raw(*data, revisitsRecords());
  if (!raw.wanted()) return DEX_RESULT_OK;

  CollectorRecords records(*data, raw);
  CollectorProblems problems(fileName);
  const std::unique_ptr<CollectorLineReader> reader = makeReader(records, problems, data->getSettings());
  int recognised = 0;
  const EDexResult read = families::readLines(*data, fileName, [&](std::wstring_view line, int number) {
    if (reader->read(line, number)) ++recognised;
  });
  if (read == DEX_RESULT_FILE_ERROR) return read;
  problems.finish(records.tally());
  if (read == DEX_RESULT_STOPPED) return read;
  raw.finish();
  if (recognised == 0) {
    VYN_TRACE_ALWAYS(L"%ls: not a single record of the format in the file", fileName.GetString());
    return DEX_RESULT_WRONG_FORMAT;
  }
  return problems.total() > 0 ? kResultRecordsSkipped : DEX_RESULT_OK;
}

}  // namespace vyn::ie::collector
