// The model written as LandXML 1.2 through the loader and the shipped export plug-in, checked against
// the schema and read back.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "LandXmlFixture.h"
#include "ieObjects/IEArcs.h"
#include "ieObjects/IECodesDataInterface.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEObjectList.h"
#include "ieObjects/IEParcel.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERegion.h"
#include "ieObjects/IETextLabel.h"
#include "support/LogCapture.h"

namespace {

using namespace landxml_test;
using dex_test::TempDir;

constexpr EDexResult kNotHeld = static_cast<EDexResult>(23);
// Three written decimals keep a coordinate to half a millimetre; bulges follow from rounded centres.
constexpr double kWritten = 5.0001e-4;
constexpr double kBulge = 1e-3;

// ---- A dataset with one of everything the plug-in writes ------------------------------------------

DexDesignPoint* addPoint(DexData& data, const wchar_t* name, double x, double y, double z,
                         const wchar_t* code = nullptr) {
  // The point is created first and any code is attached after it. If addCodeDescription returns
  // false, the new description is deleted. The lookup by code then fetches whichever description
  // the dictionary holds under that code. This lets two points share one code without a second
  // description.
  auto* point = new DexDesignPoint();
  point->setName(name);
  point->setCoords(x, y, z);
  if (code != nullptr) {
    auto* description = new DexCodeDescription(code);
    if (!data.getIEDataDictionary()->addCodeDescription(description)) {
      delete description;
    }
    auto* value = new DexCodeValues(data.getIEDataDictionary()->findCodeDiscription(code));
    point->addCode(value);
  }
  data.getCurDataset()->add(point);
  return point;
}

// Builds a station by value for addStation.
DexStation station(double x, double y, double z, double bulge = 0.0) {
  DexStation s;
  s.setPosition(x, y, z);
  s.setBulge(bulge);
  return s;
}

// Adds points, open and closed lines, a point-based line, a surface with a breakline, a parcel
// with its region and an object list, all to the current dataset.
void fillModel(DexData& data) {
  DexDataset& dataset = *data.getCurDataset();
  // Four decimals on K1 let the units test see rounding, for example 5000.1234 written with three
  // decimals becomes 5000.123.
  DexDesignPoint* kerb = addPoint(data, L"K1", 5000.1234, 2000.5678, 101.25, L"EP");
  kerb->getCode(0)->addCodeString(L"1");
  kerb->getCode(0)->insertAttr(L"Material", L"Stone");
  DexStation notes = kerb->getStation();
  // The notes hold &, quotes and angle brackets, which must be escaped in XML and still compare
  // equal after reading back.
  notes.setNotes(L"kerb & \"corner\" <north>");
  notes.addPointAttr(7);  // "existing"
  // notes is a local copy of the station, so it has to be set back on the point or the notes and
  // attribute are lost.
  kerb->setStation(notes);
  // The non-ASCII name and the missing height exercise text encoding and the undefined-height path
  // of expectSameStation.
  DexDesignPoint* gate = addPoint(data, L"Tor Ü", 5010.0, 2010.0, kNoValue, L"GATE");
  DexDesignPoint* centre = addPoint(data, L"C1", 4990.0, 1990.0, kNoValue);

  auto* road = new DexPolyLine(false);
  road->setName(L"Road edge");
  // Nonzero bulges on the first two nodes make the line carry arcs, compared later to kBulge.
  road->addStation(station(5000, 2000, 100, 0.25));
  road->addStation(station(5000, 2050, 101, -1.0));
  road->addStation(station(5030, 2050, 102));
  dataset.add(road);
  auto* pad = new DexPolyLine(false);
  pad->setName(L"Pad");
  pad->setCloseStatus(true);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}})
    pad->addStation(station(x, y, kNoValue));
  dataset.add(pad);
  // Built with true, this line references the points K1 and C1 rather than holding stations, and
  // isUsingPoints is compared after reading back.
  auto* fence = new DexPolyLine(true);
  fence->setName(L"Fence");
  fence->addPoint(kerb);
  fence->addPoint(centre);
  dataset.add(fence);

  auto* surface = new DexSurface();
  surface->setName(L"EG");
  for (const auto& [x, y, z] :
       {std::tuple{0.0, 0.0, 1.0}, {0.0, 10.0, 2.0}, {10.0, 10.0, 3.0}, {10.0, 0.0, 2.5}})
    surface->addPosition(DexPosition3D(x, y, z));
  // Each triangle lists three indices into the four positions added above, so both triangles share
  // the diagonal from position 0 to position 2.
  for (const auto& corners : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
    auto* triangle = new DexTriangle();
    triangle->setPositions(corners.data());
    surface->addTriangle(triangle);
  }
  // The breakline goes into the dataset and into the surface, and its type 2 is checked again
  // after reading back.
  auto* ridge = new DexBreakline(L"EG");
  ridge->setName(L"ridge");
  ridge->setBreaklineType(2);
  ridge->addStation(station(0, 0, 1));
  ridge->addStation(station(10, 10, 3));
  dataset.add(ridge);
  surface->addBreakline(ridge);
  dataset.add(surface);

  auto* alignment = new DexHorizontalAlignment();
  alignment->setName(L"Lot 1");
  data.getIEAlignmentPartsDictionary()->addAlignmentPart(alignment);
  // Parcel, alignment and region all carry the name "Lot 1", and expectSameContent pairs parcel p
  // with region p by index.
  auto* parcel = new DexParcel();
  parcel->setName(L"Lot 1");
  parcel->setCentralPoint(centre);
  parcel->setHAlignment(alignment);
  dataset.add(parcel);
  auto* boundary = new DexRegion();
  boundary->setName(L"Lot 1");
  boundary->setRegionType(1);
  boundary->addVertex(DexPositionWithBulge(4980, 1980, 0, 0));
  boundary->addVertex(DexPositionWithBulge(4980, 2000, 0, 0.4));
  boundary->addVertex(DexPositionWithBulge(5000, 2000, 0, 0));
  dataset.addRegion(boundary);

  // The list holds only the gate, so one object is expected in it after reading back.
  auto* control = new DexObjectList();
  control->setName(L"Control");
  control->addObject(gate);
  dataset.addObjectList(control);
}

// Builds a comparable text for a point's codes. Each code gives "[name" followed by ":string" for
// each code string, ";attr" for each attribute, then "]". A point without codes, such as C1, gives
// an empty string.
std::wstring codesOf(const DexDesignPoint& point) {
  std::wstring text;
  for (int c = 0; c < point.getNumberOfCodes(); ++c) {
    const DexCodeValues& code = *point.getCode(c);
    text += L"[" + std::wstring(code.getDescription()->getName().view());
    for (int s = 0; s < code.getNumberOfTheCodeStrings(); ++s)
      text += L":" + std::wstring(code.getCodeStringAt(s).view());
    for (int a = 0; a < code.getNumberOfAttrs(); ++a)
      text += L";" + std::wstring(code.getAttrAt(a).view());
    text += L"]";
  }
  return text;
}

// X and Y are compared even when horizontal coordinates are undefined. Z is compared only when
// both stations have a height, since a missing height has no value to match.
void expectSameStation(const DexStation& a, const DexStation& b, double tolerance, const std::string& what) {
  EXPECT_EQ(a.isHorizCoordsDefined(), b.isHorizCoordsDefined()) << what;
  EXPECT_NEAR(a.getX(), b.getX(), tolerance) << what;
  EXPECT_NEAR(a.getY(), b.getY(), tolerance) << what;
  EXPECT_EQ(a.isHeightDefined(), b.isHeightDefined()) << what;
  if (a.isHeightDefined() && b.isHeightDefined()) {
    EXPECT_NEAR(a.getZ(), b.getZ(), tolerance) << what;
  }
}

// Every point, code, line, arc, triangle and parcel of first is in second, to tolerance.
void expectSameContent(const DexDataset& first, const DexDataset& second, double tolerance) {
  // An ASSERT in a void function returns at once, so nothing below runs when the counts differ.
  ASSERT_EQ(countsOf(first), countsOf(second));
  // The objects come back in their order: points, plan features, then breaklines with their surfaces.
  for (int i = 0; i < first.getNumberOfElements(OBJECT_TYPE_ALL, 2); ++i) {
    const DexObject* const x = first.getObjectAt(i);
    const DexObject* const y = second.getObjectAt(i);
    const std::string what = "object " + std::to_string(i);
    // Only points and polylines are compared one by one here. Any other kind of object at index i
    // passes without checks.
    if (const auto* point = dynamic_cast<const DexDesignPoint*>(x)) {
      const auto* other = dynamic_cast<const DexDesignPoint*>(y);
      ASSERT_NE(nullptr, other) << what;
      EXPECT_EQ(point->getName(), other->getName()) << what;
      EXPECT_EQ(codesOf(*point), codesOf(*other)) << what;
      EXPECT_EQ(point->getStation().getNotes(), other->getStation().getNotes()) << what;
      EXPECT_EQ(point->getStation().getStationAttrs(), other->getStation().getStationAttrs()) << what;
      expectSameStation(point->getStation(), other->getStation(), tolerance, what);
    } else if (const auto* line = dynamic_cast<const DexPolyLine*>(x)) {
      const auto* other = dynamic_cast<const DexPolyLine*>(y);
      ASSERT_NE(nullptr, other) << what;
      EXPECT_EQ(line->getName(), other->getName()) << what;
      EXPECT_EQ(line->isClosed(), other->isClosed()) << what;
      EXPECT_EQ(line->isUsingPoints(), other->isUsingPoints()) << what;
      ASSERT_EQ(line->getNumberOfNodes(), other->getNumberOfNodes()) << what;
      for (int n = 0; n < line->getNumberOfNodes(); ++n) {
        expectSameStation(line->getNodeStation(n), other->getNodeStation(n), tolerance, what);
        EXPECT_NEAR(line->getNodeBulge(n), other->getNodeBulge(n), kBulge) << what << " node " << n;
      }
    }
  }
  // Surfaces are compared by position heights, triangle equality and the number of breaklines
  // only.
  for (int s = 0; s < first.getNumberOfSurfaces(); ++s) {
    const DexSurface& x = *first.getSurfaceAt(s);
    const DexSurface& y = *second.getSurfaceAt(s);
    EXPECT_EQ(x.getName(), y.getName());
    for (int p = 0; p < x.getNumberOfPositions(); ++p)
      EXPECT_NEAR(x.getPositionAt(p).getZ(), y.getPositionAt(p).getZ(), tolerance);
    for (int t = 0; t < x.getNumberOfTriangles(); ++t)
      EXPECT_EQ(*x.getTriangleAt(t), *y.getTriangleAt(t)) << "triangle " << t;
    EXPECT_EQ(x.getNumberOfBreaklines(), y.getNumberOfBreaklines());
  }
  for (int p = 0; p < first.getNumberOfParcels(); ++p) {
    const DexParcel& x = *first.getParcelAt(p);
    const DexParcel& y = *second.getParcelAt(p);
    EXPECT_EQ(x.getName(), y.getName());
    expectSameStation(x.getCentralPoint()->getStation(), y.getCentralPoint()->getStation(), tolerance,
                      "centre");
    // Regions are indexed by the parcel counter, so region p must belong to parcel p in both
    // datasets. Only X and bulge of each vertex are compared.
    const DexRegion& u = *first.getRegionAt(p);
    const DexRegion& v = *second.getRegionAt(p);
    ASSERT_EQ(u.getVerticesCount(), v.getVerticesCount());
    for (std::size_t i = 0; i < u.getVerticesCount(); ++i) {
      EXPECT_NEAR(u.getVertexAt(i).getX(), v.getVertexAt(i).getX(), tolerance);
      EXPECT_NEAR(u.getVertexAt(i).getBulge(), v.getVertexAt(i).getBulge(), kBulge);
    }
  }
}

class LandXmlExport : public ::testing::Test {
 protected:
  // stopProcess_ is static and one test sets it to true. Without this reset, every later export in
  // the run would stop.
  void TearDown() override { DexData::stopProcess_ = false; }

  // The settings reach the loader before the model is filled. The default everyKind() is the
  // settings the first test writes under.
  LandXmlRun modelRun(const DexSettings& settings = everyKind()) {
    LandXmlRun run;
    run.loader->initIEData(settings);
    fillModel(run.data());
    return run;
  }

  TempDir dir_;
};

// Objects LandXML cannot carry are counted and the rest is written; the written document is not
// overwritten without a yes.
TEST_F(LandXmlExport, TheModelWritesAValidDocumentThatReadsBackWholeButForWhatLandXmlCannotCarry) {
  const dex_test::LogCapture log;
  const LandXmlRun written = modelRun();
  // A text label, a bare arc and a one-station polyline are the three objects the log line counts
  // as not written.
  auto* label = new DexTextLabel();
  label->setText(L"note");
  written.dataset().add(label);
  written.dataset().add(new DexArc());
  auto* single = new DexPolyLine(false);
  single->addStation(station(1, 2, 3));
  written.dataset().add(single);
  const std::string file = dir_.file("model.xml");
  // kNotHeld is what the export returns when it writes the document but leaves objects out.
  ASSERT_EQ(kNotHeld, exportTo(written, file));
  EXPECT_EQ(1, log.countMessage(L"3 objects LandXML cannot carry were not written"));
  EXPECT_TRUE(validates(file)) << dex_test::readFile(file);
  const LandXmlRun read = importFile(file);
  EXPECT_EQ(DEX_RESULT_OK, read.result);
  // The read-back is compared with a fresh model, not with written, because written also holds the
  // three objects left out.
  expectSameContent(modelRun().dataset(), read.dataset(), kWritten);
  EXPECT_EQ(1, read.dataset().findObjectListByName(L"Control")->getNumberOfObjects());
  EXPECT_EQ(2, read.dataset().getSurfaceAt(0)->getBreaklineAt(0)->getBreaklineType());
  const std::string before = dex_test::readFile(file);
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, exportTo(read, file));  // no message box: the host's "no"
  // The refused export must leave the first document byte for byte as it was.
  EXPECT_EQ(before, dex_test::readFile(file));
}

TEST_F(LandXmlExport, ARealSubdivisionRoundTripsToTheWrittenDecimals) {
  const LandXmlRun first = importFile(dex_test::dataFile("landxml/crews_subdivision.xml"));
  const std::string file = dir_.file("subdivision.xml");
  ASSERT_EQ(DEX_RESULT_OK, exportTo(first, file));
  const LandXmlRun second = importFile(file);
  EXPECT_EQ(DEX_RESULT_OK, second.result);
  // Half a thousandth of a foot is about 0.00015 m, which is the accepted error in metres.
  expectSameContent(first.dataset(), second.dataset(), kWritten * 0.3048);  // written in feet
}

TEST_F(LandXmlExport, CoordinatesAreWrittenInTheSettingsUnitsAndDecimals) {
  struct Case {
    EDistUnits units;
    std::array<int, 3> decimals;
    const char* unitsElement;
    const char* point;  // of the point K1 of the model, N E Z
  };
  // The expected numbers are K1 converted and rounded per coordinate. In international feet,
  // 5000.1234 / 0.3048 = 16404.604 gives 16404.60 with two decimals, and 101.25 / 0.3048 = 332.185
  // gives 332.2 with one decimal. In millimetres with no decimals it is 5000123. ANY_UNITS and
  // USCHAINS are written as metres.
  const Case cases[] = {
      {METERS,
       {3, 3, 3},
       "<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\"",
       ">5000.123 2000.568 101.250<"},
      {IFEET, {2, 2, 1}, "<Imperial areaUnit=\"squareFoot\" linearUnit=\"foot\"", ">16404.60 6563.54 332.2<"},
      {USFEET, {1, 1, 0}, "linearUnit=\"USSurveyFoot\"", ">16404.6 6563.5 332<"},
      {MILLIMETERS, {0, 0, 0}, "linearUnit=\"millimeter\"", ">5000123 2000568 101250<"},
      {ANY_UNITS, {4, 4, 4}, "linearUnit=\"meter\"", ">5000.1234 2000.5678 101.2500<"},
      {USCHAINS, {3, 3, 3}, "linearUnit=\"meter\"", ">5000.123 2000.568 101.250<"},  // no LandXML word
  };
  for (const Case& c : cases) {
    DexSettings settings = settingsFor({POINTS});
    settings.distUnits = c.units;
    settings.coordDecimals = c.decimals;
    const std::string file = dir_.file("units.xml");
    // The file is removed before each case because the export refuses to overwrite an existing
    // document, as the first test shows.
    std::remove(file.c_str());
    ASSERT_EQ(DEX_RESULT_OK, exportTo(modelRun(settings), file)) << c.unitsElement;
    const std::string text = dex_test::readFile(file);
    EXPECT_NE(std::string::npos, text.find(c.unitsElement)) << text;
    EXPECT_NE(std::string::npos, text.find(c.point)) << text;
    EXPECT_EQ(std::string::npos, text.find("<PlanFeatures")) << "only the points were asked for";
  }
}

// Three points share the name "P" and must all read back, in order, with X of 1, 2 and 3. The area
// must come back as a closed polyline after the points.
TEST_F(LandXmlExport, PointsOfOneNameGoIntoCgPointsOfTheirOwnAndAreasIntoClosedFeatures) {
  LandXmlRun run;
  run.loader->initIEData(settingsFor({POINTS, LINES}));
  for (const double x : {1.0, 2.0, 3.0})
    addPoint(run.data(), L"P", x, 0, 0);
  auto* area = new DexArea(false);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}})
    area->addStation(station(x, y, kNoValue));
  run.dataset().add(area);
  const std::string file = dir_.file("names.xml");
  ASSERT_EQ(DEX_RESULT_OK, exportTo(run, file));
  const LandXmlRun read = importFile(file);
  EXPECT_EQ((Counts{3, 1}), countsOf(read.dataset()));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(i + 1.0,
              dynamic_cast<const DexDesignPoint*>(read.dataset().getObjectAt(i))->getStation().getX());
  EXPECT_TRUE(dynamic_cast<const DexPolyLine*>(read.dataset().getObjectAt(3))->isClosed());
}

TEST_F(LandXmlExport, AnUnwritableOrStoppedExportLeavesNoDocument) {
  const LandXmlRun run = modelRun();
  // A path inside a folder that does not exist cannot be opened, so the export fails with a file
  // error.
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, exportTo(run, dir_.file("no/such/folder.xml")));
  // With the stop flag set before the export starts, the export reports that it stopped and no
  // file is left behind. TearDown clears the flag again.
  DexData::stopProcess_ = true;
  const std::string stopped = dir_.file("stopped.xml");
  EXPECT_EQ(DEX_RESULT_STOPPED, exportTo(run, stopped));
  EXPECT_FALSE(std::ifstream(stopped).good());
}

}  // namespace
