// Roads through the LandXML plug-in: horizontal elements, station equations, profiles and cross
// sections read, written schema-valid and read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LandXmlFixture.h"
#include "ieDefinitions/IEFormats.h"
#include "ieObjects/IEAlignment.h"
#include "ieObjects/IECrossSections.h"
#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEStationEquations.h"
#include "ieObjects/IEVerticalAlignment.h"
#include "support/FixedText.h"
#include "support/ToolRun.h"

namespace {

using namespace landxml_test;
using dex_test::TempDir;

// Results the plug-in gives for content it does not hold, content it cannot read, and a document
// that ends early. The tests below expect them under these names.
constexpr EDexResult kNotHeld = static_cast<EDexResult>(23);
constexpr EDexResult kMalformed = static_cast<EDexResult>(24);
constexpr EDexResult kTruncated = static_cast<EDexResult>(25);
constexpr double kTight = 1e-9;
// Writing coordinates to three decimals moves each one by at most 0.0005, so a read-back value
// stays within this.
constexpr double kWritten = 5.0001e-4;  // three decimals of coordinates
constexpr double kAngle = 1e-4;         // degrees, from positions written to three decimals

// A road of every element kind: a line north-east, a spiral into a left curve of radius 400, a
// spiral out; two equations; a profile of each vertex kind.
constexpr const char* kRoad = R"(<Alignments><Alignment name="Main" length="960" staStart="100">
<CoordGeom>
<Line><Start>4500 5000</Start><End>4759.807621135332 5150</End></Line>
<Spiral length="80" radiusStart="INF" radiusEnd="400" rot="ccw" spiType="clothoid">
<Start>4759.807621135332 5150</Start><PI>4806.019859579980 5176.680648305874</PI>
<End>4830.352784728756 5187.652266484913</End></Spiral>
<Curve rot="ccw" radius="400"><Start>4830.352784728756 5187.652266484913</Start>
<Center>4994.770307799261 4823.006029554706</Center><End>5025.301075223637 5221.839167897646</End></Curve>
<Spiral length="80" radiusStart="400" radiusEnd="INF" rot="ccw" spiType="cubicParabola" constant="178.885">
<Start>5025.301075223637 5221.839167897646</Start><PI>5051.915299968832 5219.801842942023</PI>
<End>5104.448515045761 5210.437586977566</End></Spiral>
</CoordGeom>
<StaEquation staInternal="400" staBack="400" staAhead="1000" desc="E1"/>
<StaEquation staInternal="700" staAhead="2000"/>
<Profile name="Main"><ProfAlign name="FG">
<PVI>100 50</PVI><ParaCurve length="100">300 54</ParaCurve>
<UnsymParaCurve lengthIn="40" lengthOut="60">500 50</UnsymParaCurve>
<CircCurve length="80" radius="2000">700 52</CircCurve><PVI>1060 43</PVI>
</ProfAlign></Profile>
</Alignment></Alignments>)";

// Writes the text under name in dir, overwriting any earlier file, and imports it.
LandXmlRun readText(TempDir& dir, const std::string& text, const std::string& name = "road.xml") {
  return importFile(dir.write(name, text));
}

// Checks that the run holds one alignment, then returns the first.
const DexAlignment& onlyAlignment(const LandXmlRun& run) {
  EXPECT_EQ(1, run.dataset().getNumberOfAlignments());
  return *run.dataset().getAlignmentAt(0);
}

// The part is looked up by kind and cast to its class, then dereferenced, so the alignment must
// have a horizontal part.
const DexHorizontalAlignment& horizontalOf(const DexAlignment& alignment) {
  return *dynamic_cast<const DexHorizontalAlignment*>(
      alignment.getAlignmentPart(IDexAlignmentPart::HORIZONTAL_ALIGNMENT));
}

// Like horizontalOf, but for the profile; the alignment must have one.
const DexVerticalAlignment& verticalOf(const DexAlignment& alignment) {
  return *dynamic_cast<const DexVerticalAlignment*>(
      alignment.getAlignmentPart(IDexAlignmentPart::VERTICAL_ALIGNMENT));
}

// Every position and value of every element, by kind, in one list (kind, positions then values).
std::vector<double> valuesOf(const IDexAlignmentObjInterface& element) {
  // The element type comes first, so elements of different kinds already differ at index 0. Having
  // other value counts, they also fail the size check in expectSamePlan.
  std::vector<double> values{static_cast<double>(element.getType())};
  // Positions are pushed as x then y, followed by every data value, the spiral type (-1 for lines
  // and curves), and 1 for a clockwise turn.
  const auto add = [&values](const auto& record, int spiralType, bool clockwise) {
    for (int p = 0; p < record.kNumberOfPositions; ++p) {
      values.push_back(record.getPosition(p).getX());
      values.push_back(record.getPosition(p).getY());
    }
    for (int d = 0; d < record.kNumberOfData; ++d)
      values.push_back(record.getData(d));
    values.push_back(spiralType);
    values.push_back(clockwise ? 1.0 : 0.0);
  };
  // A line has no turn direction, so it always adds false.
  if (const auto* line = dynamic_cast<const DexLine2D*>(&element)) add(*line, -1, false);
  if (const auto* curve = dynamic_cast<const DexCurve*>(&element)) add(*curve, -1, curve->isTurnClockwised());
  if (const auto* spiral = dynamic_cast<const DexSpiral*>(&element))
    add(*spiral, spiral->getSpiralType(), spiral->isTurnClockwised());
  return values;
}

// Elements are compared pairwise in order. Each value may differ by the larger of the tolerance
// and kAngle, so even a tight comparison allows azimuths 1e-4 degrees.
void expectSamePlan(const DexHorizontalAlignment& x, const DexHorizontalAlignment& y, double tolerance) {
  ASSERT_EQ(x.getNumberOfSegments(), y.getNumberOfSegments());
  for (int i = 0; i < x.getNumberOfSegments(); ++i) {
    const std::vector<double> u = valuesOf(*x.getSegmentAt(i));
    const std::vector<double> v = valuesOf(*y.getSegmentAt(i));
    // Differing sizes mean differing element kinds, and ASSERT ends the comparison at the first
    // such element.
    ASSERT_EQ(u.size(), v.size());
    for (std::size_t k = 0; k < u.size(); ++k)
      EXPECT_NEAR(u[k], v[k], std::max(tolerance, kAngle)) << "element " << i << " value " << k;
  }
}

// Compares name, start station, length, plan, equation sets and profile; long sections are
// compared only by their count.
void expectSameRoad(const DexAlignment& a, const DexAlignment& b, double tolerance) {
  EXPECT_EQ(a.getName(), b.getName());
  EXPECT_NEAR(a.getStaStart(), b.getStaStart(), tolerance);
  EXPECT_NEAR(a.getLength(), b.getLength(), tolerance);
  expectSamePlan(horizontalOf(a), horizontalOf(b), tolerance);
  ASSERT_NE(nullptr, a.getStaEquationSet());
  ASSERT_NE(nullptr, b.getStaEquationSet());
  // The equation sets must be equal as wholes through their operator==, with no tolerance.
  EXPECT_TRUE(*a.getStaEquationSet() == *b.getStaEquationSet());
  const DexVerticalAlignment& p = verticalOf(a);
  const DexVerticalAlignment& q = verticalOf(b);
  EXPECT_EQ(p.getName(), q.getName());
  ASSERT_EQ(p.getNumberOfVerticalElements(), q.getNumberOfVerticalElements());
  for (int i = 0; i < p.getNumberOfVerticalElements(); ++i) {
    // Each vertex must keep its kind, and each of its data values must stay within the tolerance.
    EXPECT_EQ(p.getVerticalElementAt(i)->getElementType(), q.getVerticalElementAt(i)->getElementType());
    for (int d = 0; d < DexVerticalElement::kNumberOfDataTypes; ++d)
      EXPECT_NEAR(p.getVerticalElementAt(i)->getData(d), q.getVerticalElementAt(i)->getData(d), tolerance)
          << "vertex " << i << " value " << d;
  }
  EXPECT_EQ(p.getNumberOfLongSections(), q.getNumberOfLongSections());
}

class LandXmlAlignments : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(LandXmlAlignments, ARoadBecomesItsElementsEquationsAndProfileAndRoundTripsSchemaValid) {
  // document wraps the road in a full LandXML document, which is written to road.xml.
  const LandXmlRun run = readText(dir_, document(kRoad));
  EXPECT_EQ(DEX_RESULT_OK, run.result);
  const DexAlignment& road = onlyAlignment(run);
  // The start station and length come exactly from the Alignment attributes.
  EXPECT_EQ(100.0, road.getStaStart());
  EXPECT_EQ(960.0, road.getLength());
  const DexHorizontalAlignment& plan = horizontalOf(road);
  ASSERT_EQ(4, plan.getNumberOfSegments());
  const auto& line = dynamic_cast<const DexLine2D&>(*plan.getSegmentAt(0));
  // Start holds north then east here. The line rises 259.808 north and 150 east, so its length is
  // 300 and its azimuth atan(150 / 259.808) = 30 degrees from north.
  EXPECT_NEAR(30.0, line.getData(DexLine2D::START_AZIMUTH), kTight);
  EXPECT_NEAR(300.0, line.getData(DexLine2D::LENGTH), kTight);
  const auto& in = dynamic_cast<const DexSpiral&>(*plan.getSegmentAt(1));
  EXPECT_EQ(DexSpiral::CLOTHOID, in.getSpiralType());
  EXPECT_FALSE(in.isTurnClockwised());
  EXPECT_EQ(0.0, in.getData(DexSpiral::START_RADIUS));  // INF, the straight end
  EXPECT_EQ(400.0, in.getData(DexSpiral::END_RADIUS));
  EXPECT_NEAR(30.0, in.getData(DexSpiral::START_AZIMUTH), kAngle);
  // The entry spiral turns left by L / 2R = 80 / 800 = 0.1 rad, 5.7296 degrees, so it leaves at 30
  // - 5.7296 = 24.2704.
  EXPECT_NEAR(24.2704, in.getData(DexSpiral::END_AZIMUTH), kAngle);
  EXPECT_NEAR(178.885438, in.getData(DexSpiral::SPIRAL_CONSTANT), 1e-6);  // sqrt(R L) without constant
  const auto& arc = dynamic_cast<const DexCurve&>(*plan.getSegmentAt(2));
  EXPECT_NEAR(400.0, arc.getData(DexCurve::RADIUS), 1e-5);
  EXPECT_NEAR(24.2704, arc.getData(DexCurve::START_AZIMUTH), kAngle);
  EXPECT_NEAR(-28.6479, arc.getData(DexCurve::DEFLECTION), kAngle);  // 200 m of a left turn
  // The curve turns 200 / 400 = 0.5 rad, 28.6479 degrees, with the deflection negative for the ccw
  // turn.
  EXPECT_NEAR(200.0, arc.getData(DexCurve::LENGTH), 1e-4);
  const auto& out = dynamic_cast<const DexSpiral&>(*plan.getSegmentAt(3));
  EXPECT_EQ(DexSpiral::CUBIC_PARABOLA, out.getSpiralType());
  // The cubic parabola keeps its constant attribute exactly as written, while the clothoid's is
  // derived.
  EXPECT_EQ(178.885, out.getData(DexSpiral::SPIRAL_CONSTANT));
  // The station equations form a set of the alignment, the second one's back station completed.
  const DexStaEquationSet* set = road.getStaEquationSet();
  ASSERT_NE(nullptr, set);
  // The plan and the alignment point to one and the same equation set.
  EXPECT_EQ(set, plan.getStaEquationSet());
  // The set takes the alignment's name.
  EXPECT_EQ(L"Main", set->getName());
  ASSERT_EQ(2, set->getNumberOfEquations());
  EXPECT_EQ(L"E1", set->getEquationAt(0)->getName());
  // The second equation gives no staBack, so it is derived from the first: ahead 1000 at internal
  // 400, plus 700 - 400, gives 1300.
  EXPECT_EQ(1300.0, set->getEquationAt(1)->getData(DexStaEquation::STATION_BACK));
  EXPECT_EQ(2000.0, set->getEquationAt(1)->getData(DexStaEquation::STATION_AHEAD));
  // The profile's vertices become vertical elements and long sections with their grades.
  const DexVerticalAlignment& profile = verticalOf(road);
  EXPECT_EQ(L"FG", profile.getName());
  // One expected row per vertex: its vertical-element kind, its long-section kind and its values,
  // with grades in percent.
  struct Case {
    DexVerticalElement::EElementType type;
    DexLongSection::ELSType section;
    double station, level, gradeIn, gradeOut, length, startStation, radius;
  };
  // Grades follow from the levels: 50 to 54 over 200 m is 2, 54 to 50 is -2, 50 to 52 is 1, and 52
  // to 43 over 360 m is -2.5. A symmetric curve starts half its length before its vertex (300 - 50
  // = 250, 700 - 40 = 660), the asymmetric one by its lengthIn (500 - 40 = 460), and its length is
  // 40 + 60.
  const Case cases[] = {
      {DexVerticalElement::VERTEX, DexLongSection::LEVEL_POINT, 100, 50, 0, 2, 0, 100, 0},
      {DexVerticalElement::PARABOLA, DexLongSection::PARABOLA_POINT, 300, 54, 2, -2, 100, 250, 0},
      {DexVerticalElement::ASYMMETRIC_PARABOLA, DexLongSection::PARABOLA_POINT, 500, 50, -2, 1, 100, 460, 0},
      {DexVerticalElement::CIRCULAR_CURVE, DexLongSection::CIRCULAR_POINT, 700, 52, 1, -2.5, 80, 660, 2000},
      {DexVerticalElement::VERTEX, DexLongSection::LEVEL_POINT, 1060, 43, -2.5, 0, 0, 1060, 0},
  };
  ASSERT_EQ(5, profile.getNumberOfVerticalElements());
  ASSERT_EQ(5, profile.getNumberOfLongSections());
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    const DexVerticalElement& element = *profile.getVerticalElementAt(i);
    EXPECT_EQ(c.type, element.getElementType()) << i;
    const double expected[] = {c.station, c.level, c.gradeIn, c.gradeOut, c.startStation, c.radius};
    const int kinds[] = {DexVerticalElement::VERTEX_STATION, DexVerticalElement::VERTEX_LEVEL,
                         DexVerticalElement::GRADE_IN,       DexVerticalElement::GRADE_OUT,
                         DexVerticalElement::START_STATION,  DexVerticalElement::RADIUS};
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(expected[k], element.getData(kinds[k]), kTight) << "vertex " << i << " kind " << kinds[k];
    // Only curves are checked for a curve length.
    if (c.type != DexVerticalElement::VERTEX) {
      EXPECT_EQ(c.length, element.getData(DexVerticalElement::CURVE_LENGTH));
    }
    const DexLongSection& section = *profile.getLongSectionAt(i);
    EXPECT_EQ(c.section, section.getLSType()) << i;
    EXPECT_EQ(c.station, section.getData(DexLongSection::STATION));
    // A long section's grade is the grade out of its vertex.
    EXPECT_NEAR(c.gradeOut, section.getData(DexLongSection::GRADE), kTight);
    // Only parabola long sections point back to their vertical element; the others hold null.
    EXPECT_EQ(c.section == DexLongSection::PARABOLA_POINT ? &element : nullptr, section.getParabola());
  }
  const std::string file = dir_.file("written.xml");
  ASSERT_EQ(DEX_RESULT_OK, exportTo(run, file));
  // validates checks the written file against the schema, and the file's text is printed on
  // failure.
  EXPECT_TRUE(validates(file)) << dex_test::readFile(file);
  const LandXmlRun second = importFile(file);
  EXPECT_EQ(DEX_RESULT_OK, second.result);
  // Read back, the road must match the first read within the written precision.
  expectSameRoad(road, onlyAlignment(second), kWritten);
  // The tool's summary of the roads it read.
  const dex_test::ToolRun info = dex_test::runApart("info '" + file + "'");
  EXPECT_EQ(0, info.exitCode) << info.err;
  // The second equation has no desc and is listed as "1", with the back station derived on
  // reading.
  EXPECT_TRUE(dex_test::contains(
      info.out,
      "alignments: 1\n  \"Main\": stations 100.000 .. 1060.000, station equations \"Main\"\n"
      "    horizontal \"Main\": stations 100.000 .. 1060.000, 4 elements (1 line, 1 curve, 2 spirals, 0 "
      "intersection points), station equations \"Main\"\n"
      "    vertical \"FG\": stations 100.000 .. 1060.000, 5 vertical elements, 5 long sections\n"
      "alignment parts: 1 horizontal, 1 vertical, 0 cross-section sets, 0 road-string sets\n"
      "station-equation sets: 1\n  \"Main\": 2 equations\n"
      "    \"E1\": chainage 400.000, back 400.000, ahead 1000.000\n"
      "    \"1\": chainage 700.000, back 1300.000, ahead 2000.000\n"))
      << info.out;
}

TEST_F(LandXmlAlignments, RealRoadsImportWithTheirCountsAndRoundTrip) {
  struct Case {
    const char* file;
    int alignments, elements, profiles, vertices;
    // footFactor scales the write tolerance for a file whose lengths are in feet.
    double footFactor;
  };
  const Case cases[] = {
      {"landxml/mac999_landxml_road_cl_sample.xml", 1, 5, 0, 0, 1.0},
      {"landxml/crews_subdivision.xml", 6, 29, 6, 31, 0.3048},
  };
  for (const Case& c : cases) {
    const LandXmlRun first = importFile(dex_test::dataFile(c.file));
    const DexDataset& dataset = first.dataset();
    ASSERT_EQ(c.alignments, dataset.getNumberOfAlignments()) << c.file;
    int elements = 0, profiles = 0, vertices = 0;
    for (int a = 0; a < dataset.getNumberOfAlignments(); ++a) {
      const DexAlignment& road = *dataset.getAlignmentAt(a);
      elements += horizontalOf(road).getNumberOfSegments();
      // Only parts that cast to a vertical alignment count as profiles, together with their
      // vertices.
      for (int p = 0; p < road.getNumberOfAlignmentParts(); ++p) {
        const auto* profile = dynamic_cast<const DexVerticalAlignment*>(road.getAlignmentPartAt(p));
        if (profile == nullptr) continue;
        ++profiles;
        vertices += profile->getNumberOfVerticalElements();
      }
    }
    // The three counts are compared as one vector so a failure shows all of them.
    EXPECT_EQ((std::vector{c.elements, c.profiles, c.vertices}), (std::vector{elements, profiles, vertices}))
        << c.file;
    const std::string file = dir_.file("real.xml");
    // The output is removed first, so each export starts without the previous case's file.
    std::remove(file.c_str());
    ASSERT_EQ(DEX_RESULT_OK, exportTo(first, file)) << c.file;
    const LandXmlRun second = importFile(file);
    ASSERT_EQ(c.alignments, second.dataset().getNumberOfAlignments());
    // Only plans are compared after the round trip. The feet file's tolerance is max(0.0005 *
    // 0.3048, 0.0002) = 0.0002, and the metre file's is 0.0005.
    for (int a = 0; a < c.alignments; ++a)
      expectSamePlan(horizontalOf(*dataset.getAlignmentAt(a)),
                     horizontalOf(*second.dataset().getAlignmentAt(a)),
                     std::max(kWritten * c.footFactor, 2 * kAngle));
  }
}

TEST_F(LandXmlAlignments, BadRoadPartsGiveTheirRemarkAndKeepWhatWasRead) {
  // Each case puts one bad part inside CoordGeom or after it. It names the result, the plan
  // elements kept, the first element's type, and the equation and vertex counts left.
  struct Case {
    const char* name;
    std::string geometry;  // inside CoordGeom
    std::string after;     // after CoordGeom
    EDexResult result;
    int elements;
    int firstType;  // of the first element, -1 for none
    int equations;  // -1: no set
    int vertices;
  };
  // A good line, added where a case needs an element to remain after a bad one.
  const std::string line = "<Line><Start>0 0</Start><End>0 10</End></Line>";
  // A curve with zero radius or with its centre on its start still gives one element, a line. A
  // curve with a radius but no centre is read whole, and an unknown spiType keeps the spiral. A
  // line with one number at its start is dropped and the good line after it kept.
  const Case cases[] = {
      {"zero radius", "<Curve rot=\"cw\" radius=\"0\"><Start>0 0</Start><End>0 10</End></Curve>", "",
       kMalformed, 1, ALIGNMENT_OBJ_LINE, -1, 0},
      {"centre on start", "<Curve rot=\"cw\"><Start>0 0</Start><Center>0 0</Center><End>0 10</End></Curve>",
       "", kMalformed, 1, ALIGNMENT_OBJ_LINE, -1, 0},
      {"no centre", "<Curve rot=\"cw\" radius=\"10\"><Start>0 0</Start><End>0 10</End></Curve>", "",
       DEX_RESULT_OK, 1, ALIGNMENT_OBJ_CURVE, -1, 0},
      {"unknown spiType",
       "<Spiral length=\"10\" radiusStart=\"INF\" radiusEnd=\"50\" rot=\"cw\" spiType=\"wobbly\">"
       "<Start>0 0</Start><PI>5 0</PI><End>10 0.3</End></Spiral>",
       "", kMalformed, 1, ALIGNMENT_OBJ_SPIRAL, -1, 0},
      {"too few numbers", "<Line><Start>0</Start><End>0 10</End></Line>" + line, "", kMalformed, 1,
       ALIGNMENT_OBJ_LINE, -1, 0},
      {"equation without staAhead", line, "<StaEquation staInternal=\"5\"/>", kMalformed, 1,
       ALIGNMENT_OBJ_LINE, -1, 0},
      {"equations of one chainage", line,
       "<StaEquation staInternal=\"5\" staAhead=\"9\"/><StaEquation staInternal=\"5\" staAhead=\"20\"/>",
       kMalformed, 1, ALIGNMENT_OBJ_LINE, 1, 0},
      {"profile text", line,
       "<Profile><ProfAlign name=\"P\"><PVI>1</PVI><PVI>2 3</PVI></ProfAlign></Profile>", kMalformed, 1,
       ALIGNMENT_OBJ_LINE, -1, 1},
      {"cross section of another name", line, "<CrossSects><CrossSect sta=\"0\" name=\"X\"/></CrossSects>",
       kNotHeld, 1, ALIGNMENT_OBJ_LINE, -1, 0},
  };
  // Each case's parts go into one alignment of length 10 starting at station 0.
  for (const Case& c : cases) {
    const std::string body = "<Alignments><Alignment name=\"A\" length=\"10\" staStart=\"0\"><CoordGeom>" +
                             c.geometry + "</CoordGeom>" + c.after + "</Alignment></Alignments>";
    const LandXmlRun run = readText(dir_, document(body));
    EXPECT_EQ(c.result, run.result) << c.name;
    const DexAlignment& road = onlyAlignment(run);
    const DexHorizontalAlignment& plan = horizontalOf(road);
    ASSERT_EQ(c.elements, plan.getNumberOfSegments()) << c.name;
    if (c.firstType >= 0) {
      EXPECT_EQ(c.firstType, plan.getSegmentAt(0)->getType()) << c.name;
    }
    // -1 stands for an alignment with no equation set; "equations of one chainage" keeps one of
    // its two equations.
    EXPECT_EQ(c.equations, road.getStaEquationSet() ? road.getStaEquationSet()->getNumberOfEquations() : -1)
        << c.name;
    const auto* profile = dynamic_cast<const DexVerticalAlignment*>(
        road.getAlignmentPart(IDexAlignmentPart::VERTICAL_ALIGNMENT));
    // A PVI of one number is dropped, leaving one vertex in "profile text".
    EXPECT_EQ(c.vertices, profile ? profile->getNumberOfVerticalElements() : 0) << c.name;
  }
}

TEST_F(LandXmlAlignments, ADocumentBrokenInsideARoadKeepsItsElementsEquationsAndProfile) {
  // The break comes inside a long comment, so that the XML reader has handed on all before it.
  std::string whole = document(kRoad);
  // The comment is inserted before CircCurve, so the three vertices before it are read.
  whole.insert(whole.find("<CircCurve"), "<!--" + std::string(65536, '-'));
  // Cutting the last 1000 characters ends the file inside the run of dashes, leaving the comment
  // unclosed.
  const std::string broken = whole.substr(0, whole.size() - 1000);
  const LandXmlRun run = readText(dir_, broken);
  // The run reports the early end but keeps what it read.
  EXPECT_EQ(kTruncated, run.result);
  const DexAlignment& road = onlyAlignment(run);
  // The plan and equations come before the profile in the text and arrive whole.
  EXPECT_EQ(4, horizontalOf(road).getNumberOfSegments());
  ASSERT_NE(nullptr, road.getStaEquationSet());
  EXPECT_EQ(2, road.getStaEquationSet()->getNumberOfEquations());
  EXPECT_EQ(3, verticalOf(road).getNumberOfVerticalElements());
}

TEST_F(LandXmlAlignments, IntersectionPointsAreCountedAndLongSectionsWrittenWithoutElements) {
  // A run whose model is built by hand rather than read.
  LandXmlRun run;
  run.loader->initIEData(settingsFor({ROADS}));
  auto* plan = new DexHorizontalAlignment();
  plan->setName(L"H");
  // The intersection point goes first. LandXML writes none, so the export gives kNotHeld and the
  // read-back plan holds only the line.
  plan->addSegment(new DexIntersectionPoint(true));
  auto* line = new DexLine2D();
  line->setPosition(DexLine2D::END_POINT, 10.0, 0.0);
  line->setData(DexLine2D::LENGTH, 10.0);
  plan->addSegment(line);
  auto* profile = new DexVerticalAlignment();
  profile->setName(L"V");
  // Two long sections and no vertical elements: levels 5 and 6, 10 m apart.
  for (const auto& [station, level] : {std::pair{0.0, 5.0}, {10.0, 6.0}}) {
    auto* section = new DexLongSection(DexLongSection::LEVEL_POINT);
    section->setData(DexLongSection::STATION, station);
    section->setData(DexLongSection::LEVEL, level);
    profile->addLongSection(section);
  }
  // The parts are added to the alignment-parts dictionary and also set on the road.
  run.data().getIEAlignmentPartsDictionary()->addAlignmentPart(plan);
  run.data().getIEAlignmentPartsDictionary()->addAlignmentPart(profile);
  auto* road = new DexAlignment();
  road->setName(L"R");
  road->setAlignmentPart(plan);
  road->setAlignmentPart(profile);
  run.dataset().add(road);
  const std::string file = dir_.file("parts.xml");
  EXPECT_EQ(kNotHeld, exportTo(run, file));
  const LandXmlRun read = importFile(file);
  EXPECT_EQ(1, horizontalOf(onlyAlignment(read)).getNumberOfSegments());
  const DexVerticalAlignment& back = verticalOf(onlyAlignment(read));
  ASSERT_EQ(2, back.getNumberOfVerticalElements());
  // The grade out of the first vertex is (6 - 5) / 10 = 10 percent, so the profile was written
  // from the long sections.
  EXPECT_NEAR(10.0, back.getVerticalElementAt(0)->getData(DexVerticalElement::GRADE_OUT), kTight);
}

// ---- Cross sections --------------------------------------------------------------------------------

// Three stations: existing ground with a gap and a design surface, the same design surface (shared),
// and a design surface of another shape under that name.
constexpr const char* kSections = R"(<CrossSects name="XS">
<CrossSect sta="120" areaCut="3.5"><CrossSectSurf name="EG"><PntList2D>-10 49.5 0 50 10 49.8</PntList2D>
<PntList2D>15 49 20 48.5</PntList2D></CrossSectSurf>
<DesignCrossSectSurf name="FG" side="right"><CrossSectPnt code="KS">-6 50.2</CrossSectPnt>
<CrossSectPnt code="CL">0 50.35</CrossSectPnt><CrossSectPnt name="edge">6 50.2</CrossSectPnt></DesignCrossSectSurf>
</CrossSect>
<CrossSect sta="200"><DesignCrossSectSurf name="FG" side="right"><CrossSectPnt code="KS">-6 50.2</CrossSectPnt>
<CrossSectPnt code="CL">0 50.35</CrossSectPnt><CrossSectPnt name="edge">6 50.2</CrossSectPnt></DesignCrossSectSurf>
</CrossSect>
<CrossSect sta="300.5"><DesignCrossSectSurf name="FG"><CrossSectPnt>-7 51</CrossSectPnt>
<CrossSectPnt>7 51</CrossSectPnt></DesignCrossSectSurf></CrossSect>
</CrossSects>)";

// Builds alignment A on a 500 m line. Text can go into the alignment after CoordGeom, inside
// CoordGeom, or into Alignments after the alignment.
std::string roadWith(const std::string& inAlignment, const std::string& inCoordGeom = "",
                     const std::string& inAlignments = "") {
  return "<Alignments><Alignment name=\"A\" length=\"500\" staStart=\"0\"><CoordGeom><Line><Start>0 0</Start>"
         "<End>500 0</End></Line>" +
         inCoordGeom + "</CoordGeom>" + inAlignment + "</Alignment>" + inAlignments + "</Alignments>";
}

// Null when the alignment has no cross-section set, which the bad-input cases rely on.
const DexCrossSectionSet* sectionsOf(const DexAlignment& alignment) {
  return dynamic_cast<const DexCrossSectionSet*>(
      alignment.getAlignmentPart(IDexAlignmentPart::CROSS_SECTION_SET));
}

// A set as text, three decimals: "sta: name kind side (offset height code) ..." per cross section.
std::vector<std::string> describe(const DexCrossSectionSet& set) {
  using dex_test::fixedText;
  // The first line is the set's name. Each further line is one station, with every template's
  // name, its two template values and its points.
  std::vector<std::string> lines{dex_test::narrow(set.getName().view())};
  for (int i = 0; i < set.getNumberOfCrossSections(); ++i) {
    const DexCrossSection& section = *set.getCrossSectionAt(i);
    std::string line = fixedText(section.getSta(), 3) + ":";
    for (int t = 0; t < section.getNumberOfRoadTemplates(); ++t) {
      const DexRoadTemplate& shape = *section.getRoadTemplateAt(t);
      line += " " + dex_test::narrow(shape.getName().view()) + " " +
              fixedText(shape.getData(DexRoadTemplate::TEMPLATE_VALUE_1), 0) + " " +
              fixedText(shape.getData(DexRoadTemplate::TEMPLATE_VALUE_2), 0);
      for (int k = 0; k < shape.getNumberOfSegments(); ++k) {
        const DexTemplateSegment& segment = *shape.getSegmentAt(k);
        line += " (" + fixedText(segment.getData(DexTemplateSegment::OFFSET), 3) + " " +
                fixedText(segment.getData(DexTemplateSegment::HEIGHT), 3) + " " +
                dex_test::narrow(segment.getName().view()) + ")";
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// A templates dictionary attached before the import sets the offset and height convention the
// templates are held in. With null the default dictionary is used.
LandXmlRun importInto(const std::string& path, DexRoadTemplatesDictionary* templates) {
  LandXmlRun run;
  run.loader->initIEData(everyKind());
  if (templates != nullptr) run.data().attachIERoadTemplatesDictionary(templates);
  run.result = run.loader->importInTheSameThread(dex_test::widen(path).c_str(), landXml(), nullptr);
  return run;
}

TEST_F(LandXmlAlignments, CrossSectionsShareTemplatesAndRoundTripSchemaValidInEitherTemplateConvention) {
  // EG's second point list becomes "EG 120", its station joined to the name. The differently
  // shaped FG at 300.5 becomes "FG 300.5", while the FG at 200 reuses the one from 120.
  const std::vector<std::string> expected = {
      "XS",
      "120.000: EG 1 0 (-10.000 49.500 ) (0.000 50.000 ) (10.000 49.800 ) EG 120 1 0 (15.000 49.000 ) "
      "(20.000 48.500 ) FG 0 2 (-6.000 50.200 KS) (0.000 50.350 CL) (6.000 50.200 edge)",
      "200.000: FG 0 2 (-6.000 50.200 KS) (0.000 50.350 CL) (6.000 50.200 edge)",
      "300.500: FG 300.5 0 0 (-7.000 51.000 ) (7.000 51.000 )"};
  const std::string source = dir_.write("sections.xml", document(roadWith(kSections)));
  const LandXmlRun run = importFile(source);
  EXPECT_EQ(DEX_RESULT_OK, run.result);
  const DexCrossSectionSet* set = sectionsOf(onlyAlignment(run));
  ASSERT_NE(nullptr, set);
  EXPECT_EQ(expected, describe(*set));
  // Same pointer: the identical design surface at 200 shares the template from 120.
  EXPECT_EQ(set->getCrossSectionAt(0)->getRoadTemplateAt(2), set->getCrossSectionAt(1)->getRoadTemplateAt(0));
  EXPECT_TRUE(set->isTemplateUsed(L"FG 300.5"));
  EXPECT_EQ(120.0, set->getStaStart());
  // The length runs from the first station to the last, 300.5 - 120 = 180.5.
  EXPECT_EQ(180.5, set->getLength());
  const DexRoadTemplatesDictionary& templates = *run.data().getIERoadTemplatesDictionary();
  // EG, EG 120, FG and FG 300.5.
  EXPECT_EQ(4, templates.getNumberOfRoadTemplates());
  // The default dictionary holds central offsets and absolute heights.
  EXPECT_TRUE(templates.areCentralOffsetsUsed() && templates.areAbsHeightsUsed());
  struct Case {
    bool central, absolute;
    std::vector<double> firstDesign;  // offsets and heights of FG as the dictionary holds them
  };
  // In the sequential convention each point after the first holds the step from the one before.
  // Offsets are 0 - (-6) = 6 and 6 - 0 = 6, heights 50.35 - 50.2 = 0.15 and 50.2 - 50.35 = -0.15,
  // and the first point stays absolute.
  const Case cases[] = {
      {true, true, {-6, 50.2, 0, 50.35, 6, 50.2}},
      {false, false, {-6, 50.2, 6, 0.15, 6, -0.15}},
  };
  for (const Case& c : cases) {
    // Each convention reads the same source into its own dictionary.
    const LandXmlRun first = importInto(source, new DexRoadTemplatesDictionary(c.central, c.absolute));
    const DexRoadTemplate& design =
        *sectionsOf(onlyAlignment(first))->getCrossSectionAt(0)->getRoadTemplateAt(2);
    std::vector<double> held;
    for (int k = 0; k < design.getNumberOfSegments(); ++k) {
      held.push_back(design.getSegmentAt(k)->getData(DexTemplateSegment::OFFSET));
      held.push_back(design.getSegmentAt(k)->getData(DexTemplateSegment::HEIGHT));
    }
    for (std::size_t k = 0; k < held.size(); ++k)
      EXPECT_NEAR(c.firstDesign[k], held[k], kTight) << c.central << " value " << k;
    const std::string file = dir_.file(c.central ? "central.xml" : "sequential.xml");
    ASSERT_EQ(DEX_RESULT_OK, exportTo(first, file));
    EXPECT_TRUE(validates(file)) << dex_test::readFile(file);
    const LandXmlRun second = importFile(file);
    EXPECT_EQ(DEX_RESULT_OK, second.result);
    // Written in either convention, the sections read back to the same text, so the held values
    // become the same LandXML offsets and heights again.
    EXPECT_EQ(expected, describe(*sectionsOf(onlyAlignment(second)))) << dex_test::readFile(file);
    EXPECT_EQ(4, second.data().getIERoadTemplatesDictionary()->getNumberOfRoadTemplates());
  }
}

TEST_F(LandXmlAlignments, ACrossSectionAtAStationWrittenBeforeIsCountedAndLeftOut) {
  const LandXmlRun run = readText(dir_, document(roadWith(kSections)));
  auto* set =
      dynamic_cast<DexCrossSectionSet*>(run.data().getIEAlignmentPartsDictionary()->getAlignmentPartAt(
          IDexAlignmentPart::CROSS_SECTION_SET, 0));
  // A copy of the station-200 section, moved by 0.0001.
  auto* again = new DexCrossSection(*set->getCrossSectionAt(1));
  again->setSta(200.0001);  // 200.000 as written
  set->addCrossSection(again);
  const std::string file = dir_.file("twice.xml");
  // Written to three decimals, the copy would repeat station 200.000, so the writer leaves it out
  // and reports kNotHeld; three sections come back.
  EXPECT_EQ(kNotHeld, exportTo(run, file));
  EXPECT_EQ(3, sectionsOf(onlyAlignment(importFile(file)))->getNumberOfCrossSections());
}

TEST_F(LandXmlAlignments, BadCrossSectionsGiveTheirRemarkAndKeepWhatWasRead) {
  // Where the CrossSects text goes: after CoordGeom in the alignment, inside CoordGeom, inside
  // Alignments after the alignment, or after the whole Alignments element.
  enum Where { ALIGNMENT, COORD_GEOM, ALIGNMENTS, ROOT };
  struct Case {
    const char* name;
    Where where;
    std::string body;
    // Whether the settings ask for every kind or only for horizontal alignments.
    bool asked;
    EDexResult result;
    int sections;  // -1: no cross-section set
    // Summed over the first template of each section.
    int segments;
  };
  const std::string good = "<CrossSectPnt>1 2</CrossSectPnt>";
  const auto design = [](const std::string& points) {
    return "<CrossSects><CrossSect sta=\"10\"><DesignCrossSectSurf name=\"D\">" + points +
           "</DesignCrossSectSurf></CrossSect></CrossSects>";
  };
  const auto ground = [](const std::string& list) {
    return "<CrossSects><CrossSect sta=\"10\"><CrossSectSurf name=\"E\"><PntList2D>" + list +
           "</PntList2D></CrossSectSurf></CrossSect></CrossSects>";
  };
  // A section with no sta but a good point, then an empty section at 5; only the second is kept.
  const std::string noSta = "<CrossSects><CrossSect><DesignCrossSectSurf>" + good +
                            "</DesignCrossSectSurf></CrossSect><CrossSect sta=\"5\"/></CrossSects>";
  // A point of one value, three values or words is dropped and the good point after it kept, and a
  // slope-distance point is not held. Ground lists that are odd or hold a word keep their first
  // pair. A sta that is no number keeps the set but drops the section. CrossSects outside the
  // alignment, or not asked for, give no set.
  const Case cases[] = {
      {"one value", ALIGNMENT, design("<CrossSectPnt>5</CrossSectPnt>" + good), true, kMalformed, 1, 1},
      {"not numbers", ALIGNMENT, design("<CrossSectPnt>a b</CrossSectPnt>" + good), true, kMalformed, 1, 1},
      {"three values", ALIGNMENT, design("<CrossSectPnt>1 2 3</CrossSectPnt>" + good), true, kMalformed, 1,
       1},
      {"slope distance", ALIGNMENT, design("<CrossSectPnt dataFormat=\"Slope Distance\">1 2</CrossSectPnt>"),
       true, kNotHeld, 1, 0},
      {"odd list", ALIGNMENT, ground("1 2 3"), true, kMalformed, 1, 1},
      {"word in a list", ALIGNMENT, ground("1 2 x 4"), true, kMalformed, 1, 1},
      {"no sta", ALIGNMENT, noSta, true, kMalformed, 1, 0},
      {"sta not a number", ALIGNMENT, "<CrossSects><CrossSect sta=\"ten\"/></CrossSects>", true, kMalformed,
       0, 0},
      {"in CoordGeom", COORD_GEOM, design(good), true, kNotHeld, -1, 0},
      {"in Alignments", ALIGNMENTS, design(good), true, kNotHeld, -1, 0},
      {"at the root", ROOT, design(good), true, kNotHeld, -1, 0},
      {"not asked for", ALIGNMENT, design(good), false, DEX_RESULT_OK, -1, 0},
  };
  for (const Case& c : cases) {
    // ROOT appends the text after the whole Alignments element; the other places go through
    // roadWith.
    const std::string body =
        c.where == ROOT ? roadWith("") + c.body
                        : roadWith(c.where == ALIGNMENT ? c.body : "", c.where == COORD_GEOM ? c.body : "",
                                   c.where == ALIGNMENTS ? c.body : "");
    const LandXmlRun run = importFile(dir_.write("bad.xml", document(body)),
                                      c.asked ? everyKind() : settingsFor({H_ALIGNMENTS}));
    EXPECT_EQ(c.result, run.result) << c.name;
    const DexCrossSectionSet* set = sectionsOf(onlyAlignment(run));
    EXPECT_EQ(c.sections, set != nullptr ? set->getNumberOfCrossSections() : -1) << c.name;
    int segments = 0;
    for (int i = 0; set != nullptr && i < set->getNumberOfCrossSections(); ++i) {
      // Only the first template of each section counts toward segments.
      const DexRoadTemplate* shape = set->getCrossSectionAt(i)->getRoadTemplateAt(0);
      segments += shape != nullptr ? shape->getNumberOfSegments() : 0;
    }
    EXPECT_EQ(c.segments, segments) << c.name;
  }
}

// ---- What the format carries --------------------------------------------------------------------------

TEST_F(LandXmlAlignments, ProfilesAreWrittenFromTheDescriptionAndCurvesTheFormatCarries) {
  using P = DexFormat::EParameterName;
  // Each case writes the same road with a format built from the registry row but with its own
  // parameters, then reads the file back.
  struct Case {
    const char* name;
    DexFlags<P> parameters;
    EDexResult result;
    std::vector<int> types;  // of the vertical elements read back; empty: no profile written
    double radius1;          // of the vertex at 300
  };
  // Short names for the vertex kinds expected back.
  constexpr int V = DexVerticalElement::VERTEX, PB = DexVerticalElement::PARABOLA,
                A = DexVerticalElement::ASYMMETRIC_PARABOLA, C = DexVerticalElement::CIRCULAR_CURVE;
  // The extra long section at 1200 comes back only in the registry row's run, as a sixth vertex.
  // Without arcs the circular curve returns as a parabola, and with only arcs both parabolas
  // return as circular curves. Without V_ALIGNMENT_SUPPORT_VERTICAL_ELEMENTS no profile comes
  // back.
  const Case cases[] = {
      {"the registry row", landXml()->getParameters(), DEX_RESULT_OK, {V, PB, A, C, V, V}, 0},
      {"elements",
       {P::V_ALIGNMENT_SUPPORT_ARCS, P::V_ALIGNMENT_SUPPORT_VERTICAL_ELEMENTS},
       DEX_RESULT_OK,
       {V, PB, A, C, V},
       0},
      {"no arcs", {P::V_ALIGNMENT_SUPPORT_VERTICAL_ELEMENTS}, kNotHeld, {V, PB, A, PB, V}, 0},
      {"only arcs",
       {P::V_ALIGNMENT_SUPPORTS_ONLY_ARCS, P::V_ALIGNMENT_SUPPORT_VERTICAL_ELEMENTS},
       kNotHeld,
       {V, C, C, C, V},
       2500},
      {"no description", {P::V_ALIGNMENT_SUPPORT_ARCS}, kNotHeld, {}, 0},
  };
  const LandXmlRun road = readText(dir_, document(kRoad));
  // The profile is taken from the alignment-parts dictionary by kind and index 0.
  auto* profile =
      dynamic_cast<DexVerticalAlignment*>(road.data().getIEAlignmentPartsDictionary()->getAlignmentPartAt(
          IDexAlignmentPart::VERTICAL_ALIGNMENT, 0));
  auto* extra = new DexLongSection(DexLongSection::LEVEL_POINT);  // only the long sections have it
  extra->setData(DexLongSection::STATION, 1200.0);
  extra->setData(DexLongSection::LEVEL, 40.0);
  profile->addLongSection(extra);
  const DexFormat& registry = *landXml();
  for (const Case& c : cases) {
    // A format equal to the registry row in every field shown, except two empty lists and the
    // case's parameters.
    const DexFormat format(registry.getGuid(), registry.getName(), registry.getDataDirections(),
                           registry.getDllName(true), registry.getDllName(false), registry.getTitle(),
                           registry.getExtension(false), registry.getFilterExtension(), {}, {},
                           registry.getDataTypes(), registry.getDistanceUnits(), registry.getAngleUnits(),
                           c.parameters);
    const std::string file = dir_.file(std::string(c.name) + ".xml");
    // Every case exports the same road, so the extra long section is present each time.
    EXPECT_EQ(c.result, road.loader->exportInTheSameThread(dex_test::widen(file).c_str(), &format, nullptr))
        << c.name;
    const LandXmlRun back = importFile(file);
    const auto* read = dynamic_cast<const DexVerticalAlignment*>(
        onlyAlignment(back).getAlignmentPart(IDexAlignmentPart::VERTICAL_ALIGNMENT));
    std::vector<int> types;
    for (int i = 0; read != nullptr && i < read->getNumberOfVerticalElements(); ++i)
      types.push_back(read->getVerticalElementAt(i)->getElementType());
    EXPECT_EQ(c.types, types) << c.name;
    // The parabola of length 100 at 300 changes grade from 2 to -2 percent, so a circle of the
    // same length has radius 100 / 0.04 = 2500.
    if (c.radius1 > 0.0) {
      EXPECT_NEAR(c.radius1, read->getVerticalElementAt(1)->getData(DexVerticalElement::RADIUS), 1e-3)
          << c.name;
    }
  }
}

}  // namespace
