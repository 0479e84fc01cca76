#include "GdalZip.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "GdalSession.h"

namespace vyn::ie::gdal {

namespace {

bool isFolder(const std::string& path) {
  VSIStatBufL status;
  return VSIStatL(path.c_str(), &status) == 0 && VSI_ISDIR(status.st_mode);
}

// The whole file through GDAL's file system.
bool readFile(const std::string& path, std::string& bytes) {
  GByte* data = nullptr;
  vsi_l_offset size = 0;
  if (!VSIIngestFile(nullptr, path.c_str(), &data, &size, -1)) return false;
  bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  VSIFree(data);
  return true;
}

}  // namespace

std::string zipTargetOf(const std::string& path) {
  if (hasExtension(path, ".zip")) return path;
  const std::string folder = folderOf(path);
  return hasExtension(folder, ".zip") && !isFolder(folder) ? folder : std::string();
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool ensureFolder(const std::string& folder) {
  return folder.empty() || isFolder(folder) || VSIMkdir(folder.c_str(), 0755) == 0;
}

bool addToZip(const std::string& zip, const std::vector<std::string>& files, bool append) {
  CPLStringList options;
  if (append) options.SetNameValue("APPEND", "TRUE");
  void* handle = CPLCreateZip(zip.c_str(), options.List());
  if (handle == nullptr) return false;
  bool written = true;
  std::string bytes;
  for (const std::string& file : files) {
    if (!readFile(file, bytes) ||
        CPLCreateFileInZip(handle, CPLGetFilename(file.c_str()), nullptr) != CE_None) {
      written = false;
      break;
    }
    written = CPLWriteFileInZip(handle, bytes.data(), static_cast<int>(bytes.size())) == CE_None;
    written = CPLCloseFileInZip(handle) == CE_None && written;
    if (!written) break;
  }
  return CPLCloseZip(handle) == CE_None && written;
}

TemporaryFolder::TemporaryFolder() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "dexchange-gis-XXXXXX").string();
  if (error) return;
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace vyn::ie::gdal
