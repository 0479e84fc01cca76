#include "FbkExporter.h"

#include "FbkWriter.h"

namespace vyn::ie::fbk {

FbkExporter::FbkExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : CollectorExporter(data, fileName, format) {}

std::unique_ptr<collector::CollectorWriter> FbkExporter::makeWriter(const DexSettings& settings,
                                                                    std::string& out) {
  return std::make_unique<FbkWriter>(settings, out);
}

}  // namespace vyn::ie::fbk
