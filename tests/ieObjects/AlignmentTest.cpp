/*
 * Checks DexAlignment's part list, its per-kind lookup, its error logging, and its station
 * interval and corridor offsets. Parts are listed in the order they were set, duplicates included,
 * while getAlignmentPart answers with the first part set of each kind. Inclusion is tested by
 * pointer identity.
 */
#include "ieObjects/IEAlignment.h"

#include <gtest/gtest.h>

#include <limits>

#include "ieObjects/detail/AlignmentLog.h"
#include "support/LogCapture.h"

namespace {

using vyn::ie::DexAlignment;
using vyn::ie::DexHorizontalAlignment;
using vyn::ie::DexVerticalAlignment;
using vyn::ie::IDexAlignmentPart;
namespace detail = vyn::ie::detail;

constexpr const wchar_t* kSource = detail::kAlignmentLogSource;

TEST(DexAlignment, FirstPartOfAKindIsThePrimaryOneAndEveryPartIsIncluded) {
  DexHorizontalAlignment first;
  DexHorizontalAlignment second;
  second.setName(L"H");
  DexHorizontalAlignment namesake;
  namesake.setName(L"H");
  DexVerticalAlignment vertical;
  DexAlignment alignment;
  // An empty alignment includes nothing.
  EXPECT_FALSE(alignment.isAlignPartIncluded(&first, false));
  // first appears twice, so the count of 4 shows a repeated part is listed again. second is
  // horizontal too but never replaces first as the primary one.
  IDexAlignmentPart* const listed[] = {&first, &vertical, &second, &first};
  for (IDexAlignmentPart* part : listed)
    alignment.setAlignmentPart(part);
  EXPECT_TRUE(alignment.getAlignmentPart(IDexAlignmentPart::HORIZONTAL_ALIGNMENT) == &first &&
              alignment.getAlignmentPart(IDexAlignmentPart::VERTICAL_ALIGNMENT) == &vertical &&
              alignment.getAlignmentPart(IDexAlignmentPart::CROSS_SECTION_SET) == nullptr);
  ASSERT_EQ(4, alignment.getNumberOfAlignmentParts());
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(listed[i], alignment.getAlignmentPartAt(i));
  EXPECT_EQ(nullptr, alignment.getAlignmentPartAt(4));
  // Both values of the deep flag give the same answers here.
  for (const bool deep : {false, true}) {
    EXPECT_TRUE(alignment.isAlignPartIncluded(&second, deep));
    EXPECT_FALSE(alignment.isAlignPartIncluded(&namesake, deep));  // by identity, not by name
    EXPECT_FALSE(alignment.isAlignPartIncluded(nullptr, deep));
  }
}

TEST(DexAlignment, NullPartsAndUnknownKindsAreReported) {
  const dex_test::LogCapture log;
  DexAlignment alignment;
  alignment.setAlignmentPart(nullptr);
  EXPECT_EQ(nullptr, alignment.getAlignmentPart(4));
  EXPECT_EQ(nullptr, alignment.getAlignmentPart(-1));
  EXPECT_EQ(1, log.count(kSource, detail::kAlignmentNullPartLine));
  // Kinds 4 and -1 each log one part-type line; the null part logs once under its own line.
  EXPECT_EQ(2, log.count(kSource, detail::kAlignmentPartTypeLine));
}

TEST(DexAlignment, StationIntervalMustBePositiveAndNaNClearsACorridorOffset) {
  DexAlignment alignment;
  double interval = -1.0;
  // Nothing can be read before an interval is set, and zero is refused. The later -5 is refused
  // too and leaves 20 in place.
  EXPECT_FALSE(alignment.getStnInterval(interval) || alignment.setStnInterval(0.0));
  EXPECT_TRUE(alignment.setStnInterval(20.0));
  EXPECT_FALSE(alignment.setStnInterval(-5.0));
  EXPECT_TRUE(alignment.getStnInterval(interval) && interval == 20.0);
  alignment.setCorridorLeftOffset(3.5);
  EXPECT_TRUE(alignment.hasCorridorLeftOffset() && alignment.getCorridorLeftOffset() == 3.5);
  // NaN clears the left offset, which then reads 0.0; a negative right offset is still taken.
  alignment.setCorridorLeftOffset(std::numeric_limits<double>::quiet_NaN());
  alignment.setCorridorRightOffset(-2.0);
  EXPECT_TRUE(!alignment.hasCorridorLeftOffset() && alignment.getCorridorLeftOffset() == 0.0);
  EXPECT_TRUE(alignment.hasCorridorRightOffset());
}
}  // namespace
