#pragma once

#include "hostlibs/VynAlloc.h"
#include "rw5/CollectorImporter.h"

namespace vyn::ie::fbk {

// Reads a field book ("Field Book (*.fbk)") into the current dataset (FbkReader says what each command
// becomes; CollectorImporter what a run does and answers). The units come from its UNITS commands
// (meters and packed degrees before the first); feet are international feet, or US survey feet when the
// run's distance unit is USFEET.
class FbkImporter final : public collector::CollectorImporter {
 public:
  VYN_CLASS_ALLOCATOR

  FbkImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

 protected:
  std::unique_ptr<collector::CollectorLineReader> makeReader(collector::CollectorRecords& records,
                                                             collector::CollectorProblems& problems,
                                                             const DexSettings& settings) override;
};

}  // namespace vyn::ie::fbk
