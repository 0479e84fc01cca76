// The KOF family of the shipped plug-ins, and how a file shows that it is KOF.

#include "ContentHead.h"
#include "FormatFamily.h"
#include "KofImporter.h"
#include "KofReader.h"
#include "KofWords.h"
#include "KofWriter.h"
#include "WholeTextExporter.h"

namespace vyn::ie::kof {
namespace {

constexpr families::ServedRow kRows[] = {
    {kFormatId, true, true},
};

constexpr std::size_t kExaminedLines = 40;

// 90 when nine in ten non-blank lines are records read without fault and one at least is a point
// record; 0 otherwise.
int contentFit(const DexFormat&, std::string_view head) {
  if (families::isBinaryHead(head)) return 0;
  std::size_t lines = 0;
  std::size_t good = 0;
  std::size_t points = 0;
  for (const std::wstring& line : families::headLines(head, kExaminedLines)) {
    const KofRecord record = readRecord(line);
    if (record.kind == KofRecord::EKind::BLANK) continue;
    ++lines;
    good += record.fault.empty() ? 1 : 0;
    points += record.kind == KofRecord::EKind::POINT && record.fault.empty() ? 1 : 0;
  }
  return points > 0 && good * 10 >= lines * 9 ? 90 : 0;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<KofImporter>,
                                        families::makeExporter<families::DatasetTextExporter<KofWriter>>,
                                        contentFit};

}  // namespace vyn::ie::kof
