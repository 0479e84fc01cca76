#include "ReportsSummary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ieObjects/IEData.h"
#include "ieObjects/IEOrientationJob.h"
#include "ieObjects/IEScanningSession.h"
#include "ieObjects/IEStakeoutReports.h"

namespace {

using namespace vyn::ie;

std::string summaryOf(const DexData& data) {
  std::ostringstream out;
  dexchange_tool::printReportsAndImaging(out, data);
  return out.str();
}

TEST(ReportsSummary, SumsEachKindOverTheDatasets) {
  DexData data{DexSettings()};
  for (const wchar_t* name : {L"D1", L"D2"}) {
    auto* const dataset = new DexDataset(name);
    auto* const report = new DexStakeoutReport(0);
    report->addRecord(new DexStakeoutReportRecord());
    dataset->addStakeoutReport(report);
    auto* const session = new DexScanningSession();
    session->addScanningPoint(new DexScanningPoint());
    session->addControlPoint(L"CP", 1, 2, 3);
    dataset->addScanningSession(session);
    data.addDataset(dataset);
  }
  DexDataset& first = *data.getDatasetAt(0);
  first.addFieldReport(new DexFieldReport(false));
  auto* const job = new DexOrientationJob();
  auto* const setUp = new DexOrientationSession();
  setUp->addOrientationPoint(new DexOrientationPoint());
  job->addOrientationSession(setUp);
  job->addStereoPair(new DexStereoPair());
  first.addOrientationJob(job);
  EXPECT_EQ(
      "stakeout reports: 2 (2 records)\n"
      "field reports: 1\n"
      "scanning sessions: 2 (2 scanned points, 2 control points)\n"
      "orientation jobs: 1 (1 session, 1 point, 1 stereo pair)\n",
      summaryOf(data));
  data.getDatasetAt(1)->resetAllData();
  first.resetAllData();
  EXPECT_EQ("", summaryOf(data));
}

}  // namespace
