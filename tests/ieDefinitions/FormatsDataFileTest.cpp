// Registries started from formats data files, each built apart from the process-wide one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ieDefinitions/IEFormatsData.h"
#include "ieDefinitions/detail/FormatsDataAccess.h"
#include "support/CommaLocale.h"
#include "support/LogCapture.h"
#include "support/PrintString.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using Access = vyn::ie::detail::FormatsDataAccess;
using namespace std::string_literals;

// Records are counted by this source name and a number; the file's checks compare those counts, so
// the text must match what the registry code logs.
const std::wstring kSource = L"ieDefinitions\\IEFormatsData";

// Builds the bytes of a UTF-16LE file: the FF FE byte-order mark, then each character as low byte
// then high byte, so L"A" gives FF FE 41 00.
std::string utf16File(std::wstring_view text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t ch : text) {
    bytes += static_cast<char>(ch & 0xFF);
    bytes += static_cast<char>((ch >> 8) & 0xFF);
  }
  return bytes;
}

// The text of a UTF-16LE file with byte-order mark (BMP text only); empty when the mark is missing.
std::wstring utf16Text(const std::string& bytes) {
  std::wstring text;
  // A missing or short mark gives an empty text, which makes a later replaced() fail its
  // expectation.
  if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return text;
  // A trailing odd byte is dropped: with 5 bytes, i=2 reads one character and i=4 stops because 5
  // < 5 is false.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return text;
}

// Replaces only the first occurrence; when from is absent the expectation fails without stopping
// the test and the text comes back unchanged.
std::wstring replaced(std::wstring text, std::wstring_view from, std::wstring_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(std::wstring::npos, at) << dex_test::narrow(from);
  if (at != std::wstring::npos) text.replace(at, from.size(), to);
  return text;
}

// Raw bytes of a data file under formats/, compared byte for byte or edited as narrow text.
std::string fixture(const std::string& name) {
  return dex_test::readFile(dex_test::dataFile("formats/" + name));
}

// The process-wide registry serves as the reference table that file-started registries are
// compared against.
const DexFormatsData& builtIn() {
  return getIEFormatsData();
}

// Each call builds a registry of its own from the named file; the checks below show that this may
// read the file, write the built-in table into it, or leave it untouched.
std::unique_ptr<DexFormatsData> startFrom(const std::string& path) {
  return Access::create(dex_test::widen(path).c_str());
}

template <class E>
std::wstring maskOf(DexFlags<E> flags) {
  // The mask as decimal text lets whole sets be compared inside one line; a set holding only bit 0
  // gives "1".
  return std::to_wstring(flags.getMask());
}

// The fields of one format, separated by '|', as a line.
std::wstring line(std::initializer_list<std::wstring> fields) {
  std::wstring text;
  for (const std::wstring& field : fields)
    text += field + L"|";
  // The last '|' becomes the line end, so {L"a", L"b"} gives "a|b\n"; at least one field is needed
  // for back().
  text.back() = L'\n';
  return text;
}

// The identity and texts of a format: guid, name, direction, export and import library, title,
// extension, filter.
std::wstring textsOf(const DexFormat& f, DexCommonType::EDataDirections direction) {
  // The direction is a parameter so a caller can put its expected direction into the line while
  // the other texts come from the format.
  return line({std::wstring(f.getGuidAsString().view()), std::wstring(f.getName().view()),
               std::to_wstring(direction), std::wstring(f.getDllName(true).view()),
               std::wstring(f.getDllName(false).view()), std::wstring(f.getTitle().view()),
               std::wstring(f.getExtension(false).view()), std::wstring(f.getFilterExtension().view())});
}

// Every field of every format as one text, the wordless parameters 51 and 52 left out.
std::wstring contentOf(const DexFormatsData& data, unsigned int first = 0, unsigned int count = ~0u) {
  std::wstring text;
  // The window is [first, first+count) clipped to the table; the default count ~0u never ends it
  // early, and contentOf(data, 1) runs from index 1 to the end.
  for (unsigned int i = first; i < data.getNumberOfFormats() && i - first < count; ++i) {
    const DexFormat& f = *data.getFormatByIndex(i);
    DexFlags<DexFormat::EParameterName> parameters = f.getParameters();
    // A file cannot hold 51 and 52, so removing them here lets a registry read back from a file
    // compare equal to the built-in one.
    parameters.remove(DexFormat::BUILT_IN_PARAMETER_51).remove(DexFormat::BUILT_IN_PARAMETER_52);
    // Two lines per format: its texts, then its six sets as masks.
    text += textsOf(f, f.getDataDirections()) +
            line({maskOf(f.getConfigurations()), maskOf(f.getUsingModes()), maskOf(f.getDataTypes()),
                  maskOf(f.getDistanceUnits()), maskOf(f.getAngleUnits()), maskOf(parameters)});
  }
  return text;
}

bool holdsTheBuiltInTable(const DexFormatsData& data) {
  // Both the count of 154 and every compared field must match the process-wide table.
  return data.getNumberOfFormats() == 154 && contentOf(data) == contentOf(builtIn());
}

// True when the file holds the built-in table as the library writes it (its golden copy).
bool isWrittenBuiltInTable(const std::string& path) {
  return dex_test::readFile(path) == fixture("built_in_table.xml");
}

// The built-in table written to a file in folder, switched to be used.
std::wstring switchedBuiltInTable(const dex_test::TempDir& folder) {
  const std::string path = folder.file("built-in.xml");
  // Storing must succeed; the returned text is then edited by the callers and encoded again as
  // UTF-16 or UTF-8.
  EXPECT_TRUE(Access::storeDataToTheFile(builtIn(), dex_test::widen(path).c_str()));
  return replaced(utf16Text(dex_test::readFile(path)), L"useDataFromFile=\"false\"",
                  L"useDataFromFile=\"true\"");
}

// What loadDataFromFile alone makes of a file, on a registry without formats: "loaded store formats".
std::string loadOnly(const std::string& path) {
  // An empty name and cleared formats make the count reflect only what loadDataFromFile adds; "1 1
  // 2" means loaded, flagged for storing, two formats.
  std::unique_ptr<DexFormatsData> data = Access::create(L"");
  Access::clearFormats(*data);
  // Starts false, so a "1" in the result can only come from the load setting it.
  bool storeFile = false;
  const bool loaded = Access::loadDataFromFile(*data, dex_test::widen(path).c_str(), storeFile);
  return std::to_string(loaded) + " " + std::to_string(storeFile) + " " +
         std::to_string(data->getNumberOfFormats());
}

TEST(FormatsDataFile, AMissingFileIsWrittenWithTheBuiltInTableAndNeitherUsedNorRewrittenNextTime) {
  const dex_test::TempDir folder;
  const std::string path = folder.file("IEFormatsData.xml");
  const dex_test::LogCapture log;
  // The file does not exist yet, so starting from it writes the built-in table there.
  EXPECT_TRUE(holdsTheBuiltInTable(*startFrom(path)));
  EXPECT_TRUE(isWrittenBuiltInTable(path));  // UTF-16 with its mark, CR LF line ends, the current words
  const std::wstring written = utf16Text(dex_test::readFile(path));
  // Two records with this number, one for each wordless parameter, and nothing else is logged.
  EXPECT_EQ(2, log.count(kSource, 2360));  // parameters 51 and 52 have no word: logged and left out
  EXPECT_EQ(2u, log.size());
  // An administrator edits a name but leaves useDataFromFile as written: the file is left alone.
  const std::string edited = utf16File(replaced(written, L"name=\"MapInfo (*.mif)\"", L"name=\"Edited\""));
  folder.write("IEFormatsData.xml", edited);
  // The file still says false, so the edited name is ignored and the file is not overwritten.
  EXPECT_TRUE(holdsTheBuiltInTable(*startFrom(path)));
  EXPECT_EQ(edited, dex_test::readFile(path));
  // "0 0 0": not loaded, not flagged for storing, no formats added.
  EXPECT_EQ("0 0 0", loadOnly(path));
}

TEST(FormatsDataFile, AFileThatCannotBeWrittenOrIsAFolderLeavesTheBuiltInTable) {
  const dex_test::TempDir folder;
  const std::string inMissingFolder = folder.file("missing/IEFormatsData.xml");
  const std::unique_ptr<DexFormatsData> data = startFrom(inMissingFolder);
  EXPECT_TRUE(holdsTheBuiltInTable(*data));
  // No folder is created to hold the file.
  EXPECT_FALSE(PathFileExistsW(dex_test::widen(inMissingFolder).c_str()));
  // Storing fails both into a missing folder and under an empty name.
  EXPECT_FALSE(Access::storeDataToTheFile(*data, dex_test::widen(inMissingFolder).c_str()) ||
               Access::storeDataToTheFile(*data, L""));
  // A path naming the folder itself is neither read nor replaced and the built-in table serves.
  EXPECT_TRUE(holdsTheBuiltInTable(*startFrom(folder.path())));
}

TEST(FormatsDataFile, ValuesWithoutAWordAreLoggedAndLeftOutAndWhatWasWrittenReadsBack) {
  const dex_test::TempDir folder;
  std::unique_ptr<DexFormatsData> data = Access::create(L"");
  Access::clearFormats(*data);
  GUID guid;
  ASSERT_EQ(S_OK, CLSIDFromString(L"{0F3B6E2A-77C4-4D5B-8E1F-2A9C6D4B3E58}", &guid));
  // A null entry is stored alongside the odd format; the written count below is 2 while reading
  // back gives one format.
  Access::appendFormat(*data, nullptr);
  // The cast values have no word in the file; storing logs six different numbers once each plus
  // two parameter records, eight in all.
  Access::appendFormat(
      *data,
      new DexFormat(guid, L"Odd <values> & more", DexCommonType::EXPORT_ONLY, L"ExportParsers", L"", L"Odd",
                    L"odd", L"",
                    {DexCommonType::REGULAR, static_cast<DexCommonType::ESupportedConfigurations>(5)},
                    static_cast<DexCommonType::EUsingModes>(2), {POINTS, static_cast<EDexDataType>(23)},
                    static_cast<EDistUnits>(28), static_cast<EAngleUnits>(6),
                    {DexFormat::PHOTO_NOTES, DexFormat::BUILT_IN_PARAMETER_52,
                     static_cast<DexFormat::EParameterName>(60)}));
  const std::string path = folder.file("odd.xml");
  const dex_test::LogCapture log;
  EXPECT_TRUE(Access::storeDataToTheFile(*data, dex_test::widen(path).c_str()));
  for (const int line : {2117, 2161, 2179, 2217, 2265, 2292})
    EXPECT_EQ(1, log.count(kSource, line)) << line;
  EXPECT_EQ(2, log.count(kSource, 2360));
  EXPECT_EQ(8u, log.size());
  const std::wstring written = utf16Text(dex_test::readFile(path));
  EXPECT_NE(std::wstring::npos, written.find(L"numberOfFormats=\"2\""));
  // The name is written with <, > and & escaped.
  EXPECT_NE(std::wstring::npos, written.find(L"name=\"Odd &lt;values&gt; &amp; more\""));
  // A set whose members all lack a word is written empty; a unit set keeps its "used" attribute.
  for (const wchar_t* part :
       {L"<UsingModes/>", L"<DistanceUnits used=\"true\"/>", L"<AngeUnits used=\"true\"/>",
        L"<Parameters>\r\n        <PHOTO_NOTES/>\r\n      </Parameters>"})
    EXPECT_NE(std::wstring::npos, written.find(part)) << dex_test::narrow(part);
  // The stored file is switched to be used and read back through a new registry.
  const std::string switched =
      folder.write("switched.xml",
                   utf16File(replaced(written, L"useDataFromFile=\"false\"", L"useDataFromFile=\"true\"")));
  const std::unique_ptr<DexFormatsData> reread = startFrom(switched);
  ASSERT_EQ(1u, reread->getNumberOfFormats());
  // Every value without a word is gone: configurations and data kinds keep mask 1, REGULAR and
  // POINTS alone, using modes and both unit sets read back as 0.
  EXPECT_EQ(line({L"{0F3B6E2A-77C4-4D5B-8E1F-2A9C6D4B3E58}", L"Odd <values> & more",
                  std::to_wstring(DexCommonType::EXPORT_ONLY), L"ExportParsers", L"", L"Odd", L"odd", L""}) +
                line({L"1", L"0", L"1", L"0", L"0", maskOf(DexFlags(DexFormat::PHOTO_NOTES))}),
            contentOf(*reread));
}

TEST(FormatsDataFile, AFileSwitchedToBeUsedInUtf16OrUtf8GivesBackTheSameFormatsAndIsNotRewritten) {
  const dex_test::TempDir folder;
  const std::wstring switched = switchedBuiltInTable(folder);
  for (const std::string& bytes :
       {utf16File(switched),
        vyn_text::toUtf8(replaced(switched, L"encoding=\"utf-16\"", L"encoding=\"utf-8\""))}) {
    const std::string path = folder.write("IEFormatsData.xml", bytes);
    const dex_test::LogCapture log;
    const std::unique_ptr<DexFormatsData> fromFile = startFrom(path);
    // Reading a well-formed switched table logs nothing.
    EXPECT_EQ(0u, log.size());
    EXPECT_EQ(contentOf(builtIn()), contentOf(*fromFile));
    // Parameter 51 cannot be written, so the format read from the file lacks it although the
    // built-in LandXML row has it.
    EXPECT_FALSE(fromFile->getFormatById(L"{11246CDA-812F-45dc-81D4-35173C9A9FE8}")
                     ->isParameterSupported(DexFormat::BUILT_IN_PARAMETER_51));
    // A used file is read, not rewritten.
    EXPECT_EQ(bytes, dex_test::readFile(path));
    EXPECT_EQ(21u, fromFile->getNumberOfDataTypes());  // the data kinds always come from the built-in table
  }
}

TEST(FormatsDataFile, AnEditedFileReplacesTheBuiltInTable) {
  const dex_test::TempDir folder;
  // In UTF-8; both encodings are read through the switched built-in table.
  const std::string path = folder.write("two.xml", fixture("two_formats_used.xml"));
  // The index of the MapInfo row in the built-in table, whose content the file's first format must
  // repeat.
  const unsigned int mapInfo = builtIn().getIndexFormatById(L"{C144E2ED-E0F1-4b21-ACEC-9D5FB675621A}");
  const std::string before = dex_test::readFile(path);
  const dex_test::LogCapture log;
  const std::unique_ptr<DexFormatsData> data = startFrom(path);
  EXPECT_EQ(0u, log.size());
  ASSERT_EQ(2u, data->getNumberOfFormats());
  EXPECT_EQ(contentOf(builtIn(), mapInfo, 1), contentOf(*data, 0, 1));
  // "export" with the case ignored, a missing import library, JAPAN, the older word of parameter 18.
  const DexFlags<DexFormat::EParameterName> parameters{DexFormat::MULTIPLE_FILES_EXP,
                                                       DexFormat::PREDEFINED_CODE_WITH_ATTRS_EXP};
  // The filter ends in '|' because line() adds its own separator after the field "SPC Files
  // (*.spc)|"; configuration mask 4 is bit 2, JAPAN.
  EXPECT_EQ(line({L"{5D8A2C71-0B44-4E0F-9A36-7C1E2B9F4D10}", L"Site Points & Codes (*.spc)",
                  std::to_wstring(DexCommonType::EXPORT_ONLY), L"SitePlugin", L"", L"SPC", L"spc",
                  L"SPC Files (*.spc)|"}) +
                line({L"4", L"1", maskOf(DexFlags{POINTS, CODES}),
                      maskOf(DexFlags{EDistUnits::METERS, EDistUnits::USFEET}),
                      maskOf(DexFlags(EAngleUnits::DDDMMSSS)), maskOf(parameters)}),
            contentOf(*data, 1));
  // Reading leaves the file's bytes as they were.
  EXPECT_EQ(before, dex_test::readFile(path));
  std::string newer = fixture("two_formats_used.xml");  // a newer version is read
  // 13 is the length of version="1.9"; the higher version "2.10" is still loaded.
  newer.replace(newer.find("version=\"1.9\""), 13, "version=\"2.10\"");
  EXPECT_EQ("1 1 2", loadOnly(folder.write("newer.xml", newer)));
}

TEST(FormatsDataFile, UnreadableFilesAreReplacedWithTheBuiltInTableAndUnusedOnesLeftAlone) {
  const dex_test::TempDir folder;
  const std::wstring written = switchedBuiltInTable(folder);
  std::string noUsableGuid = fixture("formats_without_usable_guid.xml");
  // Turning the opening brace before 0F3B into '(' leaves the file with no format whose GUID
  // parses.
  noUsableGuid.replace(noUsableGuid.find("{0F3B"), 1, "(");
  // Each of these is switched on or looks meant to be, but no format can be read: empty, not XML,
  // binary, the wrong root, an older or unparsable version, no formats, UTF-8 bytes still
  // declaring utf-16, or a cut before the first format ends.
  const std::string unreadable[] = {
      "",
      "P1,1000.0,2000.0,55.2,TREE\r\nP2,1001.0,2001.0,55.4,TREE\r\n",
      std::string("\x00\x01\x02\xFF\xFE\x00", 6),
      "<?xml version=\"1.0\"?><FieldBook version=\"2.0\" useDataFromFile=\"true\"/>",
      "<IEFormats/>",
      fixture("latin1_declared.xml"),
      fixture("version_1_8.xml"),
      utf16File(replaced(written, L"version=\"1.9\" use", L"version=\"1.8\" use")),
      "<IEFormatsData useDataFromFile=\"true\"><IEFormats/></IEFormatsData>",
      "<IEFormatsData version=\"new\" useDataFromFile=\"true\"/>",
      "<IEFormatsData version=\"nan\" useDataFromFile=\"true\"/>",
      noUsableGuid,
      "<IEFormatsData version=\"1.9\" useDataFromFile=\"true\"/>",
      vyn_text::toUtf8(written),
      utf16File(written.substr(0, written.find(L"</IEFormat>")))};
  for (const std::string& bytes : unreadable) {
    const std::string path = folder.write("bad.xml", bytes);
    // "0 1 0": nothing loaded but flagged for storing, so starting from it overwrites the file
    // with the built-in table.
    EXPECT_EQ("0 1 0", loadOnly(path)) << bytes.substr(0, 80);
    EXPECT_TRUE(holdsTheBuiltInTable(*startFrom(path)));
    EXPECT_TRUE(isWrittenBuiltInTable(path));
  }
  const std::string usable = fixture("two_formats_used.xml");
  // The switch must read exactly "true": upper case, a missing attribute (23 characters removed)
  // or false leave the file unused and unwritten.
  for (const std::string& bytes :
       {std::string(usable).replace(usable.find("\"true\""), 6, "\"TRUE\""),
        std::string(usable).replace(usable.find(" useDataFromFile=\"true\""), 23, ""),
        "<IEFormatsData version=\"2.0\" useDataFromFile=\"false\"/>"s}) {
    const std::string path = folder.write("kept.xml", bytes);
    EXPECT_EQ("0 0 0", loadOnly(path)) << bytes.substr(0, 160);
    EXPECT_TRUE(holdsTheBuiltInTable(*startFrom(path)));
    EXPECT_EQ(bytes, dex_test::readFile(path));
  }
}

TEST(FormatsDataFile, SkipsFormatsWithoutAUsableGuidAndLogsEachUnknownWord) {
  const dex_test::TempDir folder;
  const std::string guids = folder.write("guids.xml", fixture("formats_without_usable_guid.xml"));
  const dex_test::LogCapture log;
  const std::unique_ptr<DexFormatsData> kept = startFrom(guids);
  ASSERT_EQ(1u, kept->getNumberOfFormats());
  // Of the formats in this fixture, only the one with a usable GUID is kept, and skipping the
  // others logs nothing.
  EXPECT_EQ(L"Kept (*.kpt)", kept->getFormatByIndex(0)->getName());
  EXPECT_EQ(0u, log.size());
  const std::unique_ptr<DexFormatsData> data =
      startFrom(folder.write("words.xml", fixture("unknown_words.xml")));
  ASSERT_EQ(1u, data->getNumberOfFormats());
  // OFFICE (CONTRACTOR is dropped silently), EXPORT_IN_FRANCE, points (words are case-sensitive),
  // Colour with its content, FURLONGS, DEGREES, MULTIPLE_STATION_POINTS.
  for (const int line : {2506, 2519, 2552, 2486, 2591, 2607, 2668})
    EXPECT_EQ(1, log.count(kSource, line)) << line;
  EXPECT_EQ(7u, log.size());
  // The direction comes from the unknown words being dropped; configurations, modes, kinds and
  // distance units keep only mask 1.
  EXPECT_EQ(textsOf(*data->getFormatByIndex(0), DexCommonType::IMPORT_AND_EXPORT) +
                line({L"1", L"1", L"1", L"1", maskOf(DexFlags(EAngleUnits::DECDEG)),  // "used" is not read
                      maskOf(DexFlags(DexFormat::PREDEFINED_CODE_WITH_ATTRS_EXP))}),
            contentOf(*data));
}

TEST(FormatsDataFile, ATruncatedFileGivesTheFormatsReadCompletelyBeforeTheCut) {
  const dex_test::TempDir folder;
  const std::wstring whole = switchedBuiltInTable(folder);
  // The cut falls inside a format element in the second half, so earlier formats are whole and one
  // is cut off.
  const std::size_t cut = whole.find(L"<AngeUnits", whole.size() / 2);  // inside a format element
  ASSERT_NE(std::wstring::npos, cut);
  for (const bool oddByte : {false, true}) {
    // The extra "<" gives the UTF-16 stream an odd byte count.
    const std::string bytes = utf16File(whole.substr(0, cut)) + (oddByte ? "<" : "");
    const std::string path = folder.write("cut.xml", bytes);
    const std::unique_ptr<DexFormatsData> data = startFrom(path);
    const unsigned int count = data->getNumberOfFormats();
    EXPECT_TRUE(count > 0 && count < 154);
    EXPECT_EQ(contentOf(builtIn(), 0, count), contentOf(*data));
    std::size_t elementEnd = 0;  // every format that ends before the cut is offered, the one cut off is not
    for (unsigned int i = 0; i < count; ++i)
      elementEnd = whole.find(L"</IEFormat>", elementEnd) + 1;
    EXPECT_TRUE(elementEnd < cut && whole.find(L"</IEFormat>", elementEnd) > cut);
    // A cut file that still yields formats is not rewritten.
    EXPECT_EQ(bytes, dex_test::readFile(path));
  }
}

TEST(FormatsDataFile, HostileFilesAreDroppedAndTheBuiltInTableServes) {
  const dex_test::TempDir folder;
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><IEFormatsData version=\"1.9\" useDataFromFile=\"true\">"
      "<IEFormats><IEFormat guid=\"{E653FE2B-C46A-400E-BA60-864A221BE19F}\" name=\"";
  std::string closing;
  for (int i = 0; i < 10000; ++i)
    closing += "</Extra>";
  const dex_test::LogCapture log;
  // Ten thousand nested <Extra> elements inside one format.
  const std::string deep = folder.writeRepeated("deep.xml", head + "Deep\">", "<Extra>", 10000,
                                                closing + "</IEFormat></IEFormats></IEFormatsData>");
  const std::string huge =
      folder.writeRepeated("huge.xml", head, std::string(1 << 20, 'N'), 100,
                           "\"><DataTypes><POINTS/></DataTypes></IEFormat></IEFormats></IEFormatsData>");
  for (const std::string& path : {deep, huge}) {
    EXPECT_TRUE(holdsTheBuiltInTable(*startFrom(path)));
    EXPECT_TRUE(isWrittenBuiltInTable(path));
  }
  EXPECT_EQ(1, log.count(kSource, 2486));  // the unknown child, whose skipping ends with the stream
}

TEST(FormatsDataFile, TheVersionIsReadWithAPointWhateverTheLocale) {
  const dex_test::CommaLocale comma;
  // Runs only where a locale with a decimal comma can be set.
  if (!comma.active()) GTEST_SKIP() << comma.reason();
  const dex_test::TempDir folder;
  // The version 1.9 is still read as a number with a point, so the file loads as in the default
  // locale.
  EXPECT_EQ("1 1 2", loadOnly(folder.write("two.xml", fixture("two_formats_used.xml"))));
}

}  // namespace
