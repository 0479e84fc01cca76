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
  utf8.replace(utf8.find("utf-8"), 5, "utf-16");
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : dex_test::widen(utf8)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

const DexTSRawFS& shotAt(const DexJobHistory& history, int index) {
  return dynamic_cast<const DexTSRawFS&>(*history.getJHElementAt(index));
}

void expectSampleDay(const DexJobHistory& history) {
  EXPECT_EQ(116u, history.getJHTables().size());
  ASSERT_EQ(54, history.getNumberOfJHElements());  // 50 shots, a resection, 3 stakeouts
  EXPECT_EQ(5, history.getNumberOfCommonJHRecords());
  EXPECT_EQ(1, history.getNumberOfUnitsJHRecords());
  EXPECT_EQ(2, history.getNumberOfBackSightJHRecords());
  EXPECT_EQ(3, history.getNumberOfOccupationJHRecords());

  const DexTSRawFS& first = shotAt(history, 0);
  EXPECT_EQ(String(L"100"), first.getName());
  EXPECT_EQ(JH_DATA_SURVEYED_POINT, first.getJHDataType());
  EXPECT_EQ(String(L"CP1"), first.getJHOccupation()->getName());
  EXPECT_EQ(String(L"CP2"), first.getJHBackSight()->getBSStation().getName());
  EXPECT_DOUBLE_EQ(14.5, first.getCommonJHRecord()->getTemperature());
  EXPECT_EQ(String(L"Riverside-Bridge"), first.getCommonJHRecord()->getJobName());
  EXPECT_EQ(String(L"Birch"), first.getCodeAttrValue(L"TREE", L"Species"));
  EXPECT_DOUBLE_EQ(1.8, first.getTargetHeight());
  EXPECT_EQ(DexTSRawData::CONTENTS_HVD, shotAt(history, 5).getTSRawData()->getContentsType());
  EXPECT_EQ(DexTSRawFS::MEAS_HA_VA_OFFSET, shotAt(history, 7).getMeasType());
  EXPECT_DOUBLE_EQ(18.0, shotAt(history, 12).getCommonJHRecord()->getTemperature());
  const DexTSRawFS& secondSetUp = shotAt(history, 24);
  EXPECT_EQ(String(L"CP2"), secondSetUp.getJHOccupation()->getName());
  EXPECT_EQ(String(L"CP1"), secondSetUp.getJHBackSight()->getBSStation().getName());
  EXPECT_DOUBLE_EQ(1.61, secondSetUp.getCommonJHRecord()->getInstrHeight());

  const auto& resection = dynamic_cast<const DexTSRawStn&>(*history.getJHElementAt(48));
  EXPECT_EQ(3, resection.getNumberOfTSRawResections());
  EXPECT_EQ(String(L"STN4"), resection.getJHOccupation()->getName());
  EXPECT_EQ(2, resection.getAdditionalResectionData()->dimension);
  EXPECT_EQ(resection.getJHOccupation(), shotAt(history, 49).getJHOccupation());

  const auto& line = dynamic_cast<const DexTSRawStakeout&>(*history.getJHElementAt(53));
  EXPECT_EQ(JH_DATA_LINE_STAKEOUT, line.getJHDataType());
  EXPECT_EQ(String(L"KERB-B"), line.getStation(DexTSRawStakeout::STAKE_END).getName());
  EXPECT_DOUBLE_EQ(5049.53, line.getStation(DexTSRawStakeout::STAKE_LINE).getX());
  EXPECT_EQ(JH_DATA_POINT_STAKEOUT, history.getJHElementAt(51)->getJHDataType());
}

TEST(JobHistorySample, ADayOfFieldWorkReadsCompletelyInUtf8AndUtf16) {
  DexJobHistory history;
  ASSERT_EQ(DEX_RESULT_OK, history.parseAndLoadJHData(String(dex_test::widen(kSample))));
  expectSampleDay(history);

  const dex_test::TempDir dir;
  const std::string wide = dir.write("riverside-utf16.xml", utf16Of(dex_test::readFile(kSample)));
  DexJobHistory fromUtf16;
  ASSERT_EQ(DEX_RESULT_OK, fromUtf16.parseAndLoadJHData(String(dex_test::widen(wide))));
  expectSampleDay(fromUtf16);
}

}  // namespace
