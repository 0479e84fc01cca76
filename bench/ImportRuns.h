#pragma once

// What the import benchmarks share: one import of a file through the loader per iteration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/IESettings.h"

namespace dex_bench {

// Imports path in the format once per iteration with the settings (a remark counts as success); the
// containers are destroyed after the timed loop. Counts the objects read.
inline void importRuns(benchmark::State& state, const std::string& path, const wchar_t* formatId,
                       const vyn::ie::DexSettings& settings) {
  using namespace vyn::ie;
  const DexFormat* format = getIEFormatsData().getFormatById(formatId);
  const CVynStringT<wchar_t> file(path.c_str(), vyn_text::CP_UTF8);
  std::int64_t objects = 0;
  std::vector<std::unique_ptr<DexParsersLoader>> loaders;
  for (auto _ : state) {
    auto& loader = loaders.emplace_back(std::make_unique<DexParsersLoader>());
    loader->initIEData(settings);
    if (loader->importInTheSameThread(file, format, nullptr) < 0) state.SkipWithError("import failed");
    objects += loader->getIEData()->getCurDataset()->getNumberOfElements(OBJECT_TYPE_ALL, 2);
  }
  loaders.clear();
  state.SetItemsProcessed(objects);
  state.counters["points"] = static_cast<double>(objects) / static_cast<double>(state.iterations());
}

}  // namespace dex_bench
