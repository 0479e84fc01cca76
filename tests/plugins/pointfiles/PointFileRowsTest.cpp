// The point-file rows of fixed columns ("NEZ", "NEZ w/strings", "CSV", "CSV w/codes") through the
// loader: each written in its columns, read back to the same file, and the code strings of
// "NEZ w/strings" joined into polylines.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DxfTestModel.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "pointfiles/PointLayout.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

using namespace vyn::ie;
using dex_test::TempDir;

// Three points of one code string, one without height and with a second code, one with an attribute.
const std::string kCoded =
    "P1,100.000,200.000,10.000,EP:1;Material=Stone\r\n"
    "P2,110.000,200.000,,EP:1 TREE\r\n"
    "P3,120.000,205.000,11.000,EP:1\r\n";

struct RowCase {
  const wchar_t* formatId;
  bool reads;  // the row is read too, and a file it wrote reads back to the same file
  std::string written;
};

class PointFileRows : public ::testing::Test {
 protected:
  EDexResult run(const std::string& path, const wchar_t* formatId, bool exporting, DexParsersLoader& loader) {
    const DexFormat* format = getIEFormatsData().getFormatById(formatId);
    const std::wstring file = dex_test::widen(path);
    return exporting ? loader.exportInTheSameThread(file.c_str(), format, nullptr)
                     : loader.importInTheSameThread(file.c_str(), format, nullptr);
  }
  // The file the row writes of what text read as that row holds (the customizable points read the CSV
  // columns when the settings give none).
  std::string rewrite(const std::string& text, const wchar_t* readAs, const wchar_t* writeAs) {
    loader_ = dxf_test::loaderWith();
    EXPECT_EQ(DEX_RESULT_OK, run(dir_.write("in.csv", text), readAs, false, *loader_));
    const std::string out = dir_.file("out" + std::to_string(++written_) + ".csv");
    EXPECT_EQ(DEX_RESULT_OK, run(out, writeAs, true, *loader_));
    return dex_test::readFile(out);
  }

  TempDir dir_;
  std::unique_ptr<DexParsersLoader> loader_;
  int written_ = 0;
};

TEST_F(PointFileRows, EachRowWritesItsColumnsAndReadsThemBack) {
  const RowCase cases[] = {
      {point_files::kNezFormatId, true,
       "P1,100.000,200.000,10.000\r\nP2,110.000,200.000,\r\nP3,120.000,205.000,11.000\r\n"},
      {point_files::kNezStringsFormatId, true,
       "P1,100.000,200.000,10.000,EP:1\r\nP2,110.000,200.000,,EP:1 "
       "TREE\r\nP3,120.000,205.000,11.000,EP:1\r\n"},
      {point_files::kCsvColumnsFormatId, true,
       "Name,Northing,Easting,Ht,Codes\r\nP1,100.000,200.000,10.000,EP\r\nP2,110.000,200.000,,EP TREE\r\n"
       "P3,120.000,205.000,11.000,EP\r\n"},
      {point_files::kCsvCodesFormatId, false,
       "Name,Northing,Easting,Ht,FullCodes\r\nP1,100.000,200.000,10.000,EP:1;Material=Stone\r\n"
       "P2,110.000,200.000,,EP:1 TREE\r\nP3,120.000,205.000,11.000,EP:1\r\n"},
  };
  for (const RowCase& c : cases) {
    const std::string written = rewrite(kCoded, point_files::kCustomAsciiFormatId, c.formatId);
    EXPECT_EQ(c.written, written) << dex_test::narrow(c.formatId);
    if (c.reads) {
      EXPECT_EQ(c.written, rewrite(written, c.formatId, c.formatId)) << dex_test::narrow(c.formatId);
    }
  }
}

TEST_F(PointFileRows, NezWithStringsJoinsThePointsOfACodeStringIntoAPolyline) {
  loader_ = dxf_test::loaderWith();
  ASSERT_EQ(DEX_RESULT_OK,
            run(dir_.write("in.csv", kCoded), point_files::kNezStringsFormatId, false, *loader_));
  const DexDataset& dataset = *loader_->getIEData()->getCurDataset();
  EXPECT_EQ(3, dataset.getNumberOfElements(OBJECT_TYPE_DESIGN_POINT, IDexStateInterface::ANY_STATE));
  EXPECT_EQ(1, dataset.getNumberOfElements(OBJECT_TYPE_POLYLINE, IDexStateInterface::ANY_STATE));
}

TEST_F(PointFileRows, TheToolListsEachRowInItsRegistryDirection) {
  const struct {
    const char* row;
    const char* directionAndTool;
  } rows[] = {
      {"NEZ (*.csv) ", "both       read, write"},
      {"NEZ w/strings (*.csv) ", "both       read, write"},
      {"CSV (*.csv) ", "both       read, write"},
      {"CSV w/codes (*.csv) ", "export     write "},
  };
  const std::vector<std::string> lines = dex_test::linesOf(dex_test::runApart("formats --tool").out);
  for (const auto& [row, directionAndTool] : rows) {
    const auto line = std::find_if(lines.begin(), lines.end(), [row = row](const std::string& text) {
      return dex_test::contains(text, row);
    });
    ASSERT_NE(lines.end(), line) << row;
    EXPECT_TRUE(dex_test::contains(*line, directionAndTool)) << *line;
  }
}

}  // namespace
