#pragma once

#include "CollectorExporter.h"
#include "hostlibs/VynAlloc.h"

namespace vyn::ie::rw5 {

// Writes the current dataset's job as an RW5 file ("SurvCE (*.RW5)", the export row of "TDS (*.RAW)"):
// Rw5Writer says what each record becomes, CollectorExporter what a run does and answers.
class Rw5Exporter final : public collector::CollectorExporter {
 public:
  VYN_CLASS_ALLOCATOR

  Rw5Exporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

 protected:
  std::unique_ptr<collector::CollectorWriter> makeWriter(const DexSettings& settings,
                                                         std::string& out) override;
};

}  // namespace vyn::ie::rw5
