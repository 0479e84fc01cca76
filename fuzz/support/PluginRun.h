#pragma once

#include <string>
#include <string_view>

#include "FormatFamily.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/IESettings.h"
#include "ieUtils/IExporter.h"
#include "ieUtils/IImporter.h"
#include "support/FuzzCheck.h"

// One import or export of a format family's own importer and exporter through the library's run
// functions, as the loader runs them, without loading the plug-in library.
namespace dex_fuzz {

// The family's importer or exporter of the format, made by the family's factory.
inline vyn::ie::EDexResult runParser(const vyn::ie::families::FormatFamily& family, vyn::ie::DexData& data,
                                     const std::wstring& path, const wchar_t* formatId, bool exportRun) {
  auto* params = new vyn::ie::DexParserThreadParams();
  params->data = &data;
  params->fileName = CVynStringT<wchar_t>(path.c_str());
  params->format = vyn::ie::getIEFormatsData().getFormatById(formatId);
  if (exportRun) {
    params->makeParser = family.makeExporter;
    return vyn::ie::exportFunction(params);
  }
  params->makeParser = family.makeImporter;
  return vyn::ie::ImportFunction(params);
}

// The family's content test on a file's bytes as a head: it answers 0 to 100, whatever the bytes.
inline void checkContentFit(const vyn::ie::families::FormatFamily& family, const wchar_t* formatId,
                            std::string_view bytes) {
  const int fit = family.contentFit(*vyn::ie::getIEFormatsData().getFormatById(formatId), bytes);
  DEX_FUZZ_CHECK(fit >= 0 && fit <= 100);
}

// Answers the overwrite question of a scratch file with yes.
class YesBox final : public vyn::ie::IDexMessageBox {
 public:
  vyn::ie::IDexMessageBox* clone() const override { return new YesBox(); }
  int confirmOverwrite(HWND, const wchar_t*) override { return IDYES; }
};

}  // namespace dex_fuzz
