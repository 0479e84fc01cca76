#include "GdalSession.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace vyn::ie::gdal {

namespace {

void CPL_STDCALL collect(CPLErr level, CPLErrorNum, const char* message) {
  if (level < CE_Warning || message == nullptr) return;
  auto* messages = static_cast<std::vector<std::string>*>(CPLGetErrorHandlerUserData());
  if (messages != nullptr) messages->emplace_back(message);
}

}  // namespace

void registerDrivers() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterOGRShape();
    RegisterOGRTAB();
    RegisterOGRDGN();
  });
}

const char* driverName(EFormat format) {
  switch (format) {
    case EFormat::MIF:
    case EFormat::TAB:
      return "MapInfo File";
    case EFormat::DGN:
      return "DGN";
    default:
      return "ESRI Shapefile";
  }
}

GdalErrors::GdalErrors() {
  CPLPushErrorHandlerEx(collect, &messages_);
}

GdalErrors::~GdalErrors() {
  CPLPopErrorHandler();
}

std::string GdalErrors::last(const char* fallback) const {
  return messages_.empty() ? std::string(fallback) : messages_.back();
}

void DatasetCloser::operator()(GDALDataset* dataset) const {
  GDALClose(dataset);
}

DatasetPtr openForReading(const std::string& path, EFormat format) {
  registerDrivers();
  const char* const drivers[] = {driverName(format), nullptr};
  const std::string name = hasExtension(path, ".zip") ? "/vsizip/" + path : path;
  return DatasetPtr(GDALDataset::Open(name.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers));
}

bool hasExtension(const std::string& path, const char* extension) {
  const std::string_view tail(extension);
  if (path.size() < tail.size()) return false;
  return std::equal(
      tail.begin(), tail.end(), path.end() - static_cast<std::ptrdiff_t>(tail.size()), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
      });
}

std::string stemOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string withExtension(const std::string& path, const char* extension) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasDot ? path.substr(0, dot) : path) + extension;
}

}  // namespace vyn::ie::gdal
