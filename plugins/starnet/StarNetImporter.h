#pragma once

#include "hostlibs/VynAlloc.h"
#include "rw5/CollectorImporter.h"

namespace vyn::ie::starnet {

// Reads a STAR*NET data file ("Star*Net (*.dat)") into the current dataset (StarNetReader says what each
// line becomes; CollectorImporter what a run does and answers). Without inline options the file is read
// in meters and DMS, the order NE and AtFromTo, 3D, with a note; "Feet" are international feet, or US
// survey feet when the run's distance unit is a US one.
class StarNetImporter final : public collector::CollectorImporter {
 public:
  VYN_CLASS_ALLOCATOR

  StarNetImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

 protected:
  // The zenith angles after a direction set complete its directions in the raw data.
  bool revisitsRecords() const override { return true; }
  std::unique_ptr<collector::CollectorLineReader> makeReader(collector::CollectorRecords& records,
                                                             collector::CollectorProblems& problems,
                                                             const DexSettings& settings) override;
};

}  // namespace vyn::ie::starnet
