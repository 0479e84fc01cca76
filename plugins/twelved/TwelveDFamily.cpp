// The 12d ASCII family of the shipped plug-ins, and how a file shows that it is 12d ASCII.

#include "ContentHead.h"
#include "FormatFamily.h"
#include "TwelveDImporter.h"
#include "TwelveDReader.h"
#include "TwelveDWords.h"
#include "TwelveDWriter.h"
#include "WholeTextExporter.h"

namespace vyn::ie::twelved {
namespace {

// The registry has an import row and an export row under one GUID; the family serves both ways.
constexpr families::ServedRow kRows[] = {
    {kFormatId, true, true},
};

constexpr std::size_t kExaminedLines = 200;

class NoSink final : public ElementSink {
 public:
  void string(StringElement&) override {}
  void tin(TinElement&) override {}
};

// 90 for a head whose statements are models, strings, tins or null values at least as often as
// anything the reader does not know; 0 otherwise.
int contentFit(const DexFormat&, std::string_view head) {
  if (families::isBinaryHead(head)) return 0;
  NoSink sink;
  TwelveDReader reader(sink);
  int number = 0;
  for (const std::wstring& line : families::headLines(head, kExaminedLines))
    reader.read(line, ++number);
  return reader.known() > 0 && reader.problems().count <= reader.known() ? 90 : 0;
}

}  // namespace

const families::FormatFamily kFamily = {kRows, families::makeImporter<TwelveDImporter>,
                                        families::makeExporter<families::DatasetTextExporter<TwelveDWriter>>,
                                        contentFit};

}  // namespace vyn::ie::twelved
