#include "CollectorImporter.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"
#include "ieUtils/IEFileReaders.h"
#include "ieUtils/IERawReduction.h"

namespace vyn::ie::collector {

namespace {

constexpr int kReadBlockSize = 1 << 20;
// Lines between two looks at the stop flag and two progress reports.
constexpr int kStopCheckLines = 1024;
constexpr int kProgressLines = 16384;

constexpr const wchar_t* kProblemTexts[kNumberOfProblems] = {
    L"records without a field they need (cut lines) left out",
    L"records of an unknown type left out",
    L"field words without value left out",
    L"values that are no numbers or angles left out",
    L"backsights and shots before any set-up (kept; they give no coordinates)",
};

std::uint64_t fileSizeOf(const CVynStringT<wchar_t>& fileName) {
  std::error_code error;
  const auto size = std::filesystem::file_size(vyn_text::toUtf8(fileName.view()), error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

void CollectorProblems::add(Problem problem, int line, std::wstring_view text) {
  ++counts_[static_cast<std::size_t>(problem)];
  if (++total_ > kTracedProblems) return;
  const std::wstring shown(text);
  VYN_TRACE_ALWAYS(L"%ls: line %d: %ls: '%ls'", file_, line, kProblemTexts[static_cast<int>(problem)],
                   shown.c_str());
}

void CollectorProblems::finish(const CollectorTally& tally) const {
  for (int kind = 0; kind < kNumberOfProblems; ++kind) {
    if (counts_[static_cast<std::size_t>(kind)] > 0)
      VYN_TRACE_ALWAYS(L"%ls: %d %ls", file_, counts_[static_cast<std::size_t>(kind)], kProblemTexts[kind]);
  }
  VYN_TRACE_ALWAYS(L"%ls: %d set-ups, %d backsights, %d shots, %d points, %d GNSS records, %d notes", file_,
                   tally.setups, tally.backsights, tally.shots, tally.points, tally.gnss, tally.notes);
}

CollectorImporter::CollectorImporter(DexData* data, const CVynStringT<wchar_t>& fileName,
                                     const DexFormat* format)
    : DexImporterImpl(data, fileName, format) {}

CollectorImporter::~CollectorImporter() = default;

EDexResult CollectorImporter::doImport() {
  if (data == nullptr) return DEX_RESULT_FAILED;
  const DexSettings& settings = data->getSettings();
  const bool withRaw = utils::importNeedsRawData(settings);
  const bool withPoints = settings.hasDataType(POINTS) || settings.hasDataType(POINT_LISTS);
  if (!withRaw && !withPoints) return DEX_RESULT_OK;

  DexTextFile file(kReadBlockSize);
  if (file.Open(fileName) == 0) return DEX_RESULT_FILE_ERROR;
  const std::uint64_t bytesTotal = fileSizeOf(fileName);
  DexRunProgress& progress = data->getProgress();
  progress.setImportPosition(0, bytesTotal);

  DexDataset& dataset = *data->getCurDataset();
  const int firstRecord = dataset.getRawData() == nullptr ? 0 : dataset.getRawData()->getNumberOfRawData();
  CollectorRecords records(*data, dataset, withRaw, withPoints);
  CollectorProblems problems(fileName);
  const std::unique_ptr<CollectorLineReader> reader = makeReader(records, problems, settings);
  CVynStringT<wchar_t> line;
  std::uint64_t charactersRead = 0;
  int lineNumber = 0;
  int recognised = 0;
  bool stopped = false;
  while (file.ReadString(line)) {
    ++lineNumber;
    charactersRead += static_cast<std::uint64_t>(line.GetLength()) + 1;
    if (lineNumber % kStopCheckLines == 0 && DexData::stopProcess_) {
      stopped = true;
      break;
    }
    if (lineNumber % kProgressLines == 0)
      progress.setImportPosition(std::min(charactersRead, bytesTotal), bytesTotal);
    if (reader->read(line.view(), lineNumber)) ++recognised;
  }
  progress.setImportPosition(bytesTotal, bytesTotal);
  problems.finish(records.tally());
  if (stopped) return DEX_RESULT_STOPPED;
  utils::reduceImportedRawData(dataset, settings, firstRecord);
  if (recognised == 0) {
    VYN_TRACE_ALWAYS(L"%ls: not a single record of the format in the file", fileName.GetString());
    return DEX_RESULT_WRONG_FORMAT;
  }
  return problems.total() > 0 ? kResultRecordsSkipped : DEX_RESULT_OK;
}

}  // namespace vyn::ie::collector
