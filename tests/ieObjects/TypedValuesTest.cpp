// The small value types of the model: typed value records, photo notes, times with milliseconds and
// the base interfaces.
#include "ieObjects/IETypedValues.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "ieObjects/IEInterfaces.h"
#include "ieObjects/IEPhotoNotes.h"
#include "ieObjects/IETimeMS.h"
#include "support/PrintString.h"
#include "support/SystemTime.h"
#include "support/TimeZoneScope.h"
#include "support/VtableSlot.h"

namespace {

using namespace vyn::ie;
using base::CTime;
using dex_test::systemTime;

// Four kinds used as indexes into the typed arrays below; some arrays are smaller than four, so
// later kinds fall outside them.
enum ESampleKind : int { FIRST = 0, SECOND = 1, THIRD = 2, FOURTH = 3 };

// The cast lets the tests form kind values outside the named enumerators, such as -1 or `INT_MAX`.
ESampleKind kindFromNumber(int number) {
  return static_cast<ESampleKind>(number);
}

// Positions of the model are polymorphic records; the variant must work with them.
struct SamplePosition {
  SamplePosition() = default;
  SamplePosition(double x, double y) : x(x), y(y) {}
  SamplePosition(const SamplePosition&) = default;
  SamplePosition& operator=(const SamplePosition&) = default;
  // The virtual destructor makes the type polymorphic and not trivially copyable, so
  // `DexTypedPositions` is exercised with a class element.
  virtual ~SamplePosition() = default;
  bool operator==(const SamplePosition& other) const { return x == other.x && y == other.y; }
  double x = 0.0;
  double y = 0.0;
};

// A value record holds exactly N doubles and nothing else, so it copies as plain bytes.
static_assert(std::is_trivially_copyable_v<DexTypedValues<ESampleKind, 4>>, "a value record copies by value");
static_assert(sizeof(DexTypedValues<ESampleKind, 4>) == 4 * sizeof(double), "a value record holds no heap");

TEST(DexTypedValues, StoresEachKindAndReadsZeroForKindsOutsideTheArray) {
  DexTypedValues<ESampleKind, 3> values;
  // The size is the template count, not the number of kinds set.
  EXPECT_EQ(3, values.size());
  EXPECT_TRUE(values.set(SECOND, 2.5) && values.set(THIRD, -7.25));
  // Every kind outside 0 to 2, including the integer extremes, is refused by `set` and reported
  // absent by `contains`.
  for (const int outside : {3, -1, INT_MAX, INT_MIN})
    EXPECT_FALSE(values.set(kindFromNumber(outside), 99.0) || values.contains(kindFromNumber(outside)))
        << outside;
  EXPECT_TRUE(values.contains(THIRD));
  // FOURTH (3) lies outside a three-kind array and reads 0.0, just like `INT_MIN`.
  EXPECT_TRUE(values.get(FIRST) == 0.0 && values.get(SECOND) == 2.5 && values.get(THIRD) == -7.25 &&
              values.get(FOURTH) == 0.0 && values.get(kindFromNumber(INT_MIN)) == 0.0);
  DexTypedValues<unsigned, 2> wrapping;  // unsigned kinds wrap to outside the array
  EXPECT_FALSE(wrapping.set(static_cast<unsigned>(-1), 4.0));
  const DexTypedValues<ESampleKind, 2> markers(DBL_MAX);  // fills every kind but not the outside answer
  EXPECT_TRUE(markers.get(SECOND) == DBL_MAX && markers.get(THIRD) == 0.0);
  // A NaN fill value is stored as given.
  EXPECT_TRUE(std::isnan(DexTypedValues<ESampleKind, 2>(std::nan("")).get(FIRST)));
  DexTypedValues<ESampleKind, 3> copy = values;
  copy.set(SECOND, 2.0);
  // Equality compares the stored values: changing one entry of the copy makes it unequal.
  EXPECT_FALSE(copy == values);
  // The boolean array follows the same rule: FOURTH lies outside, so the set is ignored and the
  // read gives false.
  DexTypedArray<ESampleKind, 3, bool> marks;
  marks.set(SECOND, true);
  marks.set(FOURTH, true);
  EXPECT_TRUE(!marks.get(FIRST) && marks.get(SECOND) && !marks.get(FOURTH));
  DexTypedPositions<ESampleKind, 2, SamplePosition> positions;
  EXPECT_TRUE(positions.set(SECOND, SamplePosition(10.0, 20.0)));
  // THIRD is outside a two-kind array, so `set` fails. Reads outside return a default-constructed
  // position.
  EXPECT_FALSE(positions.set(THIRD, SamplePosition(5.0, 5.0)));
  EXPECT_TRUE(positions.get(SECOND) == SamplePosition(10.0, 20.0) &&
              positions.get(THIRD) == SamplePosition() &&
              positions.get(kindFromNumber(-3)) == SamplePosition());
}

// Returns a heap note that the caller passes to `addPhotoNote`; the test never deletes it itself.
DexPhotoNote* noteOf(const wchar_t* fileName, double angle) {
  auto* const note = new DexPhotoNote();
  note->setFileName(fileName);
  note->setData(PHOTO_HORIZONTAL_ANGLE, angle);
  return note;
}

TEST(DexPhotoNotes, KeepNotesInOrderAndCloneAppendsOwnCopies) {
  DexPhotoNote note;
  note.setData(PHOTO_DISTANCE, 12.5);
  note.setData(static_cast<EPhotoPropertyDataType>(3), 99.0);  // kinds past the third are ignored
  note.setData(static_cast<EPhotoPropertyDataType>(-1), 99.0);
  // Out-of-range kinds and unset kinds both read 0.0, and the file name starts empty.
  EXPECT_TRUE(note.getData(static_cast<EPhotoPropertyDataType>(INT_MAX)) == 0.0 &&
              note.getData(PHOTO_VERTICAL_ANGLE) == 0.0 && note.getData(PHOTO_DISTANCE) == 12.5 &&
              note.getFileName().IsEmpty());
  auto* const notes = new DexPhotoNotes();
  notes->addPhotoNote(noteOf(L"a.jpg", 1.0));
  notes->addPhotoNote(noteOf(L"b.jpg", 2.0));
  // A null note is not added, so the count stays 2.
  notes->addPhotoNote(nullptr);
  EXPECT_EQ(2, notes->getNumberOfPhotoNotes());
  EXPECT_EQ(L"b.jpg", std::as_const(*notes).getPhotoNote(1)->getFileName());
  // Invalid indexes give null from both the const and non-const getters.
  for (const int index : {2, -1, INT_MAX})
    EXPECT_TRUE(notes->getPhotoNote(index) == nullptr &&
                std::as_const(*notes).getPhotoNote(index) == nullptr);
  const DexPhotoNote* const first = notes->getPhotoNote(0);
  notes->clone(*notes);  // into itself: no change
  // The first note keeps its address, so cloning into itself neither copies nor reorders.
  EXPECT_TRUE(notes->getNumberOfPhotoNotes() == 2 && notes->getPhotoNote(0) == first);
  DexPhotoNotes cloned;
  cloned.addPhotoNote(noteOf(L"kept.jpg", 0.0));
  cloned.clone(*notes);  // appends copies
  // Deleting the source after cloning leaves `cloned` reading valid notes, so it owns copies.
  delete notes;
  EXPECT_TRUE(cloned.getNumberOfPhotoNotes() == 3 && cloned.getPhotoNote(0)->getFileName() == L"kept.jpg");
  // The order is kept, a.jpg, then b.jpg with angle 2.0, so index 2 is the copy of b.jpg.
  EXPECT_EQ(2.0, cloned.getPhotoNote(2)->getData(PHOTO_HORIZONTAL_ANGLE));
}

// Milliseconds are printed without padding, so 7 appears as ".7" and 0 as ".0".
std::string timeOf(const DexTimeMS& time) {
  return std::to_string(time.GetTime()) + "." + std::to_string(time.getMS());
}

TEST(DexTimeMS, ReadsCalendarFieldsAsLocalTimeWithTheDaylightSavingFlagAndKeepsTheMilliseconds) {
  // `CTime(42)` is 42 seconds, and the milliseconds are stored as given.
  EXPECT_EQ("42.999", timeOf(DexTimeMS(CTime(42), 999)));

  {
    // The time zone is set to UTC only inside this block.
    const dex_test::TimeZoneScope utc("UTC0");
    EXPECT_EQ("1709296215.125", timeOf(DexTimeMS(2024, 3, 1, 12, 30, 15, 125, -1)));
    // The milliseconds inside the system time (999) are ignored; the separate argument 7 is kept.
    EXPECT_EQ("1709296215.7", timeOf(DexTimeMS(systemTime(2024, 3, 1, 12, 30, 15, 999), 7, 0)));
  }
  const dex_test::TimeZoneScope central(dex_test::kCentralEuropeanZone);
  // In July, flags 1 and -1 both read noon as summer time. Flag 0 reads it as standard time, one
  // hour later: 1719831600 - 1719828000 = 3600.
  EXPECT_EQ("1719828000.1", timeOf(DexTimeMS(2024, 7, 1, 12, 0, 0, 1, 1)));  // noon summer time
  EXPECT_EQ("1719828000.1", timeOf(DexTimeMS(2024, 7, 1, 12, 0, 0, 1, -1)));
  EXPECT_EQ("1719831600.1", timeOf(DexTimeMS(2024, 7, 1, 12, 0, 0, 1, 0)));
  EXPECT_EQ("1719828000.5", timeOf(DexTimeMS(systemTime(2024, 7, 1, 12, 0, 0, 999), 5, 1)));
  EXPECT_EQ("1719831600.5", timeOf(DexTimeMS(systemTime(2024, 7, 1, 12, 0, 0, 999), 5, 0)));
  // In January, each flag gives the same seconds as `CTime` built from the same fields.
  for (const int dst : {-1, 0, 1})
    EXPECT_EQ(DexTimeMS(2024, 1, 15, 8, 5, 0, 0, dst).GetTime(), CTime(2024, 1, 15, 8, 5, 0, dst).GetTime());
  EXPECT_EQ("0.300", timeOf(DexTimeMS(2023, 2, 29, 0, 0, 0, 300, -1)));  // invalid fields: the empty time
  // Month 13 is also invalid and yields the empty time, while the milliseconds are still kept.
  EXPECT_EQ("0.300", timeOf(DexTimeMS(systemTime(2023, 13, 1, 0, 0, 0, 999), 300, -1)));
}

TEST(DexTimeMS, ComparesAndCountsWithTheMillisecondsCarriedAndBorrowedIntoZeroTo999) {
  // Equal seconds are ordered and compared by their milliseconds.
  EXPECT_TRUE(DexTimeMS(10, 600) == DexTimeMS(10, 600) && DexTimeMS(10, 600) != DexTimeMS(10, 601));
  EXPECT_TRUE(DexTimeMS(10, 999) < DexTimeMS(11, 0) && DexTimeMS(10, 1) < DexTimeMS(10, 2));
  // The lambdas take the left operand by value, so each row starts from a fresh time.
  const auto added = [](DexTimeMS a, const DexTimeMS& b) { return timeOf(a += b); };
  const auto subtracted = [](DexTimeMS a, const DexTimeMS& b) { return timeOf(a -= b); };
  // Results are carried or borrowed into 0 to 999 milliseconds. For example, 10.600 + 2.500 gives
  // 12 s and 1100 ms, which becomes 13.100. 10.200 - 2.500 gives 8 s and -300 ms, which becomes
  // 7.700. 10.2500 + 1.600 gives 11 s and 3100 ms, which carries three seconds to 14.100. Even
  // adding zero normalizes 10.-5 to 9.995.
  const std::pair<std::string, const char*> rows[] = {
      {added({10, 600}, {2, 500}), "13.100"},   {added({10, 500}, {0, 500}), "11.0"},
      {added({10, 100}, {2, 899}), "12.999"},   {subtracted({10, 200}, {2, 500}), "7.700"},
      {subtracted({10, 0}, {0, 1}), "9.999"},   {subtracted({10, 500}, {3, 500}), "7.0"},
      {added({10, -5}, {0, 0}), "9.995"},       {added({10, 2500}, {1, 600}), "14.100"},
      {subtracted({10, 0}, {0, 1500}), "8.500"}};
  for (const auto& [actual, expected] : rows)
    EXPECT_EQ(actual, expected);
  DexTimeMS time(10, 600);
  const DexTimeMS& same = time;
  time += same;  // itself
  // 10.600 + 10.600 gives 20 s and 1200 ms, which becomes 21.200.
  EXPECT_EQ("21.200", timeOf(time));
  // `same` aliases `time`, so this subtracts the time from itself and gives 0.0.
  time -= same;
  EXPECT_EQ("0.0", timeOf(time));
  time = DexTimeMS(10, 600);
  time.setMS(-3);  // stored as given
  // A copy keeps the unnormalized -3 as it was stored.
  EXPECT_EQ("10.-3", timeOf(*std::make_unique<DexTimeMS>(time)));
}

TEST(IDexInterfaces, EachInterfaceKeepsItsSlotOrder) {
  if (!dex_test::vtableEntryOf(&IDexTimeInterface::setTime))
    GTEST_SKIP() << "virtual table layout not observable";
  EXPECT_EQ(2, dex_test::vtableEntryOf(&IDexTimeInterface::setTime));  // entries 0 and 1: the destructor
  EXPECT_EQ(3, dex_test::vtableEntryOf(&IDexTimeInterface::getTime));
  // Each interface has its own table, so its first virtual member after the destructor sits at
  // slot 2. `getStateType` at slot 3 has one virtual member before it.
  EXPECT_EQ(2, dex_test::vtableEntryOf(&IDexObjInterface::getType));
  EXPECT_EQ(2, dex_test::vtableEntryOf(&IDexNameInterface::setName));
  EXPECT_EQ(3, dex_test::vtableEntryOf(&IDexStateInterface::getStateType));
}

}  // namespace
