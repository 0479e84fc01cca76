// The Nikon RAW family of the shipped plug-ins (import only), and how a file shows that it is one.

#include <algorithm>
#include <iterator>

#include "ContentHead.h"
#include "FormatFamily.h"
#include "NikonImporter.h"
#include "NikonWords.h"

namespace vyn::ie::nikon {
namespace {

constexpr families::ServedRow kRows[] = {
    {kNikonFormatId, true, false},
};

constexpr std::size_t kExaminedLines = 40;
constexpr std::size_t kFewestRecords = 3;

// The record kind of a line, passing over a download's control characters.
std::wstring_view kindOf(std::wstring_view line) {
  while (!line.empty() && line.front() <= L' ')
    line.remove_prefix(1);
  const std::size_t comma = line.find(L',');
  return comma == std::wstring_view::npos ? std::wstring_view() : line.substr(0, comma);
}

bool isRecordKind(std::wstring_view kind) {
  static constexpr std::wstring_view kKinds[] = {record::kComment, record::kStation,  record::kFaceOne,
                                                 record::kFaceTwo, record::kSideShot, record::kControlShot,
                                                 record::kStakeout};
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds) ||
         std::find(std::begin(record::kCoordinateRecords), std::end(record::kCoordinateRecords), kind) !=
             std::end(record::kCoordinateRecords);
}

// 95 for a file that announces itself ("CO,Nikon RAW data format V2.00" among its first lines); 60 for
// one whose lines are nine in ten Nikon records (at least three); 0 for any other.
int contentFit(const DexFormat&, std::string_view head) {
  const std::vector<std::wstring> lines = families::headLines(head, kExaminedLines);
  std::size_t records = 0;
  for (const std::wstring& line : lines) {
    const std::wstring_view kind = kindOf(line);
    if (kind == record::kComment && line.find(kHeaderComment) != std::wstring::npos) return 95;
    records += isRecordKind(kind) ? 1 : 0;
  }
  return records >= kFewestRecords && records * 10 >= lines.size() * 9 ? 60 : 0;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<NikonImporter>, nullptr, contentFit};

}  // namespace vyn::ie::nikon
