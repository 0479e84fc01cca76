#pragma once

#include <string>
#include <vector>

// Zipped shapefiles: where a written shapefile goes into a zip, the zip itself, and the folder the
// shapefiles are made in before they go into it.
namespace vyn::ie::gdal {

// The zip a shapefile named path is written into: path itself when it ends in ".zip", its folder when
// that is named *.zip and is no folder (one file per dataset into "out.zip"); empty otherwise.
std::string zipTargetOf(const std::string& path);

// Adds the files (under their own names, without folders) to the zip, which is made anew unless
// append. False when a file cannot be read or the zip written.
bool addToZip(const std::string& zip, const std::vector<std::string>& files, bool append);

// The folder a path is in ("" for none).
std::string folderOf(const std::string& path);

// Makes the folder when it does not exist (the library hands one-file-per-dataset exports a folder that
// may not exist yet); false when it cannot.
bool ensureFolder(const std::string& folder);

// A new private folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

}  // namespace vyn::ie::gdal
