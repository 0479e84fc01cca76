#include "ieUtils/IERawReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ieObjects/IEDataset.h"
#include "ieObjects/IEObservationInfo.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieUtils/IESettings.h"

namespace {

using namespace vyn::ie;
using Report = DexReductionReport;
constexpr double kMm = 0.0005;

// A job written record by record: set-ups, sights (circle, zenith, slope distance in degrees and
// metres) and points of the dataset.
class Job {
 public:
  void point(const wchar_t* name, double north, double east, double height) {
    auto added = std::make_unique<DexDesignPoint>();
    added->setName(name);
    added->setCoords(north, east, height);
    dataset.add(added.release());
  }
  void station(const wchar_t* name, double north, double east, double height, double instrumentHeight = 0.0) {
    auto record = std::make_unique<DexTSRawStn>();
    record->setName(name);
    const DexTSRawData values = valuesOf(DexTSRawData::CONTENTS_NEU, north, east, height);
    record->setTSRawData(&values);
    record->setTargetHeight(instrumentHeight);
    raw().addRawData(record.release());
  }
  template <class Kind = DexTSRawSS>
  Kind& sight(const wchar_t* name, double circle, double zenith, double slope, double targetHeight = 0.0,
              int contents = DexTSRawData::CONTENTS_HVS) {
    auto record = std::make_unique<Kind>();
    record->setName(name);
    const DexTSRawData values = valuesOf(contents, circle, zenith, slope);
    record->setTSRawData(&values);
    record->setTargetHeight(targetHeight);
    Kind& kept = *record;
    raw().addRawData(record.release());
    return kept;
  }
  // Reduces the raw data, or, when fed, copies of its records handed to a feed as an importer would.
  Report reduce() {
    Report report;
    if (!fed) {
      EXPECT_TRUE(utils::reduceRawData(dataset, options, report));
      return report;
    }
    DexReductionFeed feed;
    for (int i = 0; i < raw().getNumberOfRawData(); ++i)
      feed.add(static_cast<const IDexTSRawDataInterface*>(raw().getRawDataAt(i))->clone());
    EXPECT_EQ(raw().getNumberOfRawData(), feed.count());
    EXPECT_TRUE(feed.reduce(dataset, options, report));
    EXPECT_EQ(0, feed.count());
    return report;
  }
  // "north east height" of the point, "-" for a height it has not, "none" without the point.
  std::string at(const wchar_t* name) const {
    const auto* found =
        dynamic_cast<const DexDesignPoint*>(dataset.findObject(name, OBJECT_TYPE_DESIGN_POINT));
    if (found == nullptr) return "none";
    const DexStation& place = found->getStation();
    return text(place.getX()) + " " + text(place.getY()) + " " +
           (place.isHeightDefined() ? text(place.getZ()) : "-");
  }
  static std::string text(double value) {
    const long long tenths = std::llround(value * 10000.0);
    return std::to_string(tenths / 10000) + "." +
           std::to_string(std::llabs(tenths % 10000) + 10000).substr(1);
  }

  DexDataset dataset{L"job"};
  DexReductionOptions options;
  bool fed = false;

 private:
  static DexTSRawData valuesOf(int contents, double first, double second, double third) {
    DexTSRawData values(contents);
    values.setTSRawData(DexTSRawData::FIRST_VALUE, first);
    values.setTSRawData(DexTSRawData::SECOND_VALUE, second);
    values.setTSRawData(DexTSRawData::THIRD_VALUE, third);
    return values;
  }
  DexRawData& raw() {
    if (dataset.getRawData() == nullptr) dataset.setRawData(new DexRawData());
    return *dataset.getRawData();
  }
};

// Every case both ways: over the dataset's raw data, and fed record by record (the same outcome).
class RawReduction : public ::testing::TestWithParam<bool>, public Job {
 protected:
  void SetUp() override { fed = GetParam(); }
};

TEST_P(RawReduction, ATraverseCarriesItsCoordinatesFromShotToSetUpOrientedByKnownBacksights) {
  point(L"A", 1000.0, 1000.0, 100.0);
  point(L"B", 1100.0, 1000.0, 100.0);
  station(L"A", kNoValue, kNoValue, kNoValue, 1.5);
  sight<DexTSRawBS>(L"B", 10.0, 90.0, 100.0, 1.5);
  sight<DexTSRawFS>(L"T", 100.0, 90.0, 50.0, 1.0);  // the circle reads 10 degrees past north
  station(L"T", kNoValue, kNoValue, kNoValue, 1.4);
  sight<DexTSRawBS>(L"A", 0.0, 90.0, 50.0, 1.4);
  sight(L"P", 90.0, 90.0, 20.0, 0.4);
  const Report report = reduce();
  EXPECT_EQ("1000.0000 1050.0000 100.5000", at(L"T"));
  EXPECT_EQ("1020.0000 1050.0000 101.5000", at(L"P"));
  ASSERT_EQ(2U, report.setups.size());
  EXPECT_EQ(Report::STATION_FROM_POINT, report.setups[0].station);
  EXPECT_EQ(Report::STATION_FROM_SHOT, report.setups[1].station);
  EXPECT_EQ(Report::ORIENTED_BY_BACKSIGHTS, report.setups[1].orientation);
  EXPECT_NEAR(270.0, report.setups[1].correction, 1e-9);
  EXPECT_EQ(4, report.shotsReduced);
  EXPECT_EQ(2, report.pointsAdded);
  EXPECT_EQ(2U, report.checkShots.size());  // the backsights' distances
  EXPECT_LT(report.largestPlanDifference(), kMm);
}

TEST_P(RawReduction, FacePairsAreAveragedAndPairsOutOfToleranceReducedApart) {
  station(L"S", 1000.0, 1000.0, 100.0);
  const double c = 10.0 / 3600.0, i = 15.0 / 3600.0;
  sight(L"Q", 45.0 + c, 60.0 + i, 100.0);
  sight(L"Q", 225.0 - c, 300.0 + i, 100.0);
  sight(L"R", 270.1, 270.0, 50.0);  // face right first, 6 minutes away from its face left
  sight(L"R", 90.0, 90.0, 50.0);
  const Report report = reduce();
  EXPECT_EQ(Report::ORIENTED_AS_READ, report.setups[0].orientation);
  ASSERT_EQ(2U, report.facePairs.size());
  EXPECT_TRUE(report.facePairs[0].averaged);
  EXPECT_NEAR(20.0, report.facePairs[0].horizontal, 1e-6);
  EXPECT_NEAR(30.0, report.facePairs[0].vertical, 1e-6);
  EXPECT_EQ("1061.2372 1061.2372 150.0000", at(L"Q"));
  EXPECT_FALSE(report.facePairs[1].averaged);
  EXPECT_EQ("999.9127 1049.9999 100.0000", at(L"R"));  // from the face right, read first
  ASSERT_EQ(1U, report.checkShots.size());
  EXPECT_NEAR(0.0873, report.checkShots[0].north, 1e-4);
}

struct EdgeCase {
  const char* what;
  bool setUp;
  bool located;
  const wchar_t* name;
  double zenith;
  double slope;
  int contents;
  Report::EUnreduced reason;
};

TEST_P(RawReduction, ShotsThatGiveNoCoordinatesAreReportedWithTheirReason) {
  constexpr int kHvs = DexTSRawData::CONTENTS_HVS;
  const EdgeCase cases[] = {
      {"a sight before any set-up", false, false, L"Y", 90.0, 10.0, kHvs, Report::NO_SETUP},
      {"a set-up without coordinates", true, false, L"Y", 90.0, 10.0, kHvs, Report::NO_STATION},
      {"angles only", true, true, L"Y", 90.0, kNoValue, DexTSRawData::CONTENTS_HV, Report::NO_DISTANCE},
      {"a zenith angle beyond the circle", true, true, L"Y", 400.0, 10.0, kHvs, Report::BAD_VALUES},
      {"an infinite distance", true, true, L"Y", 90.0, std::numeric_limits<double>::infinity(), kHvs,
       Report::BAD_VALUES},
      {"an offset measurement", true, true, L"Y", 90.0, 10.0, DexTSRawData::CONTENTS_OFFSET,
       Report::NOT_A_SHOT},
      {"a target without a name", true, true, L"", 90.0, 10.0, kHvs, Report::NO_NAME},
  };
  for (const EdgeCase& edge : cases) {
    SCOPED_TRACE(edge.what);
    Job job;
    job.fed = fed;
    if (edge.setUp) job.station(L"X", edge.located ? 10.0 : kNoValue, edge.located ? 10.0 : kNoValue, 1.0);
    job.sight(edge.name, 0.0, edge.zenith, edge.slope, 0.0, edge.contents);
    const Report report = job.reduce();
    ASSERT_EQ(1U, report.unreduced.size());
    EXPECT_EQ(edge.reason, report.unreduced[0].reason);
    EXPECT_EQ("none", job.at(L"Y"));
    EXPECT_EQ(0, report.shotsReduced);
  }
}

TEST_P(RawReduction, VerticalAndLevelSightsKeepTheirGeometry) {
  station(L"S", 500.0, 500.0, 20.0, 1.5);
  sight(L"UP", 123.0, 0.0, 12.0, 0.5);
  sight(L"LEVEL", 0.0, 90.0, 12.0, 1.5);
  sight(L"NEAR", 180.0, 0.0001, 1000.0);
  reduce();
  EXPECT_EQ("500.0000 500.0000 33.0000", at(L"UP"));
  EXPECT_EQ("512.0000 500.0000 20.0000", at(L"LEVEL"));
  EXPECT_EQ("499.9983 500.0000 1021.5000", at(L"NEAR"));
}

TEST_P(RawReduction, GradsAndMilsReduceAsTheDegreesTheyStandFor) {
  const std::pair<EAngleUnits, double> units[] = {{angle_units::GRADS_GONS, 400.0 / 360.0},
                                                  {angle_units::MILS, 6400.0 / 360.0}};
  for (const auto& [unit, perDegree] : units) {
    Job job;
    job.fed = fed;
    job.options.angleUnits = unit;
    job.station(L"S", 100.0, 100.0, 10.0);
    job.sight(L"P", 135.0 * perDegree, 90.0 * perDegree, 10.0);
    job.reduce();
    EXPECT_EQ("92.9289 107.0711 10.0000", job.at(L"P"));
  }
}

TEST_P(RawReduction, ARecordedBearingOrientsASetUpWithoutKnownBacksight) {
  station(L"S", 100.0, 100.0, 10.0);
  sight<DexTSRawBkb>(L"FAR", 10.0, 100.0, kNoValue, 0.0, DexTSRawData::CONTENTS_BRGAZ);
  sight(L"P", 0.0, 90.0, 10.0);
  const Report report = reduce();
  EXPECT_EQ(Report::ORIENTED_BY_AZIMUTH, report.setups[0].orientation);
  EXPECT_EQ("100.0000 110.0000 10.0000", at(L"P"));
  EXPECT_TRUE(report.unreduced.empty());
}

TEST_P(RawReduction, KnownPointsStayAndTheirShotsAreCheckShots) {
  point(L"K", 110.003, 100.0, kNoValue);
  station(L"S", 100.0, 100.0, 10.0);
  sight(L"K", 0.0, 90.0, 10.0);
  const Report report = reduce();
  EXPECT_EQ("110.0030 100.0000 -", at(L"K"));
  ASSERT_EQ(1U, report.checkShots.size());
  EXPECT_NEAR(-0.003, report.checkShots[0].north, 1e-9);
  EXPECT_FALSE(report.checkShots[0].withHeight);
  EXPECT_EQ(1, report.pointsAdded);  // the station
}

TEST_P(RawReduction, CurvatureRefractionAndTheGridScaleChangeLongSights) {
  dataset.getObservationInfo()->setEllToGridScaleAndElevation(0.9996, 0.0);
  options.curvatureAndRefraction = true;
  station(L"S", 100.0, 100.0, 10.0);
  sight(L"P", 0.0, 90.0, 1000.0);
  const Report report = reduce();
  EXPECT_EQ("1099.6000 100.0000 10.0683", at(L"P"));
  EXPECT_DOUBLE_EQ(0.9996, report.scale);
  EXPECT_TRUE(report.curvatureAndRefraction);
}

TEST_P(RawReduction, RecordedCoordinatesRepeatingAnotherSetUpAreAnInstrumentsDefault) {
  station(L"S1", 100.0, 100.0, 10.0);
  sight(L"S2", 0.0, 90.0, 10.0);
  station(L"S2", 100.0, 100.0, 10.0);
  sight(L"P", 0.0, 90.0, 10.0);
  const Report report = reduce();
  EXPECT_EQ(L"S1", report.setups[1].repeats);
  EXPECT_EQ(Report::STATION_FROM_SHOT, report.setups[1].station);
  EXPECT_EQ("120.0000 100.0000 10.0000", at(L"P"));
}

TEST_P(RawReduction, TheReportSaysWhatWasDoneInWords) {
  station(L"S", 100.0, 100.0, 10.0);
  sight(L"P", 0.0, 90.0, kNoValue, 0.0, DexTSRawData::CONTENTS_HV);
  const auto lines = reduce().lines();
  ASSERT_EQ(4U, lines.size());
  EXPECT_EQ(L"1 set-up, 1 oriented; 0 shots reduced, 1 point added", lines[0]);
  EXPECT_EQ(L"not reduced: 1 shot (1 without distance)", lines[2]);
  EXPECT_EQ(L"  shot P (record 1) without distance", lines[3]);
}

TEST_P(RawReduction, AnImportReducesWhenPointsAreAskedAndKeepsRawRecordsOnlyWhenThoseAre) {
  DexSettings pointsOnly;
  pointsOnly.addDataType(POINTS);
  EXPECT_TRUE(utils::importNeedsRawData(pointsOnly));
  station(L"OLD", 1.0, 1.0, 1.0);
  station(L"S", 100.0, 100.0, 10.0);
  sight(L"P", 0.0, 90.0, 10.0);
  utils::reduceImportedRawData(dataset, pointsOnly, 1);
  EXPECT_EQ("110.0000 100.0000 10.0000", at(L"P"));
  EXPECT_EQ(1, dataset.getRawData()->getNumberOfRawData());  // what the dataset held before the import

  DexSettings turnedOff = pointsOnly;
  DexReductionOptions{}.storeIn(turnedOff, true);
  EXPECT_FALSE(utils::importNeedsRawData(turnedOff));
  DexReductionOptions curved;
  curved.curvatureAndRefraction = true;
  curved.gridScale = false;
  curved.storeIn(turnedOff);
  const DexReductionOptions read = DexReductionOptions::fromSettings(turnedOff);
  EXPECT_TRUE(read.curvatureAndRefraction && !read.gridScale && !DexReductionOptions::isTurnedOff(turnedOff));
}

TEST(ReductionFeed, ASetUpMayBeCompletedUntilTheNextAndLaterPointsCountAsKnown) {
  DexDataset dataset{L"job"};
  DexReductionFeed feed(5);
  auto station = std::make_unique<DexTSRawStn>();
  station->setName(L"S");
  DexTSRawData coordinates(DexTSRawData::CONTENTS_NEU);
  coordinates.setTSRawData(DexTSRawData::FIRST_VALUE, 100.0);
  coordinates.setTSRawData(DexTSRawData::SECOND_VALUE, 100.0);
  coordinates.setTSRawData(DexTSRawData::THIRD_VALUE, 10.0);
  station->setTSRawData(&coordinates);
  DexTSRawStn& completed = *station;
  feed.add(station.release());
  for (const wchar_t* target : {L"P", L"K"}) {
    auto shot = std::make_unique<DexTSRawSS>();
    shot->setName(target);
    DexTSRawData values(DexTSRawData::CONTENTS_HVS);
    values.setTSRawData(DexTSRawData::SECOND_VALUE, 90.0);
    values.setTSRawData(DexTSRawData::THIRD_VALUE, 10.0);
    shot->setTSRawData(&values);
    feed.add(shot.release());
  }
  completed.setTargetHeight(1.5);  // an instrument height the file gives after the set-up
  auto known = std::make_unique<DexDesignPoint>();
  known->setName(L"K");
  known->setCoords(110.01, 100.0, 11.5);
  dataset.add(known.release());  // recorded after the shots
  feed.add(nullptr);
  EXPECT_EQ(3, feed.count());

  Report report;
  ASSERT_TRUE(feed.reduce(dataset, DexReductionOptions{}, report));
  const auto* point = dynamic_cast<const DexDesignPoint*>(dataset.findObject(L"P", OBJECT_TYPE_DESIGN_POINT));
  ASSERT_NE(nullptr, point);
  EXPECT_NEAR(11.5, point->getStation().getZ(), 1e-9);
  ASSERT_EQ(1U, report.checkShots.size());
  EXPECT_EQ(7, report.checkShots[0].record);
  EXPECT_NEAR(-0.01, report.checkShots[0].north, 1e-9);
  EXPECT_FALSE(feed.reduce(dataset, DexReductionOptions{}, report));  // nothing fed since
}

INSTANTIATE_TEST_SUITE_P(BothWays, RawReduction, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fed" : "FromRawData"; });

}  // namespace
