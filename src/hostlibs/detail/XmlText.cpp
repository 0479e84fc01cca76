#include "hostlibs/detail/XmlText.h"

#include <cwchar>

#include "hostlibs/detail/Utf.h"

namespace vyn_text::detail {
namespace {

bool isXmlCharacter(wchar_t ch) noexcept {
  const auto value = static_cast<char32_t>(ch);
  if (value < 0x20) return value == 0x9 || value == 0xA || value == 0xD;
  return isScalarValue(value) && value != 0xFFFE && value != 0xFFFF;
}

// The character a reference body (the text between "&" and ";") stands for, or false when the body
// is not a reference this reader knows.
bool resolveReference(std::wstring_view body, wchar_t& resolved) {
  struct PredefinedEntity {
    std::wstring_view name;
    wchar_t character;
  };
  static constexpr PredefinedEntity kPredefined[] = {
      {L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}};
  for (const PredefinedEntity& entity : kPredefined) {
    if (body == entity.name) {
      resolved = entity.character;
      return true;
    }
  }
  if (body.size() < 2 || body[0] != L'#') return false;
  const bool hex = body[1] == L'x';
  const std::wstring_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return false;
  char32_t value = 0;
  for (const wchar_t digit : digits) {
    int number = -1;
    if (digit >= L'0' && digit <= L'9') {
      number = digit - L'0';
    } else if (hex && digit >= L'a' && digit <= L'f') {
      number = digit - L'a' + 10;
    } else if (hex && digit >= L'A' && digit <= L'F') {
      number = digit - L'A' + 10;
    }
    if (number < 0) return false;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(number);
  }
  resolved = static_cast<wchar_t>(isScalarValue(value) ? value : kReplacementCharacter);
  return true;
}

// A character that needs neither a reference nor a replacement anywhere.
bool isPlainXmlCharacter(wchar_t ch) noexcept {
  const auto value = static_cast<char32_t>(ch);
  return value >= 0x20 && value < 0xD800 && ch != L'&' && ch != L'<' && ch != L'>' && ch != L'"';
}

// Writes one character that is not plain: as its reference, as itself (TAB and LF in text), or as
// U+FFFD when XML cannot carry it.
void appendEscapedCharacter(std::wstring& out, wchar_t ch, bool attribute) {
  struct Reference {
    wchar_t character;
    std::wstring_view text;
    bool inAttributesOnly;
  };
  static constexpr Reference kReferences[] = {
      {L'&', L"&amp;", false},  {L'<', L"&lt;", false}, {L'>', L"&gt;", false}, {L'"', L"&quot;", false},
      {L'\r', L"&#13;", false}, {L'\t', L"&#9;", true}, {L'\n', L"&#10;", true}};
  for (const Reference& reference : kReferences) {
    if (reference.character != ch) continue;
    if (attribute || !reference.inAttributesOnly) {
      out += reference.text;
    } else {
      out += ch;
    }
    return;
  }
  out += isXmlCharacter(ch) ? ch : kReplacementCharacter;
}

}  // namespace

void appendXmlEscaped(std::wstring& out, std::wstring_view text, XmlEscaping where) {
  const bool attribute = where == XmlEscaping::Attribute;
  std::size_t at = 0;
  while (at < text.size()) {
    // The common case: a run of characters written as they are, appended at once.
    std::size_t run = at;
    while (run < text.size() && isPlainXmlCharacter(text[run]))
      ++run;
    out.append(text.substr(at, run - at));
    if (run == text.size()) return;
    appendEscapedCharacter(out, text[run], attribute);
    at = run + 1;
  }
}

void appendXmlAttribute(std::wstring& out, std::wstring_view name, std::wstring_view value) {
  out += name;
  out += L"=\"";
  appendXmlEscaped(out, value, XmlEscaping::Attribute);
  out += L'"';
}

std::wstring unescapeXml(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t amp = text.find(L'&', at);
    out += text.substr(at, amp - at);
    if (amp == std::wstring_view::npos) break;
    const std::size_t semicolon = text.find(L';', amp + 1);
    wchar_t resolved = 0;
    if (semicolon != std::wstring_view::npos &&
        resolveReference(text.substr(amp + 1, semicolon - amp - 1), resolved)) {
      out += resolved;
      at = semicolon + 1;
    } else {
      out += L'&';
      at = amp + 1;
    }
  }
  return out;
}

}  // namespace vyn_text::detail
