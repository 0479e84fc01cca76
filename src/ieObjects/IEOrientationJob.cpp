#include "ieObjects/IEOrientationJob.h"

#include "ieObjects/detail/ImagingLog.h"

namespace vyn::ie {

// ---- Records of values -----------------------------------------------------------------------------

DexExternalOrientation::~DexExternalOrientation() = default;

double DexExternalOrientation::getExtOriParam(int kind) const {
  return detail::valueOrNeutral(extOriParams_, kind, detail::kExternalOrientationKind);
}

DexTSCameraCalibration::~DexTSCameraCalibration() = default;

double DexTSCameraCalibration::getTSCameraParam(int kind) const {
  return detail::valueOrNeutral(tsCameraParams_, kind, detail::kTSCameraParamKind);
}

DexStereoPair::~DexStereoPair() = default;

const CVynStringT<wchar_t>& DexStereoPair::getDataName(int kind) const {
  return detail::valueOrNeutral(dataNames_, kind, detail::kStereoPairDataNameKind);
}

// ---- DexOrientationPoint ---------------------------------------------------------------------------

DexOrientationPoint::DexOrientationPoint() = default;

DexOrientationPoint::~DexOrientationPoint() = default;

double DexOrientationPoint::getMeas(int kind) const {
  return detail::valueOrNeutral(meas_, kind, detail::kOrientationPointMeasKind);
}

// ---- DexOrientationSession -------------------------------------------------------------------------

DexOrientationSession::DexOrientationSession() = default;

DexOrientationSession::~DexOrientationSession() = default;

DexOrientationPoint* DexOrientationSession::getOrientationPointAt(int index) {
  return detail::itemOrNull(orientationPoints_, index, detail::kOrientationPointIndex);
}

const DexOrientationPoint* DexOrientationSession::getOrientationPointAt(int index) const {
  return detail::itemOrNull(orientationPoints_, index, detail::kOrientationPointIndex);
}

// ---- DexOrientationJob -----------------------------------------------------------------------------

DexOrientationJob::DexOrientationJob() = default;

DexOrientationJob::~DexOrientationJob() = default;

DexOrientationSession* DexOrientationJob::getOrientationSessionAt(int index) {
  return detail::itemOrNull(orientationSessions_, index, detail::kOrientationSessionIndex);
}

const DexOrientationSession* DexOrientationJob::getOrientationSessionAt(int index) const {
  return detail::itemOrNull(orientationSessions_, index, detail::kOrientationSessionIndex);
}

DexStereoPair* DexOrientationJob::getStereoPairAt(int index) {
  return detail::itemOrNull(stereoPairs_, index, detail::kStereoPairIndex);
}

const DexStereoPair* DexOrientationJob::getStereoPairAt(int index) const {
  return detail::itemOrNull(stereoPairs_, index, detail::kStereoPairIndex);
}

}  // namespace vyn::ie
