#include "WholeTextExporter.h"

#include <cstdio>
#include <memory>

#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"

namespace vyn::ie::families {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

WholeTextExporter::WholeTextExporter(DexData* data, const CVynStringT<wchar_t>& fileName,
                                     const DexFormat* format)
    : DexExporterImpl(data, fileName, format) {}

bool WholeTextExporter::singleStep() {
  if (currentStep < 0) {
    if (data == nullptr) return false;
    ieResult = compose(text_);
    currentStep = 0;
    return ieResult >= DEX_RESULT_OK;
  }
  const DexSettings& settings = data->getSettings();
  if (!utils::isExportFileWithSameName(fileName, settings.messageBox, settings.parentWindow) || !write())
    ieResult = DEX_RESULT_FILE_ERROR;
  ++currentStep;
  return false;
}

bool WholeTextExporter::write() const {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(vyn_text::toUtf8(fileName.view()).c_str(), "wb"));
  if (!file) return false;
  data->addFileNameToExported(fileName);
  const bool written = std::fwrite(text_.data(), 1, text_.size(), file.get()) == text_.size();
  return std::fclose(file.release()) == 0 && written;
}

EDexResult traceLeftOut(const CVynStringT<wchar_t>& fileName, const std::map<std::wstring, int>& leftOut) {
  for (const auto& [what, count] : leftOut)
    VYN_TRACE_ALWAYS(L"%ls: not written: %d %ls", fileName.GetString(), count, what.c_str());
  return leftOut.empty() ? DEX_RESULT_OK : kResultNotWritten;
}

}  // namespace vyn::ie::families
