/*
 * Tests station equations, the sets that hold them and the dictionary of sets. An Eq gives a
 * running chainage and optional stations back and ahead. equationOf turns it into an equation on
 * which only the given values are set. newSet adds copies to a new set that the caller owns and
 * expects every add to succeed. The tests cover equality of equations, what a set accepts, how
 * validate() sorts by chainage, fills in stations back and names and judges the result, and how
 * the dictionary validates, compares and finds sets.
 */
#include "ieObjects/IEStationEquations.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vyn::ie::DexStaEquation;
using vyn::ie::DexStaEquationSet;
using vyn::ie::DexStaEquationSetDictionary;

// NaN shows that a non-finite chainage or station back makes comparison and validation fail.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One equation as a test writes it: running chainage, station back (when given), station ahead, name.
struct Eq {
  double chainage;
  // Left empty, STATION_BACK is never set on the equation, and validate() fills it in.
  std::optional<double> back;
  std::optional<double> ahead;
  // An empty name is numbered by validate() when the set turns out valid.
  const wchar_t* name = L"";
};

DexStaEquation equationOf(const Eq& eq) {
  DexStaEquation equation;
  equation.setData(DexStaEquation::RUNNING_CHAINAGE, eq.chainage);
  if (eq.back) equation.setData(DexStaEquation::STATION_BACK, *eq.back);
  if (eq.ahead) equation.setData(DexStaEquation::STATION_AHEAD, *eq.ahead);
  equation.setName(eq.name);
  return equation;
}

// addEquation stores a copy, so the local equation may go out of scope. A refused add is reported
// as a test failure without stopping the caller.
DexStaEquationSet* newSet(const std::vector<Eq>& equations, const wchar_t* name = L"SET") {
  auto* const set = new DexStaEquationSet(name);
  for (const Eq& eq : equations) {
    const DexStaEquation equation = equationOf(eq);
    EXPECT_TRUE(set->addEquation(&equation));
  }
  return set;
}

TEST(StaEquation, EqualityComparesValuesAndNamesButNotMarks) {
  const DexStaEquation base = equationOf({100.0, {}, 1000.0, L"A"});
  EXPECT_TRUE(base == equationOf({100.0, 0.0, 1000.0, L"A"}));  // a set 0.0 back equals an unset one
  EXPECT_FALSE(base == equationOf({100.0, {}, 1000.0, L"a"}) ||
               base == equationOf({100.5, {}, 1000.0, L"A"}));
  const DexStaEquation withNaN = equationOf({kNaN, {}, 1000.0});
  // A NaN chainage makes an equation unequal even to itself.
  EXPECT_FALSE(withNaN == withNaN);
  EXPECT_FALSE(base.isDataSet(DexStaEquation::STATION_BACK) || base.isDataSet(3));
  // A clone keeps the marks that tell which values are set.
  EXPECT_TRUE(std::unique_ptr<DexStaEquation>(base.clone())->isDataSet(DexStaEquation::STATION_AHEAD));
}

TEST(StaEquationSet, AddsCopiesOfEquationsWithChainageAndStationAheadOnly) {
  DexStaEquationSet set;
  const DexStaEquation withoutBack = equationOf({10.0, {}, 50.0});
  EXPECT_TRUE(set.addEquation(&withoutBack));
  EXPECT_NE(&withoutBack, set.getEquationAt(0));
  EXPECT_FALSE(set.addEquation(nullptr));
  for (const Eq& refused : {Eq{20.0, 5.0, {}}, Eq{10.0, {}, 70.0}}) {  // no ahead; a chainage taken
    const DexStaEquation equation = equationOf(refused);
    EXPECT_FALSE(set.addEquation(&equation));
  }
  DexStaEquation noChainage;
  noChainage.setData(DexStaEquation::STATION_AHEAD, 10.0);
  // An equation with no running chainage is refused as well.
  EXPECT_FALSE(set.addEquation(&noChainage));
  // Only the first equation was kept, and an index past the end answers null.
  EXPECT_TRUE(set.getNumberOfEquations() == 1 && set.getEquationAt(1) == nullptr);
}

// What validate() answers for a set, and the stations back and names it leaves, in chainage order.
struct ValidateCase {
  std::vector<Eq> equations;
  bool valid;
  std::vector<double> backs;
  std::vector<std::wstring> names;
};

TEST(StaEquationSet, ValidateSortsCompletesAndChecksInPlace) {
  // First case traced: the equations are sorted to chainages 100 and 200. The first station back
  // takes its own chainage, 100, and the second becomes the first station ahead plus the chainage
  // run, 1000 + (200 - 100) = 1100. The names become 1 and 2. A given back that matches the
  // computed one keeps the set valid, and one that is 1e-10 off, or a first back of 5 against
  // chainage 0, makes it invalid.
  const ValidateCase cases[] = {
      {{{200, {}, 2000}, {100, {}, 1000}}, true, {100, 1100}, {L"1", L"2"}},
      {{{0, {}, 1000}, {100, 1100.0, 1500}}, true, {0, 1100}, {}},
      {{{0, {}, 1000}, {100, 1100.0 + 1e-10, 1500}}, false, {0}, {L"", L""}},
      {{{0, 5.0, 1000}, {100, {}, 1500}}, false, {5}, {}},
      {{{0, {}, 5}, {1e-13, 5.0, 9}}, false, {}, {}},  // within the tolerance, but not above the ahead
      {{{0, {}, 5}, {10, kNaN, 9}}, false, {}, {}},
      {{{kNaN, {}, 5}, {10, {}, 9}}, false, {}, {}},
      {{{0, {}, 0}, {10, {}, 10, L"2"}, {20, {}, 20}}, true, {}, {L"1", L"2", L"3"}},
      {{{0, {}, 0}, {10, {}, 10}, {20, {}, 20, L"1"}}, true, {}, {L"2", L"3", L"1"}},
      {{{0, {}, 0, L"A"}, {10, {}, 10, L"A"}}, false, {0, 10}, {L"A", L"A"}},
      {{}, false, {}, {}}};
  // Numbering skips names already taken. With 2 given in the middle, the others become 1 and 3,
  // and with 1 given last, the first two become 2 and 3. A repeated name makes the set invalid,
  // yet its stations back are still filled in. An empty set is invalid.
  for (const ValidateCase& c : cases) {
    // Each case gets a fresh set, and validate() changes it in place, so the checks below read the
    // sorted and completed equations.
    const std::unique_ptr<DexStaEquationSet> set(newSet(c.equations));
    EXPECT_EQ(c.valid, set->validate()) << c.equations.size();
    for (std::size_t i = 0; i < c.backs.size(); ++i)
      EXPECT_EQ(c.backs[i], set->getEquationAt(static_cast<int>(i))->getData(DexStaEquation::STATION_BACK));
    for (std::size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(c.names[i], set->getEquationAt(static_cast<int>(i))->getName().view());
  }
}

TEST(StaEquationSet, FindsTheLastEqualEquationAndComparesSetsWhateverTheOrder) {
  const std::unique_ptr<DexStaEquationSet> set(newSet({{0, {}, 10}, {5, {}, 20}}, L"ONE"));
  const DexStaEquation second = equationOf({5, {}, 20});
  // Only the equation at index 1 has the same values as second, and null answers -1.
  EXPECT_TRUE(set->findEquation(&second) == 1 && set->findEquation(nullptr) == -1);
  // Set equality ignores the set names and the order in which the equations were added.
  EXPECT_TRUE(*set == *std::unique_ptr<DexStaEquationSet>(newSet({{5, {}, 20}, {0, {}, 10}}, L"TWO")));
  const std::unique_ptr<DexStaEquationSet> longer(newSet({{5, {}, 20}, {0, {}, 10}, {9, {}, 30}}));
  // A longer set differs in either direction of the comparison, and a single changed station ahead
  // is enough as well.
  EXPECT_FALSE(*set == *longer || *longer == *set);
  EXPECT_FALSE(*set == *std::unique_ptr<DexStaEquationSet>(newSet({{5, {}, 20}, {0, {}, 11}})));
}

TEST(StaEquationSetDictionary, AcceptsOnlyValidSetsUnlikeThoseItHolds) {
  DexStaEquationSetDictionary dictionary;
  EXPECT_FALSE(dictionary.addStaEquationSet(nullptr));
  const std::unique_ptr<DexStaEquationSet> invalid(newSet({{0, 3.0, 10}}));
  // A first station back that differs from its chainage fails validation, so the set is refused.
  EXPECT_FALSE(dictionary.addStaEquationSet(invalid.get()));
  DexStaEquationSet* const held = newSet({{100, {}, 200}, {0, {}, 10}}, L"A");
  ASSERT_TRUE(dictionary.addStaEquationSet(held));
  EXPECT_EQ(L"1", held->getEquationAt(0)->getName());  // validated in place

  const std::unique_ptr<DexStaEquationSet> same(newSet({{0, {}, 10}, {100, {}, 200}}, L"B"));
  // same holds the held set's equations in another order and under another name, so it counts as
  // already held and is refused.
  EXPECT_FALSE(dictionary.addStaEquationSet(same.get()));
  EXPECT_EQ(L"1", same->getEquationAt(0)->getName());  // completed before it was refused
  EXPECT_TRUE(dictionary.addStaEquationSet(held));     // held already: nothing changes
  EXPECT_EQ(1, dictionary.getNumberOfElements());
  // Lookup by set matches on content, so same finds the held set at index 0, while the refused
  // invalid set answers -1.
  EXPECT_TRUE(dictionary.findStaEquationSet(same.get()) == 0 &&
              dictionary.findStaEquationSet(invalid.get()) == -1);
}

TEST(StaEquationSetDictionary, FindsTheLastSetOfANameAndNeverAnEmptyName) {
  DexStaEquationSetDictionary dictionary;
  DexStaEquationSet* const last = newSet({{0, {}, 2}}, L"ROAD");
  // Two sets named ROAD with different contents can both be held, and so can a set with an empty
  // name.
  for (DexStaEquationSet* set : {newSet({{0, {}, 1}}, L"ROAD"), last, newSet({{0, {}, 3}}, L"")})
    ASSERT_TRUE(dictionary.addStaEquationSet(set));
  // Lookup by name answers the set that was added later.
  EXPECT_EQ(last, dictionary.findStaEquationSet(L"ROAD"));
  // Names are compared with case, an empty name never matches, and index 3 is past the three sets
  // held.
  EXPECT_TRUE(dictionary.findStaEquationSet(L"road") == nullptr &&
              dictionary.findStaEquationSet(L"") == nullptr && dictionary.getStaEquationSetAt(3) == nullptr);
}

}  // namespace
