// GNSS records: positions with their solution words and precisions, the dilution fill, base stations,
// offsets, and the copies of what each owns.
#include "ieObjects/IEGPSRawData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "RawDataTestHelpers.h"
#include "ieObjects/IEGPSAntennaSettings.h"
#include "ieObjects/detail/RawDataLog.h"
#include "support/LogCapture.h"

namespace {

using namespace vyn::ie;

TEST(DexGpsPosition, SolutionWordsReadBackExactlyAndAnythingElseIsUserInput) {
  DexGpsPosition position;
  EXPECT_EQ(IDexRawDataInterface::RAW_DATA_GNSS, position.getRawDataType());
  EXPECT_EQ(L"NO_SOLUTION", position.getSolutionTypeAsString());
  EXPECT_EQ(-1, position.getNumberOfSatellites(DexGpsPosition::SATELLITES_GALILEO));
  const std::pair<int, const wchar_t*> words[] = {
      {0, L"NO_SOLUTION"},  {1, L"STANDALONE"},  {2, L"CODE_DIFF"},     {3, L"FLOAT"},
      {4, L"FIXED"},        {6, L"FIXED_SWING"}, {131, L"FLOAT_VRLAS"}, {132, L"FIXED_VRLAS"},
      {133, L"USER_INPUT"}, {5, L"USER_INPUT"}};
  for (const auto& [type, word] : words) {
    position.setSolutionType(type);
    EXPECT_EQ(word, position.getSolutionTypeAsString()) << type;
    if (type != 5) {
      EXPECT_EQ(type, DexGpsPosition::solutionTypeFromText(word)) << type;
    }
  }
  for (const wchar_t* const text : {L"fixed", L"FIXED ", L""})
    EXPECT_EQ(133, DexGpsPosition::solutionTypeFromText(text)) << text;
}

TEST(DexGpsDop, CombinedDilutionsFillTheMissingComponentsOrAreLogged) {
  struct Case {
    DexGpsDop before;
    double pdop;
    double gdop;
    DexGpsDop after;
    int line;  // 0: no log record
  };
  auto dop = [](double h, double v, double t) {
    DexGpsDop result;
    result.hdop = h;
    result.vdop = v;
    result.tdop = t;
    return result;
  };
  const double sqrt6 = std::sqrt(6.0);
  const double sqrt3 = std::sqrt(3.0);
  const Case cases[] = {{dop(0, 0, 0), 3, 0, dop(sqrt6, sqrt3, 0), 0},
                        {dop(1, 0, 0), std::sqrt(5.0), 0, dop(1, 2, 0), 0},
                        {dop(0, 2, 0), std::sqrt(5.0), 0, dop(1, 2, 0), 0},
                        {dop(1, 0, 0), 0.5, 0, dop(1, 0, 0), detail::kGpsPdopTooSmallLine},
                        {dop(1, 2, 0), 0, 3, dop(1, 2, 2), 0},
                        {dop(1, 0, 2), 0, 3, dop(1, 2, 2), 0},
                        {dop(0, 1, 2), 0, 3, dop(2, 1, 2), 0},
                        {dop(1, 2, 0), 0, 2, dop(1, 2, 0), detail::kGpsGdopTooSmallLine},
                        {dop(0, 0, 4), 0, -5, dop(sqrt6, sqrt3, 4), 0},
                        {dop(0, 0, 4), 0, 4, dop(0, 0, 4), detail::kGpsGdopNotAboveTdopLine},
                        {dop(1, 0, 0), 0, 5, dop(1, 0, 0), 0},
                        {dop(1, 2, 3), 5, 9, dop(1, 2, 3), 0},
                        {dop(0, 0, 1), 3, 4, dop(sqrt6, sqrt3, 1), 0}};
  for (const Case& c : cases) {
    dex_test::LogCapture log;
    DexGpsDop result = c.before;
    result.setCombinedDops(c.pdop, c.gdop);
    const std::string what = std::to_string(c.pdop) + " " + std::to_string(c.gdop);
    EXPECT_NEAR(c.after.hdop, result.hdop, 1e-12) << what;
    EXPECT_NEAR(c.after.vdop, result.vdop, 1e-12) << what;
    EXPECT_NEAR(c.after.tdop, result.tdop, 1e-12) << what;
    EXPECT_EQ(c.line != 0 ? 1u : 0u, log.size()) << what;
    EXPECT_EQ(c.line != 0 ? 1 : 0, log.count(detail::kGPSRawDataLogSource, c.line)) << what;
  }
}

TEST(DexGpsCoordCovMatrix, RmsValuesUseTheAbsoluteVariances) {
  DexGpsCoordCovMatrix cv;
  cv.variances = {4.0, -5.0, 16.0};
  EXPECT_TRUE(cv.getHrms() == 3.0 && cv.getVrms() == 4.0 && cv.getRms() == 5.0);
  DexGpsDop dop;
  dop.hdop = 3.0;
  dop.vdop = 4.0;
  dop.tdop = 12.0;
  EXPECT_DOUBLE_EQ(5.0, dop.getPDop());
  EXPECT_DOUBLE_EQ(13.0, dop.getGDop());
}

// A position carrying everything it owns and refers to.
std::unique_ptr<DexGpsPosition> fullPosition(DexGpsAntennaSettings& antenna,
                                             const DexRawDataEquipment& receiver) {
  auto position = std::make_unique<DexGpsPosition>();
  position->setName(L"CP1");
  position->setRawDataType(IDexRawDataInterface::RAW_DATA_GNSS_AND_LEVEL);
  position->setXyzCoords(new DexPosition3D(1.0, 2.0, 3.0));
  position->setWACoords(new DexPosition3D(4.0, 5.0, 6.0));
  position->setDxyz(new DexPosition3D(7.0, 8.0, 9.0));
  position->setBaseStation(raw_test::named<DexGpsBaseStation>(L"BASE"));
  position->setPlaneStation(new DexStation());
  position->setGpsAntennaModel(&antenna);
  position->setEquipment(&receiver);
  position->setSolutionType(DexGpsPosition::SOLUTION_FIXED);
  position->setNumberOfSatellites(DexGpsPosition::SATELLITES_GALILEO, 7);
  position->getDop().hdop = 0.8;
  position->getCVNeu().covariances[2] = 0.5;
  return position;
}

TEST(DexGpsPosition, CloneCopyAndAssignmentDuplicateWhatThePositionOwns) {
  DexGpsAntennaSettings antenna;
  const DexRawDataEquipment receiver;
  const auto source = fullPosition(antenna, receiver);
  const std::function<std::unique_ptr<DexGpsPosition>()> copies[] = {
      [&] { return std::unique_ptr<DexGpsPosition>(dynamic_cast<DexGpsPosition*>(source->clone())); },
      [&] { return std::make_unique<DexGpsPosition>(*source); },
      [&] {
        auto target = std::make_unique<DexGpsPosition>();
        target->setXyzCoords(new DexPosition3D());
        *target = *source;
        return target;
      }};
  for (const auto& copyOf : copies) {
    const auto copy = copyOf();
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->getName() == L"CP1" &&
                copy->getRawDataType() == IDexRawDataInterface::RAW_DATA_GNSS_AND_LEVEL);
    for (const auto& [mine, theirs] : {std::pair{copy->getXyzCoords(), source->getXyzCoords()},
                                       std::pair{copy->getWACoords(), source->getWACoords()},
                                       std::pair{copy->getDxyz(), source->getDxyz()}}) {
      ASSERT_NE(nullptr, mine);
      EXPECT_NE(theirs, mine);
      EXPECT_EQ(*theirs, *mine);
    }
    ASSERT_NE(nullptr, copy->getBaseStation());
    EXPECT_TRUE(copy->getBaseStation() != source->getBaseStation() &&
                copy->getBaseStation()->getName() == L"BASE");
    EXPECT_TRUE(copy->getPlaneStation() != source->getPlaneStation() &&
                copy->getGpsAntennaModel() == &antenna && copy->getEquipment() == &receiver);
    EXPECT_TRUE(copy->getSolutionTypeAsString() == L"FIXED" &&
                copy->getNumberOfSatellites(DexGpsPosition::SATELLITES_GALILEO) == 7 &&
                copy->getDop().hdop == 0.8 && copy->getCVNeu().covariances[2] == 0.5);
  }
}

TEST(DexGpsBaseStation, CloneCopiesThePointTheRecordAndTheStation) {
  DexGpsBaseStation station;
  station.setName(L"BASE");
  station.setCoords(1, 2, 3);
  station.setXyzCoords(new DexPosition3D(4, 5, 6));
  station.setAntennaType(L"TRM");
  station.setStationIds(3, 4);
  const std::unique_ptr<DexObject> clone(station.clone());
  auto& copy = dynamic_cast<DexGpsBaseStation&>(*clone);
  EXPECT_TRUE(copy.getGpsRawDataType() == GPS_RAW_BASE_STATION &&
              copy.getType() == OBJECT_TYPE_GPS_RAW_POINT);
  EXPECT_TRUE(copy.getStation().getName() == L"BASE" && copy.getStation().z == 3.0);
  EXPECT_TRUE(*copy.getXyzCoords() == DexPosition3D(4, 5, 6) &&
              copy.getXyzCoords() != station.getXyzCoords());
  EXPECT_TRUE(copy.getAntennaType() == L"TRM" && copy.getPhysStationId() == 4);
}

TEST(DexGpsOffset, ClonesOfEveryOffsetKeepTheirKindReferencesAndMeasurement) {
  DexAzimuthDistanceGpsOffset azimuth;
  azimuth.setRefPoint(L"R");
  DexPtlGpsOffset ptl;
  ptl.setRefPoint2(L"R2");
  DexTwoDistGpsOffset twoDist;
  twoDist.setRefPoint1(L"R1");
  twoDist.setRight(true);
  const DexTSRawData measurement = raw_test::values({45.0, 12.0});
  std::vector<std::unique_ptr<DexObject>> clones;
  for (DexGpsOffset* const offset : std::initializer_list<DexGpsOffset*>{&azimuth, &ptl, &twoDist}) {
    offset->setTSRawData(&measurement);
    clones.emplace_back(offset->clone());
    const auto& copy = dynamic_cast<const DexGpsOffset&>(*clones.back());
    EXPECT_EQ(GPS_RAW_OFFSET, copy.getGpsRawDataType());
    EXPECT_EQ(static_cast<int>(clones.size()) - 1, copy.getOffsetType());
    EXPECT_NE(offset->getTSRawData(), copy.getTSRawData());
    EXPECT_EQ(12.0, copy.getTSRawData()->getTSRawData(1));
  }
  EXPECT_EQ(L"R", dynamic_cast<const DexAzimuthDistanceGpsOffset&>(*clones[0]).getRefPoint());
  EXPECT_EQ(L"R2", dynamic_cast<const DexPtlGpsOffset&>(*clones[1]).getRefPoint2());
  const auto& twoDistCopy = dynamic_cast<const DexTwoDistGpsOffset&>(*clones[2]);
  EXPECT_TRUE(twoDistCopy.getRefPoint1() == L"R1" && twoDistCopy.getRight());
  azimuth.setTSRawData(nullptr);
  EXPECT_EQ(nullptr, azimuth.getTSRawData());
}

}  // namespace
