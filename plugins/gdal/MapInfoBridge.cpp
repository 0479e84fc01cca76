#include "MapInfoBridge.h"

#include <mutex>

#include "FormatFamily.h"
#include "GdalContent.h"
#include "GdalWords.h"
#include "hostlibs/VynLibrary.h"
#include "hostlibs/VynLogging.h"

namespace vyn::ie::gdal {

namespace {

constexpr families::ServedRow kRows[] = {{kMifId, true, true}, {kTabId, true, true}};

// The GDAL module, loaded once; released with the shipped library, after every object it made.
class MapInfoModule {
 public:
  MapInfoModule() = default;
  MapInfoModule(const MapInfoModule&) = delete;
  MapInfoModule& operator=(const MapInfoModule&) = delete;
  ~MapInfoModule() { FreeLibraryFunction(module_); }

  MakeImporterFunction importer() {
    load();
    return importer_;
  }
  MakeExporterFunction exporter() {
    load();
    return exporter_;
  }

 private:
  void load() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (module_ != nullptr) return;  // a load that failed is tried again on the next run
    const LibraryResult loaded =
        GetLibraryFunction(module_, importer_, kMapInfoModule, kMakeImporterEntryPoint);
    if (!loaded) {
      VYN_TRACE_ALWAYS(L"MapInfo needs the GDAL plug-in %ls: %ls", kMapInfoModule,
                       loaded.errorText().GetString());
      return;
    }
    exporter_ =
        reinterpret_cast<MakeExporterFunction>(FindLibraryFunctionAddress(module_, kMakeExporterEntryPoint));
  }

  std::mutex mutex_;
  HINSTANCE module_ = nullptr;
  MakeImporterFunction importer_ = nullptr;
  MakeExporterFunction exporter_ = nullptr;
};

MapInfoModule& mapInfoModule() {
  static MapInfoModule module;
  return module;
}

IDexImporter* makeImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format) {
  const MakeImporterFunction make = mapInfoModule().importer();
  return make != nullptr ? make(data, fileName, format) : nullptr;
}

IDexExporter* makeExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format) {
  const MakeExporterFunction make = mapInfoModule().exporter();
  return make != nullptr ? make(data, fileName, format) : nullptr;
}

}  // namespace

const families::FormatFamily kMapInfoBridgeFamily = {kRows, makeImporter, makeExporter, mapInfoFit};

}  // namespace vyn::ie::gdal
