// The RW5 importer and the family's content test on raw bytes, the exporter on what it read, and that
// file read back (support/RawRoundTrip.h says what is checked).

#include "rw5/Rw5Words.h"
#include "support/RawRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return dex_fuzz::rawRoundTrip(vyn::ie::rw5::kFamily, vyn::ie::rw5::kSurvCeFormatId, "rw5", data, size);
}
