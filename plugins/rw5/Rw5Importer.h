#pragma once

#include "CollectorImporter.h"
#include "hostlibs/VynAlloc.h"

namespace vyn::ie::rw5 {

// Reads an RW5 file ("SurvCE (*.RW5)", "TDS (*.RAW)") into the current dataset (Rw5Reader says what
// each record becomes; CollectorImporter what a run does and answers). The file's units come from its
// MO records (meters before the first); a file in feet without saying which is read in international
// feet, or in US survey feet when the run's distance unit is USFEET.
class Rw5Importer final : public collector::CollectorImporter {
 public:
  VYN_CLASS_ALLOCATOR

  Rw5Importer(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

 protected:
  std::unique_ptr<collector::CollectorLineReader> makeReader(collector::CollectorRecords& records,
                                                             collector::CollectorProblems& problems,
                                                             const DexSettings& settings) override;
};

}  // namespace vyn::ie::rw5
