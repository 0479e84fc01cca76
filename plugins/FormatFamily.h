#pragma once

#include <span>
#include <string_view>

#include "hostlibs/VynString.h"
#include "ieDefinitions/IEFormats.h"
#include "ieUtils/IExporter.h"
#include "ieUtils/IImporter.h"

// A family of formats the shipped plug-ins serve: one folder of plugins/ with its importer, its exporter
// and one header of the format's words. The family states the registry rows it serves and in which
// directions, makes their importers and exporters, and tells how well a file's beginning fits each row.
// The families are listed in one table (FormatFamilies.cpp) that the entry points of the shipped
// libraries answer from.
namespace vyn::ie::families {

// One registry row a family serves, by its GUID, and the directions it serves it in (whatever the
// registry's own direction for the row).
struct ServedRow {
  const wchar_t* formatId;
  bool imports;
  bool exports;
};

using ImporterFactory = IDexImporter* (*)(DexData* data, const CVynStringT<wchar_t>& fileName,
                                          const DexFormat* format);
using ExporterFactory = IDexExporter* (*)(DexData* data, const CVynStringT<wchar_t>& fileName,
                                          const DexFormat* format);

// How well the head of a file (its first bytes, as the file holds them; see ContentHead.h) fits one of
// the family's rows: 0 not at all to 100 surely. Calibrated across the families: 90 and above for a
// file that announces its format (an XML root, a DXF section), about 50 for a plain table of numbers
// that many formats could be.
using ContentTest = int (*)(const DexFormat& format, std::string_view head);

// A family that only imports (no row with exports) has no exporter factory (null).
struct FormatFamily {
  std::span<const ServedRow> rows;
  ImporterFactory makeImporter;
  ExporterFactory makeExporter;
  ContentTest contentFit;
};

// The factories of a family whose importer (exporter) takes the three arguments of the entry point.
template <class Importer>
IDexImporter* makeImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format) {
  return new Importer(data, fileName, format);
}
template <class Exporter>
IDexExporter* makeExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format) {
  return new Exporter(data, fileName, format);
}

// The served row of a family that is the format, or null.
const ServedRow* rowOf(const FormatFamily& family, const DexFormat* format);

}  // namespace vyn::ie::families
