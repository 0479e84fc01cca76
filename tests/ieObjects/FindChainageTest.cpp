#include "ieObjects/IEFindChainage.h"

#include <gtest/gtest.h>

namespace {

using vyn::ie::DexFindChainage;
using vyn::ie::DexFindChainageReport;

TEST(FindChainage, MarksTheCutUsedWhenKindFiveIsSetWhateverTheValue) {
  const struct {
    int kind;
    bool cutUsed;
    double value;
    double readBack;
  } cases[] = {{5, true, 0.0, 0.0},  {5, true, -1.5, -1.5}, {4, false, 2.0, 2.0},
               {6, false, 3.0, 3.0}, {7, false, 9.0, 0.0},  {-1, false, 9.0, 0.0}};
  for (const auto& c : cases) {
    DexFindChainage record;
    record.setData(c.kind, c.value);
    EXPECT_EQ(c.cutUsed, record.isCutUsed()) << c.kind;
    EXPECT_EQ(c.readBack, record.getData(c.kind)) << c.kind;
  }
}

TEST(FindChainageReport, KeepsNullEntriesAndCopiesItsRecords) {
  DexFindChainageReport report;
  report.setRoadName(L"Main");
  auto* const record = new DexFindChainage;
  record->setPtName(L"101");
  report.addFindChainage(record);
  report.addFindChainage(nullptr);
  EXPECT_EQ(nullptr, report.getFindChainageAt(2));
  EXPECT_EQ(nullptr, report.getFindChainageAt(-1));
  DexFindChainageReport copy;
  copy = report;
  ASSERT_EQ(2, copy.getNumberOfFindChainages());
  EXPECT_NE(record, copy.getFindChainageAt(0));
  EXPECT_EQ(nullptr, copy.getFindChainageAt(1));
  EXPECT_EQ(CVynStringT<wchar_t>(L"101"), copy.getFindChainageAt(0)->getPtName());
  EXPECT_EQ(CVynStringT<wchar_t>(L"Main"), copy.getRoadName());
}

}  // namespace
