#include "LineFile.h"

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

ELinesRead readLines(DexData& data, const CVynStringT<wchar_t>& fileName,
                     const std::function<void(int, const CVynStringT<wchar_t>&)>& take) {
  DexTextFile file(kReadBlockSize);
  if (file.Open(fileName) == 0) return ELinesRead::CANNOT_OPEN;
  const std::uint64_t bytesTotal = fileSizeOf(fileName);
  DexRunProgress& progress = data.getProgress();
  progress.setImportPosition(0, bytesTotal);
  CVynStringT<wchar_t> line;
  std::uint64_t charactersRead = 0;
  int lineNumber = 0;
  while (file.ReadString(line)) {
    ++lineNumber;
    charactersRead += static_cast<std::uint64_t>(line.GetLength()) + 1;
    if (lineNumber % kStopCheckLines == 0 && DexData::stopProcess_) return ELinesRead::STOPPED;
    if (lineNumber % kProgressLines == 0)
      progress.setImportPosition(std::min(charactersRead, bytesTotal), bytesTotal);
    take(lineNumber, line);
  }
  progress.setImportPosition(bytesTotal, bytesTotal);
  return ELinesRead::DONE;
}

}  // namespace vyn::ie::families
