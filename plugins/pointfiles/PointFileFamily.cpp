// The point-file family of the shipped plug-ins, and how a file shows that it is a table of points.

#include <algorithm>

#include "ContentHead.h"
#include "FormatFamily.h"
#include "LayoutFinding.h"
#include "LineValues.h"
#include "PointFileExporter.h"
#include "PointFileImporter.h"
#include "PointLayout.h"

namespace vyn::ie::point_files {
namespace {

// The registry lists CSV for export and the customizable ASCII points for import; both are read and
// written. The rows of fixed columns are served in their registry directions.
constexpr families::ServedRow kRows[] = {
    {kCsvFormatId, true, true},        {kCustomAsciiFormatId, true, true}, {kNezFormatId, true, true},
    {kNezStringsFormatId, true, true}, {kCsvColumnsFormatId, true, true},  {kCsvCodesFormatId, false, true},
};

constexpr std::size_t kExaminedLines = 40;
constexpr std::ptrdiff_t kPreambleLines = 5;  // a title, a job line, a header naming the columns

// A table of points: lines of two numbers or more under one delimiter, after at most a few lines of
// preamble. 50 when nine lines in ten from the first line of numbers on are such lines, 55 for the row
// whose own delimiter the file uses (CSV for commas, the customizable points for any other); 45 for
// the rows of fixed columns, which a file cannot be told to be by its numbers; 0 otherwise.
int contentFit(const DexFormat& format, std::string_view head) {
  std::vector<NumberedLine> lines;
  for (std::wstring& line : families::headLines(head, kExaminedLines))
    lines.emplace_back(static_cast<int>(lines.size()) + 1, std::move(line));
  const wchar_t delimiter = findDelimiter(lines, kDelimiterToFind);
  if (delimiter == kDelimiterToFind) return 0;
  const PointLayout layout;
  LineSplitter splitter(layout);
  const auto isTableLine = [&](const NumberedLine& line) {
    return numbersIn(splitter.split(line.second, delimiter), delimiter != L',') >= 2;
  };
  const auto first = std::find_if(lines.begin(), lines.end(), isTableLine);
  if (first - lines.begin() > kPreambleLines) return 0;
  const auto table = static_cast<std::size_t>(std::count_if(first, lines.end(), isTableLine));
  const auto rows = static_cast<std::size_t>(lines.end() - first);
  if (table == 0 || table * 10 < rows * 9) return 0;
  if (hasFixedColumns(&format)) return 45;
  const bool ownDelimiter = format.isIdEqual(kCsvFormatId) == (delimiter == L',');
  return ownDelimiter ? 55 : 50;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<PointFileImporter>,
                                        families::makeExporter<PointFileExporter>, contentFit};

}  // namespace vyn::ie::point_files
