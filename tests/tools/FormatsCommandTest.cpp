// "dexchange formats", run as a user runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ieDefinitions/IEFormatsData.h"
#include "ieUtils/IEParserQueries.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

using vyn::ie::DexCommonType;
using vyn::ie::DexFlags;

namespace {

using dex_test::contains;
using dex_test::linesOf;
using dex_test::TempDir;
using dex_test::ToolRun;

ToolRun runFormats(const std::string& arguments) {
  return dex_test::runApart("formats " + arguments);
}

// The indexes of the table's rows (the lines between the heading and the count).
std::vector<int> listedIndexes(const ToolRun& run) {
  std::vector<int> indexes;
  const std::vector<std::string> lines = linesOf(run.out);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i)
    indexes.push_back(std::stoi(lines[i]));
  return indexes;
}

const vyn::ie::DexFormatsData& registry() {
  return vyn::ie::getIEFormatsData();
}

// The cells of a table line: two blanks or more apart.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
    const std::size_t end = std::min(line.find("  ", at), line.size());
    cells.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(' ', end);
  }
  return cells;
}

// The Tool column of a table, by registry index.
std::map<int, std::string> toolColumn(const ToolRun& run) {
  std::map<int, std::string> tool;
  for (const std::string& line : linesOf(run.out)) {
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.size() > 3 && std::isdigit(static_cast<unsigned char>(cells[0][0])) != 0)
      tool[std::stoi(cells[0])] = cells[3];
  }
  return tool;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

}  // namespace

// ---- Listing ------------------------------------------------------------------------------------

// The indexes of the formats for which fits holds, in registry order.
std::vector<int> indexesWhere(const std::function<bool(const vyn::ie::DexFormat&)>& fits) {
  std::vector<int> indexes;
  for (unsigned int i = 0; i < registry().getNumberOfFormats(); ++i) {
    if (fits(*registry().getFormatByIndex(i))) indexes.push_back(static_cast<int>(i));
  }
  return indexes;
}

TEST(FormatsCommand, ListsTheWholeRegistryWithAHeadingAndACount) {
  const ToolRun run = runFormats("");
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_EQ(156u, lines.size());
  EXPECT_EQ(0u, lines.front().find("  #  Name"));
  for (const char* column : {"Direction", "Tool", "Ext", "Data kinds", "Units", "Libraries"})
    EXPECT_NE(std::string::npos, lines.front().find(column)) << column;
  EXPECT_EQ("154 formats", lines.back());
  EXPECT_EQ(indexesWhere([](const auto&) { return true; }), listedIndexes(run));
  const std::vector<std::vector<std::string>> rows = {
      {"11", "MapInfo (*.mif)", "both", "read, write", "mif", "POINTS,LINES,POINT_LISTS,MULTIPLE", "dist any",
       "import ImportParsers; export ExportParsers"},
  };
  for (const std::vector<std::string>& row : rows)
    EXPECT_EQ(row, cellsOf(lines[static_cast<std::size_t>(std::stoi(row[0])) + 1]));
}

// What "formats --tool" lists is what converts: a sample is written through every row the Tool column
// says the tool writes and read back through every row it says the tool reads (a file of the row's
// extension written before), and every other row refuses both.
TEST(FormatsCommand, TheToolListsExactlyTheRowsItConverts) {
  std::map<int, std::string> tool = toolColumn(runFormats("--tool"));
  ASSERT_EQ(25u, tool.size());
  const TempDir dir;
  const std::string sample = dir.write("sample.csv",
                                       "Name,Northing,Easting,Ht,Code\nP1,1000.5,2000.25,10,CP\n"
                                       "P2,1010.5,2010.25,11,EP\n");
  std::map<std::string, std::string> written;  // by extension
  const auto extensionOf = [](unsigned int index) {
    return vyn_text::toUtf8(registry().getFormatByIndex(index)->getExtension(false).GetString());
  };
  for (unsigned int i = 0; i < registry().getNumberOfFormats(); ++i) {
    const bool writes = contains(tool[static_cast<int>(i)], "write");
    const std::string out = dir.file("out" + std::to_string(i) + "." + extensionOf(i));
    const ToolRun run =
        dex_test::runApart("convert '" + sample + "' '" + out + "' --to " + std::to_string(i));
    EXPECT_EQ(writes, run.exitCode == 0) << i << "\n" << run.err;
    if (writes && run.exitCode == 0) written.emplace(extensionOf(i), out);
  }
  // A row that is only read (Nikon RAW) reads a sample of its own.
  written.emplace("ap8", std::string(DEXCHANGE_TEST_DATA_DIR) + "/nikon/closed_traverse_dms_nez_metres.raw");
  written.emplace("dgn", std::string(DEXCHANGE_TEST_DATA_DIR) + "/gdal/design.dgn");
  // A shapefile export writes one file per code into a folder of the name given: read a zip of them.
  written["shp"] = std::string(DEXCHANGE_TEST_DATA_DIR) + "/gdal/survey.zip";
  for (unsigned int i = 0; i < registry().getNumberOfFormats(); ++i) {
    const bool reads = contains(tool[static_cast<int>(i)], "read");
    const auto file = written.find(extensionOf(i));
    ASSERT_TRUE(!reads || file != written.end()) << i;
    const std::string input = file != written.end() ? file->second : sample;
    const ToolRun run = dex_test::runApart("info '" + input + "' --from " + std::to_string(i));
    EXPECT_EQ(reads, run.exitCode == 0) << i << "\n" << run.err;
  }
}

// Plug-in libraries a host drops on DEXCHANGE_PLUGIN_PATH under the names registry rows give: one that
// answers which rows it serves and which files are its own (W3DParser), one that only makes parsers
// (VynMachineParsers, asked through its factories).
TEST(FormatsCommand, ThirdPartyPluginsOnThePluginPathServeTheRowsTheyAnswerFor) {
  const std::string path = std::string("DEXCHANGE_PLUGIN_PATH=") + DEXCHANGE_TEST_PLUGIN_DIR;
  std::map<int, std::string> listed = toolColumn(dex_test::runApart("formats --tool", path));
  const std::vector<int> thirdParty = indexesWhere([](const vyn::ie::DexFormat& format) {
    return format.getDllName(false) == L"W3DParser" || format.getDllName(false) == L"VynMachineParsers";
  });
  ASSERT_EQ(8u, thirdParty.size());
  EXPECT_EQ(33u, listed.size());
  for (const int index : thirdParty)
    EXPECT_EQ("read, write", listed[index]) << index;

  const TempDir dir;
  const std::string script = dir.write("job.vmp", "point A1 CP\npoint A2 EP\n");
  const ToolRun viaFactory =
      dex_test::runApart("convert '" + script + "' '" + dir.file("job.w3d") + "'", path);
  ASSERT_EQ(0, viaFactory.exitCode) << viaFactory.err;
  EXPECT_EQ("A1 CP\nA2 EP\n", dex_test::readFile(dir.file("job.w3d")));
  // W3DParser's content test claims a script, whatever its extension says.
  const ToolRun byContent = dex_test::runApart("info '" + dir.write("job.txt", "point B1\n") + "'", path);
  EXPECT_TRUE(contains(byContent.out, "format:   3D Viewer Files (*.w3d)")) << byContent.out << byContent.err;
  EXPECT_TRUE(contains(byContent.err, "job.txt read as 3D Viewer Files (*.w3d) by its content"))
      << byContent.err;
}

TEST(FormatsCommand, FiltersAreTheRegistrysQueriesAndTheToolsAbilities) {
  using Configurations = DexFlags<DexCommonType::ESupportedConfigurations>;
  const auto passes = [](DexCommonType::EDataDirections direction, Configurations configurations,
                         DexFlags<DexCommonType::EUsingModes> modes) {
    return [=](const vyn::ie::DexFormat& format) {
      return format.compareCommonData(direction, configurations, modes);
    };
  };
  // What the shipped plug-ins answer, asked here apart from the tool.
  vyn::ie::DexParserQueries queries;
  const auto served = [&queries](bool forExport) {
    return
        [&queries, forExport](const vyn::ie::DexFormat& format) { return queries.serves(format, forExport); };
  };
  const Configurations onboardJapan{DexCommonType::ONBOARD, DexCommonType::JAPAN};
  const struct {
    const char* arguments;
    std::function<bool(const vyn::ie::DexFormat&)> fits;
  } cases[] = {
      {"--export --type POINTS",
       [&](const auto& format) {
         return format.isDataTypeSupported(vyn::ie::POINTS) &&
                passes(DexCommonType::EXPORT_ONLY, {}, {})(format);
       }},
      {"--both --config REGULAR,JAPAN --mode EXPORT_IN_JAPAN",
       passes(DexCommonType::IMPORT_AND_EXPORT, {DexCommonType::REGULAR, DexCommonType::JAPAN},
              DexCommonType::EXPORT_IN_JAPAN)},
      {"--import", passes(DexCommonType::IMPORT_ONLY, {}, {})},
      // Without a direction either one passes; a format applying a using mode needs it named.
      {"--config ONBOARD,JAPAN --mode=EXPORT_IN_JAPAN",
       [&](const auto& format) {
         return passes(DexCommonType::IMPORT_ONLY, onboardJapan, DexCommonType::EXPORT_IN_JAPAN)(format) ||
                passes(DexCommonType::EXPORT_ONLY, onboardJapan, DexCommonType::EXPORT_IN_JAPAN)(format);
       }},
      {"--import --type ROAD_STRINGS", [](const auto&) { return false; }},  // no data-kind row of its own
      // What the tool reads and writes, whatever the registry's direction.
      {"--tool --import --type LINES",
       [&](const auto& format) {
         return served(false)(format) && format.isDataTypeSupported(vyn::ie::LINES);
       }},
      {"--tool --both --mode ONBOARD_WITH_SCANNING",  // LandXML applies another mode
       [&](const auto& format) {
         return served(false)(format) && served(true)(format) &&
                !format.isUsingModeApplied(DexCommonType::EXPORT_IN_JAPAN);
       }},
  };
  for (const auto& [arguments, fits] : cases) {
    const ToolRun run = runFormats(arguments);
    EXPECT_EQ(0, run.exitCode) << arguments << run.err;
    const std::vector<int> expected = indexesWhere(fits);
    EXPECT_EQ(expected, listedIndexes(run)) << arguments;
    EXPECT_EQ(std::to_string(expected.size()) + " formats", linesOf(run.out).back()) << arguments;
  }
}

TEST(FormatsCommand, PrintsTheListAsJson) {
  const ToolRun run = runFormats("--json");
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("[\n", run.out.substr(0, 2));
  EXPECT_EQ("\n]\n", run.out.substr(run.out.size() - 3));
  EXPECT_EQ(154u, occurrences(run.out, "\"index\": "));
  for (const char* part :
       {"\"name\": \"Star*Net (*.dat)\"", "\"guid\": \"{C144E2ED-E0F1-4B21-ACEC-9D5FB675621A}\"",
        "\"distanceUnits\": [\"ANY_UNITS\"]", "\"toolReads\": true"})
    EXPECT_NE(std::string::npos, run.out.find(part)) << part;
  EXPECT_EQ("[]\n", runFormats("--json --export --type ROAD_STRINGS").out);
}

// ---- One format ---------------------------------------------------------------------------------

TEST(FormatsCommand, ShowsOneFormatByGuidOrExtensionOrFailsWithOneLine) {
  const struct {
    const char* arguments;
    int exitCode;
    std::vector<const char*> parts;  // of stdout, or of stderr on failure
  } cases[] = {
      {"--guid '{e1ee3440-4e57-491c-b580-2cc94dfdcd82}'",
       0,
       {"name:           AutoCAD Drawing (*.dwg)\n",
        "guid:           {E1EE3440-4E57-491C-B580-2CC94DFDCD82}\n", "tool:           -\n",
        "import library: DWG_2007Parser\n", "angle units:    DECDEG\n", "unit choice:    yes\n"}},
      {"--ext .DXF", 0, {"name:           AutoCAD DXF (*.dxf)\n"}},
      {"--guid '{A9A6A37F-F823-4509-9B41-3AC02B45CAA2}'",
       0,
       {"direction:      export\ntool:           read, write\n"}},
      // Parameter 51 has no word.
      {"--guid '{11246CDA-812F-45dc-81D4-35173C9A9FE8}' --json",
       0,
       {"{\n", "\"usingModes\": [\"EXPORT_IN_JAPAN\"]", "\"BULGES_IN_LINEWORK\", \"#51\"]"}},
      {"--guid '{00000000-1111-2222-3333-444444444444}'",
       1,
       {"dexchange: formats: no format with GUID {00000000-1111-2222-3333-444444444444}\n"}},
      {"--guid E1EE3440", 1, {"dexchange: formats: no format with GUID E1EE3440\n"}},
      {"--ext nosuch", 1, {"dexchange: formats: no format with extension nosuch\n"}},
  };
  for (const auto& [arguments, exitCode, parts] : cases) {
    const ToolRun run = runFormats(arguments);
    EXPECT_EQ(exitCode, run.exitCode) << arguments;
    for (const char* part : parts)
      EXPECT_NE(std::string::npos, (exitCode == 0 ? run.out : run.err).find(part))
          << arguments << ": " << part;
    EXPECT_EQ(exitCode == 0, run.err.empty()) << arguments;
  }
}

// ---- Command-line faults ------------------------------------------------------------------------

TEST(FormatsCommand, WrongCommandLinesAreUsageErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"--import --export", "choose one of --import, --export and --both"},
      {"--config REGULAR,OFFICE", "--config: unknown word OFFICE"},
      {"--config REGULAR,", "--config: empty word in \"REGULAR,\""},
      {"--mode EXPORT", "--mode: unknown word EXPORT"},
      {"--type points", "--type: unknown data kind points"},
      {"--guid '{E1EE3440-4E57-491C-B580-2CC94DFDCD82}' --export",
       "--guid and --ext cannot be combined with filters"},
      {"--guid '{E1EE3440-4E57-491C-B580-2CC94DFDCD82}' --ext dwg", "--guid and --ext cannot be combined"},
      {"points.csv", "unexpected argument points.csv"},
      {"--type", "option --type needs a value"},
      {"--colour", "unknown option --colour"},
  };
  for (const auto& [arguments, message] : cases) {
    const ToolRun run = runFormats(arguments);
    EXPECT_EQ(2, run.exitCode) << arguments;
    EXPECT_EQ("dexchange: formats: " + std::string(message) + "\n", run.err);
    EXPECT_EQ("", run.out) << arguments;
  }
  EXPECT_EQ(0u, runFormats("--help").out.find("usage: dexchange formats"));
}

// ---- A formats data file ------------------------------------------------------------------------

// The rules of the file itself are the registry's (tested with it); the tool hands the file on.
TEST(FormatsCommand, StartsTheRegistryFromAFormatsDataFileAndNeverStopsOnABadOne) {
  const dex_test::TempDir folder;
  const std::string path = folder.file("IEFormatsData.xml");
  const ToolRun first = runFormats("--formats-file " + path);  // written with the built-in table
  ASSERT_EQ(0, first.exitCode) << first.err;
  EXPECT_EQ("154 formats", linesOf(first.out).back());
  EXPECT_EQ("\xFF\xFE", dex_test::readFile(path).substr(0, 2));
  folder.write("IEFormatsData.xml", dex_test::readFile(dex_test::dataFile("formats/two_formats_used.xml")));
  const ToolRun fromFile = runFormats("--formats-file=" + path + " --json");
  ASSERT_EQ(0, fromFile.exitCode) << fromFile.err;
  EXPECT_EQ(2u, occurrences(fromFile.out, "\"index\": "));
  EXPECT_NE(std::string::npos, fromFile.out.find("\"name\": \"Site Points & Codes (*.spc)\""));
  for (const std::string& bad :
       {folder.write("bad.xml", "not xml at all"), folder.file("missing/IEFormatsData.xml")}) {
    const ToolRun run = runFormats("--formats-file " + bad);
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("154 formats", linesOf(run.out).back()) << bad;
  }
}
