// dexchange convert with --s_crs, --t_crs and --a_crs, and the CRS that info shows, on LandXML files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "support/TempDir.h"
#include "support/ToolProcess.h"
#include "support/ToolRun.h"

namespace {

using dex_test::contains;
using dex_test::runTool;
using dex_test::TempDir;

std::string landXml(const std::string& coordinateSystem, const std::string& points) {
  return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
         "version=\"1.2\">\n"
         "<Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" "
         "volumeUnit=\"cubicMeter\"/></Units>\n" +
         coordinateSystem + "\n<CgPoints>" + points + "</CgPoints>\n</LandXML>\n";
}

const std::string kGaussKruger =
    "<CoordinateSystem name=\"DHDN / 3-degree Gauss-Kruger zone 3\" epsgCode=\"31467\" "
    "horizontalDatum=\"DHDN\" "
    "verticalCoordinateSystemName=\"EPSG:7837\"/>";
const std::string kGaussKrugerPoint = "<CgPoint name=\"P1\">5550000 3470000 100</CgPoint>";
const std::string kGeographicPoint = "<CgPoint name=\"G1\">50.1 8.5 100</CgPoint>";

TEST(CrsOptions, LandXmlCrsSurvivesATransformationAndIsShownByInfo) {
  const TempDir dir;
  const std::string in = dir.write("gk.xml", landXml(kGaussKruger, kGaussKrugerPoint));
  const auto shown = runTool("info '" + in + "'");
  EXPECT_TRUE(
      contains(shown.output, "crs: EPSG:31467 (DHDN / 3-degree Gauss-Kruger zone 3), heights EPSG:7837"))
      << shown.output;
  const auto converted = runTool("convert '" + in + "' '" + dir.file("utm.xml") + "' --t_crs EPSG:25832");
  ASSERT_EQ(0, converted.exitCode) << converted.output;
  EXPECT_TRUE(contains(converted.output, "DHDN to ETRS89 (8)")) << converted.output;  // BETA2007
  const std::string written = dex_test::readFile(dir.file("utm.xml"));
  EXPECT_TRUE(contains(written, "epsgCode=\"25832\"")) << written;
  EXPECT_TRUE(contains(written, ">5548219.865 469937.075 100.000<")) << written;  // cs2cs gives the same
  const auto back = runTool("info '" + dir.file("utm.xml") + "'");
  EXPECT_TRUE(contains(back.output, "crs: EPSG:25832 (ETRS89 / UTM zone 32N)")) << back.output;

  // Degrees keep a tenth of a millimetre where metres keep the settings' 3 decimals.
  const auto geographic = runTool("convert '" + in + "' '" + dir.file("geo.xml") + "' --t_crs EPSG:4258");
  ASSERT_EQ(0, geographic.exitCode) << geographic.output;
  const std::string degrees = dex_test::readFile(dir.file("geo.xml"));
  EXPECT_TRUE(contains(degrees, ">50.085484269 8.579773462 100.000<")) << degrees;
}

TEST(CrsOptions, RefusalsLeaveNoOutputFile) {
  const TempDir dir;
  const std::string plain = dir.write("plain.xml", landXml("", kGeographicPoint));
  const std::string out = dir.file("out.xml");
  const struct {
    std::string options;
    std::string message;
  } cases[] = {
      {"--t_crs EPSG:25832", "names no coordinate reference system: give the source CRS"},
      {"--s_crs EPSG:4979 --t_crs EPSG:4258+7837",
       "only a ballpark transformation for 1 positions (missing grid GCG2016"},
      {"--s_crs EPSG:4326 --t_crs EPSG:99999999", "PROJ reads no coordinate reference system"},
  };
  for (const auto& c : cases) {
    const auto refused = runTool("convert '" + plain + "' '" + out + "' " + c.options);
    EXPECT_EQ(1, refused.exitCode) << c.options;
    EXPECT_TRUE(contains(refused.output, c.message)) << refused.output;
    EXPECT_NE(0, ::access(out.c_str(), F_OK)) << c.options;
  }
  const auto ballpark = runTool("convert '" + plain + "' '" + out +
                                "' --s_crs EPSG:4979 --t_crs EPSG:4258+7837 --allow_ballpark");
  EXPECT_EQ(0, ballpark.exitCode) << ballpark.output;
  EXPECT_TRUE(contains(ballpark.output, "note: 1 positions were transformed by a ballpark operation"))
      << ballpark.output;
}

TEST(CrsOptions, AssignReplacesTheCrsWithoutTransforming) {
  const TempDir dir;
  const std::string in = dir.write("gk.xml", landXml(kGaussKruger, kGaussKrugerPoint));
  const auto assigned = runTool("convert '" + in + "' '" + dir.file("a.xml") + "' --a_crs EPSG:31468");
  ASSERT_EQ(0, assigned.exitCode) << assigned.output;
  const std::string written = dex_test::readFile(dir.file("a.xml"));
  EXPECT_TRUE(contains(written, "epsgCode=\"31468\"")) << written;
  EXPECT_TRUE(contains(written, ">5550000.000 3470000.000 100.000<")) << written;
  EXPECT_EQ(2,
            runTool("convert '" + in + "' '" + dir.file("b.xml") + "' --a_crs EPSG:31468 --t_crs EPSG:25832")
                .exitCode);
}

}  // namespace
