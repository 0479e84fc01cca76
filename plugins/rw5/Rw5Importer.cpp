#include "Rw5Importer.h"

#include "Rw5Reader.h"

namespace vyn::ie::rw5 {

Rw5Importer::Rw5Importer(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : CollectorImporter(data, fileName, format) {}

std::unique_ptr<collector::CollectorLineReader> Rw5Importer::makeReader(
    collector::CollectorRecords& records, collector::CollectorProblems& problems,
    const DexSettings& settings) {
  return std::make_unique<Rw5Reader>(records, problems, settings.distUnits);
}

}  // namespace vyn::ie::rw5
