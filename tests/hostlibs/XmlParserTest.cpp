/*
 * Tests CXmlParser and the static helpers of CXmlParserBase: encodings, the token stream, open
 * errors, copies, threads, hostile input, attribute lookup and escaping. readAll flattens each
 * token from ReadToken into "tag|attributes|value". The XML declaration has an empty tag, a start
 * tag has an empty value, text carries the tag of its element, and an end tag gets a leading
 * slash. The expected job tokens come from job_tokens.txt, loaded once and shared by several
 * tests.
 */
#include "hostlibs/XmlParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/Cases.h"
#include "support/OpenFiles.h"
#include "support/PrintString.h"
#include "support/TempDir.h"

namespace {

using String = CVynStringT<wchar_t>;
using Parser = CXmlParserBase;
using Tokens = std::vector<std::wstring>;

// Every token as "tag|attributes|value", at most limit of them.
Tokens readAll(CXmlParserBase& parser, std::size_t limit = 1000000) {
  Tokens tokens;
  String tag;
  String attributes;
  String value;
  // Stops at the limit, so a test can leave the parser partway through a file.
  while (tokens.size() < limit && parser.ReadToken(tag, attributes, value))
    tokens.push_back(std::wstring(tag.view()) + L"|" + std::wstring(attributes.view()) + L"|" +
                     std::wstring(value.view()));
  return tokens;
}

std::string fixture(const char* name) {
  return dex_test::dataFile(std::string("xml/") + name);
}

int initialize(const std::string& path, CXmlParserBase& parser) {
  return Parser::DoInitialize(dex_test::widen(path).c_str(), &parser);
}

// The tokens of a file that must open.
Tokens tokensOf(const std::string& path) {
  CXmlParser parser;
  // This is EXPECT and not ASSERT, because gtest allows ASSERT only in functions returning void. A
  // failed open still returns whatever tokens follow.
  EXPECT_EQ(initialize(path, parser), Parser::INIT_OK) << path;
  return readAll(parser);
}

// The tokens of the job fixtures after their declaration, one a line as "tag|attributes|value".
const Tokens& jobBody() {
  // A function-local static: it is built on first use, and the language makes that initialization
  // thread-safe.
  static const Tokens kTokens = [] {
    Tokens tokens;
    std::istringstream lines(dex_test::readFile(fixture("job_tokens.txt")));
    for (std::string line; std::getline(lines, line);)
      tokens.push_back(dex_test::widen(line));
    return tokens;
  }();
  return kTokens;
}

Tokens withDeclaration(const wchar_t* encoding) {
  // Puts the declaration token, whose tag and value are empty, in front of the job body.
  Tokens tokens = {std::wstring(L"|version=\"1.0\" encoding=\"") + encoding + L"\"|"};
  tokens.insert(tokens.end(), jobBody().begin(), jobBody().end());
  return tokens;
}

// UTF-16LE without a byte-order mark (BMP text only).
std::string utf16WithoutMark(std::wstring_view text) {
  std::string bytes;
  // Writes the low byte, then the high byte. Characters above 0xFFFF would lose their upper bits.
  for (const wchar_t ch : text)
    bytes += {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF)};
  return bytes;
}

TEST(CXmlParser, ReadsTheSameTokensFromEveryEncodingAndTellsWhichItIs) {
  // UTF-8 with or without a byte-order mark, and with no declaration, reports UTF-8; UTF-16 in
  // either byte order reports UTF-16. All of them give the same body tokens.
  const struct {
    const char* file;
    const wchar_t* declared;  // null: no declaration
    bool utf8;
    bool utf16;
  } cases[] = {{"job_utf8.xml", L"UTF-8", true, false},
               {"job_utf8_with_bom.xml", L"UTF-8", true, false},
               {"job_without_declaration.xml", nullptr, true, false},
               {"job_utf16le_with_bom.xml", L"utf-16", false, true},
               {"job_utf16be_with_bom.xml", L"UTF-16", false, true}};
  for (const auto& c : cases) {
    CXmlParser parser;
    ASSERT_EQ(initialize(fixture(c.file), parser), Parser::INIT_OK) << c.file;
    EXPECT_EQ(parser.IsUTF8(), c.utf8) << c.file;
    EXPECT_EQ(parser.IsUTF16(), c.utf16) << c.file;
    EXPECT_EQ(readAll(parser), c.declared != nullptr ? withDeclaration(c.declared) : jobBody()) << c.file;
  }
  // Latin-1 text is converted, so ö, ß and é arrive as wide characters.
  EXPECT_EQ(tokensOf(fixture("job_latin1.xml")),
            (Tokens{L"|version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"|", L"Job|name=\"Größe\"|",
                    L"Job||café", L"/Job||"}));
  const dex_test::TempDir dir;
  // With no byte-order mark, the UTF-16 file must still give the right tokens, including a
  // non-Latin attribute value.
  const std::string noMark = dir.write(
      "nomark.xml", utf16WithoutMark(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><A b=\"东\">x</A>"));
  EXPECT_EQ(tokensOf(noMark),
            (Tokens{L"|version=\"1.0\" encoding=\"UTF-16\"|", L"A|b=\"东\"|", L"A||x", L"/A||"}));
  // A parser that was never initialized reports neither encoding.
  CXmlParser closed;
  EXPECT_FALSE(closed.IsUTF8() || closed.IsUTF16());
}

TEST(CXmlParser, JoinsTextAroundCommentsAndSplitsItAroundElements) {
  const dex_test::TempDir dir;
  // Text broken by a comment and a processing instruction is joined into one token. The references
  // &#65;, &#x42; and &lt; resolve to "AB<". The processing instruction gives no token, and the
  // empty element B gives both a start token and an end token.
  EXPECT_EQ(tokensOf(dir.write("mixed.xml", "<A>x<!-- note -->y<?pi z?>&#65;&#x42;&lt;<B/>tail\n</A>")),
            (Tokens{L"A||", L"A||xyAB<", L"B||", L"/B||", L"A||tail\n", L"/A||"}));
}

// Tokens of ever-changing lengths, more distinct names than the reader keeps at once and more nodes than
// it reads at a time, read into reused strings: each must come as if read into fresh ones.
TEST(CXmlParser, GivesEveryTokenAsWrittenAndNothingAtOrAfterAFault) {
  const dex_test::TempDir dir;
  std::string document = "<?xml version=\"1.0\"?>\n<Job>";
  Tokens expected = {L"|version=\"1.0\"|", L"Job||"};
  // Builds 400 elements. Names cycle through 173 stems followed by 0 to 6 x's, text is 1 to 61
  // letters long, and two of every three elements carry an attribute. For i = 4: the name is
  // E4xxxx, the attribute is k="4", and the text is (4 * 37) % 61 + 1 = 27 copies of 'e'.
  for (int i = 0; i < 400; ++i) {
    const std::string name =
        "E" + std::to_string(i % 173) + std::string(static_cast<std::size_t>(i % 7), 'x');
    const std::string text(static_cast<std::size_t>((i * 37) % 61 + 1), static_cast<char>('a' + i % 26));
    const std::string attributes = i % 3 == 0 ? "" : "k=\"" + std::to_string(i) + "\"";
    document.append("<").append(name).append(attributes.empty() ? "" : " ").append(attributes);
    document.append(">").append(text).append("</").append(name).append(">");
    const std::wstring tag = dex_test::widen(name);
    expected.insert(expected.end(), {tag + L"|" + dex_test::widen(attributes) + L"|",
                                     tag + L"||" + dex_test::widen(text), L"/" + tag + L"||"});
  }
  // </Wrong> does not match Point, so neither it nor anything after it, the second Point included,
  // may be handed out.
  document += "<Point id=\"bad\">text</Wrong><Point id=\"after\"/></Job>";
  expected.insert(expected.end(), {L"Point|id=\"bad\"|", L"Point||text"});  // the fault is at </Wrong>
  CXmlParser parser;
  ASSERT_EQ(initialize(dir.write("late-fault.xml", document), parser), Parser::INIT_OK);
  const Tokens tokens = readAll(parser);
  // libxml2 parses a block ahead of the tokens it hands out: the last ones before the fault may be missing.
  ASSERT_LE(tokens.size(), expected.size());
  EXPECT_GT(tokens.size(), expected.size() / 2);
  EXPECT_TRUE(std::equal(tokens.begin(), tokens.end(), expected.begin()));
  // After the fault, ReadToken answers false and empties the output strings instead of leaving
  // them stale.
  String tag = L"stale";
  String attributes = L"stale";
  String value = L"stale";
  EXPECT_FALSE(parser.ReadToken(tag, attributes, value));
  EXPECT_TRUE(tag.IsEmpty() && attributes.IsEmpty() && value.IsEmpty());
}

TEST(CXmlParser, AnswersWhyAFileDoesNotOpenAndClosesItsFileOnEveryPath) {
  const dex_test::TempDir dir;
  // Counted before and after, so any path that opens a file must also close it.
  const int before = dex_test::openFileDescriptors();
  CXmlParser parser;
  EXPECT_EQ(initialize(dir.file("missing.xml"), parser), Parser::INIT_CANNOT_OPEN);
  // A directory is refused like a missing file, and so are an empty path and a null path; a null
  // parser gets its own code.
  EXPECT_EQ(initialize(dir.path(), parser), Parser::INIT_CANNOT_OPEN);
  EXPECT_EQ(Parser::DoInitialize(L"", &parser), Parser::INIT_CANNOT_OPEN);
  EXPECT_EQ(Parser::DoInitialize(nullptr, &parser), Parser::INIT_CANNOT_OPEN);
  EXPECT_EQ(Parser::DoInitialize(dex_test::widen(fixture("job_utf8.xml")).c_str(), nullptr),
            Parser::INIT_NO_PARSER);
  // None of these files is XML; the parser is left closed and gives no tokens.
  for (const char* name : {"empty.xml", "not_xml.txt", "declaration_only.xml", "malformed_near_start.xml"}) {
    EXPECT_EQ(initialize(fixture(name), parser), Parser::INIT_NOT_XML) << name;
    EXPECT_FALSE(parser.IsOpen());
    EXPECT_TRUE(readAll(parser).empty());
  }
  // Initialized again, it starts again; closed, it answers nothing.
  ASSERT_EQ(initialize(fixture("job_utf8.xml"), parser), Parser::INIT_OK);
  // Stops after five tokens, so the next initialization has to discard a half-read file.
  readAll(parser, 5);
  ASSERT_EQ(initialize(fixture("job_without_declaration.xml"), parser), Parser::INIT_OK);
  EXPECT_EQ(readAll(parser), jobBody());
  ASSERT_EQ(initialize(fixture("job_utf8.xml"), parser), Parser::INIT_OK);
  readAll(parser, 3);
  parser.Close();
  EXPECT_TRUE(readAll(parser).empty());
  EXPECT_EQ(dex_test::openFileDescriptors(), before);
}

TEST(CXmlParser, CopiesShareNothingWithTheirOriginal) {
  CTextFile textFile;
  CXmlParser original(&textFile);
  ASSERT_EQ(initialize(fixture("job_without_declaration.xml"), original), Parser::INIT_OK);
  readAll(original, 1);
  // The copy keeps the text-file pointer but not the open file: it is closed and yields nothing.
  // The original goes on with the tokens after the one it already read.
  CXmlParser copy(original);
  EXPECT_EQ(copy.GetTextFile(), &textFile);
  EXPECT_FALSE(copy.IsOpen());
  EXPECT_TRUE(readAll(copy).empty());
  EXPECT_EQ(readAll(original).size(), jobBody().size() - 1);
  CXmlParser target;
  ASSERT_EQ(initialize(fixture("job_utf8.xml"), target), Parser::INIT_OK);
  // Assigning a closed parser closes the target, which had a file open.
  target = copy;
  EXPECT_FALSE(target.IsOpen());
}

TEST(CXmlParser, NeverLoadsExternalEntitiesStaysBoundedAndPrintsNothing) {
  const dex_test::TempDir dir;
  const std::string secret = dir.write("secret.txt", "TOP-SECRET");
  const std::string dtd = dir.write("evil.dtd", "<!ATTLIST r injected CDATA \"from-dtd\">");
  const std::string xxe =
      dir.write("xxe.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"file://" + dtd +
                               "\" [\n<!ENTITY x SYSTEM \"file://" + secret +
                               "\">\n<!ENTITY inner \"inside\">\n]>\n<r>[&x;][&inner;]</r>\n");
  for (const std::wstring& token : tokensOf(xxe)) {
    EXPECT_EQ(token.find(L"TOP-SECRET"), std::wstring::npos);
    EXPECT_EQ(token.find(L"injected"), std::wstring::npos);
  }
  const auto start = std::chrono::steady_clock::now();
  // Standard error is captured so the test can check that none of these inputs makes the parser
  // print anything.
  testing::internal::CaptureStderr();
  CXmlParser laughs;  // it may be refused at once; read, it stays small
  std::size_t characters = 0;
  // The fixture may be refused at once; if it opens, all its tokens together must stay under a
  // million characters.
  if (initialize(fixture("billion_laughs.xml"), laughs) == Parser::INIT_OK) {
    for (const std::wstring& token : readAll(laughs))
      characters += token.size();
  }
  EXPECT_LT(characters, 1000000u);
  for (const std::string& path :
       {dir.write("bad-utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A>caf\xE9</A>"),
        dir.write("bad-label.xml", "<?xml version=\"1.0\" encoding=\"no-such\"?><A/>"),
        dir.write("bad-utf16.xml", std::string("\xFF\xFE<\0A\0>\0\x00\xDC", 10)),
        fixture("malformed_near_start.xml")}) {
    CXmlParser parser;
    if (initialize(path, parser) == Parser::INIT_OK) readAll(parser);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The whole test, entity handling included, must finish within 20 seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(CXmlParser, ReadsIndependentlyInSeveralThreads) {
  // Each of the four threads parses the same UTF-16LE fixture twenty times into its own result
  // element, so the threads write no data in common.
  std::vector<Tokens> results(4);
  std::vector<std::thread> threads;
  threads.reserve(results.size());
  for (auto& result : results) {
    threads.emplace_back([&result] {
      for (int round = 0; round < 20; ++round)
        result = tokensOf(fixture("job_utf16le_with_bom.xml"));
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (const auto& result : results)
    EXPECT_EQ(result, withDeclaration(L"utf-16"));
}

// The visitor must agree with the lookup: it stops where the visit answers false, at the first match.
TEST(CXmlParser, ReadAttribAndForEachAttribGiveTheFirstUnescapedValueAndTolerateHandMadeLists) {
  // Each case row holds an attribute list, a name and the expected value.
  dex_test::forEachCase("xmlattributes.txt", [](const dex_test::Case& c) {
    const std::wstring name = c.text(1);
    EXPECT_EQ(Parser::ReadAttrib(c.text(0).c_str(), name.c_str()), c.text(2).c_str());
    std::wstring visited;
    // Returning false at the first match stops the visit there, so visited holds the first value,
    // just as ReadAttrib returns.
    Parser::ForEachAttrib(c.text(0), [&](std::wstring_view key, std::wstring_view value) {
      if (key == name) visited = value;
      return key != name;
    });
    EXPECT_EQ(visited, c.text(2));
  });
  // A null name finds nothing and gives empty text.
  EXPECT_EQ(Parser::ReadAttrib(L"id=\"P1\"", nullptr), L"");
}

TEST(CXmlParser, WritersFormEscapedTags) {
  EXPECT_EQ(Parser::OpenTag(L"REGULAR", Parser::TAG_EMPTY_ELEMENT), L"<REGULAR/>");
  EXPECT_EQ(Parser::OpenTag(L"IEFormats", Parser::TAG_CLOSING), L"</IEFormats>");
  // Kinds other than empty element and closing tag, 7 and 2 here, leave the tag open for
  // attributes. CloseTag with 0 then finishes it with "/>".
  EXPECT_EQ(Parser::OpenTag(L"A", 7), L"<A");
  String units = Parser::OpenTag(L"AngeUnits", 2) + Parser::FormAttrib(L"used", L"false");
  EXPECT_EQ(Parser::CloseTag(units, 0), L"<AngeUnits used=\"false\"/>");
  // In attribute values, &, <, > and the double quote become entities, and tab, newline and
  // carriage return become numeric references. The apostrophe stays as it is, and the control
  // character 0x01 becomes U+FFFD.
  EXPECT_EQ(Parser::FormAttrib(L"name", L"a&b<c>\"d'e\tf\ng\rh\x01"),
            L" name=\"a&amp;b&lt;c&gt;&quot;d'e&#9;f&#10;g&#13;h\uFFFD\"");
  EXPECT_EQ(Parser::FormAttrib(L"empty", nullptr), L" empty=\"\"");
  // Text keeps newline and tab but escapes the carriage return, and the noncharacter U+FFFE
  // becomes U+FFFD.
  EXPECT_EQ(Parser::EscapeText(L"1 < 2 & \"3\" > 0\r\n\tend\uFFFE"),
            L"1 &lt; 2 &amp; &quot;3&quot; &gt; 0&#13;\n\tend\uFFFD");
  EXPECT_EQ(Parser::EscapeText(nullptr), L"");
}

// Deeper nesting and longer attributes are refused as the formats data file is read (its hostile files).
TEST(CXmlParserLimits, EndsAtTextOfTenMillionCharacters) {
  const dex_test::TempDir dir;
  // Eleven repeats of one mebibyte of z plus an empty comment put about 11.5 million characters of
  // text in q. The token list therefore ends at q's start tag, with no text token and nothing
  // after it.
  EXPECT_EQ(tokensOf(dir.writeRepeated("long-text.xml", "<r><p>short</p><q>",
                                       std::string(1 << 20, 'z') + "<!-- -->", 11, "</q></r>")),
            (Tokens{L"r||", L"p||", L"p||short", L"/p||", L"q||"}));
}

}  // namespace
