#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the content tests of the families share: the head of a file as lines of text.
namespace vyn::ie::families {

// Whether the head is no text: a NUL byte outside UTF-16, or many control characters.
bool isBinaryHead(std::string_view head);

// The lines of the head as text, without their line ends and (unless keepBlankLines) with blank lines
// left out, at most maxLines: UTF-8 (its byte-order mark dropped) or UTF-16 (by its byte-order mark, or a
// first character '<' of an XML document without one) decoded. A last line the head cuts short is left out.
// Empty for a binary head.
std::vector<std::wstring> headLines(std::string_view head, std::size_t maxLines, bool keepBlankLines = false);

// The whole head as text, decoded as headLines decodes it; empty for a binary head.
std::wstring headText(std::string_view head);

}  // namespace vyn::ie::families
