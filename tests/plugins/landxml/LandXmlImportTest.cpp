// LandXML documents read through the loader and the shipped import plug-in.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "LandXmlFixture.h"
#include "ieObjects/IECodesDataInterface.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IEParcel.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERegion.h"
#include "support/LogCapture.h"
#include "support/Tables.h"

namespace {

using namespace landxml_test;
using dex_test::numbers;
using dex_test::TempDir;

constexpr double kPi = std::numbers::pi;
// Result values compared with run.result below, named after the remarks they come with: kNotHeld
// with "not held:" remarks for content the dataset has no place for, kMalformed with parts skipped
// or read another way, kTruncated with a document that breaks off.
constexpr EDexResult kNotHeld = static_cast<EDexResult>(23);
constexpr EDexResult kMalformed = static_cast<EDexResult>(24);
constexpr EDexResult kTruncated = static_cast<EDexResult>(25);

// Indexes every object of the dataset, not only its points, so index 0 is the first point only
// when nothing else was added before it; callers dereference the result, which is null when the
// object there is of another kind.
const DexDesignPoint* pointAt(const LandXmlRun& run, int index) {
  return dynamic_cast<const DexDesignPoint*>(run.dataset().getObjectAt(index));
}

const DexPolyLine* polylineAt(const LandXmlRun& run, int index) {
  // Walks all objects but counts only polylines; seen++ compares before it increments, so index 0
  // returns the first polyline and index 1 the second, and null comes back when there are fewer.
  int seen = 0;
  for (int i = 0; i < run.dataset().getNumberOfElements(OBJECT_TYPE_ALL, 2); ++i) {
    const auto* line = dynamic_cast<const DexPolyLine*>(run.dataset().getObjectAt(i));
    if (line != nullptr && seen++ == index) return line;
  }
  return nullptr;
}

std::string cgPoints(const std::string& points) {
  return "<CgPoints>" + points + "</CgPoints>";
}

// Wraps the geometry in the CoordGeom of one PlanFeature named F, the name every polyline read
// from it is expected to carry.
std::string planFeature(const std::string& geometry) {
  return "<PlanFeatures><PlanFeature name=\"F\"><CoordGeom>" + geometry +
         "</CoordGeom></PlanFeature></PlanFeatures>";
}

class LandXmlImport : public ::testing::Test {
 protected:
  // The stop flag is static on DexData, so clearing it after every test keeps a test that sets it
  // from stopping the imports of later tests; TearDown runs even after a failed assertion.
  void TearDown() override { DexData::stopProcess_ = false; }

  LandXmlRun importText(const std::string& text, const DexSettings& settings = everyKind()) {
    // Each import overwrites in.xml in this test's directory; importFile imports in the calling
    // thread, so the next call can reuse the name.
    return importFile(dir_.write("in.xml", text), settings);
  }

  TempDir dir_;
};

TEST_F(LandXmlImport, FilesOfOtherProgramsImportWithTheCountsTheyHold) {
  struct Case {
    const char* file;
    EDexResult result;
    Counts counts;
    const wchar_t* remark;
  };
  // Counts are listed in the order of the Counts fields: points, polylines, surfaces, positions,
  // triangles, breaklines, parcels, regions, lists; an empty {} expects every count to be zero.
  const Case cases[] = {
      // 639 CgPoints and a centre point for each of the 83 parcels; 2 TINs of 713 + 2716 points and
      // 1284 + 5241 faces; the surface profiles of the alignments and the pipe network are counted.
      {"crews_subdivision.xml", kNotHeld, {722, 0, 2, 3429, 6525, 0, 83, 83, 0}, L"not held: 6 ProfSurf"},
      {"crews_polyline.xml", kNotHeld, {0, 1, 0, 0, 0, 0, 0, 0, 0}, L"not held: 1 Project"},
      {"mac999_landxml_road_cl_sample.xml", kNotHeld, {}, L"not held: 1 Alignment@desc"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so countMessage sees only this file's remarks and each remark
    // is expected exactly once.
    const dex_test::LogCapture log;
    const LandXmlRun run = importFile(dex_test::dataFile(std::string("landxml/") + c.file));
    EXPECT_EQ(c.result, run.result) << c.file;
    EXPECT_EQ(c.counts, countsOf(run.dataset())) << c.file;
    EXPECT_EQ(1, log.countMessage(c.remark)) << c.file;
  }
}

TEST_F(LandXmlImport, ARealSubdivisionKeepsItsCodesUnitsParcelsAndArcs) {
  const LandXmlRun run = importFile(dex_test::dataFile("landxml/crews_subdivision.xml"));
  // The document's feet become the settings' distance unit while coordinates are stored in meters,
  // hence the 0.3048 factors below; the first number of a CgPoint text lands in X.
  EXPECT_EQ(IFEET, run.data().getSettings().distUnits);
  EXPECT_EQ(DECDEG, run.data().getSettings().angleUnits);
  EXPECT_EQ(6, run.data().getIEDataDictionary()->getSize());
  const DexDesignPoint& first = *pointAt(run, 0);  // 1 PCOR 1145.99755444 -626.27773323 0
  EXPECT_EQ(L"1", first.getName());
  EXPECT_EQ(L"PCOR", first.getCode(0)->getDescription()->getName());
  EXPECT_NEAR(1145.99755444 * 0.3048, first.getStation().getX(), 1e-9);
  EXPECT_NEAR(-626.27773323 * 0.3048, first.getStation().getY(), 1e-9);
  // Parcel 0 and region 0 both carry the first lot's name; the parcel's alignment and centre point
  // come from the same lot.
  const DexParcel& lot = *run.dataset().getParcelAt(0);
  EXPECT_EQ(L"Lot #1", lot.getName());
  ASSERT_NE(nullptr, lot.getHAlignment());
  EXPECT_EQ(L"Lot #1", lot.getHAlignment()->getName());
  EXPECT_NEAR(1316.52447736 * 0.3048, lot.getCentralPoint()->getStation().getX(), 1e-9);
  const DexRegion& boundary = *run.dataset().getRegionAt(0);
  EXPECT_EQ(L"Lot #1", boundary.getName());
  ASSERT_EQ(5u, boundary.getVerticesCount());  // 4 lines and a ccw curve of radius 43 ft, closed
  // A bulge is the tangent of a quarter of the swept angle: taking 49.15 / 43, about 1.143
  // radians, a quarter is about 0.286 and its tangent about 0.294, positive for the
  // counter-clockwise turn.
  EXPECT_NEAR(std::tan(49.15 / 43 / 4), boundary.getVertexAt(3).getBulge(), 1e-4);
  // The closing vertex carries no bulge, since the segment from it back to the first vertex is a
  // line.
  EXPECT_EQ(0.0, boundary.getVertexAt(4).getBulge());
}

TEST_F(LandXmlImport, UnitsBecomeTheSettingsUnitsAndCoordinatesMeters) {
  struct Case {
    const char* units;
    double north;  // of the text "1 2 3", in meters
    EDistUnits distUnits;
    EAngleUnits angleUnits;
  };
  const char* const metric =
      "<Metric areaUnit=\"squareMeter\" volumeUnit=\"cubicMeter\" temperatureUnit=\"celsius\" ";
  const char* const imperial =
      "<Imperial areaUnit=\"acre\" volumeUnit=\"cubicFeet\" temperatureUnit=\"fahrenheit\" ";
  const Case cases[] = {
      {"linearUnit=\"meter\" angularUnit=\"radians\"", 1.0, METERS, RADIANS},
      {"linearUnit=\"millimeter\" angularUnit=\"grads\"", 0.001, MILLIMETERS, GRADS_GONS},
      {"linearUnit=\"kilometer\"", 1000.0, KILOMETERS, RADIANS},
      {"linearUnit=\"foot\" angularUnit=\"decimal dd.mm.ss\"", 0.3048, IFEET, DDDMMSSS},
      {"linearUnit=\"USSurveyFoot\" angularUnit=\"decimal degrees\"", 1200.0 / 3937.0, USFEET, DECDEG},
      {"linearUnit=\"inch\"", 0.0254, INCHES, RADIANS},
      {"linearUnit=\"mile\"", 1609.344, MILE, RADIANS},
  };
  for (const Case& c : cases) {
    // The metric element is chosen whenever the units text contains "meter", which also catches
    // millimeter and kilometer; foot, USSurveyFoot, inch and mile go into the imperial element.
    const std::string element = std::string(c.units).find("meter") != std::string::npos ? metric : imperial;
    const std::string units = element + c.units + " pressureUnit=\"HPA\"/>";
    const LandXmlRun run = importText(document(cgPoints("<CgPoint name=\"P\">1 2 3</CgPoint>"), units));
    ASSERT_EQ(DEX_RESULT_OK, run.result) << c.units;
    // The text "1 2 3" puts 1 unit of northing into X, so with USSurveyFoot X is 1200/3937, about
    // 0.3048006 m; the height of 3 is scaled the same way and compared with a looser tolerance.
    EXPECT_NEAR(c.north, pointAt(run, 0)->getStation().getX(), 1e-12) << c.units;
    EXPECT_NEAR(3 * c.north, pointAt(run, 0)->getStation().getZ(), 1e-9) << c.units;
    EXPECT_EQ(c.distUnits, run.data().getSettings().distUnits) << c.units;
    EXPECT_EQ(c.angleUnits, run.data().getSettings().angleUnits) << c.units;
    // A curve's radius is in the unit of its points: a quarter circle.
    const LandXmlRun arc = importText(document(
        planFeature("<Curve rot=\"ccw\" radius=\"10\"><Start>0 10</Start><End>10 0</End></Curve>"), units));
    // Radius 10 from east (N 0, E 10) to north (N 10, E 0), counter-clockwise, sweeps pi/2, so the
    // bulge is tan(pi/8), about 0.414, in every unit: the radius is scaled along with the points
    // and the ratio does not change.
    EXPECT_NEAR(std::tan(kPi / 8), polylineAt(arc, 0)->getNodeBulge(0), 1e-9) << c.units;
  }
}

TEST_F(LandXmlImport, BadInputGivesItsRemarkAndKeepsWhatWasReadWell) {
  // Each point takes about 37 characters, so 2000 points run past the 60000 characters kept in the
  // truncated case, which cuts the text off after some 1600 points.
  std::string manyPoints;
  for (int i = 0; i < 2000; ++i)
    manyPoints += "<CgPoint name=\"" + std::to_string(i) + "\">1 2 3</CgPoint>\n";
  const std::string good = "<CgPoint name=\"G\">1 2 3</CgPoint>";
  // Only the face 1 2 3 is expected to survive: 1 2 9 names a point the surface lacks and 1 2 has
  // too few ids.
  const std::string triangle = "<P id=\"1\">0 0 1</P><P id=\"2\">0 1 1</P><P id=\"3\">1 0 1</P>";
  struct Case {
    const char* what;
    std::string text;
    EDexResult result;
    int points;
    int polylines;
    int triangles;
    const wchar_t* trace;
  };
  // Each case puts one fault beside a good CgPoint G, so the points count shows whether the rest
  // was still read; points -1 marks the truncated case, whose exact count depends on where the cut
  // falls.
  const Case cases[] = {
      {"truncated", document(cgPoints(manyPoints)).substr(0, 60000), kTruncated, -1, 0, 0, L"breaks off"},
      {"no closing root", document(cgPoints(good)).substr(0, document(cgPoints(good)).rfind("</LandXML>")),
       kTruncated, 1, 0, 0, L"breaks off"},
      {"unknown unit", document(cgPoints(good), "<Metric linearUnit=\"furlong\"/>"), kMalformed, 1, 0, 0,
       L"unknown linear unit, the fallback unit is used: furlong"},
      {"one value", document(cgPoints("<CgPoint name=\"A\">5</CgPoint>" + good)), kMalformed, 1, 0, 0,
       L"CgPoint skipped, its text is not 2 or 3 numbers: A: 5"},
      {"four values", document(cgPoints("<CgPoint name=\"A\">1 2 3 4</CgPoint>" + good)), kMalformed, 1, 0, 0,
       L"not 2 or 3 numbers"},
      {"not a number", document(cgPoints("<CgPoint name=\"A\">1 x 3</CgPoint>" + good)), kMalformed, 1, 0, 0,
       L"not 2 or 3 numbers"},
      {"infinite", document(cgPoints("<CgPoint name=\"A\">1 inf 3</CgPoint>" + good)), kMalformed, 1, 0, 0,
       L"not 2 or 3 numbers"},
      {"missing pntRef", document(cgPoints("<CgPoint name=\"A\" pntRef=\"Z\"/>" + good)), kMalformed, 1, 0, 0,
       L"CgPoint skipped, its pntRef names no point read before: Z"},
      {"face of a missing point",
       document("<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts>" + triangle +
                "</Pnts><Faces><F>1 2 3</F><F>1 2 9</F><F>1 2</F></Faces></Definition></Surface></Surfaces>"),
       kMalformed, 0, 0, 1, L"face skipped, it names a point the surface does not have: 1 2 9"},
      {"zero radius",
       document(
           planFeature("<Curve rot=\"cw\"><Start>0 0</Start><Center>0 0</Center><End>5 5</End></Curve>")),
       kMalformed, 0, 1, 0, L"Curve of zero radius read as its chord"},
      {"malformed Start", document(planFeature("<Line><Start>0</Start><End>5 5</End></Line>")), kMalformed, 0,
       0, 0, L"Start skipped, its text is not 2 or 3 numbers: 0"},
      {"not LandXML", "<?xml version=\"1.0\"?><Other><CgPoint>1 2 3</CgPoint></Other>",
       DEX_RESULT_WRONG_FORMAT, 0, 0, 0, nullptr},
      {"not XML", "northing easting\n1 2\n", DEX_RESULT_WRONG_FORMAT, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    const dex_test::LogCapture log;
    const LandXmlRun run = importText(c.text);
    EXPECT_EQ(c.result, run.result) << c.what;
    const Counts counts = countsOf(run.dataset());
    if (c.points >= 0) {
      EXPECT_EQ(c.points, counts.points) << c.what;
    } else {
      EXPECT_GT(counts.points, 1000) << c.what;  // the points before the break
    }
    EXPECT_EQ(c.polylines, counts.polylines) << c.what;
    EXPECT_EQ(c.triangles, counts.triangles) << c.what;
    // Cases with a null trace are checked only by their result and counts; several of the other
    // traces are just part of the full remark that another case spells out.
    if (c.trace != nullptr) {
      EXPECT_LE(1, log.countMessage(c.trace)) << c.what;
    }
  }
  // A path with no file behind it gives the file error rather than a format result.
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, importFile(dir_.file("missing.xml")).result);
}

TEST_F(LandXmlImport, CoordGeomElementsBecomeVerticesWithBulges) {
  // Around the centre (0, 0): east of it (N 0, E 10) and north of it (N 10, E 0).
  const std::string east = "<Start>0 10</Start>";
  const std::string north = "<End>10 0</End>";
  const double quarter = std::tan(kPi / 8);
  struct Case {
    const char* what;
    std::string geometry;
    int polylines;
    bool closed;
    std::vector<double> bulges;  // of the first polyline's nodes
  };
  const std::string ccw = "<Curve rot=\"ccw\">" + east;
  // Clockwise from east to north around (0, 0) sweeps three quarters of a turn, 3pi/2, so the
  // bulge is -tan(3pi/8), about -2.414; a full circle that ends at its start is closed as two half
  // circles with bulge -1 each; the last node of an open polyline carries 0.
  const Case cases[] = {
      {"ccw by its centre", ccw + "<Center>0 0</Center>" + north + "</Curve>", 1, false, numbers(quarter, 0)},
      {"cw the long way", "<Curve rot=\"cw\">" + east + "<Center>0 0</Center>" + north + "</Curve>", 1, false,
       numbers(-std::tan(3 * kPi / 8), 0)},
      {"by its tangents", ccw + "<PI>10 10</PI>" + north + "</Curve>", 1, false, numbers(quarter, 0)},
      {"by its radius", "<Curve rot=\"ccw\" radius=\"10\">" + east + north + "</Curve>", 1, false,
       numbers(quarter, 0)},
      {"a full circle", "<Curve rot=\"cw\">" + east + "<Center>0 0</Center><End>0 10</End></Curve>", 1, true,
       numbers(-1, -1)},
      {"a line and a curve",
       "<Line><Start>0 20</Start><End>0 10</End></Line>" + ccw + "<Center>0 0</Center>" + north + "</Curve>",
       1, false, numbers(0, quarter, 0)},
      {"an irregular line",
       "<IrregularLine><Start>0 0</Start><End>10 0</End><PntList2D>0 0 5 5 10 0</PntList2D></IrregularLine>",
       1, false, numbers(0, 0, 0)},
      {"a gap", "<Line><Start>0 0</Start><End>1 1</End></Line><Line><Start>5 5</Start><End>6 6</End></Line>",
       2, false, numbers(0, 0)},
      {"a spiral between lines",
       "<Line><Start>0 0</Start><End>1 0</End></Line><Spiral><Start>1 0</Start><End>2 1</End></Spiral>"
       "<Line><Start>2 1</Start><End>3 1</End></Line>",
       2, false, numbers(0, 0)},
      {"a closed figure",
       "<Line><Start>0 0</Start><End>0 5</End></Line><Line><Start>0 5</Start><End>5 5</End></Line>"
       "<Line><Start>5 5</Start><End>0 0</End></Line>",
       1, true, numbers(0, 0, 0)},
  };
  for (const Case& c : cases) {
    const LandXmlRun run = importText(document(planFeature(c.geometry)));
    // Lines that do not meet, or that have a spiral between them, are expected in separate
    // polylines, so only the first polyline is checked node by node.
    ASSERT_EQ(c.polylines, countsOf(run.dataset()).polylines) << c.what;
    const DexPolyLine& line = *polylineAt(run, 0);
    EXPECT_EQ(L"F", line.getName()) << c.what;
    EXPECT_EQ(c.closed, line.isClosed()) << c.what;
    // The node count has to match before the loop indexes bulges with it.
    ASSERT_EQ(static_cast<int>(c.bulges.size()), line.getNumberOfNodes()) << c.what;
    for (int i = 0; i < line.getNumberOfNodes(); ++i)
      EXPECT_NEAR(c.bulges[static_cast<std::size_t>(i)], line.getNodeBulge(i), 1e-12)
          << c.what << " node " << i;
  }
}

// Codes, notes, groups and chains come back in the export's round trip; what it does not write is here.
TEST_F(LandXmlImport, PointsKeepTheirStateAndCodeTextAndReferencedPointsTheirCoordinates) {
  const dex_test::LogCapture log;
  // K1's code text is expected to split into two codes, and K3 takes its coordinates from K1 by
  // pntRef; oID has no place in the dataset and gives the one not-held remark.
  const LandXmlRun run = importText(document(cgPoints(
      "<CgPoint name=\"K1\" code=\"EP:1 KERB;Material=Stone\" state=\"proposed\" oID=\"7\">10 20 3</CgPoint>"
      "<CgPoint name=\"K2\" code=\"TREE OAK;Girth\">11 21</CgPoint><CgPoint name=\"K3\" pntRef=\"K1\"/>")));
  EXPECT_EQ(kNotHeld, run.result);
  EXPECT_EQ(1, log.countMessage(L"not held: 1 CgPoint@oID"));
  ASSERT_EQ(3, countsOf(run.dataset()).points);
  const DexDesignPoint& k1 = *pointAt(run, 0);
  EXPECT_EQ(2, k1.getNumberOfCodes());
  EXPECT_TRUE(k1.getStation().hasPointAttr(8));  // "proposed", the fourth state flag from 5
  const DexDesignPoint& k2 = *pointAt(run, 1);
  ASSERT_EQ(1, k2.getNumberOfCodes());  // not a code text of the point files: one code
  EXPECT_EQ(L"TREE OAK;Girth", k2.getCode(0)->getDescription()->getName());
  // K2's text holds only northing and easting, so the point has no height.
  EXPECT_FALSE(k2.isHeightDefined());
  const DexDesignPoint& k3 = *pointAt(run, 2);
  EXPECT_EQ(k1.getStation().getX(), k3.getStation().getX());
  EXPECT_EQ(3.0, k3.getStation().getZ());
}

TEST_F(LandXmlImport, SurfacesKeepTheirBreaklinesAndSplitGridFaces) {
  // A grid face of four ids is expected to become two triangles; the fourth id, 4000000000, lies
  // beyond the range of a 32-bit signed int and must still map to its point.
  const LandXmlRun run = importText(document(
      "<Surfaces><Surface name=\"EG\"><SourceData><Breaklines><Breakline name=\"ridge\" brkType=\"wall\">"
      "<PntList3D>0 0 1 0 5 2 0 9 1</PntList3D></Breakline></Breaklines></SourceData>"
      "<Definition surfType=\"grid\"><Pnts><P id=\"10\">0 0 1</P><P id=\"20\">0 9 1</P><P id=\"30\">9 9 2</P>"
      "<P id=\"4000000000\">9 0 2</P></Pnts><Faces><F>10 20 30 4000000000</F></Faces></Definition>"
      "</Surface></Surfaces>"));
  ASSERT_EQ(DEX_RESULT_OK, run.result);
  const DexSurface& surface = *run.dataset().getSurfaceAt(0);
  EXPECT_EQ(L"EG", surface.getName());
  ASSERT_EQ(2, surface.getNumberOfTriangles());
  // Positions count from 0 in the order of Pnts, so the fourth point listed is position 3.
  EXPECT_EQ(3, surface.getTriangleAt(1)->getPosition(2));  // the sparse id's position
  ASSERT_EQ(1, surface.getNumberOfBreaklines());
  const DexBreakline& ridge = *surface.getBreaklineAt(0);
  EXPECT_EQ(L"ridge", ridge.getName());
  EXPECT_EQ(L"EG", ridge.getSurfaceName());
  // The nine numbers of PntList3D make three stations, and brkType wall is expected as breakline
  // type 2.
  EXPECT_EQ(2, ridge.getBreaklineType());
  EXPECT_EQ(3, ridge.getNumberOfStations());
}

TEST_F(LandXmlImport, OtherVersionsPrefixesAndUnaskedCollectionsAreReadWhereTheyAgree) {
  // LandXML 1.1 with an lx prefix on every element; the empty surface S still counts as one
  // surface.
  const std::string older =
      "<lx:LandXML xmlns:lx=\"http://www.landxml.org/schema/LandXML-1.1\" version=\"1.1\"><lx:CgPoints>"
      "<lx:CgPoint name=\"P\">1 2 3</lx:CgPoint></lx:CgPoints><lx:Surfaces><lx:Surface name=\"S\"/>"
      "</lx:Surfaces></lx:LandXML>";
  const LandXmlRun all = importText(older);
  EXPECT_EQ(DEX_RESULT_OK, all.result);
  // One point, no polylines and one surface, with every other count zero.
  EXPECT_EQ((Counts{1, 0, 1}), countsOf(all.dataset()));
  const LandXmlRun pointsOnly = importText(older, settingsFor({POINTS}));
  EXPECT_EQ(DEX_RESULT_OK, pointsOnly.result);  // the surfaces were not asked for: no remark
  EXPECT_EQ((Counts{1}), countsOf(pointsOnly.dataset()));
}

TEST_F(LandXmlImport, TheStopFlagEndsTheImportWithThePointsReadSoFar) {
  std::string points;
  for (int i = 0; i < 20000; ++i)
    points += "<CgPoint name=\"" + std::to_string(i) + "\">1 2 3</CgPoint>";
  // Set before the import starts, the flag ends the import early; TearDown clears it again.
  DexData::stopProcess_ = true;
  const LandXmlRun run = importText(document(cgPoints(points)));
  EXPECT_EQ(DEX_RESULT_STOPPED, run.result);
  EXPECT_LT(countsOf(run.dataset()).points, 20000);
}

}  // namespace
