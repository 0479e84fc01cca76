#include "hostlibs/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Cases.h"
#include "support/TempDir.h"

namespace {

using Encoding = CTextFile::ETextEncoding;
using Lines = std::vector<std::wstring>;

// Every line of a file, read through a fresh CTextFile whose line numbers must follow the lines.
Lines readLines(const std::string& path, int bufferSize = 4096, Encoding* encoding = nullptr) {
  CTextFile file(bufferSize);
  EXPECT_NE(file.Open(dex_test::widen(path).c_str()), 0) << path;
  Lines lines;
  CVynStringT<wchar_t> line;
  while (file.ReadString(line)) {
    lines.emplace_back(line.view());
    EXPECT_EQ(file.GetLineNumber(), static_cast<int>(lines.size()));
  }
  EXPECT_TRUE(line.IsEmpty());
  if (encoding != nullptr) *encoding = file.GetEncoding();
  return lines;
}

std::string textFixture(const char* name) {
  return dex_test::dataFile(std::string("text/") + name);
}

TEST(CTextFile, SplitsLinesAtEveryLineEndAndMendsBadBytes) {
  const dex_test::TempDir dir;
  dex_test::forEachCase("textlines.txt", [&dir](const dex_test::Case& c) {
    const std::string path =
        c[0] == "fixture" ? textFixture(c[1].c_str()) : dir.write("bytes.txt", c.bytes(1));
    Lines lines;
    for (std::size_t i = 2; i < c.size(); ++i)
      lines.push_back(c.text(i));
    EXPECT_EQ(readLines(path), lines);
  });
}

TEST(CTextFile, KeepsLinesCrLfAndUtf16UnitsWholeAcrossBlockBoundaries) {
  const dex_test::TempDir dir;
  const std::string longLine(100000, 'x');
  EXPECT_EQ(readLines(dir.write("long.txt", "short\n" + longLine + "\r\nafter"), 64),
            (Lines{L"short", std::wstring(100000, L'x'), L"after"}));
  // 63 characters and a CR fill the first 64-byte block exactly; the LF starts the next one.
  EXPECT_EQ(readLines(dir.write("boundary.txt", std::string(63, 'a') + "\r\nb\r\n"), 64),
            (Lines{std::wstring(63, L'a'), L"b"}));
  std::string bytes = "\xFF\xFE";
  for (int i = 0; i < 200; ++i)
    bytes += std::string("\x71\x67\x34\xD8\x1E\xDD\r\0\n\0", 10);
  EXPECT_EQ(readLines(dir.write("units.txt", bytes), 65), Lines(200, L"\u6771\U0001D11E"));
  for (const int nonsense : {0, -5})  // taken as the smallest block
    EXPECT_EQ(readLines(textFixture("last_line_without_line_end.txt"), nonsense),
              (Lines{L"first", L"second"}));
}

}  // namespace
