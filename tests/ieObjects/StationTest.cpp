/*
 * Tests stations and offset stations mostly through describe, which prints every property into one
 * line so that each check compares texts. filledStation gives a station whose every property
 * differs from its default, and kFilled is its description. CountingStation overrides shiftValues
 * and reset to show that shiftCoords and reset reach them through the virtual table, and
 * dex_test::vtableEntryOf checks the slot of each method. The tests go through no-value markers,
 * the geoid height, point attribute bits, reset and shift, copy, equality tolerances and the extra
 * values of an offset station.
 */
#include "ieObjects/IEStation.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>

#include "ieObjects/detail/CoordsLog.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VtableSlot.h"

namespace {

using namespace vyn::ie;
namespace detail = vyn::ie::detail;

// Casts any int, negative or past 31 included, so the tests can pass numbers the enum does not
// name.
EPointAttrFlags flag(int number) {
  return static_cast<EPointAttrFlags>(number);
}

// Every property of a station in one line: position, height, flags (H: height defined, X: horizontal
// coordinates defined, G: geoid height defined), attributes, kind, scale, bulge and the texts.
std::string describe(const DexStation& s) {
  std::ostringstream out;
  // The classic locale keeps the number format fixed whatever the global locale is, so the
  // expected texts hold everywhere.
  out.imbue(std::locale::classic());
  out << s.getX() << "," << s.getY() << "," << s.getZ() << " h" << s.getHeight() << " g" << s.getGeoidHeight()
      << " " << (s.isHeightDefined() ? "H" : "-") << (s.isHorizCoordsDefined() ? "X" : "-")
      << (s.isGeoidHeightDefined() ? "G" : "-") << " a" << s.getStationAttrs() << " cs" << s.getCSType()
      << " s" << s.getScaleFactor() << " b" << s.getBulge() << " '" << dex_test::narrow(s.getName().view())
      << "' '" << dex_test::narrow(s.getId().view()) << "' '" << dex_test::narrow(s.getNotes().view())
      << "' '" << dex_test::narrow(s.getTimeStamps().view()) << "'";
  return out.str();
}

std::string describe(const DexOffsetStation& s) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << describe(static_cast<const DexStation&>(s)) << " " << s.getFirstValue() << " '"
      << dex_test::narrow(s.getFirstText().view()) << "' " << s.getSecondValue() << " '"
      << dex_test::narrow(s.getSecondText().view()) << "'";
  // Runs from -1 to kExtraValueCount inclusive, one index past each end of the valid range, so the
  // expected texts show 0 at both ends.
  for (int i = -1; i <= DexOffsetStation::kExtraValueCount; ++i)
    out << " " << s.getExtraValue(i);
  return out.str();
}

// A station with every property set to something other than its default.
DexStation filledStation() {
  // Attribute bit 3 and CS_GEOGRAPHIC replace the defaults, which describe prints as a2 and cs5.
  DexStation station(1u << 3, CS_GEOGRAPHIC);
  // The fourth value is the geoid height, which also becomes the reported height, giving h4 g4 in
  // kFilled.
  station.setPosition(1.0, 2.0, 3.0, 4.0);
  station.setNotes(L"note");
  station.setTimeStamps(L"2024-03-01 12:00");
  station.setName(L"P1");
  station.setId(L"id-1");
  station.setBulge(0.5);
  station.setScaleFactor(0.9996);
  // Removes X from the flags in kFilled while the coordinates 1,2,3 stay.
  station.setHorizCoordsUndefined();
  return station;
}

constexpr const char* kFilled = "1,2,3 h4 g4 H-G a8 cs1 s0.9996 b0.5 'P1' 'id-1' 'note' '2024-03-01 12:00'";

// Counts the calls that reach it through the virtual table.
class CountingStation : public DexStation {
 public:
  // Counts the call and then runs the base version, so the values shift exactly as they would for
  // a plain station.
  void shiftValues(const DexPosition3D& origin, double sx, double sy, double sz, double rotation) override {
    ++shifts;
    DexStation::shiftValues(origin, sx, sy, sz, rotation);
  }
  void reset() override {
    ++resets;
    DexStation::reset();
  }
  int shifts = 0;
  int resets = 0;
};

TEST(DexStation, NoValueMarkersLeaveCoordinatesUndefinedForGood) {
  DexStation station;
  // A no-value marker in x leaves the horizontal coordinates undefined, and the later call with
  // defined values does not set them back, so the flags read H--.
  station.setPosition(kNoValue, 10.0, 5.0);
  station.setPosition(1.0, 2.0, 3.0);  // defined values do not define them again
  EXPECT_EQ("1,2,3 h3 g0 H-- a2 cs5 s1 b0 '' '' '' ''", describe(station));
  DexStation noZ;
  // Markers in y and z leave both the height and the horizontal coordinates undefined.
  noZ.setPosition(DexPosition3D(10.0, kNoValue, kNoValue));
  EXPECT_FALSE(noZ.isHeightDefined() || noZ.isHorizCoordsDefined());
  DexStation noHeight;
  noHeight.setPosition(1.0, 2.0, kNoHeight);
  noHeight.setHeightDefined(true);  // the marker in z wins
  EXPECT_FALSE(noHeight.isHeightDefined());
  noHeight.setZ(0.0);
  // A real z value defines the height again.
  EXPECT_TRUE(noHeight.isHeightDefined());
}

TEST(DexStation, HeightIsZUntilAGeoidHeightIsDefined) {
  DexStation station;
  station.setPosition(1.0, 2.0, 3.0);
  // Defining a geoid height makes it the reported height while z stays 3.
  station.setGeoidHeight(47.5);
  EXPECT_EQ("1,2,3 h47.5 g47.5 HXG a2 cs5 s1 b0 '' '' '' ''", describe(station));
  station.setGeoidHeightDefined(false);
  // With the geoid height undefined, the height falls back to z.
  EXPECT_EQ(station.getHeight(), 3.0);
  // The fourth argument sets the geoid height and defines it again, here with a negative value.
  station.setPosition(1.0, 2.0, 3.0, -12.5);
  EXPECT_EQ("1,2,3 h-12.5 g-12.5 HXG a2 cs5 s1 b0 '' '' '' ''", describe(station));
}

TEST(DexStation, PointAttributesAreBitsModulo32AndMoreThanOneExclusiveFlagIsLogged) {
  dex_test::LogCapture log;
  DexStation station;  // flag 1
  station.addPointAttr(flag(1));
  station.addPointAttr(flag(0));
  station.addPointAttr(flag(17));
  EXPECT_EQ(log.size(), 0u);
  // Flag n sets bit n, so flags 0, 1 and 17 add bits 0 and 17 to the default bit 1.
  EXPECT_EQ(station.getStationAttrs(), (1u << 0) | (1u << 1) | (1u << 17));
  DexStation modulo(0);
  modulo.addPointAttr(flag(35));  // without any exclusive flag: logged
  // Flag 35 sets bit 35 mod 32 = 3, so flag 67 (67 mod 32 = 3) finds that bit too, while flag 2
  // does not.
  EXPECT_TRUE(modulo.hasPointAttr(flag(3)) && modulo.hasPointAttr(flag(67)) && !modulo.hasPointAttr(flag(2)));
  modulo.addPointAttr(flag(1));  // a second exclusive flag: logged, both bits kept
  EXPECT_EQ(modulo.getStationAttrs(), (1u << 3) | (1u << 1));
  EXPECT_EQ(log.count(detail::kCoordsLogSource, detail::kExclusivePointAttrsLine), 1);
  // Sets bit 31 directly, without addPointAttr.
  modulo.setStationAttrs(1u << 31);
  EXPECT_TRUE(modulo.hasPointAttr(flag(-1)));  // 0xFFFFFFFF modulo 32 is 31
  DexStation none(0);
  none.addPointAttr(flag(5));
  EXPECT_EQ(log.count(detail::kCoordsLogSource, detail::kExclusivePointAttrsLine), 2);
}

TEST(DexStation, ResetKeepsAttributesKindAndScaleAndShiftMovesTheGeoidHeightToo) {
  CountingStation counting;
  DexStation& station = counting;
  // Assigning through the base reference keeps the CountingStation's virtual table, so the later
  // calls are still counted.
  station = filledStation();
  station.setHeightUndefined();
  // reset zeroes the position, heights, bulge and texts but keeps the attributes a8, kind cs1 and
  // scale 0.9996, and defines the height and the horizontal coordinates again.
  station.reset();
  EXPECT_EQ("0,0,0 h0 g0 HX- a8 cs1 s0.9996 b0 '' '' '' ''", describe(station));
  station.setPosition(1.0, 2.0, 3.0, 10.0);
  // Scaling by 2, 2 and 3 from the origin with no turn gives x = 100 + 2·1 = 102, y = 200 + 2·2 =
  // 204 and z = 5 + 3·3 = 14, and the geoid height goes the same way as z: 5 + 3·10 = 35.
  station.shiftCoords(DexPosition3D(100.0, 200.0, 5.0), 2.0, 2.0, 3.0, 0.0);
  EXPECT_EQ("102,204,14 h35 g35 HXG a8 cs1 s0.9996 b0 '' '' '' ''", describe(station));
  EXPECT_EQ(counting.shifts + counting.resets, 2);  // through the virtual table
  DexStation undefinedGeoid;
  undefinedGeoid.setPosition(0.0, 1.0, 2.0);
  // The quarter turn takes (0, 1) to (-1, 0), and adding (5, 5) gives (4, 5). z becomes 7 + 1·2 =
  // 9, and the undefined geoid height 0 is shifted to 7 as well.
  undefinedGeoid.shiftCoords(DexPosition3D(5.0, 5.0, 7.0), 1.0, 1.0, 1.0,
                             90.0);  // a quarter turn about (5, 5)
  EXPECT_EQ("4,5,9 h9 g7 HX- a2 cs5 s1 b0 '' '' '' ''", describe(undefinedGeoid));
  const auto shiftValues = dex_test::vtableEntryOf(&DexStation::shiftValues);
  // vtableEntryOf answers nothing where the layout cannot be read, and the slot checks are then
  // skipped.
  if (!shiftValues) GTEST_SKIP() << "virtual table layout not observable";
  EXPECT_EQ(*shiftValues, 2);  // entries 0 and 1 are the destructor
  EXPECT_EQ(dex_test::vtableEntryOf(&DexStation::reset), 3);
  EXPECT_EQ(dex_test::vtableEntryOf(&DexStation::shiftCoords), 4);
}

TEST(DexStation, CopyTakesEverythingButTheCoordinatesAndCopiesAreIndependent) {
  DexStation target;
  target.setPosition(7.0, 8.0, 9.0);
  // copy takes every property except x, y and z, so the target keeps 7,8,9 and takes the flags
  // H-G, the geoid height 4 and all the texts.
  target.copy(filledStation());
  EXPECT_EQ("7,8,9 h4 g4 H-G a8 cs1 s0.9996 b0.5 'P1' 'id-1' 'note' '2024-03-01 12:00'", describe(target));
  target.copy(DexStation());  // keeps the geoid height, which the source does not define
  // The kept geoid height 4 is now undefined, so the height reads z, which is 9.
  EXPECT_EQ("7,8,9 h9 g4 HX- a2 cs5 s1 b0 '' '' '' ''", describe(target));
  const DexStation copy(filledStation());
  DexStation assigned;
  assigned = copy;
  EXPECT_EQ(kFilled, describe(copy));

  EXPECT_EQ(kFilled, describe(assigned));
  DexStation& alias = assigned;
  // Self-assignment through an alias leaves every property as it was.
  assigned = alias;
  EXPECT_EQ(kFilled, describe(assigned));
  DexStation noHeight;
  noHeight.setPosition(1.0, 2.0, kNoHeight);
  target.copy(noHeight);
  target.setZ(5.0);
  EXPECT_FALSE(target.isHeightDefined());  // the source's marker became the target's flag
}

TEST(DexStation, EqualityComparesTextsFlagsHeightsAndBulgeWithin1e12) {
  using Change = void (*)(DexStation&);
  // Pairs each change with whether it must make the stations differ. The id, kind, scale and
  // horizontal flag are not compared, and geoid height and bulge differences below 1e-12 are
  // ignored. Texts are compared with case, and a change in attributes or in the height flags
  // counts.
  const std::pair<Change, bool> changes[] = {
      {[](DexStation& s) { s.setId(L"other"), s.setCSType(CS_GRID), s.setScaleFactor(2.0); }, false},
      {[](DexStation& s) { s.setHorizCoordsDefined(true); }, false},
      {[](DexStation& s) { s.setGeoidHeight(4.0 + 0.9e-12), s.setBulge(0.5 - 0.9e-12); }, false},
      {[](DexStation& s) { s.setNotes(L"Note"); }, true},
      {[](DexStation& s) { s.setTimeStamps(L""); }, true},
      {[](DexStation& s) { s.setName(L"p1"); }, true},
      {[](DexStation& s) { s.setStationAttrs(0); }, true},
      {[](DexStation& s) { s.setHeightUndefined(); }, true},
      {[](DexStation& s) { s.setGeoidHeightDefined(false); }, true},
      {[](DexStation& s) { s.setGeoidHeight(4.1); }, true},
      {[](DexStation& s) { s.setBulge(0.5 + 2e-12); }, true},
      {[](DexStation& s) { s.setX(1.0 + 1e-12); }, true}};
  for (const auto& [change, differs] : changes) {
    DexStation changed = filledStation();
    change(changed);
    EXPECT_EQ(differs, filledStation() != changed);
    // Both operators are checked, so that != stays the negation of ==.
    EXPECT_EQ(differs, !(filledStation() == changed));
  }
  DexStation a;
  DexStation c;
  a.setGeoidHeight(1.0);
  c.setGeoidHeight(2.0);
  a.setGeoidHeightDefined(false);
  c.setGeoidHeightDefined(false);
  c.setBulge(-0.9e-12);
  EXPECT_EQ(a, c);     // undefined geoid heights are not compared
  c.setBulge(-1e-12);  // exactly the tolerance apart
  EXPECT_NE(a, c);
}

TEST(DexOffsetStation, AddsFourteenValuesThatItsOwnCopyTakes) {
  DexOffsetStation source;
  source.setPosition(1.0, 2.0, 3.0);
  source.setName(L"S1");
  source.setFirstValue(1.5);
  source.setFirstText(L"left");
  source.setSecondValue(-2.5);
  source.setSecondText(L"right");
  for (int i = -1; i <= DexOffsetStation::kExtraValueCount; ++i)
    source.setExtraValue(i, 10.0 + i);  // outside the ten, ignored and read as 0
  const std::string values = " 1.5 'left' -2.5 'right' 0 10 11 12 13 14 15 16 17 18 19 0";
  EXPECT_EQ("1,2,3 h3 g0 HX- a2 cs5 s1 b0 'S1' '' '' ''" + values, describe(source));
  DexOffsetStation target;
  target.setName(L"T");
  target.copy(source);  // the added values only
  // The target keeps its own position and name, and only the offset values and texts come over.
  EXPECT_EQ("0,0,0 h0 g0 HX- a2 cs5 s1 b0 'T' '' '' ''" + values, describe(target));
  DexOffsetStation stationOnly;
  stationOnly.setFirstValue(3.0);
  stationOnly.copy(static_cast<const DexStation&>(source));  // the station's properties only
  EXPECT_EQ("0,0,0 h0 g0 HX- a2 cs5 s1 b0 'S1' '' '' '' 3 '' 0 '' 0 0 0 0 0 0 0 0 0 0 0 0",
            describe(stationOnly));
  // Assignment copies the station part too, whatever attributes and kind the target was built
  // with.
  DexOffsetStation assigned(0, CS_GROUND);
  assigned = source;
  EXPECT_EQ(describe(source), describe(assigned));
}

}  // namespace
