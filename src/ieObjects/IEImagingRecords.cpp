/*
 * Out-of-line members of the three imaging records: the destructors, the add overloads that build
 * an entry in place from a name and coordinates, and the getters by index or by kind. Each getter
 * hands its range check to detail::entryOrEmpty or detail::valueOrFirst, together with a constant
 * of its own.
 */
#include "ieObjects/IEImagingRecords.h"

#include "ieObjects/detail/ImagingLog.h"

namespace vyn::ie {

// ---- DexCameraCalibration ------------------------------------------------------------------------

DexCameraCalibration::~DexCameraCalibration() = default;

double DexCameraCalibration::getDistortionParamAt(int index) const {
  // Indices are 0-based positions in insertion order, so the first parameter added is index 0.
  return detail::entryOrEmpty(distortionParams_, index, detail::kCalibrationDistortionParamIndex);
}

void DexCameraCalibration::addFiducialMark(const CVynStringT<wchar_t>& name, double x, double y) {
  // The entry is built in place from name and coordinates. Entries with the same name are all
  // kept, so an entry can only be found again by its index.
  fiducialMarks_.emplace_back(name, x, y);
}

const DexNamedPosition2D& DexCameraCalibration::getFiducialMarkAt(int index) const {
  // The returned reference points into the vector, so a later add may leave it dangling.
  return detail::entryOrEmpty(fiducialMarks_, index, detail::kCalibrationFiducialMarkIndex);
}

void DexCameraCalibration::addRadialDistortionValue(double x, double y) {
  radialDistortionValues_.emplace_back(x, y);
}

const DexPosition2D& DexCameraCalibration::getRadialDistortionValueAt(int index) const {
  return detail::entryOrEmpty(radialDistortionValues_, index, detail::kCalibrationRadialDistortionIndex);
}

const DexPosition2D& DexCameraCalibration::getCoords(int kind) const {
  // Taking kind as a plain int lets any number reach the range check. Kind 2 or -1 falls back to
  // the principal point, which is kind 0.
  return detail::valueOrFirst(coords_, kind, detail::kCalibrationCoordsKind);
}

// ---- DexImageOrientation -------------------------------------------------------------------------

DexImageOrientation::~DexImageOrientation() = default;

void DexImageOrientation::addImageCoord(const CVynStringT<wchar_t>& name, double x, double y) {
  imageCoords_.emplace_back(name, x, y);
}

const DexNamedPosition2D& DexImageOrientation::getImageCoordAt(int index) const {
  return detail::entryOrEmpty(imageCoords_, index, detail::kImageCoordIndex);
}

// ---- DexOrientationCalculationResults ------------------------------------------------------------

DexOrientationCalculationResults::~DexOrientationCalculationResults() = default;

const DexPosition2D& DexOrientationCalculationResults::getParams(int kind) const {
  // The lookup works like getCoords: a kind other than 0 or 1 answers the mean residual.
  return detail::valueOrFirst(params_, kind, detail::kCalculationParamsKind);
}

void DexOrientationCalculationResults::addPoint(const CVynStringT<wchar_t>& name, double x, double y) {
  // Builds the point the same way as addFiducialMark, and appends it after those already held.
  points_.emplace_back(name, x, y);
}

const DexNamedPosition2D& DexOrientationCalculationResults::getPointAt(int index) const {
  return detail::entryOrEmpty(points_, index, detail::kCalculationPointIndex);
}

}  // namespace vyn::ie
