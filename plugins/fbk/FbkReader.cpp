#include "FbkReader.h"

#include <algorithm>
#include <cmath>

#include "FbkWords.h"

namespace vyn::ie::fbk {

using collector::Problem;

namespace {

bool isBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r';
}

template <std::size_t N>
bool isOneOf(std::wstring_view word, const std::wstring_view (&words)[N]) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

}  // namespace

bool FbkLine::split(std::wstring_view line) {
  words_.clear();
  description_ = {};
  quoted_ = std::wstring_view::npos;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == L'"') {  // a description: to the closing quote, or to the end of a cut line
      const std::size_t end = std::min(line.find(L'"', i + 1), line.size());
      description_ = line.substr(i + 1, end - i - 1);
      quoted_ = words_.size();
      words_.push_back(description_);
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !isBlank(line[end]))
      ++end;
    words_.push_back(line.substr(i, end - i));
    i = end;
  }
  return !words_.empty();
}

FbkReader::FbkReader(collector::CollectorRecords& records, collector::CollectorProblems& problems,
                     EDistUnits runUnits)
    : records_(records), problems_(problems), feet_(families::metersPerFoot(runUnits)) {}

bool FbkReader::read(std::wstring_view line, int number) {
  raw_ = line;
  number_ = number;
  const std::size_t first = line.find_first_not_of(L" \t");
  if (first != std::wstring_view::npos && line.substr(first, 1) == command::kComment) {
    std::wstring_view text = line.substr(first + 1);
    if (!text.empty() && text.front() == L' ') text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
      text.remove_suffix(1);
    records_.note(text);
    return true;
  }
  if (!line_.split(line)) return false;
  return command();
}

bool FbkReader::command() {
  const std::wstring_view name = line_[0];
  if (name == command::kJob || isOneOf(name, command::kPassedOver)) return true;
  if (name == command::kUnits) {
    units();
  } else if (name == command::kHorizontal && line_[1] == L"ANGLE") {
    anglesLeft_ = line_[2] == word::kLeft;
  } else if (name == command::kVertical && line_[1] == L"ANGLE") {
    fromHorizon_ = line_[2] == word::kFromHorizon;
  } else if (name == command::kPoint) {
    point();
  } else if (name == command::kStation) {
    station();
  } else if (name == command::kBacksight) {
    backsight();
  } else if (name == command::kAzimuth) {
    azimuth();
  } else if (name == command::kPrism) {
    const double height = distance(1);
    if (height != kNoValue) records_.setTargetHeight(height);
  } else if (name == command::kFaceLeft || name == command::kFaceRight || name == command::kAngleDistance) {
    sight();
  } else if (name == command::kNote) {
    const std::size_t start = raw_.find(command::kNote) + command::kNote.size();
    records_.note(raw_.substr(std::min(raw_.find_first_not_of(L' ', start), raw_.size())));
  } else {
    problem(Problem::UNKNOWN_RECORD);
    return false;
  }
  return true;
}

void FbkReader::units() {
  for (std::size_t i = 1; i < line_.size(); ++i) {
    const std::wstring_view word = line_[i];
    if (isOneOf(word, word::kMeters)) meters_ = 1.0;
    if (isOneOf(word, word::kFeet)) meters_ = feet_;
    if (word == word::kPacked) angles_ = collector::AngleUnit::PACKED_DMS;
    if (isOneOf(word, word::kDegrees)) angles_ = collector::AngleUnit::DEGREES;
    if (isOneOf(word, word::kGrads)) angles_ = collector::AngleUnit::GRADS;
  }
}

void FbkReader::point() {
  const double north = distance(2);
  const double east = distance(3);
  const double height = distance(4);
  if (line_.size() < 4 || north == kNoValue || east == kNoValue) return problem(Problem::INCOMPLETE_RECORD);
  records_.point(line_[1], north, east, height, line_.description());
}

void FbkReader::station() {
  if (line_.size() < 2) return problem(Problem::INCOMPLETE_RECORD);
  const double height = distance(2);
  records_.setup(line_[1], kNoValue, kNoValue, kNoValue, line_.description());
  records_.setInstrumentHeight(height == kNoValue ? 0.0 : height);
}

void FbkReader::backsight() {
  if (line_.size() < 2) return problem(Problem::INCOMPLETE_RECORD);
  if (!records_.inSetup()) problem(Problem::BEFORE_SETUP);
  records_.backbearing(line_[1], angle(2), kNoValue);
}

void FbkReader::azimuth() {
  const double value = angle(3);
  if (line_.size() < 4 || value == kNoValue) return problem(Problem::INCOMPLETE_RECORD);
  if (!records_.inSetup()) problem(Problem::BEFORE_SETUP);
  if (!records_.setBackbearingAzimuth(line_[2], value)) records_.backbearing(line_[2], 0.0, value);
}

// F1 VA point circle slope zenith / F1 VD point circle slope rise / F1 HD point circle horizontal rise.
void FbkReader::sight() {
  const std::wstring_view form = line_[1];
  const bool slopeForm = form == word::kSlopeForm;
  const bool differenceForm = form == word::kDifferenceForm;
  const bool levelForm = form == word::kLevelForm;
  const std::wstring_view name = line_[2];
  collector::Observation values;
  values.circle = angle(3);
  const double length = distance(4);
  if (!slopeForm && !differenceForm && !levelForm) return problem(Problem::UNKNOWN_RECORD);
  if (line_.size() < 6 || name.empty() || values.circle == kNoValue || length == kNoValue)
    return problem(Problem::INCOMPLETE_RECORD);
  if (anglesLeft_) values.circle = collector::normalized(360.0 - values.circle);
  if (slopeForm) {
    values.zenith = angle(5);
    if (values.zenith != kNoValue && fromHorizon_) values.zenith = 90.0 - values.zenith;
    values.slope = length > 0.0 ? length : kNoValue;
  } else {
    values.rise = distance(5);
    values.horizontal = levelForm || values.rise == kNoValue
                            ? length
                            : std::sqrt(std::max(length * length - values.rise * values.rise, 0.0));
  }
  const bool backsight = !records_.backsightPoint().empty() && name == records_.backsightPoint();
  const collector::ShotKind kind = backsight ? collector::ShotKind::BACKSIGHT : collector::ShotKind::SIDESHOT;
  if (!records_.shot(kind, name, values, line_.description())) problem(Problem::BEFORE_SETUP);
}

double FbkReader::number(std::size_t word) {
  const std::wstring_view text = line_[word];
  double value = kNoValue;
  if (text.empty() || line_.isQuoted(word)) return kNoValue;
  if (!collector::readNumber(text, value)) {
    problem(Problem::BAD_VALUE);
    return kNoValue;
  }
  return value;
}

double FbkReader::distance(std::size_t word) {
  const double value = number(word);
  return value == kNoValue ? kNoValue : value * meters_;
}

double FbkReader::angle(std::size_t word) {
  const std::wstring_view text = line_[word];
  double value = kNoValue;
  if (text.empty() || line_.isQuoted(word)) return kNoValue;
  if (!collector::readAngle(text, angles_, value)) {
    problem(Problem::BAD_VALUE);
    return kNoValue;
  }
  return value;
}

void FbkReader::problem(Problem kind) {
  problems_.add(kind, number_, raw_);
}

}  // namespace vyn::ie::fbk
