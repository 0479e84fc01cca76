// Raw data written as RW5 and as a field book, and read back: the same raw records, and the same
// reduced coordinates whichever of the two carried the job.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../gsi/GsiTestRun.h"
#include "fbk/FbkWords.h"
#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IEPoints.h"
#include "rw5/Rw5Words.h"
#include "support/FixedText.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using Lines = std::vector<std::string>;

std::string dataFile(const std::string& path) {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/" + path;
}

// The raw records as text, a GNSS record with its positions.
Lines rawOf(DexData& data) {
  Lines lines = gsi_test::rawRecords(data);
  const DexRawData* raw = data.getCurDataset()->getRawData();
  for (int i = 0; raw != nullptr && i < raw->getNumberOfRawData(); ++i) {
    const auto* gnss = dynamic_cast<const IDexGpsRawDataInterface*>(raw->getRawDataAt(i));
    if (gnss == nullptr) continue;
    const DexStation& at = gnss->getStation();
    lines[static_cast<std::size_t>(i)] +=
        " at " + dex_test::fixedText(at.getX(), 9) + " " + dex_test::fixedText(at.getY(), 9) + " " +
        gsi_test::number(at.getZ()) + " ant=" + gsi_test::number(gnss->getAntennaHeight());
    if (const DexStation* grid = gnss->getPlaneStation())
      lines[static_cast<std::size_t>(i)] +=
          " grid " + gsi_test::number(grid->getX()) + " " + gsi_test::number(grid->getY());
  }
  return lines;
}

// The design points: name and coordinates to 0.1 mm.
std::map<std::string, std::string> pointsOf(DexData& data) {
  std::map<std::string, std::string> points;
  const DexDataset& dataset = *data.getCurDataset();
  for (int i = 0; i < dataset.getNumberOfElements(OBJECT_TYPE_ALL, 2); ++i) {
    const auto* point = dynamic_cast<const DexDesignPoint*>(dataset.getObjectAt(i));
    if (point == nullptr) continue;
    const DexStation& at = point->getStation();
    points[vyn_text::toUtf8(point->getName().view())] =
        dex_test::fixedText(at.getX(), 4) + " " + dex_test::fixedText(at.getY(), 4) + " " +
        (at.isHeightDefined() ? dex_test::fixedText(at.getZ(), 4) : "-");
  }
  return points;
}

class RawRoundTrip : public ::testing::Test {
 protected:
  // Reads path in the format into a new container with settings.
  DexData& read(const std::string& path, const wchar_t* formatId, const DexSettings& settings) {
    loaders_.push_back(gsi_test::loaderWith(settings));
    EXPECT_EQ(DEX_RESULT_OK, gsi_test::run(*loaders_.back(), path, formatId, false)) << path;
    return *loaders_.back()->getIEData();
  }
  // Writes the last container read in the format, and reads that file back (in readId when given).
  DexData& writeAndRead(const wchar_t* formatId, const std::string& name, const DexSettings& settings,
                        const wchar_t* readId = nullptr) {
    const std::string path = dir_.file(std::to_string(++files_) + name);
    EXPECT_EQ(DEX_RESULT_OK, gsi_test::run(*loaders_.back(), path, formatId, true)) << name;
    return read(path, readId == nullptr ? formatId : readId, settings);
  }

  dex_test::TempDir dir_;
  int files_ = 0;
  std::vector<std::unique_ptr<DexParsersLoader>> loaders_;
};

TEST_F(RawRoundTrip, AFieldBookWrittenInEitherFormatReadsBackAsTheSameRawData) {
  for (const EDistUnits units : {METERS, USFEET}) {
    const DexSettings settings = gsi_test::rawAndPoints(units);
    const Lines original =
        rawOf(read(dataFile("fbk/geodepy_Site13-134.fbk"), fbk::kFieldBookFormatId, settings));
    EXPECT_EQ(original, rawOf(writeAndRead(fbk::kFieldBookFormatId, "job.fbk", settings)));
    EXPECT_EQ(original, rawOf(writeAndRead(rw5::kSurvCeFormatId, "job.rw5", settings)));
    EXPECT_EQ(original,
              rawOf(writeAndRead(rw5::kTdsExportFormatId, "job.raw", settings, rw5::kTdsImportFormatId)));
  }
}

TEST_F(RawRoundTrip, AnRw5JobWithGnssWrittenAsRw5ReadsBackAsTheSameRawData) {
  for (const char* file : {"rw5/rw5lib_ss.test.rw5", "rw5/rw5lib_gps-multiple-bp.test.rw5"}) {
    const DexSettings settings = gsi_test::rawAndPoints();
    const Lines original = rawOf(read(dataFile(file), rw5::kSurvCeFormatId, settings));
    EXPECT_EQ(original, rawOf(writeAndRead(rw5::kSurvCeFormatId, "job.rw5", settings))) << file;
  }
}

// Every point of the job read from RW5, reduced again from the field book written of it.
void expectSamePoints(const std::map<std::string, std::string>& expected,
                      const std::map<std::string, std::string>& reduced) {
  EXPECT_EQ(expected.size(), reduced.size());
  for (const auto& [name, coordinates] : expected) {
    const auto found = reduced.find(name);
    ASSERT_NE(reduced.end(), found) << name;
    EXPECT_EQ(coordinates, found->second) << name;
  }
}

TEST_F(RawRoundTrip, AJobFromRw5WrittenAsAFieldBookReducesToTheSameCoordinates) {
  const DexSettings settings = gsi_test::rawAndPoints();
  // A total-station job of SurvPC (through RW5), and SurvCE's own job on GNSS control.
  read(dataFile("fbk/geodepy_Site13-134.fbk"), fbk::kFieldBookFormatId, settings);
  std::map<std::string, std::string> expected =
      pointsOf(writeAndRead(rw5::kSurvCeFormatId, "site13.rw5", settings));
  expectSamePoints(expected, pointsOf(writeAndRead(fbk::kFieldBookFormatId, "site13.fbk", settings)));
  expected = pointsOf(read(dataFile("rw5/rw5lib_ss.test.rw5"), rw5::kSurvCeFormatId, settings));
  expectSamePoints(expected, pointsOf(writeAndRead(fbk::kFieldBookFormatId, "ss.fbk", settings)));
}

}  // namespace
