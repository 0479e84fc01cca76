/*
 * Checks that DexAlignmentPartsDictionary keeps parts in per-kind lists in order of addition,
 * deletes each part it holds once when it is destroyed, refuses and logs null parts and unknown
 * kinds, and answers start-point lookups. TestPart stores its kind as a plain int, so a test can
 * give it a kind outside the enum. Its destructor bumps an optional shared counter, which is how
 * the tests measure ownership.
 */
#include "ieObjects/IEAlignmentPartsDictionary.h"

#include <gtest/gtest.h>

#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEVerticalAlignment.h"
#include "ieObjects/detail/AlignmentPartsLog.h"
#include "support/LogCapture.h"

namespace {

using namespace vyn::ie;
// Source under which the dictionary's log lines are counted in the logging test.
constexpr const wchar_t* kLogSource = detail::kAlignmentPartsLogSource;

// A part of any kind (also one outside the table) that counts its deletions.
class TestPart : public IDexAlignmentPart {
 public:
  TestPart(int kind, const wchar_t* name, int* deletions = nullptr) : kind_(kind), deletions_(deletions) {
    setName(name);
  }
  // Counting in the destructor lets the final count show that each held part was deleted exactly
  // once, not twice.
  ~TestPart() override {
    if (deletions_ != nullptr) ++*deletions_;
  }
  EDexAlignmentPartType getType() const override { return static_cast<EDexAlignmentPartType>(kind_); }

 private:
  int kind_;
  int* deletions_;
};

TEST(AlignmentPartsDictionary, KeepsEachKindInOrderOfAdditionAndDeletesThemAll) {
  int deletions = 0;
  {
    // Scoped so the dictionary's destructor runs before deletions is read. The count of 3 is
    // first, second (added twice but held once) and the road string set part.
    DexAlignmentPartsDictionary dictionary;
    auto* const first = new TestPart(IDexAlignmentPart::VERTICAL_ALIGNMENT, L"V", &deletions);
    auto* const second = new TestPart(IDexAlignmentPart::VERTICAL_ALIGNMENT, L"V", &deletions);
    // Names are not checked here; a part held already is not taken twice.
    EXPECT_TRUE(
        dictionary.addAlignmentPart(first) && dictionary.addAlignmentPart(second) &&
        dictionary.addAlignmentPart(second) &&
        dictionary.addAlignmentPart(new TestPart(IDexAlignmentPart::ROAD_STRING_SET, L"V", &deletions)));
    EXPECT_EQ(0, dictionary.getNumberOfElements(IDexAlignmentPart::HORIZONTAL_ALIGNMENT));
    EXPECT_EQ(2, dictionary.getNumberOfElements(IDexAlignmentPart::VERTICAL_ALIGNMENT));
    // Index 2 is one past the two parts held for that kind, so null comes back instead of a
    // failure.
    EXPECT_TRUE(dictionary.getAlignmentPartAt(1, 1) == second &&
                dictionary.getAlignmentPartAt(1, 2) == nullptr);
    // Both parts are named V and the first one added wins. The match is case-sensitive and limited
    // to the kind asked for.
    EXPECT_EQ(first, dictionary.findAlignmentPart(IDexAlignmentPart::VERTICAL_ALIGNMENT, L"V"));
    EXPECT_TRUE(dictionary.findAlignmentPart(IDexAlignmentPart::VERTICAL_ALIGNMENT, L"v") == nullptr &&
                dictionary.findAlignmentPart(IDexAlignmentPart::CROSS_SECTION_SET, L"V") == nullptr);
  }
  EXPECT_EQ(3, deletions);
}

TEST(AlignmentPartsDictionary, NullPartsAndUnknownKindsAreLogged) {
  const dex_test::LogCapture log;
  DexAlignmentPartsDictionary dictionary;
  EXPECT_FALSE(dictionary.addAlignmentPart(nullptr));
  // Kind 7 is outside the table, so the add fails and the stack object stays with its owner
  // instead of being deleted by the dictionary.
  TestPart unknown(7, L"X");
  EXPECT_FALSE(dictionary.addAlignmentPart(&unknown));  // left to its owner
  EXPECT_TRUE(dictionary.getNumberOfElements(4) == -1 && dictionary.getNumberOfElements(-1) == -1);
  EXPECT_TRUE(dictionary.getAlignmentPartAt(4, 0) == nullptr &&
              dictionary.findAlignmentPart(4, L"") == nullptr);
  EXPECT_EQ(1, log.count(kLogSource, detail::kPartsNullPartLine));
  // Five unknown-kind lines: the refused add, both counts, the indexed read and the find.
  EXPECT_EQ(5, log.count(kLogSource, detail::kPartsUnknownKindLine));
}

TEST(AlignmentPartsDictionary, StartPointsOfHorizontalAndVerticalAlignmentsOnlyCount) {
  // Declared before the dictionary so the points outlive it; the dictionary deletes parts that
  // still point at them.
  DexDesignPoint points[3];
  DexAlignmentPartsDictionary dictionary;
  IDexAlignmentPart* const parts[] = {new DexHorizontalAlignment(), new DexVerticalAlignment(),
                                      new TestPart(IDexAlignmentPart::CROSS_SECTION_SET, L"C")};
  const wchar_t* const names[] = {L"100", L"200", L"300"};
  dictionary.addAlignmentPart(new DexHorizontalAlignment());  // without start point
  for (int i = 0; i < 3; ++i) {
    points[i].setName(names[i]);
    parts[i]->setStartPoint(&points[i]);
    dictionary.addAlignmentPart(parts[i]);
  }
  EXPECT_TRUE(dictionary.isPointUsedAsStartPoint(L"100") && dictionary.isPointUsedAsStartPoint(L"200"));
  // The cross-section set's start point 300 does not count, and the empty name matches nothing,
  // not even the horizontal alignment that has no start point.
  EXPECT_FALSE(dictionary.isPointUsedAsStartPoint(L"300") || dictionary.isPointUsedAsStartPoint(L""));
}

}  // namespace
