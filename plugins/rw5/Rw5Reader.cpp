#include "Rw5Reader.h"

#include <cmath>

#include "Rw5Words.h"
#include "ieObjects/IEGPSRawData.h"

namespace vyn::ie::rw5 {

using collector::AngleUnit;
using collector::Problem;
using collector::ShotKind;

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

std::wstring_view trimmed(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t' || text.back() == L'\r'))
    text.remove_suffix(1);
  return text;
}

// The field word of a field: two characters, or one before a blank ("N 5000.0").
Rw5Field fieldOf(std::wstring_view item) {
  if (item.size() >= 2 && item[1] == L' ') return {item.substr(0, 1), trimmed(item.substr(2))};
  const std::size_t width = std::min<std::size_t>(2, item.size());
  return {item.substr(0, width), trimmed(item.substr(width))};
}

}  // namespace

bool Rw5Line::split(std::wstring_view line) {
  fields_.clear();
  description_ = {};
  line = trimmed(line);
  if (line.empty()) return false;
  if (line.substr(0, 2) == record::kNote) {
    type_ = record::kNote;
    description_ = line.substr(2);
    return true;
  }
  const std::size_t comma = line.find(L',');
  type_ = trimmed(line.substr(0, comma));
  if (comma == std::wstring_view::npos) return true;
  std::wstring_view rest = line.substr(comma + 1);
  while (true) {
    if (rest.substr(0, 2) == record::kNote) {  // the description runs to the end, commas included
      description_ = rest.substr(2);
      return true;
    }
    const std::size_t end = rest.find(L',');
    const std::wstring_view item = trimmed(rest.substr(0, end));
    if (!item.empty()) fields_.push_back(fieldOf(item));
    if (end == std::wstring_view::npos) return true;
    rest.remove_prefix(end + 1);
  }
}

const Rw5Field* Rw5Line::find(std::wstring_view word) const {
  for (const Rw5Field& field : fields_)
    if (field.word == word) return &field;
  return nullptr;
}

Rw5Reader::Rw5Reader(collector::CollectorRecords& records, collector::CollectorProblems& problems,
                     EDistUnits runUnits)
    : records_(records), problems_(problems), feet_(families::metersPerFoot(runUnits)) {}

bool Rw5Reader::read(std::wstring_view line, int number) {
  raw_ = line;
  number_ = number;
  if (!line_.split(line)) return false;
  if (line_.isNote()) {
    note(line_.description());
    return true;
  }
  for (const Rw5Field& field : line_.fields()) {
    if (field.value.empty() && field.word != field::kBacksightAzimuth)
      problem(Problem::EMPTY_FIELD, field.word);
  }
  return record();
}

bool Rw5Reader::record() {
  const std::wstring_view type = line_.type();
  if (type == record::kJob) return true;  // the job's name and date belong to the dataset, not its data
  if (type == record::kMode) {
    mode();
  } else if (type == record::kOccupy) {
    occupy();
  } else if (type == record::kStorePoint) {
    storePoint();
  } else if (type == record::kBacksight) {
    backsight();
  } else if (type == record::kLineOfSight) {
    lineOfSight();
  } else if (type == record::kSideShot || type == record::kObservation) {
    shot(ShotKind::SIDESHOT);
  } else if (type == record::kTraverse || type == record::kForesightDirect ||
             type == record::kForesightReverse) {
    shot(ShotKind::FORESIGHT);
  } else if (type == record::kBacksightDirect || type == record::kBacksightReverse) {
    shot(ShotKind::BACKSIGHT);
  } else if (type == record::kOffset) {
    shot(ShotKind::OFFSET);
  } else if (type == record::kBasePosition) {
    basePosition();
  } else if (type == record::kGps) {
    gnssPosition();
  } else {
    problem(Problem::UNKNOWN_RECORD, raw_);
    return false;
  }
  return true;
}

void Rw5Reader::note(std::wstring_view text) {
  records_.note(text);
  if (text.substr(0, record::kQualityNote.size()) == record::kQualityNote) return qualityNote(text);
  const bool mode = text.substr(0, 3) == L"MO,";  // settings some exporters comment out still hold
  const bool grid = text.substr(0, 3) == L"GS,";
  if ((!mode && !grid) || !noteLine_.split(text)) return;
  current_ = &noteLine_;
  if (mode) this->mode();
  if (grid) gridNote();
  current_ = &line_;
}

void Rw5Reader::mode() {
  const std::wstring_view units = text(field::kDistanceUnit);
  if (units == L"0") meters_ = feet_;
  if (units == L"1") meters_ = 1.0;
  if (units == L"2") meters_ = families::kUsSurveyFoot;
  const std::wstring_view angles = text(field::kAngleUnit);
  if (angles == L"0") angles_ = AngleUnit::PACKED_DMS;
  if (angles == L"1") angles_ = AngleUnit::GRADS;
  southAzimuths_ = text(field::kAzimuthDirection) == L"1";
  const double scale = number(field::kScaleFactor);
  if (scale != kNoValue && scale > 0.0) records_.setScaleFactor(scale);
}

void Rw5Reader::occupy() {
  const std::wstring_view name = text(field::kOccupied);
  if (name.empty()) return problem(Problem::INCOMPLETE_RECORD, raw_);
  const double north = distance(field::kNorth);
  const double east = distance(field::kEast);
  const double height = distance(field::kElevation);
  records_.setup(name, north, east, height, line_.description());
}

void Rw5Reader::storePoint() {
  const std::wstring_view name = text(field::kPoint);
  const double north = distance(field::kNorth);
  const double east = distance(field::kEast);
  const double height = distance(field::kElevation);
  if (name.empty() || north == kNoValue || east == kNoValue) return problem(Problem::INCOMPLETE_RECORD, raw_);
  records_.point(name, north, east, height, line_.description());
}

void Rw5Reader::backsight() {
  const std::wstring_view name = text(field::kBacksightPoint);
  if (name.empty()) return problem(Problem::INCOMPLETE_RECORD, raw_);
  if (!records_.inSetup()) problem(Problem::BEFORE_SETUP, raw_);
  double azimuth = angle(field::kBacksightAzimuth, angles_);
  if (azimuth != kNoValue && southAzimuths_) azimuth = collector::normalized(azimuth + 180.0);
  records_.backbearing(name, angle(field::kBacksightCircle, angles_), azimuth);
}

void Rw5Reader::lineOfSight() {
  const double instrument = distance(field::kInstrumentHeight);
  const double rod = distance(field::kRodHeight);
  if (instrument != kNoValue) records_.setInstrumentHeight(instrument);
  if (rod != kNoValue) records_.setTargetHeight(rod);
}

void Rw5Reader::shot(ShotKind kind) {
  const std::wstring_view name = text(field::kForesight);
  collector::Observation values;
  const bool turned = horizontal(values.circle);
  values.zenith = angle(field::kZenith, angles_);
  const double vertical = angle(field::kVerticalAngle, angles_);
  if (values.zenith == kNoValue && vertical != kNoValue) values.zenith = 90.0 - vertical;
  values.slope = distance(field::kSlopeDistance);
  const double level = distance(field::kHorizontalDistance);
  const double change = distance(field::kElevationChange);
  if (values.slope == kNoValue && level != kNoValue) {
    values.horizontal = level;
    values.rise = change != kNoValue          ? change
                  : values.zenith != kNoValue ? level / std::tan(values.zenith * kDegreesToRadians)
                                              : kNoValue;
  }
  if (name.empty() || (!turned && values.slope == kNoValue && values.horizontal == kNoValue))
    return problem(Problem::INCOMPLETE_RECORD, raw_);
  if (!records_.shot(kind, name, values, line_.description())) problem(Problem::BEFORE_SETUP, raw_);
}

// The horizontal angle of a shot as a circle reading: azimuths and bearings through the recorded
// backsight direction, deflections from the backsight's circle.
bool Rw5Reader::horizontal(double& circle) {
  double value = angle(field::kAngleRight, angles_);
  if (value != kNoValue) {
    circle = value;
    return true;
  }
  if ((value = angle(field::kAngleLeft, angles_)) != kNoValue) {
    circle = collector::normalized(360.0 - value);
    return true;
  }
  const double back = records_.backsightCircle();
  if ((value = angle(field::kDeflectionRight, angles_)) != kNoValue) {
    circle = collector::normalized(back + 180.0 + value);
    return true;
  }
  if ((value = angle(field::kDeflectionLeft, angles_)) != kNoValue) {
    circle = collector::normalized(back + 180.0 - value);
    return true;
  }
  double azimuth = angle(field::kAzimuth, angles_);
  if (azimuth != kNoValue && southAzimuths_) azimuth += 180.0;
  const std::wstring_view bearing = text(field::kBearing);
  if (azimuth == kNoValue && !bearing.empty() && !collector::readBearing(bearing, angles_, azimuth))
    problem(Problem::BAD_VALUE, bearing);
  if (azimuth == kNoValue) return false;
  const double orientation =
      records_.backsightAzimuth() == kNoValue ? 0.0 : records_.backsightAzimuth() - back;
  circle = collector::normalized(azimuth - orientation);
  return true;
}

bool Rw5Reader::located(std::wstring_view& name, collector::Geodetic& position) {
  name = text(field::kPoint);
  position = {angle(field::kLatitude, AngleUnit::PACKED_DMS), angle(field::kLongitude, AngleUnit::PACKED_DMS),
              distance(field::kElevation)};
  if (!name.empty() && position.latitude != kNoValue && position.longitude != kNoValue) return true;
  problem(Problem::INCOMPLETE_RECORD, raw_);
  return false;
}

void Rw5Reader::basePosition() {
  std::wstring_view name;
  collector::Geodetic position;
  if (!located(name, position)) return;
  // The fields the model has no place for (phase centre, antenna reference, role) stay as written.
  std::wstring rest;
  for (const Rw5Field& field : line_.fields()) {
    if (field.word == field::kPoint || field.word == field::kLatitude || field.word == field::kLongitude ||
        field.word == field::kElevation || field.word == field::kAntennaHeight)
      continue;
    if (!rest.empty()) rest += L',';
    (rest += field.word) += field.value;
  }
  records_.gnssBase(name, position, distance(field::kAntennaHeight), rest);
}

void Rw5Reader::gnssPosition() {
  std::wstring_view name;
  collector::Geodetic position;
  if (located(name, position)) records_.gnssPosition(name, position, line_.description());
}

void Rw5Reader::gridNote() {
  const std::wstring_view name = text(field::kPoint);
  const double north = distance(field::kNorth);
  const double east = distance(field::kEast);
  if (!name.empty() && north != kNoValue && east != kNoValue)
    records_.gnssGrid(name, north, east, distance(field::kElevation));
}

// "HRMS:0.011, VRMS:0.024, STATUS:FIXED, SATS:15, AGE:2.0, PDOP:1.598, HDOP:0.951, VDOP:1.285, ..."
void Rw5Reader::qualityNote(std::wstring_view text) {
  int solution = DexGpsPosition::SOLUTION_NONE;
  double satellites = -1.0;
  double dops[4] = {kNoValue, kNoValue, kNoValue, kNoValue};
  constexpr std::wstring_view kDops[4] = {L"PDOP", L"HDOP", L"VDOP", L"TDOP"};
  while (!text.empty()) {
    const std::size_t end = text.find(L',');
    const std::wstring_view item = trimmed(text.substr(0, end));
    const std::size_t colon = item.find(L':');
    if (colon != std::wstring_view::npos) {
      const std::wstring_view key = item.substr(0, colon);
      const std::wstring_view value = item.substr(colon + 1);
      if (key == L"STATUS") {
        solution = value == L"AUTONOMOUS" ? DexGpsPosition::SOLUTION_STANDALONE
                   : value == L"DGPS"     ? DexGpsPosition::SOLUTION_CODE_DIFF
                                          : DexGpsPosition::solutionTypeFromText(CVynStringT<wchar_t>(value));
      } else if (key == L"SATS") {
        collector::readNumber(value, satellites);
      }
      for (int i = 0; i < 4; ++i)
        if (key == kDops[i]) collector::readNumber(value, dops[i]);
    }
    text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
  }
  constexpr double kMostSatellites = 1000.0;  // a count beyond is no count
  const int count = satellites >= 0.0 && satellites <= kMostSatellites ? static_cast<int>(satellites) : -1;
  records_.gnssQuality(solution, count, dops[0], dops[1], dops[2], dops[3]);
}

std::wstring_view Rw5Reader::text(std::wstring_view word) const {
  const Rw5Field* field = current_->find(word);
  return field == nullptr ? std::wstring_view() : field->value;
}

double Rw5Reader::number(std::wstring_view word) {
  const std::wstring_view value = text(word);
  double result = kNoValue;
  if (value.empty()) return kNoValue;
  if (!collector::readNumber(value, result)) {
    problem(Problem::BAD_VALUE, value);
    return kNoValue;
  }
  return result;
}

double Rw5Reader::distance(std::wstring_view word) {
  const double value = number(word);
  return value == kNoValue ? kNoValue : value * meters_;
}

double Rw5Reader::angle(std::wstring_view word, AngleUnit unit) {
  const std::wstring_view value = text(word);
  double result = kNoValue;
  if (value.empty()) return kNoValue;
  if (!collector::readAngle(value, unit, result)) {
    problem(Problem::BAD_VALUE, value);
    return kNoValue;
  }
  return result;
}

void Rw5Reader::problem(Problem kind, std::wstring_view text) {
  problems_.add(kind, number_, text);
}

}  // namespace vyn::ie::rw5
