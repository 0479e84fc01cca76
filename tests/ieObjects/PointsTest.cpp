// Points of every kind, arcs and circles.
#include "ieObjects/IEPoints.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>

#include "ObjectsTestHelpers.h"
#include "ieObjects/IEArcs.h"
#include "support/PrintString.h"

namespace {

using namespace vyn::ie;
using objects_test::stationAt;

// Builds an offset station at (x, 0, 0) with the given first text and hands the raw pointer to the
// caller.
DexOffsetStation* offsetStationAt(double x, const wchar_t* text = L"") {
  auto* const station = new DexOffsetStation();
  station->setPosition(x, 0.0, 0.0);
  station->setFirstText(text);
  return station;
}

TEST(DexDesignPoint, KeepsItsNameInItsStationAndTakesTheNameOfANamedStation) {
  DexDesignPoint point;
  DexStation unnamed = stationAt(1.0, 2.0, 3.0);  // an unnamed point takes the whole station
  unnamed.setId(L"id-7");
  // The height is left undefined so that the next check shows the unnamed point took the station's
  // flags along with its id.
  unnamed.setHeightUndefined();
  point.setStation(unnamed);
  EXPECT_TRUE(point.getName().IsEmpty() && point.getStation().getId() == L"id-7" && !point.isHeightDefined());
  point.setName(L"P1");
  EXPECT_EQ(L"P1", point.getStation().getName());
  DexStation station = stationAt(10.0, 20.0, 30.0);
  station.setNotes(L"kerb");
  point.setStation(station);  // an unnamed station keeps the point's name
  EXPECT_TRUE(point.getName() == L"P1" && point.getStation() == DexPosition3D(10, 20, 30) &&
              point.getStation().getNotes() == L"kerb");
  // A named station replaces the point's name with its own.
  point.setStation(stationAt(1.0, 2.0, 3.0, L"P2"));
  EXPECT_EQ(L"P2", point.getName());
  // kNoValue as height leaves the horizontal pair defined and the height undefined, while kNoValue
  // as x below makes the horizontal pair undefined.
  point.setCoords(1.0, 2.0, kNoValue);
  EXPECT_TRUE(point.isHorizCoordsDefined() && !point.isHeightDefined());
  point.setCoords(kNoValue, 2.0, 3.0);
  EXPECT_FALSE(point.isHorizCoordsDefined());
  // The four-value form is expected to set z to 2 and the height to 3, and to mark the geoid
  // height as defined.
  point.setCoords(1.0, 0.0, 2.0, 3.0);
  EXPECT_TRUE(point.getStation().isGeoidHeightDefined() && point.getStation().getHeight() == 3.0 &&
              point.getStation().getZ() == 2.0);
  // Traced: (1, 0) turned 90 degrees gives (0, 1), and scaling by 2 gives (0, 2). Adding the
  // origin gives (100, 202). z becomes 2*2+10 = 14 and the geoid height becomes 3*2+10 = 16.
  point.shiftCoords(DexPosition3D(100.0, 200.0, 10.0), 2.0, 2.0, 2.0, 90.0);
  EXPECT_NEAR(100.0, point.getStation().getX(), 1e-9);
  EXPECT_NEAR(202.0, point.getStation().getY(), 1e-9);
  EXPECT_TRUE(point.getStation().getZ() == 14.0 && point.getStation().getGeoidHeight() == 16.0);
}

TEST(DexSheetPoint, OwnsItsStationsInOrderAndChangesOrRemovesThemByIndex) {
  int deletions = 0;
  {
    DexSheetPoint sheet;
    // An empty sheet answers null for index 0 and refuses to remove it.
    EXPECT_TRUE(sheet.getStation(0) == nullptr && !sheet.removeStation(0));
    auto* const first = offsetStationAt(1.0, L"old");
    first->setName(L"S-1");
    sheet.addStation(first);
    // The counted station raises deletions when it is deleted, which shows whether the sheet
    // deletes what it removes.
    sheet.addStation(new objects_test::CountedOffsetStation(deletions));
    sheet.addStation(offsetStationAt(3.0));
    // The null station is not added, so the count below is 3.
    sheet.addStation(nullptr);
    sheet.setName(L"SHEET");  // apart from its stations' names
    EXPECT_TRUE(sheet.getName() == L"SHEET" && sheet.getStation(0)->getName() == L"S-1" &&
                sheet.getNumberOfStations() == 3);
    for (const int index : {3, -1, INT_MAX})
      EXPECT_TRUE(sheet.getStation(index) == nullptr && std::as_const(sheet).getStation(index) == nullptr);
    const std::unique_ptr<DexOffsetStation> replacement(offsetStationAt(9.0, L"new"));
    EXPECT_TRUE(sheet.changeStation(0, replacement.get()));  // copied into the station held
    // The held pointer is still the same object; only its position and text took the replacement's
    // values.
    EXPECT_TRUE(sheet.getStation(0) == first && first->getX() == 9.0 && first->getFirstText() == L"new");
    EXPECT_FALSE(sheet.changeStation(3, replacement.get()) || sheet.changeStation(-1, replacement.get()) ||
                 sheet.changeStation(0, nullptr));
    EXPECT_FALSE(sheet.removeStation(3) || sheet.removeStation(-1));
    EXPECT_TRUE(sheet.removeStation(1));
    // Removing index 1 deletes the counted station exactly once and moves the station at x 3 down
    // to index 1.
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(3.0, std::as_const(sheet).getStation(1)->getX());
    // Traced with x scale 3 and no rotation: x 9 becomes 9*3+10 = 37 and x 3 becomes 3*3+10 = 19.
    // y and z are 0, so they become the origin's 20 and 30.
    sheet.shiftCoords(DexPosition3D(10.0, 20.0, 30.0), 3.0, 1.0, 1.0, 0.0);
    EXPECT_TRUE(*sheet.getStation(0) == DexPosition3D(37.0, 20.0, 30.0) &&
                *sheet.getStation(1) == DexPosition3D(19.0, 20.0, 30.0));
    // This counted station is still held when the sheet leaves scope, so the sheet's own deletion
    // brings the count to 2.
    sheet.addStation(new objects_test::CountedOffsetStation(deletions));
  }
  EXPECT_EQ(2, deletions);
}

// An arc centred on (10, 20, 5) with radius 3 and directions 10 and 100 degrees.
DexArc sampleArc() {
  DexArc arc;
  arc.setCenter(10.0, 20.0, 5.0);
  arc.setData(DexArc::ARC_RADIUS, 3.0);
  arc.setData(DexArc::ARC_START_ANGLE, 10.0);
  arc.setData(DexArc::ARC_END_ANGLE, 100.0);
  return arc;
}

TEST(DexArc, HoldsFiveValuesOfWhichOnlyTheOptionalOnesCanBeDefined) {
  DexArc arc;
  // Indices 0 to 2 default to 0, while the optional values 3 and 4 default to kNoValue.
  EXPECT_TRUE(arc.getData(0) == 0.0 && arc.getData(2) == 0.0 && arc.getData(3) == kNoValue &&
              arc.getData(4) == kNoValue);
  EXPECT_FALSE(arc.isClockwise());
  arc.setData(5, 9.0);  // past the fifth: ignored, read as 0
  arc.setData(-1, 9.0);
  // Index 0 now holds 10 yet is still not reported as defined; only the optional values 3 and 4
  // can be defined.
  arc.setData(0, 10.0);
  EXPECT_TRUE(arc.getData(5) == 0.0 && arc.getData(INT_MAX) == 0.0 && arc.getData(-1) == 0.0 &&
              !arc.isDataDefined(0));
  arc.setData(3, 1.5);
  // Zero counts as defined for an optional value; only kNoValue makes one undefined.
  arc.setData(4, 0.0);
  EXPECT_TRUE(arc.isDataDefined(3) && arc.isDataDefined(DexArc::ARC_OPTIONAL_VALUE_2));
  arc.setData(3, kNoValue);
  EXPECT_FALSE(arc.isDataDefined(3) || arc.isDataDefined(5) || arc.isDataDefined(-1));
  arc.setCenter(kNoValue, 2.0, kNoValue);  // stored without no-value tests
  EXPECT_TRUE(arc.getStation().getX() == kNoValue && arc.getStation().isHorizCoordsDefined() &&
              arc.getStation().isHeightDefined());
  arc.setCenter(1.0, 2.0, 3.0, 4.0);
  EXPECT_TRUE(arc.getStation() == DexPosition3D(1.0, 2.0, 3.0) && arc.getStation().getHeight() == 4.0);
}

TEST(DexArc, AUniformShiftMovesTheCentreScalesTheRadiusAndTurnsTheDirectionsWithinOneTurn) {
  DexArc arc = sampleArc();
  arc.setData(3, 7.0);
  // Traced: the centre (10, 20, 5) scaled by 2 plus the origin gives (120, 240, 11), and the
  // radius becomes 3*2 = 6. With no rotation the directions are unchanged, and optional value 3 is
  // left untouched.
  arc.shiftCoords(DexPosition3D(100.0, 200.0, 1.0), 2.0, 2.0, 2.0, 0.0);
  EXPECT_TRUE(arc.getStation() == DexPosition3D(120.0, 240.0, 11.0) &&
              arc.getData(DexArc::ARC_RADIUS) == 6.0 && arc.getData(DexArc::ARC_START_ANGLE) == 10.0 &&
              arc.getData(3) == 7.0);
  arc = sampleArc();
  // The directions turn by minus the rotation and wrap into one turn: 10-30 = -20 becomes 340, and
  // 100-30 = 70.
  arc.shiftCoords(DexPosition3D(0.0, 0.0, 0.0), 1.0, 1.0, 1.0, 30.0);
  EXPECT_DOUBLE_EQ(340.0, arc.getData(DexArc::ARC_START_ANGLE));
  EXPECT_DOUBLE_EQ(70.0, arc.getData(DexArc::ARC_END_ANGLE));
  arc = sampleArc();
  arc.setData(DexArc::ARC_END_ANGLE, 350.0);
  // A rotation of -20 adds 20 to each direction: 10 becomes 30, and 350 becomes 370, which wraps
  // to 10.
  arc.shiftCoords(DexPosition3D(0.0, 0.0, 0.0), 1.0, 1.0, 1.0, -20.0);
  EXPECT_DOUBLE_EQ(30.0, arc.getData(DexArc::ARC_START_ANGLE));
  EXPECT_DOUBLE_EQ(10.0, arc.getData(DexArc::ARC_END_ANGLE));
  EXPECT_EQ(1, arc.getStateType());
  // A non-uniform shift only deactivates the arc, also when only the height scale differs.
  for (const double scaleY : {2.0, 1.0}) {
    arc = sampleArc();
    // With scaleY 2 the x and y scales differ; with scaleY 1 they match, but the z scale of 1.5
    // still makes the shift non-uniform.
    arc.shiftCoords(DexPosition3D(5.0, 5.0, 5.0), 1.0, scaleY, scaleY == 1.0 ? 1.5 : 1.0, 30.0);
    // The non-uniform shift sets the state type to 0 and leaves the centre, the directions and the
    // radius as they were.
    EXPECT_TRUE(arc.getStateType() == 0 && arc.getStation() == DexPosition3D(10.0, 20.0, 5.0) &&
                arc.getData(DexArc::ARC_START_ANGLE) == 10.0 && arc.getData(DexArc::ARC_RADIUS) == 3.0);
  }
}

TEST(DexCircle, HasOnlyARadiusAndAUniformShiftMovesItsCentreWhileOthersDeactivateIt) {
  DexCircle circle;
  circle.setData(0, 4.5);
  circle.setData(1, 9.0);
  circle.setData(-1, 9.0);
  EXPECT_TRUE(circle.getData(DexCircle::CIRCLE_RADIUS) == 4.5 && circle.getData(1) == 0.0 &&
              circle.getData(-1) == 0.0);
  // As with the arc, a kNoValue x still leaves the horizontal coordinates reported as defined.
  circle.setCenter(kNoValue, 0.0, 0.0);

  EXPECT_TRUE(circle.getStation().isHorizCoordsDefined());
  circle.setCenter(1.0, 0.0, 0.0);
  circle.setData(0, 2.0);
  // An x scale of 2 against a y scale of 1 is non-uniform, so the circle is deactivated and
  // nothing moves.
  circle.shiftCoords(DexPosition3D(9.0, 9.0, 9.0), 2.0, 1.0, 1.0, 0.0);
  EXPECT_TRUE(circle.getStateType() == 0 && circle.getStation() == DexPosition3D(1.0, 0.0, 0.0) &&
              circle.getData(0) == 2.0);
  // The circle is set back to ACTIVE_STATE, which reads as 1 after the uniform shift below.
  circle.setStateType(IDexStateInterface::ACTIVE_STATE);
  // Traced: the centre (1, 0, 0) turned 90 degrees gives (0, 1, 0), and scaling by 3 gives (0, 3,
  // 0). The radius becomes 2*3 = 6.
  circle.shiftCoords(DexPosition3D(0.0, 0.0, 0.0), 3.0, 3.0, 3.0, 90.0);
  EXPECT_NEAR(0.0, circle.getStation().getX(), 1e-12);
  EXPECT_NEAR(3.0, circle.getStation().getY(), 1e-12);
  EXPECT_TRUE(circle.getData(0) == 6.0 && circle.getStateType() == 1);
}

}  // namespace
