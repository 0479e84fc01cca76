// The field-book importer of libImportParsers.so through the loader: the real SurvPC jobs read
// completely and reduce to the coordinates SurvPC computed, each command into the model's records, and
// bad input counted without losing the rest.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../gsi/GsiTestRun.h"
#include "fbk/FbkWords.h"
#include "ieObjects/IEPoints.h"
#include "rw5/CollectorImporter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using Lines = std::vector<std::string>;

std::string dataFile(const std::string& name) {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/fbk/" + name;
}

class FbkImport : public ::testing::Test {
 protected:
  EDexResult readFile(const std::string& path, const DexSettings& settings = gsi_test::rawAndPoints()) {
    loader_ = gsi_test::loaderWith(settings);
    return gsi_test::run(*loader_, path, fbk::kFieldBookFormatId, false);
  }
  EDexResult read(const std::string& text, const DexSettings& settings = gsi_test::rawAndPoints()) {
    return readFile(dir_.write("in.fbk", text), settings);
  }
  DexData& data() { return *loader_->getIEData(); }
  Lines raw() { return gsi_test::rawRecords(data()); }

  dex_test::TempDir dir_;
  std::unique_ptr<DexParsersLoader> loader_;
};

std::map<std::string, int> kindsOf(const Lines& records) {
  std::map<std::string, int> kinds;
  for (const std::string& record : records)
    ++kinds[record.substr(0, record.find(' '))];
  return kinds;
}

TEST_F(FbkImport, EveryRealJobReadsCompletely) {
  DexSettings rawOnly;
  rawOnly.addDataType(RAW_DATA);
  struct Case {
    const char* file;
    std::map<std::string, int> kinds;  // counted in the files by command (F1/F2 to the BS point: bs)
  };
  const Case cases[] = {
      {"geodepy_Site13-134.fbk", {{"stn", 5}, {"bkb", 5}, {"bs", 15}, {"ss", 36}, {"note", 130}}},
      {"geodepy_Site01-152.fbk", {{"stn", 5}, {"bkb", 5}, {"bs", 32}, {"ss", 50}, {"note", 199}}},
      {"geodepy_fbksample.fbk", {{"stn", 4}, {"bkb", 4}, {"bs", 14}, {"ss", 23}, {"note", 79}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DEX_RESULT_OK, readFile(dataFile(c.file), rawOnly)) << c.file;
    EXPECT_EQ(c.kinds, kindsOf(raw())) << c.file;
  }
}

// The points of a companion file: name, easting, northing, height, ...
std::map<std::string, std::vector<double>> companionPoints(const std::string& path) {
  std::map<std::string, std::vector<double>> points;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    std::string name;
    std::string value;
    std::getline(fields, name, ',');
    std::vector<double>& coordinates = points[name];
    for (int i = 0; i < 3 && std::getline(fields, value, ','); ++i) {
      double number = 0.0;  // whatever the locale's decimal point
      std::from_chars(value.data(), value.data() + value.size(), number);
      coordinates.push_back(number);
    }
  }
  return points;
}

TEST_F(FbkImport, TheJobsReduceToTheCoordinatesSurvPcComputed) {
  // Site01-152 at the grid scale SurvPC states in its notes only.
  for (const std::string job : {"geodepy_Site13-134", "geodepy_Site01-152"}) {
    ASSERT_EQ(DEX_RESULT_OK, readFile(dataFile(job + ".fbk")));
    const auto expected = companionPoints(dataFile(job + ".txt"));
    EXPECT_LE(25U, expected.size()) << job;
    for (const auto& [name, coordinates] : expected) {
      const auto* point = dynamic_cast<const DexDesignPoint*>(data().getCurDataset()->findObject(
          CVynStringT<wchar_t>(dex_test::widen(name).c_str()), OBJECT_TYPE_DESIGN_POINT));
      ASSERT_NE(nullptr, point) << job << " " << name;
      const DexStation& station = point->getStation();
      EXPECT_NEAR(coordinates[1], station.getX(), 0.005) << job << " " << name;
      EXPECT_NEAR(coordinates[0], station.getY(), 0.005) << job << " " << name;
      EXPECT_NEAR(coordinates[2], station.getZ(), 0.005) << job << " " << name;
    }
  }
}

struct CommandCase {
  const char* lines;   // after "NEZ 1 100 200 10\nSTN 1 1.5\nBS 9 10.0000\nPRISM 2\n"
  const char* record;  // the last raw record
};

TEST_F(FbkImport, EachCommandGivesItsRecord) {
  const CommandCase cases[] = {
      {"F1 VA 2 90.3000 10.5 88.3030 \"TREE oak\"",
       "ss '2' HVS(90.50000 88.50833 10.50000) th=2.00000 codes=TREE note=TREE oak"},
      {"F2 VA 9 190.0000 5 271.0000", "bs '9' HVS(190.00000 271.00000 5.00000) th=2.00000"},
      {"F1 VD 2 10 5 3", "ss '2' HVD(10.00000 4.00000 3.00000) th=2.00000"},
      {"F1 HD 2 10 20 -1.5", "ss '2' HVD(10.00000 20.00000 -1.50000) th=2.00000"},
      {"AD VA 2 10 0 80", "ss '2' HV(10.00000 80.00000 -) th=2.00000"},
      {"HORIZ ANGLE LEFT\nVERT ANGLE VERTICAL\nF1 VA 2 90 1 1.3000",
       "ss '2' HVS(270.00000 88.50000 1.00000) th=2.00000"},
      {"UNITS FOOT GRADS\nF1 VA 2 100 10 100", "ss '2' HVS(90.00000 90.00000 3.04800) th=2.00000"},
      {"AZ 1 9 45.0000", "bkb '9' BRGAZ(10.00000 45.00000 -) th=0.00000"},
      {"NOTE a note", "note 'a note'"},
      {"!  two blanks", "note ' two blanks'"},
      {"BEGIN fence", "bkb '9' BRGAZ(10.00000 - -) th=0.00000"},
  };
  for (const CommandCase& c : cases) {
    EXPECT_EQ(DEX_RESULT_OK,
              read(std::string("NEZ 1 100 200 10\nSTN 1 1.5\nBS 9 10.0000\nPRISM 2\n") + c.lines))
        << c.lines;
    EXPECT_EQ("stn '1' NEU(- - -) th=1.50000", raw().front()) << c.lines;
    EXPECT_EQ(c.record, raw().back()) << c.lines;
  }
}

struct BadCase {
  const char* line;
  const char* note;
  std::size_t records;
};

TEST_F(FbkImport, BadInputIsCountedAndTheRestIsRead) {
  const BadCase cases[] = {
      {"F1 VA 3 10", "1 records without a field they need", 3},
      {"SHOOT 3 10 5 90", "1 records of an unknown type", 3},
      {"F1 VA 3 10 5 90.6000", "1 values that are no numbers or angles", 4},
      {"F1 VA 3 ten 5 90", "1 values that are no numbers or angles", 3},
  };
  for (const BadCase& c : cases) {
    dex_test::LogCapture log;
    EXPECT_EQ(collector::kResultRecordsSkipped,
              read(std::string("STN 1 1.5\n") + c.line + "\nF1 VA 2 1 1 90\n! end\n"))
        << c.line;
    EXPECT_EQ(1, log.countMessage(dex_test::widen(c.note))) << c.line;
    EXPECT_EQ(c.records, raw().size()) << c.line;
    EXPECT_EQ("note 'end'", raw().back()) << c.line;
  }
  dex_test::LogCapture log;
  EXPECT_EQ(collector::kResultRecordsSkipped, read("BS 2 0\nF1 VA 2 0 5 90\nSTN 1\n"));
  EXPECT_EQ(1, log.countMessage(L"2 backsights and shots before any set-up"));
  EXPECT_EQ(3U, raw().size());
  EXPECT_EQ(DEX_RESULT_WRONG_FORMAT, read("no field book\n"));
}

}  // namespace
