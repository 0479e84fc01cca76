#include "StarNetImporter.h"

#include "StarNetReader.h"
#include "ieObjects/IEData.h"

namespace vyn::ie::starnet {

StarNetImporter::StarNetImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : CollectorImporter(data, fileName, format) {}

std::unique_ptr<collector::CollectorLineReader> StarNetImporter::makeReader(
    collector::CollectorRecords& records, collector::CollectorProblems& problems,
    const DexSettings& settings) {
  return std::make_unique<StarNetReader>(records, problems, *data->getCurDataset(), settings.distUnits,
                                         fileName.GetString());
}

}  // namespace vyn::ie::starnet
