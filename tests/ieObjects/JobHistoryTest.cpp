/*
 * Tests reading job-history XML files into DexJobHistory and what the loaded history keeps. Each
 * case writes its bytes to a temporary directory and parses them with parseAndLoadJHData. It then
 * checks the result code and the counts of tables, elements, common records and occupations. Small
 * builders make a table from a date, type and content and wrap tables in the root element, and
 * fixed tables supply job info, units, a set-up, a point, a shot and a stakeout. Further tests
 * cover settings records, unreadable values, word conversions, dates, resections, code filing,
 * copying and the stop flag.
 */
#include "ieObjects/IEJobHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "ieObjects/IECodesDataInterface.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieObjects/detail/JobHistoryWords.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TimeZoneScope.h"

namespace {

using namespace vyn::ie;
using String = CVynStringT<wchar_t>;

std::string table(const std::string& type, const std::string& content,
                  const std::string& date = "12/31/2015 23:30:00") {
  return "<Table><Date>" + date + "</Date><Type>" + type + "</Type><Content>" + content +
         "</Content></Table>";
}

std::string job(const std::string& tables) {
  return "<?xml version=\"1.0\"?>\n<OrvexJobHistory>" + tables + "</OrvexJobHistory>";
}

const std::string kJobInfo = table("JobInfo", R"(<Job Name="J" Product="P" Version="1" Author="A"/>)");
const std::string kUnits = table("JobUnits", R"(<Units Distance="US Feet" Angles="Degrees"/>)");
const std::string kSetUp = table("OccupationChanged", R"(<Station Name="CP1" X="10" Y="20" Z="5"/>)") +
                           table("BackSightChanged", R"(<Station Name="CP2"/><Params BSAngleCalc="45"/>)");
const std::string kPoint = table("PointAdded", R"(<Station Name="7" X="1.5" Y="2.5" Z="3.5"/>)");
const std::string kShot =
    table("RawTSAdded", R"(<Type>ERawMeasShotTsSideShot</Type><Data Shot="e_HVS" X="90" Y="88" Z="12.5"/>)");
const std::string kStake = table("StakeoutAdded",
                                 "<StakeType>Point</StakeType><StakePts>"
                                 R"(<Pt PtAddInfo="Design" Name="D" X="1"/></StakePts>)");

// The history lives outside readInto, so it can be inspected after the temporary file is gone.
struct Read {
  EDexResult result;
  DexJobHistory history;
};

void readInto(Read& read, const std::string& bytes, bool exists = true) {
  const dex_test::TempDir dir;
  // With exists false nothing is written, so the path names a file that does not exist.
  const std::string path = exists ? dir.write("job.xml", bytes) : dir.file("missing.xml");
  read.result = read.history.parseAndLoadJHData(String(dex_test::widen(path)));
}

struct FileCase {
  const char* name;
  std::string bytes;
  EDexResult result;
  int tables, elements, commons, occupations;
};

TEST(JobHistory, FilesOfEveryShapeGiveTheirResultAndKeepWhatWasReadWell) {
  // The XML reader parses ahead of its tokens: a fault must lie well past the tables expected to stay.
  const std::string aside = "<!--" + std::string(3000, ' ') + "-->";
  const std::string good = job(kJobInfo + kUnits + kSetUp + kPoint + aside + kShot);
  // In the whole job, the six tables are job info, units, the two set-up tables, the point and the
  // shot, and only the shot becomes an element. Every wrong-format case keeps no element or common
  // record, though tables already read stay counted. A later good shot turns an earlier failure
  // back into OK. Unknown table or shot types count as tables and are skipped. A stakeout becomes
  // an element only after an occupation and with points.
  const FileCase cases[] = {
      {"missing", "", DEX_RESULT_FILE_NOT_FOUND, 0, 0, 0, 0},
      {"empty", "", DEX_RESULT_WRONG_FORMAT, 0, 0, 0, 0},
      {"not XML", "field notes, not a job", DEX_RESULT_WRONG_FORMAT, 0, 0, 0, 0},
      {"no root", "<Other>" + kJobInfo + "</Other>", DEX_RESULT_WRONG_FORMAT, 0, 0, 0, 0},
      {"root without tables", job(""), DEX_RESULT_OK, 0, 0, 0, 0},
      {"whole job", good, DEX_RESULT_OK, 6, 1, 1, 1},
      {"truncated inside a table", good.substr(0, good.find("ERawMeas")), DEX_RESULT_OK, 5, 0, 1, 1},
      {"truncated in a date", good.substr(0, good.rfind("<Date>") + 8), DEX_RESULT_OK, 5, 0, 1, 1},
      {"type before date", job(kJobInfo + "<Table><Type>JobInfo</Type></Table>"), DEX_RESULT_WRONG_FORMAT, 1,
       0, 0, 0},
      {"no content", job(kJobInfo + "<Table><Date/><Type>X</Type><Other/></Table>"), DEX_RESULT_WRONG_FORMAT,
       1, 0, 0, 0},
      {"unknown table type", job(kJobInfo + table("FutureEvent", "<Station Name=\"X\"/>")), DEX_RESULT_OK, 2,
       0, 1, 0},
      {"shot before any point", job(kJobInfo + kSetUp + kShot), DEX_RESULT_WRONG_FORMAT, 4, 0, 0, 0},
      {"resection before any point", job(kJobInfo + table("ResectionAdded", "")), DEX_RESULT_WRONG_FORMAT, 2,
       0, 0, 0},
      {"later shot mends the result", job(kJobInfo + kShot + kPoint + kShot), DEX_RESULT_OK, 4, 1, 1, 0},
      {"unknown shot type", job(kPoint + table("RawTSAdded", "<Type>ERawMeasFuture</Type>")), DEX_RESULT_OK,
       2, 0, 0, 0},
      {"stakeout before an occupation", job(kJobInfo + kUnits + kStake), DEX_RESULT_OK, 3, 0, 1, 0},
      {"stakeout after one", job(kJobInfo + kUnits + kSetUp + kStake), DEX_RESULT_OK, 5, 1, 1, 1},
      {"stakeout without points",
       job(kJobInfo + kUnits + kSetUp + table("StakeoutAdded", "<StakeType>Line</StakeType>")), DEX_RESULT_OK,
       5, 0, 1, 1}};
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Read read;
    readInto(read, c.bytes, std::string(c.name) != "missing");
    EXPECT_EQ(c.result, read.result);
    EXPECT_EQ(c.tables, static_cast<int>(read.history.getJHTables().size()));
    EXPECT_EQ(c.elements, read.history.getNumberOfJHElements());
    EXPECT_EQ(c.commons, read.history.getNumberOfCommonJHRecords());
    EXPECT_EQ(c.occupations, read.history.getNumberOfOccupationJHRecords());
  }
}

TEST(JobHistory, SettingsMakeANewRecordOnlyWhenTheyChangeAndKeepWhatTheyDoNotName) {
  Read read;
  readInto(read, job(kJobInfo + kJobInfo +
                     table("InstrumentParams", R"(<I T="20.5" P="1013" InstrHeight="1.6"/>)") +
                     table("InstrumentParams", R"(<I T="20.5"/>)") + kUnits + kUnits));
  ASSERT_EQ(DEX_RESULT_OK, read.result);
  // One record comes from the first job info and one from the first instrument parameters. The
  // repeated job info and the second parameters table, which only repeats 20.5, add none. The
  // second record keeps the job name and author from before.
  ASSERT_EQ(2, read.history.getNumberOfCommonJHRecords());
  const DexCommonJobHistoryRecord& second = *read.history.getCommonJHRecordAt(1);
  EXPECT_TRUE(second.getJobName() == L"J" && second.getSurveyorName() == L"A");
  EXPECT_TRUE(second.getTemperature() == 20.5 && second.getInstrHeight() == 1.6);
  // Repeated identical units make one record, and pressure, which is not given, reads MMHG.
  ASSERT_EQ(1, read.history.getNumberOfUnitsJHRecords());
  const DexJobHistoryUnits& units = *read.history.getUnitsJHRecordAt(0);
  EXPECT_TRUE(units.getDistanceUnits() == USFEET && units.getAngleUnits() == DDDMMSSS &&
              units.getPressureUnits() == MMHG);
}

TEST(JobHistory, BadValuesReadAsZeroOrLeaveTheirFieldAlone) {
  Read read;
  readInto(read, job(kPoint + table("RawTSAdded",
                                    R"(<Type>ERawMeasShotTsHaVaOffset</Type>)"
                                    R"(<Data Shot="e_Future" X="north" Y="nan" Z="1e999" RodHt="x"/>)",
                                    "yesterday")));
  ASSERT_EQ(DEX_RESULT_OK, read.result);
  const auto* shot = dynamic_cast<const DexTSRawFS*>(read.history.getJHElementAt(0));
  ASSERT_NE(nullptr, shot);
  // The unknown shot word still gives HVS contents. Every unreadable number, 1e999 included, reads
  // 0, the bad date gives time 0, and with no job info table there is no common record.
  EXPECT_TRUE(shot->getMeasType() == DexTSRawFS::MEAS_HA_VA_OFFSET && shot->getTime().GetTime() == 0 &&
              shot->getTargetHeight() == 0.0);
  ASSERT_NE(nullptr, shot->getTSRawData());
  EXPECT_EQ(DexTSRawData::CONTENTS_HVS, shot->getTSRawData()->getContentsType());
  for (int place = 0; place < 3; ++place)
    EXPECT_EQ(0.0, shot->getTSRawData()->getTSRawData(place));
  EXPECT_EQ(nullptr, shot->getCommonJHRecord());
}

TEST(JobHistory, WordsOfTheFileReadAsTheirNumbers) {
  const dex_test::LogCapture log;
  const auto measType = [](const String& word) { return DexJobHistory::convertMeasType(word); };
  const auto shotType = [](const String& word) { return DexJobHistory::convertShotType(word); };
  const auto used = [](const String& word) { return detail::usedDataFromWord(word); };
  const auto dimension = [](const String& word) { return detail::dimensionFromWord(word); };
  const auto role = [](const String& word) { return detail::stakeRoleFromWord(word); };
  // Words must match exactly, case included. Unknown words give −1, except the dimension 4D, which
  // gives 0.
  const std::tuple<int (*)(const String&), const wchar_t*, int> cases[] = {
      {measType, L"ERawMeasShotTsForeSight", 0},
      {measType, L"ERawMeasShotTsPlaneAndCornerOffset", 8},
      {measType, L"erawmeasshottssideshot", -1},
      {shotType, L"e_BRGAZ", 5},
      {shotType, L"e_HV", 2},
      {shotType, L"", -1},
      {used, L"-VSD", 6},
      {used, L"----", 7},
      {dimension, L"1D", 3},
      {dimension, L"4D", 0},
      {role, L"End", 2},
      {role, L"Ptl", -1}};
  for (const auto& [read, word, expected] : cases)
    EXPECT_EQ(expected, read(word)) << word;
  // None of the conversions above logs. HVS- answers 7 as ---- does, but leaves one record.
  EXPECT_EQ(0u, log.size());
  EXPECT_EQ(7, detail::usedDataFromWord(L"HVS-"));
  EXPECT_EQ(1, log.count(L"ieObjects\\IEJobHistory", 540));
}

TEST(JobHistory, TableDatesAreUtcMomentsAndNonDatesTheEmptyTime) {
  const dex_test::TimeZoneScope zone(dex_test::kCentralEuropeanZone);
  const base::CTime newYear = DexJobHistory::getLocalTimeFromString(L"12/31/2015 23:30:00");
  // The string is read as a UTC moment, so in Central Europe, an hour ahead, the local hour is 0.
  EXPECT_EQ(1451604600, newYear.GetTime());
  EXPECT_EQ(0, newYear.GetHour());  // half past midnight in Central Europe
  // Month-first order is required. A day-first string, an impossible day, a missing time, a
  // five-digit year or hour 24 all give time 0.
  for (const wchar_t* bad : {L"", L"31/12/2015 23:30:00", L"02/30/2016 10:00:00", L"12/31/2015",
                             L"12/31/99999 1:2:3", L"12/31/2015 24:00:00"})
    EXPECT_EQ(0, DexJobHistory::getLocalTimeFromString(bad).GetTime()) << bad;
}

TEST(JobHistory, ResectionOccupiesItsStationAndReadsShotsAndResults) {
  const dex_test::LogCapture log;
  Read read;
  readInto(read, job(kJobInfo + table("PointAdded", R"(<Station Name="STN" X="1" Y="2" Z="3"/>)") +
                     table("ResectionAdded",
                           R"(<Elem Name="CP1" X="5" HA="10.5" VA="90" SD="12" RHA="0.001" Use="H-SD"/>)"
                           R"(<Elem Name="CP2" Use="??"/><Params DimType="1D" SigN="0.002"/>)")));
  ASSERT_EQ(DEX_RESULT_OK, read.result);
  const auto* station = dynamic_cast<const DexTSRawStn*>(read.history.getJHElementAt(0));
  ASSERT_NE(nullptr, station);
  EXPECT_TRUE(station->getJHDataType() == JH_DATA_OCCUPATION && station->getName() == L"STN" &&
              station->getJHOccupation() == read.history.getOccupationJHRecordAt(0));
  ASSERT_EQ(2, station->getNumberOfTSRawResections());
  const DexTSRawResShot& shot = *station->getTSRawResectionAt(0)->getTSResShotAt(0);
  EXPECT_EQ(DexTSRawResShot::USED_HSD, shot.getUsedData());
  EXPECT_TRUE(shot.getTSRawData()->getTSRawData(0) == 10.5 && shot.getCoords()->x == 5.0 &&
              shot.getTSRawDataResidials()->getTSRawData(0) == 0.001);
  EXPECT_EQ(DexTSRawResShot::USED_NONE, station->getTSRawResectionAt(1)->getTSResShotAt(0)->getUsedData());
  EXPECT_EQ(1, log.count(L"ieObjects\\IEJobHistory", 540));
  const DexAdditionalResectionData& results = *station->getAdditionalResectionData();
  EXPECT_TRUE(results.dimension == 3 && results.sigmas.x == 0.002);
  EXPECT_DOUBLE_EQ(1.0, results.gg);  // not given: left at its default
}

TEST(JobHistory, CodesOfAPointAreFiledInTheCodeLibraryOnce) {
  DexDataDictionary library;
  // The history is built on the library so it can file codes there. FAILED is only a placeholder
  // that readInto overwrites.
  Read read{DEX_RESULT_FAILED, DexJobHistory(&library)};
  const std::string codes = R"(<Codes><Code><Params Name="TREE" String="2" Ctrl1="BEG_LINE"/>)"
                            R"(<Attrib><Params Name="Girth" Value="1.2"/></Attrib></Code></Codes>)";
  readInto(read, job(table("PointAdded", R"(<Station Name="1"/>)" + codes + codes) + kShot + kShot));
  ASSERT_EQ(2, read.history.getNumberOfJHElements());
  // The same code block given twice in one point files TREE in the library once, yet the shot
  // keeps both blocks.
  EXPECT_EQ(1, library.getSize());
  const auto* shot = dynamic_cast<const DexTSRawFS*>(read.history.getJHElementAt(1));
  ASSERT_EQ(2, shot->getNumberOfCodes());  // two blocks, each read once
  EXPECT_TRUE(shot->getCodeAttrValue(L"TREE", L"Girth") == L"1.2" &&
              shot->getCode(0)->getCodeStringAt(0) == L"2" &&
              shot->getCode(0)->getControlCode(0) == L"BEG_LINE");
}

TEST(JobHistory, CopiesOwnTheirRecordsAndAStopEndsTheTablesAsTheFileWould) {
  auto read = std::make_unique<Read>();
  readInto(*read, job(kJobInfo + kUnits + kSetUp + kPoint + kShot));
  // The copy must own its records: the source is destroyed before the copy's element, occupation
  // and common record are read.
  const DexJobHistory copy(read->history);
  read.reset();
  ASSERT_EQ(1, copy.getNumberOfJHElements());
  const DexJobHistoryInterface& element = *copy.getJHElementAt(0);
  EXPECT_TRUE(element.getJHDataType() == JH_DATA_SURVEYED_POINT &&
              element.getJHOccupation()->getName() == L"CP1" &&
              element.getCommonJHRecord()->getJobName() == L"J");

  // The static stop flag makes the reader quit before it meets the root element, giving wrong
  // format and no tables.
  DexData::stopProcess_ = true;
  Read stopped;
  readInto(stopped, job(kJobInfo));
  // The flag is cleared before the checks, so it cannot carry into later reads.
  DexData::stopProcess_ = false;
  EXPECT_EQ(DEX_RESULT_WRONG_FORMAT, stopped.result);  // stopped before the root was met
  EXPECT_TRUE(stopped.history.getJHTables().empty());
}

}  // namespace
