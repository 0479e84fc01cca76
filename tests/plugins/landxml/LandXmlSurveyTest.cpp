// LandXML surveys read and written through the loader: set-ups, backsights, raw observations, notes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LandXmlFixture.h"
#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IEObservationInfo.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieUtils/IERawReduction.h"
#include "support/FixedText.h"

namespace {

using namespace landxml_test;
using dex_test::dataFile;
using dex_test::TempDir;

constexpr EDexResult kNotHeld = static_cast<EDexResult>(23);
constexpr EDexResult kMalformed = static_cast<EDexResult>(24);
constexpr double kUsFoot = 1200.0 / 3937.0;

// Points and raw data, the default settings of the LandXmlSurvey imports.
const DexSettings kRawAndPoints = settingsFor({POINTS, RAW_DATA});

// The raw records as the file has them: no points reduced from them.
DexSettings unreduced(DexSettings settings) {
  // Works on its own copy of the settings, so a shared constant such as kRawAndPoints passed in
  // stays as it was.
  DexReductionOptions{}.storeIn(settings, true);
  return settings;
}

std::string number(double value) {
  // kNoValue prints as "-", so a value that was left out shows as a dash in the expected lines;
  // any other value gets three decimals.
  return value == kNoValue ? "-" : dex_test::fixedText(value, 3);
}

// One total-station record or note as a line: kind, name, values, target height, face and set,
// backsight point, coordinates, note.
std::string describe(const IDexRawDataInterface& record) {
  // Every line starts with the record's raw data type, followed by what each class of the record
  // adds, in the order the casts below are tried.
  std::string line = std::to_string(record.getRawDataType()) + " ";
  // A GNSS position returns early with its antenna height, the WGS x and z (latitude and height in
  // the survey text) and the station's X and Z, as in "ah 2.000 wgs 45.100 12.000 at 1200.000
  // 52.000".
  if (const auto* at = dynamic_cast<const DexGpsPosition*>(&record))
    return line + dex_test::narrow(at->getName().view()) + " ah " + number(at->getAntennaHeight()) + " wgs " +
           number(at->getWACoords()->x) + " " + number(at->getWACoords()->z) + " at " +
           number(at->getStation().getX()) + " " + number(at->getStation().getZ());
  const auto* measured = dynamic_cast<const IDexTSRawDataInterface*>(&record);
  // A record that is neither GNSS nor total-station, such as a note, gives only its name after the
  // type.
  if (measured == nullptr) return line + dex_test::narrow(record.getName().view());
  // Total-station records add their own type, their name and their target height.
  line += std::to_string(measured->getType()) + " " + dex_test::narrow(record.getName().view()) + " th " +
          number(measured->getTargetHeight());
  // Appends the label with the contents type, then the three values, the method and the set
  // number; a null data block adds nothing.
  const auto values = [&line](const char* label, const DexTSRawData* data) {
    if (data == nullptr) return;
    line += std::string(" ") + label + std::to_string(data->getContentsType());
    for (int i = 0; i < 3; ++i)
      line += " " + number(data->getTSRawData(i));
    line += " m" + std::to_string(data->getMethodType()) + " s" + std::to_string(data->getSetNum());
  };
  values("v", measured->getTSRawData());
  // Sight records add their coordinates block and their note, and the note is written even when
  // empty, which is why expected lines can hold "note " or "note  at".
  if (const auto* sight = dynamic_cast<const DexTSRawDataSightInterface*>(measured)) {
    values("xyz", sight->getXyz());
    line += " note " + dex_test::narrow(sight->getNote().view());
  }
  if (const auto* foresight = dynamic_cast<const DexTSRawFS*>(measured))
    values("second", foresight->getSecondData());
  // Backsight kinds name their backsight point, or "none" when the record has no link to one.
  if (const auto* backsight = dynamic_cast<const DexTSRawBackSightBase*>(measured))
    line += backsight->getBSPoint() != nullptr
                ? " at " + dex_test::narrow(backsight->getBSPoint()->getName().view())
                : " at none";
  if (const auto* station = dynamic_cast<const DexTSRawStn*>(measured))
    line += " note " + dex_test::narrow(station->getNote().view());
  // The code count is written only when the record has codes.
  if (const auto* coded = dynamic_cast<const DexCodesDataInterface*>(measured);
      coded && coded->getNumberOfCodes())
    line += " codes " + std::to_string(coded->getNumberOfCodes());
  return line;
}

// A dataset without raw data gives an empty list; totalStationOnly drops GNSS records only and
// keeps notes.
std::vector<std::string> rawLines(const LandXmlRun& run, bool totalStationOnly = false) {
  std::vector<std::string> lines;
  const DexRawData* raw = run.dataset().getRawData();
  for (int i = 0; raw != nullptr && i < raw->getNumberOfRawData(); ++i) {
    const IDexRawDataInterface& record = *raw->getRawDataAt(i);
    if (!totalStationOnly || record.getRawDataType() != IDexRawDataInterface::RAW_DATA_GNSS)
      lines.push_back(describe(record));
  }
  return lines;
}

std::vector<int> kindsOf(const LandXmlRun& run) {
  std::vector<int> kinds;
  const DexRawData* raw = run.dataset().getRawData();
  for (int i = 0; raw != nullptr && i < raw->getNumberOfRawData(); ++i) {
    const auto* measured = dynamic_cast<const IDexTSRawDataInterface*>(raw->getRawDataAt(i));
    // Records that are not total-station ones are stored as -10 minus their raw data type, so the
    // tests can expect them with that same expression alongside the total-station types.
    kinds.push_back(measured != nullptr ? measured->getType() : -10 - raw->getRawDataAt(i)->getRawDataType());
  }
  return kinds;
}

const IDexTSRawDataInterface& recordAt(const LandXmlRun& run, int index) {
  // The record at index must be a total-station record, because the result of the cast is
  // dereferenced.
  return *dynamic_cast<const IDexTSRawDataInterface*>(run.dataset().getRawData()->getRawDataAt(index));
}

std::string survey(const std::string& body) {
  // Every survey holds point A at 100 200 10, point B at 150 250 11 and a SurveyHeader named S,
  // which comes back as text 0 of the observation info.
  return document(
      "<CgPoints><CgPoint name=\"A\">100 200 10</CgPoint><CgPoint name=\"B\">150 250 11</CgPoint>"
      "</CgPoints><Survey><SurveyHeader name=\"S\"/>" +
      body + "</Survey>");
}

// Set-up I1 on point A with an instrument height of 1.5.
const std::string kSetup =
    "<InstrumentSetup id=\"I1\" stationName=\"A\" instrumentHeight=\"1.5\">"
    "<InstrumentPoint pntRef=\"A\"/></InstrumentSetup>";

std::string observation(const std::string& attributes,
                        const std::string& target = "<TargetPoint name=\"P\"/>") {
  // A sideshot with horizontal angle 10 plus the given attributes, aimed by default at a target
  // named P that carries no coordinates.
  return "<RawObservation purpose=\"sideshot\" horizAngle=\"10\" " + attributes + ">" + target +
         "</RawObservation>";
}

// A survey of setups set-ups in a traverse, each with a backsight, backsight and sideshot observations
// in both faces, a foresight, notes, and a GNSS position at the end.
std::string largerSurvey(int setups) {
  std::string body;
  for (int s = 1; s <= setups; ++s) {
    const std::string id = "S" + std::to_string(s);
    // The first set-up backsights point A by pntRef, and each later one aims by name at the
    // previous traverse station T(s-1).
    const std::string back = s == 1 ? "A" : "T" + std::to_string(s - 1);
    // For s = 2 this gives id S2, station T2, height "1.2", instrument point 1020 2014 50 and
    // backsight azimuth 32, the values the set-up line for T2 is expected to show.
    body += "<InstrumentSetup id=\"" + id + "\" stationName=\"T" + std::to_string(s) +
            "\" instrumentHeight=\"1." + std::to_string(s) + "\"><InstrumentPoint>" +
            std::to_string(1000 + 10 * s) + " " + std::to_string(2000 + 7 * s) +
            " 50</InstrumentPoint><FieldNote>set-up " + std::to_string(s) +
            "</FieldNote><Backsight circle=\"0\" azimuth=\"" + std::to_string(30 + s) +
            "\" targetHeight=\"1.6\"><BacksightPoint pntRef=\"" + (s == 1 ? "A" : "B") +
            "\"/></Backsight><ObservationGroup id=\"G" + id + "\">";
    const std::string backTarget =
        (s == 1 ? "<TargetPoint pntRef=\"" : "<TargetPoint name=\"") + back + "\"/>";
    for (const bool direct : {true, false}) {
      const std::string face = direct ? "true" : "false";
      // The reverse face reads 360 minus the direct reading, so zenith 90.5 becomes 269.5.
      const auto angle = [direct](double left) {
        return dex_test::fixedText(direct ? left : 360.0 - left, 6);
      };
      body += "<RawObservation purpose=\"backsight\" targetHeight=\"1.6\" horizAngle=\"" +
              dex_test::fixedText(direct ? 0.0 : 180.0, 6) + "\" zenithAngle=\"" + angle(90.5) +
              "\" slopeDistance=\"120.25\" directFace=\"" + face + "\">" + backTarget + "</RawObservation>";
      // Sideshots go into set 1 on the direct face and set 2 on the reverse; shot 3 on the reverse
      // gives horizontal 240, zenith 360 - 91 = 269, slope 33 and horizontal distance 32, as the
      // line expected for S3-3 shows.
      for (int shot = 1; shot <= 3; ++shot)
        body += "<RawObservation purpose=\"sideshot\" setID=\"" + std::to_string(direct ? 1 : 2) +
                "\" targetHeight=\"2\" horizAngle=\"" +
                dex_test::fixedText(20.0 * shot + (direct ? 0 : 180), 6) + "\" zenithAngle=\"" +
                angle(88.0 + shot) + "\" slopeDistance=\"" + std::to_string(30 + shot) +
                "\" horizDistance=\"" + std::to_string(29 + shot) + "\" directFace=\"" + face +
                "\"><TargetPoint code=\"TREE:OAK\" name=\"" + id + "-" + std::to_string(shot) + "\">" +
                std::to_string(1100 + shot) + " 2100 51</TargetPoint><FieldNote>shot " +
                std::to_string(shot) + "</FieldNote></RawObservation>";
    }
    // The traverse shot to T(s+1) closes the group, and the note after it becomes a record of its
    // own.
    body +=
        "<RawObservation purpose=\"traverse\" targetHeight=\"1.6\" horizAngle=\"95.5\" zenithAngle=\"89.9\" "
        "slopeDistance=\"140.5\"><TargetPoint name=\"T" +
        std::to_string(s + 1) + "\"/></RawObservation><FieldNote>end of " + id +
        "</FieldNote></ObservationGroup></InstrumentSetup>";
    if (s == 1)  // a GNSS position, then the first set-up observed on
      body +=
          "<GPSSetup id=\"G1\" stationName=\"R\" antennaHeight=\"2.0\"><GPSPosition wgsLatitude=\"45.1\" "
          "wgsLongitude=\"-66.2\" wgsHeight=\"12\"><TargetPoint name=\"R1\">1200 2200 52</TargetPoint>"
          "</GPSPosition></GPSSetup><ObservationGroup id=\"on\" setupID=\"S1\">" +
          observation("") + "</ObservationGroup>";
  }
  return survey(body);
}

class LandXmlSurvey : public ::testing::Test {
 protected:
  LandXmlRun importText(const std::string& text, const DexSettings& settings = kRawAndPoints) {
    return importFile(dir_.write("in.xml", text), settings);
  }

  TempDir dir_;
};

TEST_F(LandXmlSurvey, AFieldProgramsFileGivesItsPointsSetUpsBacksightAndObservations) {
  const LandXmlRun run = importFile(dataFile("landxml/field_survey.xml"), kRawAndPoints);
  EXPECT_EQ(kNotHeld, run.result);  // the surveyor
  // The two CgPoints, and the targets 100 and 101 from the coordinates their observations carry.
  EXPECT_EQ(4, run.dataset().getNumberOfElements(OBJECT_TYPE_DESIGN_POINT, 2));
  EXPECT_EQ((std::vector<int>{TS_RAW_STATION, TS_RAW_BACKBEARING, TS_RAW_BACKSIGHT, TS_RAW_SIDESHOT,
                              TS_RAW_STATION, TS_RAW_SIDESHOT}),
            kindsOf(run));
  const std::vector<std::string> lines = rawLines(run);
  EXPECT_EQ("0 6 1 th 1.561 v4 1524.003 1524.003 30.480 m0 s0 note ", lines[0]);  // US feet to meters
  // The backbearing has no third value, so the line shows "-" in that place.
  EXPECT_EQ("0 0 2 th 1.676 v5 0.000 59.503 - m0 s0 note  at 2", lines[1]);
  EXPECT_EQ("0 1 2 th 1.676 v0 0.000 90.587 74.271 m1 s0 note  at 2", lines[2]);
  EXPECT_EQ(
      "0 3 100 th 1.829 v0 45.258 89.979 26.583 m1 s0 xyz4 1542.660 1542.902 30.636 m0 s0 note OAK 24IN "
      "codes 1",
      lines[3]);
  // A single observation info holds the file's conditions as written: temperature in Fahrenheit,
  // pressure in inches of mercury, a scale factor and the text, but no ppm.
  const DexObservationInfo& info = *run.data().getCurObservationInfo();
  double value = 0;
  double elevation = 0;
  ETemperatureUnits temperature = CELSIUS;
  EPressureUnits pressure = HPA;
  EXPECT_TRUE(info.getTemperature(value, temperature) && value == 71.6 && temperature == FAHRENHEIT);
  EXPECT_TRUE(info.getPressure(value, pressure) && value == 29.85 && pressure == INHG);
  EXPECT_TRUE(info.getEllToGridScaleAndElevation(value, elevation) && value == 0.99996123);
  EXPECT_TRUE(info.getText(0) == L"RIVERSIDE-0514" && !info.getPpm(value));
  EXPECT_EQ(1, run.data().getNumberOfObservationInfos());
}

TEST_F(LandXmlSurvey, TheDataKindsAskedForChooseBetweenPointsAndRawData) {
  const std::string path = dataFile("landxml/field_survey.xml");
  // Points alone, unreduced, give no raw data and only the two CgPoints, with nothing reported as
  // not held.
  const LandXmlRun points = importFile(path, unreduced(settingsFor({POINTS})));
  EXPECT_TRUE(points.dataset().getRawData() == nullptr && points.result == DEX_RESULT_OK);
  EXPECT_EQ(2, points.dataset().getNumberOfElements(OBJECT_TYPE_DESIGN_POINT, 2));
  // Reduced, the observations are read for their targets' points and then dropped.
  const LandXmlRun reduced = importFile(path, settingsFor({POINTS}));
  EXPECT_TRUE(reduced.dataset().getRawData() == nullptr && reduced.result == kNotHeld);
  EXPECT_EQ(4, reduced.dataset().getNumberOfElements(OBJECT_TYPE_DESIGN_POINT, 2));
  const LandXmlRun raw = importFile(path, settingsFor({RAW_DATA}));
  // Raw data alone adds no object to the dataset, yet all six records are kept.
  EXPECT_EQ(0, raw.dataset().getNumberOfElements(OBJECT_TYPE_ALL, 2));
  EXPECT_EQ(6u, kindsOf(raw).size());
  EXPECT_EQ(kNotHeld, raw.result);  // a pntRef to points not asked for is no fault
}

TEST_F(LandXmlSurvey, ALargerSurveyGivesEverySetUpAndObservationWithItsValues) {
  const LandXmlRun run = importText(largerSurvey(3));
  EXPECT_EQ(DEX_RESULT_OK, run.result);
  const std::vector<int> kinds = kindsOf(run);
  // Each set-up: set-up, backsight, 2 x (backsight, 3 sideshots), foresight, note; after the first a GNSS
  // position and one more sideshot.
  ASSERT_EQ(3u * 12 + 2, kinds.size());
  // Indices 10 to 14 hold the first set-up's foresight and closing note, the GNSS position, the
  // sideshot observed on S1 after it, and then the second set-up.
  EXPECT_EQ(TS_RAW_FORESIGHT, kinds[10]);
  EXPECT_EQ(-10 - IDexRawDataInterface::RAW_DATA_NOTE, kinds[11]);
  EXPECT_EQ(-10 - IDexRawDataInterface::RAW_DATA_GNSS, kinds[12]);
  EXPECT_TRUE(kinds[13] == TS_RAW_SIDESHOT && kinds[14] == TS_RAW_STATION);
  const std::vector<std::string> lines = rawLines(run);
  EXPECT_EQ("1 R1 ah 2.000 wgs 45.100 12.000 at 1200.000 52.000", lines[12]);
  EXPECT_EQ("0 6 T2 th 1.200 v4 1020.000 2014.000 50.000 m0 s0 note set-up 2", lines[14]);
  // Set-up 2 spans indices 14 to 25, so index 20 is its reverse-face backsight: horizontal 180,
  // zenith 269.5, and "at none" because T1 is aimed at by name.
  EXPECT_EQ("0 1 T1 th 1.600 v0 180.000 269.500 120.250 m2 s0 note  at none", lines[20]);
  // Set-up 3 spans indices 26 to 37, so index 35 is its third reverse-face sideshot.
  EXPECT_EQ(
      "0 3 S3-3 th 2.000 v0 240.000 269.000 33.000 m2 s2 xyz4 1103.000 2100.000 51.000 m0 s0 note shot 3 "
      "second1 240.000 32.000 - m0 s0 codes 1",
      lines[35]);
}

TEST_F(LandXmlSurvey, RawDataWrittenAsASurveyValidatesAndReadsBackTheSame) {
  // Read unreduced so that the export gets the records as read; the written file has to pass the
  // schema check and read back to the same lines.
  const LandXmlRun run = importText(largerSurvey(4), unreduced(kRawAndPoints));
  const std::string path = dir_.path() + "/out.xml";
  EXPECT_EQ(DEX_RESULT_OK, exportTo(run, path));
  EXPECT_TRUE(validates(path));
  const LandXmlRun back = importFile(path, kRawAndPoints);
  EXPECT_EQ(DEX_RESULT_OK, back.result);
  EXPECT_EQ(rawLines(run), rawLines(back));
  double scale = 0;
  double elevation = 0;
  // The generated survey has no scale factor, and none appears after the round trip.
  EXPECT_FALSE(back.data().getCurObservationInfo()->getEllToGridScaleAndElevation(scale, elevation));
  EXPECT_EQ(L"S", back.data().getCurObservationInfo()->getText(0));
}

TEST_F(LandXmlSurvey, TheFieldProgramsFileWrittenInOtherUnitsReadsBackTheSame) {
  LandXmlRun run = importFile(dataFile("landxml/field_survey.xml"), kRawAndPoints);
  // Only the settings' units and decimals change; the values, stored in meters, stay as read.
  DexSettings metric = run.data().getSettings();
  metric.distUnits = METERS;
  metric.angleUnits = GRADS_GONS;
  metric.coordDecimals = {6, 6, 6};
  run.data().setSettings(metric);
  const std::string path = dir_.path() + "/metric.xml";
  EXPECT_EQ(DEX_RESULT_OK, exportTo(run, path));
  EXPECT_TRUE(validates(path));
  const LandXmlRun back = importFile(path, kRawAndPoints);
  EXPECT_EQ(rawLines(run), rawLines(back));
  double pressure = 0;
  EPressureUnits units = HPA;
  EXPECT_TRUE(back.data().getCurObservationInfo()->getPressure(pressure, units));
  // 29.85 inches of mercury divided by 0.02953 per hPa is about 1010.835 hPa.
  EXPECT_NEAR(29.85 / 0.02953, pressure, 1e-3);  // written in the metric millibars
}

struct BadSurvey {
  const char* what;
  std::string body;
  std::vector<int> kinds;  // of the records read
};

TEST_F(LandXmlSurvey, BadPartsAreCountedAndTheRestIsRead) {
  // Each case holds one bad part and expects the malformed result, only the record kinds listed,
  // and no points beyond A and B.
  const std::vector<BadSurvey> cases = {
      {"an observation outside a set-up",
       kSetup + "<ObservationGroup id=\"G\">" + observation("") +
           "<Backsight circle=\"1\"/></ObservationGroup>" + "<ObservationGroup id=\"H\" setupID=\"I1\">" +
           observation("") + "</ObservationGroup>",
       {TS_RAW_STATION, TS_RAW_SIDESHOT}},
      {"a setupID that names nothing",
       kSetup + "<ObservationGroup id=\"G\" setupID=\"I9\">" + observation("") + "</ObservationGroup>" +
           "<ObservationGroup id=\"H\" setupID=\"I1\">" + observation("setupID=\"I8\"") + observation("") +
           "</ObservationGroup>",
       {TS_RAW_STATION, TS_RAW_SIDESHOT}},
      {"angles that are not numbers",
       kSetup + "<ObservationGroup id=\"G\" setupID=\"I1\">" + observation("zenithAngle=\"ninety\"") +
           "</ObservationGroup>",
       {TS_RAW_STATION, TS_RAW_SIDESHOT}},
      {"a pntRef to a missing point",
       kSetup + "<ObservationGroup id=\"G\" setupID=\"I1\">" +
           observation("", "<TargetPoint pntRef=\"Z\"/>") + "</ObservationGroup>",
       {TS_RAW_STATION, TS_RAW_SIDESHOT}},
      {"a set-up on a missing point and a broken target text",
       "<InstrumentSetup id=\"I1\" stationName=\"Q\" instrumentHeight=\"x\"><InstrumentPoint pntRef=\"Q\"/>" +
           observation("", "<TargetPoint>1 2 3 4</TargetPoint>") + "</InstrumentSetup>",
       {TS_RAW_STATION, TS_RAW_SIDESHOT}},
  };
  // In the first two cases the group with no usable set-up, the Backsight outside any set-up and
  // the observation that names set-up I8 are dropped, which leaves one set-up and one sideshot.
  for (const BadSurvey& bad : cases) {
    const LandXmlRun run = importText(survey(bad.body));
    EXPECT_EQ(kMalformed, run.result) << bad.what;
    EXPECT_EQ(bad.kinds, kindsOf(run)) << bad.what;
    // The targets carry no coordinates here, so the only points are A and B from survey().
    EXPECT_EQ(2, run.dataset().getNumberOfElements(OBJECT_TYPE_DESIGN_POINT, 2)) << bad.what;
  }
}

TEST_F(LandXmlSurvey, ABadValueLeavesOnlyThatValueOutAndAMissingPointOnlyTheLink) {
  const LandXmlRun run = importText(
      survey(kSetup + "<ObservationGroup id=\"G\" setupID=\"I1\">" +
             observation("zenithAngle=\"ninety\" slopeDistance=\"12.5\"", "<TargetPoint pntRef=\"Z\"/>") +
             "</ObservationGroup>"));
  // Horizontal angle 10 and slope 12.5 are kept while the unreadable zenith becomes kNoValue; the
  // target keeps the name Z although no point Z exists.
  const DexTSRawData& values = *recordAt(run, 1).getTSRawData();
  EXPECT_TRUE(values.getTSRawData(0) == 10.0 && values.getTSRawData(1) == kNoValue &&
              values.getTSRawData(2) == 12.5);
  EXPECT_EQ(L"Z", recordAt(run, 1).getName());
  EXPECT_EQ("100.000", number(recordAt(run, 0).getTSRawData()->getTSRawData(0)));  // the set-up on A
}

TEST_F(LandXmlSurvey, SetUpsListedBeforeTheirGroupsAreRecordedOnceInFileOrder) {
  const std::string second = "<InstrumentSetup id=\"I2\" stationName=\"B\" instrumentHeight=\"1.4\"/>";
  // I1 and I2 are both listed before any group; the expected order puts I1's set-up first, then
  // I2's just before group G, then a new set-up record for A before group H.
  const LandXmlRun run =
      importText(survey(kSetup + second + "<ObservationGroup id=\"G\" setupID=\"I2\">" + observation("") +
                        "</ObservationGroup><ObservationGroup id=\"H\" "
                        "setupID=\"I1\">" +
                        observation("") + "</ObservationGroup>"));
  EXPECT_EQ(
      (std::vector<int>{TS_RAW_STATION, TS_RAW_STATION, TS_RAW_SIDESHOT, TS_RAW_STATION, TS_RAW_SIDESHOT}),
      kindsOf(run));
  EXPECT_TRUE(recordAt(run, 1).getName() == L"B" && recordAt(run, 3).getName() == L"A");  // A occupied again
}

}  // namespace
