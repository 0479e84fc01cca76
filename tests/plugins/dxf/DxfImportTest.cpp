// The DXF importer of libImportParsers.so through the loader: what each entity becomes, layers and
// colours, units and encodings, drawings of other programs, and bad input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DxfTestModel.h"
#include "dxf/DxfWords.h"
#include "ieObjects/IEData.h"
#include "support/LogCapture.h"
#include "support/Tables.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using dex_test::TempDir;
using dex_test::texts;
using Lines = std::vector<std::string>;

// The result of an import that finished but left some entities out; such an import still keeps
// what it read.
constexpr EDexResult kSkipped = dxf::kResultEntitiesSkipped;

// The body uses the same "code value|code value" notation as the other arguments of
// dxf_test::groups, and the ENTITIES section is closed and followed by EOF around it.
std::string entities(const std::string& body) {
  return dxf_test::groups("0 SECTION|2 ENTITIES|" + body + "|0 ENDSEC|0 EOF");
}

// The description lines of the objects, regions and surfaces (not of the layers) unless withLayers.
Lines objectsOf(DexData& data, bool withLayers = false) {
  // The description starts each layer line with "layer '", and rfind with position 0 tests only
  // that prefix, so only layer lines are removed.
  Lines lines = dxf_test::describe(data);
  if (!withLayers)
    std::erase_if(lines, [](const std::string& line) { return line.rfind("layer '", 0) == 0; });
  return lines;
}

class DxfImport : public ::testing::Test {
 protected:
  void TearDown() override { DexData::stopProcess_ = false; }

  // Imports bytes as a file and answers the result; the loader is kept in loader_.
  EDexResult read(const std::string& bytes, DexSettings settings = dxf_test::drawingSettings()) {
    // Each call replaces loader_, so data() always shows the last import; the bytes overwrite
    // in.dxf each time.
    loader_ = dxf_test::loaderWith(settings);
    return dxf_test::importDxf(*loader_, dir_.write("in.dxf", bytes));
  }
  DexData& data() { return *loader_->getIEData(); }

  TempDir dir_;
  std::unique_ptr<DexParsersLoader> loader_;
};

struct EntityCase {
  const char* what;
  std::string dxf;
  Lines objects;
};

TEST_F(DxfImport, EachEntityBecomesItsModelObjectInWorldCoordinatesNorthingFirst) {
  // Descriptions print Y before X, so 10 1.5 and 20 2.5 give (2.500 1.500 3.000), and "-" stands
  // for no height, colour, dash or width. The second case shows an INSERT with PNTNO, ELEV and
  // DESC attributes giving the name, height and codes of the POINT before it at the same place. In
  // the cases with extrusion 230 -1 X is mirrored and bulges and arc angles turn the other way:
  // from 0 to 90 becomes from 90 to 180.
  const EntityCase cases[] = {
      {"POINT", entities("0 POINT|8 PTS|10 1.5|20 2.5|30 3"),
       texts("point '' layer=PTS codes= color=- (2.500 1.500 3.000)")},
      {"INSERT after a POINT names it; tags of civil programs",
       entities("0 POINT|8 PTS|62 1|10 1|20 2|30 0|0 INSERT|8 PTS|66 1|2 SURVEY|10 1|20 2|30 0|0 ATTRIB|2 "
                "PNTNO|1 17|0 ATTRIB|2 ELEV|1 12.5|0 ATTRIB|2 DESC|1 EP:1 TREE;Species=Oak|0 SEQEND"),
       texts("point '17' layer=PTS codes=EP:1 TREE;Species=Oak color=255 (2.000 1.000 12.500)")},
      {"INSERT alone; an empty HEIGHT is no height",
       entities(
           "0 INSERT|8 P|66 1|2 DEX_POINT|10 5|20 6|30 7|0 ATTRIB|2 NAME|1 A1|0 ATTRIB|2 HEIGHT|1 |0 SEQEND"),
       texts("point 'A1' layer=P codes= color=- (6.000 5.000 -)")},
      {"LWPOLYLINE closed, bulge, elevation",
       entities("0 LWPOLYLINE|8 L|90 3|70 1|38 4|10 0|20 0|42 1|10 10|20 0|10 10|20 10"),
       texts("line '' layer=L codes= color=- dash=- width=- closed (0.000 0.000 4.000)b1.000 (0.000 10.000 "
             "4.000)b0.000 (10.000 10.000 4.000)b0.000")},
      {"LWPOLYLINE without elevation has no heights", entities("0 LWPOLYLINE|8 L|10 1|20 2|10 3|20 4"),
       texts(
           "line '' layer=L codes= color=- dash=- width=- open (2.000 1.000 -)b0.000 (4.000 3.000 -)b0.000")},
      {"LINE", entities("0 LINE|8 L|10 1|20 2|30 3|11 4|21 5|31 6"),
       texts("line '' layer=L codes= color=- dash=- width=- open (2.000 1.000 3.000)b0.000 (5.000 4.000 "
             "6.000)b0.000")},
      {"2D POLYLINE seen from below is mirrored and turns the other way",
       entities("0 POLYLINE|8 L|66 1|70 0|10 0|20 0|30 2|210 0|220 0|230 -1|0 VERTEX|8 L|10 1|20 1|42 0.5|0 "
                "VERTEX|8 L|10 3|20 1|0 SEQEND"),
       texts("line '' layer=L codes= color=- dash=- width=- open (1.000 -1.000 -2.000)b-0.500 (1.000 -3.000 "
             "-2.000)b0.000")},
      {"3D POLYLINE closed, ended by the next entity",
       entities("0 POLYLINE|8 L|66 1|70 9|0 VERTEX|10 1|20 2|30 3|70 32|0 VERTEX|10 4|20 5|30 6|70 32|0 "
                "POINT|10 0|20 0"),
       texts("line '' layer=L codes= color=- dash=- width=- closed (2.000 1.000 3.000)b0.000 (5.000 4.000 "
             "6.000)b0.000",
             "point '' layer=0 codes= color=- (0.000 0.000 0.000)")},
      {"polyface mesh",
       entities("0 POLYLINE|8 S|66 1|70 64|0 VERTEX|10 0|20 0|30 1|70 192|0 VERTEX|10 1|20 0|30 2|70 192|0 "
                "VERTEX|10 1|20 1|30 3|70 192|0 VERTEX|10 0|20 1|30 4|70 192|0 VERTEX|10 0|20 0|30 0|70 "
                "128|71 1|72 2|73 -3|74 4|0 SEQEND"),
       texts("surface 'S' layer=S breaklines=0 [0.000,0.000,1.000 0.000,1.000,2.000 1.000,1.000,3.000] "
             "[0.000,0.000,1.000 1.000,1.000,3.000 1.000,0.000,4.000]")},
      {"3DFACE of three corners",
       entities("0 3DFACE|8 F|10 0|20 0|30 0|11 1|21 0|31 0|12 1|22 1|32 1|13 1|23 1|33 1"),
       texts("surface 'F' layer=F breaklines=0 [0.000,0.000,0.000 0.000,1.000,0.000 1.000,1.000,1.000]")},
      {"ARC seen from below", entities("0 ARC|8 A|10 1|20 2|30 0|40 5|50 0|51 90|230 -1"),
       texts("arc '' layer=A codes= color=- dash=- width=- (2.000 -1.000 0.000) r=5.000 from 90.000 to "
             "180.000")},
      {"CIRCLE", entities("0 CIRCLE|8 C|10 1|20 2|30 3|40 0.5"),
       texts("circle '' layer=C codes= color=- (2.000 1.000 3.000) r=0.500")},
      {"TEXT justified at its second point, control codes",
       entities("0 TEXT|8 T|10 0|20 0|30 0|40 2|1 %%c50 %%d%%%|50 45|72 1|11 5|21 6|31 0|100 AcDbText|73 2"),
       texts("text '' layer=T codes= color=- (6.000 5.000 0.000) '\xC3\x98"
             "50 \xC2\xB0%' h=2.000 rot=45.000 at=5")},
      {"MTEXT in chunks, formatting removed",
       entities("0 MTEXT|8 T|10 1|20 2|30 0|40 1.5|71 7|3 {\\fArial;Hel|3 lo}\\P|1 W\\U+00F6rld \\u+00FC "
                "\\S1^2;|11 0|21 1|31 0"),
       texts("text '' layer=T codes= color=- (2.000 1.000 0.000) 'Hello\nW\xC3\xB6rld \xC3\xBC 1/2' h=1.500 "
             "rot=90.000 at=7")},
      {"entities without their section", dxf_test::groups("0 POINT|10 1|20 2|0 EOF"),
       texts("point '' layer=0 codes= color=- (2.000 1.000 0.000)")},
  };
  // read makes a new loader for every case, so objects of earlier cases never add up.
  for (const EntityCase& entity : cases) {
    EXPECT_EQ(DEX_RESULT_OK, read(entity.dxf)) << entity.what;
    EXPECT_EQ(entity.objects, objectsOf(data())) << entity.what;
  }
}

TEST_F(DxfImport, LayersAndExplicitColoursLineTypesAndWeightsBecomeDrawingProperties) {
  // RED has colour 1, line type DASHED and weight 50. OFF has flag 70 1, a negative colour and 290
  // 0, which the expected lines show as "off not plotted".
  const std::string layers =
      "0 SECTION|2 TABLES|0 TABLE|2 LAYER|0 LAYER|2 RED|70 0|62 1|6 DASHED|370 50|0 LAYER|2 OFF|70 1|62 "
      "-3|290 0|0 ENDTAB|0 ENDSEC|";
  ASSERT_EQ(
      DEX_RESULT_OK,
      read(dxf_test::groups(
          layers + "0 SECTION|2 ENTITIES|0 LINE|8 RED|10 0|20 0|11 1|21 0|0 LINE|8 RED|420 33023|370 106|6 "
                   "DOTTED|10 0|20 0|11 1|21 0|0 CIRCLE|8 OFF|62 0|10 0|20 0|40 1|0 ENDSEC|0 EOF")));
  // The first LINE takes colour, dash and width from its layer. The second replaces them with its
  // own groups 420, 370 and 6, so it shows other values. The CIRCLE's colour 0 stays 0 instead of
  // taking OFF's colour.
  EXPECT_EQ(
      (Lines{"layer 'RED' color=255 dash=1 width=2", "layer 'OFF' color=65280 dash=- width=- off not plotted",
             "line '' layer=RED codes= color=255 dash=1 width=2 open (0.000 0.000 0.000)b0.000 (0.000 1.000 "
             "0.000)b0.000",
             "line '' layer=RED codes= color=16744448 dash=2 width=4 open (0.000 0.000 0.000)b0.000 (0.000 "
             "1.000 0.000)b0.000",
             "circle '' layer=OFF codes= color=0 (0.000 0.000 0.000) r=1.000"}),
      objectsOf(data(), true));
}

TEST_F(DxfImport, InsUnitsOrElseTheSettingsUnitConvertToMeters) {
  struct Case {
    const char* header;
    EDistUnits settingsUnits;
    const char* point;
  };
  const std::string point = "0 SECTION|2 ENTITIES|0 POINT|10 1000|20 1000|30 10|0 ENDSEC|0 EOF";
  // Raw 1000 becomes 1000 with no unit anywhere; the settings' feet give 1000 × 0.3048 = 304.800.
  // $INSUNITS 2 with ANY_UNITS gives 304.801, a factor slightly above 0.3048, while with IFEET the
  // settings' factor is used. With $INSUNITS 4 the header wins over IFEET: 1000 becomes 1.000 and
  // 10 becomes 0.010.
  for (const Case& unit :
       {Case{"", ANY_UNITS, "(1000.000 1000.000 10.000)"}, Case{"", IFEET, "(304.800 304.800 3.048)"},
        Case{"9 $INSUNITS|70 2|", ANY_UNITS, "(304.801 304.801 3.048)"},
        Case{"9 $INSUNITS|70 2|", IFEET, "(304.800 304.800 3.048)"},
        Case{"9 $INSUNITS|70 4|", IFEET, "(1.000 1.000 0.010)"}}) {
    DexSettings settings = dxf_test::drawingSettings();
    settings.distUnits = unit.settingsUnits;
    ASSERT_EQ(DEX_RESULT_OK,
              read(dxf_test::groups(std::string("0 SECTION|2 HEADER|") + unit.header + "0 ENDSEC|" + point),
                   settings));
    EXPECT_EQ(Lines{std::string("point '' layer=0 codes= color=- ") + unit.point}, objectsOf(data()))
        << unit.header;
  }
}

TEST_F(DxfImport, TextsAreUtf8FromAutoCad2007AndWindows1252Before) {
  for (const char* version : {"AC1021", "AC1015"}) {
    // The same layer name is written as two UTF-8 bytes for AC1021 and as one byte for AC1015;
    // both must read back as the same UTF-8 name.
    const std::string name = std::string(version) == "AC1021" ? "\xC3\x9C" : "\xDC";
    ASSERT_EQ(DEX_RESULT_OK, read(dxf_test::groups(std::string("0 SECTION|2 HEADER|9 $ACADVER|1 ") + version +
                                                   "|0 ENDSEC|0 SECTION|2 ENTITIES|0 POINT|8 " + name +
                                                   "|10 0|20 0|0 ENDSEC|0 EOF")));
    EXPECT_EQ(Lines{"point '' layer=\xC3\x9C codes= color=- (0.000 0.000 0.000)"}, objectsOf(data()))
        << version;
  }
}

struct FileCase {
  const char* file;
  EDexResult result;
  std::map<std::string, int> counts;
};

TEST_F(DxfImport, DrawingsOfOtherProgramsAreRead) {
  // Each drawing must give its result and exactly its counts per kind and layer; the second file
  // is read with skipped entities yet keeps its two lines on a layer with a non-ASCII name.
  const FileCase cases[] = {
      {"dxfparser_polylines.dxf", DEX_RESULT_OK, {{"line|LaserWeb", 12}}},
      {"ezdxf_ASCII_R12.dxf",
       kSkipped,
       {{"line|\xCE\x9B\xCE\x91\xCE\x93\xCE\x95\xCE\xA1\xC3\x84\xC3\x9C\xC3\x96", 2}}},
      {"ezdxf_POLI-ALL210_12.DXF", DEX_RESULT_OK, {{"line|T-2DPLINE-ALL", 30}, {"face|0", 2}}},
  };
  for (const FileCase& drawing : cases) {
    // These files come from the data folder, not from bytes, so read() is not used and the loader
    // is replaced by hand.
    loader_ = dxf_test::loaderWith();
    EXPECT_EQ(drawing.result,
              dxf_test::importDxf(*loader_, dex_test::dataFile(std::string("dxf/") + drawing.file)));
    EXPECT_EQ(drawing.counts, dxf_test::countByKindAndLayer(data())) << drawing.file;
  }
}

struct BadCase {
  const char* what;
  std::string bytes;
  EDexResult result;
  // The sum of every kind on every layer after the import.
  int objects;          // what was read well and kept
  // Each note must appear exactly once among the messages logged during that case's import.
  const wchar_t* note;  // in the traces
};

TEST_F(DxfImport, BadInputGivesItsResultKeepsWhatWasReadAndNeverHangs) {
  const std::string point = "0 POINT|10 1|20 1|";
  // The binary and DWG inputs give a length so the embedded NULs are kept: 22 bytes, and 6 + 5 + 1
  // = 12. In the damaged inputs the entities before the damage, and good ones after it, are kept.
  // For instance, the points with "1,5" and "nan" are dropped and the two good points stay. A
  // POINT in paper space (67 1) and an INSERT of another block are not kept as points.
  const BadCase cases[] = {
      {"empty", "", DEX_RESULT_WRONG_FORMAT, 0, L"the file is empty"},
      {"blanks", " \r\n\t\n", DEX_RESULT_WRONG_FORMAT, 0, L"the file is empty"},
      {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x00", DEX_RESULT_WRONG_FORMAT, 0,
       L"binary DXF"},
      {"DWG", std::string("AC1015\0\0\0\0\0\x01", 12), DEX_RESULT_WRONG_FORMAT, 0, L"a DWG drawing"},
      {"not DXF", "hello world\nthis is text\n", DEX_RESULT_WRONG_FORMAT, 0, L"no DXF section or entity"},
      {"truncated in an entity", dxf_test::groups("0 SECTION|2 ENTITIES|" + point + "0 POINT|10 2"), kSkipped,
       1, L"ends inside the ENTITIES section"},
      {"a code without its value", dxf_test::groups("0 SECTION|2 ENTITIES|" + point) + "10\n", kSkipped, 1,
       L"without its value"},
      {"a damaged group code",
       entities("0 POINT|10 1|20 1|abc x|0 POINT|10 2|20 2|" + point.substr(0, point.size() - 1)), kSkipped,
       2, L"not a group code"},
      {"a value that is not a number",
       entities(point + "0 POINT|10 1,5|20 2|" + point + "0 LINE|10 nan|20 0|11 1|21 1"), kSkipped, 2,
       L"POINT skipped, group 10 is missing or not a number"},
      {"a point without its Y", entities("0 POINT|10 1|0 ARC|10 0|20 0|40 x"), kSkipped, 0,
       L"POINT skipped, group 20 is missing or not a number"},
      {"huge counts",
       entities(
           "0 LWPOLYLINE|90 2000000000|10 0|20 0|10 1|20 1|0 POLYLINE|70 16|71 100000|72 100000|0 VERTEX|10 "
           "0|20 0|0 SEQEND|0 POLYLINE|70 64|0 VERTEX|10 0|20 0|70 128|71 99999|72 1|73 2|0 SEQEND"),
       kSkipped, 1, L"POLYLINE meshes without cells"},
      {"a line past the limit", entities(point + "0 POINT|8 " + std::string(70000, 'x') + "|10 1|20 1"),
       kSkipped, 1, L"POINT skipped, group 8"},
      {"what the model cannot hold",
       entities(point + "0 SPLINE|10 0|0 POINT|67 1|10 0|20 0|0 INSERT|2 TITLE|10 0|20 0"), kSkipped, 1,
       L"1 SPLINE entities not held"},
  };
  // The capture is made anew in each case, so countMessage sees only that case's import.
  for (const BadCase& input : cases) {
    const dex_test::LogCapture log;
    EXPECT_EQ(input.result, read(input.bytes)) << input.what;
    int objects = 0;
    for (const auto& [key, count] : dxf_test::countByKindAndLayer(data()))
      objects += count;
    EXPECT_EQ(input.objects, objects) << input.what;
    EXPECT_EQ(1, log.countMessage(input.note)) << input.what;
  }
}

TEST_F(DxfImport, AMissingFileCannotBeOpenedAndTheStopFlagEndsTheImport) {
  loader_ = dxf_test::loaderWith();
  // A missing file gives FILE_ERROR, unlike empty bytes, which give WRONG_FORMAT.
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, dxf_test::importDxf(*loader_, dir_.file("missing.dxf")));
  // About ten thousand points in one ENTITIES section, enough that the import has to check the
  // stop flag before it could finish.
  const std::string path =
      dir_.writeRepeated("many.dxf", dxf_test::groups("0 SECTION|2 ENTITIES"),
                         dxf_test::groups("0 POINT|10 1|20 2|30 3"), 10000, dxf_test::groups("0 EOF"));
  // Set before the import starts, so the import ends as stopped; TearDown clears it.
  DexData::stopProcess_ = true;
  EXPECT_EQ(DEX_RESULT_STOPPED, dxf_test::importDxf(*loader_, path));
}

}  // namespace
