/*
 * DexDatasetProperties tracks a 3D extent grown one station at a time and a few integer extra
 * values, and derives auto sizes for text, symbols and dashes from that extent. The tests feed
 * stations through updateBorders and compare borders, index 0 being the minimum and 1 the maximum.
 * extentOf builds two-corner extents at height 0 for the size checks, so only the horizontal
 * extent varies.
 */
#include "ieObjects/IEDatasetProperties.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "ieObjects/IENoValue.h"
#include "ieObjects/IEStation.h"
#include "support/PrintString.h"

namespace {

using namespace vyn::ie;

DexStation stationAt(double x, double y, double z) {
  DexStation station;
  station.setPosition(x, y, z);
  return station;
}

// Properties whose extent runs from (minX, minY, 0) to (maxX, maxY, 0).
DexDatasetProperties extentOf(double minX, double minY, double maxX, double maxY) {
  DexDatasetProperties properties;
  properties.updateBorders(stationAt(minX, minY, 0.0));
  properties.updateBorders(stationAt(maxX, maxY, 0.0));
  return properties;
}

// A station without x is ignored entirely, so its y of 100 widens nothing; the first station with
// x and y sets both borders, and later ones widen each axis on its own.
TEST(DexDatasetProperties, TheFirstStationWithHorizontalCoordinatesSetsTheBordersAndLaterOnesWidenThem) {
  DexDatasetProperties properties;
  EXPECT_FALSE(properties.isMinMaxDefined());
  properties.updateBorders(stationAt(kNoValue, 20, 30));
  EXPECT_FALSE(properties.isMinMaxDefined());
  properties.updateBorders(stationAt(10, 20, 30));
  EXPECT_TRUE(properties.isMinMaxDefined());
  EXPECT_EQ(DexPosition3D(10, 20, 30), properties.getBorder(DexDatasetProperties::MIN_BORDER));
  DexStation undefinedHeight = stationAt(12, 22, -4);  // the height counts even when not defined
  undefinedHeight.setHeightUndefined();
  for (const DexStation& station : {stationAt(5, 25, 30), undefinedHeight, stationAt(kNoValue, 100, 100)})
    properties.updateBorders(station);
  EXPECT_EQ(DexPosition3D(5, 20, -4), properties.getBorder(0));
  EXPECT_EQ(DexPosition3D(12, 25, 30), properties.getBorder(DexDatasetProperties::MAX_BORDER));
  // Any index other than 0 or 1 gives a default position.
  EXPECT_TRUE(properties.getBorder(2) == DexPosition3D() && properties.getBorder(-1) == DexPosition3D());
  properties.setExtraValue(2, 7);
  properties.setExtraValue(3, 9);  // outside: ignored
  // Index 3 lies outside the extra values, so the write is dropped and the read gives 0.
  EXPECT_TRUE(properties.getExtraValue(2) == 7 && properties.getExtraValue(3) == 0);
  DexDatasetProperties target;
  target.clone(properties);
  EXPECT_TRUE(target.isMinMaxDefined() && target.getBorder(1) == DexPosition3D(12, 25, 30) &&
              target.getExtraValue(2) == 7);
  properties.reset();  // forgets the extent, keeps the borders until the next station
  EXPECT_FALSE(properties.isMinMaxDefined());
  EXPECT_EQ(0, properties.getExtraValue(2));
  EXPECT_EQ(DexPosition3D(12, 25, 30), properties.getBorder(1));
  properties.updateBorders(stationAt(3, 3, 3));
  EXPECT_EQ(DexPosition3D(3, 3, 3), properties.getBorder(0));
}

// Without an extent the text size is 0.2. The larger horizontal extent decides: 1000 gives 1.0,
// 1500 gives 1.5 and 90000 still gives 1.5, while a zero extent or borders near plus or minus 1e11
// give 0.
TEST(DexDatasetProperties, TextSymbolAndDashSizesFollowTheLargestExtentLeavingOutFarBorders) {
  EXPECT_DOUBLE_EQ(0.2, DexDatasetProperties().calcAutoTextSize());
  for (const auto& [properties, size] : std::initializer_list<std::pair<DexDatasetProperties, double>>{
           {extentOf(0, 0, 1000, 400), 1.0},
           {extentOf(0, 0, 400, 1000), 1.0},
           {extentOf(0, 0, 1500, 10), 1.5},
           {extentOf(0, 0, 90000, 10), 1.5},
           {extentOf(5, 5, 5, 5), 0.0},
           {extentOf(-1e11, -1e11, 1e11, 1e11), 0.0}})
    EXPECT_DOUBLE_EQ(size, properties.calcAutoTextSize());
  double size = -7.0;
  DexDatasetProperties().calcAutoSymbolSize(size);  // left alone without an extent
  EXPECT_EQ(-7.0, size);
  // An extent of 1000 times 0.015 gives 15.
  extentOf(0, 0, 1000, 200).calcAutoSymbolSize(size);
  EXPECT_DOUBLE_EQ(15.0, size);
  extentOf(-1e10, 0, 100, 200).calcAutoSymbolSize(size);  // a far x border: only the y extent counts
  EXPECT_DOUBLE_EQ(200 * 0.015, size);
  extentOf(0, 0, 100, 2e10).calcAutoSymbolSize(size);
  EXPECT_DOUBLE_EQ(100 * 0.015, size);
  extentOf(0, -3e10, 100, 5000).calcAutoSymbolSize(size);
  EXPECT_DOUBLE_EQ(100 * 0.015, size);
  double dash = -1.0;
  double second = -1.0;
  double third = -1.0;
  DexDatasetProperties().calcAutoDashSize(dash, second, third);
  EXPECT_TRUE(dash == -1.0 && second == -1.0 && third == -1.0);
  // An extent of 10 gives a dash of 0.5, the second value two thirds of it and the third minus one
  // third of it.
  extentOf(0, 0, 10, 6).calcAutoDashSize(dash, second, third);
  EXPECT_DOUBLE_EQ(0.5, dash);
  EXPECT_DOUBLE_EQ(1.0 / 3.0, second);
  EXPECT_DOUBLE_EQ(-0.5 / 3.0, third);
  extentOf(0, 0, 1000, 6).calcAutoDashSize(dash, second, third);  // up to one
  EXPECT_DOUBLE_EQ(1.0, dash);
  EXPECT_DOUBLE_EQ(-1.0 / 3.0, third);
}

}  // namespace
