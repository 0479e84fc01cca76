#include "JobHistorySummary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEJobHistory.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;

std::string summaryOf(const DexData& data) {
  std::ostringstream out;
  dexchange_tool::printJobHistories(out, data);
  return out.str();
}

TEST(JobHistorySummary, ADatasetWithAJobHistoryShowsItsOperationsSetUpsAndTimes) {
  DexData data{DexSettings()};
  data.addDataset(new DexDataset(L"Roads"));
  EXPECT_EQ("", summaryOf(data));
  auto* const field = new DexDataset(L"Field");
  data.addDataset(field);
  field->setJobHistory(new DexJobHistory());
  const std::string sample = dex_test::dataFile("../../samples/jobhistory/riverside-bridge.xml");
  ASSERT_EQ(DEX_RESULT_OK,
            field->getJobHistory()->parseAndLoadJHData(CVynStringT<wchar_t>(dex_test::widen(sample))));
  EXPECT_EQ(
      "job history of dataset \"Field\": 116 tables, 54 records\n"
      "  50 surveyed points, 1 resection, 2 point stakeouts, 1 line stakeout\n"
      "  job \"Riverside-Bridge\", surveyor \"M. Kowalski\", software Orvex Field 4.2.1\n"
      "  5 settings records, 1 units record, 2 backsights, 3 occupied stations: \"CP1\", \"CP2\", \"STN4\"\n"
      "  from 2026-06-15 07:06:52 to 2026-06-15 08:32:15 UTC\n",
      summaryOf(data));
}

}  // namespace
