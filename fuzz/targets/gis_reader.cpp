// The GIS importer (through GDAL's MapInfo driver, the text form of the GIS formats) on raw bytes: the
// MIF text, then after the first NUL byte its MID data. Our part is the mapping of whatever GDAL makes of
// them (geometries of every kind, fields, styles), GDAL's own readers being fuzzed where GDAL is made.
// The import answers OK, its remark or DEX_RESULT_WRONG_FORMAT and takes nothing from a file it calls
// not its format; what it took is written as MIF and reads back to as many objects. The first byte
// steers: bit 0 points, bit 1 lines (the data kinds of the settings).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "WholeTextExporter.h"
#include "gdal/GdalExporter.h"
#include "gdal/GdalImporter.h"
#include "gdal/GdalWords.h"
#include "support/FuzzInput.h"
#include "support/ScratchFile.h"
#include "support/TextRoundTrip.h"

namespace {

// A MIF and its MID beside a scratch file's name, removed with the object.
class MifPair {
 public:
  explicit MifPair(std::string_view tag) : base_(tag) {}
  ~MifPair() {
    std::remove(mif().c_str());
    std::remove((base_.path() + ".mid").c_str());
  }
  MifPair(const MifPair&) = delete;
  MifPair& operator=(const MifPair&) = delete;

  std::string mif() const { return base_.path() + ".mif"; }
  std::wstring wmif() const { return base_.wpath() + L".mif"; }
  bool write(std::string_view text, std::string_view data) const {
    return put(mif(), text) && put(base_.path() + ".mid", data);
  }

 private:
  static bool put(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
  }

  dex_fuzz::ScratchFile base_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vyn::ie;
  dex_fuzz::silenceLogs();
  dex_fuzz::FuzzInput bytes(data, size);
  DexSettings settings = dex_fuzz::steeredSettings(bytes.takeByte(), {POINTS, LINES});
  const std::string_view rest = bytes.takeRest();
  const std::size_t split = rest.find('\0');
  static const MifPair input("gis-in");
  static const MifPair output("gis-out");
  if (!input.write(rest.substr(0, split), split == std::string_view::npos ? "" : rest.substr(split + 1)))
    return 0;
  std::remove(output.mif().c_str());
  settings.messageBox = new dex_fuzz::YesBox();
  DexData::stopProcess_ = false;

  const families::FormatFamily& family = gdal::kMapInfoFamily;
  DexData first(settings);
  const EDexResult read = dex_fuzz::runParser(family, first, input.wmif(), gdal::kMifId, false);
  const int taken = dex_fuzz::objectsAndSurfaces(first);
  DEX_FUZZ_CHECK(read == DEX_RESULT_OK || read == gdal::kResultSkipped || read == DEX_RESULT_WRONG_FORMAT);
  if (read == DEX_RESULT_WRONG_FORMAT) DEX_FUZZ_CHECK(taken == 0);
  if (taken == 0) return 0;
  const EDexResult written = dex_fuzz::runParser(family, first, output.wmif(), gdal::kMifId, true);
  DEX_FUZZ_CHECK(written == DEX_RESULT_OK || written == families::kResultNotWritten);
  DexData second(settings);
  const EDexResult again = dex_fuzz::runParser(family, second, output.wmif(), gdal::kMifId, false);
  DEX_FUZZ_CHECK(again == DEX_RESULT_OK || again == gdal::kResultSkipped);
  DEX_FUZZ_CHECK(dex_fuzz::objectsAndSurfaces(second) == taken);
  return 0;
}
