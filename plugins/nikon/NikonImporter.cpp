#include "NikonImporter.h"

#include <string>
#include <string_view>
#include <vector>

#include "NikonRecordBuilder.h"
#include "NikonWords.h"
#include "RawImport.h"
#include "RawValues.h"
#include "TextLines.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"
#include "pointfiles/LineValues.h"

namespace vyn::ie::nikon {

namespace {

// The fields of a record, trimmed of blanks; the control characters of a download's first and last
// line (STX, ETX) are passed over.
void splitFields(std::wstring_view line, std::vector<std::wstring_view>& fields) {
  fields.clear();
  while (!line.empty() && line.front() <= L' ')
    line.remove_prefix(1);
  while (!line.empty() && line.back() <= L' ')
    line.remove_suffix(1);
  if (line.empty()) return;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(L',', start);
    fields.push_back(point_files::trimmed(
        line.substr(start, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - start)));
    if (comma == std::wstring_view::npos) return;
    start = comma + 1;
  }
}

void traceAssumedUnits(const CVynStringT<wchar_t>& fileName, const NikonUnits& units) {
  const wchar_t* file = fileName.GetString();
  if (!units.distanceStated) VYN_TRACE_ALWAYS(L"%ls: no distance unit stated: read as metres", file);
  if (!units.angleStated) VYN_TRACE_ALWAYS(L"%ls: no angle unit stated: read as DDDMMSS", file);
  if (!units.zeroVaStated)
    VYN_TRACE_ALWAYS(L"%ls: no vertical angle zero stated: read as zenith angles", file);
  if (!units.orderStated) VYN_TRACE_ALWAYS(L"%ls: no coordinate order stated: read as NEZ", file);
}

void traceTally(const CVynStringT<wchar_t>& fileName, const NikonTally& tally) {
  const wchar_t* file = fileName.GetString();
  if (tally.badFields > 0)
    VYN_TRACE_ALWAYS(L"%ls: %d fields that are no number read as missing", file, tally.badFields);
  if (tally.unknown > 0)
    VYN_TRACE_ALWAYS(L"%ls: %d records of an unknown kind left out", file, tally.unknown);
  if (tally.superseded > 0)
    VYN_TRACE_ALWAYS(L"%ls: %d superseded records ('*') left out", file, tally.superseded);
  VYN_TRACE_ALWAYS(L"%ls: %d set-ups, %d backsights, %d shots, %d points, %d comments", file, tally.stations,
                   tally.backsights, tally.shots, tally.points, tally.comments);
}

}  // namespace

NikonImporter::NikonImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : DexImporterImpl(data, fileName, format) {}

NikonImporter::~NikonImporter() = default;

EDexResult NikonImporter::doImport() {
  if (data == nullptr) return DEX_RESULT_FAILED;
  const DexSettings& settings = data->getSettings();
  families::RawImport raw(*data);
  if (!raw.wanted()) return DEX_RESULT_OK;

  NikonRecordBuilder builder(*data, raw, families::metersPerFoot(settings.distUnits));
  std::vector<std::wstring_view> fields;
  std::vector<std::wstring> problems;
  int traced = 0;
  const EDexResult read = families::readLines(*data, fileName, [&](std::wstring_view line, int lineNumber) {
    splitFields(line, fields);
    if (fields.empty()) return;
    problems.clear();
    builder.add(fields, problems);
    for (const std::wstring& problem : problems)
      if (++traced <= kTracedProblems)
        VYN_TRACE_ALWAYS(L"%ls: line %d: %ls", fileName.GetString(), lineNumber, problem.c_str());
  });
  if (read == DEX_RESULT_FILE_ERROR) return read;
  const NikonTally& tally = builder.tally();
  traceTally(fileName, tally);
  if (read == DEX_RESULT_STOPPED) return read;
  if (tally.records() == 0) {
    VYN_TRACE_ALWAYS(L"%ls: no Nikon RAW record in the file", fileName.GetString());
    return DEX_RESULT_WRONG_FORMAT;
  }
  traceAssumedUnits(fileName, builder.units());
  raw.finish();
  return traced > 0 ? kResultRecordsSkipped : DEX_RESULT_OK;
}

}  // namespace vyn::ie::nikon
