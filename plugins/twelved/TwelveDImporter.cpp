#include "TwelveDImporter.h"

#include "TextLines.h"
#include "TwelveDBuilder.h"
#include "TwelveDReader.h"
#include "TwelveDWords.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"

namespace vyn::ie::twelved {

namespace {

void traceNotes(const CVynStringT<wchar_t>& fileName, const TwelveDReader& reader,
                const TwelveDBuilder& builder) {
  const wchar_t* file = fileName.GetString();
  const ReadProblems& problems = reader.problems();
  for (const auto& [line, reason] : problems.traced)
    VYN_TRACE_ALWAYS(L"%ls(%d): %ls", file, line, reason.c_str());
  if (problems.count > 0) {
    std::wstring unknown;
    for (const auto& [keyword, count] : problems.unknown)
      unknown += (unknown.empty() ? L" (unknown: " : L", ") + keyword + L" " + std::to_wstring(count);
    if (!unknown.empty()) unknown += L")";
    VYN_TRACE_ALWAYS(L"%ls: %d statements or values left out%ls", file, problems.count, unknown.c_str());
  }
  for (const auto& [what, count] : builder.leftOut())
    VYN_TRACE_ALWAYS(L"%ls: not held: %d %ls", file, count, what.c_str());
  VYN_TRACE_ALWAYS(L"%ls: %d objects and surfaces read", file, builder.made());
}

}  // namespace

TwelveDImporter::TwelveDImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : DexImporterImpl(data, fileName, format) {}

TwelveDImporter::~TwelveDImporter() = default;

EDexResult TwelveDImporter::doImport() {
  if (data == nullptr) return DEX_RESULT_FAILED;
  TwelveDBuilder builder(*data);
  TwelveDReader reader(builder);
  const EDexResult read = families::readLines(
      *data, fileName, [&reader](std::wstring_view line, int number) { reader.read(line, number); });
  if (read == DEX_RESULT_FILE_ERROR) return read;
  reader.finish();
  traceNotes(fileName, reader, builder);
  if (read == DEX_RESULT_STOPPED) return read;
  if (reader.known() == 0) {
    VYN_TRACE_ALWAYS(L"%ls: no model, string or tin in the file", fileName.GetString());
    return DEX_RESULT_WRONG_FORMAT;
  }
  return reader.problems().count > 0 || !builder.leftOut().empty() ? kResultSkipped : DEX_RESULT_OK;
}

}  // namespace vyn::ie::twelved
