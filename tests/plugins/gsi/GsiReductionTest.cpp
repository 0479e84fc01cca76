// GSI jobs reduced to coordinates: closed traverses whose instruments recorded the coordinates they
// computed (in degrees, gon and mil), and an instrument's real job.
#include <gtest/gtest.h>

#include <string>

#include "GsiTestRun.h"
#include "gsi/GsiWords.h"
#include "ieUtils/IERawReduction.h"
#include "support/ToolRun.h"

namespace {

using namespace vyn::ie;
using Report = DexReductionReport;

std::string dataFile(const std::string& name) {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/gsi/" + name;
}

// The job's raw records read alone, then reduced.
Report reduced(const std::string& path) {
  DexSettings rawOnly;
  rawOnly.addDataType(RAW_DATA);
  const auto loader = gsi_test::loaderWith(rawOnly);
  EXPECT_EQ(DEX_RESULT_OK, gsi_test::run(*loader, path, gsi::kLeicaGsiFormatId, false));
  Report report;
  EXPECT_TRUE(utils::reduceRawData(*loader->getIEData()->getCurDataset(), DexReductionOptions{}, report));
  return report;
}

TEST(GsiReduction, AClosedTraverseReducesToTheInstrumentsCoordinatesInEveryAngleUnit) {
  for (const char* units : {"dms", "gon", "mil"}) {
    SCOPED_TRACE(units);
    const Report report = reduced(dataFile("closed_traverse_" + std::string(units) + ".gsi"));
    ASSERT_EQ(4U, report.setups.size());
    for (const Report::Setup& setup : report.setups)
      EXPECT_EQ(Report::ORIENTED_BY_BACKSIGHTS, setup.orientation);
    EXPECT_EQ(Report::STATION_FROM_SHOT, report.setups[2].station);  // its set-up line has no coordinates
    EXPECT_EQ(8U, report.facePairs.size());
    EXPECT_EQ(0, report.facePairsOutOfTolerance());
    EXPECT_EQ(13U, report.checkShots.size());  // every shot carries the instrument's coordinates
    EXPECT_LT(report.largestPlanDifference(), 0.002);
    EXPECT_LT(report.largestHeightDifference(), 0.002);
    EXPECT_TRUE(report.unreduced.empty());
  }
}

TEST(GsiReduction, AnInstrumentsRealJobReducesEveryShotWithTightBacksights) {
  const Report report = reduced(dataFile("geodepy_gsisample.gsi"));
  ASSERT_EQ(5U, report.setups.size());
  EXPECT_EQ(5, report.orientedSetups());
  EXPECT_LT(report.largestSpread(), 10.0);
  EXPECT_TRUE(report.unreduced.empty());
  // 142 sights: 70 face pairs averaged, one pair 80" apart in zenith reduced face by face.
  EXPECT_EQ(72, report.shotsReduced);
  EXPECT_EQ(1, report.facePairsOutOfTolerance());
  // The set-ups after the first repeat its coordinates (the instrument's default): the traverse
  // places them, and the plan closes to a few millimetres.
  EXPECT_EQ(L"8", report.setups[1].repeats);
  EXPECT_LT(report.largestPlanDifference(), 0.005);
}

TEST(GsiReduction, TheToolPrintsTheReductionAndCanLeaveItOut) {
  const std::string file = dataFile("closed_traverse_dms.gsi");
  const dex_test::ToolRun reducedRun = dex_test::runApart("info '" + file + "' --types RAW_DATA,POINTS");
  EXPECT_NE(std::string::npos, reducedRun.out.find("raw reduction: 4 set-ups, 4 oriented; 13 shots reduced"));
  EXPECT_NE(std::string::npos, reducedRun.out.find("check shots: 13; plan largest 0.000 m"));
  const dex_test::ToolRun plain = dex_test::runApart("info '" + file + "' --no-reduction --json");
  EXPECT_NE(std::string::npos, plain.out.find("\"reduction\": []"));
  const dex_test::ToolRun json = dex_test::runApart("info '" + file + "' --json");
  EXPECT_NE(std::string::npos, json.out.find("\"shotsReduced\": 13"));
}

}  // namespace
