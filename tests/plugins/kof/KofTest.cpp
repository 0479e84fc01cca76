// The KOF plug-in (libImportParsers.so, libExportParsers.so) through the loader: a file made from the
// format's description read whole, a round trip, bad input, and the tool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DxfTestModel.h"
#include "TextFamilyTest.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "kof/KofWords.h"
#include "support/LogCapture.h"
#include "support/Tables.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

using namespace vyn::ie;
using dex_test::texts;
using Lines = std::vector<std::string>;

// Sample file made from the format's description, read by several tests.
std::string sample() {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/kof/roads.kof";
}

// Uses the shared text-format fixture; only the extension and the format lookup belong to KOF.
class Kof : public family_test::TextFamilyTest {
 protected:
  Kof() : TextFamilyTest(".kof") {}
  // One KOF row serves both reading and writing, so the direction flag is ignored.
  const DexFormat* formatFor(bool) const override { return getIEFormatsData().getFormatById(kof::kFormatId); }
};

// The sample as the model holds it: the height -500 is no height, the line goes on after its 09_92,
// the polygon is an area, and the last point is read by blanks.
const Lines kSample =
    texts("point 'K1' layer=- codes=8300 color=- (6650000.000 500000.000 12.345)",
          "point 'K2' layer=- codes=8300 color=- (6650010.000 500005.000 -)",
          "line '' layer=- codes=3100 color=- dash=- width=- open (6650020.000 500000.000 13.000)b0.000 "
          "(6650020.000 500010.000 13.200)b0.000 (6650030.000 500010.000 13.400)b0.000",
          "area '' layer=- codes=4200 color=- dash=- width=- closed (6650040.000 500000.000 14.000)b0.000 "
          "(6650040.000 500010.000 14.000)b0.000 (6650050.000 500010.000 14.000)b0.000",
          "point 'LYKT-04' layer=- codes=8751 color=- (6650060.081 500103.268 7.934)");

TEST_F(Kof, EveryPointLineAndPolygonOfTheSampleIsRead) {
  ASSERT_EQ(DEX_RESULT_OK, readFile(sample()));
  EXPECT_EQ(kSample, objects());
}

// roundTrip writes the sample and reads it back, and the point, line and area texts must match the
// first read.
TEST_F(Kof, WrittenBackAndReadAgainThePointsLinesAndAreasAreTheSame) {
  EXPECT_EQ(kSample, roundTrip(sample()));
  // The written line shows fixed columns, CRLF line ends, and the line's first point with its code
  // 3100.
  EXPECT_TRUE(dex_test::contains(dex_test::readFile(dir_.file("out.kof")),
                                 " 05 L1         3100      6650020.000  500000.000   13.000\r\n"));
}

TEST_F(Kof, ArcsAndObjectsOfOtherKindsAreCountedWhenWritten) {
  // The loader gets a drawing filled by the DXF test model rather than a read file, so arcs and
  // other object kinds reach the KOF writer.
  loader_ = dxf_test::loaderWith();
  dxf_test::fillDrawing(*loader_->getIEData());
  const dex_test::LogCapture log;
  // Passing true writes the file; the skipped result means some objects were not written as they
  // are.
  ASSERT_EQ(kof::kResultSkipped, run(dir_.file("out.kof"), true));
  EXPECT_EQ(1, log.countMessage(L"not written: 2 lines with arcs written as chords"));  // a line, an area
  EXPECT_EQ(1, log.countMessage(L"not written: 5 objects of other kinds"));
}

TEST_F(Kof, BadInputIsCountedInANoteAndTheRestIsRead) {
  // A good point record joined to most bad inputs, so each case also shows that the rest of the
  // file is still read.
  const std::string point = "05 P1 8300 100.0 200.0 1.0\n";
  // Each case gives the input, the run's result, a count the fixture checks, and the note that
  // must appear. Notes name the file and the line, as in in.kof(2).
  const family_test::BadCase cases[] = {
      {"an empty file", "", DEX_RESULT_WRONG_FORMAT, 0, "no point record in the file"},
      {"no KOF at all", "hello world\n", DEX_RESULT_WRONG_FORMAT, 0,
       "in.kof(1): a record of unknown kind hello"},
      {"a number that is not one", point + "05 P2 8300 1OO.0 2x0.0 1.0\n", kof::kResultSkipped, 1,
       "in.kof(2): no north and east that are numbers"},
      {"an unknown record", point + "77 something\n", kof::kResultSkipped, 1,
       "in.kof(2): a record of unknown kind 77"},
      {"an unknown line control", "09_95\n" + point, kof::kResultSkipped, 1,
       "in.kof(1): a line control of no known code"},
      {"a line control beyond any code", "09_9e60\n" + point, kof::kResultSkipped, 1,
       "in.kof(1): a line control of no known code"},
      {"a line that does not end", point + "09_91\n" + point + point, kof::kResultSkipped, 2,
       "in.kof(4): a line that does not end"},
      {"a line begun inside a line", "09_91\n" + point + point + "09_91\n" + point + point + "09_99\n",
       kof::kResultSkipped, 2, "in.kof(4): a line begins before the line before ends"},
      {"an end without a beginning", point + "09_99\n", kof::kResultSkipped, 1,
       "in.kof(2): a line ends that did not begin"},
  };
  // expectBadCases runs every case through the fixture and checks its result, count and note.
  expectBadCases(cases);
}

TEST_F(Kof, TheToolTellsItByItsContentAndListsTheTwoWayRow) {
  // Copied under a .txt name, the file can be recognised as KOF only by what it holds.
  const std::string copy = dir_.write("roads.txt", dex_test::readFile(sample()));
  const dex_test::ToolRun info = dex_test::runApart("info '" + copy + "'");
  EXPECT_TRUE(dex_test::contains(info.err, "read as KOF (*.kof) by its content")) << info.err;
  // formats lists the rows the tool can both read and write, and KOF must be among them.
  const dex_test::ToolRun formats = dex_test::runApart("formats --tool --both");
  EXPECT_TRUE(dex_test::contains(formats.out, "KOF (*.kof)")) << formats.out;
}

}  // namespace
