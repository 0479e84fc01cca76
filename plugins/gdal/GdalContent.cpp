#include "GdalContent.h"

#include <cctype>

#include "GdalWords.h"

namespace vyn::ie::gdal {

namespace {

unsigned byteAt(std::string_view head, std::size_t at) {
  return at < head.size() ? static_cast<unsigned char>(head[at]) : 0U;
}

}  // namespace

// A shapefile starts with the big-endian file code 9994; a DBF with its version byte and a date; a zip
// with "PK".
int shapeFit(const DexFormat& format, std::string_view head) {
  if (format.isIdEqual(kDbfId)) {
    const unsigned version = byteAt(head, 0) & 0x07U;
    const unsigned month = byteAt(head, 2);
    const unsigned day = byteAt(head, 3);
    return head.size() >= 32 && version == 3 && month >= 1 && month <= 12 && day >= 1 && day <= 31 ? 60 : 0;
  }
  if (byteAt(head, 0) == 0 && byteAt(head, 1) == 0 && byteAt(head, 2) == 0x27 && byteAt(head, 3) == 0x0A)
    return 95;
  return head.rfind("PK\x03\x04", 0) == 0 ? 30 : 0;
}

// A MIF file begins with its "Version" line; a TAB file with "!table".
int mapInfoFit(const DexFormat& format, std::string_view head) {
  const std::string_view word = format.isIdEqual(kMifId) ? "version" : "!table";
  if (head.size() < word.size()) return 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(head[i])) != word[i]) return 0;
  }
  return 90;
}

// A DGN v7 file starts with its design-file header element: type 9 (the high bit of the type byte and
// the level bits of the first byte vary) and the word count 0x02FE.
int dgnFit(const DexFormat&, std::string_view head) {
  return (byteAt(head, 1) & 0x7FU) == 0x09 && byteAt(head, 2) == 0xFE && byteAt(head, 3) == 0x02 ? 90 : 0;
}

}  // namespace vyn::ie::gdal
