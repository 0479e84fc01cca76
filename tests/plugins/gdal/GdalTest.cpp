// The GIS plug-ins (libSHPParser.so, libDGN_ISFFParser.so, MapInfo through the shipped libraries) through
// the loader: files ogr2ogr made read whole, round trips, what ogrinfo reads of our files, the
// coordinate system, bad input, and which runs load GDAL.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DxfTestModel.h"
#include "TextFamilyTest.h"
#include "gdal/GdalGeometry.h"
#include "gdal/GdalImporter.h"
#include "gdal/GdalWords.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "pointfiles/CodeText.h"
#include "support/LogCapture.h"
#include "support/Tables.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

using namespace vyn::ie;
using Lines = std::vector<std::string>;

std::string sample(const std::string& name) {
  return std::string(DEXCHANGE_TEST_DATA_DIR) + "/gdal/" + name;
}

std::wstring codesOf(const DexObject& object) {
  std::wstring text;
  point_files::appendCodesText(object, true, true, text);
  return text;
}

const DexFormat* formatOf(const wchar_t* id) {
  return getIEFormatsData().getFormatById(id);
}

class Gis : public family_test::TextFamilyTest {
 protected:
  Gis() : TextFamilyTest(".shp") {}
  const DexFormat* formatFor(bool) const override { return format_; }

  Lines read(const wchar_t* id, const std::string& path, EDexResult expected = DEX_RESULT_OK) {
    format_ = formatOf(id);
    EXPECT_EQ(expected, readFile(path)) << path;
    return sorted(objects());
  }
  EDexResult write(const wchar_t* id, const std::string& path) {
    format_ = formatOf(id);
    return run(path, true);
  }
  static Lines sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  const DexFormat* format_ = nullptr;
};

Lines surveyPoints() {
  return dex_test::texts("layer 'CTRL' color=- dash=- width=-", "layer 'UTIL' color=- dash=- width=-",
                         "layer 'VEG' color=- dash=- width=-",
                         "point 'P1' layer=VEG codes=TREE;Girth=0.8 color=- (6700000.568 500000.123 12.345)",
                         "point 'P2' layer=UTIL codes=MH color=- (6700020.000 500010.000 13.500)",
                         "point 'P3' layer=CTRL codes=CP color=- (6700030.250 500020.500 14.750)");
}

Lines surveyLines() {
  return dex_test::texts(
      "layer 'ROAD' color=- dash=- width=-",
      "line 'DITCH' layer=ROAD codes=DIT color=- dash=- width=- open (6700000.000 500100.000 5.000)b0.000 "
      "(6700000.000 500110.000 5.000)b0.000",
      "line 'DITCH' layer=ROAD codes=DIT color=- dash=- width=- open (6700000.000 500120.000 5.000)b0.000 "
      "(6700000.000 500130.000 5.000)b0.000",
      "line 'KERB1' layer=ROAD codes=KERB color=- dash=- width=- open (6700000.000 500000.000 10.000)b0.000 "
      "(6700000.000 500010.000 10.500)b0.000 (6700010.000 500010.000 11.000)b0.000");
}

Lines joined(const Lines& a, const Lines& b) {
  Lines all = a;
  all.insert(all.end(), b.begin(), b.end());
  std::sort(all.begin(), all.end());
  return all;
}

TEST_F(Gis, FilesOgr2ogrMadeAreReadWithEveryFeatureCoordinateAndField) {
  EXPECT_EQ(surveyPoints(), read(gdal::kShapeId, sample("points.shp")));
  EXPECT_EQ(surveyLines(), read(gdal::kShapeId, sample("lines.shp")));  // the multi-line split in two
  EXPECT_EQ(joined(surveyPoints(), surveyLines()), read(gdal::kShapeId, sample("survey.zip")));
  // The hole is a further area.
  EXPECT_EQ(dex_test::texts("area 'BLD1' layer=BUILD codes=BLD color=- dash=- width=- closed "
                            "(6700000.000 500000.000 1.000)b0.000 (6700100.000 500000.000 1.000)b0.000 "
                            "(6700100.000 500100.000 1.000)b0.000 (6700000.000 500100.000 1.000)b0.000",
                            "area 'BLD1' layer=BUILD codes=BLD color=- dash=- width=- closed "
                            "(6700040.000 500040.000 1.000)b0.000 (6700040.000 500060.000 1.000)b0.000 "
                            "(6700060.000 500060.000 1.000)b0.000 (6700060.000 500040.000 1.000)b0.000",
                            "layer 'BUILD' color=- dash=- width=-"),
            read(gdal::kShapeId, sample("areas.shp")));
  const Lines table = read(gdal::kDbfId, sample("table.dbf"));
  const Lines points = surveyPoints();
  EXPECT_EQ(Lines(points.begin() + 1, points.end() - 1), table);  // no P3, no CTRL
  // MapInfo holds no heights; TAB rounds to its bounds (ogr2ogr's defaults here).
  const Lines tab = read(gdal::kTabId, sample("points.tab"));
  ASSERT_EQ(6U, tab.size());
  EXPECT_EQ("point 'P1' layer=VEG codes=TREE;Girth=0.8 color=- (6700000.560 500000.120 -)", tab[3]);
  EXPECT_EQ(4U, read(gdal::kMifId, sample("lines.mif")).size());
  // DGN: levels name the layers, colour indices 3 and 5 of the default palette are red and magenta, a text
  // element is a text label.
  EXPECT_EQ(dex_test::texts(
                "area '' layer=7 codes= color=16711935 dash=- width=- closed (2100.000 1100.000 2.000)b0.000 "
                "(2100.000 1120.000 2.000)b0.000 (2120.000 1120.000 2.000)b0.000",
                "layer '5' color=- dash=- width=-", "layer '7' color=- dash=- width=-",
                "layer '9' color=- dash=- width=-",
                "line '' layer=5 codes= color=255 dash=- width=- open (2000.000 1000.000 10.000)b0.000 "
                "(2000.000 1010.000 10.000)b0.000 (2010.000 1010.000 11.000)b0.000",
                "text '' layer=9 codes= color=255 (2050.000 1050.000 7.000) 'BM12' h=100.000 rot=0.000 at=5"),
            read(gdal::kDgnId, sample("design.dgn")));
}

// Also after a round trip through a DBF, whose field names are cut to 10 characters and kept apart.
TEST_F(Gis, FieldsWithoutAMemberAreKeptInTheNotesAndAttributesInTheCodes) {
  for (const std::string& file : {sample("points.shp"), dir_.file("long.dbf")}) {
    read(file == sample("points.shp") ? gdal::kShapeId : gdal::kDbfId, file);
    auto* point = dynamic_cast<DexDesignPoint*>(loader_->getIEData()->getCurDataset()->getObjectAt(0));
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(L"oak; SURVEYOR=Kari", std::wstring(point->getStation().getNotes().view()));
    if (file != sample("points.shp")) {
      EXPECT_EQ("TREE;Girth=0.8;Attribute1=a;Attribute1x=b", vyn_text::toUtf8(codesOf(*point)));
      continue;
    }
    point->removeAllCodes();
    std::wstring rejected;
    point_files::CodeReader(loader_->getIEData())
        .read(L"TREE;Girth=0.8;Attribute1=a;Attribute1x=b", *point, rejected);
    ASSERT_EQ(DEX_RESULT_OK, write(gdal::kDbfId, dir_.file("long.dbf")));
  }
}

TEST_F(Gis, RoundTripsKeepNamesCodesLayersAndHeights) {
  const Lines survey = joined(surveyPoints(), surveyLines());
  for (const auto& [id, name] : {std::pair{gdal::kShapeId, "out.zip"},
                                 {gdal::kTabId, "out.tab"},
                                 {gdal::kMifId, "out.mif"},
                                 {gdal::kDbfId, "out.dbf"}}) {
    read(gdal::kShapeId, sample("survey.zip"));
    ASSERT_EQ(DEX_RESULT_OK, write(id, dir_.file(name))) << name;
    Lines back = read(id, dir_.file(name));
    // MapInfo colours the layers it writes: the layers have no colour here, so black.
    for (std::string& line : back) {
      if (const std::size_t at = line.find("color=0 "); at != std::string::npos)
        line.replace(at, 8, "color=- ");
    }
    EXPECT_EQ(id == gdal::kDbfId ? surveyPoints() : survey, back) << name;
  }
}

// Arcs and circles as chords, labels as MapInfo texts, layers coloured; regions and surfaces counted.
TEST_F(Gis, ADrawingIsWrittenToMapInfoWithItsLabelsAndArcsAsChords) {
  loader_ = dxf_test::loaderWith();
  dxf_test::fillDrawing(*loader_->getIEData());
  const dex_test::LogCapture log;
  EXPECT_EQ(gdal::kResultSkipped, write(gdal::kTabId, dir_.file("drawing.tab")));
  EXPECT_EQ(1, log.countMessage(L"not written: 1 regions"));
  EXPECT_EQ(1, log.countMessage(L"not written: 1 surfaces"));
  const Lines back = read(gdal::kTabId, dir_.file("drawing.tab"));
  const std::map<std::string, int> expected = {{"line|GROUND", 1}, {"line|LOTS", 1}, {"line|PTS", 1},
                                               {"line|ROAD", 4},   {"point|PTS", 2}, {"point|ROAD", 1},
                                               {"text|PTS", 1},    {"text|ROAD", 1}};
  EXPECT_EQ(expected, dxf_test::countByKindAndLayer(*loader_->getIEData()));
  EXPECT_NE(back.end(), std::find(back.begin(), back.end(), "layer 'ROAD' color=65280 dash=- width=-"));
}

std::string ogrinfo(const std::string& arguments) {
  std::string out;
  if (FILE* pipe = ::popen(("ogrinfo -ro -al " + arguments + " 2>&1").c_str(), "r")) {
    char chunk[4096];
    std::size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
      out.append(chunk, read);
    ::pclose(pipe);
  }
  return out;
}

TEST_F(Gis, OgrinfoReadsTheCountsTypesAndValuesWeWrite) {
  if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "ogrinfo is not installed";
  read(gdal::kShapeId, sample("survey.zip"));
  ASSERT_EQ(DEX_RESULT_OK, write(gdal::kTabId, dir_.file("out.tab")));
  ASSERT_EQ(DEX_RESULT_OK, write(gdal::kShapeId, dir_.file("out.zip")));  // splits the dataset by code
  const std::string zip = ogrinfo("/vsizip/" + dir_.file("out.zip") + " TREE MH DIT");
  for (const char* expected :
       {"Geometry: 3D Point", "Geometry: 3D Line String", "CODE (String) = TREE;Girth=0.8",
        "Girth (String) = 0.8", "NOTES (String) = oak; SURVEYOR=Kari", "NOTES (String) = SURVEYOR=\u00c5se",
        "LAYER (String) = ROAD", "POINT Z (500000.1234 6700000.5678 12.345)"})
    EXPECT_NE(std::string::npos, zip.find(expected)) << expected << "\n" << zip;
  const std::string tab = ogrinfo(dir_.file("out.tab"));
  for (const char* expected :
       {"Feature Count: 6", "HEIGHT (Real) = 12.3450", "HEIGHTS (String) = 10.0000 10.5000 11.0000",
        "POINT (500000.1234 6700000.5678)"})
    EXPECT_NE(std::string::npos, tab.find(expected)) << expected << "\n" << tab;
}

TEST_F(Gis, ThePrjGivesTheCoordinateSystemAndIsWrittenAsItWasRead) {
  // A MapInfo CoordSys names no code: GDAL finds it.
  read(gdal::kTabId, sample("points.tab"));
  EXPECT_EQ(L"EPSG:25832",
            std::wstring(loader_->getIEData()->getCurDataset()->getCoordinateSystem().texts[0].view()));
  using Info = cs_utils::DexCoordinateSystemInfo;
  read(gdal::kShapeId, sample("points.shp"));
  const Info info = loader_->getIEData()->getCurDataset()->getCoordinateSystem();
  EXPECT_EQ(L"EPSG:25832", std::wstring(info.texts[Info::kHorizontalText].view()));
  EXPECT_EQ(L"ETRS89 / UTM zone 32N", std::wstring(info.texts[Info::kNameText].view()));
  const std::string prj = dex_test::readFile(sample("points.prj"));
  EXPECT_EQ(prj, vyn_text::toUtf8(info.texts[Info::kSourceText].view()));
  // The points written with a system (a folder of one file per code), and the CP file read back.
  const auto writeWith = [this](const Info& system, const std::string& name) {
    read(gdal::kShapeId, sample("points.shp"));
    loader_->getIEData()->getCurDataset()->setCoordinateSystem(system);
    EXPECT_EQ(DEX_RESULT_OK, write(gdal::kShapeId, dir_.file(name + ".shp")));
    read(gdal::kShapeId, dir_.file(name + ".shp/CP.shp"));
    return dex_test::readFile(dir_.file(name + ".shp/CP.prj"));
  };
  EXPECT_EQ(prj, writeWith(info, "same"));
  Info esri = info;  // without the file's own text the system is written in ESRI's words
  esri.texts[Info::kSourceText] = CVynStringT<wchar_t>();
  EXPECT_EQ(0U, writeWith(esri, "esri").rfind("PROJCS[\"ETRS_1989_UTM_Zone_32N\"", 0));
  Info wgs;  // a geographic system named by its code alone
  wgs.texts[Info::kHorizontalText] = L"EPSG:4326";
  EXPECT_EQ(0U, writeWith(wgs, "wgs").rfind("GEOGCS[\"GCS_WGS_1984\"", 0));
  const Info geographic = loader_->getIEData()->getCurDataset()->getCoordinateSystem();
  EXPECT_EQ(Info::kGeographicKind, geographic.kind);
  EXPECT_EQ(L"EPSG:4326", std::wstring(geographic.texts[Info::kHorizontalText].view()));
}

void copyBytes(const std::string& from, const std::string& to, std::size_t bytes = std::string::npos) {
  std::ofstream(to, std::ios::binary) << dex_test::readFile(from).substr(0, bytes);
}

TEST_F(Gis, BadInputGivesAClearResultAndKeepsWhatWasRead) {
  const std::string dir = dir_.file("");
  copyBytes(sample("points.shp"), dir + "noindex.shp");
  copyBytes(sample("points.dbf"), dir + "noindex.dbf");
  copyBytes(sample("points.shp"), dir + "notable.shp");
  copyBytes(sample("points.shx"), dir + "notable.shx");
  copyBytes(sample("points.shp"), dir + "corrupt.shp", 50);
  copyBytes(sample("points.shx"), dir + "corrupt.shx");
  copyBytes(sample("points.shp"), dir + "fewer.shp");
  copyBytes(sample("points.shx"), dir + "fewer.shx");
  copyBytes(sample("table.dbf"), dir + "fewer.dbf");  // two records for three shapes
  const struct {
    const char* file;
    EDexResult result;
    std::size_t objects;
    const char* note;
  } cases[] = {
      {"missing.shp", DEX_RESULT_FILE_ERROR, 0, "missing.shp: no such file"},
      {"noindex.shp", DEX_RESULT_WRONG_FORMAT, 0, "noindex.shp: not readable as this format: Unable to open"},
      {"notable.shp", gdal::kResultSkipped, 3,
       "notable.shp: a shapefile without its attribute table (.dbf): geometry only"},
      {"corrupt.shp", DEX_RESULT_WRONG_FORMAT, 0,
       "corrupt.shp: not readable as this format: .shp file is unreadable"},
      {"fewer.shp", gdal::kResultSkipped, 4,
       "fewer.shp: 1 shapes of 3 left out: the attribute table (.dbf) has fewer"},
  };
  for (const auto& c : cases) {
    const dex_test::LogCapture log;
    EXPECT_EQ(c.objects, read(gdal::kShapeId, dir + c.file, c.result).size()) << c.file;
    EXPECT_EQ(1, log.countMessage(dex_test::widen(dir + c.note))) << c.file;
  }
  const dex_test::LogCapture log;
  EXPECT_TRUE(read(gdal::kShapeId, sample("noshape.zip"), DEX_RESULT_WRONG_FORMAT).empty());
  EXPECT_EQ(1, log.countMessage(L"noshape.zip: not readable as this format: no shapefile in the zip"));
  EXPECT_TRUE(read(gdal::kShapeId, sample("empty.shp")).empty());  // an empty layer is an empty file
  EXPECT_EQ(1, log.countMessage(L"empty.shp: 0 features"));
}

TEST_F(Gis, AStopEndsTheRunAndLeavesNoFileBehind) {
  read(gdal::kShapeId, sample("points.shp"));
  DexData::stopProcess_ = true;
  EXPECT_EQ(DEX_RESULT_STOPPED, write(gdal::kTabId, dir_.file("out.tab")));
  EXPECT_TRUE(read(gdal::kShapeId, sample("survey.zip"), DEX_RESULT_STOPPED).empty());
  DexData::stopProcess_ = false;
  EXPECT_FALSE(std::ifstream(dir_.file("out.tab")).good());
  EXPECT_FALSE(std::ifstream(dir_.file("out.dat")).good());
}

TEST(GisGeometry, ArcsBecomeChordsWithinAMillimetre) {
  DexPolyLine line(false);
  DexStation at;
  at.setPosition(0.0, 0.0, 10.0);
  line.addStation(at);
  at.setPosition(0.0, 20.0, 12.0);  // a half circle of radius 10 to the east
  line.addStation(at);
  line.setNodeBulge(0, 1.0);
  const std::vector<gdal::Vertex> vertices = gdal::verticesOf(line, false);
  ASSERT_EQ(static_cast<std::size_t>(gdal::chordsOf(10.0, M_PI)) + 1, vertices.size());
  for (std::size_t v = 0; v + 1 < vertices.size(); ++v) {
    const gdal::Vertex& a = vertices[v];
    const gdal::Vertex& b = vertices[v + 1];
    EXPECT_NEAR(10.0, std::hypot(a.x - 10.0, a.y), 1e-9);
    EXPECT_LE(10.0 - std::hypot((a.x + b.x) / 2 - 10.0, (a.y + b.y) / 2), gdal::kChordTolerance);
    EXPECT_LE(a.z, b.z);  // heights rise along the arc
  }
  EXPECT_LT(vertices[vertices.size() / 2].y, -9.99);  // counter-clockwise from west to east: south
}

TEST(GisPlugins, OnlyTheirOwnFormatsLoadGdal) {
  const dex_test::TempDir dir;
  const std::string csv = dir.write("in.csv", "P1,100.0,200.0,1.0,A\n");
  const dex_test::ToolRun points =
      dex_test::runApart("convert " + csv + " " + dir.file("out.dxf"), "LD_DEBUG=libs");
  EXPECT_EQ(0, points.exitCode) << points.err;
  EXPECT_EQ(std::string::npos, points.err.find("libgdal")) << "a point file loaded GDAL";
  const dex_test::ToolRun mapInfo = dex_test::runApart("info " + sample("lines.mif"), "LD_DEBUG=libs");
  EXPECT_EQ(0, mapInfo.exitCode) << mapInfo.err;
  EXPECT_NE(std::string::npos, mapInfo.err.find("libgdal"));
}

}  // namespace
