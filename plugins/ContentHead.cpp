#include "ContentHead.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ieUtils/IEParserQueries.h"

namespace vyn::ie::families {
namespace {

enum class EEncoding { UTF8, UTF16LE, UTF16BE };

EEncoding encodingOf(std::string_view head, std::size_t& skip) {
  skip = 0;
  if (head.rfind("\xEF\xBB\xBF", 0) == 0) {
    skip = 3;
    return EEncoding::UTF8;
  }
  if (head.rfind("\xFF\xFE", 0) == 0 || head.rfind(std::string_view("<\0?\0", 4), 0) == 0) {
    skip = head[0] == '<' ? 0 : 2;
    return EEncoding::UTF16LE;
  }
  if (head.rfind("\xFE\xFF", 0) == 0 || head.rfind(std::string_view("\0<\0?", 4), 0) == 0) {
    skip = head[0] == '\0' ? 0 : 2;
    return EEncoding::UTF16BE;
  }
  return EEncoding::UTF8;
}

std::wstring decodeUtf16(std::string_view bytes, bool bigEndian) {
  std::wstring text;
  text.reserve(bytes.size() / 2);
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    text.push_back(static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return text;
}

// The length of the UTF-8 sequence a byte starts, 0 for a byte that starts none.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return (lead >> 3) == 0x1E ? 4 : 0;
}

// A byte that starts no valid sequence stands for itself (Latin-1), as the text readers take it.
std::wstring decodeUtf8(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const auto length = static_cast<std::size_t>(sequenceLength(lead));
    std::uint32_t code = length <= 1 ? lead : lead & (0xFFu >> (length + 1));
    bool valid = length > 0 && at + length <= bytes.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    text.push_back(static_cast<wchar_t>(valid ? code : lead));
    at += valid ? length : 1;
  }
  return text;
}

bool isUtf16(std::string_view head) {
  std::size_t skip = 0;
  return encodingOf(head, skip) != EEncoding::UTF8;
}

}  // namespace

bool isBinaryHead(std::string_view head) {
  if (isUtf16(head)) return false;
  const auto controls = std::count_if(head.begin(), head.end(), [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != 0x1A;
  });
  return head.find('\0') != std::string_view::npos ||
         controls * 20 > static_cast<std::ptrdiff_t>(head.size());
}

std::wstring headText(std::string_view head) {
  if (isBinaryHead(head)) return {};
  std::size_t skip = 0;
  const EEncoding encoding = encodingOf(head, skip);
  const std::string_view bytes = head.substr(skip);
  return encoding == EEncoding::UTF8 ? decodeUtf8(bytes) : decodeUtf16(bytes, encoding == EEncoding::UTF16BE);
}

std::vector<std::wstring> headLines(std::string_view head, std::size_t maxLines, bool keepBlankLines) {
  const std::wstring text = headText(head);
  const bool cut = head.size() >= kContentHeadSize;
  std::vector<std::wstring> lines;
  for (std::size_t start = 0; start < text.size() && lines.size() < maxLines;) {
    const std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos && cut) break;
    const std::size_t stop = end == std::wstring::npos ? text.size() : end;
    std::wstring line = text.substr(start, stop - start);
    if (keepBlankLines || line.find_first_not_of(L" \t\f\x1A") != std::wstring::npos)
      lines.push_back(std::move(line));
    const bool crlf = stop + 1 < text.size() && text[stop] == L'\r' && text[stop + 1] == L'\n';
    start = stop + (crlf ? 2 : 1);
  }
  return lines;
}

}  // namespace vyn::ie::families
