/*
 * Exercises the Windows-style time functions and the CTime and CTimeSpan classes from VynTime.h.
 * Helpers convert between FILETIME, 100-nanosecond ticks counted from 1601, and Unix seconds.
 * Another helper prints a SYSTEMTIME as one string of fields, so a whole conversion compares in
 * one check. Tests that touch local time derive from LocalTime, whose member pins the zone to
 * Central European time, which fixes the offsets at one hour in winter and two in summer. Expected
 * values are gathered into row tables, and expectRows checks each table together.
 */
#include "hostlibs/VynTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "support/CommaLocale.h"
#include "support/PrintString.h"
#include "support/Rows.h"
#include "support/SystemTime.h"
#include "support/TimeZoneScope.h"

namespace {

using base::CTime;
using base::CTimeSpan;
using dex_test::systemTime;
using Seconds = std::pair<__int64, __int64>;

// FILETIME counts 100-nanosecond ticks, so one second is ten million of them.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
// Ticks from the FILETIME epoch, 1601-01-01 UTC, to the Unix epoch, 1970-01-01 UTC.
constexpr std::uint64_t kTicksAt1970 = 116444736000000000ull;
// These limits are what the span and time arithmetic below is expected to clamp to instead of
// wrapping past.
constexpr __int64 kLargest = std::numeric_limits<__int64>::max();
constexpr __int64 kSmallest = std::numeric_limits<__int64>::min();
// 2021-07-01 10:00:00 UTC (12:00 summer time in Central Europe), 2021-01-15 11:00:00 UTC (12:00 winter).
constexpr __int64 kSummerNoonCest = 1625133600;
constexpr __int64 kWinterNoonCet = 1610708400;

// Splits a 64-bit tick count into the low and high 32-bit halves that FILETIME stores; ticksOf
// joins them again.
FILETIME fileTime(std::uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

std::uint64_t ticksOf(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Converts Unix seconds to ticks: ticksAt(86400) is kTicksAt1970 + 864,000,000,000.
std::uint64_t ticksAt(__int64 seconds) {
  return kTicksAt1970 + static_cast<std::uint64_t>(seconds) * kTicksPerSecond;
}

// The fields as "Y-M-D h:m:s.ms dW".
std::string fieldsOf(const SYSTEMTIME& t) {
  return std::to_string(t.wYear) + "-" + std::to_string(t.wMonth) + "-" + std::to_string(t.wDay) + " " +
         std::to_string(t.wHour) + ":" + std::to_string(t.wMinute) + ":" + std::to_string(t.wSecond) + "." +
         std::to_string(t.wMilliseconds) + " d" + std::to_string(t.wDayOfWeek);
}

// A failed conversion returns the word "refused", so failures show up in the row tables as text.
std::string systemTimeOf(std::uint64_t ticks) {
  SYSTEMTIME time;
  const FILETIME file = fileTime(ticks);
  return FileTimeToSystemTime(&file, &time) ? fieldsOf(time) : "refused";
}

// Local times are tested in Central European time, whatever zone the machine is set to.
class LocalTime : public ::testing::Test {
 private:
  // Constructed with the fixture, before each test body runs, and kept for as long as the fixture
  // lives.
  dex_test::TimeZoneScope zone_{dex_test::kCentralEuropeanZone};
};

TEST(FileTime, CountsFrom1601AndRoundTripsThroughSystemTimeToTheMillisecond) {
  // Tick 0 is Monday, 1601-01-01, and kTicksAt1970 is a Thursday, since weekday 0 is Sunday.
  // 1,234,567 ticks are 0.1234567 s, which truncates to 123 ms. The largest signed tick count
  // still converts, into the year 30828, and a count with the top bit set is refused.
  const std::pair<std::string, const char*> rows[] = {
      {systemTimeOf(0), "1601-1-1 0:0:0.0 d1"},
      {systemTimeOf(kTicksAt1970), "1970-1-1 0:0:0.0 d4"},
      {systemTimeOf(kTicksAt1970 + 1234567), "1970-1-1 0:0:0.123 d4"},
      {systemTimeOf(0x7FFFFFFFFFFFFFFFull).substr(0, 5), "30828"},
      {systemTimeOf(0x8000000000000000ull), "refused"}};
  dex_test::expectRows(rows);
  for (const SYSTEMTIME& start : {systemTime(2024, 2, 29, 13, 45, 30, 250), systemTime(1601, 1, 1),
                                  systemTime(30827, 12, 31, 23, 59, 59, 999),
                                  systemTime(1969, 12, 31, 23, 59, 59), systemTime(2000, 2, 29)}) {
    FILETIME file;
    ASSERT_TRUE(SystemTimeToFileTime(&start, &file));
    // Cuts the trailing " dW" from both sides, so only the date and time fields, milliseconds
    // included, must survive the round trip. The start's own weekday field plays no part.
    EXPECT_EQ(systemTimeOf(ticksOf(file)).substr(0, fieldsOf(start).size() - 3),
              fieldsOf(start).substr(0, fieldsOf(start).size() - 3));
  }
}

TEST(SystemTime, InvalidFieldsAndNullArgumentsAreRefusedAndLeaveTheTargetUnchanged) {
  // Each case has exactly one field out of range: month, day, hour, minute, second, millisecond,
  // or a year before 1601 or after 30827. The day cases include 29 February in 2023 and in 1900 (a
  // century year that is not a leap year), and 31 April.
  for (const SYSTEMTIME& time :
       {systemTime(2021, 0, 1), systemTime(2021, 13, 1), systemTime(2021, 1, 0), systemTime(2021, 1, 32),
        systemTime(2023, 2, 29), systemTime(1900, 2, 29), systemTime(2021, 4, 31), systemTime(2021, 1, 1, 24),
        systemTime(2021, 1, 1, 0, 60), systemTime(2021, 1, 1, 0, 0, 60),
        systemTime(2021, 1, 1, 0, 0, 0, 1000), systemTime(1600, 12, 31), systemTime(30828, 1, 1)}) {
    // Preset to 42 so that any write made on failure shows in the check below.
    FILETIME file = fileTime(42);
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file)) << fieldsOf(time);
    EXPECT_EQ(ticksOf(file), 42u);
  }
  SYSTEMTIME time;
  FILETIME file;
  // The || stops at the first call that succeeds, and that alone fails the expectation; when all
  // of them refuse, every call has run.
  EXPECT_FALSE(FileTimeToSystemTime(nullptr, &time) || FileTimeToSystemTime(&file, nullptr) ||
               SystemTimeToFileTime(nullptr, &file) || FileTimeToLocalFileTime(nullptr, &file) ||
               LocalFileTimeToFileTime(&file, nullptr) ||
               SystemTimeToTzSpecificLocalTime(nullptr, nullptr, &time));
  // With a null target these calls must simply return.
  GetSystemTime(nullptr);
  GetLocalTime(nullptr);
}

TEST_F(LocalTime, FileAndSystemTimesShiftByTheOffsetOfTheirDate) {
  const auto expectShift = [](std::uint64_t utc, std::uint64_t offset) {
    FILETIME local;
    FILETIME back;
    const FILETIME start = fileTime(utc);
    ASSERT_TRUE(FileTimeToLocalFileTime(&start, &local));
    EXPECT_EQ(ticksOf(local), utc + offset * kTicksPerSecond);
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(ticksOf(back), utc);
  };
  // The 5 extra ticks check that sub-second ticks pass through both directions unchanged.
  expectShift(ticksAt(kWinterNoonCet) + 5, 3600);
  expectShift(ticksAt(kSummerNoonCest), 7200);
  // Read as local time, tick 0 would fall an hour before the first tick in UTC. The conversion is
  // therefore refused and leaves its target as it was.
  const FILETIME beforeTheFirstTick = fileTime(0);
  FILETIME untouched = fileTime(42);
  EXPECT_FALSE(LocalFileTimeToFileTime(&beforeTheFirstTick, &untouched));
  EXPECT_EQ(ticksOf(untouched), 42u);

  // 23:30 UTC on New Year's Eve plus one hour is 2016-01-01 00:30, a Friday (d5).
  const SYSTEMTIME utc = systemTime(2015, 12, 31, 23, 30, 0);
  SYSTEMTIME local;
  // A null zone argument selects the current zone; a non-null one is refused, and so is an invalid
  // month.
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
  EXPECT_EQ(fieldsOf(local), "2016-1-1 0:30:0.0 d5");
  const int zoneInformation = 0;
  EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(&zoneInformation, &utc, &local));
  const SYSTEMTIME invalid = systemTime(2015, 13, 1);
  EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(nullptr, &invalid, &local));

  SYSTEMTIME utcNow;
  SYSTEMTIME localNow;
  GetSystemTime(&utcNow);
  GetLocalTime(&localNow);
  FILETIME utcFile;
  FILETIME localFile;
  ASSERT_TRUE(SystemTimeToFileTime(&utcNow, &utcFile) && SystemTimeToFileTime(&localNow, &localFile));
  // The UTC clock must agree with CTime::GetCurrentTime within two seconds, since the two are read
  // at different moments.
  EXPECT_NEAR(static_cast<double>(CTime(utcFile).GetTime()),
              static_cast<double>(CTime::GetCurrentTime().GetTime()), 2.0);
  // Local minus UTC must be one or two hours, with one second of slack either way for the clock
  // moving between the two reads.
  const __int64 offset = CTime(localFile).GetTime() - CTime(utcFile).GetTime();
  EXPECT_TRUE(offset >= 3599 && offset <= 7201) << offset;
}

TEST(CTime, SpansSplitTimesCompareAndBothStopAtTheEndsOfTheRange) {
  // 86400 + 7200 + 180 + 4 = 93784 seconds, which is 26 whole hours and 26 * 60 + 3 = 1563 whole
  // minutes. Negated, each part keeps its size and takes the minus sign.
  const CTimeSpan span(1, 2, 3, 4);
  CTimeSpan edited(0, 1, 0, 0);
  edited += CTimeSpan(30);
  edited -= CTimeSpan(0, 0, 1, 0);
  // The last three rows expect clamping at the __int64 limits. Negating kSmallest gives kLargest,
  // because kSmallest has no positive counterpart.
  const Seconds rows[] = {{span.GetTimeSpan(), 93784},
                          {span.GetDays(), 1},
                          {span.GetHours(), 2},
                          {span.GetMinutes(), 3},
                          {span.GetSeconds(), 4},
                          {span.GetTotalHours(), 26},
                          {span.GetTotalMinutes(), 1563},
                          {(-span).GetDays(), -1},
                          {(-span).GetHours(), -2},
                          {(-span).GetSeconds(), -4},
                          {edited.GetTotalSeconds(), 3570},
                          {(CTimeSpan(5) + CTimeSpan(7)).GetTimeSpan(), 12},
                          {(CTimeSpan(5) - CTimeSpan(7)).GetTimeSpan(), -2},
                          {(CTimeSpan(kLargest) + CTimeSpan(1)).GetTimeSpan(), kLargest},
                          {(-CTimeSpan(kLargest) - CTimeSpan(5)).GetTimeSpan(), kSmallest},
                          {(-CTimeSpan(kSmallest)).GetTimeSpan(), kLargest}};
  dex_test::expectRows(rows);
  EXPECT_LT(CTimeSpan(1), CTimeSpan(2));
  // 1000 + 60 - 10 = 1050.
  CTime time(1000);
  time += CTimeSpan(0, 0, 1, 0);
  time -= CTimeSpan(10);
  CTime largest(kLargest - 1);
  largest += CTimeSpan(10);
  const Seconds times[] = {{time.GetTime(), 1050},
                           {(time + CTimeSpan(50)).GetTime(), 1100},
                           {(time - CTimeSpan(50)).GetTime(), 1000},
                           {(CTime(1100) - CTime(1000)).GetTimeSpan(), 100},
                           {(CTime(1000) - CTime(1100)).GetTimeSpan(), -100},
                           {largest.GetTime(), kLargest},
                           {(CTime(kSmallest) - CTime(1)).GetTimeSpan(), kSmallest}};
  dex_test::expectRows(times);
  EXPECT_TRUE(CTime(1) < CTime(2) && CTime(2) > CTime(1) && CTime(2) >= CTime(2) && CTime(2) <= CTime(2) &&
              CTime(2) != CTime(3) && !(CTime(2) == CTime(3)));
}

// Calendar fields are local time (invalid ones give the empty time); a file time names an instant in UTC.
TEST_F(LocalTime, CalendarFieldsAreLocalTimeAndFileTimesUtc) {
  // Noon local on 1 July is 10:00 UTC. A trailing 1 gives that same instant, and -1 picks the
  // winter offset in January. A trailing 0 reads the fields as standard time, one hour later.
  // Invalid fields give 0. From a file time, sub-second ticks are dropped, so 9,999,999 extra
  // ticks stay in the same second. The further argument does not move the instant, and a top-bit
  // tick count gives 0.
  const Seconds rows[] = {{CTime(2021, 7, 1, 12, 0, 0).GetTime(), kSummerNoonCest},
                          {CTime(2021, 7, 1, 12, 0, 0, 1).GetTime(), kSummerNoonCest},
                          {CTime(2021, 7, 1, 12, 0, 0, 0).GetTime(), kSummerNoonCest + 3600},
                          {CTime(2021, 1, 15, 12, 0, 0, -1).GetTime(), kWinterNoonCet},
                          {CTime(2021, 2, 29, 0, 0, 0).GetTime(), 0},
                          {CTime(2021, 1, 1, 0, -1, 0).GetTime(), 0},
                          {CTime(systemTime(2021, 4, 31)).GetTime(), 0},
                          {CTime(fileTime(ticksAt(kSummerNoonCest) + 9999999)).GetTime(), kSummerNoonCest},
                          {CTime(fileTime(ticksAt(kSummerNoonCest)), 0).GetTime(), kSummerNoonCest},
                          {CTime(fileTime(ticksAt(kSummerNoonCest)), 1).GetTime(), kSummerNoonCest},
                          {CTime(fileTime(0x8000000000000000ull)).GetTime(), 0},
                          {CTime(fileTime(ticksAt(86400))).GetTime(), 86400}};
  dex_test::expectRows(rows);

  // 306 seconds after summer noon is 12:05:06 local on a Thursday, which GetDayOfWeek reports as 5
  // because it counts Sunday as 1.
  const CTime time(kSummerNoonCest + 5 * 60 + 6);
  const std::pair<int, int> fields[] = {{time.GetYear(), 2021},  {time.GetMonth(), 7},  {time.GetDay(), 1},
                                        {time.GetHour(), 12},    {time.GetMinute(), 5}, {time.GetSecond(), 6},
                                        {time.GetDayOfWeek(), 5}};
  dex_test::expectRows(fields);
  std::tm parts{};
  // Each call fills and returns the caller's std::tm: hour 10 in UTC and 12 in local time. A null
  // target gives null.
  ASSERT_EQ(time.GetGmtTm(&parts), &parts);
  EXPECT_EQ(parts.tm_hour, 10);
  ASSERT_EQ(time.GetLocalTm(&parts), &parts);
  EXPECT_EQ(parts.tm_hour, 12);
  EXPECT_EQ(time.GetLocalTm(nullptr), nullptr);

  // The 999 milliseconds are dropped, so converting back yields .0 ms, on a Friday.
  const CTime newYear(systemTime(2016, 1, 1, 0, 30, 15, 999));
  EXPECT_EQ(newYear, CTime(2016, 1, 1, 0, 30, 15));
  SYSTEMTIME back;
  ASSERT_TRUE(newYear.GetAsSystemTime(back));
  EXPECT_EQ(fieldsOf(back), "2016-1-1 0:30:15.0 d5");
  SYSTEMTIME untouched = systemTime(2000, 1, 1);
  // A time near the year 40000 lies past what SYSTEMTIME can hold, so the call fails and the
  // target keeps its year.
  EXPECT_FALSE(CTime(static_cast<__int64>(40000 - 1970) * 365 * 86400).GetAsSystemTime(untouched));
  EXPECT_EQ(untouched.wYear, 2000);
}

TEST_F(LocalTime, FormatsLocalTimeAndUtcWithTheCLocaleNames) {
  const CTime time(2021, 7, 1, 12, 0, 5);
  const std::wstring longFormat(300, L'x');
  // %p gives PM at noon, and empty or null formats give empty text. The last row uses a format
  // over 300 characters long and expects all of it back.
  const std::pair<CVynStringT<wchar_t>, CVynStringT<wchar_t>> rows[] = {
      {time.Format(L"%Y-%m-%d"), L"2021-07-01"},
      {time.Format(L"%H:%M:%S"), L"12:00:05"},
      {time.FormatGmt(L"%H:%M:%S"), L"10:00:05"},
      {time.Format(L"%A %B"), L"Thursday July"},
      {time.Format(L"%p"), L"PM"},
      {time.Format(L""), L""},
      {time.Format(nullptr), L""},
      {CTime(kWinterNoonCet).Format((longFormat + L"%Y").c_str()), (longFormat + L"2021").c_str()}};
  dex_test::expectRows(rows);
  // The check runs only when the CommaLocale helper is active; under it, day and month names must
  // still be the C locale's English ones.
  const dex_test::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << comma.reason();
  EXPECT_EQ(time.Format(L"%A %d %B %Y"), L"Thursday 01 July 2021");
}

TEST(CTime, ATimeTheCLibraryCannotBreakDownAnswersZerosAndEmptyTexts) {
  // The largest seconds value is past what the C library breaks into fields. The getters give 0,
  // formatting gives empty text, GetGmtTm gives null, and GetAsSystemTime fails with its target
  // untouched.
  const CTime huge(kLargest);
  EXPECT_EQ(huge.GetYear() + huge.GetDayOfWeek(), 0);
  EXPECT_TRUE(huge.Format(L"%Y").IsEmpty() && huge.FormatGmt(L"%Y").IsEmpty());
  std::tm fields{};
  EXPECT_EQ(huge.GetGmtTm(&fields), nullptr);
  SYSTEMTIME system = systemTime(2000, 1, 1);
  EXPECT_FALSE(huge.GetAsSystemTime(system));
  EXPECT_EQ(system.wYear, 2000);
}

}  // namespace
