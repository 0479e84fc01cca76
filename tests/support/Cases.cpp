#include "support/Cases.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "hostlibs/VynString.h"
#include "support/TempDir.h"

namespace dex_test {

namespace {

// A decimal number read the same under every locale; false unless the whole text is one.
bool parsed(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The fields of a line, split at each '|' that is not escaped.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      fields.back() += line.substr(i++, 2);
    } else if (line[i] == '|') {
      fields.emplace_back();
    } else {
      fields.back() += line[i];
    }
  }
  for (std::string& field : fields)
    field = trimmed(field);
  return fields;
}

// Lone surrogates are encoded as they are, unlike the library's own encoder: cases may need them.
void appendUtf8(std::string& out, char32_t point) {
  const int continuations = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
  constexpr unsigned kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLead[continuations] | (point >> (6 * continuations)));
  for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
    out += static_cast<char>(0x80 | ((point >> shift) & 0x3F));
}

enum class Piece { kPlainByte, kEscapedByte, kCodePoint };

// Resolves the escapes of a field, handing each plain byte, escaped byte (\xNN, \t, ...) and escaped
// code point (\uXXXX, \UXXXXXXXX) to emit.
template <class Emit>
void resolve(std::string field, Emit emit) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
    field = field.substr(1, field.size() - 2);
  static constexpr std::string_view kControls = "t\tn\nr\r0";
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      emit(static_cast<unsigned char>(field[i]), Piece::kPlainByte);
      continue;
    }
    const char kind = field[++i];
    const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
    if (digits != 0) {
      emit(static_cast<char32_t>(std::strtoul(field.substr(i + 1, digits).c_str(), nullptr, 16)),
           kind == 'x' ? Piece::kEscapedByte : Piece::kCodePoint);
      i += digits;
    } else if (const std::size_t at = kControls.find(kind); at % 2 == 0 && at != std::string_view::npos) {
      emit(at + 1 < kControls.size() ? kControls[at + 1] : U'\0', Piece::kEscapedByte);
    } else {
      emit(static_cast<unsigned char>(kind), Piece::kPlainByte);
    }
  }
}

}  // namespace

const std::string& Case::operator[](std::size_t index) const {
  static const std::string kNone;
  return index < fields.size() ? fields[index] : kNone;
}

std::string Case::bytes(std::size_t index) const {
  std::string out;
  resolve((*this)[index], [&out](char32_t point, Piece piece) {
    if (piece == Piece::kCodePoint) {
      appendUtf8(out, point);
    } else {
      out += static_cast<char>(point);
    }
  });
  return out;
}

std::wstring Case::text(std::size_t index) const {
  std::wstring out;
  std::string plain;
  resolve((*this)[index], [&](char32_t point, Piece piece) {
    if (piece == Piece::kPlainByte) {
      plain += static_cast<char>(point);
      return;
    }
    out += widen(plain) + static_cast<wchar_t>(point);
    plain.clear();
  });
  return out + widen(plain);
}

double Case::number(std::size_t index) const {
  using Limits = std::numeric_limits<double>;
  static const std::pair<std::string_view, double> kNamed[] = {{"nan", Limits::quiet_NaN()},
                                                               {"inf", Limits::infinity()},
                                                               {"max", Limits::max()},
                                                               {"min", Limits::min()}};
  std::string field = (*this)[index];
  const bool negative = !field.empty() && field.front() == '-';
  if (negative) field.erase(0, 1);
  double value = 0.0;
  for (const auto& [name, named] : kNamed) {
    if (field == name) return negative ? -named : named;
  }
  if (field.find(':') != std::string::npos) {
    std::istringstream parts(field);  // d:m:s, each part then read without a locale
    double scale = 1.0;
    int count = 0;
    for (std::string part; std::getline(parts, part, ':'); scale /= 60.0, ++count) {
      double one = 0.0;
      EXPECT_TRUE(parsed(part, one)) << where << ": not d:m:s: " << (*this)[index];
      value += one * scale;
    }
    EXPECT_EQ(count, 3) << where << ": not d:m:s: " << (*this)[index];
  } else {
    EXPECT_TRUE(parsed(field, value)) << where << ": not a number: " << (*this)[index];
  }
  return negative ? -value : value;
}

int Case::integer(std::size_t index) const {
  int value = 0;
  const std::string& field = (*this)[index];
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

std::vector<double> Case::numbers(std::size_t index) const {
  std::vector<double> values;
  std::istringstream words((*this)[index]);
  Case single{where, {""}};
  while (words >> single.fields[0])  // words, not numbers: no locale involved
    values.push_back(single.number(0));
  return values;
}

void expectNumber(double actual, const Case& c, std::size_t expected, std::size_t tolerance) {
  const double wanted = c.number(expected);
  if (std::isnan(wanted)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else if (c[tolerance].empty()) {
    EXPECT_EQ(actual, wanted);
  } else {
    EXPECT_NEAR(actual, wanted, c.number(tolerance));
  }
}

std::vector<Case> casesOf(std::string_view name) {
  const std::string path = dataFile("cases/" + std::string(name));
  std::istringstream content(readFile(path));
  std::vector<Case> cases;
  std::string line;
  for (int number = 1; std::getline(content, line); ++number) {
    const std::string kept = trimmed(line);
    if (kept.empty() || kept.front() == '#') continue;
    cases.push_back({path + ":" + std::to_string(number), fieldsOf(kept)});
  }
  return cases;
}

void forEachCase(std::string_view name, const std::function<void(const Case&)>& check) {
  const std::vector<Case> cases = casesOf(name);
  EXPECT_FALSE(cases.empty()) << "no case in " << name;
  for (const Case& one : cases) {
    SCOPED_TRACE(one.where);
    check(one);
  }
}

}  // namespace dex_test
