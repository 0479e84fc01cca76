#include "ieUtils/IEParserQueries.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "hostlibs/VynLibrary.h"
#include "ieObjects/IEData.h"
#include "ieUtils/IESettings.h"
#include "ieUtils/IExporter.h"
#include "ieUtils/IImporter.h"

namespace vyn::ie {

// One plug-in library with the entry points it exports; released with the record.
struct DexParserQueries::Library {
  HINSTANCE module = nullptr;
  MakeImporterFunction makeImporter = nullptr;
  MakeExporterFunction makeExporter = nullptr;
  ServesFormatFunction servesFormat = nullptr;
  FormatContentFitFunction contentFit = nullptr;

  explicit Library(const CVynStringT<wchar_t>& name) {
    if (!GetLibraryFunction(module, makeImporter, name, kMakeImporterEntryPoint))
      GetLibraryFunction(module, makeExporter, name, kMakeExporterEntryPoint);
    if (module == nullptr) return;
    if (makeExporter == nullptr)
      makeExporter = optionalEntryPoint<MakeExporterFunction>(kMakeExporterEntryPoint);
    servesFormat = optionalEntryPoint<ServesFormatFunction>(kServesFormatEntryPoint);
    contentFit = optionalEntryPoint<FormatContentFitFunction>(kFormatContentFitEntryPoint);
  }
  ~Library() { FreeLibraryFunction(module); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  template <class Function>
  Function optionalEntryPoint(const char* name) const {
    return reinterpret_cast<Function>(FindLibraryFunctionAddress(module, name));
  }

  // What the library's factory makes on a scratch container, deleted at once.
  bool makesParser(const DexFormat& format, bool forExport) const {
    const DexSettings settings;
    DexData scratch(settings);
    const CVynStringT<wchar_t> noFile;
    if (forExport) {
      const std::unique_ptr<IDexExporter> made(
          makeExporter != nullptr ? makeExporter(&scratch, noFile, &format) : nullptr);
      return made != nullptr;
    }
    const std::unique_ptr<IDexImporter> made(makeImporter != nullptr ? makeImporter(&scratch, noFile, &format)
                                                                     : nullptr);
    return made != nullptr;
  }

  // Answers are kept: a listing asks about every row, and a factory's answer costs a scratch container.
  bool serves(const DexFormat& format, bool forExport) {
    if (module == nullptr) return false;
    const auto key = std::make_pair(std::wstring(format.getGuidAsString().GetString()), forExport);
    if (const auto known = answers.find(key); known != answers.end()) return known->second;
    const bool served =
        servesFormat != nullptr
            ? servesFormat(&format, forExport ? DexCommonType::EXPORT_ONLY : DexCommonType::IMPORT_ONLY)
            : makesParser(format, forExport);
    answers.emplace(key, served);
    return served;
  }

  std::map<std::pair<std::wstring, bool>, bool> answers;  // by format GUID and direction
};

DexParserQueries::DexParserQueries() = default;
DexParserQueries::~DexParserQueries() = default;

DexParserQueries::Library& DexParserQueries::library(const CVynStringT<wchar_t>& name) {
  std::unique_ptr<Library>& held = libraries_[std::wstring(name.GetString())];
  if (held == nullptr) held = std::make_unique<Library>(name);
  return *held;
}

bool DexParserQueries::libraryServes(const CVynStringT<wchar_t>& name, const DexFormat& format,
                                     bool forExport) {
  if (name.IsEmpty()) return false;
  try {
    return library(name).serves(format, forExport);
  } catch (...) {  // a plug-in's failure is its library serving nothing
    return false;
  }
}

CVynStringT<wchar_t> DexParserQueries::servingLibrary(const DexFormat& format, bool forExport) {
  const CVynStringT<wchar_t> named = format.getDllName(forExport);
  if (!named.IsEmpty()) return libraryServes(named, format, forExport) ? named : CVynStringT<wchar_t>();
  const CVynStringT<wchar_t> other = format.getDllName(!forExport);
  return libraryServes(other, format, forExport) ? other : CVynStringT<wchar_t>();
}

int DexParserQueries::contentFit(const DexFormat& format, const char* head, std::size_t size) {
  const CVynStringT<wchar_t> importer = servingLibrary(format, false);
  if (importer.IsEmpty()) return kNoContentTest;
  const Library& held = library(importer);
  if (held.contentFit == nullptr) return kNoContentTest;
  try {
    return std::clamp(held.contentFit(&format, head != nullptr ? head : "", head != nullptr ? size : 0), 0,
                      100);
  } catch (...) {
    return 0;
  }
}

std::string readContentHead(const CVynStringT<wchar_t>& fileName) {
  const std::string path = vyn_text::toUtf8(fileName.GetString());
  // A pipe or a device would lose to this look what its reader is to get.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (file == nullptr) return {};
  std::string head(kContentHeadSize, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), file.get()));
  return head;
}

}  // namespace vyn::ie
