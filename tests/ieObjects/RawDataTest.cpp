// The raw-data list: ownership, the searches by name against a walk in recording order, times, names,
// the backbearing fill and the summary.
#include "ieObjects/IERawData.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "RawDataTestHelpers.h"
#include "ieObjects/IERawDataSummary.h"
#include "ieUtils/IENaturalNames.h"

namespace {

using namespace vyn::ie;
using namespace raw_test;
using Kind = IDexRawDataInterface::ERawDataType;
using State = IDexStateInterface::ECurrentState;

// ---- The list -------------------------------------------------------------------------------------

TEST(DexRawData, DeclinesNullAndHeldRecordsAnswersNullOutsideTheListAndOwnsWhatItHolds) {
  DexRawData rawData;
  auto* const note = new DexRawNote();
  // Null is refused and so is a second add of the held note, which leaves the count at 1.
  rawData.addRawData(nullptr);
  rawData.addRawData(note);
  rawData.addRawData(note);
  // Inserting a record that is already held, or null, is refused as well.
  EXPECT_FALSE(rawData.insertRawData(0, note));
  EXPECT_FALSE(rawData.insertRawData(0, nullptr));
  EXPECT_EQ(1, rawData.getNumberOfRawData());
  // Both -1 and 1 lie outside a one-record list.
  for (const int index : {-1, 1})
    EXPECT_EQ(nullptr, rawData.getRawDataAt(index)) << index;
  EXPECT_FALSE(rawData.removeRawData(1));
  EXPECT_EQ(nullptr, rawData.detachRawData(-1));
  DexRawNote outside;
  // Index 3 is past the end of a one-record list, so the stack note is never taken in.
  EXPECT_FALSE(rawData.insertRawData(3, &outside));
  int deletions = 0;  // what it holds it deletes, but not what it hands back
  {
    DexRawData holder;
    for (int i = 0; i < 3; ++i)
      holder.addRawData(new objects_test::Counted<DexRawNote>(deletions));
    // Removing a record deletes it.
    EXPECT_TRUE(holder.removeRawData(0));
    EXPECT_EQ(1, deletions);
    // Detaching hands the record back without deleting it, and the unique_ptr deletes it when the
    // block ends.
    const std::unique_ptr<IDexRawDataInterface> detached(holder.detachRawData(0));
    EXPECT_EQ(1, holder.getNumberOfRawData());
    EXPECT_EQ(1, deletions);
  }
  // The count reaches three: one removed, one detached and freed by the unique_ptr, and one
  // deleted along with the holder.
  EXPECT_EQ(3, deletions);
}

// ---- Searches -------------------------------------------------------------------------------------

// The searches of a walk over the list, to hold the indexed answers against.
const IDexRawDataInterface* walkFor(const DexRawData& rawData, Kind type, const CVynStringT<wchar_t>& name,
                                    bool onlyActive, bool last) {
  const IDexRawDataInterface* answer = nullptr;
  for (int i = 0; i < rawData.getNumberOfRawData(); ++i) {
    const IDexRawDataInterface* const record = rawData.getRawDataAt(i);
    const Kind kind = record->getRawDataType();
    // A query of 4 matches kinds 0, 1, 2 and 4. Queries 1 and 2 also match records of kind 4, and
    // query 0 matches only kind 0. Any other query, such as 3 or 9, matches nothing.
    const bool kindMatches = (kind == 0 && (type == 0 || type == 4)) ||
                             ((kind == 1 || kind == 4) && (type == 1 || type == 4)) ||
                             ((kind == 2 || kind == 4) && (type == 2 || type == 4));
    const auto* const shot = dynamic_cast<const DexTSRawDataSightInterface*>(record);
    // A record counts as active only when it is a sight whose getType is 2 or 3 and whose state
    // type is 1.
    const bool active =
        shot != nullptr && (shot->getType() == 2 || shot->getType() == 3) && shot->getStateType() == 1;
    // The active filter applies only to records of kind 0; every other kind matches on name and
    // kind alone.
    if (record->getName() == name && kindMatches && (kind != 0 || !onlyActive || active)) {
      answer = record;
      // Without last, the first match ends the walk; with last, the walk keeps the latest match.
      if (!last) break;
    }
  }
  return answer;
}

IDexRawDataInterface* randomRecord(std::mt19937& random, const CVynStringT<wchar_t>& name) {
  // There are six equally likely records. Two sights get a random state, and the position gets 1
  // or 4 as its second argument.
  switch (random() % 6) {
    case 0:
      return named<DexTSRawStn>(name);
    case 1:
      return named<DexTSRawFS>(name, static_cast<State>(random() % 2));
    case 2:
      return named<DexTSRawSS>(name, static_cast<State>(random() % 2));
    case 3:
      return position(name, random() % 2 != 0 ? 1 : 4);
    case 4:
      return new TestLevelRecord(name);
    default:
      return named<DexRawNote>(name);
  }
}

// The searches answer as a walk would, for every kind (and one the list does not know), names of
// another case included, and the last-record-only search as the walk's last match when it ends the list.
TEST(DexRawData, IndexedSearchesAnswerAsAWalkThroughAppendsInsertsRemovalsAndRenames) {
  // The last name, lower-case p1, is never given to a record, because the pick below skips it. It
  // is still queried, to show that the search keeps case.
  const CVynStringT<wchar_t> names[] = {L"P1", L"P2", L"P3", L"P4", L"STN", L"", L"p1"};
  // The seed is fixed, so every run replays the same 250 steps.
  std::mt19937 random(20240514);
  DexRawData rawData;
  for (int step = 0; step < 250; ++step) {
    const int count = rawData.getNumberOfRawData();
    // Out of 20 draws, 11 append, 4 insert, 2 remove, 1 detaches and 2 rename. An empty list
    // always appends, so the index at is valid in every other branch.
    const int operation = static_cast<int>(random() % 20);
    const int at = count > 0 ? static_cast<int>(random() % static_cast<unsigned>(count)) : 0;
    const CVynStringT<wchar_t>& name = names[random() % (std::size(names) - 1)];
    if (operation < 11 || count == 0) {
      rawData.addRawData(randomRecord(random, name));
    } else if (operation < 15) {
      ASSERT_TRUE(rawData.insertRawData(at, randomRecord(random, name)));
    } else if (operation < 17) {
      ASSERT_TRUE(rawData.removeRawData(at));
    } else if (operation < 18) {
      delete rawData.detachRawData(at);
    } else {
      rawData.getRawDataAt(at)->setName(name);
      // The index is rebuilt after the rename, and the searches below must agree with the walk
      // afterwards.
      rawData.reindexRawData();
    }
    for (const CVynStringT<wchar_t>& query : names) {
      for (const int type : {0, 1, 2, 3, 4, 9}) {
        for (const bool onlyActive : {false, true}) {
          const auto kind = static_cast<Kind>(type);
          const IDexRawDataInterface* const last = walkFor(rawData, kind, query, onlyActive, true);
          // With false, findRawData is expected to answer the walk's last match.
          ASSERT_EQ(last, rawData.findRawData(kind, query, onlyActive, false)) << "step " << step;
          // On an empty list this reads index -1, which answers null, the same as the walk.
          const IDexRawDataInterface* const endsList = rawData.getRawDataAt(rawData.getNumberOfRawData() - 1);
          // With true, the search answers the last match only when that match is also the final
          // record of the list; otherwise it answers null.
          ASSERT_EQ(last == endsList ? last : nullptr, rawData.findRawData(kind, query, onlyActive, true))
              << "step " << step;
          ASSERT_EQ(walkFor(rawData, kind, query, onlyActive, false),
                    rawData.findFirstRawData(kind, query, onlyActive))
              << "step " << step;
        }
      }
    }
  }
}

// ---- Times ----------------------------------------------------------------------------------------

// A station without time of its own whose resection shot was taken at time.
DexTSRawStn* stationWithShotAt(const base::CTime& time) {
  auto* const resection = new DexTSRawResection();
  resection->addTSResShot(timed(new DexTSRawResShot(), time));
  auto* const station = new DexTSRawStn();
  station->addTSRawResection(resection);
  return station;
}

TEST(DexRawData, RawTimeTakesEachKindsFirstTimeInListOrderAndTheLatestTime) {
  const base::CTime none;
  const struct {
    base::CTime first;  // none: no raw time
    base::CTime last;
    std::vector<IDexRawDataInterface*> records;
  } cases[] = {
      // GNSS and total station each give their first time; the latest of all is the last.
      {at(9, 30),
       at(11, 0),
       {timed(position(L"G1"), at(10, 0)), timed(position(L"G2"), at(10, 5)),
        timed(new DexTSRawFS(), at(9, 30)), timed(new DexTSRawFS(), at(11, 0))}},
      // The first in list order, not the earliest.
      {at(10, 0), at(10, 0), {timed(new DexTSRawFS(), at(10, 0)), timed(new DexTSRawFS(), at(9, 0))}},
      // Resection shots count.
      {at(8, 0), at(12, 0), {stationWithShotAt(at(8, 0)), timed(new TestLevelRecord(L"L"), at(12, 0))}},
      // Notes and kind 4 do not count, nor records without times.
      {none, none, {timed(new DexRawNote(), at(6, 0)), timed(position(L"G", 4), at(7, 0))}},
      {none, none, {new DexTSRawFS(), position(L"G")}}};
  for (const auto& c : cases) {
    DexRawData rawData;
    for (IDexRawDataInterface* const record : c.records)
      rawData.addRawData(record);
    // The outputs start at CTime(1). After the no-time cases they must equal the default time,
    // while the empty list below leaves its output alone.
    base::CTime first(1);
    base::CTime last(1);
    // &c - cases is the case's index, printed when a check fails.
    EXPECT_EQ(c.first != none, rawData.getRawTime(first, last)) << &c - cases;
    EXPECT_TRUE(first == c.first && last == c.last) << &c - cases;
  }
  base::CTime untouched(5);
  // One object serves as both outputs; an empty list answers false and leaves it at 5.
  EXPECT_FALSE(DexRawData().getRawTime(untouched, untouched));
  EXPECT_EQ(base::CTime(5), untouched);
}

// ---- Names, backbearings, summary -----------------------------------------------------------------

TEST(DexRawData, NumericNamesContinueAfterTheHighestRawName) {
  const std::unique_ptr<DexRawData> rawData(
      listOf({named<DexTSRawFS>(L"5"), position(L"12"), named<DexRawNote>(L"X")}));
  utils::FreeNumericNames names;
  rawData->getMaxNumericRawDataName(names);
  EXPECT_EQ(L"13", names.getFirstAvailableName());
}

TEST(DexRawData, BackbearingsTakeTheVerticalAngleOfTheBacksightThatFollows) {
  struct Case {
    const char* what;
    IDexTSRawDataInterface* second;
    bool firstHasValues;
    double expectedThird;  // value 2 of the first record afterwards; -2 for no values
  };
  // Index 1 of these values, 91.5, is what a following backsight is expected to place at value 2
  // of the backbearing.
  const DexTSRawData sightValues = values({10.0, 91.5, 0.0});
  auto* const backsight = new DexTSRawBS();
  backsight->setTSRawData(&sightValues);
  auto* const foresight = new DexTSRawFS();
  foresight->setTSRawData(&sightValues);
  auto* const lateBacksight = new DexTSRawBS();
  lateBacksight->setTSRawData(&sightValues);
  // A following foresight leaves the backbearing's own value 2, which is 7. A backbearing without
  // values stays without them even when a backsight follows.
  const Case cases[] = {{"backsight", backsight, true, 91.5},
                        {"foresight", foresight, true, 7.0},
                        {"backbearing without values", lateBacksight, false, -2.0}};
  for (const Case& c : cases) {
    auto* const backbearing = new DexTSRawBkb();
    const DexTSRawData own = values({1.0, 2.0, 7.0});
    if (c.firstHasValues) backbearing->setTSRawData(&own);
    const std::unique_ptr<DexRawData> rawData(listOf({backbearing, c.second}));
    rawData->addVAToBkbRecords();
    const DexTSRawData* const result = backbearing->getTSRawData();
    EXPECT_EQ(c.expectedThird, result != nullptr ? result->getTSRawData(2) : -2.0) << c.what;
  }
}

TEST(DexRawData, SummaryCountsKindsStationsAndTimes) {
  const std::unique_ptr<DexRawData> rawData(
      listOf({timed(named<DexTSRawStn>(L"S1"), at(8, 0)), new DexTSRawBS(), new DexTSRawSS(),
              new DexTSRawSS(), named<DexTSRawStn>(L"S2"), timed(position(L"G"), at(9, 0)),
              new DexGpsBaseStation(), new TestLevelRecord(L"L"), new DexRawNote()}));
  // byRawKind adds up to 5+2+1+1 = 9, the nine records. byTotalStationKind adds up to 1+2+2 = 5,
  // the two stations, one backsight and two sidesights, and byGnssKind adds up to the two GNSS
  // records.
  const DexRawDataSummary summary = summarizeRawData(*rawData);
  EXPECT_EQ(9, summary.records);
  EXPECT_EQ((std::array<int, 5>{5, 2, 1, 1, 0}), summary.byRawKind);
  EXPECT_EQ((std::array<int, 8>{0, 1, 0, 2, 0, 0, 2, 0}), summary.byTotalStationKind);
  EXPECT_EQ((std::array<int, 3>{0, 1, 1}), summary.byGnssKind);
  ASSERT_EQ(2, summary.stations.GetCount());
  // Station names are kept in list order, so S2 comes second. The latest time is 9:00, from the
  // position.
  EXPECT_TRUE(summary.stations.GetAt(1) == L"S2" && summary.hasTime && summary.lastTime == at(9, 0));
}

}  // namespace
