// The field-book family of the shipped plug-ins: its importer and exporter, and how a file shows that
// it is a field book.

#include <algorithm>

#include "ContentHead.h"
#include "FbkExporter.h"
#include "FbkImporter.h"
#include "FbkReader.h"
#include "FbkWords.h"
#include "FormatFamily.h"

namespace vyn::ie::fbk {

namespace {

constexpr families::ServedRow kRows[] = {
    {kFieldBookFormatId, true, true},
};

constexpr std::size_t kExaminedLines = 40;
constexpr std::wstring_view kObservations[] = {
    command::kPoint,    command::kStation,   command::kBacksight,    command::kPrism,
    command::kFaceLeft, command::kFaceRight, command::kAngleDistance};
constexpr std::wstring_view kSettings[] = {command::kJob,      command::kUnits,   command::kHorizontal,
                                           command::kVertical, command::kAzimuth, command::kNote};

// A field book (nine in ten lines commands or "!" notes, one at least an observation command): 90; 0
// otherwise.
int contentFit(const DexFormat&, std::string_view head) {
  const std::vector<std::wstring> lines = families::headLines(head, kExaminedLines);
  FbkLine line;
  std::size_t good = 0;
  std::size_t observations = 0;
  for (const std::wstring& text : lines) {
    if (text.find_first_not_of(L" \t") != std::wstring::npos &&
        text[text.find_first_not_of(L" \t")] == L'!') {
      ++good;
      continue;
    }
    if (!line.split(text)) continue;
    const bool observation =
        std::find(std::begin(kObservations), std::end(kObservations), line[0]) != std::end(kObservations);
    if (observation && line.size() >= 2) ++observations;
    if ((observation && line.size() >= 2) ||
        std::find(std::begin(kSettings), std::end(kSettings), line[0]) != std::end(kSettings))
      ++good;
  }
  if (observations == 0 || good * 10 < lines.size() * 9) return 0;
  return 90;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<FbkImporter>,
                                        families::makeExporter<FbkExporter>, contentFit};

}  // namespace vyn::ie::fbk
