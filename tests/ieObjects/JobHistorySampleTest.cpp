/*
 * Reads one recorded day of field work from a job-history XML sample, first as UTF-8 and again
 * converted to UTF-16LE. Both reads must yield the same records: shots with their occupation,
 * backsight and common settings, a second set-up, a resection whose occupation the next shot
 * shares, and stakeouts.
 */
#include <gtest/gtest.h>

#include <string>

#include "ieObjects/IEJobHistory.h"
#include "ieObjects/IETSRawRecords.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using String = CVynStringT<wchar_t>;

const std::string kSample = dex_test::dataFile("../../samples/jobhistory/riverside-bridge.xml");

// The sample in UTF-16LE with a byte-order mark.
std::string utf16Of(std::string utf8) {
  // The declaration must name the new encoding. If the text lacks utf-8, find gives npos and
  // replace throws std::out_of_range.
  utf8.replace(utf8.find("utf-8"), 5, "utf-16");
  std::string bytes = "\xFF\xFE";
  // Each UTF-16 unit is written low byte first after the FF FE mark, as little-endian requires.
  for (const wchar_t unit : dex_test::widen(utf8)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

const DexTSRawFS& shotAt(const DexJobHistory& history, int index) {
  // A reference dynamic_cast throws std::bad_cast if the element is not a DexTSRawFS, which fails
  // the test.
  return dynamic_cast<const DexTSRawFS&>(*history.getJHElementAt(index));
}

// The records of the day; the tool's summary test holds the counts of tables and settings.
void expectSampleDay(const DexJobHistory& history) {
  ASSERT_EQ(54, history.getNumberOfJHElements());  // 50 shots, a resection, 3 stakeouts

  const DexTSRawFS& first = shotAt(history, 0);
  EXPECT_TRUE(first.getName() == L"100" && first.getJHDataType() == JH_DATA_SURVEYED_POINT &&
              first.getTargetHeight() == 1.8 && first.getCodeAttrValue(L"TREE", L"Species") == L"Birch");
  EXPECT_TRUE(first.getJHOccupation()->getName() == L"CP1" &&
              first.getJHBackSight()->getBSStation().getName() == L"CP2");
  EXPECT_TRUE(first.getCommonJHRecord()->getTemperature() == 14.5 &&
              first.getCommonJHRecord()->getJobName() == L"Riverside-Bridge");
  EXPECT_EQ(DexTSRawData::CONTENTS_HVD, shotAt(history, 5).getTSRawData()->getContentsType());
  EXPECT_EQ(DexTSRawFS::MEAS_HA_VA_OFFSET, shotAt(history, 7).getMeasType());
  EXPECT_DOUBLE_EQ(18.0, shotAt(history, 12).getCommonJHRecord()->getTemperature());
  const DexTSRawFS& secondSetUp = shotAt(history, 24);
  EXPECT_TRUE(secondSetUp.getJHOccupation()->getName() == L"CP2" &&
              secondSetUp.getJHBackSight()->getBSStation().getName() == L"CP1" &&
              secondSetUp.getCommonJHRecord()->getInstrHeight() == 1.61);

  const auto& resection = dynamic_cast<const DexTSRawStn&>(*history.getJHElementAt(48));
  EXPECT_TRUE(resection.getNumberOfTSRawResections() == 3 &&
              resection.getJHOccupation()->getName() == L"STN4" &&
              resection.getAdditionalResectionData()->dimension == 2);
  // The shot after the resection points at the resection's own occupation record, not a copy.
  EXPECT_EQ(resection.getJHOccupation(), shotAt(history, 49).getJHOccupation());

  const auto& line = dynamic_cast<const DexTSRawStakeout&>(*history.getJHElementAt(53));
  EXPECT_TRUE(line.getJHDataType() == JH_DATA_LINE_STAKEOUT &&
              line.getStation(DexTSRawStakeout::STAKE_END).getName() == L"KERB-B");
  EXPECT_DOUBLE_EQ(5049.53, line.getStation(DexTSRawStakeout::STAKE_LINE).getX());
  EXPECT_EQ(JH_DATA_POINT_STAKEOUT, history.getJHElementAt(51)->getJHDataType());
}

TEST(JobHistorySample, ADayOfFieldWorkReadsCompletelyInUtf8AndUtf16) {
  const dex_test::TempDir dir;
  // The UTF-16 file is made in a temporary directory from the sample's bytes, so both reads get
  // the same content.
  for (const std::string& file :
       {kSample, dir.write("riverside-utf16.xml", utf16Of(dex_test::readFile(kSample)))}) {
    DexJobHistory history;
    ASSERT_EQ(DEX_RESULT_OK, history.parseAndLoadJHData(String(dex_test::widen(file))));
    expectSampleDay(history);
  }
}

}  // namespace
