#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEHorizontalElements.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieUtils/IECoordinateSystems.h"
#include "ieUtils/IECrsTransform.h"
#include "ieUtils/IESettings.h"

namespace vyn::ie::cs_utils {
namespace {

using Info = DexCoordinateSystemInfo;

struct Pair {
  const char* source;
  const char* target;
  bool sourceNorthFirst;  // the CRS's own axis order is the model's (north, east)
  bool targetNorthFirst;
  double north, east, height, step;  // the first point of a 5 x 5 grid and its spacing
};

// cs2cs's answer for one point, in the model's (north, east, height) order.
std::vector<double> cs2cs(const Pair& pair, double north, double east, double height) {
  // Locale-independent input: the suite also runs under a decimal-comma locale.
  const auto text = [](double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    return std::string(buffer, result.ptr);
  };
  const std::string command = "echo '" + text(pair.sourceNorthFirst ? north : east) + " " +
                              text(pair.sourceNorthFirst ? east : north) + " " + text(height) +
                              "' | LC_ALL=C cs2cs -f %.10f " + pair.source + " " + pair.target;
  FILE* pipe = popen(command.c_str(), "r");
  char line[256] = {};
  const bool read = pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr;
  if (pipe != nullptr) pclose(pipe);
  std::vector<double> values;
  const char* cursor = line;
  const char* end = line + std::char_traits<char>::length(line);
  while (read && cursor < end) {
    while (cursor < end && (*cursor == ' ' || *cursor == '\t'))
      ++cursor;
    double value = 0.0;
    const auto [next, problem] = std::from_chars(cursor, end, value);
    if (problem != std::errc()) break;
    values.push_back(value);
    cursor = next;
  }
  if (values.size() == 3 && !pair.targetNorthFirst) std::swap(values[0], values[1]);
  return values;
}

DexData& dataIn(DexData& data, const char* crs) {
  auto* dataset = new DexDataset(L"job");
  Info info;
  CVynStringT<wchar_t> error;
  if (crs != nullptr) {
    EXPECT_TRUE(assignCrs(info, CVynStringT<wchar_t>(crs, 65001), {}, error));
  }
  dataset->setCoordinateSystem(info);
  data.addDataset(dataset);
  return data;
}

DexDesignPoint* addPoint(DexDataset& dataset, double north, double east, double height) {
  auto* point = new DexDesignPoint();
  point->setCoords(north, east, height);
  dataset.add(point);
  return point;
}

// Geographic to UTM, UTM across two zones, a national grid with the BETA2007 datum shift, and heights
// through the EGM96 geoid: every point of a grid within 1 mm (1e-8 degrees) of cs2cs.
TEST(CrsTransform, AgreesWithCs2csToAMillimetre) {
  const Pair pairs[] = {
      {"EPSG:4326", "EPSG:32632", true, false, 50.0, 8.0, 100.0, 0.1},
      {"EPSG:25832", "EPSG:25833", false, false, 5500000.0, 600000.0, 0.0, 2000.0},
      {"EPSG:31467", "EPSG:25832", true, false, 5500000.0, 3450000.0, 0.0, 5000.0},
      {"EPSG:4326+5773", "EPSG:4979", true, true, 47.0, 10.0, 250.0, 0.5},
  };
  for (const Pair& pair : pairs) {
    DexData data{DexSettings()};
    DexDataset& dataset = *dataIn(data, pair.source).getCurDataset();
    std::vector<DexDesignPoint*> points;
    for (int i = 0; i < 25; ++i)
      points.push_back(
          addPoint(dataset, pair.north + pair.step * (i / 5), pair.east + pair.step * (i % 5), pair.height));
    DexCrsTransformOptions options;
    options.target = CVynStringT<wchar_t>(pair.target, 65001);
    DexCrsTransformReport report;
    ASSERT_TRUE(transformCoordinates(data, options, report))
        << pair.source << ": " << vyn_text::toUtf8(report.error.view());
    const bool geographic = dataset.getCoordinateSystem().kind == Info::kGeographicKind;
    const double tolerance = geographic ? 1e-8 : 0.001;
    for (int i = 0; i < 25; ++i) {
      const std::vector<double> expected =
          cs2cs(pair, pair.north + pair.step * (i / 5), pair.east + pair.step * (i % 5), pair.height);
      ASSERT_EQ(expected.size(), 3u) << pair.source;
      const DexStation& station = points[i]->getStation();
      EXPECT_NEAR(station.getX(), expected[0], tolerance) << pair.source << " point " << i;
      EXPECT_NEAR(station.getY(), expected[1], tolerance) << pair.source << " point " << i;
      EXPECT_NEAR(station.getZ(), expected[2], 0.001) << pair.source << " point " << i;
    }
    EXPECT_EQ(report.positions, 25);
    EXPECT_FALSE(report.operations.empty());
  }
}

// Ellipsoidal heights to DHHN2016 need the GCG2016 geoid, which Debian does not ship: refused with the
// grid's name and nothing changed, or done as a ballpark with a note when allowed.
TEST(CrsTransform, MissingGeoidRefusesUnlessBallparkAllowed) {
  for (const bool allow : {false, true}) {
    DexData data{DexSettings()};
    DexDesignPoint* point = addPoint(*dataIn(data, "EPSG:4979").getCurDataset(), 50.1, 8.5, 100.0);
    DexCrsTransformOptions options;
    options.target = L"EPSG:4258+7837";
    options.allowBallpark = allow;
    DexCrsTransformReport report;
    EXPECT_EQ(transformCoordinates(data, options, report), allow);
    ASSERT_FALSE(report.missingGrids.empty());
    EXPECT_NE(report.missingGrids[0].Find(L"GCG2016"), -1);
    EXPECT_EQ(data.getCurDataset()->getCoordinateSystem().texts[Info::kHorizontalText],
              CVynStringT<wchar_t>(allow ? L"EPSG:9924" : L"EPSG:4979"));  // PROJ names the compound
    if (!allow) {
      EXPECT_NE(report.error.Find(L"GCG2016"), -1);
      EXPECT_EQ(point->getStation().getZ(), 100.0);
    } else {
      EXPECT_EQ(report.ballparkPositions, 1);
      EXPECT_FALSE(report.notes.empty());
    }
  }
}

TEST(CrsTransform, DataWithoutCrsNeedsASource) {
  DexData data{DexSettings()};
  DexDesignPoint* point = addPoint(*dataIn(data, nullptr).getCurDataset(), 5500000.0, 500000.0, 0.0);
  DexDatasetProperties& properties = *data.getCurDataset()->getDatasetProperties();
  properties.updateBorders(point->getStation());
  properties.setExtraValue(0, 7);
  DexCrsTransformOptions options;
  options.target = L"EPSG:25833";
  DexCrsTransformReport report;
  EXPECT_FALSE(transformCoordinates(data, options, report));
  EXPECT_NE(report.error.Find(L"names no coordinate reference system"), -1);
  auto* ground = new DexSurface();
  ground->addPosition(DexPosition3D(5500010.0, 500010.0, 1.0));
  data.getCurDataset()->add(ground);
  options.source = L"EPSG:25832";
  EXPECT_TRUE(transformCoordinates(data, options, report));
  // The extent follows the moved points; the host's further numbers stay; the surface finds its moved
  // positions.
  EXPECT_EQ(properties.getBorder(DexDatasetProperties::MIN_BORDER).getY(), point->getStation().getY());
  EXPECT_EQ(properties.getExtraValue(0), 7);
  EXPECT_EQ(0, ground->getPositionIndex(ground->getPositionAt(0)));
}

// A quarter circle survives a conformal change of zone as a bulge; from geographic coordinates it
// becomes vertices.
TEST(CrsTransform, ArcsKeptWhenConformalElseDensified) {
  const struct {
    const char* source;
    const char* target;
    double north, east, size;
    bool kept;
  } cases[] = {{"EPSG:25832", "EPSG:25833", 5500000.0, 600000.0, 50.0, true},
               {"EPSG:4326", "EPSG:32632", 50.0, 8.0, 0.001, false}};
  for (const auto& c : cases) {
    DexData data{DexSettings()};
    auto* line = new DexPolyLine(false);
    DexStation start;
    start.setPosition(c.north, c.east, 0.0);
    start.setBulge(0.41421356237);  // a quarter circle
    DexStation end;
    end.setPosition(c.north + c.size, c.east + c.size, 0.0);
    line->addStation(start);
    line->addStation(end);
    dataIn(data, c.source).getCurDataset()->add(line);
    DexCrsTransformOptions options;
    options.target = CVynStringT<wchar_t>(c.target, 65001);
    DexCrsTransformReport report;
    ASSERT_TRUE(transformCoordinates(data, options, report));
    EXPECT_EQ(report.keptBulges, c.kept ? 1 : 0) << c.source;
    EXPECT_EQ(report.densifiedArcs, c.kept ? 0 : 1) << c.source;
    EXPECT_EQ(line->getNumberOfStations() == 2, c.kept) << c.source;
  }
}

// A straight moves by its defining points; its length and azimuth take the local scale and grid
// rotation, so the length still matches the moved points.
TEST(CrsTransform, AlignmentElementsMoveByTheirDefiningPoints) {
  DexData data{DexSettings()};
  dataIn(data, "EPSG:25832");
  auto* alignment = new DexHorizontalAlignment();
  alignment->setName(L"A1");
  auto* line = new DexLine2D();
  line->setPosition(DexLine2D::START_POINT, 5500000.0, 700000.0);
  line->setPosition(DexLine2D::END_POINT, 5501000.0, 700000.0);
  line->setData(DexLine2D::START_AZIMUTH, 0.0);
  line->setData(DexLine2D::LENGTH, 1000.0);
  alignment->addSegment(line);
  ASSERT_TRUE(data.addIEAlignmentPartToDictionary(alignment));
  DexCrsTransformOptions options;
  options.target = L"EPSG:25833";
  DexCrsTransformReport report;
  ASSERT_TRUE(transformCoordinates(data, options, report));
  const DexPosition2D& start = line->getPosition(DexLine2D::START_POINT);
  const DexPosition2D& end = line->getPosition(DexLine2D::END_POINT);
  EXPECT_NEAR(line->getData(DexLine2D::LENGTH), std::hypot(end.x - start.x, end.y - start.y), 0.01);
  const double azimuth = std::atan2(end.y - start.y, end.x - start.x) * 180.0 / 3.14159265358979;
  EXPECT_NEAR(line->getData(DexLine2D::START_AZIMUTH), azimuth < 0.0 ? azimuth + 360.0 : azimuth, 1e-4);
  EXPECT_GT(report.largestScaleChange, 1e-4);  // far from zone 33's meridian
}

}  // namespace
}  // namespace vyn::ie::cs_utils
