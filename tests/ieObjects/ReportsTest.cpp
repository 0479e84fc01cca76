/*
 * Tests the stakeout report records and reports, and the field report, through their public calls.
 * recordOf builds a record whose field types count up from 1 in the order the values are given.
 * The first test reads inside and outside the lists of a record and a report, and matches each
 * neutral answer against the log records that dex_test::LogCapture counts by source and line. The
 * other tests check that a second date-time replaces the first, that the date and time texts are
 * formatted from the report time, and that setImage swaps pictures with the caller's vector.
 */
#include "ieObjects/IEStakeoutReports.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ieObjects/detail/ReportsLog.h"
#include "support/LogCapture.h"

namespace {

using namespace vyn::ie;
namespace detail = vyn::ie::detail;

// Each value gets the next type, so {L"P1", L"0.012"} gives P1 type 1 and 0.012 type 2; the check
// getFieldType(1) == 2 rests on this numbering.
DexStakeoutReportRecord recordOf(std::initializer_list<const wchar_t*> values) {
  DexStakeoutReportRecord record;
  int type = 1;
  for (const wchar_t* value : values)
    record.addField(value, type++);
  return record;
}

TEST(DexStakeoutReport, AnIndexOutsideAListAnswersANeutralValueWithItsLogRecord) {
  const DexStakeoutReportRecord record = recordOf({L"P1", L"0.012"});
  DexStakeoutReport report(DexStakeoutReport::STAKEOUT_REPORT_DEFAULT);
  report.addHeaderField(L"Point");
  report.addRecord(new DexStakeoutReportRecord(record));
  // The capture starts after the setup, so it counts only the reads made from here on, and the
  // in-range reads just below must add nothing.
  const dex_test::LogCapture log;
  EXPECT_TRUE(record.getFieldAt(1) == L"0.012" && record.getFieldType(1) == 2);
  EXPECT_TRUE(report.getHeaderFieldAt(0) == L"Point" && report.getRecordAt(0)->getFieldAt(0) == L"P1");
  EXPECT_EQ(0u, log.size());
  // The value index is checked on both sides: two records of its place.
  const std::pair<bool, detail::LogPlace> answers[] = {
      {record.getFieldAt(5).IsEmpty() && record.getFieldAt(-1).IsEmpty(), detail::kStakeoutFieldValueIndex},
      {record.getFieldType(2) == 0, detail::kStakeoutFieldTypeIndex},
      {report.getRecordAt(1) == nullptr, detail::kStakeoutRecordIndex},
      {report.getHeaderFieldAt(1).IsEmpty(), detail::kStakeoutHeaderFieldIndex}};
  for (const auto& [answered, place] : answers) {
    EXPECT_TRUE(answered) << place.line;
    // The field-value place is read twice above, at 5 and at -1, so two records are expected there
    // and one at each other place.
    EXPECT_EQ(place.line == detail::kStakeoutFieldValueIndex.line ? 2 : 1,
              log.count(place.source, place.line))
        << place.line;
  }
  // Four places and five out-of-range reads, so one record more than there are entries in answers.
  EXPECT_EQ(std::size(answers) + 1, log.size());
}

TEST(DexStakeoutReport, ARecordsDateTimeIsReplaced) {
  DexStakeoutReportRecord record;
  record.addDateTime(L"2024-03-05 07:08");
  // The second call replaces the first text rather than adding to it.
  record.addDateTime(L"2024-03-05 07:09");
  EXPECT_EQ(CVynStringT<wchar_t>(L"2024-03-05 07:09"), record.getDateTime());
}

TEST(DexFieldReport, TheDateAndTimeTextsFollowTheReportTime) {
  DexFieldReport report(false);
  report.setReportDateTime(base::CTime(2024, 3, 5, 7, 8, 9));
  EXPECT_TRUE(report.getReportDate() == L"2024-03-05" && report.getReportTime() == L"07:08:09");
}

TEST(DexFieldReport, SettingAPictureHandsTheCallerThePreviousOne) {
  DexFieldReport report(true);
  std::vector<unsigned char> first = {0xFF, 0xD8, 0xFF};
  // setImage exchanges contents with its argument, so the caller's vector comes back holding
  // whatever the report held before.
  report.setImage(first);
  EXPECT_TRUE(first.empty());  // a new report has no picture
  std::vector<unsigned char> second = {0x89, 'P', 'N', 'G'};
  report.setImage(second);
  EXPECT_EQ((std::vector<unsigned char>{0xFF, 0xD8, 0xFF}), second);
  EXPECT_EQ((std::vector<unsigned char>{0x89, 'P', 'N', 'G'}), report.getImage());
}

}  // namespace
