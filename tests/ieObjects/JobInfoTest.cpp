#include "ieObjects/IEJobInfo.h"

#include <gtest/gtest.h>

#include "support/TimeZoneScope.h"

namespace {

using vyn::ie::DexDisplaySettings;
using vyn::ie::DexJobInfo;

// 100-nanosecond ticks of 2015-12-31 23:30:05 UTC.
FILETIME newYearsEveUtc() {
  SYSTEMTIME fields;
  fields.wYear = 2015;
  fields.wMonth = 12;
  fields.wDay = 31;
  fields.wHour = 23;
  fields.wMinute = 30;
  fields.wSecond = 5;
  FILETIME time;
  EXPECT_TRUE(SystemTimeToFileTime(&fields, &time));
  return time;
}

TEST(JobInfo, NothingCountsAsSetUntilGivenAndTheDefaultUnitsAreAnswered) {
  DexJobInfo info;
  EXPECT_TRUE(info.getAngleUnits() == 3 && info.getDistUnits() == 27);
  vyn::ie::EDistUnits dist = vyn::ie::USFEETINCHES;
  vyn::ie::EAngleUnits angle = vyn::ie::RADIANS;
  CVynStringT<wchar_t> date;
  CVynStringT<wchar_t> time;
  FILETIME created;
  DexDisplaySettings display(vyn::ie::CS_LOCAL);
  EXPECT_FALSE(info.getDistUnits(dist) || info.getAngleUnits(angle) || info.getCreateTimeString(date, time) ||
               info.getCreateTime(created) || info.getDisplaySettings(display));
  EXPECT_TRUE(dist == vyn::ie::USFEETINCHES && display.csType == vyn::ie::CS_LOCAL);
  info.setDistUnits(vyn::ie::USFEET);
  info.setAngleUnits(vyn::ie::angle_units::ANY_UNITS);
  EXPECT_TRUE(info.getDistUnits(dist) && dist == vyn::ie::USFEET);
  EXPECT_TRUE(info.getDistUnits() == vyn::ie::USFEET && info.getAngleUnits() == 5);
}

TEST(JobInfo, CreationTimeIsWrittenInLocalTimeAndOutsideItsRangeGivesNoText) {
  const dex_test::TimeZoneScope zone("UTC-2");  // two hours east of UTC
  DexJobInfo info;
  info.setCreateTime(newYearsEveUtc());
  CVynStringT<wchar_t> date;
  CVynStringT<wchar_t> time;
  ASSERT_TRUE(info.getCreateTimeString(date, time));
  EXPECT_TRUE(date == L"01/01/16" && time == L"01:30:05");
  FILETIME beyond;
  beyond.dwHighDateTime = 0xFFFFFFFF;
  beyond.dwLowDateTime = 0xFFFFFFFF;
  info.setCreateTime(beyond);
  EXPECT_FALSE(info.getCreateTimeString(date, time));
  FILETIME stored;
  EXPECT_TRUE(info.getCreateTime(stored));
  EXPECT_EQ(0xFFFFFFFFu, stored.dwHighDateTime);
}

TEST(JobInfo, KeepsSevenTextsAndTheDisplaySettings) {
  DexJobInfo info;
  info.setText(0, L"job");
  info.setText(6, L"last");
  info.setText(7, L"ignored");
  info.setText(-1, L"ignored");
  info.setDisplaySettings(DexDisplaySettings(vyn::ie::CS_GEOGRAPHIC, L"WGS 84", L"zone"));
  EXPECT_TRUE(info.getText(0) == L"job" && info.getText(6) == L"last" && info.getText(7).IsEmpty());
  DexDisplaySettings display;
  ASSERT_TRUE(info.getDisplaySettings(display));
  EXPECT_TRUE(display.csType == vyn::ie::CS_GEOGRAPHIC && display.coordSystemZone == L"zone");
}

}  // namespace
