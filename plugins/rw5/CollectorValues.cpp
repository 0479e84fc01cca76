#include "CollectorValues.h"

#include <array>
#include <charconv>
#include <cmath>

#include "hostlibs/VynString.h"

namespace vyn::ie::collector {

namespace {

constexpr std::size_t kLongestNumber = 64;
// Packed seconds are read to this resolution, so that 59.99999 is not taken for 60.
constexpr double kPackedTolerance = 1e-6;

}  // namespace

bool readNumber(std::wstring_view text, double& value) {
  if (text.empty() || text.size() > kLongestNumber) return false;
  std::array<char, kLongestNumber> narrow{};
  std::size_t length = 0;
  for (const wchar_t c : text) {
    if (c > 0x7F) return false;
    narrow[length++] = static_cast<char>(c);
  }
  const char* first = narrow.data();
  const char* last = first + length;
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && std::isfinite(value);
}

bool readAngle(std::wstring_view text, AngleUnit unit, double& degrees) {
  double value = 0.0;
  if (!readNumber(text, value)) return false;
  if (unit == AngleUnit::GRADS) {
    degrees = value * 0.9;
    return true;
  }
  if (unit == AngleUnit::DEGREES) {
    degrees = value;
    return true;
  }
  const double size = std::fabs(value);
  const double whole = std::floor(size + kPackedTolerance * 1e-4);
  const double minutesAndSeconds = (size - whole) * 100.0;
  const double minutes = std::floor(minutesAndSeconds + kPackedTolerance * 1e-2);
  const double seconds = (minutesAndSeconds - minutes) * 100.0;
  if (minutes >= 60.0 || seconds >= 60.0 - kPackedTolerance) return false;
  const double result = whole + minutes / 60.0 + std::max(seconds, 0.0) / 3600.0;
  degrees = value < 0.0 ? -result : result;
  return true;
}

bool readBearing(std::wstring_view text, AngleUnit unit, double& azimuth) {
  if (text.size() < 3) return false;
  const wchar_t from = text.front();
  const wchar_t to = text.back();
  double angle = 0.0;
  if ((from != L'N' && from != L'S') || (to != L'E' && to != L'W') ||
      !readAngle(text.substr(1, text.size() - 2), unit, angle) || angle < 0.0 || angle > 90.0)
    return false;
  const double quarter =
      from == L'N' ? (to == L'E' ? angle : 360.0 - angle) : (to == L'E' ? 180.0 - angle : 180.0 + angle);
  azimuth = normalized(quarter);
  return true;
}

double normalized(double degrees) {
  double result = std::fmod(degrees, 360.0);
  if (result < 0.0) result += 360.0;
  return result >= 360.0 ? 0.0 : result;
}

void appendNumber(std::string& out, double value, int decimals) {
  std::array<char, 400> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  if (error == std::errc()) out.append(text.data(), end);
}

void appendAngle(std::string& out, double degrees, AngleUnit unit, int decimals) {
  if (unit == AngleUnit::GRADS) return appendNumber(out, degrees / 0.9, decimals);
  if (unit == AngleUnit::DEGREES) return appendNumber(out, degrees, decimals);
  appendNumber(out, utils::decDegToAngle(DDDMMSSS, degrees, decimals), decimals);
}

void appendUtf8(std::string& out, std::wstring_view text) {
  out += vyn_text::toUtf8(text);
}

}  // namespace vyn::ie::collector
