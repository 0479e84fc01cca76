#pragma once

#include "hostlibs/VynAlloc.h"
#include "rw5/CollectorExporter.h"

namespace vyn::ie::fbk {

// Writes the current dataset's job as a field book ("Field Book (*.fbk)"): FbkWriter says what each
// record becomes, CollectorExporter what a run does and answers.
class FbkExporter final : public collector::CollectorExporter {
 public:
  VYN_CLASS_ALLOCATOR

  FbkExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

 protected:
  std::unique_ptr<collector::CollectorWriter> makeWriter(const DexSettings& settings,
                                                         std::string& out) override;
};

}  // namespace vyn::ie::fbk
