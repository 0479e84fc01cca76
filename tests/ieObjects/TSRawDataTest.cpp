// Total-station records: values, the owned records and their copies, clones of the eight kinds, the
// job-history copies a clone owns, resections, images and stakeout stations.
#include "ieObjects/IETSRawData.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <tuple>

#include "RawDataTestHelpers.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieObjects/detail/RawDataLog.h"
#include "support/LogCapture.h"
#include "support/VtableSlot.h"

namespace {

using namespace vyn::ie;
using namespace raw_test;
using Record = IDexTSRawDataInterface;

// Log source under which the raw-data code writes its records; `LogCapture::count` pairs it with
// one of the `detail` line constants to count records from one place.
constexpr const wchar_t* kSource = detail::kTSRawDataLogSource;

// Only places 0 to 3 hold values: writes outside that range change nothing, and reads outside it
// give -1.0 rather than the 0.0 that an unset valid place reads.
TEST(DexTSRawData, PlacesOutsideTheFourValuesReadMinusOneAndAreIgnored) {
  DexTSRawData data(DexTSRawData::CONTENTS_HV);
  for (const int place : {-1, 0, 3, 4})
    data.setTSRawData(place, 12.5);
  // Each pair is a place and its expected read. Places 0 and 3 got 12.5 from the loop. Place 1 was
  // never written and reads 0.0. Places -1 and 4 lie outside and read -1.0.
  const std::pair<int, double> reads[] = {{-1, -1.0}, {0, 12.5}, {1, 0.0}, {3, 12.5}, {4, -1.0}};
  for (const auto& [place, expected] : reads)
    EXPECT_EQ(expected, data.getTSRawData(place)) << place;
  EXPECT_EQ(DexTSRawData::CONTENTS_HV, data.getContentsType());
}

// Runs the same checks over four setter/getter pairs, so each owned value slot must copy its
// argument, survive being given its own value back, and clear on null.
TEST(IDexTSRawDataInterface, EveryValueSetterCopiesItsArgumentAndNullRemovesTheValues) {
  using Setter = std::function<void(DexTSRawFS&, const DexTSRawData*)>;
  using Getter = std::function<const DexTSRawData*(const DexTSRawFS&)>;
  const std::pair<Setter, Getter> members[] = {
      {&DexTSRawFS::setTSRawData, &DexTSRawFS::getTSRawData},
      {&DexTSRawFS::setAveragedTSRawData, &DexTSRawFS::getAveragedTSRawData},
      {[](DexTSRawFS& r, const DexTSRawData* d) { r.setXyz(d); }, &DexTSRawFS::getXyz},
      {&DexTSRawFS::setSecondData, &DexTSRawFS::getSecondData}};
  for (const auto& [set, get] : members) {
    DexTSRawFS record;
    DexTSRawData data = values({90.0});
    set(record, &data);
    ASSERT_NE(nullptr, get(record));
    // A different address from `data` shows that the setter stored a copy, not the caller's
    // object.
    EXPECT_NE(&data, get(record));
    // Changing the caller's object after the set must not reach the stored copy, which still reads
    // 90.
    data.setTSRawData(0, 45.0);
    EXPECT_EQ(90.0, get(record)->getTSRawData(0));
    set(record, get(record));
    EXPECT_EQ(90.0, get(record)->getTSRawData(0));
    set(record, nullptr);
    EXPECT_EQ(nullptr, get(record));
  }
}

TEST(DexTSRawDataSightInterface, CoordinatesByValueKeepAHeldRecordsContents) {
  DexTSRawSS shot;
  // With no value held, the three-double form creates one whose contents type is NEU.
  shot.setXyz(1.0, 2.0, 3.0);
  EXPECT_EQ(DexTSRawData::CONTENTS_NEU, shot.getXyz()->getContentsType());
  // Four places with contents HVD, so place 3 (9.0) lies beyond the three coordinates that
  // `setXyz` writes.
  const DexTSRawData held = values({0, 0, 0, 9.0}, DexTSRawData::CONTENTS_HVD);
  shot.setXyz(&held);
  // Once a value is held, setting by coordinates overwrites places 0 to 2 only. The HVD type and
  // place 3 survive, as the next three checks show.
  shot.setXyz(4.0, 5.0, 6.0);
  EXPECT_EQ(DexTSRawData::CONTENTS_HVD, shot.getXyz()->getContentsType());
  EXPECT_EQ(6.0, shot.getXyz()->getTSRawData(2));
  EXPECT_EQ(9.0, shot.getXyz()->getTSRawData(3));
}

TEST(IDexTSRawDataInterface, InfoRecordsAreAbsentUntilSetAndThenCopiedOut) {
  DexTSRawMlm record;
  DexWeatherInfo weather;
  DexSurveyorInfo surveyor;
  DexSessionPattern session;
  // Each getter returns false while its record is unset.
  EXPECT_FALSE(record.getWeatherInfo(weather) || record.getSurveyorInfo(surveyor) ||
               record.getSessionPattern(session));
  weather.values[1] = 1013.0;
  surveyor.trailingTexts[1] = L"Ann";
  session.numbers[3] = 7;
  record.setWeatherInfo(weather);
  record.setSurveyorInfo(surveyor);
  record.setSessionPattern(session);
  // Clearing the locals after the sets proves that the record kept its own copies; the getters
  // then fill them back.
  weather = {};
  surveyor = {};
  session = {};
  ASSERT_TRUE(record.getWeatherInfo(weather) && record.getSurveyorInfo(surveyor) &&
              record.getSessionPattern(session));
  EXPECT_TRUE(weather.values[1] == 1013.0 && surveyor.trailingTexts[1] == L"Ann" && session.numbers[3] == 7);
}

// ---- Clones ---------------------------------------------------------------------------------------

TEST(IDexTSRawDataInterface, CloneOfEveryKindCopiesNameTimeHeightAndValuesButNotDepthModelOrInfo) {
  // Each record kind is paired with the type its clone must report. The station and stakeout
  // constructors take an argument, passed here as 0 and 1.
  const std::pair<EDexTSRawDataType, std::function<Record*()>> kinds[] = {
      {TS_RAW_BACKBEARING, [] { return new DexTSRawBkb(); }},
      {TS_RAW_BACKSIGHT, [] { return new DexTSRawBS(); }},
      {TS_RAW_FORESIGHT, [] { return new DexTSRawFS(); }},
      {TS_RAW_SIDESHOT, [] { return new DexTSRawSS(); }},
      {TS_RAW_MISSING_LINE, [] { return new DexTSRawMlm(); }},
      {TS_RAW_RESECTION_SHOT, [] { return new DexTSRawResShot(); }},
      {TS_RAW_STATION, [] { return new DexTSRawStn(0); }},
      {TS_RAW_STAKEOUT, [] { return new DexTSRawStakeout(1); }}};
  const DexTSRawData data = values({1.0, 2.0, 3.0});
  for (const auto& [type, make] : kinds) {
    const std::unique_ptr<Record> record(make());
    record->setName(L"P7");
    record->setTime(at(9, 15));
    record->setTargetHeight(1.65);
    record->setNameSource(3);
    record->setTSRawData(&data);
    record->setAveragedTSRawData(&data);
    // These four setters fill fields that the clone must not carry. Check 132 expects defaults for
    // all of them in the clone.
    record->setDepth(2.0);
    record->setModelName(L"TS16");
    record->setIsEmptyName(true);
    record->setWeatherInfo(DexWeatherInfo());

    const std::unique_ptr<Record> clone(record->clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(type, clone->getType());
    // Every kind's clone reports a raw data type of 0.
    EXPECT_EQ(0, clone->getRawDataType());
    EXPECT_TRUE(clone->getName() == L"P7" && clone->getTime() == at(9, 15) &&
                clone->getTargetHeight() == 1.65 && clone->getNameSource() == 3)
        << type;
    ASSERT_NE(nullptr, clone->getTSRawData());
    // The clone holds its own value object, not the original's pointer.
    EXPECT_NE(record->getTSRawData(), clone->getTSRawData());
    EXPECT_EQ(3.0, clone->getTSRawData()->getTSRawData(2));
    EXPECT_NE(nullptr, clone->getAveragedTSRawData());
    DexWeatherInfo weather;
    EXPECT_FALSE(clone->getDepth() != 0.0 || !clone->getModelName().IsEmpty() || clone->getIsEmptyName() ||
                 clone->getWeatherInfo(weather))
        << type;
  }
}

// A sideshot carrying everything a foresight owns.
std::unique_ptr<DexTSRawSS> fullSideshot(DexJobHistoryUnits& units, DexCommonJobHistoryRecord& common) {
  // Built with a foresight measurement type, which the clone must keep (checked at 162).
  auto shot = std::make_unique<DexTSRawSS>(DexTSRawFS::MEAS_HA_VA_OFFSET);
  const DexTSRawData second = values({4.0});
  shot->setSecondData(&second);
  // Coordinates, photo notes and codes are handed over as raw `new` objects, and the test never
  // deletes them itself.
  shot->setResultCoords(new DexPosition3D(10.0, 20.0, 30.0));
  shot->setPhotoNotes(new DexPhotoNotes());
  shot->getPhotoNotes()->addPhotoNote(new DexPhotoNote());
  shot->addCode(new DexCodeValues(nullptr));
  shot->addImage(DexTSRawSS::IMAGE_SECONDARY, L"sketch.png");
  // Units and common record are only pointed to here and stay owned by the caller, who destroys
  // them after cloning.
  shot->setJHUnits(&units);
  shot->setCommonJHRecord(&common);
  return shot;
}

TEST(DexTSRawSS, CloneCopiesWhatTheForesightOwnsAndOwnsItsJobHistoryCopies) {
  auto units = std::make_unique<DexJobHistoryUnits>();
  units->setDistanceUnits(USFEET);
  auto common = std::make_unique<DexCommonJobHistoryRecord>();
  const auto shot = fullSideshot(*units, *common);
  std::unique_ptr<Record> clone(shot->clone());
  units.reset();  // the reader's records go; the clone's copies stay
  common.reset();
  // A reference `dynamic_cast` throws `std::bad_cast` if the clone is not a sideshot, which fails
  // the test.
  const auto& copy = dynamic_cast<const DexTSRawSS&>(*clone);
  EXPECT_TRUE(copy.getType() == TS_RAW_SIDESHOT && copy.getMeasType() == DexTSRawFS::MEAS_HA_VA_OFFSET &&
              copy.getJHDataType() == JH_DATA_NONE);
  ASSERT_NE(nullptr, copy.getJHUnits());
  // Units read as USFEET after the caller's object is gone, so the clone made its own copy. The
  // backsight record was never set and stays null.
  EXPECT_TRUE(copy.getJHUnits()->getDistanceUnits() == USFEET && copy.getCommonJHRecord() != nullptr &&
              copy.getJHBackSight() == nullptr);
  EXPECT_TRUE(copy.getNumberOfCodes() == 1 && copy.getSecondData()->getTSRawData(0) == 4.0);
  ASSERT_NE(nullptr, copy.getResultCoords());
  // Result coordinates are deep-copied: the clone's pointer differs from the shot's.
  EXPECT_NE(shot->getResultCoords(), copy.getResultCoords());
  EXPECT_TRUE(copy.getPhotoNotes()->getNumberOfPhotoNotes() == 1 &&
              copy.getImageAt(DexTSRawSS::IMAGE_SECONDARY, 0) == L"sketch.png");

  // Copies of the clone own copies of its copies: the clone may go first.
  DexTSRawSS assigned;
  assigned = copy;
  const DexTSRawSS constructed(copy);
  // If assignment or copy construction merely shared the clone's job-history copies, these reads
  // would hit freed objects.
  clone.reset();
  EXPECT_TRUE(assigned.getJHUnits()->getDistanceUnits() == USFEET &&
              constructed.getJHUnits()->getDistanceUnits() == USFEET);
}

// Unlike a clone, a plain copy of a record whose job-history records are set by pointer keeps that
// same pointer and the data type.
TEST(DexTSRawFS, CopiesOfAReadersRecordShareItsJobHistoryRecordsAndCloneNoMissingParts) {
  DexJobHistoryUnits units;
  DexTSRawFS foresight(DexTSRawFS::MEAS_SHOT, JH_DATA_SURVEYED_POINT);
  foresight.setJHUnits(&units);
  const DexTSRawFS copy(foresight);
  EXPECT_TRUE(copy.getJHUnits() == &units && copy.getJHDataType() == JH_DATA_SURVEYED_POINT);
  // Cloning a bare foresight leaves the absent parts null rather than creating empty ones.
  const std::unique_ptr<Record> clone(DexTSRawFS().clone());
  const auto& bare = dynamic_cast<const DexTSRawFS&>(*clone);
  EXPECT_TRUE(bare.getPhotoNotes() == nullptr && bare.getResultCoords() == nullptr);
}

// A station with a resection of two shots, resection results, notes and a job-history link.
std::unique_ptr<DexTSRawStn> fullStation(DexStation& occupation) {
  // The resection and its two shots are raw `new` objects added to the station, which the test
  // never deletes itself.
  auto station = std::make_unique<DexTSRawStn>(JH_DATA_OCCUPATION);
  auto* const resection = new DexTSRawResection();
  resection->setName(L"R1");
  for (int i = 0; i < 2; ++i) {
    auto* const shot = new DexTSRawResShot();
    // Coordinates (i, i, i) give the two shots distinct positions.
    shot->setCoords(new DexPosition3D(i, i, i));
    shot->setTSRawDataResidials(new DexTSRawData(values({0.001})));
    shot->setUsedData(DexTSRawResShot::USED_HV);
    resection->addTSResShot(shot);
  }
  station->addTSRawResection(resection);
  station->setAdditionalResectionData(new DexAdditionalResectionData());
  station->setPhotoNotes(new DexPhotoNotes());
  station->setNote(L"over nail");
  station->setScaleFactor(0.9996);
  station->addCode(new DexCodeValues(nullptr));
  station->setJHOccupation(&occupation);
  return station;
}

TEST(DexTSRawStn, CloneAndCopiesDuplicateResectionsShotsAndResults) {
  DexStation occupation;
  occupation.setName(L"STN1");
  const auto station = fullStation(occupation);
  const std::unique_ptr<Record> clone(station->clone());
  const auto& cloned = dynamic_cast<const DexTSRawStn&>(*clone);
  DexTSRawStn assigned;
  assigned = *station;
  // Runs the same deep-copy checks on the clone and on an assigned copy.
  for (const DexTSRawStn* const copy : {&cloned, static_cast<const DexTSRawStn*>(&assigned)}) {
    const DexTSRawResection* const resection = copy->findTSRawResection(L"R1");
    ASSERT_NE(nullptr, resection);
    EXPECT_NE(station->getTSRawResectionAt(0), resection);
    ASSERT_EQ(2, resection->getNumberOfTSResShots());
    const DexTSRawResShot& shot = *resection->getTSResShotAt(1);
    // The shot coordinates are deep-copied, not shared with the original resection.
    EXPECT_NE(station->getTSRawResectionAt(0)->getTSResShotAt(1)->getCoords(), shot.getCoords());
    EXPECT_TRUE(shot.getUsedData() == DexTSRawResShot::USED_HV &&
                shot.getTSRawDataResidials()->getTSRawData(0) == 0.001);
    EXPECT_NE(station->getAdditionalResectionData(), copy->getAdditionalResectionData());
    EXPECT_TRUE(copy->getPhotoNotes() != nullptr && copy->getNote() == L"over nail" &&
                copy->getScaleFactor() == 0.9996 && copy->getNumberOfCodes() == 1 &&
                copy->getJHOccupation()->getName() == L"STN1");
  }
  // This is the one difference between the two copies. The clone owns a copy of the occupation,
  // which still reads STN1 in the loop. The assigned copy points at the caller's object.
  EXPECT_TRUE(cloned.getJHOccupation() != &occupation && assigned.getJHOccupation() == &occupation);
  // A name that matches no resection returns null.
  EXPECT_EQ(nullptr, station->findTSRawResection(L"R2"));
}

// ---- Resections, images, stakeout stations --------------------------------------------------------

TEST(DexTSRawResection, ResectionAndShotNameEachOther) {
  // Resection name, shot name, and both names afterwards.
  const std::array<const wchar_t*, 4> cases[] = {{L"R1", L"", L"R1", L"R1"},
                                                 {L"", L"P5", L"P5", L"P5"},
                                                 {L"R1", L"P5", L"R1", L"P5"},
                                                 {L"", L"", L"", L""}};
  // Rows follow the rule between the two names. If one name is empty it takes the other's, so
  // "R1"/"" becomes R1/R1 and ""/"P5" becomes P5/P5. When both are set, each keeps its own. When
  // both are empty, both stay empty.
  for (const auto& [resectionName, shotName, resectionAfter, shotAfter] : cases) {
    DexTSRawResection resection;
    resection.setName(resectionName);
    auto* const shot = named<DexTSRawResShot>(shotName);
    resection.addTSResShot(shot);
    // A null shot is ignored, so the count stays 1; the added shot is left to the resection and
    // never deleted by the test.
    resection.addTSResShot(nullptr);
    EXPECT_TRUE(resection.getName() == resectionAfter && shot->getName() == shotAfter);
    EXPECT_EQ(1, resection.getNumberOfTSResShots());
  }
}

TEST(DexTSRawSS, ImageTypesOutsideTheTwoListsAreLoggedAndChangeNothing) {
  dex_test::LogCapture log;
  DexTSRawSS shot;
  shot.addImage(DexTSRawSS::IMAGE_PRIMARY, L"a.jpg");
  shot.addImage(DexTSRawSS::IMAGE_PRIMARY, L"b.jpg");
  // A valid type with an index out of range (5 or -1) reads empty, and check 267 confirms that
  // this is not logged.
  EXPECT_TRUE(shot.getImageAt(0, 5).IsEmpty() && shot.getImageAt(0, -1).IsEmpty());
  EXPECT_EQ(L"b.jpg", shot.getImageAt(0, 1));
  EXPECT_EQ(0u, log.size());
  // Each misuse uses an image type outside the accepted ones (2, -1 or 7), paired with the log
  // line constant it must hit.
  const std::pair<std::function<void()>, int> misuses[] = {
      {[&] { shot.addImage(2, L"c.jpg"); }, detail::kTSImageAddLine},
      {[&] { EXPECT_EQ(0, shot.getNumberOfImages(-1)); }, detail::kTSImageCountLine},
      {[&] { EXPECT_EQ(L"", shot.getImageAt(2, 0)); }, detail::kTSImageGetLine},
      {[&] { shot.removeAllImages(7); }, detail::kTSImageRemoveLine}};
  for (const auto& [misuse, line] : misuses) {
    log.clear();
    misuse();
    // Exactly one record, from the matching line and no other.
    EXPECT_EQ(1, log.count(kSource, line)) << line;
    EXPECT_EQ(1u, log.size());
  }
  // The misuses left both primary images in place.
  EXPECT_EQ(2, shot.getNumberOfImages(0));
  shot.removeAllImages(0);
  EXPECT_EQ(0, shot.getNumberOfImages(0));
}

TEST(DexTSRawStakeout, StationTypesOutsideTheFourReadStationZeroAfterALogRecord) {
  dex_test::LogCapture log;
  DexTSRawStakeout stakeout;
  DexStation design;
  design.setName(L"D1");
  stakeout.setStation(DexTSRawStakeout::STAKE_DESIGN, design);
  DexStation line;
  line.setName(L"L1");
  stakeout.setStation(DexTSRawStakeout::STAKE_LINE, line);
  // Setting types 4 and -1 writes no log record (the size is still 0 at 296) and changes no
  // station: station zero still reads D1 at 297.
  stakeout.setStation(4, line);
  stakeout.setStation(-1, line);
  // Reading type 3 returns the STAKE_LINE station.
  EXPECT_EQ(L"L1", stakeout.getStation(3).getName());
  EXPECT_EQ(0u, log.size());
  // Each out-of-range read falls back to station zero (D1) and logs once, giving the two records
  // counted next.
  EXPECT_TRUE(stakeout.getStation(4).getName() == L"D1" && stakeout.getStation(-1).getName() == L"D1");
  EXPECT_EQ(2, log.count(kSource, detail::kTSStakeoutStationLine));
  const std::unique_ptr<Record> clone(stakeout.clone());
  // The clone keeps the stations that were set.
  EXPECT_EQ(L"L1", dynamic_cast<const DexTSRawStakeout&>(*clone).getStation(3).getName());
}

// ---- Plug-in interface ----------------------------------------------------------------------------

TEST(IDexTSRawDataInterface, VirtualOperationsKeepTheirSlots) {
  // The slot helper gives no value where the table layout cannot be observed, so the test is
  // skipped rather than failed.
  if (!dex_test::vtableEntryOf(&Record::getType)) GTEST_SKIP() << "virtual table layout unknown";
  // Expected slot indices of the virtual members. Callers built against the interface reach these
  // members by slot, so reordering the virtual declarations would break them.
  const std::pair<std::optional<std::ptrdiff_t>, std::ptrdiff_t> slots[] = {
      {dex_test::vtableEntryOf(&Record::getRawDataType), 4},
      {dex_test::vtableEntryOf(&Record::getType), 5},
      {dex_test::vtableEntryOf(&Record::setWeatherInfo), 17},
      {dex_test::vtableEntryOf(&Record::getSessionPattern), 22},
      {dex_test::vtableEntryOf(&Record::getModelName), 26},
      {dex_test::vtableEntryOf(&DexTSRawData::getPrismConst), 15},
      {dex_test::vtableEntryOf(&DexJobHistoryInterface::copyJHData), 4},
      {dex_test::vtableEntryOf(&DexJobHistoryInterface::setJHOccupation), 13}};
  // Comparing with the optional passes only when it holds exactly that index.
  for (const auto& [entry, expected] : slots)
    EXPECT_EQ(expected, entry);
}

// ---- Job-history records --------------------------------------------------------------------------

TEST(DexCommonJobHistoryRecord, EqualIgnoringCaseAndBeyondFourDecimals) {
  // Rows give a job name, a temperature and the expected equality against Job1 at 20.00001. Name
  // case is ignored. 20.00002 still equals, but 20.0002 differs by 0.00019, which shows at the
  // fourth decimal, so it is unequal.
  const std::tuple<const wchar_t*, double, bool> cases[] = {{L"job1", 20.00002, true},
                                                            {L"JOB1", 20.00001, true},
                                                            {L"job1", 20.0002, false},
                                                            {L"job2", 20.00001, false}};
  DexCommonJobHistoryRecord reference;
  reference.setJobName(L"Job1");
  reference.setTemperature(20.00001);
  for (const auto& [job, temperature, equal] : cases) {
    // Starts from a copy, so only name and temperature differ from the reference.
    DexCommonJobHistoryRecord other = reference;
    other.setJobName(job);
    other.setTemperature(temperature);
    EXPECT_EQ(equal, reference == other) << temperature;
    // `!=` must give the exact negation of `==`.
    EXPECT_NE(equal, reference != other);
  }
}

TEST(DexJobHistoryInterface, CopyJHDataHandsOnlyTheRecordsHeld) {
  DexJobHistoryUnits units;
  DexTSRawStakeout source(JH_DATA_POINT_STAKEOUT);
  source.setJHUnits(&units);
  DexBackSightJobHistoryRecord backsight;
  DexTSRawStakeout target;
  target.setJHBackSight(&backsight);
  // Only records the source holds are handed over. Units go across as a new copy. The target's own
  // backsight is left alone, since the source has none, and no common record appears. A null
  // target is tolerated.
  source.copyJHData(&target);
  source.copyJHData(nullptr);
  ASSERT_NE(nullptr, target.getJHUnits());
  EXPECT_TRUE(target.getJHUnits() != &units && target.getJHBackSight() == &backsight &&
              target.getCommonJHRecord() == nullptr);
  delete target.getJHUnits();  // copies handed to a record that did not adopt them are the caller's
}

}  // namespace
