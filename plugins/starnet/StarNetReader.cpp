#include "StarNetReader.h"

#include <algorithm>
#include <cwctype>

#include "RawValues.h"
#include "StarNetValues.h"
#include "StarNetWords.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "pointfiles/LineValues.h"

namespace vyn::ie::starnet {

using collector::Observation;
using collector::Problem;
using point_files::trimmed;

namespace {

bool isBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::wstring upper(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result)
    c = static_cast<wchar_t>(std::towupper(c));
  return result;
}

// An option name as written: the whole name or its first letters (at least kShortest of them).
bool abbreviates(std::wstring_view written, std::wstring_view name) {
  return written.size() >= std::min(option::kShortest, name.size()) && written.size() <= name.size() &&
         name.substr(0, written.size()) == written;
}

bool isStandardError(std::wstring_view item) {
  return item == word::kFixed || item == word::kFree || item == word::kDefault;
}

}  // namespace

bool StarNetLine::split(std::wstring_view line) {
  code_.clear();
  items_.clear();
  description_ = {};
  const std::size_t quote = line.find(kDescription);
  const std::size_t hash = line.find(kComment);
  std::wstring_view data = line.substr(0, std::min(quote, hash));
  if (quote != std::wstring_view::npos && quote < hash) description_ = trimmed(line.substr(quote + 1));
  for (std::size_t i = 0; i < data.size();) {
    if (isBlank(data[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < data.size() && !isBlank(data[end]))
      ++end;
    items_.push_back(data.substr(i, end - i));
    i = end;
  }
  if (items_.empty()) return false;
  code_ = upper(items_.front());
  items_.erase(items_.begin());
  return true;
}

StarNetReader::StarNetReader(collector::CollectorRecords& records, collector::CollectorProblems& problems,
                             DexDataset& dataset, EDistUnits runUnits, const wchar_t* fileName)
    : records_(records),
      problems_(problems),
      dataset_(dataset),
      file_(fileName),
      feet_(families::metersPerFoot(runUnits)),
      behindAzimuth_(kNoValue) {}

bool StarNetReader::read(std::wstring_view line, int number) {
  raw_ = line;
  number_ = number;
  bad_ = false;
  const std::wstring_view text = trimmed(line);
  if (!text.empty() && text.front() == kComment) {
    const std::wstring_view comment = trimmed(text.substr(1));
    if (!comment.empty()) records_.note(comment);
    return true;
  }
  if (!line_.split(text)) return false;
  if (line_.code().front() == kOption) {
    afterSet_ = false;
    option();
    return true;
  }
  heights_ = heightsOf(line_, meters_);
  if (line_.code() != code::kVertical) afterSet_ = false;
  return dataLine();
}

bool StarNetReader::dataLine() {
  const std::wstring& code = line_.code();
  noteAssumptions();
  if (code == code::kCoordinates) {
    coordinates();
  } else if (code == code::kMeasure || code == code::kBearingMeasure) {
    measure(false);
  } else if (code == code::kSideShot) {
    measure(true);
  } else if (code == code::kAngle || code == code::kDistance || code == code::kVertical ||
             code == code::kDistanceVertical) {
    singleObservation();
  } else if (code == code::kBearing) {
    bearing();
  } else if (code == code::kTraverseBegin) {
    traverseBegin();
  } else if (code == code::kTraverse) {
    traverse();
  } else if (code == code::kTraverseEnd) {
    traverseEnd();
  } else if (code == code::kSetBegin) {
    setBegin();
  } else if (code == code::kDirection || code == code::kDirectionMeasure) {
    direction(code == code::kDirectionMeasure);
  } else if (code == code::kSetEnd) {
    if (!inSet_) problem(Problem::BEFORE_SETUP);
    afterSet_ = inSet_;
    inSet_ = false;
  } else if (std::find(std::begin(code::kOtherData), std::end(code::kOtherData), code) !=
             std::end(code::kOtherData)) {
    ignored(code);
  } else {
    problem(Problem::UNKNOWN_RECORD);
    return false;
  }
  return true;
}

// The defaults of a file that states no units, order or dimension before its first observation.
void StarNetReader::noteAssumptions() {
  if (assumptionsNoted_) return;
  assumptionsNoted_ = true;
  if (!unitsStated_) VYN_TRACE_ALWAYS(L"%ls: no .UNITS before the data: read as meters and DMS", file_);
  if (!orderStated_) VYN_TRACE_ALWAYS(L"%ls: no .ORDER before the data: read as NE and AtFromTo", file_);
  if (!dimensionStated_) VYN_TRACE_ALWAYS(L"%ls: no .3D or .2D before the data: read as 3D", file_);
}

void StarNetReader::ignored(std::wstring_view what) {
  if (ignored_.insert(std::wstring(what)).second)
    VYN_TRACE_ALWAYS(L"%ls: line %d: '%ls' gives no raw record here and is passed over", file_, number_,
                     std::wstring(what).c_str());
}

void StarNetReader::option() {
  const std::wstring name = line_.code().substr(1);
  const std::wstring value = upper(line_[0]);
  if (name == option::kTwoD || name == option::kThreeD) {
    twoD_ = name == option::kTwoD;
    dimensionStated_ = true;
  } else if (abbreviates(name, option::kUnits)) {
    unitsStated_ = true;
    for (std::size_t i = 0; i < line_.size(); ++i) {
      const std::wstring unit = upper(line_[i]);
      if (unit == word::kDms) {
        angles_ = collector::AngleUnit::PACKED_DMS;
      } else if (unit.rfind(L"GON", 0) == 0 || unit.rfind(L"GRAD", 0) == 0) {
        angles_ = collector::AngleUnit::GRADS;
      } else if (unit.rfind(L"DEG", 0) == 0) {
        angles_ = collector::AngleUnit::DEGREES;
      } else if (unit == word::kMeters || unit == L"METER" || unit == L"METRES" || unit == L"M") {
        meters_ = 1.0;
      } else if (unit == word::kUsFeet || unit == L"USFEET") {
        meters_ = families::kUsSurveyFoot;
      } else if (unit == word::kInternationalFeet || unit == L"FEETI" || unit == L"INTLFEET") {
        meters_ = families::kInternationalFoot;
      } else if (unit == word::kFeet || unit == L"FT") {
        meters_ = feet_;
      } else {
        problem(Problem::BAD_VALUE);
      }
    }
  } else if (abbreviates(name, option::kOrder)) {
    orderStated_ = true;
    for (std::size_t i = 0; i < line_.size(); ++i) {
      const std::wstring order = upper(line_[i]);
      if (order == word::kNorthEast || order == word::kEastNorth) eastFirst_ = order == word::kEastNorth;
      if (order == word::kAtFromTo || order == word::kFromAtTo) fromAtTo_ = order == word::kFromAtTo;
    }
  } else if (abbreviates(name, option::kDelta)) {
    delta_ = value == word::kOn;
  } else if (abbreviates(name, option::kSeparator) && line_[0].size() == 1) {
    separator_ = line_[0].front();
  } else if (!abbreviates(name, option::kMeasured)) {
    ignored(line_.code());
  }
}

double StarNetReader::number(std::wstring_view text) {
  double value = kNoValue;
  if (text.empty()) return kNoValue;
  if (!collector::readNumber(text, value)) {
    bad_ = true;
    return kNoValue;
  }
  return value;
}

double StarNetReader::distance(std::wstring_view text) {
  const double value = number(text);
  return value == kNoValue ? kNoValue : value * meters_;
}

double StarNetReader::angle(std::wstring_view text) {
  double value = kNoValue;
  if (text.empty()) return kNoValue;
  if (!readDirection(text, angles_, value)) {
    bad_ = true;
    return kNoValue;
  }
  return value;
}

void StarNetReader::problem(Problem kind) {
  problems_.add(kind, number_, raw_);
}

void StarNetReader::coordinates() {
  const std::size_t wanted = twoD_ ? 2 : 3;
  double values[3] = {kNoValue, kNoValue, kNoValue};
  std::size_t count = 0;
  while (count < wanted && count + 1 < line_.size() && !isStandardError(line_[count + 1]))
    values[count] = distance(line_[count + 1]), ++count;
  if (bad_) return problem(Problem::BAD_VALUE);
  if (count < 2 || line_[0].empty()) return problem(Problem::INCOMPLETE_RECORD);
  const double north = eastFirst_ ? values[1] : values[0];
  const double east = eastFirst_ ? values[0] : values[1];
  records_.point(line_[0], north, east, values[2], line_.description());
}

bool StarNetReader::stations(std::size_t fewest, std::size_t most, std::wstring_view& at,
                             std::wstring_view& from, std::wstring_view& to) {
  std::wstring_view names[3];
  std::size_t count = 0;
  const std::wstring_view item = line_[0];
  bool more = false;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(item.find(separator_, start), item.size());
    if (count == most) {
      more = true;
      break;
    }
    names[count++] = item.substr(start, end - start);
    if (end == item.size()) break;
    start = end + 1;
  }
  const bool complete = count >= fewest && std::none_of(names, names + count,
                                                        [](std::wstring_view name) { return name.empty(); });
  if (!complete || more) {
    problem(Problem::INCOMPLETE_RECORD);
    return false;
  }
  if (count == 3) {
    at = fromAtTo_ ? names[1] : names[0];
    from = fromAtTo_ ? names[0] : names[1];
    to = names[2];
  } else {
    at = names[0];
    from = {};
    to = count > 1 ? names[1] : std::wstring_view();
  }
  return true;
}

// The values after the angle: slope distance and zenith; horizontal distance and height difference with
// .DELTA ON; the horizontal distance alone in 2D and on a 3D line that gives no vertical.
bool StarNetReader::observation(std::size_t first, bool withAngle, Observation& values, double& turned) {
  std::vector<std::wstring_view> items;
  for (std::size_t i = first; i < line_.size(); ++i)
    if (line_[i].find(kHeights) == std::wstring_view::npos) items.push_back(line_[i]);
  const std::size_t lengthAt = withAngle ? 1 : 0;
  if (items.size() < lengthAt + 1) {
    problem(Problem::INCOMPLETE_RECORD);
    return false;
  }
  turned = withAngle ? angle(items[0]) : kNoValue;
  const double length = distance(items[lengthAt]);
  const bool vertical = !twoD_ && items.size() > lengthAt + 1 && !isStandardError(items[lengthAt + 1]);
  if (!vertical || delta_) {
    values.horizontal = length;
    if (vertical) values.rise = distance(items[lengthAt + 1]);
  } else {
    values.slope = length;
    values.zenith = angle(items[lengthAt + 1]);
  }
  if (bad_) problem(Problem::BAD_VALUE);
  return !bad_;
}

// The heights "hi/ht" of the line.
StarNetReader::Heights StarNetReader::heightsOf(const StarNetLine& line, double meters) {
  Heights heights;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const std::wstring_view item = line[i];
    const std::size_t slash = item.find(kHeights);
    if (slash == std::wstring_view::npos) continue;
    double value = 0.0;
    if (collector::readNumber(item.substr(0, slash), value)) heights.instrument = value * meters;
    if (collector::readNumber(item.substr(slash + 1), value)) heights.target = value * meters;
  }
  return heights;
}

void StarNetReader::newSetup(std::wstring_view at) {
  records_.setup(at, kNoValue, kNoValue, kNoValue, {});
  records_.setInstrumentHeight(0.0);
  station_.assign(at);
  backsight_.clear();
  reference_ = 0.0;
  instrumentHeightGiven_ = false;
  inSet_ = false;
  awaitingReference_ = false;
}

// A sight from at to to; with from, angle is turned from the backsight from, else it is the circle
// reading (an azimuth, or none).
void StarNetReader::sight(std::wstring_view at, std::wstring_view from, std::wstring_view to, double turned,
                          Observation values, bool sideShot, std::wstring_view description) {
  if (station_.empty() || at != station_ || (!from.empty() && !backsight_.empty() && from != backsight_))
    newSetup(at);
  if (!from.empty() && backsight_.empty()) {
    backsight_.assign(from);
    records_.setTargetHeight(0.0);
    records_.backbearing(from, 0.0, kNoValue);
  }
  values.circle = turned == kNoValue || from.empty() ? turned : collector::normalized(reference_ + turned);
  shot(to, values, sideShot, description);
}

// A sight of the set-up with the heights of the line.
void StarNetReader::shot(std::wstring_view to, const Observation& values, bool sideShot,
                         std::wstring_view description) {
  if (heights_.instrument != kNoValue && !instrumentHeightGiven_) {
    records_.setInstrumentHeight(heights_.instrument);
    instrumentHeightGiven_ = true;
  }
  records_.setTargetHeight(heights_.target == kNoValue ? 0.0 : heights_.target);
  const collector::ShotKind kind = sideShot           ? collector::ShotKind::SIDESHOT
                                   : to == backsight_ ? collector::ShotKind::BACKSIGHT
                                                      : collector::ShotKind::FORESIGHT;
  records_.shot(kind, to, values, description);
}

// M, BM and SS lines.
void StarNetReader::measure(bool sideShot) {
  std::wstring_view at;
  std::wstring_view from;
  std::wstring_view to;
  Observation values;
  double turned = kNoValue;
  if (!stations(2, 3, at, from, to) || !observation(1, true, values, turned)) return;
  sight(at, from, to, turned, values, sideShot, line_.description());
}

// A, D, V and DV lines.
void StarNetReader::singleObservation() {
  const std::wstring& code = line_.code();
  const bool angleLine = code == code::kAngle;
  std::wstring_view at;
  std::wstring_view from;
  std::wstring_view to;
  if (!stations(angleLine ? 3 : 2, angleLine ? 3 : 2, at, from, to)) return;
  if (line_.size() < 2) return problem(Problem::INCOMPLETE_RECORD);
  Observation values;
  double turned = kNoValue;
  if (angleLine) {
    turned = angle(line_[1]);
  } else if (code == code::kDistance) {
    (twoD_ || delta_ ? values.horizontal : values.slope) = distance(line_[1]);
  } else if (code == code::kVertical) {
    if (delta_)
      values.rise = distance(line_[1]);
    else
      values.zenith = angle(line_[1]);
  } else if (!observation(1, false, values, turned)) {
    return;
  }
  if (bad_) return problem(Problem::BAD_VALUE);
  if (code == code::kVertical && afterSet_ && at == station_ && values.zenith != kNoValue &&
      mergeZenith(to, values.zenith, heights_.target))
    return;
  sight(at, from, to, turned, values, false, line_.description());
}

// The zenith angle of the last direction set's angles-only sight to to.
bool StarNetReader::mergeZenith(std::wstring_view to, double zenith, double targetHeight) {
  DexRawData* raw = dataset_.getRawData();
  const int count = raw == nullptr ? 0 : raw->getNumberOfRawData();
  int first = count;  // the set's first sight
  while (first > 0 && dynamic_cast<DexTSRawDataSightInterface*>(raw->getRawDataAt(first - 1)) != nullptr)
    --first;
  for (int i = first; i < count; ++i) {
    auto* record = dynamic_cast<DexTSRawDataSightInterface*>(raw->getRawDataAt(i));
    const DexTSRawData* values = record->getTSRawData();
    if (record->getType() == TS_RAW_BACKBEARING || record->getName().view() != to || values == nullptr ||
        values->getContentsType() != DexTSRawData::CONTENTS_HV || values->getTSRawData(1) != kNoValue)
      continue;
    const DexTSRawData merged =
        families::tsValues(DexTSRawData::CONTENTS_HV, values->getTSRawData(0), zenith, kNoValue);
    record->setTSRawData(&merged);
    if (targetHeight != kNoValue) record->setTargetHeight(targetHeight);
    return true;
  }
  return false;
}

// B From-To bearing: the azimuth of the set-up's backsight direction, or a note.
void StarNetReader::bearing() {
  std::wstring_view at;
  std::wstring_view from;
  std::wstring_view to;
  if (!stations(2, 2, at, from, to)) return;
  const double azimuth = angle(line_[1]);
  if (bad_) return problem(Problem::BAD_VALUE);
  if (azimuth == kNoValue) return problem(Problem::INCOMPLETE_RECORD);
  if (at == station_ && to == backsight_ && records_.setBackbearingAzimuth(to, azimuth)) return;
  records_.note(trimmed(raw_));
}

void StarNetReader::traverseBegin() {
  inTraverse_ = true;
  pending_.clear();
  behind_.clear();
  behindAzimuth_ = kNoValue;
  const std::wstring_view item = line_[0];
  if (item.empty()) return;
  double azimuth = kNoValue;
  if ((isBearing(item) || item.find(L'-', 1) != std::wstring_view::npos) &&
      readDirection(item, angles_, azimuth))
    behindAzimuth_ = azimuth;
  else
    behind_.assign(item);
}

void StarNetReader::traverse() {
  if (!inTraverse_) return problem(Problem::BEFORE_SETUP);
  if (line_[0].empty()) return problem(Problem::INCOMPLETE_RECORD);
  Leg leg{std::wstring(line_[0]),           behind_, behindAzimuth_, kNoValue, {}, heights_,
          std::wstring(line_.description())};
  if (!observation(1, true, leg.values, leg.angle)) return;
  if (!pending_.empty()) emitLeg(pending_.front(), leg.at);
  pending_.assign(1, leg);
  behind_ = leg.at;
  behindAzimuth_ = kNoValue;
}

// TE Sta [angle Sta]: the last leg aims at Sta; a closing angle there to another station.
void StarNetReader::traverseEnd() {
  if (!inTraverse_) return problem(Problem::BEFORE_SETUP);
  inTraverse_ = false;
  const std::wstring_view end = line_[0];
  if (end.empty()) return problem(Problem::INCOMPLETE_RECORD);
  if (!pending_.empty()) emitLeg(pending_.front(), end);
  pending_.clear();
  if (line_.size() < 3 || behind_.empty()) return;
  const double closing = angle(line_[1]);
  if (bad_) return problem(Problem::BAD_VALUE);
  heights_ = heightsOf(line_, meters_);
  sight(end, behind_, line_[2], closing, {}, false, line_.description());
}

void StarNetReader::emitLeg(const Leg& leg, std::wstring_view to) {
  const bool byAzimuth = leg.from.empty() && leg.azimuth != kNoValue && leg.angle != kNoValue;
  heights_ = leg.heights;
  sight(leg.at, leg.from, to, byAzimuth ? collector::normalized(leg.azimuth + leg.angle) : leg.angle,
        leg.values, false, leg.description);
}

void StarNetReader::setBegin() {
  if (line_[0].empty()) return problem(Problem::INCOMPLETE_RECORD);
  newSetup(line_[0]);
  inSet_ = true;
  awaitingReference_ = true;
}

// DN To direction / DM To direction dist zenith [hi/ht].
void StarNetReader::direction(bool measured) {
  if (!inSet_) return problem(Problem::BEFORE_SETUP);
  const std::wstring_view to = line_[0];
  if (to.empty() || line_.size() < 2) return problem(Problem::INCOMPLETE_RECORD);
  Observation values;
  double circle = kNoValue;
  if (measured) {
    if (!observation(1, true, values, circle)) return;
  } else {
    circle = angle(line_[1]);
    if (bad_) return problem(Problem::BAD_VALUE);
  }
  circle = collector::normalized(circle);
  const bool reference = awaitingReference_;
  if (reference) {
    awaitingReference_ = false;
    backsight_.assign(to);
    reference_ = circle;
  }
  if (reference && !measured) {
    records_.setTargetHeight(0.0);
    records_.backbearing(to, circle, kNoValue);
    return;
  }
  values.circle = circle;
  shot(to, values, false, line_.description());
}

}  // namespace vyn::ie::starnet
