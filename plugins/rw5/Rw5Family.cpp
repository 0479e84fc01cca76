// The RW5 family of the shipped plug-ins: its importer and exporter, and how a file shows that it is
// RW5.

#include "ContentHead.h"
#include "FormatFamily.h"
#include "Rw5Exporter.h"
#include "Rw5Importer.h"
#include "Rw5Reader.h"
#include "Rw5Words.h"

namespace vyn::ie::rw5 {

namespace {

constexpr families::ServedRow kRows[] = {
    {kSurvCeFormatId, true, true},
    {kTdsImportFormatId, true, false},
    {kTdsExportFormatId, false, true},
};

constexpr std::size_t kExaminedLines = 40;
constexpr std::wstring_view kRecords[] = {record::kJob,
                                          record::kMode,
                                          record::kStorePoint,
                                          record::kOccupy,
                                          record::kBacksight,
                                          record::kLineOfSight,
                                          record::kSideShot,
                                          record::kTraverse,
                                          record::kBacksightDirect,
                                          record::kBacksightReverse,
                                          record::kForesightDirect,
                                          record::kForesightReverse,
                                          record::kOffset,
                                          record::kBasePosition,
                                          record::kGps};

bool isRecordLine(Rw5Line& line, std::wstring_view text) {
  if (!line.split(text)) return false;
  if (line.isNote()) return true;
  for (const std::wstring_view type : kRecords)
    if (line.type() == type) return !line.fields().empty();
  return false;
}

// A file of RW5 records (nine in ten lines records or notes, one at least a record): 90 for the SurvCE
// row, 85 for the TDS row (the same records; RW5 is the name the file usually has); 0 otherwise.
int contentFit(const DexFormat& format, std::string_view head) {
  const std::vector<std::wstring> lines = families::headLines(head, kExaminedLines);
  Rw5Line line;
  std::size_t good = 0;
  std::size_t records = 0;
  for (const std::wstring& text : lines) {
    if (!isRecordLine(line, text)) continue;
    ++good;
    records += line.isNote() ? 0 : 1;
  }
  if (records == 0 || good * 10 < lines.size() * 9) return 0;
  return format.isIdEqual(kSurvCeFormatId) ? 90 : 85;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<Rw5Importer>,
                                        families::makeExporter<Rw5Exporter>, contentFit};

}  // namespace vyn::ie::rw5
