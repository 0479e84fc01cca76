// The DXF family of the shipped plug-ins, and how a file shows that it is a DXF drawing.

#include <string>

#include "ContentHead.h"
#include "DxfExporter.h"
#include "DxfImporter.h"
#include "DxfWords.h"
#include "FormatFamily.h"

namespace vyn::ie::dxf {
namespace {

constexpr families::ServedRow kRows[] = {{kDxfFormatId, true, true}};

// The pairs of lines a DXF file starts with are examined: as many as the head holds, up to this.
constexpr std::size_t kExaminedLines = 64;
constexpr int kLargestGroupCode = 1071;

std::wstring trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

bool isGroupCode(const std::wstring& text) {
  const std::wstring code = trimmed(text);
  if (code.empty() || code.size() > 4 || code.find_first_not_of(L"0123456789") != std::wstring::npos)
    return false;
  return std::stoi(code) <= kLargestGroupCode;
}

// A drawing starts with group-code lines each followed by a value: 90 when a section starts among
// them, 60 when only entities do (a structure name after group 0), 0 when a line is no group code.
int contentFit(const DexFormat&, std::string_view head) {
  const std::vector<std::wstring> lines = families::headLines(head, kExaminedLines, true);
  const std::wstring sectionWord(word::kSection.begin(), word::kSection.end());
  bool section = false;
  bool structure = false;
  std::size_t pairs = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2, ++pairs) {
    if (!isGroupCode(lines[i])) return 0;
    if (trimmed(lines[i]) != L"0") continue;
    const std::wstring name = trimmed(lines[i + 1]);
    section = section || name == sectionWord;
    structure = structure || (!name.empty() &&
                              name.find_first_not_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::wstring::npos);
  }
  if (section) return 90;
  return structure && pairs >= 2 ? 60 : 0;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<DxfImporter>,
                                        families::makeExporter<DxfExporter>, contentFit};

}  // namespace vyn::ie::dxf
