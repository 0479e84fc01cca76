// A million side shots from a thousand set-ups in one GSI-16 job: its import through the loader and
// the GSI plug-in (raw records only, nothing reduced), against the reduction of the records it read to
// a million points, in the same run (the target: the reduction within a third of the import's time).
// The file is DEXCHANGE_BENCH_RAW_GSI, generated when missing.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/IERawReduction.h"
#include "ieUtils/IESettings.h"

namespace {

using namespace vyn::ie;

constexpr int kSetups = 1000;
constexpr int kShotsPerSetup = 1000;
constexpr const wchar_t* kGsi16Id = L"{A3D1B6CC-AAC9-4DE1-8AF3-91D1B5583B3B}";

// A set-up every 500 m on a grid, a backsight, then side shots all round at 5 to 250 m.
void writeJob(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  int line = 0;
  for (int s = 0; s < kSetups; ++s) {
    const long long east = 20000000LL + (s % 40) * 5000000LL;  // 0.1 mm
    const long long north = 50000000LL + (s / 40) * 5000000LL;
    std::fprintf(file, "*11%04d+%016d 84..16+%016lld 85..16+%016lld 86..16+%016d 88..16+%016d\r\n",
                 ++line % 10000, 900000 + s, east, north, 1000000 + s, 15500);
    for (int i = 0; i <= kShotsPerSetup; ++i) {
      const int horizontal = (i * 37 % 360) * 100000 + (i * 13 % 60) * 1000 + i * 7 % 600;  // DDDMMSSs
      const int zenith = (85 + i % 10) * 100000 + (i % 60) * 1000;
      const int slope = 50000 + (i * 7919 % 2450000);
      const int name = i == 0 ? 800000 + s : 1000000 + s * kShotsPerSetup + i;
      std::fprintf(file, "*11%04d+%016d 21.324+%016d 22.324+%016d 31..06+%016d 87..16+%016d\r\n",
                   ++line % 10000, name, horizontal, zenith, slope, 13000);
    }
  }
  std::fclose(file);
}

const std::string& jobFile() {
  static const std::string path = [] {
    const char* given = std::getenv("DEXCHANGE_BENCH_RAW_GSI");
    const std::string file = given != nullptr ? given : "/tmp/dexchange-bench-1m-raw.gsi";
    if (!std::ifstream(file).good()) writeJob(file);
    return file;
  }();
  return path;
}

std::unique_ptr<DexParsersLoader> importRawRecords() {
  DexSettings settings;
  settings.addDataType(RAW_DATA);
  auto loader = std::make_unique<DexParsersLoader>();
  loader->initIEData(settings);
  const DexFormat* format = getIEFormatsData().getFormatById(kGsi16Id);
  const CVynStringT<wchar_t> path(jobFile().c_str(), vyn_text::CP_UTF8);
  if (loader->importInTheSameThread(path, format, nullptr) != DEX_RESULT_OK) return nullptr;
  return loader;
}

void GsiRawImport(benchmark::State& state) {
  std::vector<std::unique_ptr<DexParsersLoader>> loaders;
  for (auto _ : state) {
    loaders.push_back(importRawRecords());
    if (!loaders.back()) state.SkipWithError("import failed");
  }
  loaders.clear();  // after the timed loop
}

// The reduction of a fresh import's records (imported with the timing paused) once per iteration.
void reduceRuns(benchmark::State& state, const DexReductionOptions& options) {
  std::int64_t points = 0;
  std::vector<std::unique_ptr<DexParsersLoader>> loaders;
  for (auto _ : state) {
    state.PauseTiming();
    loaders.push_back(importRawRecords());
    state.ResumeTiming();
    if (!loaders.back()) {
      state.SkipWithError("import failed");
      break;
    }
    DexReductionReport report;
    utils::reduceRawData(*loaders.back()->getIEData()->getCurDataset(), options, report);
    points += report.pointsAdded;
  }
  loaders.clear();
  state.counters["points"] = static_cast<double>(points) / static_cast<double>(state.iterations());
}

void Reduction(benchmark::State& state) {
  reduceRuns(state, DexReductionOptions{});
}

// The same without the million points made: what the geometry and the name lookups cost.
void ReductionWithoutPoints(benchmark::State& state) {
  DexReductionOptions options;
  options.addPoints = false;
  reduceRuns(state, options);
}

}  // namespace

BENCHMARK(GsiRawImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Reduction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReductionWithoutPoints)->Unit(benchmark::kMillisecond)->Iterations(3);
