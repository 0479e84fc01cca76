// What the plug-in libraries serve, asked of them: through their "ServesFormat", or through their
// factories on a scratch container; how a file's head fits a format; and reading that head.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ieUtils/IEParserQueries.h"
#include "ieUtils/RunTestHelpers.h"
#include "support/TempDir.h"

namespace {

using vyn::ie::DexFormat;
using vyn::ie::DexParserQueries;

// The W3D plug-in's ServesFormat answers yes for kW3dId and no for kOtherId, as the first two rows
// show.
constexpr const wchar_t* kW3dId = L"{4C8FE8CC-2762-4B9B-BDB0-713F05995EFB}";
constexpr const wchar_t* kOtherId = L"{11111111-2222-3333-4444-555555555555}";

std::wstring w3dPlugin() {
  return dex_test::testPlugin("W3DParser");
}

TEST(ParserQueries, ALibraryServesWhatItAnswersOrWhatItsFactoriesMake) {
  const struct {
    const char* what;
    DexFormat format;
    bool imports;
    bool exports;
  } cases[] = {
      {"ServesFormat says yes", dex_test::makeFormat(kW3dId, w3dPlugin(), w3dPlugin()), true, true},
      {"ServesFormat says no, though its factories make anything",
       dex_test::makeFormat(kOtherId, w3dPlugin(), w3dPlugin()), false, false},
      {"factories that make a parser", dex_test::scriptedFormat(), true, true},
      {"factories that make none", dex_test::makeFormat(kOtherId, dex_test::nullParsersPlugin(), L""), false,
       false},
      {"no entry points", dex_test::makeFormat(kOtherId, dex_test::noEntryPointsPlugin(), L""), false, false},
      {"no such library", dex_test::makeFormat(kOtherId, L"NoSuchParsers", L"NoSuchParsers"), false, false},
      // A row the registry lists one way only is served the other way by the library it names.
      {"export library only", dex_test::makeFormat(kW3dId, L"", w3dPlugin()), true, true},
      {"export library only, no entry points",
       dex_test::makeFormat(kW3dId, L"", dex_test::noEntryPointsPlugin()), false, false},
  };
  DexParserQueries queries;
  for (const auto& c : cases) {
    // The second argument selects the direction, false for import and true for export.
    EXPECT_EQ(c.imports, queries.serves(c.format, false)) << c.what;
    EXPECT_EQ(c.exports, queries.serves(c.format, true)) << c.what;
  }
  // Row 6 lists only an export library, and that library is the one serving the import.
  EXPECT_EQ(CVynStringT<wchar_t>(w3dPlugin().c_str()), queries.servingLibrary(cases[6].format, false));
}

TEST(ParserQueries, TheContentFitComesFromTheImportingLibraryOrIsUnknown) {
  DexParserQueries queries;
  const std::string script = "point A1 CP\n";
  const DexFormat w3d = dex_test::makeFormat(kW3dId, w3dPlugin(), w3dPlugin());
  // The W3D importer rates this head at 80; a null head with a size counts as empty and rates 0.
  EXPECT_EQ(80, queries.contentFit(w3d, script.data(), script.size()));
  EXPECT_EQ(0, queries.contentFit(w3d, nullptr, 100)) << "a null head is an empty one";
  // The scripted format's library has no content test, which gives kNoContentTest instead of a
  // rating.
  EXPECT_EQ(vyn::ie::kNoContentTest,
            queries.contentFit(dex_test::scriptedFormat(), script.data(), script.size()));
}

TEST(ParserQueries, TheHeadOfAFileIsItsFirstBytesAndNothingOfAPipe) {
  const dex_test::TempDir dir;
  const auto headOf = [](const std::string& path) {
    return vyn::ie::readContentHead(dex_test::widen(path).c_str());
  };
  // 100 bytes longer than the head, so the cut at kContentHeadSize shows.
  const std::string big(vyn::ie::kContentHeadSize + 100, 'x');
  EXPECT_EQ(big.substr(0, vyn::ie::kContentHeadSize), headOf(dir.write("big", big)));
  // A missing file gives an empty head.
  EXPECT_EQ("", headOf(dir.file("missing")));
  ASSERT_EQ(0, ::mkfifo(dir.file("pipe").c_str(), 0600));
  EXPECT_EQ("", headOf(dir.file("pipe"))) << "read without blocking or taking";
}

}  // namespace
