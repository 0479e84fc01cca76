// The 12d ASCII importer and the family's content test on raw bytes, the exporter on what it read, and
// that file read back (support/TextRoundTrip.h). The first byte steers: bit 0 points, bit 1 lines,
// bit 2 surfaces (the data kinds of the settings); the rest is the file.

#include <cstddef>
#include <cstdint>

#include "support/FuzzInput.h"
#include "support/TextRoundTrip.h"
#include "twelved/TwelveDWords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vyn::ie;
  dex_fuzz::silenceLogs();
  dex_fuzz::FuzzInput bytes(data, size);
  const std::uint8_t steering = bytes.takeByte();
  dex_fuzz::checkTextRoundTrip(twelved::kFamily, twelved::kFormatId, twelved::kResultSkipped,
                               dex_fuzz::steeredSettings(steering, {POINTS, LINES, SURFACES}),
                               bytes.takeRest());
  return 0;
}
