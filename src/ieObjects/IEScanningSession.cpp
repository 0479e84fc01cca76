#include "ieObjects/IEScanningSession.h"

#include <cstddef>

#include "ieObjects/detail/ImagingLog.h"

namespace vyn::ie {

namespace {

DexStation stationAt(const CVynStringT<wchar_t>& name, double x, double y, double z) {
  DexStation station(2, CS_LOCAL);
  station.setName(name);
  station.setPosition(x, y, z);
  return station;
}

}  // namespace

// ---- DexTSSettingInformation ---------------------------------------------------------------------

DexTSSettingInformation::~DexTSSettingInformation() = default;

const DexStation& DexTSSettingInformation::getCoords(int kind) const {
  const bool known = detail::isInRangeOrLog(kind, stations_.size(), detail::kSettingStationGetKind);
  return stations_[known ? static_cast<std::size_t>(kind) : 0];
}

void DexTSSettingInformation::setCoords(int kind, const DexStation& station) {
  if (detail::isInRangeOrLog(kind, stations_.size(), detail::kSettingStationSetKind))
    stations_[static_cast<std::size_t>(kind)] = station;
}

void DexTSSettingInformation::setCoords(int kind, const CVynStringT<wchar_t>& name, double x, double y,
                                        double z) {
  setCoords(kind, stationAt(name, x, y, z));
}

// ---- DexScanningPoint ----------------------------------------------------------------------------

DexScanningPoint::~DexScanningPoint() = default;

const CVynStringT<wchar_t>& DexScanningPoint::getDataName(int kind) const {
  return detail::valueOrFirst(dataNames_, kind, detail::kScanningPointDataNameKind);
}

// ---- DexScanningSession --------------------------------------------------------------------------

DexScanningSession::DexScanningSession() = default;

DexScanningSession::~DexScanningSession() = default;

DexScanningPoint* DexScanningSession::getScanningPointAt(int index) {
  return detail::itemOrNull(scanningPoints_, index, detail::kScanningPointIndex);
}

const DexScanningPoint* DexScanningSession::getScanningPointAt(int index) const {
  return detail::itemOrNull(scanningPoints_, index, detail::kScanningPointIndex);
}

void DexScanningSession::addControlPoint(const CVynStringT<wchar_t>& name, double x, double y, double z) {
  controlPoints_.push_back(stationAt(name, x, y, z));
}

const DexStation& DexScanningSession::getControlPointAt(int index) const {
  return detail::entryOrEmpty(controlPoints_, index, detail::kControlPointIndex);
}

}  // namespace vyn::ie
