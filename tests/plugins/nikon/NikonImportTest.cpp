// The Nikon RAW importer of libImportParsers.so through the loader: closed traverses in every unit and
// order whose computed points the reduction meets, a quick station, the notes of assumed units, and
// bad input.
#include <gtest/gtest.h>

#include <string>

#include "DxfTestModel.h"
#include "FormatFamily.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieUtils/IERawReduction.h"
#include "nikon/NikonWords.h"
#include "support/FixedText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using Report = DexReductionReport;

// Only the unreduced case stores default reduction options in the settings. The closed-traverse
// test passes false and then reduces the raw data itself with utils::reduceRawData.
DexSettings rawAndPoints(bool reduced) {
  DexSettings settings;
  settings.addDataType(POINTS);
  settings.addDataType(RAW_DATA);
  if (!reduced) DexReductionOptions{}.storeIn(settings, true);
  return settings;
}

class NikonImport : public ::testing::Test {
 protected:
  // stopProcess_ is static and shared by every run, so it is cleared after each test in case a
  // test left it set.
  void TearDown() override { DexData::stopProcess_ = false; }
  // Replaces loader_ with a fresh loader on each call, so dataset() and at() always see the latest
  // import. The format is looked up by its id in the global formats registry.
  EDexResult readFile(const std::string& path, const DexSettings& settings) {
    loader_ = dxf_test::loaderWith(settings);
    const std::wstring file = dex_test::widen(path);
    return loader_->importInTheSameThread(file.c_str(),
                                          getIEFormatsData().getFormatById(nikon::kNikonFormatId), nullptr);
  }
  // Writes the text to job.raw in the temporary directory, replacing any earlier file, and imports
  // it asking for both raw data and points.
  EDexResult read(const std::string& text, bool reduced = true) {
    return readFile(dir_.write("job.raw", text), rawAndPoints(reduced));
  }
  DexDataset& dataset() { return *loader_->getIEData()->getCurDataset(); }
  // "north east height" of a point of the dataset, or "none".
  std::string at(const wchar_t* name) {
    // Only design points are found. A missing name gives "none" so a test can assert that a point
    // is absent, and an undefined height prints as "-".
    const auto* point =
        dynamic_cast<const DexDesignPoint*>(dataset().findObject(name, OBJECT_TYPE_DESIGN_POINT));
    if (point == nullptr) return "none";
    const DexStation& place = point->getStation();
    return dex_test::fixedText(place.getX(), 3) + " " + dex_test::fixedText(place.getY(), 3) + " " +
           (place.isHeightDefined() ? dex_test::fixedText(place.getZ(), 3) : "-");
  }

  dex_test::TempDir dir_;
  std::unique_ptr<DexParsersLoader> loader_;
};

TEST_F(NikonImport, ClosedTraversesInEveryUnitAndOrderReduceToTheInstrumentsPoints) {
  // Each job name spells out the angle unit, the coordinate order and the distance unit. The same
  // expectations hold for all four files, so every unit and order must be converted to the same
  // metre coordinates.
  for (const char* job : {"dms_nez_metres", "gon_enz_feet_horizon", "mil_nez_usfeet", "degrees_enz_metres"}) {
    SCOPED_TRACE(job);
    const std::string path = std::string(DEXCHANGE_TEST_DATA_DIR) + "/nikon/closed_traverse_" + job + ".raw";
    ASSERT_EQ(DEX_RESULT_OK, readFile(path, rawAndPoints(false)));
    EXPECT_EQ(29, dataset().getRawData()->getNumberOfRawData());  // 4 set-ups and bearings, 21 sights
    // CP2 must come out in metres whatever the file's unit, so this value checks both the unit
    // conversion and the north/east order.
    EXPECT_EQ("5120.000 2085.000 51.200", at(L"CP2"));
    Report report;
    // Reduces the imported raw data with default options. Every set-up must then be oriented by
    // its backsights, and all 8 face pairs must lie within tolerance.
    ASSERT_TRUE(utils::reduceRawData(dataset(), DexReductionOptions{}, report));
    for (const Report::Setup& setup : report.setups)
      EXPECT_EQ(Report::ORIENTED_BY_BACKSIGHTS, setup.orientation);
    EXPECT_EQ(8U, report.facePairs.size());
    EXPECT_EQ(0, report.facePairsOutOfTolerance());
    EXPECT_EQ(13U, report.checkShots.size());  // every shot meets the point the instrument computed
    // The reduced shots must agree with the instrument's points within 2 mm in plan and in height,
    // with nothing left unreduced.
    EXPECT_LT(report.largestPlanDifference(), 0.002);
    EXPECT_LT(report.largestHeightDifference(), 0.002);
    EXPECT_TRUE(report.unreduced.empty());
  }
}

TEST_F(NikonImport, AQuickStationWithoutBacksightIsReadAsItsCircleAndItsPointsStay) {
  const dex_test::LogCapture log;
  // There is no backsight record, so the set-up is oriented by its circle reading. From station
  // 100/200, a horizontal angle of 90 with 10 m puts point 2 at 100/210. At 180 with 5 m, point 3
  // lands at 95/200 and height 10 + 1.5 - 1.2 = 10.3. At 270, point 4 lands at 100/190.
  ASSERT_EQ(DEX_RESULT_OK, read("MP,1,,100.000,200.000,10.000,STN\n"
                                "RE,K,,110.000,200.000,10.000,\n"
                                "ST,1,,,,1.500,0.0000,0.0000\n"
                                "SS,2,1.500,10.000,90.0000,90.0000,10:00:00,KERB\n"
                                "SS,3,1.200,5.000,180.0000,90.0000,10:00:10,\n"
                                "CP,K,,1.500,10.002,0.0000,90.0000,10:00:20,\n"
                                "SO,4,1000,1.500,10.000,270.0000,90.0000,10:00:30\n"));
  EXPECT_EQ("100.000 200.000 10.000", at(L"1"));
  EXPECT_EQ("100.000 210.000 10.000", at(L"2"));
  EXPECT_EQ("95.000 200.000 10.300", at(L"3"));
  // K sighted at 10.002 m would lie 2 mm off its given position; as a check shot it keeps its
  // coordinates, and the 0.002 m shows up in the log instead.
  EXPECT_EQ("110.000 200.000 10.000", at(L"K"));  // a check shot: the control point stays
  EXPECT_EQ("100.000 190.000 10.000", at(L"4"));
  // The file has no CO line giving the angle unit, so the DDDMMSS default applies and is noted
  // once.
  EXPECT_EQ(1, log.countMessage(L"no angle unit stated: read as DDDMMSS"));
  // The four shots are the SS, CP and SO sights. The two points are the MP and RE records.
  EXPECT_EQ(1, log.countMessage(L"1 set-ups, 0 backsights, 4 shots, 2 points, 0 comments"));
  EXPECT_EQ(1, log.countMessage(L"check shots: 1; plan largest 0.002 m"));
}

// One malformed record, put between good records, together with the note expected for it. The note
// "9 of 10" serves as a marker for cases that import OK and only leave point 9 without
// coordinates.
struct BadCase {
  const char* what;
  const char* line;  // after a header and a set-up
  const wchar_t* note;
};

TEST_F(NikonImport, BadRecordsAreCountedAndTheRestIsRead) {
  const BadCase cases[] = {
      {"a truncated shot", "SS,9,1.500,12.0", L"9 of 10"},
      {"an unknown record kind", "XX,9,1,2", L"the unknown kind \"XX\""},
      {"a distance that is no number", "SS,9,1.500,12.0a,90.0000,90.0000", L"\"12.0a\" is no number"},
      {"an angle with 75 minutes", "SS,9,1.500,12.000,90.7500,90.0000,10:00:00", L"no DDD.MMSS angle"},
      {"a field word without value", "SS,9,1.500,,90.0000,,10:00:00", L"9 of 10"},
  };
  for (const BadCase& bad : cases) {
    SCOPED_TRACE(bad.what);
    const dex_test::LogCapture log;
    // Every case states DDDMMSS and has a station and a set-up before the bad line and a good shot
    // 10 after it. Point 10 must always be read, so one bad record never stops the rest.
    const EDexResult result = read(
        "CO,Angle Units: DDDMMSS\nMP,1,,100.000,200.000,10.000,\n"
        "ST,1,,,,1.500,0.0000,0.0000\n" +
        std::string(bad.line) + "\nSS,10,1.500,10.000,90.0000,90.0000,10:00:00,\n");
    EXPECT_EQ("100.000 210.000 10.000", at(L"10"));
    // The "9 of 10" cases (a truncated shot, or empty fields) still import OK but give point 9 no
    // coordinates. Every other case must return kResultRecordsSkipped and log its note exactly
    // once; 90.7500 fails because 75 minutes is no DDD.MMSS angle.
    if (std::wstring(bad.note) == L"9 of 10") {
      EXPECT_EQ(DEX_RESULT_OK, result);
      EXPECT_EQ("none", at(L"9"));  // angles only, or no angles: no coordinates
    } else {
      EXPECT_EQ(nikon::kResultRecordsSkipped, result);
      EXPECT_EQ(1, log.countMessage(bad.note));
    }
  }
}

TEST_F(NikonImport, ASightBeforeAnySetUpAndAFileOfNoRecordsAreReported) {
  const dex_test::LogCapture log;
  // Text with no known record is refused as the wrong format.
  EXPECT_EQ(DEX_RESULT_WRONG_FORMAT, read("hello\nworld\n"));
  // An F1 sight with no set-up before it is counted and reported but makes no element, and the
  // import still returns OK.
  EXPECT_EQ(DEX_RESULT_OK, read("F1,,1.500,10.000,0.0000,90.0000,10:00:00\n"));
  EXPECT_EQ(1, log.countMessage(L"1 shot (1 before any set-up)"));
  EXPECT_EQ(0, dataset().getNumberOfElements(OBJECT_TYPE_ALL, 2));
}

TEST_F(NikonImport, ItsContentTestKnowsAnAnnouncedFileAndPlainRecords) {
  const DexFormat& format = *getIEFormatsData().getFormatById(nikon::kNikonFormatId);
  // Content fit is a score: 95 for a file that starts with byte 0x02 and a CO line naming the
  // format, 60 for bare ST/SS records, and 0 for plain coordinate lines. The literal is split
  // after "\x02" so that the hex escape does not take the following C as a digit.
  EXPECT_EQ(95, nikon::kFamily.contentFit(format,
                                          "\x02"
                                          "CO,Nikon RAW data format V2.00\r\nCO,JOB\r\n"));
  EXPECT_EQ(
      60, nikon::kFamily.contentFit(format, "ST,1,,,,1.5,0,0\nSS,2,1.5,10,90,90,t,\nSS,3,1.5,10,90,90,t,\n"));
  EXPECT_EQ(0, nikon::kFamily.contentFit(format, "1,100.0,200.0,10.0,KERB\n2,101.0,201.0,10.0,KERB\n"));
}

}  // namespace
