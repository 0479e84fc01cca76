#include "GisBridge.h"

#include <mutex>

#include "FormatFamily.h"
#include "GdalContent.h"
#include "GdalWords.h"
#include "hostlibs/VynLibrary.h"
#include "hostlibs/VynLogging.h"

namespace vyn::ie::gdal {

namespace {

// The GDAL module, loaded once; released with the shipped library, after every object it made.
class GdalModule {
 public:
  GdalModule() = default;
  GdalModule(const GdalModule&) = delete;
  GdalModule& operator=(const GdalModule&) = delete;
  ~GdalModule() { FreeLibraryFunction(module_); }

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
    const LibraryResult loaded = GetLibraryFunction(module_, importer_, kGdalModule, kMakeImporterEntryPoint);
    if (!loaded) {
      VYN_TRACE_ALWAYS(L"The GIS formats need the GDAL plug-in %ls: %ls", kGdalModule,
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

GdalModule& gdalModule() {
  static GdalModule module;
  return module;
}

IDexImporter* makeImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format) {
  const MakeImporterFunction make = gdalModule().importer();
  return make != nullptr ? make(data, fileName, format) : nullptr;
}

IDexExporter* makeExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format) {
  const MakeExporterFunction make = gdalModule().exporter();
  return make != nullptr ? make(data, fileName, format) : nullptr;
}

}  // namespace

const families::FormatFamily kShapeBridgeFamily = {kShapeRows, makeImporter, makeExporter, shapeFit};
const families::FormatFamily kMapInfoBridgeFamily = {kMapInfoRows, makeImporter, makeExporter, mapInfoFit};
const families::FormatFamily kDgnBridgeFamily = {kDgnRows, makeImporter, nullptr, dgnFit};

}  // namespace vyn::ie::gdal
