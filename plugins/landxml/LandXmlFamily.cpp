// The LandXML family of the shipped plug-ins, and how a file shows that it is a LandXML document.

#include <cwchar>
#include <string>

#include "ContentHead.h"
#include "FormatFamily.h"
#include "LandXmlExporter.h"
#include "LandXmlImporter.h"
#include "LandXmlWords.h"

namespace vyn::ie::landxml {
namespace {

constexpr families::ServedRow kRows[] = {{kFormatId, true, true}};

// Where the first element of an XML text starts (after the declaration, comments and a document type
// declaration); npos when the head holds none, or holds other text before it.
std::size_t firstElement(const std::wstring& text) {
  std::size_t at = text.find_first_not_of(L" \t\r\n");
  while (at != std::wstring::npos && text.compare(at, 1, L"<") == 0) {
    const wchar_t* closing = text.compare(at, 4, L"<!--") == 0 ? L"-->"
                             : text.compare(at, 2, L"<?") == 0 ? L"?>"
                             : text.compare(at, 2, L"<!") == 0 ? L">"
                                                               : nullptr;
    if (closing == nullptr) return at;
    const std::size_t end = text.find(closing, at);
    if (end == std::wstring::npos) return std::wstring::npos;
    at = text.find_first_not_of(L" \t\r\n", end + std::wcslen(closing));
  }
  return std::wstring::npos;
}

// 95 for a document whose root is LandXML (with or without a namespace prefix), 0 for anything else.
int contentFit(const DexFormat&, std::string_view head) {
  const std::wstring text = families::headText(head);
  const std::size_t start = firstElement(text);
  if (start == std::wstring::npos) return 0;
  const std::size_t end = text.find_first_of(L" \t\r\n/>", start);
  std::wstring name =
      text.substr(start + 1, end == std::wstring::npos ? std::wstring::npos : end - start - 1);
  if (const std::size_t colon = name.find(L':'); colon != std::wstring::npos) name.erase(0, colon + 1);
  return name == element::kLandXml && end != std::wstring::npos ? 95 : 0;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<LandXmlImporter>,
                                        families::makeExporter<LandXmlExporter>, contentFit};

}  // namespace vyn::ie::landxml
