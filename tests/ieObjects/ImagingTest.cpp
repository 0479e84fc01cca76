/*
 * Checks the imaging, scanning and orientation records together. A shared fixture seeds the first
 * kind or index of each record, so any read out of range can be told apart. Each such read answers
 * either a neutral value or that first entry, and leaves exactly one log record at a known place.
 * Named adds are checked to keep their coordinates. An orientation job is checked to delete every
 * object below it exactly once when destroyed.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "ObjectsTestHelpers.h"
#include "ieObjects/IEImagingRecords.h"
#include "ieObjects/IEOrientationJob.h"
#include "ieObjects/IEScanningSession.h"
#include "ieObjects/detail/ImagingLog.h"
#include "support/LogCapture.h"

namespace {

using namespace vyn::ie;
using objects_test::Counted;
using objects_test::stationAt;
namespace detail = vyn::ie::detail;

// An entry never set has an empty name and sits at the origin.
bool isEmptyAtOrigin(const DexNamedPosition2D& position) {
  return position.getName().IsEmpty() && position.x == 0.0 && position.y == 0.0;
}

// Records with something in their first kind, so that "the first entry" differs from a neutral one.
struct Records {
  DexTSSettingInformation setting;
  DexCameraCalibration camera;
  DexImageOrientation image;
  DexOrientationCalculationResults results;
  DexScanningPoint point;
  DexScanningSession session;
  DexExternalOrientation exterior;
  DexTSCameraCalibration tsCamera;
  DexOrientationPoint orientationPoint;
  DexOrientationSession orientationSession;
  DexStereoPair pair;
  DexOrientationJob job;

  // Each seed writes kind or index 0, which out-of-range reads are compared against.
  Records() {
    setting.setCoords(0, L"STN", 1, 2, 3);
    camera.addDistortionParam(0.5);
    camera.setCoords(0, 10, 20);
    results.setParams(0, 0.1, 0.2);
    point.setDataName(0, L"IMG_0001.JPG");
    exterior.setExtOriParam(0, 7.0);
    tsCamera.setTSCameraParam(0, 8.0);
    orientationPoint.setMeas(0, 9.0);
    pair.setDataName(0, L"LEFT.JPG");
  }
};

TEST(Imaging, AKindOrIndexOutsideItsRangeAnswersTheNeutralOrFirstValueWithItsLogRecord) {
  Records r;
  const dex_test::LogCapture log;
  // Kind 3 is out of range, so the station is not stored and one record is logged at the set
  // place.
  r.setting.setCoords(3, stationAt(5, 5, 5, L"LOST"));
  r.camera.setCoords(2, 1, 1);  // not logged
  r.pair.setDataName(4, L"X");  // not logged
  // With no control points, the session still returns a reference, to an empty undefined station.
  const DexStation& noControlPoint = r.session.getControlPointAt(0);
  // Setting station, camera coords and scanning point name answer their first entry out of range;
  // the others answer a neutral value or null. The unlogged sets did not land either: camera kind
  // 2 still answers the first entry and pair kind 3 reads empty.
  const std::pair<bool, detail::LogPlace> answers[] = {
      {r.setting.getCoords(0).getName() == L"STN" && r.setting.getCoords(0).getX() == 1.0,
       detail::kSettingStationSetKind},
      {r.setting.getCoords(3).getName() == L"STN", detail::kSettingStationGetKind},
      {r.camera.getDistortionParamAt(1) == 0.0, detail::kCalibrationDistortionParamIndex},
      {isEmptyAtOrigin(r.camera.getFiducialMarkAt(0)), detail::kCalibrationFiducialMarkIndex},
      {r.camera.getRadialDistortionValueAt(-1) == DexPosition2D(0, 0),
       detail::kCalibrationRadialDistortionIndex},
      {r.camera.getCoords(2) == DexPosition2D(10, 20) && r.camera.getCoords(1) == DexPosition2D(0, 0),
       detail::kCalibrationCoordsKind},
      {isEmptyAtOrigin(r.image.getImageCoordAt(0)), detail::kImageCoordIndex},
      {r.results.getParams(2) == DexPosition2D(0.1, 0.2), detail::kCalculationParamsKind},
      {isEmptyAtOrigin(r.results.getPointAt(1)), detail::kCalculationPointIndex},
      {r.point.getDataName(4) == L"IMG_0001.JPG", detail::kScanningPointDataNameKind},
      {r.session.getScanningPointAt(0) == nullptr, detail::kScanningPointIndex},
      {noControlPoint.getName().IsEmpty() && !noControlPoint.isDefined(), detail::kControlPointIndex},
      {r.exterior.getExtOriParam(6) == 0.0, detail::kExternalOrientationKind},
      {r.tsCamera.getTSCameraParam(4) == 0.0, detail::kTSCameraParamKind},
      {r.orientationPoint.getMeas(2) == 0.0, detail::kOrientationPointMeasKind},
      {r.orientationSession.getOrientationPointAt(0) == nullptr, detail::kOrientationPointIndex},
      {r.pair.getDataName(4).IsEmpty() && r.pair.getDataName(0) == L"LEFT.JPG" &&
           r.pair.getDataName(3).IsEmpty(),
       detail::kStereoPairDataNameKind},
      {r.job.getOrientationSessionAt(0) == nullptr, detail::kOrientationSessionIndex},
      {r.job.getStereoPairAt(-1) == nullptr, detail::kStereoPairIndex}};
  for (const auto& [answered, place] : answers) {
    EXPECT_TRUE(answered) << place.line;
    EXPECT_EQ(1, log.count(place.source, place.line)) << place.line;
  }
  // Each read logs once and the two unlogged sets add nothing, so the total equals the number of
  // answers.
  EXPECT_EQ(std::size(answers), log.size());
}

TEST(Imaging, TheNamedAddsKeepTheCoordinatesInTheOrderGiven) {
  DexCameraCalibration camera;
  camera.addFiducialMark(L"F1", 1.5, -2.5);
  DexImageOrientation image;
  image.addImageCoord(L"P1", 1024, 768);
  DexScanningSession session;
  session.addControlPoint(L"CP1", 100, 200, 30);
  DexTSSettingInformation setting;
  DexStation noHeight = stationAt(1, 2, 3);
  noHeight.setHeightUndefined();
  setting.setCoords(DexTSSettingInformation::SI_POINT_BACKSIGHT, noHeight);
  setting.setCoords(DexTSSettingInformation::SI_POINT_BACKSIGHT, L"BS", 4, 5, 6);

  EXPECT_TRUE(camera.getFiducialMarkAt(0) == DexNamedPosition2D(L"F1", 1.5, -2.5) &&
              image.getImageCoordAt(0) == DexNamedPosition2D(L"P1", 1024, 768));
  const DexStation& control = session.getControlPointAt(0);
  // A control point added by name and coordinates is in the local coordinate system.
  EXPECT_TRUE(control == stationAt(100, 200, 30, L"CP1") && control.getCSType() == CS_LOCAL);
  const DexStation& backsight = setting.getCoords(DexTSSettingInformation::SI_POINT_BACKSIGHT);
  EXPECT_TRUE(backsight == stationAt(4, 5, 6, L"BS") && backsight.isHeightDefined());  // a fresh station
}

TEST(Imaging, AnOrientationJobDeletesEverythingBelowItOnce) {
  int deletions = 0;
  {
    DexOrientationJob job;
    for (int s = 0; s < 2; ++s) {
      auto* const session = new Counted<DexOrientationSession>(deletions);
      session->setCameraCalibration(new Counted<DexTSCameraCalibration>(deletions));
      session->setTSSettingInformation(new Counted<DexTSSettingInformation>(deletions));
      for (int p = 0; p < 3; ++p) {
        auto* const point = new Counted<DexOrientationPoint>(deletions);
        point->setExternalOrientation(new Counted<DexExternalOrientation>(deletions));
        session->addOrientationPoint(point);
      }
      job.addOrientationSession(session);
    }
    job.addStereoPair(new Counted<DexStereoPair>(deletions));
    EXPECT_EQ(0, deletions);
  }
  // Each session deletes itself, its camera calibration, its setting information, three points and
  // their three external orientations, nine in all. Two sessions plus one stereo pair make 19.
  EXPECT_EQ(2 * (3 + 3 * 2) + 1, deletions);
}

}  // namespace
