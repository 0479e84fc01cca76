// The look-ups over the table of families a plug-in library is built with (familyTable()).

#include "FormatFamilies.h"

namespace vyn::ie::families {

const ServedRow* rowOf(const FormatFamily& family, const DexFormat* format) {
  if (format == nullptr) return nullptr;
  for (const ServedRow& row : family.rows) {
    if (format->isIdEqual(row.formatId)) return &row;
  }
  return nullptr;
}

const FormatFamily* familyServing(const DexFormat* format, bool forExport) {
  for (const FormatFamily* family : familyTable()) {
    const ServedRow* row = rowOf(*family, format);
    if (row != nullptr && (forExport ? row->exports : row->imports)) return family;
  }
  return nullptr;
}

}  // namespace vyn::ie::families
