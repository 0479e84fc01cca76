// The GSI family of the shipped plug-ins, and how a file shows that it is GSI-8 or GSI-16.

#include "ContentHead.h"
#include "FormatFamily.h"
#include "GsiExporter.h"
#include "GsiImporter.h"
#include "GsiReader.h"
#include "GsiWords.h"

namespace vyn::ie::gsi {
namespace {

// Every GSI row reads both variants; only the GSI-8 and GSI-16 rows are written (each its variant).
constexpr families::ServedRow kRows[] = {
    {kGsi8FormatId, true, true},
    {kGsi16FormatId, true, true},
    {kLeicaGsiFormatId, true, false},
};

constexpr std::size_t kExaminedLines = 40;

// A file of GSI lines (nine in ten lines all good words): 90 for the row of its variant (the one most
// of its lines are in), 85 for the row of either variant, 40 for the row of the other variant (which
// reads it too, but is not what the file is); 0 for any other file.
int contentFit(const DexFormat& format, std::string_view head) {
  const std::vector<std::wstring> lines = families::headLines(head, kExaminedLines);
  GsiLineReader reader;
  std::size_t good = 0;
  std::size_t gsi16 = 0;
  for (const std::wstring& line : lines) {
    if (!reader.read(line) || !reader.badWords().empty()) continue;
    ++good;
    gsi16 += reader.variant() == EVariant::GSI16 ? 1 : 0;
  }
  if (good == 0 || good * 10 < lines.size() * 9) return 0;
  if (format.isIdEqual(kLeicaGsiFormatId)) return 85;
  const EVariant variant = gsi16 * 2 > good ? EVariant::GSI16 : EVariant::GSI8;
  const EVariant rowVariant = format.isIdEqual(kGsi16FormatId) ? EVariant::GSI16 : EVariant::GSI8;
  return variant == rowVariant ? 90 : 40;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<GsiImporter>,
                                        families::makeExporter<GsiExporter>, contentFit};

}  // namespace vyn::ie::gsi
