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
  EXPECT_TRUE(report.getFindChainageAt(2) == nullptr && report.getFindChainageAt(-1) == nullptr);
  DexFindChainageReport copy;
  copy = report;
  ASSERT_EQ(2, copy.getNumberOfFindChainages());
  EXPECT_TRUE(copy.getFindChainageAt(0) != record && copy.getFindChainageAt(1) == nullptr);
  EXPECT_TRUE(copy.getFindChainageAt(0)->getPtName() == L"101" && copy.getRoadName() == L"Main");
}

}  // namespace
