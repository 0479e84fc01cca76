// The RW5 importer of libImportParsers.so through the loader: the real SurvCE jobs read completely,
// each record and field word into the model's records, GNSS positions with their notes, units and text,
// and bad input counted without losing the rest.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../gsi/GsiTestRun.h"
#include "ieObjects/IEGPSRawData.h"
#include "rw5/CollectorImporter.h"
#include "rw5/Rw5Words.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

using namespace vyn::ie;
using Lines = std::vector<std::string>;

std::string dataFile(const std::string& name) {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/rw5/" + name;
}

// The raw records by kind ("stn", "bs", "ss", "gnss", "note", ...) and the design points.
std::map<std::string, int> kindsOf(DexData& data) {
  std::map<std::string, int> kinds;
  const DexRawData& raw = *data.getCurDataset()->getRawData();
  for (int i = 0; i < raw.getNumberOfRawData(); ++i) {
    const std::string record = gsi_test::describe(*raw.getRawDataAt(i));
    const bool gnss = raw.getRawDataAt(i)->getRawDataType() == IDexRawDataInterface::RAW_DATA_GNSS;
    ++kinds[gnss ? "gnss" : record.substr(0, record.find(' '))];
  }
  kinds["points"] = data.getCurDataset()->getNumberOfElements(OBJECT_TYPE_DESIGN_POINT, 2);
  return kinds;
}

class Rw5Import : public ::testing::Test {
 protected:
  EDexResult readFile(const std::string& path, const DexSettings& settings = gsi_test::rawAndPoints()) {
    loader_ = gsi_test::loaderWith(settings);
    return gsi_test::run(*loader_, path, rw5::kSurvCeFormatId, false);
  }
  EDexResult read(const std::string& text, const DexSettings& settings = gsi_test::rawAndPoints()) {
    return readFile(dir_.write("in.rw5", text), settings);
  }
  DexData& data() { return *loader_->getIEData(); }
  Lines raw() { return gsi_test::rawRecords(data()); }

  dex_test::TempDir dir_;
  std::unique_ptr<DexParsersLoader> loader_;
};

TEST_F(Rw5Import, EveryRealJobReadsCompletely) {
  DexSettings rawOnly;
  rawOnly.addDataType(RAW_DATA);
  struct Case {
    const char* file;
    std::map<std::string, int> kinds;  // counted in the files by record type
  };
  const Case cases[] = {
      {"rw5lib_ss.test.rw5",
       {{"stn", 1}, {"bkb", 1}, {"bs", 1}, {"ss", 3}, {"gnss", 11}, {"note", 91}, {"points", 0}}},
      {"rw5lib_gps-short-stats.test.rw5", {{"gnss", 25}, {"note", 132}, {"points", 0}}},
      {"rw5lib_gps-multiple-bp.test.rw5", {{"gnss", 13}, {"note", 167}, {"points", 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DEX_RESULT_OK, readFile(dataFile(c.file), rawOnly)) << c.file;
    EXPECT_EQ(c.kinds, kindsOf(data())) << c.file;
  }
  // Points: the stored ones and the GNSS grid positions (the job's shots reduce to more).
  EXPECT_EQ(DEX_RESULT_OK, readFile(dataFile("rw5lib_gps-multiple-bp.test.rw5")));
  EXPECT_EQ(13, kindsOf(data())["points"]);
}

struct RecordCase {
  const char*
      lines;  // after "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\nOC,OP1,N 100,E 200,EL10\nLS,HI1.5,HR2\n"
  const char* record;  // the last raw record
};

TEST_F(Rw5Import, EachShotRecordAndFieldWordGivesItsValues) {
  const RecordCase cases[] = {
      {"SS,OP1,FP2,AR90.3000,ZE88.3030,SD10.5,--TREE oak",
       "ss '2' HVS(90.50000 88.50833 10.50000) th=2.00000 codes=TREE note=TREE oak"},
      {"TR,OP1,FP2,AL90.0000,VA1.3030,SD10", "fs '2' HVS(270.00000 88.49167 10.00000) th=2.00000"},
      {"BD,OP1,FP2,AR0.0000,ZE90,SD5", "bs '2' HVS(0.00000 90.00000 5.00000) th=2.00000"},
      {"BR,OP1,FP2,AR180.0000,ZE270,SD5", "bs '2' HVS(180.00000 270.00000 5.00000) th=2.00000"},
      {"FD,OP1,FP2,AR10,HD20,CE-1.5", "fs '2' HVD(10.00000 20.00000 -1.50000) th=2.00000"},
      {"FR,OP1,FP2,AR10,ZE45,HD20", "fs '2' HVD(10.00000 20.00000 20.00000) th=2.00000"},
      {"OB,OP1,FP2,AR10,ZE80", "ss '2' HV(10.00000 80.00000 -) th=2.00000"},
      {"OF,OP1,FP2,AR10,ZE80,SD3,--offset right",
       "ss '2' OFFSET(10.00000 80.00000 3.00000) th=2.00000 codes=offset note=offset right"},
      {"SS,OP1,FP2,DR10.0000,ZE90,SD1", "ss '2' HVS(190.00000 90.00000 1.00000) th=2.00000"},
      {"BK,OP1,BP9,BS45.0000,BC10.0000\nSS,OP1,FP2,AZ90.0000,ZE90,SD1",
       "ss '2' HVS(55.00000 90.00000 1.00000) th=2.00000"},
      {"BK,OP1,BP9,BS45.0000,BC10.0000\nSS,OP1,FP2,BRS45.0000E,ZE90,SD1",
       "ss '2' HVS(100.00000 90.00000 1.00000) th=2.00000"},
      {"BK,OP1,BP9,BS,BC10.0000", "bkb '9' BRGAZ(10.00000 - -) th=2.00000"},
      {"LS,HR1.2\nSS,OP1,FP2,AR1,ZE90,SD1,--TPT.,5/8\"IRW/ALUM.CAP",
       "ss '2' HVS(1.00000 90.00000 1.00000) th=1.20000 codes=TPT.,5/8\"IRW/ALUM.CAP "
       "note=TPT.,5/8\"IRW/ALUM.CAP"},
      {"MO,AD0,UN0,SF1,EC0,EO0.0,AU1\nSS,OP1,FP2,AR100,ZE100,SD10",
       "ss '2' HVS(90.00000 90.00000 3.04800) th=2.00000"},
      {"--MO,AD0,UN2,SF1,EC0,EO0.0,AU0\nSS,OP1,FP2,AR1,ZE90,SD3937",
       "ss '2' HVS(1.00000 90.00000 1200.00000) th=2.00000"},
  };
  const std::string head = "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\nOC,OP1,N 100,E 200,EL10\nLS,HI1.5,HR2\n";
  for (const RecordCase& c : cases) {
    EXPECT_EQ(DEX_RESULT_OK, read(head + c.lines + "\n")) << c.lines;
    ASSERT_FALSE(raw().empty());
    EXPECT_EQ(c.record, raw().back()) << c.lines;
    EXPECT_EQ("stn '1' NEU(100.00000 200.00000 10.00000) th=1.50000", raw()[0]) << c.lines;
  }
}

TEST_F(Rw5Import, AGnssPositionKeepsItsGeodeticAndGridPositionAndItsQuality) {
  ASSERT_EQ(
      DEX_RESULT_OK,
      read("LS,HR2.1319\nGPS,PNG1,LA45.3000,LN-66.1500,EL23.5,--CB ST\n"
           "--GS,PNG1,N 5000.1,E 3000.2,EL42.3,--CB ST\n"
           "--HRMS:0.011, VRMS:0.024, STATUS:FIXED, SATS:15, AGE:2.0, PDOP:1.598, HDOP:0.951, VDOP:1.285\n"));
  const auto* gnss =
      dynamic_cast<const DexGpsPosition*>(data().getCurDataset()->getRawData()->getRawDataAt(0));
  ASSERT_NE(nullptr, gnss);
  EXPECT_EQ(L"G1", gnss->getName());
  EXPECT_DOUBLE_EQ(45.5, gnss->getStation().getX());
  EXPECT_DOUBLE_EQ(-66.25, gnss->getStation().getY());
  EXPECT_DOUBLE_EQ(2.1319, gnss->getAntennaHeight());
  ASSERT_NE(nullptr, gnss->getPlaneStation());
  EXPECT_DOUBLE_EQ(5000.1, gnss->getPlaneStation()->getX());
  EXPECT_EQ(DexGpsPosition::SOLUTION_FIXED, gnss->getSolutionType());
  EXPECT_DOUBLE_EQ(0.951, gnss->getDop().hdop);
  const auto* point =
      data().getCurDataset()->findObject(CVynStringT<wchar_t>(L"G1"), OBJECT_TYPE_DESIGN_POINT);
  ASSERT_NE(nullptr, point);
}

TEST_F(Rw5Import, LatinOneAndUtf8DescriptionsReadAlike) {
  EXPECT_EQ(DEX_RESULT_OK, read("--Geoid N45\xB0"
                                "02\n--Geoid N45\xC2\xB0"
                                "02\n"));
  EXPECT_EQ(raw()[0], raw()[1]);
  EXPECT_EQ(
      "note 'Geoid N45\xC2\xB0"
      "02'",
      raw()[0]);
}

struct BadCase {
  const char* line;
  const char* note;     // the count traced
  std::size_t records;  // raw records kept (of the good set-up and shot around it)
};

TEST_F(Rw5Import, BadInputIsCountedAndTheRestIsRead) {
  const BadCase cases[] = {
      {"SS,OP1,FP", "1 records without a field they need", 3},
      {"XX,OP1,FP2", "1 records of an unknown type", 3},
      {"SS,OP1,FP3,AR,ZE90,SD2", "1 field words without value", 4},
      {"SS,OP1,FP3,AR10.7500,ZE90,SD2", "1 values that are no numbers or angles", 4},
      {"SS,OP1,FP3,ARten,ZE90,SD2", "1 values that are no numbers or angles", 4},
  };
  for (const BadCase& c : cases) {
    dex_test::LogCapture log;
    EXPECT_EQ(collector::kResultRecordsSkipped,
              read(std::string("OC,OP1,N 0,E 0\n") + c.line + "\nSS,OP1,FP2,AR1,ZE90,SD1\n--end\n"))
        << c.line;
    EXPECT_EQ(1, log.countMessage(dex_test::widen(c.note))) << c.line;
    EXPECT_EQ(c.records, raw().size()) << c.line;
    EXPECT_EQ("note 'end'", raw().back()) << c.line;
  }
  dex_test::LogCapture log;
  EXPECT_EQ(collector::kResultRecordsSkipped, read("BK,OP1,BP2,BS,BC0\nBD,OP1,FP2,AR0,ZE90,SD5\nOC,OP1\n"));
  EXPECT_EQ(1, log.countMessage(L"2 backsights and shots before any set-up"));
  EXPECT_EQ(3U, raw().size());
}

TEST_F(Rw5Import, AFileWithoutRecordsIsNoRw5) {
  EXPECT_EQ(DEX_RESULT_WRONG_FORMAT, read(""));
  EXPECT_EQ(DEX_RESULT_WRONG_FORMAT, read("this is,no raw file\n"));
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, readFile(dir_.file("missing.rw5")));
}

TEST(Rw5Tool, InfoShowsTheSetUpsAndShotsAndFormatsListsTheRows) {
  const dex_test::ToolRun info = dex_test::runApart("info '" + dataFile("rw5lib_ss.test.rw5") + "'");
  EXPECT_EQ(0, info.exitCode) << info.err;
  EXPECT_TRUE(dex_test::contains(info.out, "raw reduction: 1 set-up, 1 oriented; 4 shots reduced"))
      << info.out;
  const dex_test::ToolRun formats = dex_test::runApart("formats --tool");
  for (const char* row : {"SurvCE (*.RW5)", "TDS (*.RAW)", "Field Book (*.fbk)"})
    EXPECT_TRUE(dex_test::contains(formats.out, row)) << row << "\n" << formats.out;
}

}  // namespace
