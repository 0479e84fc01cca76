#include "StarNetValues.h"

#include <cmath>
#include <cstdint>

namespace vyn::ie::starnet {

using collector::AngleUnit;

namespace {

// A whole number of degrees or minutes: digits only.
bool readWhole(std::wstring_view text, double& value) {
  if (text.empty()) return false;
  for (const wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return collector::readNumber(text, value);
}

// "DDD-MM-SS.s", "DDD-MM" or "DDD", without sign.
bool readDashed(std::wstring_view text, double& degrees) {
  double parts[3] = {0.0, 0.0, 0.0};
  std::size_t count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t dash = text.find(L'-', start);
    const std::wstring_view part =
        text.substr(start, dash == std::wstring_view::npos ? std::wstring_view::npos : dash - start);
    if (count >= 3) return false;
    const bool read = count == 2 ? collector::readNumber(part, parts[count]) && part.front() != L'-'
                                 : readWhole(part, parts[count]);
    if (!read) return false;
    if (dash == std::wstring_view::npos) break;
    start = dash + 1;
  }
  if (parts[1] >= 60.0 || parts[2] >= 60.0 || parts[2] < 0.0) return false;
  degrees = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  return true;
}

}  // namespace

bool readAngleText(std::wstring_view text, AngleUnit unit, double& degrees) {
  const bool negative = !text.empty() && text.front() == L'-';
  const std::wstring_view magnitude = negative ? text.substr(1) : text;
  if (unit != AngleUnit::PACKED_DMS || magnitude.find(L'-') == std::wstring_view::npos)
    return collector::readAngle(text, unit, degrees);
  double value = 0.0;
  if (!readDashed(magnitude, value)) return false;
  degrees = negative ? -value : value;
  return true;
}

bool isBearing(std::wstring_view text) {
  return text.size() >= 3 &&
         (text.front() == L'N' || text.front() == L'S' || text.front() == L'n' || text.front() == L's') &&
         (text.back() == L'E' || text.back() == L'W' || text.back() == L'e' || text.back() == L'w');
}

bool readDirection(std::wstring_view text, AngleUnit unit, double& azimuth) {
  if (!isBearing(text)) return readAngleText(text, unit, azimuth);
  double angle = 0.0;
  if (!readAngleText(text.substr(1, text.size() - 2), unit, angle) || angle < 0.0 || angle > 90.0)
    return false;
  const bool north = text.front() == L'N' || text.front() == L'n';
  const bool east = text.back() == L'E' || text.back() == L'e';
  azimuth = collector::normalized(north ? (east ? angle : -angle) : (east ? 180.0 - angle : 180.0 + angle));
  return true;
}

void appendDms(std::string& out, double degrees, int secondDecimals) {
  const double scale = std::pow(10.0, secondDecimals);
  const auto units = static_cast<std::int64_t>(std::llround(std::fabs(degrees) * 3600.0 * scale));
  const auto perMinute = static_cast<std::int64_t>(60.0 * scale);
  const std::int64_t wholeMinutes = units / perMinute;
  const double seconds = static_cast<double>(units % perMinute) / scale;
  if (degrees < 0.0 && units > 0) out += '-';
  out += std::to_string(wholeMinutes / 60);
  out += '-';
  const std::int64_t minutes = wholeMinutes % 60;
  if (minutes < 10) out += '0';
  out += std::to_string(minutes);
  out += '-';
  if (seconds < 10.0) out += '0';
  collector::appendNumber(out, seconds, secondDecimals);
}

}  // namespace vyn::ie::starnet
