#include "CollectorExporter.h"

#include <cstdio>

#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"

namespace vyn::ie::collector {

CollectorExporter::CollectorExporter(DexData* data, const CVynStringT<wchar_t>& fileName,
                                     const DexFormat* format)
    : DexExporterImpl(data, fileName, format) {}

CollectorExporter::~CollectorExporter() = default;

bool CollectorExporter::singleStep() {
  if (currentStep >= 0 || data == nullptr) return false;
  currentStep = 0;
  const DexSettings& settings = data->getSettings();
  const bool withRaw = settings.hasDataType(RAW_DATA);
  const bool withPoints = settings.hasDataType(POINTS) || settings.hasDataType(POINT_LISTS);
  std::string text;
  const std::unique_ptr<CollectorWriter> writer = makeWriter(settings, text);
  WalkTally tally;
  if (data->getNumberOfDatasets() > 0) tally = writeJob(*data->getCurDataset(), withRaw, withPoints, *writer);
  const int leftOut = tally.passedOver + writer->leftOut();
  if (leftOut > 0)
    VYN_TRACE_ALWAYS(L"%ls: %d raw records of kinds the format has no line for left out",
                     fileName.GetString(), leftOut);
  if (!writeFile(text)) ieResult = DEX_RESULT_FILE_ERROR;
  return false;
}

bool CollectorExporter::writeFile(const std::string& text) {
  const DexSettings& settings = data->getSettings();
  if (!utils::isExportFileWithSameName(fileName, settings.messageBox, settings.parentWindow)) return false;
  std::FILE* file = std::fopen(vyn_text::toUtf8(fileName.view()).c_str(), "wb");
  if (file == nullptr) return false;
  data->addFileNameToExported(fileName);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace vyn::ie::collector
