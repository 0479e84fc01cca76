#pragma once

#include <string>
#include <string_view>

// The XML text rules shared by the XML reader and writers: escaping, resolving the predefined entities
// and character references, and the serialised attribute list `name="value" name="value"`.
namespace vyn_text::detail {

enum class XmlEscaping {
  Attribute,  // also TAB, LF and CR as references, so that attribute-value normalisation keeps them
  Text,       // also CR as a reference, so that line-end normalisation keeps it
};

// Appends text with &, <, > and " escaped. Characters that XML 1.0 cannot carry at all (the other
// control characters, U+FFFE, U+FFFF, lone surrogates, values above U+10FFFF) become U+FFFD, so what
// is written always reads back.
void appendXmlEscaped(std::wstring& out, std::wstring_view text, XmlEscaping where);

// Appends name="value" with the value escaped for an attribute.
void appendXmlAttribute(std::wstring& out, std::wstring_view name, std::wstring_view value);

// Resolves &amp; &lt; &gt; &quot; &apos; and numeric character references (a value that is not a
// Unicode scalar value gives U+FFFD); anything else, an unterminated "&" included, is kept as written.
std::wstring unescapeXml(std::wstring_view text);

// True for the blanks of XML: space, TAB, CR and LF.
constexpr bool isXmlBlank(wchar_t ch) noexcept {
  return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n';
}

// Calls visit(name, rawValue) for each name=value pair of a serialised attribute list, in order, until
// visit answers false. Values may be quoted with " or ' (or not at all, up to the next blank); blanks
// around "=" are allowed; a word without "=" is skipped. Raw values are still escaped. A template, as
// readers of large documents call it for every element.
template <class Visit>
void forEachXmlAttribute(std::wstring_view attributes, Visit&& visit) {
  const std::size_t size = attributes.size();
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < size && isXmlBlank(attributes[at]))
      ++at;
  };
  while (true) {
    skipBlanks();
    if (at >= size) return;
    const std::size_t nameStart = at;
    while (at < size && !isXmlBlank(attributes[at]) && attributes[at] != L'=')
      ++at;
    const std::wstring_view name = attributes.substr(nameStart, at - nameStart);
    skipBlanks();
    if (at >= size || attributes[at] != L'=') continue;  // a word without a value
    ++at;
    skipBlanks();
    std::wstring_view value;
    if (at < size && (attributes[at] == L'"' || attributes[at] == L'\'')) {
      const std::size_t close = attributes.find(attributes[at], at + 1);
      const std::size_t end = close == std::wstring_view::npos ? size : close;
      value = attributes.substr(at + 1, end - at - 1);
      at = end + 1;
    } else {
      const std::size_t valueStart = at;
      while (at < size && !isXmlBlank(attributes[at]))
        ++at;
      value = attributes.substr(valueStart, at - valueStart);
    }
    if (!name.empty() && !visit(name, value)) return;
  }
}

}  // namespace vyn_text::detail
