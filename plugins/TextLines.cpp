#include "TextLines.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "ieObjects/IEData.h"
#include "ieUtils/IEFileReaders.h"

namespace vyn::ie::families {

namespace {

constexpr int kReadBlockSize = 1 << 20;
// Lines between two looks at the stop flag and two progress reports.
constexpr int kStopCheckLines = 1024;
constexpr int kProgressLines = 16384;

std::uint64_t fileSizeOf(const CVynStringT<wchar_t>& fileName) {
  std::error_code error;
  const auto size = std::filesystem::file_size(vyn_text::toUtf8(fileName.view()), error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

EDexResult readLines(DexData& data, const CVynStringT<wchar_t>& fileName,
                     const std::function<void(std::wstring_view line, int number)>& take) {
  DexTextFile file(kReadBlockSize);
  if (file.Open(fileName) == 0) return DEX_RESULT_FILE_ERROR;
  const std::uint64_t bytesTotal = fileSizeOf(fileName);
  DexRunProgress& progress = data.getProgress();
  progress.setImportPosition(0, bytesTotal);
  CVynStringT<wchar_t> line;
  std::uint64_t charactersRead = 0;
  int number = 0;
  while (file.ReadString(line)) {
    ++number;
    charactersRead += static_cast<std::uint64_t>(line.GetLength()) + 1;
    if (number % kStopCheckLines == 0 && DexData::stopProcess_) return DEX_RESULT_STOPPED;
    if (number % kProgressLines == 0)
      progress.setImportPosition(std::min(charactersRead, bytesTotal), bytesTotal);
    take(line.view(), number);
  }
  progress.setImportPosition(bytesTotal, bytesTotal);
  return DEX_RESULT_OK;
}

}  // namespace vyn::ie::families
