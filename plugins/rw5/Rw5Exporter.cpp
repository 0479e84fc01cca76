#include "Rw5Exporter.h"

#include "Rw5Writer.h"

namespace vyn::ie::rw5 {

Rw5Exporter::Rw5Exporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : CollectorExporter(data, fileName, format) {}

std::unique_ptr<collector::CollectorWriter> Rw5Exporter::makeWriter(const DexSettings& settings,
                                                                    std::string& out) {
  return std::make_unique<Rw5Writer>(settings, out);
}

}  // namespace vyn::ie::rw5
