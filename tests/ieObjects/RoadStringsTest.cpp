/*
 * Tests how a road string set decides whether an alignment part is used, and how road strings and
 * their sets refuse null entries. The local named helper builds a part by value and gives it a
 * name, so separate objects with the same kind and name can stand in for one another. The first
 * test checks one road string against a list of parts, then asks the same question through an
 * alignment that holds the set. The second test checks that null pairs and null road strings are
 * dropped and logged.
 */
#include "ieObjects/IERoadStrings.h"

#include <gtest/gtest.h>

#include "ieObjects/IEAlignment.h"
#include "ieObjects/IECrossSections.h"
#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEVerticalAlignment.h"
#include "ieObjects/detail/AlignmentPartsLog.h"
#include "support/LogCapture.h"

namespace {

using namespace vyn::ie;  // NOLINT(google-build-using-namespace): the test names many road classes

template <class Part>
Part named(const wchar_t* name) {
  Part part;
  part.setName(name);
  return part;
}

TEST(RoadStringSet, ReportsPartsUsedByKindAndNameOfItsPairs) {
  const auto h1 = named<DexHorizontalAlignment>(L"H1");
  const auto v1 = named<DexVerticalAlignment>(L"P1");
  const auto otherV1 = named<DexVerticalAlignment>(L"P1");
  const auto lowerV1 = named<DexVerticalAlignment>(L"p1");
  const auto horizontalP1 = named<DexHorizontalAlignment>(L"P1");
  const auto verticalH1 = named<DexVerticalAlignment>(L"H1");
  DexCrossSectionSet sections(false);
  sections.setName(L"P1");
  DexRoadStringSet set;
  auto* const roadString = new DexRoadString;
  roadString->addRoadStringPair(new DexRoadStringPair(nullptr, &v1));
  roadString->addRoadStringPair(new DexRoadStringPair(&h1, nullptr));
  roadString->setStaStart(12.5);
  set.addRoadString(roadString);
  // A part counts as used when a pair holds a part of the same kind with exactly that name.
  // otherV1 matches although it is another object, but the lower-case name, the other kind, the
  // cross-section set and null do not.
  const struct {
    const IDexAlignmentPart* part;
    bool used;
  } cases[] = {
      {&v1, true},          {&otherV1, true}, {&lowerV1, false}, {&sections, false}, {&horizontalP1, false},
      {&verticalH1, false}, {nullptr, false}, {&h1, true}};
  for (const auto& c : cases)
    EXPECT_EQ(c.used, set.isAlignmentPartUsed(c.part));
  // A set with no road strings uses nothing.
  EXPECT_FALSE(DexRoadStringSet().isAlignmentPartUsed(&v1));

  DexAlignment alignment;  // an alignment finds the parts its road strings name
  alignment.setAlignmentPart(&set);
  // Here the part is reported as included only when the second argument is true.
  EXPECT_TRUE(alignment.isAlignPartIncluded(&otherV1, true) &&
              !alignment.isAlignPartIncluded(&otherV1, false));
  EXPECT_EQ(12.5, set.getRoadStringAt(0)->getStaStart());
}

TEST(RoadStrings, RefuseNullEntriesWithAnErrorLogRecord) {
  dex_test::LogCapture log;
  DexRoadString roadString;
  roadString.addRoadStringPair(nullptr);
  DexRoadStringSet set;
  set.addRoadString(nullptr);
  EXPECT_TRUE(roadString.getNumberOfRoadStringPairs() == 0 && set.getNumberOfRoadStrings() == 0);
  // Each null entry gives one record, and the two records are at two distinct places of the
  // alignment parts log source.
  EXPECT_EQ(1, log.count(detail::kAlignmentPartsLogSource, 831));
  EXPECT_EQ(1, log.count(detail::kAlignmentPartsLogSource, 832));
}

}  // namespace
