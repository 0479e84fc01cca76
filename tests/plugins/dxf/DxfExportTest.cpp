// The DXF exporter of libExportParsers.so through the loader: round trips, units, the overwrite
// question and the stop flag, and what independent readers (ezdxf, GDAL) make of the files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DxfTestModel.h"
#include "hostlibs/winport.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieUtils/RunTestHelpers.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"

namespace {

using namespace vyn::ie;
using dex_test::TempDir;

// Path of the Python helper used by the peer tests, one folder above the test data under
// plugins/dxf; it is run below with the commands "count" and "ezdxf".
const std::string kPeers = std::string(DEXCHANGE_TEST_DATA_DIR) + "/../plugins/dxf/dxf_peers.py";

// Each test gets its own temporary folder in dir_, so file names such as drawing.dxf can repeat
// across tests without clashing.
class DxfExport : public ::testing::Test {
 protected:
  // The stop flag is a static shared by every loader, so a test that sets it must not leave it set
  // for the tests after it.
  void TearDown() override { DexData::stopProcess_ = false; }

  // The drawing model written to name, and the loader holding it.
  std::unique_ptr<DexParsersLoader> written(const std::string& name,
                                            DexSettings settings = dxf_test::drawingSettings()) {
    // A new loader for each call keeps the written model and the one read back in separate DexData
    // objects. A failed export is recorded by EXPECT_EQ but the loader is still returned, so the
    // test goes on and reports the later differences too.
    auto loader = dxf_test::loaderWith(settings);
    dxf_test::fillDrawing(*loader->getIEData());
    EXPECT_EQ(DEX_RESULT_OK, dxf_test::exportDxf(*loader, dir_.file(name)));
    return loader;
  }

  // Callers pass the same settings they wrote with, so lengths are converted back with the same
  // unit.
  std::unique_ptr<DexParsersLoader> readBack(const std::string& path,
                                             DexSettings settings = dxf_test::drawingSettings()) {
    auto loader = dxf_test::loaderWith(settings);
    EXPECT_EQ(DEX_RESULT_OK, dxf_test::importDxf(*loader, path));
    return loader;
  }

  TempDir dir_;
};

// The counts the peer script gives, as "reader kind|layer=n" lines (empty when it cannot run).
std::string peerCounts(const std::string& path) {
  // Only the first line of the helper's output is kept; the checks below search it for substrings.
  // If python3 or the helper cannot run, that line can be empty and every search then fails.
  const dex_test::ToolProcess run =
      dex_test::runScript("/usr/bin/python3 '" + kPeers + "' count '" + path + "'");
  std::istringstream json(run.output);
  std::string text;
  std::getline(json, text);
  return text;
}

bool peersAvailable() {
  // The && makes the shell fail when either ezdxf cannot be imported or ogr2ogr is not on the
  // PATH; the peer test is then skipped rather than failed.
  return dex_test::runScript("/usr/bin/python3 -c 'import ezdxf' && command -v ogr2ogr").exitCode == 0;
}

// The counts of the model as the peer script writes them: {"point|PTS": 3, ...}.
std::string asJson(const std::map<std::string, int>& counts) {
  // Keys come out in std::map order, and the comma goes only before the second and later entries:
  // {"line|L": 2, "point|PTS": 3}. The find calls below match only if the helper prints its keys
  // in that same order and spacing.
  std::string text = "{";
  for (const auto& [key, count] : counts)
    text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + std::to_string(count);
  return text + "}";
}

// Every line type announces as many dash elements as it lists.
TEST_F(DxfExport, ARoundTripKeepsEveryObjectLayerCodeAndColourAndTheLineTypesAreWhole) {
  // The description of the written model must equal the one read back, which covers objects,
  // layers, codes and colours in one comparison.
  const auto original = written("drawing.dxf");
  const auto back = readBack(dir_.file("drawing.dxf"));
  EXPECT_EQ(dxf_test::describe(*original->getIEData()), dxf_test::describe(*back->getIEData()));
  std::istringstream text(dex_test::readFile(dir_.file("drawing.dxf")));
  std::vector<std::pair<int, int>> announcedAndListed;  // per LTYPE entry
  bool inLineType = false;
  // DXF text alternates a group-code line and a value line, so reading two lines at a time walks
  // every pair; std::stoi accepts the leading blanks of codes such as " 73". Group 0 starts a new
  // entry, and only pairs inside a LTYPE entry count: 73 sets the announced number of dash
  // elements and each 49 adds one listed element. Because the announced count starts at -1, an
  // entry without a 73 group never matches its listed count.
  for (std::string code, value; std::getline(text, code) && std::getline(text, value);) {
    const int group = std::stoi(code);
    if (group == 0) {
      inLineType = value == "LTYPE";
      if (inLineType) announcedAndListed.emplace_back(-1, 0);
    } else if (inLineType && group == 73) {
      announcedAndListed.back().first = std::stoi(value);
    } else if (inLineType && group == 49) {
      ++announcedAndListed.back().second;
    }
  }
  // Without at least one LTYPE entry the loop below would check nothing.
  ASSERT_FALSE(announcedAndListed.empty());
  for (const auto& [announced, listed] : announcedAndListed)
    EXPECT_EQ(listed, announced);
}

TEST_F(DxfExport, CoordinatesAreWrittenInTheSettingsUnitAndReadBackToMeters) {
  struct Case {
    EDistUnits units;
    const char* insUnits;
  };
  // Both kinds of feet and feet-inches expect the same $INSUNITS value, and chains the same value
  // as meters, so the header alone cannot tell them apart; the round trip therefore reads back
  // with the same settings.
  for (const Case& unit : {Case{METERS, "6"}, Case{IFEET, "2"}, Case{USFEET, "2"}, Case{MILLIMETERS, "4"},
                           Case{USFEETINCHES, "2"}, Case{USCHAINS, "6"}}) {
    DexSettings settings = dxf_test::drawingSettings();
    settings.distUnits = unit.units;
    // The name carries the enum value, so each case writes a file of its own.
    const std::string name = "units" + std::to_string(unit.units) + ".dxf";
    const auto original = written(name, settings);
    const std::string text = dex_test::readFile(dir_.file(name));
    EXPECT_NE(std::string::npos, text.find(std::string("$INSUNITS\n 70\n") + unit.insUnits + "\n"))
        << unit.units;
    // Only for US feet are the coordinates of the first point checked digit by digit, written with
    // three decimals.
    if (unit.units == USFEET) {  // the first point: X the easting, Y the northing
      EXPECT_NE(std::string::npos, text.find("AcDbPoint\n 10\n6563.307\n 20\n16404.577\n"));
    }
    const auto back = readBack(dir_.file(name), settings);
    EXPECT_EQ(dxf_test::describe(*original->getIEData()), dxf_test::describe(*back->getIEData()))
        << unit.units;
  }
}

// The settings hold only the one data type, and every kind read back must be in that case's list;
// for instance AREAS may come back only as lines. The check accepts a file that holds nothing.
TEST_F(DxfExport, TheDataTypesOfTheSettingsChooseWhatIsWritten) {
  struct Case {
    EDexDataType type;
    std::vector<std::string> kinds;  // what is read back
  };
  for (const Case& chosen : {Case{POINTS, {"point", "text"}}, Case{LINES, {"line", "arc", "circle", "text"}},
                             Case{AREAS, {"line"}}, Case{SURFACES, {"face"}}}) {
    DexSettings settings;
    settings.addDataType(chosen.type);
    const std::string name = "chosen" + std::to_string(chosen.type) + ".dxf";
    // Only the file matters here; the exporting loader is dropped at once.
    written(name, settings);
    const auto back = readBack(dir_.file(name));
    for (const auto& [key, count] : dxf_test::countByKindAndLayer(*back->getIEData())) {
      const std::string kind = key.substr(0, key.find('|'));
      EXPECT_NE(chosen.kinds.end(), std::find(chosen.kinds.begin(), chosen.kinds.end(), kind)) << key;
    }
  }
}

TEST_F(DxfExport, AnExistingFileIsKeptWithoutAYesAndAStoppedExportLeavesNoFile) {
  const std::string before = "keep me";
  // The file is rewritten on each pass, so both answers meet an existing file. With IDNO the
  // export ends with FILE_ERROR and the text stays; with IDYES the export succeeds and the text is
  // replaced.
  for (const int answer : {IDNO, IDYES}) {
    const std::string path = dir_.write("existing.dxf", before);
    DexSettings settings = dxf_test::drawingSettings();
    settings.messageBox = new dex_test::AnswerBox(answer);
    auto loader = dxf_test::loaderWith(settings);
    dxf_test::fillDrawing(*loader->getIEData());
    EXPECT_EQ(answer == IDYES ? DEX_RESULT_OK : DEX_RESULT_FILE_ERROR, dxf_test::exportDxf(*loader, path));
    EXPECT_EQ(answer == IDNO, dex_test::readFile(path) == before);
  }
  auto loader = dxf_test::loaderWith();
  dxf_test::fillDrawing(*loader->getIEData());
  // A target in a folder that does not exist cannot be opened.
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, dxf_test::exportDxf(*loader, dir_.file("no/such/folder.dxf")));
  // Set before the export starts, so the export ends as stopped and leaves no file behind;
  // TearDown clears it.
  DexData::stopProcess_ = true;
  EXPECT_EQ(DEX_RESULT_STOPPED, dxf_test::exportDxf(*loader, dir_.file("stopped.dxf")));
  EXPECT_FALSE(std::ifstream(dir_.file("stopped.dxf")).good());
}

TEST_F(DxfExport, EzdxfAuditsTheFilesCleanEzdxfAndGdalCountWhatTheModelHeldAndEzdxfsCopiesReadTheSame) {
  if (!peersAvailable())
    GTEST_SKIP() << "python3-ezdxf or gdal-bin is not installed (scripts/deps.sh installs them)";
  const auto original = written("drawing.dxf");
  // The peers see each model point as an insert as well, so for every "point|LAYER" key an
  // "insert|LAYER" key with the same count is added. substr(5) keeps the bar and the layer:
  // "point|PTS" gives "insert|PTS". The loop walks a second count, not expected itself, so the
  // keys it adds are never visited.
  std::map<std::string, int> expected = dxf_test::countByKindAndLayer(*original->getIEData());
  for (const auto& [key, count] : dxf_test::countByKindAndLayer(*original->getIEData())) {
    if (key.rfind("point|", 0) == 0) expected["insert" + key.substr(5)] = count;
  }
  const std::string counts = peerCounts(dir_.file("drawing.dxf"));
  // The helper's ezdxf audit must have found no errors in the file.
  EXPECT_NE(std::string::npos, counts.find("\"errors\": 0,")) << counts;
  EXPECT_NE(std::string::npos, counts.find("\"ezdxf\": " + asJson(expected))) << counts;
  // GDAL does not report inserts whose block holds nothing but attributes.
  std::erase_if(expected, [](const auto& entry) { return entry.first.rfind("insert|", 0) == 0; });
  EXPECT_NE(std::string::npos, counts.find("\"gdal\": " + asJson(expected))) << counts;
  // Drawings ezdxf writes from the file are read with the model's counts.
  for (const char* version : {"R12", "R2000", "R2018"}) {
    const std::string path = dir_.file(std::string("ezdxf_") + version + ".dxf");
    const dex_test::ToolProcess run =
        dex_test::runScript("/usr/bin/python3 '" + kPeers + "' ezdxf " + version + " '" +
                            dir_.file("drawing.dxf") + "' '" + path + "'");
    ASSERT_EQ(0, run.exitCode) << run.output;
    const auto back = readBack(path);
    EXPECT_EQ(dxf_test::countByKindAndLayer(*original->getIEData()),
              dxf_test::countByKindAndLayer(*back->getIEData()))
        << version;
  }
}
TEST_F(DxfExport, TheToolDrawsTheSurveyWithItsLineworkFromCodes) {
  const std::string out = dir_.file("survey.dxf");
  // The command-line tool converts the sample survey to DXF, building linework from point codes;
  // --force lets it overwrite.
  const dex_test::ToolProcess run = dex_test::runTool(
      "convert '" + dex_test::dataFile("../../samples/survey.csv") + "' '" + out + "' --linework --force");
  ASSERT_EQ(0, run.exitCode) << run.output;
  // The tool's report of eight polylines is checked against the file itself: its line objects,
  // summed over every layer, must also come to eight.
  EXPECT_NE(std::string::npos, run.output.find("linework: 8 polylines from point codes")) << run.output;
  const auto back = readBack(out);
  int lines = 0;
  for (const auto& [key, count] : dxf_test::countByKindAndLayer(*back->getIEData()))
    lines += key.rfind("line|", 0) == 0 ? count : 0;
  EXPECT_EQ(8, lines);
}

}  // namespace
