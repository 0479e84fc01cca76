#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GdalWords.h"

class GDALDataset;

// What every run through GDAL needs: the drivers of these formats registered (only those, so that
// format detection is deterministic and start-up cheap), GDAL's error messages caught for the run's
// notes instead of printed, and datasets closed with the run.
namespace vyn::ie::gdal {

// Registers the shapefile, MapInfo and DGN drivers once per process.
void registerDrivers();

// The name GDAL's driver has for the format.
const char* driverName(EFormat format);

// Catches GDAL's error messages while it lives (per thread); they are kept in order.
class GdalErrors {
 public:
  GdalErrors();
  ~GdalErrors();
  GdalErrors(const GdalErrors&) = delete;
  GdalErrors& operator=(const GdalErrors&) = delete;

  const std::vector<std::string>& messages() const noexcept { return messages_; }
  // The last message, or fallback when GDAL said nothing.
  std::string last(const char* fallback) const;

 private:
  std::vector<std::string> messages_;
};

struct DatasetCloser {
  void operator()(GDALDataset* dataset) const;
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

// Opens a file of the format for reading: a .zip through GDAL's zip file system; null when GDAL
// cannot open it (its message is in the caught errors).
DatasetPtr openForReading(const std::string& path, EFormat format);

// Whether the path ends in the extension (case-insensitive, with the dot: ".zip").
bool hasExtension(const std::string& path, const char* extension);

// The path without its folder and its last extension.
std::string stemOf(const std::string& path);

// The path with its last extension replaced by extension (with the dot).
std::string withExtension(const std::string& path, const char* extension);

}  // namespace vyn::ie::gdal
