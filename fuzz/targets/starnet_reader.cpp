// The STAR*NET importer and the family's content test on raw bytes, the exporter on what it read, and
// that file read back (support/RawRoundTrip.h says what is checked).

#include "starnet/StarNetWords.h"
#include "support/RawRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return dex_fuzz::rawRoundTrip(vyn::ie::starnet::kFamily, vyn::ie::starnet::kStarNetFormatId, "starnet",
                                data, size);
}
