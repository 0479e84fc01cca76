#include "ieObjects/IECrossSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "ieObjects/IEVerticalAlignment.h"

namespace {

using vyn::ie::DexCrossSection;
using vyn::ie::DexCrossSectionSet;
using vyn::ie::DexRoadTemplate;
using vyn::ie::DexRoadTemplatesDictionary;
using vyn::ie::DexTemplateSegment;
using Name = CVynStringT<wchar_t>;
using Values = std::vector<double>;

struct Point {
  double offset;
  double height;
  const wchar_t* name = L"";
};

DexRoadTemplate makeTemplate(std::initializer_list<Point> points, const wchar_t* name = L"T") {
  DexRoadTemplate roadTemplate(name);
  for (const Point& p : points)
    roadTemplate.addSegment(new DexTemplateSegment(p.offset, p.height, p.name));
  return roadTemplate;
}

Values valuesOf(const DexRoadTemplate& roadTemplate, int kind = DexTemplateSegment::OFFSET) {
  Values values;
  for (int i = 0; i < roadTemplate.getNumberOfSegments(); ++i)
    values.push_back(roadTemplate.getSegmentAt(i)->getData(kind));
  return values;
}

TEST(RoadTemplatesDictionary, KeepsTheFirstTemplateOfANameInNameOrder) {
  DexRoadTemplatesDictionary dictionary(false, true);
  DexRoadTemplate declined(L"B");
  auto* const first = new DexRoadTemplate(L"B");
  EXPECT_TRUE(dictionary.addRoadTemplate(first) && dictionary.addRoadTemplate(new DexRoadTemplate(L"A")));
  EXPECT_FALSE(dictionary.addRoadTemplate(&declined) || dictionary.addRoadTemplate(nullptr));
  EXPECT_TRUE(dictionary.findRoadTemplate(L"B") == first && dictionary.findRoadTemplate(L"b") == nullptr);
  EXPECT_EQ(Name(L"A"), dictionary.begin()->second->getName());
  dictionary.removeRoadTemplate(L"A");
  EXPECT_EQ(nullptr, dictionary.findRoadTemplate(L"A"));
}

TEST(RoadTemplate, FindsTheFirstSegmentEqualInOffsetHeightAndName) {
  const DexRoadTemplate roadTemplate = makeTemplate({{1, 2, L"a"}, {1, 2, L"A"}, {1, 2, L"A"}});
  const struct {
    DexTemplateSegment probe;
    int found;
  } cases[] = {{{1, 2, L"A"}, 1}, {{1, 2, L"a"}, 0}, {{1, 2.0001, L"A"}, -1}, {{NAN, 2, L"A"}, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(c.found, roadTemplate.findSegment(&c.probe));
  EXPECT_EQ(-1, roadTemplate.findSegment(nullptr));
}

// The centre-line height is that of the first point within a tenth of the centre.
TEST(RoadTemplate, ReshapesItsOffsetsAndHeights) {
  using Change = std::function<void(DexRoadTemplate&)>;
  const Change ordered = [](DexRoadTemplate& t) { t.makeOffsetsOrdered(); };
  const Change positive = [](DexRoadTemplate& t) { t.makeOffsetsPositiveAndOrdered(true); };
  const Change mirrored = [](DexRoadTemplate& t) { t.makeOffsetsPositiveAndOrdered(false); };
  const Change lowered = [](DexRoadTemplate& t) { t.removeCLHeight(t.getCLHeight()); };
  const struct {
    std::initializer_list<Point> points;
    Change change;
    Values offsets;
    Values heights;
  } cases[] = {
      {{{3, 0}, {-9, 0}, {1, 0}}, ordered, {-9, 1, 3}, {0, 0, 0}},
      {{{-30, 0}, {-5, 0}, {6, 0}, {7, 0}}, positive, {5, 6, 7, 30}, {0, 0, 0, 0}},
      {{{-30, 0}, {-5, 0}, {6, 0}, {7, 0}}, mirrored, {30, 5, 6, 7}, {0, 0, 0, 0}},
      {{{-6, 1}, {0, 0}, {6, 2}}, positive, {0, 6, 6}, {0, 1, 2}},  // mirrored before an equal offset
      {{{-7, 0}, {-6, 0}, {0, 0}, {6, 0}, {8, 0}}, positive, {0, 6, 6, 7, 8}, {0, 0, 0, 0, 0}},
      {{{-1, 0}, {2, 0}}, positive, {1, 2}, {0, 0}},
      {{}, positive, {}, {}},
      {{{-5, 1}, {0.04, 7}, {0.0, 8}}, lowered, {-5, 0.04, 0}, {-6, 0, 1}},
      {{{-5, 1}, {0.2, 7}}, lowered, {-5, 0.2}, {1, 7}},
      {{{-0.0996, 3}}, lowered, {-0.0996}, {3}},  // rounds to -0.1, which is not within reach
      {{{-0.0994, 3}}, lowered, {-0.0994}, {0}}};
  for (const auto& c : cases) {
    DexRoadTemplate roadTemplate = makeTemplate(c.points);
    c.change(roadTemplate);
    EXPECT_EQ(c.offsets, valuesOf(roadTemplate));
    EXPECT_EQ(c.heights, valuesOf(roadTemplate, DexTemplateSegment::HEIGHT));
  }
  EXPECT_EQ(0.0, makeTemplate({}).getCLHeight());
}

TEST(RoadTemplate, SeparatesTheLeftSideWithACopyOfTheCentrePoint) {
  const struct {
    std::initializer_list<Point> points;
    bool hasLeft;
    Values left;
    Values right;
  } cases[] = {{{{-5, 0}, {0, 1}, {5, 0}}, true, {-5, 0}, {0, 5}},
               {{{0, 1}, {5, 0}}, false, {}, {0, 5}},
               {{{-5, 0}, {0, 1}}, true, {-5, 0}, {}},
               {{{-5, 0}, {-2, 0}}, true, {-5, -2}, {}},
               {{}, false, {}, {}}};
  for (const auto& c : cases) {
    DexRoadTemplate roadTemplate = makeTemplate(c.points, L"Main");
    const std::unique_ptr<DexRoadTemplate> left(roadTemplate.separateLeftPart());
    ASSERT_EQ(c.hasLeft, left != nullptr);
    if (left) {
      EXPECT_EQ(c.left, valuesOf(*left));
      EXPECT_EQ(Name(L"Main"), left->getName());
    }
    EXPECT_EQ(c.right, valuesOf(roadTemplate));
  }
}

TEST(RoadTemplate, ComparesToTheMillimetreAndAnAdjustedOneTakesOverAMissingCentrePoint) {
  const struct {
    std::initializer_list<Point> mine;
    std::initializer_list<Point> other;
    const wchar_t* otherName;
    bool adjust;
    bool equal;
    Values offsetsAfter;
  } cases[] = {{{{-5, 1, L"EP"}, {0, 2}}, {{-5.0004, 1.0003, L"EP"}, {0, 2}}, L"T", false, true, {-5, 0}},
               {{{-5, 1}}, {{-5.002, 1}}, L"T", false, false, {-5}},
               {{{-5, 1}}, {{-5, 1}}, L"t", false, false, {-5}},
               {{{-5, 1, L"EP"}}, {{-5, 1, L"ep"}}, L"T", false, false, {-5}},
               {{{-5, 1, L"EP"}}, {{-5, 1}}, L"T", false, false, {-5}},
               {{{-5, 1}, {0, 0}}, {{-5, 1}}, L"T", false, false, {-5, 0}},
               {{}, {}, L"T", false, true, {}},
               {{{2, 1}}, {{0, 0}, {2, 1}}, L"T", false, false, {2}},
               {{{2, 1}, {5, 1}}, {{0, 0}, {2, 1}, {5, 1}}, L"T", true, true, {0, 2, 5}},
               {{{-5, 1}, {-2, 1}}, {{-5, 1}, {-2, 1}, {0.0004, 0}}, L"T", true, true, {-5, -2, 0.0004}},
               {{}, {{0, 0}}, L"T", true, true, {0}},
               {{{2, 1}}, {{0, 0}, {2, 1}, {5, 1}}, L"T", true, false, {2}},
               {{{0, 0}, {2, 1}, {9, 9}}, {{0, 0}, {2, 1}}, L"T", true, true, {0, 2, 9}},
               {{{2, 1}}, {{0, 0.5}, {2, 1}}, L"T", true, false, {2}}};
  for (const auto& c : cases) {
    DexRoadTemplate mine = makeTemplate(c.mine);
    const DexRoadTemplate other = makeTemplate(c.other, c.otherName);
    EXPECT_EQ(c.equal, mine.isEqual(&other, c.adjust));
    EXPECT_EQ(c.offsetsAfter, valuesOf(mine));
  }
  EXPECT_FALSE(makeTemplate({{-5, 1}}).isEqual(nullptr, true));
}

TEST(RoadTemplatesDictionary, ConvertsBetweenCentralAndSequentialValues) {
  const struct {
    bool offsets;
    bool heights;
    Values seqOffsets;
    Values seqHeights;
  } cases[] = {{true, false, {2, 3, 4}, {1, 3, 6}},
               {false, true, {2, 5, 9}, {1, 2, 3}},
               {true, true, {2, 3, 4}, {1, 2, 3}},
               {false, false, {2, 5, 9}, {1, 3, 6}}};
  for (const auto& c : cases) {
    DexRoadTemplatesDictionary dictionary(true, true);
    for (const wchar_t* name : {L"B", L"A"})
      dictionary.addRoadTemplate(new DexRoadTemplate(makeTemplate({{2, 1}, {5, 3}, {9, 6}}, name)));
    const auto expectValues = [&dictionary](const Values& offsets, const Values& heights) {
      for (const auto& [name, roadTemplate] : dictionary) {
        EXPECT_EQ(offsets, valuesOf(*roadTemplate));
        EXPECT_EQ(heights, valuesOf(*roadTemplate, DexTemplateSegment::HEIGHT));
      }
    };
    dictionary.convertOffsetsCentralToSeq(c.offsets, c.heights);
    EXPECT_EQ(!c.offsets && !c.heights, dictionary.areCentralOffsetsUsed());
    EXPECT_TRUE(dictionary.areAbsHeightsUsed());
    expectValues(c.seqOffsets, c.seqHeights);
    dictionary.convertOffsetsSeqToCentral(c.offsets, c.heights);
    EXPECT_TRUE(dictionary.areCentralOffsetsUsed());
    expectValues({2, 5, 9}, {1, 3, 6});
  }
  DexRoadTemplatesDictionary sequential(false, false);
  sequential.convertOffsetsSeqToCentral(false, false);
  EXPECT_FALSE(sequential.areCentralOffsetsUsed());
}

TEST(CrossSection, KeepsItsTemplatesInOrderAndTheFirstLevelOfEachVerticalAlignment) {
  DexRoadTemplate a(L"A");
  DexRoadTemplate b(L"B");
  const vyn::ie::DexVerticalAlignment first;
  const vyn::ie::DexVerticalAlignment second;
  DexCrossSection source(nullptr);  // starts with its first template even a null one
  for (DexRoadTemplate* roadTemplate : {&a, static_cast<DexRoadTemplate*>(nullptr), &b, &a})
    source.addRoadTemplate(roadTemplate);
  EXPECT_TRUE(source.findRoadTemplate(L"B") == &b && source.findRoadTemplate(L"b") == nullptr);
  EXPECT_TRUE(source.removeRoadTemplate(L"A") && !source.removeRoadTemplate(L"C"));
  EXPECT_EQ(nullptr, source.getRoadTemplateAt(3));
  for (const double level : {10.5, 99.0})
    source.setLevelAtCL(level, &first);
  source.setLevelAtCL(-1.0, nullptr);
  EXPECT_TRUE(source.getLevelAtCL(&first) == 10.5 && source.getLevelAtCL(&second) == 0.0);
  source.setSta(120.0);
  source.setTurn(false);

  DexCrossSection target(&b);
  EXPECT_TRUE(target.getTurn());
  target.setLevelAtCL(3.0, nullptr);
  target.copyData(nullptr);
  EXPECT_EQ(3.0, target.getLevelAtCL(nullptr));
  target.copyData(&source);
  EXPECT_TRUE(target.getLevelAtCL(nullptr) == -1.0 && target.getSta() == 120.0 && !target.getTurn());
  ASSERT_EQ(3, target.getNumberOfRoadTemplates());
  EXPECT_TRUE(target.getRoadTemplateAt(0) == nullptr && target.getRoadTemplateAt(1) == &b &&
              target.getRoadTemplateAt(2) == &a);
}

TEST(CrossSectionSet, OwnsItsSectionsInOrderAndNotesTemplateNamesOnlyWithTheMap) {
  DexRoadTemplate a(L"A");
  DexRoadTemplate b(L"B");
  for (const bool useMap : {true, false}) {
    DexCrossSectionSet set(useMap);
    EXPECT_FALSE(set.addCrossSection(nullptr));
    auto* const first = new DexCrossSection(&a);
    first->setSta(50);
    auto* const second = new DexCrossSection(nullptr);
    second->addRoadTemplate(&b);
    EXPECT_TRUE(set.addCrossSection(first) && set.addCrossSection(second));
    EXPECT_EQ(nullptr, set.getCrossSectionAt(2));
    EXPECT_TRUE(set.isTemplateUsed(L"A") == useMap && set.isTemplateUsed(L"B") == useMap);
    EXPECT_FALSE(set.isTemplateUsed(L"C"));
  }
}

}  // namespace
