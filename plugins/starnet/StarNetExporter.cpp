#include "StarNetExporter.h"

#include "StarNetWriter.h"

namespace vyn::ie::starnet {

StarNetExporter::StarNetExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : WholeTextExporter(data, fileName, format) {}

EDexResult StarNetExporter::compose(std::string& text) {
  const DexSettings& settings = data->getSettings();
  StarNetWriter writer(settings, text);
  collector::WalkTally tally;
  if (data->getNumberOfDatasets() > 0)
    tally = collector::writeJob(*data->getCurDataset(), settings.hasDataType(RAW_DATA),
                                settings.hasDataType(POINTS) || settings.hasDataType(POINT_LISTS), writer);
  else
    writer.begin({});
  writer.finish();
  const int leftOut = tally.passedOver + writer.leftOut();
  if (leftOut == 0) return DEX_RESULT_OK;
  return families::traceLeftOut(fileName, {{L"raw records the data language has no line for", leftOut}});
}

}  // namespace vyn::ie::starnet
