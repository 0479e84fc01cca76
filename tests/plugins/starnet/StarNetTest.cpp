// The STAR*NET plug-in through the loader: what the line kinds reduce to, units and orders, the notes of
// the defaults, bad lines, and the written file: its syntax line by line and its round trip.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../gsi/GsiTestRun.h"
#include "FormatFamily.h"
#include "fbk/FbkWords.h"
#include "ieObjects/IEPoints.h"
#include "starnet/StarNetWords.h"
#include "support/LogCapture.h"

namespace {

using namespace vyn::ie;
using Lines = std::vector<std::string>;

std::string dataFile(const std::string& name) {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/" + name;
}

class StarNet : public ::testing::Test {
 protected:
  void TearDown() override { DexData::stopProcess_ = false; }
  EDexResult read(const std::string& path, const wchar_t* formatId = starnet::kStarNetFormatId,
                  const DexSettings& settings = gsi_test::rawAndPoints()) {
    loaders_.push_back(gsi_test::loaderWith(settings));
    return gsi_test::run(*loaders_.back(), path, formatId, false);
  }
  DexData& data() { return *loaders_.back()->getIEData(); }
  // Writes the last container read as STAR*NET and answers the file's path.
  std::string write() {
    std::string path = dir_.file(std::to_string(++files_) + ".dat");
    EXPECT_EQ(DEX_RESULT_OK, gsi_test::run(*loaders_.back(), path, starnet::kStarNetFormatId, true));
    return path;
  }
  // "north east height" of every design point to 0.1 mm.
  std::map<std::string, std::string> points() {
    std::map<std::string, std::string> found;
    const DexDataset& dataset = *data().getCurDataset();
    for (int i = 0; i < dataset.getNumberOfElements(OBJECT_TYPE_ALL, 2); ++i) {
      const auto* point = dynamic_cast<const DexDesignPoint*>(dataset.getObjectAt(i));
      if (point == nullptr) continue;
      const DexStation& at = point->getStation();
      found[vyn_text::toUtf8(point->getName().view())] =
          dex_test::fixedText(at.getX(), 4) + " " + dex_test::fixedText(at.getY(), 4) + " " +
          (at.isHeightDefined() ? dex_test::fixedText(at.getZ(), 4) : "-");
    }
    return found;
  }

  dex_test::TempDir dir_;
  int files_ = 0;
  std::vector<std::unique_ptr<DexParsersLoader>> loaders_;
};

// A square network: A and B fixed, measure, side shot, direction set (with its backsight azimuth), a
// traverse, and horizontal distance with height difference (.DELTA ON).
TEST_F(StarNet, TheLineKindsReduceToTheNetworksPoints) {
  ASSERT_EQ(DEX_RESULT_OK, read(dataFile("starnet/every_line.dat")));
  const std::map<std::string, std::string> expected = {
      {"P1", "900.0000 1000.0000 100.0000"},  {"P2", "1050.0000 1000.0000 100.0000"},
      {"P3", "1100.0000 1100.0000 100.0000"}, {"T1", "1000.0000 900.0000 100.0000"},
      {"T2", "900.0000 900.0000 100.0000"},   {"P7", "950.5025 1049.4975 101.0000"}};
  const std::map<std::string, std::string> found = points();
  for (const auto& [name, coordinates] : expected)
    EXPECT_EQ(coordinates, found.count(name) > 0 ? found.at(name) : "none") << name;
}

TEST_F(StarNet, UnitsOrdersAndDimensionFollowTheOptions) {
  // US feet and gons, east before north, From-At-To, 2D.
  ASSERT_EQ(DEX_RESULT_OK, read(dataFile("starnet/feet_gons_en.dat")));
  EXPECT_EQ("900.0000 1000.0000 -", points()["P1"]);
  EXPECT_EQ("1000.0000 1100.0000 -", points()["B"]);
}

TEST_F(StarNet, AFileWithoutOptionsIsReadInTheDefaultsAndSaysSo) {
  const dex_test::LogCapture log;
  ASSERT_EQ(DEX_RESULT_OK, read(dataFile("starnet/no_options.dat")));
  EXPECT_EQ("900.0000 1000.0000 100.0000", points()["P1"]);
  EXPECT_EQ(1, log.countMessage(L"no .UNITS before the data: read as meters and DMS"));
  EXPECT_EQ(1, log.countMessage(L"no .ORDER before the data: read as NE and AtFromTo"));
  EXPECT_EQ(1, log.countMessage(L"no .3D or .2D before the data: read as 3D"));
}

// A direction and a traverse line outside their set and traverse, a cut line, an unknown code, a
// distance that is no number, 75 minutes: counted, and the good shots around them reduced.
TEST_F(StarNet, BadLinesAreCountedAndTheRestIsRead) {
  const dex_test::LogCapture log;
  EXPECT_EQ(static_cast<EDexResult>(23), read(dataFile("starnet/bad_lines.dat")));
  EXPECT_EQ("900.0000 1000.0000 100.0000", points()["P1"]);
  EXPECT_EQ("1000.0000 1000.0000 100.0000", points()["A"]);
  EXPECT_EQ("1000.0000 900.0000 100.0000", points()["P5"]);
  for (const wchar_t* count : {L"1 records without a field they need", L"1 records of an unknown type",
                               L"2 values that are no numbers or angles", L"2 backsights and shots before"})
    EXPECT_EQ(1, log.countMessage(count)) << vyn_text::toUtf8(count);
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, read(dataFile("starnet/missing.dat")));
  EXPECT_EQ(DEX_RESULT_WRONG_FORMAT, read(dir_.write("empty.dat", "\n\n")));
}

TEST_F(StarNet, RawDataWrittenAndReadBackIsTheSameRawData) {
  for (const EDistUnits units : {METERS, USFEET}) {
    const DexSettings settings = gsi_test::rawAndPoints(units);
    ASSERT_EQ(DEX_RESULT_OK, read(dataFile("starnet/every_line.dat"), starnet::kStarNetFormatId, settings));
    const Lines original = gsi_test::rawRecords(data());
    const std::string first = write();
    ASSERT_EQ(DEX_RESULT_OK, read(first, starnet::kStarNetFormatId, settings));
    EXPECT_EQ(original, gsi_test::rawRecords(data()));
    EXPECT_EQ(dex_test::readFile(first), dex_test::readFile(write()));
  }
}

// A field-book job (set-ups, recorded backsights, face pairs, side shots) carried through STAR*NET.
TEST_F(StarNet, AJobFromAFieldBookReducesToTheSamePointsFromStarNet) {
  ASSERT_EQ(DEX_RESULT_OK, read(dataFile("fbk/geodepy_Site13-134.fbk"), fbk::kFieldBookFormatId));
  const std::map<std::string, std::string> expected = points();
  ASSERT_EQ(DEX_RESULT_OK, read(write()));
  EXPECT_EQ(expected, points());
}

// Every line the writer emits against the syntax of its kind, in the mode the options set before it.
TEST_F(StarNet, EveryWrittenLineFollowsTheSyntaxOfItsKind) {
  const std::string name = R"([^\s'#\-]+)";
  const std::string dms = R"(\d+-\d\d-\d\d\.\d{4})";
  const std::string number = R"(-?\d+\.\d{6})";
  const std::string heights = " " + number + "/" + number;
  const std::string text = "( '.+)?";
  struct Kind {
    const char* code;
    const char* mode;  // "" any, "3D", "DELTA", "2D"
    std::string syntax;
  };
  const std::vector<Kind> kinds = {
      {".UNITS", "", R"(\.UNITS (Meters|FeetUS|FeetIntl) DMS)"},
      {".ORDER", "", R"(\.ORDER NE AtFromTo)"},
      {".3D", "", R"(\.3D)"},
      {".2D", "", R"(\.2D)"},
      {".DELTA", "", R"(\.DELTA (ON|OFF))"},
      {"C", "3D", "C " + name + " " + number + " " + number + " " + number + " ! ! !" + text},
      {"C", "2D", "C " + name + " " + number + " " + number + " ! !" + text},
      {"DB", "", "DB " + name},
      {"DN", "", "DN " + name + " " + dms},
      {"DM", "3D", "DM " + name + " " + dms + " " + number + " " + dms + heights + text},
      {"DE", "", "DE"},
      {"B", "", "B " + name + "-" + name + " " + dms},
      {"V", "3D", "V " + name + "-" + name + " " + dms + heights},
      {"SS", "3D",
       "SS " + name + "-" + name + "(-" + name + ")? " + dms + " " + number + " " + dms + heights + text},
      {"M", "3D",
       "M " + name + "-" + name + "(-" + name + ")? " + dms + " " + number + " " + dms + heights + text},
      {"M", "DELTA",
       "M " + name + "-" + name + "(-" + name + ")? " + dms + " " + number + " " + number + heights + text},
      {"D", "3D", "D " + name + "-" + name + " " + number + heights + text},
      {"DV", "3D", "DV " + name + "-" + name + " " + number + " " + dms + heights + text},
      {"#", "", "# .+"},
  };
  ASSERT_EQ(DEX_RESULT_OK, read(dataFile("starnet/every_line.dat")));
  const std::string written = dex_test::readFile(write());
  std::string mode = "3D";
  std::set<std::size_t> seen;
  for (std::size_t start = 0, end = 0; start < written.size(); start = end + 2) {
    end = written.find("\r\n", start);
    ASSERT_NE(std::string::npos, end) << "a line without CR LF";
    const std::string line = written.substr(start, end - start);
    const std::string code = line.substr(0, line.find(' '));
    if (code == ".2D" || code == ".3D") mode = code.substr(1);
    if (line == ".DELTA ON") mode = "DELTA";
    if (line == ".DELTA OFF") mode = "3D";
    bool matched = false;
    for (std::size_t k = 0; k < kinds.size() && !matched; ++k) {
      if (kinds[k].code != code || (*kinds[k].mode != '\0' && kinds[k].mode != mode)) continue;
      matched = std::regex_match(line, std::regex(kinds[k].syntax));
      if (matched) seen.insert(k);
    }
    EXPECT_TRUE(matched) << line << " (" << mode << ")";
  }
  EXPECT_EQ(kinds.size(), seen.size());
}

TEST_F(StarNet, TheContentTestKnowsStarNetDataFromOtherText) {
  const DexFormat& format = *getIEFormatsData().getFormatById(starnet::kStarNetFormatId);
  EXPECT_EQ(80, starnet::kFamily.contentFit(format, dex_test::readFile(dataFile("starnet/every_line.dat"))));
  EXPECT_EQ(0, starnet::kFamily.contentFit(format, "Name,North,East\nP1,1,2\nP2,3,4\n"));
  EXPECT_EQ(0,
            starnet::kFamily.contentFit(format, dex_test::readFile(dataFile("fbk/geodepy_Site13-134.fbk"))));
}

}  // namespace
