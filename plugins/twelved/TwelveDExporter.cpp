#include "TwelveDExporter.h"

#include "TwelveDWords.h"
#include "TwelveDWriter.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"

namespace vyn::ie::twelved {

TwelveDExporter::TwelveDExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : WholeTextExporter(data, fileName, format) {}

EDexResult TwelveDExporter::compose(std::string& text) {
  TwelveDWriter writer(data->getSettings());
  std::wstring wide;
  if (data->getNumberOfDatasets() > 0) writer.write(*data->getCurDataset(), wide);
  vyn_text::appendUtf8(text, wide);
  for (const auto& [what, count] : writer.leftOut())
    VYN_TRACE_ALWAYS(L"%ls: not written: %d %ls", fileName.GetString(), count, what.c_str());
  return writer.leftOut().empty() ? DEX_RESULT_OK : kResultSkipped;
}

}  // namespace vyn::ie::twelved
