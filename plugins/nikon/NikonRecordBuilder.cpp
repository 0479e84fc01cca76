#include "NikonRecordBuilder.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>

#include "RawValues.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IENoValue.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "pointfiles/LineValues.h"

namespace vyn::ie::nikon {

namespace {

constexpr double kGonToDegrees = 0.9;
constexpr double kMilToDegrees = 360.0 / 6400.0;

bool equalsNoCase(std::wstring_view one, std::wstring_view other) {
  return one.size() == other.size() &&
         std::equal(one.begin(), one.end(), other.begin(),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

bool startsNoCase(std::wstring_view text, std::wstring_view start) {
  return text.size() >= start.size() && equalsNoCase(text.substr(0, start.size()), start);
}

bool containsNoCase(std::wstring_view text, std::wstring_view part) {
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
    if (equalsNoCase(text.substr(i, part.size()), part)) return true;
  return false;
}

// Two digits of a packed angle's fraction from place (zeros past its end); false for a non-digit.
bool twoDigits(std::wstring_view digits, std::size_t place, int& value) {
  value = 0;
  for (std::size_t i = place; i < place + 2; ++i) {
    const wchar_t digit = i < digits.size() ? digits[i] : L'0';
    if (digit < L'0' || digit > L'9') return false;
    value = value * 10 + (digit - L'0');
  }
  return true;
}

// A packed DDD.MMSSss angle: "78.411304" is 78 degrees 41 minutes 13.04 seconds. Read from its
// digits, as a number's fraction would round minutes and seconds away.
bool packedDegrees(std::wstring_view text, double& degrees) {
  double whole = 0.0;
  if (!point_files::parseNumber(text, whole)) return false;
  const bool negative = text.front() == L'-';
  const std::size_t point = text.find(L'.');
  const std::wstring_view digits =
      point == std::wstring_view::npos ? std::wstring_view() : text.substr(point + 1);
  int minutes = 0;
  int seconds = 0;
  if (!twoDigits(digits, 0, minutes) || !twoDigits(digits, 2, seconds) || minutes >= 60 || seconds >= 60)
    return false;
  double fraction = 0.0;
  if (digits.size() > 4) {
    const std::wstring decimals = L"0." + std::wstring(digits.substr(4));
    if (!point_files::parseNumber(decimals, fraction)) return false;
  }
  const double magnitude = std::floor(std::abs(whole)) + minutes / 60.0 + (seconds + fraction) / 3600.0;
  degrees = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

// Where a sight record keeps its values: target, target height, slope distance (horizontal and
// vertical angle follow it), code, and a second point (the stake-out's design point).
struct NikonRecordBuilder::SightLayout {
  std::size_t target;
  std::size_t height;
  std::size_t distance;
  std::size_t code;    // 0: none
  std::size_t second;  // 0: none
};

NikonRecordBuilder::NikonRecordBuilder(DexData& data, families::RawImport& raw, double metersPerFoot)
    : data_(data), raw_(raw), dataset_(raw.dataset()), metersPerFoot_(metersPerFoot), codes_(&data) {}

void NikonRecordBuilder::add(const std::vector<std::wstring_view>& fields,
                             std::vector<std::wstring>& problems) {
  static constexpr SightLayout kFaceSight{1, 2, 3, 0, 0};
  static constexpr SightLayout kSideShot{1, 2, 3, 7, 0};
  static constexpr SightLayout kControlShot{1, 3, 4, 8, 0};
  static constexpr SightLayout kStakeout{1, 3, 4, 0, 2};
  fields_ = &fields;
  problems_ = &problems;
  const std::wstring_view kind = field(0);
  if (!kind.empty() && kind.front() == record::kSupersededMark) {
    ++tally_.superseded;
  } else if (kind == record::kComment) {
    ++tally_.comments;
    readComment(fields.size() > 1 ? fields[1] : std::wstring_view());
  } else if (std::find(std::begin(record::kCoordinateRecords), std::end(record::kCoordinateRecords), kind) !=
             std::end(record::kCoordinateRecords)) {
    addPoint();
  } else if (kind == record::kStation) {
    addStation();
  } else if (kind == record::kFaceOne || kind == record::kFaceTwo) {
    addSight(kFaceSight, true);
  } else if (kind == record::kSideShot) {
    addSight(kSideShot, false);
  } else if (kind == record::kControlShot) {
    addSight(kControlShot, false);
  } else if (kind == record::kStakeout) {
    addSight(kStakeout, false);
  } else {
    ++tally_.unknown;
    problems.push_back(L"a record of the unknown kind \"" + std::wstring(kind) + L"\" is left out");
  }
}

std::wstring_view NikonRecordBuilder::field(std::size_t index) const {
  return index < fields_->size() ? (*fields_)[index] : std::wstring_view();
}

// The number of a field times factor; kNoValue for an empty field and, after a problem, for one that
// is no number.
double NikonRecordBuilder::number(std::size_t index, double factor) {
  const std::wstring_view text = field(index);
  double value = 0.0;
  if (text.empty()) return kNoValue;
  if (point_files::parseNumber(text, value)) return value * factor;
  ++tally_.badFields;
  problems_->push_back(L"field " + std::to_wstring(index + 1) + L" \"" + std::wstring(text) +
                       L"\" is no number");
  return kNoValue;
}

double NikonRecordBuilder::angle(std::size_t index) {
  if (units_.angle != EAngleUnit::DDDMMSS) {
    const double factor = units_.angle == EAngleUnit::GONS   ? kGonToDegrees
                          : units_.angle == EAngleUnit::MILS ? kMilToDegrees
                                                             : 1.0;
    return number(index, factor);
  }
  const std::wstring_view text = field(index);
  double degrees = 0.0;
  if (text.empty()) return kNoValue;
  if (packedDegrees(text, degrees)) return degrees;
  ++tally_.badFields;
  problems_->push_back(L"field " + std::to_wstring(index + 1) + L" \"" + std::wstring(text) +
                       L"\" is no DDD.MMSS angle");
  return kNoValue;
}

// The vertical angle of a field as a zenith angle in [0, 360).
double NikonRecordBuilder::zenith(std::size_t index) {
  const double value = angle(index);
  if (value == kNoValue || units_.zeroVa == EZeroVa::ZENITH) return value;
  const double fromZenith = std::fmod(90.0 - value, 360.0);
  return fromZenith < 0.0 ? fromZenith + 360.0 : fromZenith;
}

void NikonRecordBuilder::readComment(std::wstring_view text) {
  const std::size_t colon = text.find(L':');
  if (colon == std::wstring_view::npos) {
    if (containsNoCase(text, comment::kInputMark)) readInputHeights(text);
    return;
  }
  const std::wstring_view key = point_files::trimmed(text.substr(0, colon));
  const std::wstring_view value = point_files::trimmed(text.substr(colon + 1));
  if (equalsNoCase(key, comment::kDistanceUnits)) {
    units_.distanceStated = true;
    units_.metersPerUnit = startsNoCase(value, L"US")  ? families::kUsSurveyFoot
                           : startsNoCase(value, L"F") ? metersPerFoot_
                                                       : 1.0;
    if (!startsNoCase(value, L"Met") && !startsNoCase(value, L"F") && !startsNoCase(value, L"US"))
      problems_->push_back(L"the distance unit \"" + std::wstring(value) + L"\" is unknown: read as metres");
  } else if (equalsNoCase(key, comment::kAngleUnits)) {
    units_.angleStated = true;
    units_.angle = startsNoCase(value, L"Gon") || startsNoCase(value, L"Grad") ? EAngleUnit::GONS
                   : startsNoCase(value, L"Mil")                               ? EAngleUnit::MILS
                   : containsNoCase(value, L"Deg")                             ? EAngleUnit::DEGREES
                                                                               : EAngleUnit::DDDMMSS;
    if (units_.angle == EAngleUnit::DDDMMSS && !equalsNoCase(value, L"DDDMMSS") &&
        !equalsNoCase(value, L"DMS"))
      problems_->push_back(L"the angle unit \"" + std::wstring(value) + L"\" is unknown: read as DDDMMSS");
  } else if (equalsNoCase(key, comment::kZeroVa)) {
    units_.zeroVaStated = true;
    units_.zeroVa =
        startsNoCase(value, L"Hor") || startsNoCase(value, L"Level") ? EZeroVa::HORIZON : EZeroVa::ZENITH;
    if (units_.zeroVa == EZeroVa::ZENITH && !startsNoCase(value, L"Zen"))
      problems_->push_back(L"the vertical angle zero \"" + std::wstring(value) +
                           L"\" is unknown: read as zenith");
  } else if (equalsNoCase(key, comment::kCoordOrder)) {
    units_.orderStated = true;
    units_.order = equalsNoCase(value, L"ENZ") ? ECoordOrder::ENZ : ECoordOrder::NEZ;
    if (!equalsNoCase(value, L"ENZ") && !equalsNoCase(value, L"NEZ"))
      problems_->push_back(L"the coordinate order \"" + std::wstring(value) + L"\" is unknown: read as NEZ");
  }
}

// "TI INPUT th 1.600 m ih 1.500 m": the heights of a file whose instrument writes no set-up records.
void NikonRecordBuilder::readInputHeights(std::wstring_view text) {
  std::vector<std::wstring_view> words;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(L' ', start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    double value = 0.0;
    if (!point_files::parseNumber(words[i + 1], value)) continue;
    if (equalsNoCase(words[i], comment::kTargetHeight)) targetHeight_ = value * units_.metersPerUnit;
    if (equalsNoCase(words[i], comment::kInstrumentHeight))
      inputInstrumentHeight_ = value * units_.metersPerUnit;
  }
}

void NikonRecordBuilder::addPoint() {
  const double first = number(3, units_.metersPerUnit);
  const double second = number(4, units_.metersPerUnit);
  const double height = number(5, units_.metersPerUnit);
  const bool enz = units_.order == ECoordOrder::ENZ;
  ++tally_.points;
  if (!raw_.withPoints()) return;
  auto point = std::make_unique<DexDesignPoint>();
  point_files::assignText(text_, field(1));
  point->setName(text_);
  point->setCoords(enz ? second : first, enz ? first : second, height);
  rejected_.clear();
  if (!field(6).empty() && !codes_.read(field(6), *point, rejected_))
    problems_->push_back(L"the code \"" + rejected_ + L"\" is malformed and left out");
  dataset_.add(point.release());
}

void NikonRecordBuilder::addStation() {
  backsightName_.assign(field(3));
  awaitingForesights_ = false;
  const double instrumentHeight = number(5, units_.metersPerUnit);
  const double azimuth = angle(6);
  const double circle = angle(7);
  ++tally_.stations;
  if (!raw_.withRaw()) return;
  auto station = std::make_unique<DexTSRawStn>();
  point_files::assignText(text_, field(1));
  station->setName(text_);
  const DexTSRawData none = families::tsValues(DexTSRawData::CONTENTS_NEU, kNoValue, kNoValue, kNoValue);
  station->setTSRawData(&none);
  station->setTargetHeight(instrumentHeight != kNoValue ? instrumentHeight : inputInstrumentHeight_);
  raw_.add(station.release());
  if (backsightName_.empty() || azimuth == kNoValue) return;
  auto bearing = std::make_unique<DexTSRawBkb>();
  point_files::assignText(text_, backsightName_);
  bearing->setName(text_);
  const DexTSRawData values =
      families::tsValues(DexTSRawData::CONTENTS_BRGAZ, circle == kNoValue ? 0.0 : circle, azimuth, kNoValue);
  bearing->setTSRawData(&values);
  raw_.add(bearing.release());
}

void NikonRecordBuilder::addSight(const SightLayout& layout, bool faceSight) {
  std::wstring_view name = field(layout.target);
  if (faceSight && name.empty()) name = backsightName_;
  const bool backsight =
      faceSight && !backsightName_.empty() && name == backsightName_ && !awaitingForesights_;
  if (!backsight) awaitingForesights_ = true;
  ++(backsight ? tally_.backsights : tally_.shots);
  const double height = number(layout.height, units_.metersPerUnit);
  if (height != kNoValue) targetHeight_ = height;
  const double slope = number(layout.distance, units_.metersPerUnit);
  const double horizontal = angle(layout.distance + 1);
  const double vertical = zenith(layout.distance + 2);
  if (!raw_.withRaw()) return;
  std::unique_ptr<DexTSRawDataSightInterface> sight;
  if (backsight) {
    sight = std::make_unique<DexTSRawBS>();
  } else if (faceSight) {
    sight = std::make_unique<DexTSRawFS>();
  } else {
    sight = std::make_unique<DexTSRawSS>();
  }
  const DexTSRawData values =
      slope == kNoValue ? families::tsValues(DexTSRawData::CONTENTS_HV, horizontal, vertical, kNoValue)
                        : families::tsValues(DexTSRawData::CONTENTS_HVS, horizontal, vertical, slope);
  sight->setTSRawData(&values);
  finishSight(*sight, layout, name);
  raw_.add(sight.release());
}

void NikonRecordBuilder::finishSight(DexTSRawDataSightInterface& sight, const SightLayout& layout,
                                     std::wstring_view name) {
  point_files::assignText(text_, name);
  sight.setName(text_);
  sight.setIsEmptyName(name.empty());
  sight.setTargetHeight(targetHeight_);
  if (layout.second != 0 && !field(layout.second).empty()) {
    point_files::assignText(text_, L"stakeout of " + std::wstring(field(layout.second)));
    sight.setNote(text_);
  }
  auto* coded = dynamic_cast<DexCodesDataInterface*>(&sight);
  rejected_.clear();
  if (layout.code != 0 && coded != nullptr && !field(layout.code).empty() &&
      !codes_.read(field(layout.code), *coded, rejected_))
    problems_->push_back(L"the code \"" + rejected_ + L"\" is malformed and left out");
}

}  // namespace vyn::ie::nikon
