// A million Nikon RAW side shots from a thousand set-ups imported with the reduction (points asked)
// through the loader and the Nikon plug-in, against the point-file import of the same million points
// as CSV in the same run (the target: within 1.5 times its time). The files are
// DEXCHANGE_BENCH_NIKON and DEXCHANGE_BENCH_NIKON_CSV, generated when missing.

#include <benchmark/benchmark.h>

#include "ImportRuns.h"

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

constexpr int kSetups = 1000;
constexpr int kShotsPerSetup = 1000;
constexpr const wchar_t* kNikonId = L"{65FF3923-865D-4CC0-BC7E-8699E31BE4DC}";
constexpr const wchar_t* kCsvId = L"{5F39DDC1-F0FD-4F27-938A-96EFF426CD60}";
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

std::string fileFrom(const char* variable, const char* fallback) {
  const char* given = std::getenv(variable);
  return given != nullptr ? given : fallback;
}

// Both files of the job at once: the observations, and the points they give.
void writeJob(const std::string& rawPath, const std::string& csvPath) {
  std::FILE* raw = std::fopen(rawPath.c_str(), "wb");
  std::FILE* csv = std::fopen(csvPath.c_str(), "wb");
  if (raw == nullptr || csv == nullptr) return;
  std::fprintf(raw,
               "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\nCO,Angle Units: Dec.Degrees\r\n"
               "CO,Zero VA: Zenith\r\nCO,Coord Order: NEZ\r\n");
  for (int s = 0; s < kSetups; ++s) {
    const double north = 5000.0 + (s / 40) * 500.0;
    const double east = 2000.0 + (s % 40) * 500.0;
    std::fprintf(raw, "MP,S%d,,%.3f,%.3f,100.000,STN\r\nST,S%d,,,,1.550,0.0000,0.0000\r\n", s, north, east,
                 s);
    for (int i = 1; i <= kShotsPerSetup; ++i) {
      const double horizontal = (i * 37 % 36000) / 100.0;
      const double zenith = 85.0 + (i % 1000) / 100.0;
      const double slope = 5.0 + (i * 7919 % 24500) / 100.0;
      const int name = 1000000 + s * kShotsPerSetup + i;
      std::fprintf(raw, "SS,%d,1.300,%.3f,%.4f,%.4f,10:00:00,GND\r\n", name, slope, horizontal, zenith);
      const double level = slope * std::sin(zenith * kRadiansPerDegree);
      std::fprintf(csv, "%d,%.3f,%.3f,%.3f,GND\r\n", name,
                   north + level * std::cos(horizontal * kRadiansPerDegree),
                   east + level * std::sin(horizontal * kRadiansPerDegree),
                   100.0 + 1.55 + slope * std::cos(zenith * kRadiansPerDegree) - 1.3);
    }
  }
  std::fclose(raw);
  std::fclose(csv);
}

const std::pair<std::string, std::string>& jobFiles() {
  static const std::pair<std::string, std::string> files = [] {
    const std::string raw = fileFrom("DEXCHANGE_BENCH_NIKON", "/tmp/dexchange-bench-1m.raw");
    const std::string csv = fileFrom("DEXCHANGE_BENCH_NIKON_CSV", "/tmp/dexchange-bench-1m-nikon.csv");
    if (!std::ifstream(raw).good() || !std::ifstream(csv).good()) writeJob(raw, csv);
    return std::make_pair(raw, csv);
  }();
  return files;
}

DexSettings pointsOnly() {
  DexSettings settings;
  settings.addDataType(POINTS);
  return settings;
}

void NikonImportReduced(benchmark::State& state) {
  dex_bench::importRuns(state, jobFiles().first, kNikonId, pointsOnly());
}

void CsvImportOfItsPoints(benchmark::State& state) {
  dex_bench::importRuns(state, jobFiles().second, kCsvId, pointsOnly());
}

}  // namespace

BENCHMARK(CsvImportOfItsPoints)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NikonImportReduced)->Unit(benchmark::kMillisecond)->Iterations(3);
