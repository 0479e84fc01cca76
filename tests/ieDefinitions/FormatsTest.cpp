/*
 * Checks the single-format types on their own, without the registry. DexFlags is a set stored in
 * one 64-bit mask where value v is bit v and values outside 0 to 63 are ignored. The direction and
 * configuration filter, compareCommonData, is checked on data kinds, including which virtual
 * operations it asks and their order in the virtual table. Data kinds are grouped as point, line
 * or road data, and DexFormat's GUID text, extension, unit sets and id comparison are checked on
 * formats that differ only in what each check needs.
 */
#include "ieDefinitions/IEFormats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ieDefinitions/IEFlags.h"
#include "support/LogCapture.h"
#include "support/PrintString.h"
#include "support/VtableSlot.h"

namespace {

using namespace vyn::ie;
using Configurations = DexFlags<DexCommonType::ESupportedConfigurations>;
using Modes = DexFlags<DexCommonType::EUsingModes>;
using Kinds = DexFlags<EDexDataType>;

constexpr const wchar_t* kDwgGuid = L"{E1EE3440-4E57-491C-B580-2CC94DFDCD82}";
// All three configurations, so a kind built with it passes any configuration query.
const Configurations kAll{DexCommonType::REGULAR, DexCommonType::ONBOARD, DexCommonType::JAPAN};
const Configurations kRegularOnboard{DexCommonType::REGULAR, DexCommonType::ONBOARD};

GUID guidOf(const wchar_t* text) {
  GUID guid;
  EXPECT_EQ(S_OK, CLSIDFromString(text, &guid));
  return guid;
}

// A Points kind with no using modes; only the direction and configurations vary.
DexDataType kind(DexCommonType::EDataDirections direction, Configurations configurations = kAll) {
  return DexDataType(POINTS, L"Points", direction, configurations, {});
}

// Formats that differ only in their distance and angle unit sets.
DexFormat formatWithUnits(DexFlags<EDistUnits> distance, DexFlags<EAngleUnits> angle) {
  return DexFormat(guidOf(kDwgGuid), L"Units", DexCommonType::EXPORT_ONLY, L"ExportParsers", L"", L"U", L"u",
                   L"U Files (*.u)|", kAll, {}, POINTS, distance, angle, {});
}

TEST(DexFlags, ValueVIsBitVAndValuesOutsideTheMaskAreNeverMembers) {
  // MULTIPLE has value 22, so its mask is 1 << 22.
  EXPECT_EQ(std::uint64_t{1} << 22, Kinds(MULTIPLE).getMask());
  Kinds set{LINES, SURFACES};
  // LINES is bit 2 and SURFACES bit 10, giving mask 1028.
  EXPECT_EQ((std::uint64_t{1} << 2) | (std::uint64_t{1} << 10), set.getMask());
  EXPECT_EQ(set, Kinds::fromMask(set.getMask()));
  const Kinds joined = Kinds(POINTS) | LINES;
  EXPECT_TRUE(joined.has(POINTS) && joined.has(LINES) && !joined.has(AREAS) && joined.count() == 2);
  set |= joined;
  set.add(MULTIPLE).remove(SURFACES).remove(AREAS);
  EXPECT_EQ((Kinds{POINTS, LINES, MULTIPLE}), set);
  set.clear();
  EXPECT_TRUE(set.isEmpty());
  // -1 and 64 fall outside the 64 bits and are ignored, so only 63 joins and the count is 1.
  set.add(static_cast<EDexDataType>(-1))
      .add(static_cast<EDexDataType>(64))
      .add(static_cast<EDexDataType>(63));
  EXPECT_EQ(1, set.count());
  EXPECT_TRUE(set.has(static_cast<EDexDataType>(63)) && !set.has(static_cast<EDexDataType>(64)));
  // Removing an out-of-range value changes nothing.
  set.remove(static_cast<EDexDataType>(-1));
  EXPECT_EQ(1, set.count());
  constexpr Kinds kPoints{POINTS, POINT_LISTS};
  // The set is usable in constant expressions and is no larger than its mask.
  static_assert(kPoints.count() == 2 && kPoints.has(POINT_LISTS) && sizeof(Kinds) == sizeof(std::uint64_t));
}

TEST(DexCommonType, FiltersByDirectionAndEveryConfigurationAsked) {
  const DexDataType both = kind(DexCommonType::IMPORT_AND_EXPORT);
  const DexDataType importOnly = kind(DexCommonType::IMPORT_ONLY);
  const DexDataType exportOnly = kind(DexCommonType::EXPORT_ONLY);
  for (const auto direction :
       {DexCommonType::IMPORT_ONLY, DexCommonType::EXPORT_ONLY, DexCommonType::IMPORT_AND_EXPORT}) {
    EXPECT_TRUE(both.compareCommonData(direction, {}, {}));
    EXPECT_EQ(importOnly.compareCommonData(direction, {}, {}), direction == DexCommonType::IMPORT_ONLY);
    EXPECT_EQ(exportOnly.compareCommonData(direction, {}, {}), direction == DexCommonType::EXPORT_ONLY);
  }
  const Configurations regularJapan{DexCommonType::REGULAR, DexCommonType::JAPAN};
  // Every configuration asked must be supported: a kind without JAPAN fails a query for REGULAR
  // and JAPAN.
  EXPECT_TRUE(kind(DexCommonType::IMPORT_AND_EXPORT, kAll)
                  .compareCommonData(DexCommonType::IMPORT_ONLY, regularJapan, {}));
  EXPECT_FALSE(kind(DexCommonType::IMPORT_AND_EXPORT, kRegularOnboard)
                   .compareCommonData(DexCommonType::IMPORT_ONLY, regularJapan, {}));
  EXPECT_TRUE(
      kind(DexCommonType::IMPORT_AND_EXPORT, {}).compareCommonData(DexCommonType::IMPORT_ONLY, {}, {}));
  // A kind with no configurations passes only a query that asks for none.
  EXPECT_FALSE(kind(DexCommonType::IMPORT_AND_EXPORT, {})
                   .compareCommonData(DexCommonType::IMPORT_ONLY, DexCommonType::REGULAR, {}));
  const auto fourth = static_cast<DexCommonType::ESupportedConfigurations>(3);  // not consulted
  EXPECT_TRUE(kind(DexCommonType::IMPORT_AND_EXPORT, DexCommonType::REGULAR)
                  .compareCommonData(DexCommonType::IMPORT_ONLY, fourth, {}));
  // The using modes are filtered through the registry's data kinds (DataKindFilters).
  // An unknown query direction is logged and passes that step; the later steps still apply.
  const dex_test::LogCapture log;
  const auto unknown = static_cast<DexCommonType::EDataDirections>(7);
  // An unknown direction passes that step, but the configuration step still rejects a kind without
  // JAPAN.
  EXPECT_TRUE(importOnly.compareCommonData(unknown, {}, {}));
  EXPECT_FALSE(
      kind(DexCommonType::IMPORT_ONLY, kRegularOnboard).compareCommonData(unknown, DexCommonType::JAPAN, {}));
  EXPECT_EQ(2, log.count(L"ieDefinitions\\IEFormats", 62));
  EXPECT_EQ(2u, log.size());
  EXPECT_TRUE(log.records().front().message.empty());
}

// A data kind whose configuration and mode answers are its own, to show that the filter asks the
// virtual operations.
class EverywhereDataType : public DexDataType {
 public:
  // The stored configurations are empty, yet the override answers every configuration as
  // supported.
  EverywhereDataType() : DexDataType(POINTS, L"Everywhere", IMPORT_ONLY, {}, EXPORT_IN_JAPAN) {}
  bool isConfigurationSupported(ESupportedConfigurations) const override { return true; }
  bool isUsingModeApplied(EUsingModes) const override { return false; }
};

TEST(DexCommonType, TheFilterAsksTheVirtualOperationsInTheirSlotOrder) {
  const EverywhereDataType everywhere;
  // Passing a query for all configurations proves the filter calls the override rather than the
  // stored set.
  EXPECT_TRUE(everywhere.compareCommonData(DexCommonType::IMPORT_ONLY, kAll, {}));
  EXPECT_TRUE(everywhere.getConfigurations().isEmpty());
  EXPECT_EQ(Modes(DexCommonType::EXPORT_IN_JAPAN), everywhere.getUsingModes());
  // Without a known table layout the slot checks are skipped.
  if (!dex_test::vtableEntryOf(&DexCommonType::getName)) GTEST_SKIP() << "virtual table layout unknown here";
  EXPECT_EQ(0, dex_test::vtableEntryOf(&DexCommonType::getName));
  EXPECT_EQ(1, dex_test::vtableEntryOf(&DexCommonType::getDataDirections));
  EXPECT_EQ(2, dex_test::vtableEntryOf(&DexCommonType::isConfigurationSupported));
  EXPECT_EQ(3, dex_test::vtableEntryOf(&DexCommonType::isUsingModeApplied));
  EXPECT_EQ(3, dex_test::vtableEntryOf(&DexFormat::isUsingModeApplied));  // the subclasses add none
}

TEST(DexDataType, GroupsItsKindAsPointLineOrRoadData) {
  for (int value = 0; value < kDexDataTypeCount; ++value) {
    const auto type = static_cast<EDexDataType>(value);
    const DexDataType kindOf(type, L"", DexCommonType::IMPORT_ONLY, {}, {});
    // MULTIPLE belongs to all three groups.
    EXPECT_EQ(kindOf.isPointDataType(), type == POINTS || type == POINT_LISTS || type == MULTIPLE) << value;
    EXPECT_EQ(kindOf.isLineDataType(), type == LINES || type == MULTIPLE) << value;
    EXPECT_EQ(kindOf.isRoadDataType(), type == PARCELS || type == H_ALIGNMENTS || type == V_ALIGNMENTS ||
                                           type == X_SECTIONS || type == ROADS || type == MULTIPLE)
        << value;
  }
}

// The fields read back as built through every row of the built-in table (its golden copy); these are
// the answers with a rule of their own.
TEST(DexFormat, WritesItsGuidUpperCaseDotsItsExtensionAndComparesIdsByGuid) {
  const std::unique_ptr<DexFormat> format(
      new DexFormat(formatWithUnits(EDistUnits::METERS, EAngleUnits::DECDEG)));
  const DexFormat lowerCase(guidOf(L"{e1ee3440-4e57-491c-b580-2cc94dfdcd82}"), L"Civil 3D",
                            DexCommonType::IMPORT_ONLY, L"", L"", L"", L"", L"", kAll, {}, {}, {}, {}, {});
  // A lower-case GUID is written in upper case.
  EXPECT_EQ(L"{E1EE3440-4E57-491C-B580-2CC94DFDCD82}", lowerCase.getGuidAsString());
  EXPECT_TRUE(format->getExtension(true) == L".u" && format->getExtension(false) == L"u");
  EXPECT_EQ(L"", lowerCase.getExtension(true));  // a dot only when there is an extension
  EXPECT_TRUE(format->isDistUnitsTypeSupported(EDistUnits::METERS) &&
              !format->isDistUnitsTypeSupported(EDistUnits::USFEET));
  EXPECT_TRUE(format->isAngleUnitsTypeSupported(EAngleUnits::DECDEG) &&
              !format->isAngleUnitsTypeSupported(EAngleUnits::ANY_UNITS));
  EXPECT_TRUE(format->areDistUnitsUsed() && format->areAngleUnitsUsed());
  // Empty unit sets count as not used.
  EXPECT_FALSE(lowerCase.areDistUnitsUsed() || lowerCase.areAngleUnitsUsed());
  // Ids match with case ignored but only with the braces present.
  for (const wchar_t* same :
       {L"{e1ee3440-4e57-491c-b580-2cc94dfdcd82}", L"{E1EE3440-4E57-491c-B580-2CC94DFDCD82}"})
    EXPECT_TRUE(format->isIdEqual(same));
  for (const wchar_t* other :
       {L"E1EE3440", L"E1EE3440-4E57-491C-B580-2CC94DFDCD82", L"{E1EE3440-4E57-491C-B580-2CC94DFDCD83}", L""})
    EXPECT_FALSE(format->isIdEqual(other)) << other;
  EXPECT_FALSE(format->isIdEqual(nullptr));
  // Two different GUIDs never compare equal.
  EXPECT_FALSE(format_id::isFormatIdEqual(kDwgGuid, L"{79241EB7-2DDB-4fbf-A677-8E0DB4DF8204}"));
}

TEST(DexFormat, NeedsAUnitChoiceForAnyUnitOrMoreThanOne) {
  // One unit of each kind, or none, leaves nothing to choose.
  EXPECT_FALSE(formatWithUnits({}, {}).hasUnitsToSelect() ||
               formatWithUnits(EDistUnits::METERS, {}).hasUnitsToSelect() ||
               formatWithUnits({}, EAngleUnits::DECDEG).hasUnitsToSelect() ||
               formatWithUnits(EDistUnits::USFEET, EAngleUnits::DECDEG).hasUnitsToSelect());
  // Two units of one kind, or ANY_UNITS in either set, needs a choice.
  EXPECT_TRUE(formatWithUnits({EDistUnits::METERS, EDistUnits::USFEET}, {}).hasUnitsToSelect() &&
              formatWithUnits({}, {EAngleUnits::RADIANS, EAngleUnits::DECDEG}).hasUnitsToSelect() &&
              formatWithUnits(EDistUnits::ANY_UNITS, {}).hasUnitsToSelect() &&
              formatWithUnits(EDistUnits::METERS, EAngleUnits::ANY_UNITS).hasUnitsToSelect());
}

}  // namespace
