// The STAR*NET family of the shipped plug-ins: its importer and exporter, and how a file shows that it is
// STAR*NET data.

#include <algorithm>
#include <iterator>

#include "ContentHead.h"
#include "FormatFamily.h"
#include "StarNetExporter.h"
#include "StarNetImporter.h"
#include "StarNetReader.h"
#include "StarNetWords.h"

namespace vyn::ie::starnet {
namespace {

constexpr families::ServedRow kRows[] = {
    {kStarNetFormatId, true, true},
};

constexpr std::size_t kExaminedLines = 40;
constexpr std::wstring_view kCodes[] = {
    code::kCoordinates,    code::kMeasure,       code::kSideShot,         code::kAngle,
    code::kDistance,       code::kVertical,      code::kDistanceVertical, code::kBearing,
    code::kBearingMeasure, code::kTraverseBegin, code::kTraverse,         code::kTraverseEnd,
    code::kSetBegin,       code::kDirection,     code::kDirectionMeasure, code::kSetEnd};

// Lines that name stations joined by '-' or set an inline option: what only STAR*NET data has.
bool isTelling(const StarNetLine& line) {
  return line.code().front() == kOption ||
         (line.code() != code::kCoordinates &&
          line[0].find(kStationSeparator, 1) != std::wstring_view::npos) ||
         line.code() == code::kSetBegin || line.code() == code::kTraverseBegin;
}

// STAR*NET data (nine in ten lines data lines, options or comments, one at least naming stations with
// '-' or setting an option): 80; 0 otherwise.
int contentFit(const DexFormat&, std::string_view head) {
  const std::vector<std::wstring> lines = families::headLines(head, kExaminedLines);
  StarNetLine line;
  std::size_t good = 0;
  std::size_t telling = 0;
  for (const std::wstring& text : lines) {
    const std::size_t first = text.find_first_not_of(L" \t\r");
    if (first == std::wstring::npos || text[first] == kComment) {
      ++good;
      continue;
    }
    if (!line.split(text)) continue;
    const bool known = line.code().front() == kOption ||
                       std::find(std::begin(kCodes), std::end(kCodes), line.code()) != std::end(kCodes) ||
                       std::find(std::begin(code::kOtherData), std::end(code::kOtherData), line.code()) !=
                           std::end(code::kOtherData);
    good += known ? 1 : 0;
    telling += known && isTelling(line) ? 1 : 0;
  }
  return telling > 0 && good * 10 >= lines.size() * 9 ? 80 : 0;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<StarNetImporter>,
                                        families::makeExporter<StarNetExporter>, contentFit};

}  // namespace vyn::ie::starnet
