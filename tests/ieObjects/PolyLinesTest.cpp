/*
 * Exercises the polyline types in their two modes. Station mode holds stations of its own and
 * merges a repeated last vertex; point mode holds entries that refer to design points, each entry
 * with its own bulge. Two local helpers build station-mode lines along the x axis and count what
 * survives two added stations of given coordinate kinds, which pins down the merge tolerance.
 * Out-of-range reads are checked to log through a captured log and to answer one shared default
 * station. The breakline, the area, the line-only draw properties and the code-string rule are
 * checked as well.
 */
#include "ieObjects/IEPolyLines.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <utility>

#include "ObjectsTestHelpers.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/detail/ObjectsLog.h"
#include "support/LogCapture.h"
#include "support/PrintString.h"
#include "support/VtableSlot.h"

namespace {

using namespace vyn::ie;
using objects_test::codeOf;
using objects_test::stationAt;
namespace detail = vyn::ie::detail;

// Log entries are counted by this source together with a line constant from the objects log
// detail.
const std::wstring kSource = detail::kObjectsLogSource;

// A station-mode polyline through stations at (x, 0, 0) for each x.
DexPolyLine lineThrough(std::initializer_list<double> xs) {
  // false selects station mode and true selects point mode, as the mode checks below show.
  DexPolyLine line(false);
  for (const double x : xs)
    line.addStation(stationAt(x, 0.0, 0.0));
  return line;
}

// How many stations remain of two added at (x, y, z) of the given kind.
int stationsOfTwo(DexPosition3D first, DexPosition3D second, EDexCSType firstKind, EDexCSType secondKind) {
  DexPolyLine line(false);
  // Both stations get an empty name and zero bulge, so only position and kind decide whether they
  // merge.
  line.addStation(stationAt(first.getX(), first.getY(), first.getZ(), L"", 0.0, firstKind));
  line.addStation(stationAt(second.getX(), second.getY(), second.getZ(), L"", 0.0, secondKind));
  return line.getNumberOfStations();
}

}  // namespace

// Compilation fails unless the breakline type enumeration is four bytes wide.
static_assert(sizeof(DexBreakline::EDexBreaklineType) == 4);

TEST(DexPolyLine, StartsOpenWithoutVerticesInTheGivenModeAndAnAreaClosed) {
  DexPolyLine line(false);
  // Both area forms are closed from construction, and the true form uses points.
  EXPECT_TRUE(!line.isClosed() && line.getLastStation() == nullptr && DexArea(true).isUsingPoints() &&
              DexArea(false).isClosed());
  line.reserveNumberOfStations(1000);
  // A negative reserve is accepted without effect, and neither call adds a station.
  line.reserveNumberOfStations(-5);
  EXPECT_EQ(0, line.getNumberOfStations());
}

TEST(DexPolyLine, ARepeatedLastVertexMergesKeepingTheBulge) {
  DexPolyLine line(false);
  line.addStation(stationAt(1.0, 2.0, 3.0, L"first"));
  // The identical second station is dropped.
  line.addStation(stationAt(1.0, 2.0, 3.0, L"first"));
  line.addStation(stationAt(1.0, 2.0, 3.0, L"again", 0.5));  // with a bulge it replaces the last one
  // ASSERT stops the test here, so the reads of index 0 below never fall to the out-of-range
  // default.
  ASSERT_EQ(1, line.getNumberOfStations());
  EXPECT_TRUE(line.getStation(0).getBulge() == 0.5 && line.getStation(0).getName() == L"again");
  line.addStation(stationAt(1.0, 2.0, 3.0, L"third"));  // without, it is dropped
  EXPECT_TRUE(line.getNumberOfStations() == 1 && line.getStation(0).getName() == L"again");
  EXPECT_EQ(3, lineThrough({1.0, 2.0, 1.0}).getNumberOfStations());  // only the last one is compared
}

TEST(DexPolyLine, MergeToleranceIsATenthOfAMillimetreOrNineNanodegrees) {
  // Each row's count is 1 when the second station merges into the first. Local and grid offsets
  // merge below 0.0001: 0.000099 merges, 0.0001 does not. Geographic offsets merge only at a few
  // nanodegrees: 8e-9 merges, while 9e-9 and 1e-8 do not. The third row shows that the added
  // station's kind picks the tolerance.
  const struct {
    DexPosition3D first, second;
    EDexCSType firstKind, secondKind;
    int stations;
  } rows[] = {{{100, 0, 0}, {100.00005, 0, 0}, CS_GRID, CS_GRID, 1},
              {{100, 0, 0}, {100.00005, 0, 0}, CS_GEOGRAPHIC, CS_GEOGRAPHIC, 2},
              {{10, 0, 0}, {10.00005, 0, 0}, CS_GEOGRAPHIC, CS_GRID, 1},  // the added station's kind
              {{0, 0, 0}, {0, 0, 0.0001}, CS_LOCAL, CS_LOCAL, 2},
              {{0, 0, 0}, {0, 0, -0.00011}, CS_LOCAL, CS_LOCAL, 2},
              {{0, 0, 0}, {0, -0.000099, 0}, CS_LOCAL, CS_LOCAL, 1},
              {{48, 11, 500}, {48, 11 + 8e-9, 500}, CS_GEOGRAPHIC, CS_GEOGRAPHIC, 1},
              {{48, 11, 500}, {48, 11 + 1e-8, 500}, CS_GEOGRAPHIC, CS_GEOGRAPHIC, 2},
              {{0, 0, 0}, {9e-9, 0, 0}, CS_GEOGRAPHIC, CS_GEOGRAPHIC, 2}};
  for (const auto& row : rows)
    EXPECT_EQ(row.stations, stationsOfTwo(row.first, row.second, row.firstKind, row.secondKind))
        << row.second.getX() << " " << row.second.getY() << " " << row.second.getZ();
}

TEST(DexPolyLine, StationsOutsideTheListAreLoggedAndTheSharedDefault) {
  DexPolyLine line = lineThrough({1.0, 2.0});
  const DexPolyLine other(true);
  const dex_test::LogCapture log;
  // Reads inside the list log nothing.
  EXPECT_TRUE(line.getStation(0).getX() == 1.0 && std::as_const(line).getLastStation()->getX() == 2.0);
  EXPECT_EQ(0u, log.size());
  // Index 2 is past the end. It answers the same object as index -1 and as index 0 of the empty
  // line in another mode, so one default is shared across lines.
  const DexStation& past = line.getStation(2);
  EXPECT_TRUE(&past == &line.getStation(-1) && &past == &other.getStation(0));
  EXPECT_TRUE(past == DexPosition3D(0.0, 0.0, 0.0) && past.getName().IsEmpty());
  // Each of the three out-of-range reads (2, -1 and the empty line's 0) logs one entry under the
  // station-index line, and nothing else is logged.
  EXPECT_EQ(3, log.count(kSource, detail::kPolyLineStationIndexLine));
  EXPECT_EQ(3u, log.size());
}

TEST(DexPolyLine, ChangesAndRemovesOnlyExistingStations) {
  DexPolyLine line = lineThrough({1.0, 2.0, 3.0});
  // The whole station is replaced, its name included.
  EXPECT_TRUE(line.changeStation(0, stationAt(5.0, 5.0, 5.0, L"X")));
  EXPECT_FALSE(line.changeStation(3, stationAt(6.0, 0.0, 0.0)) ||
               line.changeStation(-1, stationAt(6.0, 0.0, 0.0)));
  // On a line of three stations the last one is index 2.
  EXPECT_TRUE(line.changeLastStation(stationAt(7.0, 0.0, 0.0)));
  EXPECT_TRUE(line.getStation(0).getName() == L"X" && line.getStation(2).getX() == 7.0);
  EXPECT_FALSE(line.removeStation(3) || line.removeStation(-1));
  // Removing index 1 moves the station at x 7 down to index 1.
  EXPECT_TRUE(line.removeStation(1));
  EXPECT_TRUE(line.getNumberOfStations() == 2 && line.getStation(1).getX() == 7.0);
  DexPolyLine empty(false);
  // An empty line refuses both changing its last station and removing one, and it stays empty.
  EXPECT_FALSE(empty.changeLastStation(stationAt(7.0, 0.0, 0.0)) || empty.removeStation(0));
  EXPECT_EQ(0, empty.getNumberOfStations());
}

TEST(DexPolyLine, PointModeKeepsEveryEntryAndReadsNodesInEitherMode) {
  DexDesignPoint a;
  DexDesignPoint b;
  a.setName(L"A");
  a.setCoords(5.0, 6.0, 7.0);
  DexPolyLine points(true);
  EXPECT_FALSE(points.removePoint(0));
  // In point mode the same point twice and a null point are each kept as separate entries, with
  // none of station mode's merging of a repeat.
  for (DexDesignPoint* point : {&a, &a, &b, static_cast<DexDesignPoint*>(nullptr)})
    points.addPoint(point, 0.75);
  EXPECT_TRUE(points.getNumberOfNodes() == 4 && points.getNumberOfPoints() == 4 &&
              points.getNumberOfStations() == 0);
  EXPECT_TRUE(points.getPoint(1) == &a && points.getPoint(3) == nullptr &&
              points.getPointEntry(0)->bulge == 0.75);
  for (const int index : {4, -1, INT_MAX})
    EXPECT_TRUE(points.getPoint(index) == nullptr && points.getPointEntry(index) == nullptr) << index;
  // A node's station in point mode is the referenced point's own station object, not a copy.
  EXPECT_TRUE(&points.getNodeStation(0) == &a.getStation() && points.getNodeBulge(0) == 0.75);
  EXPECT_TRUE(points.setNodeBulge(0, -0.5));
  // Setting a node bulge changes only the entry; the point's station bulge stays 0.
  EXPECT_TRUE(points.getPointEntry(0)->bulge == -0.5 && a.getStation().getBulge() == 0.0);
  EXPECT_FALSE(points.removePoint(4));
  EXPECT_TRUE(points.removePoint(0));  // the entry goes, not the point
  EXPECT_TRUE(points.getNumberOfPoints() == 3 && a.getName() == L"A");
  DexPolyLine stations(false);
  stations.addStation(stationAt(1.0, 0.0, 0.0, L"", 0.1));
  EXPECT_TRUE(stations.getNodeStation(0).getX() == 1.0 && stations.getNodeBulge(0) == 0.1 &&
              stations.getNumberOfPoints() == 0);
  EXPECT_TRUE(stations.setNodeBulge(0, 0.2) && stations.getStation(0).getBulge() == 0.2);
  const dex_test::LogCapture log;  // outside the nodes: logged, the default station, no bulge
  const DexStation* const fallback = &stations.getNodeStation(1);
  // After the removal the entries are a, b and null, so points index 2 is the entry without a
  // point and index 3 is out of range. Stations index 1 and INT_MIN are out of range too. All four
  // answer the shared default: the three out-of-range reads log the index line, and the null entry
  // logs its own line.
  EXPECT_TRUE(*fallback == DexPosition3D(0.0, 0.0, 0.0) && fallback == &points.getNodeStation(3) &&
              fallback == &stations.getNodeStation(INT_MIN) && points.getNodeStation(2) == *fallback);
  EXPECT_EQ(3, log.count(kSource, detail::kPolyLineNodeIndexLine));
  EXPECT_EQ(1, log.count(kSource, detail::kPolyLineNodeWithoutPointLine));  // the entry without point
  EXPECT_EQ(4u, log.size());
  // The entry without a point still keeps its bulge of 0.75, while out-of-range nodes answer a
  // bulge of 0.
  EXPECT_TRUE(points.getNodeBulge(2) == 0.75 && points.getNodeBulge(3) == 0.0 &&
              stations.getNodeBulge(-1) == 0.0);
  // Bulges cannot be set on out-of-range nodes in either mode.
  EXPECT_FALSE(points.setNodeBulge(3, 1.0) || stations.setNodeBulge(1, 1.0));
}

TEST(DexPolyLine, ShiftMovesOwnStationsButNotReferencedPoints) {
  DexDesignPoint a;
  a.setCoords(1.0, 1.0, 1.0);
  DexPolyLine line(true);
  // A point-mode line also accepts a station of its own, held apart from its point entries.
  line.addPoint(&a, 0.0);
  line.addStation(stationAt(1.0, 1.0, 1.0));
  // Traced: the line's own station (1, 1, 1) at unit scale plus (10, 10, 10) becomes (11, 11, 11),
  // while the referenced point stays where it was.
  line.shiftCoords(DexPosition3D(10.0, 10.0, 10.0), 1.0, 1.0, 1.0, 0.0);
  EXPECT_EQ(DexPosition3D(11.0, 11.0, 11.0), line.getStation(0));
  EXPECT_EQ(DexPosition3D(1.0, 1.0, 1.0), a.getStation());
}

TEST(DexPolyLine, LinePropertiesAreAnsweredForTheLineFormOnly) {
  DexPolyLine line(false);
  EXPECT_EQ(nullptr, line.getDrawLineProperties());
  // After line-form properties are set, the plain getter and both line-form getters answer the
  // same object.
  line.setDrawProperties(objects_test::linePropertiesOf(0xFF));
  EXPECT_TRUE(line.getDrawLineProperties() != nullptr &&
              line.getDrawProperties() == std::as_const(line).getDrawLineProperties());
  line.setDrawProperties(new DexDrawPointProperties());  // the line form only
  EXPECT_TRUE(line.getDrawLineProperties() == nullptr &&
              std::as_const(line).getDrawLineProperties() == nullptr);
}

TEST(DexBreakline, IsAStationModeLineOfItsSurface) {
  DexBreakline breakline(L"Ground");
  EXPECT_TRUE(!breakline.isUsingPoints() && !breakline.isClosed() && breakline.getSurfaceName() == L"Ground");

  // The surface name is the one operation it adds to the virtual table.
  const auto surfaceName = dex_test::vtableEntryOf(&DexBreakline::getSurfaceName);
  // getId is taken to be the last virtual slot of DexPolyLine, so the breakline's one added entry
  // must come directly after it.
  const auto lastOfPolyLine = dex_test::vtableEntryOf(&DexPolyLine::getId);
  // The helper answers empty where the slot index cannot be read, and then the layout checks are
  // skipped.
  if (!surfaceName || !lastOfPolyLine) GTEST_SKIP() << "virtual table layout not observable on this platform";
  // value_or(0) lets this check pass even when the slot of setDrawProperties cannot be read.
  EXPECT_GT(*surfaceName, dex_test::vtableEntryOf(&DexPolyLine::setDrawProperties).value_or(0));
  EXPECT_EQ(*lastOfPolyLine + 1, *surfaceName);
}

// A point-mode line is a code string when each of its points carries its name as a code string (the
// first may carry it as code name and string); any code of a point may carry it.
TEST(DexPolyLine, PointsCarryingTheNameAsCodeStringMakeACodeString) {
  const DexCodeDescription fence(L"FENCE");
  const DexCodeDescription tree(L"TREE");
  using Strings = std::initializer_list<const wchar_t*>;
  // Each row gives the line name, the code strings for each of the three points (an empty list
  // means no code), whether each point first gets a TREE code and the expected answer. The fourth
  // row shows the first point carrying FENCE7 as the code name FENCE plus the string 7, while the
  // fifth shows the last point may not. The sixth shows the comparison keeps case, and the last
  // two show that a point without a code breaks the string.
  const struct {
    const wchar_t* name;
    Strings first, middle, last;
    bool tree, codeString;
  } rows[] = {{L"A1", {L"A1"}, {L"A1"}, {L"A1"}, false, true},
              {L"A1", {L"A1"}, {L"A2"}, {L"A1"}, false, false},
              {L"A1", {L"B", L"A1"}, {L"B", L"A1"}, {L"B", L"A1"}, true, true},
              {L"FENCE7", {L"7"}, {L"FENCE7"}, {L"FENCE7"}, false, true},
              {L"FENCE7", {L"7"}, {L"FENCE7"}, {L"7"}, false, false},
              {L"A1", {L"a1"}, {L"a1"}, {L"a1"}, false, false},
              {L"A1", {L"A1"}, {}, {L"A1"}, false, false},
              {L"A1", {}, {L"A1"}, {L"A1"}, false, false}};
  int rowNumber = 0;
  for (const auto& row : rows) {
    DexDesignPoint points[3];
    DexPolyLine line(true);
    line.setName(row.name);
    const Strings* const strings[] = {&row.first, &row.middle, &row.last};
    for (int i = 0; i < 3; ++i) {
      // The TREE code comes first, so a matching string must be found past it.
      if (row.tree) points[i].addCode(codeOf(&tree, {L"X"}));
      if (strings[i]->size() > 0) points[i].addCode(codeOf(&fence, *strings[i]));
      line.addPoint(&points[i], 0.0);
    }
    EXPECT_EQ(row.codeString, line.isCodeString()) << "row " << rowNumber++;
  }
  DexDesignPoint point;  // one point; codes without description and missing points never crash
  point.addCode(codeOf(nullptr, {L"A1"}));
  DexPolyLine line(true);
  line.setName(L"A1");
  line.addPoint(&point, 0.0);
  // A code without a description still matches by its string alone.
  EXPECT_TRUE(line.isCodeString());
  line.addPoint(nullptr, 0.0);
  // Adding a null point makes the line no longer a code string.
  EXPECT_FALSE(line.isCodeString());
  DexPolyLine nullFirst(true);
  nullFirst.setName(L"A1");
  nullFirst.addPoint(nullptr, 0.0);
  nullFirst.addPoint(&point, 0.0);
  // A null first point, a point-mode line without points and a station-mode line all answer false.
  EXPECT_FALSE(nullFirst.isCodeString() || DexPolyLine(true).isCodeString() ||
               lineThrough({1.0}).isCodeString());
}
