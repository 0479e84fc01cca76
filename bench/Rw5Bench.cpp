// A job of a million side shots from one set-up imported through the loader and the RW5 plug-in, the
// reduction giving their coordinates, against the point-file import of the same million points as CSV
// in the same run (the target: within 1.5 times its time), and the RW5 export of the raw data. The files
// are DEXCHANGE_BENCH_RW5 and DEXCHANGE_BENCH_RW5_CSV, generated when missing.

#include <benchmark/benchmark.h>

#include "ImportRuns.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/IESettings.h"

namespace {

using namespace vyn::ie;

constexpr int kShotCount = 1000000;
constexpr const wchar_t* kRw5Id = L"{D0D585FE-2D9C-43E5-8CA2-BE6A4AD6615C}";
// "Customizable ASCII Point Files": its plain layout reads the CSV (name, northing, easting, height, code).
constexpr const wchar_t* kCsvId = L"{5F39DDC1-F0FD-4F27-938A-96EFF426CD60}";
constexpr const char* kCodes[] = {"GND", "EP", "CL", "KERB", "FENCE", "TREE", "MH", "LP", "BLD", "DITCH"};
constexpr double kNorth = 5000.0;
constexpr double kEast = 3000.0;
constexpr double kHeight = 100.0;
constexpr double kInstrument = 1.5;
constexpr double kRod = 2.0;
constexpr double kPi = 3.14159265358979323846;

std::string fileFrom(const char* variable, const char* fallback) {
  const char* given = std::getenv(variable);
  return given != nullptr ? given : fallback;
}

// Shot i: whole seconds of circle and zenith, a slope distance to the millimetre.
struct Shot {
  int name;
  int circleSeconds;
  int zenithSeconds;
  int slopeMillimetres;
  const char* code;
};

Shot shotAt(int i) {
  return {100000 + i, static_cast<int>((7919LL * i) % (360 * 3600)), 85 * 3600 + (i % 36000) / 4,
          static_cast<int>(5000 + (37LL * i) % 200000), kCodes[i % std::size(kCodes)]};
}

void packed(int seconds, char* out, std::size_t size) {
  std::snprintf(out, size, "%d.%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

template <class Format>
void writeFile(const std::string& path, const char* head, Format format) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fputs(head, file);
  std::array<char, 200> line{};
  for (int i = 0; i < kShotCount; ++i) {
    const int length = format(shotAt(i), line.data(), line.size());
    std::fwrite(line.data(), 1, static_cast<std::size_t>(length), file);
  }
  std::fclose(file);
}

const std::string& rw5File() {
  static const std::string path = [] {
    const std::string file = fileFrom("DEXCHANGE_BENCH_RW5", "/tmp/dexchange-bench-1m.rw5");
    if (!std::ifstream(file).good()) {
      writeFile(file,
                "JB,NMbench\r\nMO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\nSP,PNBS,N 6000.0000,E "
                "3000.0000,EL100.0000,--\r\n"
                "OC,OP1,N 5000.0000,E 3000.0000,EL100.0000,--\r\nLS,HI1.5000,HR2.0000\r\n"
                "BK,OP1,BPBS,BS0.0000,BC0.0000\r\nBD,OP1,FPBS,AR0.0000,ZE90.0000,SD1000.000,--\r\n",
                [](const Shot& s, char* out, std::size_t size) {
                  char circle[24];
                  char zenith[24];
                  packed(s.circleSeconds, circle, sizeof circle);
                  packed(s.zenithSeconds, zenith, sizeof zenith);
                  return std::snprintf(out, size, "SS,OP1,FP%d,AR%s,ZE%s,SD%d.%03d,--%s\r\n", s.name, circle,
                                       zenith, s.slopeMillimetres / 1000, s.slopeMillimetres % 1000, s.code);
                });
    }
    return file;
  }();
  return path;
}

const std::string& csvFile() {
  static const std::string path = [] {
    const std::string file = fileFrom("DEXCHANGE_BENCH_RW5_CSV", "/tmp/dexchange-bench-1m-rw5.csv");
    if (!std::ifstream(file).good()) {
      writeFile(file, "", [](const Shot& s, char* out, std::size_t size) {
        const double azimuth = s.circleSeconds / 3600.0 * kPi / 180.0;
        const double zenith = s.zenithSeconds / 3600.0 * kPi / 180.0;
        const double slope = s.slopeMillimetres / 1000.0;
        const double level = slope * std::sin(zenith);
        return std::snprintf(out, size, "%d,%.4f,%.4f,%.4f,%s\r\n", s.name,
                             kNorth + level * std::cos(azimuth), kEast + level * std::sin(azimuth),
                             kHeight + kInstrument + slope * std::cos(zenith) - kRod, s.code);
      });
    }
    return file;
  }();
  return path;
}

CVynStringT<wchar_t> wide(const std::string& path) {
  return CVynStringT<wchar_t>(path.c_str(), vyn_text::CP_UTF8);
}

DexSettings settingsFor(EDexDataType type) {
  DexSettings settings;
  settings.addDataType(type);
  settings.coordDecimals = {4, 4, 4};
  return settings;
}

void CsvImport(benchmark::State& state) {
  dex_bench::importRuns(state, csvFile(), kCsvId, settingsFor(POINTS));
}

void Rw5ImportReduced(benchmark::State& state) {
  dex_bench::importRuns(state, rw5File(), kRw5Id, settingsFor(POINTS));
}

void Rw5Export(benchmark::State& state) {
  DexParsersLoader loader;
  loader.initIEData(settingsFor(RAW_DATA));
  const DexFormat* format = getIEFormatsData().getFormatById(kRw5Id);
  if (loader.importInTheSameThread(wide(rw5File()), format, nullptr) != DEX_RESULT_OK)
    state.SkipWithError("import failed");
  const std::string out = rw5File() + ".out";
  for (auto _ : state) {
    std::remove(out.c_str());
    if (loader.exportInTheSameThread(wide(out), format, nullptr) != DEX_RESULT_OK)
      state.SkipWithError("export failed");
  }
  std::remove(out.c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(kShotCount) * state.iterations());
}

}  // namespace

BENCHMARK(CsvImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Rw5ImportReduced)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Rw5Export)->Unit(benchmark::kMillisecond)->Iterations(3);
