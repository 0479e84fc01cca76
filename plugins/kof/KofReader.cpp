/*
 * readRecord trims a line and sorts it by its leading characters into a KofRecord. A point record
 * is first read by its fixed columns (readColumns), and only when they do not fit by
 * blank-separated words (readWords). A control record takes its two-digit code from the word after
 * the kind. wordsOf and columnOf return views into the given line, which the record copies into
 * its own strings.
 */
#include "KofReader.h"

#include <vector>

#include "KofWords.h"
#include "pointfiles/LineValues.h"

namespace vyn::ie::kof {

namespace {

using point_files::trimmed;

// A '\r' left from a CRLF line end counts as a blank, so it makes no word and fails no column
// test.
bool isBlank(wchar_t ch) {
  return ch == L' ' || ch == L'\t' || ch == L'\r';
}

// Runs of blanks separate words, so blanks at the start, at the end or doubled make no empty word;
// empty text gives no words.
std::vector<std::wstring_view> wordsOf(std::wstring_view text) {
  std::vector<std::wstring_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isBlank(text[at]))
      ++at;
    const std::size_t start = at;
    while (at < text.size() && !isBlank(text[at]))
      ++at;
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

// A column past the line's end is empty. A column cut short by the line's end gives the part that
// is there, trimmed.
std::wstring_view columnOf(std::wstring_view line, Column column) {
  const auto start = static_cast<std::size_t>(column.start);
  return start < line.size() ? trimmed(line.substr(start, static_cast<std::size_t>(column.width)))
                             : std::wstring_view();
}

// Only the exact value -500 is taken as no height; any other number is kept.
void setHeight(KofRecord& record, double height) {
  if (height != kNoHeight) record.height = height;
}

// The values in their fixed columns; false when the coordinates do not stand there.
bool readColumns(std::wstring_view line, KofRecord& record) {
  double height = 0.0;
  const std::wstring_view heightText = columnOf(line, kHeight);
  // An empty height column means no height; a height column with text must be a number.
  const bool heightRead = heightText.empty() || point_files::parseNumber(heightText, height);
  // The character just before each column must be a blank or lie past the line's end. For the name
  // at 4 that is character 3, the blank after "05".
  const bool blankBetween = [&] {
    for (const Column column : {kName, kCode, kNorth, kEast, kHeight}) {
      const auto before = static_cast<std::size_t>(column.start - 1);
      if (before < line.size() && !isBlank(line[before])) return false;
    }
    return true;
  }();
  if (!blankBetween || !heightRead || !point_files::parseNumber(columnOf(line, kNorth), record.north) ||
      !point_files::parseNumber(columnOf(line, kEast), record.east))
    return false;
  // end is 57; any text after the height column sends the record to readWords.
  const auto end = static_cast<std::size_t>(kHeight.start + kHeight.width);
  if (line.size() > end && !trimmed(line.substr(end)).empty()) return false;
  // Name and code may be empty here. A false return always comes before these lines, so readWords
  // starts with both empty.
  record.name = columnOf(line, kName);
  record.code = columnOf(line, kCode);
  if (!heightText.empty()) setHeight(record, height);
  return true;
}

// The values by blanks: the last three (or two) numbers are the coordinates.
void readWords(std::wstring_view line, KofRecord& record) {
  std::vector<std::wstring_view> words = wordsOf(line);
  // content starts with a non-blank, so there is always a first word to drop.
  words.erase(words.begin());  // the record's kind
  std::size_t numbers = 0;
  double values[3] = {0.0, 0.0, 0.0};
  // Numbers are counted from the end and fill values from the right. Two numbers fill values[1]
  // and values[2], so first is 1 and they become north and east. Three give north, east and
  // height.
  while (numbers < 3 && numbers < words.size() &&
         point_files::parseNumber(words[words.size() - 1 - numbers], values[2 - numbers]))
    ++numbers;
  if (numbers < 2) {
    record.fault = L"no north and east that are numbers";
    return;
  }
  const std::size_t first = 3 - numbers;
  record.north = values[first];
  record.east = values[first + 1];
  if (numbers == 3) setHeight(record, values[2]);
  // The words before the numbers: the first is the name, the rest are joined by single blanks into
  // the code.
  const std::size_t texts = words.size() - numbers;
  if (texts > 0) record.name = words[0];
  for (std::size_t i = 1; i < texts; ++i)
    (record.code += record.code.empty() ? L"" : L" ") += words[i];
}

}  // namespace

KofRecord readRecord(std::wstring_view line) {
  KofRecord record;
  // An empty or all-blank line stays BLANK without a fault.
  const std::wstring_view content = trimmed(line);
  if (content.empty()) return record;
  if (content.front() == record::kComment || content.front() == record::kSection) {
    record.kind = KofRecord::EKind::COMMENT;
    return record;
  }
  // The kind ends at the first blank, tab or underscore, so "09_91" gives "09".
  const std::wstring_view kind = content.substr(0, content.find_first_of(L" \t_"));
  if (kind == record::kHeader || kind == record::kJob) {
    record.kind = KofRecord::EKind::HEADER;
  } else if (kind == record::kPoint) {
    record.kind = KofRecord::EKind::POINT;
    // The untrimmed line goes to readColumns, because the columns are counted from the start of
    // the line.
    if (!readColumns(line, record)) readWords(content, record);
  } else if (kind == record::kLineControl) {
    record.kind = KofRecord::EKind::CONTROL;
    // Skips the kind and one separator, underscore or blank: "09_91" leaves "91", and a bare "09"
    // leaves nothing.
    const std::wstring_view rest =
        trimmed(content.substr(kind.size() + (content.size() > kind.size() ? 1 : 0)));
    const std::vector<std::wstring_view> words = wordsOf(rest);
    double code = 0.0;
    // Codes are two digits: a number beyond is no code, and is not cast to one.
    if (!words.empty() && point_files::parseNumber(words.front(), code) && code >= 0.0 && code < 100.0)
      record.control = static_cast<int>(code);
    // control stays 0 when no code in range was read, so the record gets its fault.
    if (record.control != control::kBegin && record.control != control::kGoOn &&
        record.control != control::kClose && record.control != control::kEnd)
      record.fault = L"a line control of no known code";
  } else {
    record.kind = KofRecord::EKind::UNKNOWN;
    // Header and job records are kept without a fault; any other kind carries its kind text in the
    // fault.
    record.fault = L"a record of unknown kind " + std::wstring(kind);
  }
  return record;
}

}  // namespace vyn::ie::kof
