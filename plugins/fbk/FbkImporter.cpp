#include "FbkImporter.h"

#include "FbkReader.h"

namespace vyn::ie::fbk {

FbkImporter::FbkImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : CollectorImporter(data, fileName, format) {}

std::unique_ptr<collector::CollectorLineReader> FbkImporter::makeReader(
    collector::CollectorRecords& records, collector::CollectorProblems& problems,
    const DexSettings& settings) {
  return std::make_unique<FbkReader>(records, problems, settings.distUnits);
}

}  // namespace vyn::ie::fbk
