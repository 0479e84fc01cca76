// The 12d ASCII plug-in (lib12DAParser.so) through the loader: a file made from the format's
// description read whole, a round trip of every kind it carries, bad input, and the tool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DxfTestModel.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "support/LogCapture.h"
#include "support/Tables.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"
#include "twelved/TwelveDWords.h"

namespace {

using namespace vyn::ie;
using dex_test::TempDir;
using dex_test::texts;
using Lines = std::vector<std::string>;

std::string sample() { return std::string(DEXCHANGE_TEST_DATA_DIR) + "/twelved/design.12da"; }

class TwelveD : public ::testing::Test {
 protected:
  EDexResult run(const std::string& path, bool exporting, DexParsersLoader& loader) {
    // The import row, and after it the export row of the same GUID.
    const DexFormatsData& formats = getIEFormatsData();
    const DexFormat* format = formats.getFormatByIndex(formats.getIndexFormatById(twelved::kFormatId) + (exporting ? 1 : 0));
    const std::wstring file = dex_test::widen(path);
    return exporting ? loader.exportInTheSameThread(file.c_str(), format, nullptr)
                     : loader.importInTheSameThread(file.c_str(), format, nullptr);
  }
  EDexResult readFile(const std::string& path) {
    loader_ = dxf_test::loaderWith();
    return run(path, false, *loader_);
  }
  EDexResult read(const std::string& text) { return readFile(dir_.write("in.12da", text)); }
  Lines objects() { return dxf_test::describe(*loader_->getIEData()); }

  TempDir dir_;
  std::unique_ptr<DexParsersLoader> loader_;
};

// The sample as the model holds it: north before east, the arc of 10 m turning clockwise over a
// quarter circle as the bulge -tan(22.5°), null heights without value, models as layers.
const Lines kSample = texts(
    "layer 'Design' color=- dash=- width=-", "layer 'Ground' color=- dash=- width=-",
    "line 'CL' layer=Design codes= color=255 dash=1 width=- open breakline of Design (5000.000 1000.000 "
    "10.000)b0.000 (5000.000 1010.000 10.500)b-0.414 (5010.000 1020.000 -)b0.000",
    "line 'KERB' layer=Design codes= color=- dash=- width=- closed (5020.000 1000.000 12.250)b0.000 "
    "(5020.000 1010.000 12.250)b0.000 (5030.000 1010.000 12.250)b0.000",
    "point 'T1' layer=Design codes=TREE color=- (5005.000 1005.000 11.000)",
    "point 'T2' layer=Design codes=TREE color=- (5006.000 1006.000 -)",
    "line 'FENCE' layer=Ground codes= color=- dash=- width=- open (4990.000 990.000 9.000)b0.000 "
    "(4990.000 995.000 9.100)b0.000",
    "surface 'Existing' layer=Ground breaklines=0 [4990.000,990.000,9.000 4990.000,1000.000,9.500 "
    "5000.000,1000.000,9.800] [4990.000,990.000,9.000 5000.000,1000.000,9.800 5000.000,990.000,9.200]");

TEST_F(TwelveD, EveryStringPointAndTriangleOfTheSampleIsRead) {
  ASSERT_EQ(DEX_RESULT_OK, readFile(sample()));
  EXPECT_EQ(kSample, objects());
}

TEST_F(TwelveD, WrittenBackAndReadAgainTheModelIsTheSame) {
  ASSERT_EQ(DEX_RESULT_OK, readFile(sample()));
  const std::string written = dir_.file("out.12da");
  ASSERT_EQ(DEX_RESULT_OK, run(written, true, *loader_));
  ASSERT_EQ(DEX_RESULT_OK, readFile(written));
  EXPECT_EQ(kSample, objects());
}

TEST_F(TwelveD, ObjectsTheFormatDoesNotCarryAreCountedAndTheRestWritten) {
  loader_ = dxf_test::loaderWith();
  dxf_test::fillDrawing(*loader_->getIEData());
  const dex_test::LogCapture log;
  ASSERT_EQ(twelved::kResultSkipped, run(dir_.file("out.12da"), true, *loader_));
  EXPECT_EQ(1, log.countMessage(L"not written: 5 objects of other kinds"));  // arcs, circle, labels
}

struct BadCase {
  const char* what;
  std::string text;
  EDexResult result;
  int objects;       // read all the same
  const char* note;  // a trace the run leaves
};

TEST_F(TwelveD, BadInputIsCountedInANoteAndTheRestIsRead) {
  const std::string line = "string 3d {\n data {\n 1 2 3\n 4 5 6\n }\n}\n";
  const BadCase cases[] = {
      {"an empty file", "", DEX_RESULT_WRONG_FORMAT, 0, "no model, string or tin in the file"},
      {"no 12d at all", "hello world\n", DEX_RESULT_WRONG_FORMAT, 0, "in.12da(1): an unknown statement: hello"},
      {"a block not closed", "model \"M\" {\nstring 3d {\n data {\n 1 2 3\n 4 5 6\n", twelved::kResultSkipped, 1,
       "in.12da(3): a block that is not closed"},
      {"an unknown keyword", "string super {\n texture \"x\"\n data_3d {\n 1 2 3\n 4 5 6\n }\n}\n",
       twelved::kResultSkipped, 1, "1 statements or values left out (unknown: texture 1)"},
      {"an unknown block", "pipe {\n diameter 1\n}\n" + line, twelved::kResultSkipped, 1,
       "in.12da(1): an unknown statement: pipe"},
      {"a number that is not one", "string 3d {\n data {\n 1 2 3\n 4 five 6\n 7 8 9\n }\n}\n",
       twelved::kResultSkipped, 1, "in.12da(4): not a number: five"},
      {"a value missing", "null\n" + line, twelved::kResultSkipped, 1, "a value missing after null"},
      {"a brace too many", line + "}\n", twelved::kResultSkipped, 1, "in.12da(7): a closing brace without a block"},
      {"a triangle naming no point",
       "tin {\n points {\n 0 0 1\n 1 0 1\n 0 1 1\n }\n triangles {\n 1 2 3\n 1 2 4\n }\n}\n",
       twelved::kResultSkipped, 1, "not held: 1 triangles naming no point"},
      {"a chainage", "string 3d {\n chainage 100\n data {\n 1 2 3\n 4 5 6\n }\n}\n", twelved::kResultSkipped,
       1, "not held: 1 chainages"},
  };
  for (const BadCase& c : cases) {
    const dex_test::LogCapture log;
    EXPECT_EQ(c.result, read(c.text)) << c.what;
    const DexData& data = *loader_->getIEData();
    const int read = data.getNumberOfDatasets() == 0
                         ? 0
                         : data.getCurDataset()->getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE) +
                               data.getCurDataset()->getNumberOfSurfaces();
    EXPECT_EQ(c.objects, read) << c.what;
    EXPECT_EQ(1, log.countMessage(dex_test::widen(c.note))) << c.what;
  }
}

TEST_F(TwelveD, TheToolTellsItByItsContentAndListsBothRows) {
  const std::string copy = dir_.write("design.txt", dex_test::readFile(sample()));
  const dex_test::ToolRun info = dex_test::runApart("info '" + copy + "'");
  EXPECT_TRUE(dex_test::contains(info.err, "read as 12d ASCII (*.12da) by its content")) << info.err;
  EXPECT_TRUE(dex_test::contains(info.out, "    surfaces: 1")) << info.out;
  const dex_test::ToolRun formats = dex_test::runApart("formats --tool");
  for (const char* direction : {"import     read, write  12da", "export     read, write  12da"})
    EXPECT_TRUE(dex_test::contains(formats.out, direction)) << direction;
}

}  // namespace
