/*
 * Tests a surface's positions, triangles and breaklines, and the PositionOctree that finds
 * positions by their exact coordinates. expectFoundInOrder adds positions to a surface and checks
 * that each is found at the index its add gave it. expectInsertedAndFound does the same directly
 * on an octree, numbering the points from 0. Log records are counted by source and line, so each
 * test shows which inputs are logged: duplicate, non-finite and unreachable positions, invalid
 * indexes and a bad octree capacity. Other tests cover lookups after resizing or editing positions
 * in place, and which objects a surface deletes with itself.
 */
#include "ieObjects/IESurface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ObjectsTestHelpers.h"
#include "ieObjects/IEPolyLines.h"
#include "ieObjects/detail/PositionOctree.h"
#include "ieObjects/detail/SurfaceLog.h"
#include "support/LogCapture.h"

namespace {

using namespace vyn::ie;
using vyn::ie::detail::PositionOctree;
using Point3 = vyn_math::TAbstractPoint3<double>;
using Result = PositionOctree::InsertResult;
namespace detail = vyn::ie::detail;

const std::wstring kSource = detail::kSurfaceLogSource;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Adds the positions and checks each is found under its own index.
void expectFoundInOrder(DexSurface& surface, const std::vector<DexPosition3D>& positions) {
  // Indexes continue from what the surface already holds, so the helper can be called again on the
  // same surface.
  const int first = surface.getNumberOfPositions();
  for (const DexPosition3D& position : positions)
    surface.addPosition(position);
  for (std::size_t i = 0; i < positions.size(); ++i)
    ASSERT_EQ(first + static_cast<int>(i), surface.getPositionIndex(positions[i])) << "position " << i;
}

// Inserts the points in order into index and checks each is found with its number.
void expectInsertedAndFound(PositionOctree& index, const std::vector<std::array<double, 3>>& points) {
  // The value stored with each point is its place in the list, and find must answer it back.
  int value = 0;
  for (const auto& point : points)
    ASSERT_EQ(Result::kInserted, index.insert(point[0], point[1], point[2], value++));
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_EQ(static_cast<int>(i), index.find(points[i][0], points[i][1], points[i][2])) << "point " << i;
}

TEST(DexTriangle, SetsCornersOneByOneOrAllThreeIgnoringOthers) {
  DexTriangle triangle;
  // Empty corners read -1, the same as DexSurface::getEmptyIndex(), and so does index 2 before it
  // is set.
  EXPECT_TRUE(triangle.getPosition(DexTriangle::FIRST_POSITION) == -1 && triangle.getPosition(2) == -1 &&
              triangle.getPosition(0) == DexSurface::getEmptyIndex());
  triangle.setPosition(3, 9);
  triangle.setPosition(-1, 9);
  triangle.setPositions(nullptr);
  // Index 3, index -1 and a null array change nothing, so the triangle still equals a new one.
  EXPECT_EQ(DexTriangle(), triangle);
  triangle.setPosition(DexTriangle::SECOND_POSITION, 7);
  EXPECT_TRUE(triangle.getPosition(0) == -1 && triangle.getPosition(1) == 7 && triangle.getPosition(3) == -1);
  const int corners[] = {4, 5, 6};
  // setPositions reads all three corners from the array in order.
  triangle.setPositions(corners);
  EXPECT_TRUE(triangle.getPosition(0) == 4 && triangle.getPosition(1) == 5 && triangle.getPosition(2) == 6);
}

TEST(DexSurface, FindsPositionsExactlyUnderConsecutiveIndexes) {
  DexSurface surface;
  EXPECT_EQ(-1, surface.getPositionIndex(DexPosition3D(0, 0, 0)));
  // Tiny, huge and neighbouring values side by side, because lookups are exact: 0.1 and the next
  // double above it are two separate positions.
  expectFoundInOrder(surface, {{1000.0, 2000.0, 50.0},
                               {1000.5, 2000.0, 50.0},
                               {-3.25, 0.0, 0.0},
                               {0.0, 0.0, 0.0},
                               {1e-300, 0.0, 0.0},
                               {2e-300, 0.0, 0.0},
                               {-1e-12, 1e-12, 0.0},
                               {123456.789, -9876543.21, 12.5},
                               {1e15, 1e15, -1e15},
                               {-7e200, 3e150, 1.0},
                               {0.1, 0.2, 0.3},
                               {std::nextafter(0.1, 1.0), 0.2, 0.3},
                               {-0.0, 5.0, 5.0}});
  EXPECT_EQ(13, surface.getNumberOfPositions());
  // A position one part in a billion away is another position; -0.0 equals the 0.0 stored.
  EXPECT_EQ(-1, surface.getPositionIndex(DexPosition3D(1000.000001, 2000.0, 50.0)));
  EXPECT_EQ(-1, surface.getPositionIndex(DexPosition3D(1000.0, 2000.0, 50.0 + 1e-9)));
  EXPECT_EQ(3, surface.getPositionIndex(DexPosition3D(-0.0, 0.0, 0.0)));
  std::vector<DexPosition3D> cluster;  // more than a leaf holds, so that the index splits under the surface
  for (int i = 0; i < 40; ++i)
    cluster.emplace_back(1.0 + i * 1e-9, 1.0, 1.0);
  expectFoundInOrder(surface, cluster);
  // A position far from every stored one is not found.
  EXPECT_EQ(-1, surface.getPositionIndex(DexPosition3D(1e7, 0.0, 0.0)));
}

TEST(DexSurface, DuplicateNonFiniteAndFarPositionsAreStoredAndReported) {
  const dex_test::LogCapture log;
  DexSurface surface;
  for (int i = 0; i < 10000; ++i)
    ASSERT_EQ(i, surface.addPosition(DexPosition3D(12.5, -3.25, 7.0)));
  // The first add is no duplicate, so 10000 adds give 9999 records, and nothing else is logged.
  EXPECT_EQ(9999, log.count(kSource, detail::kSurfaceDuplicatePositionLine));
  EXPECT_EQ(9999u, log.size());
  EXPECT_EQ(0, surface.getPositionIndex(DexPosition3D(12.5, -3.25, 7.0)));  // the first
  // NaN and infinite positions are stored and logged, but lookups never find them.
  EXPECT_EQ(10000, surface.addPosition(DexPosition3D(kNaN, 1.0, 1.0)));
  surface.addPosition(DexPosition3D(1.0, kInfinity, 1.0));
  surface.addPosition(DexPosition3D(1.0, 1.0, -kInfinity));
  EXPECT_EQ(3, log.count(kSource, detail::kSurfaceNonFinitePositionLine));
  EXPECT_TRUE(surface.getPositionIndex(DexPosition3D(kNaN, 1.0, 1.0)) == -1 &&
              surface.getPositionIndex(DexPosition3D(1.0, kInfinity, 1.0)) == -1);
  const double largest = std::numeric_limits<double>::max();
  // Indexes 10000 to 10002 went to the non-finite positions. The largest double is stored here but
  // logged as out of reach and is never found, while 1e300 is still found.
  EXPECT_EQ(10003, surface.addPosition(DexPosition3D(largest, 0.0, 0.0)));
  EXPECT_EQ(10004, surface.addPosition(DexPosition3D(1e300, -1e300, 7.0)));
  EXPECT_EQ(1, log.count(kSource, detail::kSurfacePositionOutOfReachLine));
  EXPECT_TRUE(surface.getPositionIndex(DexPosition3D(largest, 0.0, 0.0)) == -1 &&
              surface.getPositionIndex(DexPosition3D(1e300, -1e300, 7.0)) == 10004);
  EXPECT_EQ(10005, surface.getNumberOfPositions());
}

TEST(DexSurface, PositionsAtInvalidIndexesAreReportedAndAScratchPosition) {
  const dex_test::LogCapture log;
  DexSurface surface;
  surface.addPosition(DexPosition3D(1.5, 2.5, 3.5));
  // An invalid index answers a reference to a zeroed scratch position and logs it. The 99 written
  // into it is gone at the next invalid read.
  DexPosition3D& scratch = surface.getPositionAt(5);
  EXPECT_EQ(DexPosition3D(0, 0, 0), scratch);
  scratch.x = 99.0;
  EXPECT_EQ(DexPosition3D(0, 0, 0), surface.getPositionAt(-1));
  EXPECT_EQ(DexPosition3D(0, 0, 0), std::as_const(surface).getPositionAt(1));
  EXPECT_EQ(DexPosition3D(1.5, 2.5, 3.5), surface.getPositionAt(0));
  // Three invalid reads give three records: index 5, index -1 and index 1 through the const
  // overload.
  EXPECT_EQ(3, log.count(kSource, detail::kSurfacePositionIndexLine));
  Point3 point(9, 9, 9);
  // getCoords answers false for an invalid index and leaves the point unchanged.
  EXPECT_FALSE(surface.getCoords(1, point) || surface.getCoords(-1, point));
  EXPECT_EQ(Point3(9, 9, 9), point);
  EXPECT_TRUE(surface.getCoords(0, point) && point == Point3(1.5, 2.5, 3.5));
  EXPECT_TRUE(surface.isEqual(0, Point3(1.5, 2.5, 3.5)));
  // isEqual compares exactly, and an invalid index answers false.
  EXPECT_FALSE(surface.isEqual(0, Point3(1.5, 2.5, 3.5000001)) || surface.isEqual(1, Point3(0, 0, 0)));
}

TEST(DexSurface, ResizingOrChangingInPlaceNeverAnswersAStaleIndex) {
  DexSurface surface;
  expectFoundInOrder(surface, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
  // Shrinking removes the cut-off positions from the lookup, so a stale index is never answered.
  surface.setNumberOfPositions(1);
  EXPECT_TRUE(surface.getNumberOfPositions() == 1 && surface.getPositionIndex(DexPosition3D(1, 1, 1)) == 0 &&
              surface.getPositionIndex(DexPosition3D(3, 3, 3)) == -1);
  // Index 1 is used again by another position; the one cut off is not found under it.
  EXPECT_EQ(1, surface.addPosition(DexPosition3D(4, 4, 4)));
  EXPECT_TRUE(surface.getPositionIndex(DexPosition3D(2, 2, 2)) == -1 &&
              surface.getPositionIndex(DexPosition3D(4, 4, 4)) == 1);
  // Growing adds zero positions that lookups do not find.
  surface.setNumberOfPositions(4);
  EXPECT_TRUE(surface.getPositionAt(3) == DexPosition3D(0, 0, 0) &&
              surface.getPositionIndex(DexPosition3D(0, 0, 0)) == -1);
  // A position edited through the reference is found neither under its old value nor under its new
  // one.
  surface.getPositionAt(0).z = 7.0;
  EXPECT_TRUE(surface.getPositionIndex(DexPosition3D(1, 1, 1)) == -1 &&
              surface.getPositionIndex(DexPosition3D(1, 1, 7)) == -1);
  // A negative count leaves the surface empty.
  surface.setNumberOfPositions(-5);
  EXPECT_EQ(0, surface.getNumberOfPositions());
}

TEST(DexSurface, OwnsTrianglesAndPropertiesSharesBreaklinesAndCopies) {
  int deletions = 0;
  DexBreakline breakline(L"GROUND");
  // The surface deletes the triangles it is given, while the breakline is only pointed to and
  // stays with the test.
  auto* const triangle = new DexTriangle();
  {
    DexSurface surface;
    surface.setName(L"S");
    surface.reserveTriangles(2);
    surface.addTriangle(triangle);
    // Null triangles and null breaklines are not added.
    surface.addTriangle(nullptr);
    surface.addBreakline(&breakline);
    surface.addBreakline(nullptr);
    surface.addPosition(DexPosition3D(1, 2, 3));
    EXPECT_TRUE(surface.getNumberOfTriangles() == 1 && surface.getTriangleAt(0) == triangle &&
                surface.getTriangleAt(1) == nullptr && std::as_const(surface).getTriangleAt(-1) == nullptr);
    EXPECT_TRUE(surface.getNumberOfBreaklines() == 1 && surface.getBreaklineAt(0) == &breakline &&
                surface.getBreaklineAt(1) == nullptr);
    surface.setDrawProperties(objects_test::linePropertiesOf(0xFF));
    // Copies get their own triangles, draw properties and position lookup, but point to the same
    // breaklines.
    DexSurface copy(surface);
    DexSurface assigned;
    assigned = surface;
    EXPECT_TRUE(copy.getName() == L"S" && copy.getPositionIndex(DexPosition3D(1, 2, 3)) == 0 &&
                assigned.getPositionIndex(DexPosition3D(1, 2, 3)) == 0 &&
                assigned.getNumberOfTriangles() == 1);
    EXPECT_EQ(1, copy.addPosition(DexPosition3D(4, 5, 6)));
    // The copy's lookup is separate, so the original does not see the position added to the copy.
    EXPECT_EQ(-1, surface.getPositionIndex(DexPosition3D(4, 5, 6)));
    EXPECT_TRUE(copy.getTriangleAt(0) != triangle && copy.getBreaklineAt(0) == &breakline &&
                copy.getDrawProperties() != surface.getDrawProperties());
    EXPECT_EQ(0xFFu, objects_test::colorOf(copy.getDrawProperties()));
    // Replaces the draw properties with one that counts its deletion when the surface goes out of
    // scope.
    surface.setDrawProperties(new objects_test::Counted<DexDrawLineProperties>(deletions));
  }
  EXPECT_EQ(1, deletions);
  breakline.setName(L"B1");  // deleting the surface left it alive
  EXPECT_EQ(L"B1", breakline.getName());
}

TEST(PositionOctree, ReportsABadCapacityAndSaysWhyItRefusesAPoint) {
  const dex_test::LogCapture log;
  // A capacity of 0 or below falls back to the default and is logged each time.
  EXPECT_TRUE(PositionOctree(0).capacity() == PositionOctree::kDefaultCapacity &&
              PositionOctree(-3).capacity() == PositionOctree::kDefaultCapacity);
  EXPECT_EQ(2, log.count(kSource, detail::kSurfaceIndexCapacityLine));
  EXPECT_EQ(2u, log.size());
  PositionOctree empty;  // refused first points leave the index empty
  EXPECT_TRUE(empty.find(0, 0, 0) == -1 && empty.depth() == 0);
  // An infinite point is refused as not finite and -2^1023 as out of reach, and neither leaves
  // anything in the index.
  EXPECT_EQ(Result::kNotFinite, empty.insert(kInfinity, 0, 0, 0));
  EXPECT_EQ(Result::kOutOfReach, empty.insert(-0x1p1023, 0, 0, 1));
  EXPECT_TRUE(empty.isEmpty() && empty.depth() == 0);
  // A point with 2^1022 in x and -2^1022 in y can still be held.
  EXPECT_EQ(Result::kInserted, empty.insert(0x1p1022, -0x1p1022, 0, 2));
  EXPECT_EQ(2, empty.find(0x1p1022, -0x1p1022, 0));
}

TEST(PositionOctree, LeavesSplitAndTheRootGrowsWithoutLosingPoints) {
  EXPECT_EQ(16, DexSurface::kPositionIndexCapacity);  // surface leaves split on the seventeenth point
  PositionOctree index(DexSurface::kPositionIndexCapacity);
  std::vector<std::array<double, 3>> points;
  for (int i = 0; i < 16; ++i)
    points.push_back({i / 32.0, 0.5, 0.5});
  expectInsertedAndFound(index, points);
  EXPECT_EQ(1, index.depth());
  // The seventeenth point raises the depth to 2, and the earlier points are still found.
  ASSERT_EQ(Result::kInserted, index.insert(-0.5, -0.5, -0.5, 16));
  EXPECT_TRUE(index.depth() == 2 && index.find(-0.5, -0.5, -0.5) == 16 &&
              index.find(15 / 32.0, 0.5, 0.5) == 15);
  PositionOctree borders;  // points on the borders of the root are held after it grows
  expectInsertedAndFound(borders, {{0.5, 0.5, 0.5},
                                   {1.0, 0.0, 0.0},
                                   {-2.0, -2.0, -2.0},
                                   {2.0, 2.0, 2.0},
                                   {-4.0, 4.0, 0.0},
                                   {0.0, -1.0, 1.0}});
  // Points that were never inserted answer -1.
  EXPECT_TRUE(borders.find(8.0, 8.0, 8.0) == -1 && borders.find(-0.5, -0.5, -0.5) == -1);
  PositionOctree far(2);
  points.clear();
  // Scales run from 1e-3 upward by factors of 1e7, staying below 1e300, with two points per scale,
  // so the index must hold points across many magnitudes.
  for (double scale = 1e-3; scale < 1e300; scale *= 1e7) {
    points.push_back({scale, -scale, scale / 3});
    points.push_back({-scale, scale / 7, -scale});
  }
  expectInsertedAndFound(far, points);
  PositionOctree steps(1);  // points one step apart end in a leaf that no longer splits
  double x = 1e6;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(Result::kInserted, steps.insert(x, 1e6, 1e6, i));
    x = std::nextafter(x, 2e6);
  }
  // All forty points are held with capacity 1, and the depth stays below 80.
  EXPECT_TRUE(steps.size() == 40u && steps.depth() < 80);
  // x has already moved one step past the last point, so one step back finds point 39.
  EXPECT_EQ(39, steps.find(std::nextafter(x, 0.0), 1e6, 1e6));
}

}  // namespace
