#pragma once

#include "ieObjects/detail/CheckedAccess.h"

// Error-log records of the scanning sessions and the image-orientation jobs: a kind or an index
// outside its range. The scanning records (with the camera, image and calculation-result records a
// session holds, and the set-up stations) log under the session's source, the orientation-job records
// under the job's.
namespace vyn::ie::detail {

inline constexpr const wchar_t* kScanningSessionLogSource = L"ieObjects\\IEScanningSession";

// DexTSSettingInformation::getCoords() and both setCoords().
inline constexpr LogPlace kSettingStationGetKind{kScanningSessionLogSource, 41};
inline constexpr LogPlace kSettingStationSetKind{kScanningSessionLogSource, 52};
// DexCameraCalibration: getDistortionParamAt(), getFiducialMarkAt(), getRadialDistortionValueAt(),
// getCoords().
inline constexpr LogPlace kCalibrationDistortionParamIndex{kScanningSessionLogSource, 118};
inline constexpr LogPlace kCalibrationFiducialMarkIndex{kScanningSessionLogSource, 139};
inline constexpr LogPlace kCalibrationRadialDistortionIndex{kScanningSessionLogSource, 160};
inline constexpr LogPlace kCalibrationCoordsKind{kScanningSessionLogSource, 175};
// DexImageOrientation::getImageCoordAt().
inline constexpr LogPlace kImageCoordIndex{kScanningSessionLogSource, 231};
// DexOrientationCalculationResults::getParams() and getPointAt().
inline constexpr LogPlace kCalculationParamsKind{kScanningSessionLogSource, 268};
inline constexpr LogPlace kCalculationPointIndex{kScanningSessionLogSource, 290};
// DexScanningPoint::getDataName().
inline constexpr LogPlace kScanningPointDataNameKind{kScanningSessionLogSource, 334};
// DexScanningSession::getScanningPointAt() and getControlPointAt().
inline constexpr LogPlace kScanningPointIndex{kScanningSessionLogSource, 402};
inline constexpr LogPlace kControlPointIndex{kScanningSessionLogSource, 421};

inline constexpr const wchar_t* kOrientationJobLogSource = L"ieObjects\\IEOrientationJob";

// DexExternalOrientation::getExtOriParam(), DexTSCameraCalibration::getTSCameraParam(),
// DexOrientationPoint::getMeas().
inline constexpr LogPlace kExternalOrientationKind{kOrientationJobLogSource, 37};
inline constexpr LogPlace kTSCameraParamKind{kOrientationJobLogSource, 71};
inline constexpr LogPlace kOrientationPointMeasKind{kOrientationJobLogSource, 112};
// DexOrientationSession::getOrientationPointAt().
inline constexpr LogPlace kOrientationPointIndex{kOrientationJobLogSource, 168};
// DexStereoPair::getDataName().
inline constexpr LogPlace kStereoPairDataNameKind{kOrientationJobLogSource, 205};
// DexOrientationJob::getOrientationSessionAt() and getStereoPairAt().
inline constexpr LogPlace kOrientationSessionIndex{kOrientationJobLogSource, 246};
inline constexpr LogPlace kStereoPairIndex{kOrientationJobLogSource, 265};

}  // namespace vyn::ie::detail
