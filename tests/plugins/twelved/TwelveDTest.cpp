// The 12d ASCII plug-in (lib12DAParser.so) through the loader: a file made from the format's
// description read whole, a round trip of every kind it carries, bad input, and the tool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DxfTestModel.h"
#include "TextFamilyTest.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "support/LogCapture.h"
#include "support/Tables.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"
#include "twelved/TwelveDWords.h"

namespace {

using namespace vyn::ie;
using dex_test::texts;
using Lines = std::vector<std::string>;

std::string sample() {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/twelved/design.12da";
}

class TwelveD : public family_test::TextFamilyTest {
 protected:
  TwelveD() : TextFamilyTest(".12da") {}
  // The import row, and after it the export row of the same GUID.
  const DexFormat* formatFor(bool exporting) const override {
    const DexFormatsData& formats = getIEFormatsData();
    return formats.getFormatByIndex(formats.getIndexFormatById(twelved::kFormatId) + (exporting ? 1 : 0));
  }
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
  EXPECT_EQ(kSample, roundTrip(sample()));
}

TEST_F(TwelveD, ObjectsTheFormatDoesNotCarryAreCountedAndTheRestWritten) {
  loader_ = dxf_test::loaderWith();
  dxf_test::fillDrawing(*loader_->getIEData());
  const dex_test::LogCapture log;
  ASSERT_EQ(twelved::kResultSkipped, run(dir_.file("out.12da"), true));
  EXPECT_EQ(1, log.countMessage(L"not written: 5 objects of other kinds"));  // arcs, circle, labels
}

TEST_F(TwelveD, BadInputIsCountedInANoteAndTheRestIsRead) {
  const std::string line = "string 3d {\n data {\n 1 2 3\n 4 5 6\n }\n}\n";
  const family_test::BadCase cases[] = {
      {"a brace on the line below its statement",
       "model \"M\"\n{\nstring 3d\n  // its block\n{\n data\n {\n 1 2 3\n }\n}\n}\n", DEX_RESULT_OK, 1,
       "1 objects and surfaces read"},
      {"an empty file", "", DEX_RESULT_WRONG_FORMAT, 0, "no model, string or tin in the file"},
      {"no 12d at all", "hello world\n", DEX_RESULT_WRONG_FORMAT, 0,
       "in.12da(1): an unknown statement: hello"},
      {"a block not closed", "model \"M\" {\nstring 3d {\n data {\n 1 2 3\n 4 5 6\n", twelved::kResultSkipped,
       1, "in.12da(3): a block that is not closed"},
      {"an unknown keyword", "string super {\n texture \"x\"\n data_3d {\n 1 2 3\n 4 5 6\n }\n}\n",
       twelved::kResultSkipped, 1, "1 statements or values left out (unknown: texture 1)"},
      {"an unknown block", "pipe {\n diameter 1\n}\n" + line, twelved::kResultSkipped, 1,
       "in.12da(1): an unknown statement: pipe"},
      {"a number that is not one", "string 3d {\n data {\n 1 2 3\n 4 five 6\n 7 8 9\n }\n}\n",
       twelved::kResultSkipped, 1, "in.12da(4): not a number: five"},
      {"a value missing", "null\n" + line, twelved::kResultSkipped, 1, "a value missing after null"},
      {"a brace too many", line + "}\n", twelved::kResultSkipped, 1,
       "in.12da(7): a closing brace without a block"},
      {"a triangle naming no point",
       "tin {\n points {\n 0 0 1\n 1 0 1\n 0 1 1\n }\n triangles {\n 1 2 3\n 1 2 4\n }\n}\n",
       twelved::kResultSkipped, 1, "not held: 1 triangles naming no point"},
      {"a triangle corner that is no point number",
       "tin {\n points {\n 0 0 1\n 1 0 1\n 0 1 1\n }\n triangles {\n 1 2 1e300\n 1 2 3\n }\n}\n",
       twelved::kResultSkipped, 1, "in.12da(8): a triangle corner that is no point number: 1e300"},
      {"a chainage", "string 3d {\n chainage 100\n data {\n 1 2 3\n 4 5 6\n }\n}\n", twelved::kResultSkipped,
       1, "not held: 1 chainages"},
  };
  expectBadCases(cases);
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
