// A raw import asked only for points feeds its records to the reduction instead of keeping them: the
// real and made-up jobs of every raw family give the same points as an import that keeps the records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../gsi/GsiTestRun.h"
#include "fbk/FbkWords.h"
#include "gsi/GsiWords.h"
#include "nikon/NikonWords.h"
#include "rw5/Rw5Words.h"
#include "starnet/StarNetWords.h"
#include "support/FixedText.h"

namespace {

using namespace vyn::ie;

// "name north east height" of every design point, in the dataset's order.
std::vector<std::string> pointsRead(const std::string& file, const wchar_t* formatId,
                                    const DexSettings& settings) {
  const auto loader = gsi_test::loaderWith(settings);
  EXPECT_GE(gsi_test::run(*loader, std::string(DEXCHANGE_TEST_DATA_DIR) + "/" + file, formatId, false), 0)
      << file;
  const DexDataset& dataset = *loader->getIEData()->getCurDataset();
  std::vector<std::string> points;
  for (int i = 0; i < dataset.getNumberOfElements(OBJECT_TYPE_ALL, 2); ++i) {
    const auto* point = dynamic_cast<const DexDesignPoint*>(dataset.getObjectAt(i));
    if (point == nullptr) continue;
    const DexStation& at = point->getStation();
    points.push_back(vyn_text::toUtf8(point->getName().view()) + " " + dex_test::fixedText(at.getX(), 4) +
                     " " + dex_test::fixedText(at.getY(), 4) + " " +
                     (at.isHeightDefined() ? dex_test::fixedText(at.getZ(), 4) : "-") + " " +
                     vyn_text::toUtf8(at.getNotes().view()));
  }
  return points;
}

TEST(PointsOnlyImport, GivesThePointsOfAnImportThatKeepsTheRawRecords) {
  const std::pair<const char*, const wchar_t*> jobs[] = {
      {"rw5/rw5lib_ss.test.rw5", rw5::kSurvCeFormatId},
      {"fbk/geodepy_Site01-152.fbk", fbk::kFieldBookFormatId},
      {"fbk/geodepy_Site13-134.fbk", fbk::kFieldBookFormatId},
      {"nikon/closed_traverse_dms_nez_metres.raw", nikon::kNikonFormatId},
      {"nikon/closed_traverse_gon_enz_feet_horizon.raw", nikon::kNikonFormatId},
      {"gsi/closed_traverse_dms.gsi", gsi::kLeicaGsiFormatId},
      {"gsi/geodepy_gsisample.gsi", gsi::kLeicaGsiFormatId},
      {"starnet/every_line.dat", starnet::kStarNetFormatId},
  };
  DexSettings pointsOnly;
  pointsOnly.addDataType(POINTS);
  for (const auto& [file, format] : jobs) {
    const std::vector<std::string> kept = pointsRead(file, format, gsi_test::rawAndPoints());
    EXPECT_FALSE(kept.empty()) << file;
    EXPECT_EQ(kept, pointsRead(file, format, pointsOnly)) << file;
  }
}

}  // namespace
