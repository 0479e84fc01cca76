#include "StarNetWriter.h"

#include <algorithm>

#include "StarNetValues.h"
#include "StarNetWords.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IETSRawRecords.h"
#include "rw5/CollectorValues.h"

namespace vyn::ie::starnet {

using collector::ShotKind;

namespace {

constexpr int kSecondDecimals = 4;
constexpr int kDistanceDecimals = 6;
constexpr const char* kLineEnd = "\r\n";
// Stands for the station separator until the names are all known.
constexpr char kJoint = '\x1f';
constexpr std::wstring_view kSeparators = L"-,:;|+";

std::string utf8(std::wstring_view text) {
  std::string out;
  collector::appendUtf8(out, text);
  return out;
}

}  // namespace

StarNetWriter::StarNetWriter(const DexSettings& settings, std::string& out)
    : out_(out), meters_(collector::writtenUnitOf(settings.distUnits)) {}

void StarNetWriter::begin(std::wstring_view) {
  out_ += meters_ == 1.0                       ? ".UNITS Meters DMS"
          : meters_ == families::kUsSurveyFoot ? ".UNITS FeetUS DMS"
                                               : ".UNITS FeetIntl DMS";
  out_ += kLineEnd;
  out_ += ".ORDER NE AtFromTo";
  out_ += kLineEnd;
  out_ += ".3D";
  out_ += kLineEnd;
  out_ += ".DELTA OFF";
  out_ += kLineEnd;
}

void StarNetWriter::point(const DexDesignPoint& point) {
  const DexStation& station = point.getStation();
  const bool withHeight = station.isHeightDefined();
  std::string text = "C" + name(point.getName().view()) + distance(station.getX()) + distance(station.getY());
  if (withHeight) text += distance(station.getZ());
  text += withHeight ? " ! ! !" : " ! !";
  text += description(collector::descriptionOf(&point, station.getNotes()));
  written_.insert(std::wstring(point.getName().view()));
  emit({withHeight ? Mode::THREE_D : Mode::TWO_D, text});
}

void StarNetWriter::setup(const DexTSRawStn& station) {
  flush();
  open_ = true;
  setup_ = Setup{};
  setup_.name.assign(station.getName().view());
  setup_.instrumentHeight = station.getTargetHeight() == kNoValue ? 0.0 : station.getTargetHeight();
  const DexTSRawData* values = station.getTSRawData();
  if (values == nullptr || values->getContentsType() != DexTSRawData::CONTENTS_NEU ||
      values->getTSRawData(0) == kNoValue || values->getTSRawData(1) == kNoValue ||
      written_.count(setup_.name) > 0)
    return;
  const double height = values->getTSRawData(2);
  setup_.coordinates = {height == kNoValue ? Mode::TWO_D : Mode::THREE_D,
                        "C" + name(setup_.name) + distance(values->getTSRawData(0)) +
                            distance(values->getTSRawData(1)) +
                            (height == kNoValue ? " * *" : distance(height) + " * * *")};
  written_.insert(setup_.name);
}

void StarNetWriter::backbearing(const DexTSRawBkb& backbearing) {
  const DexTSRawData* values = backbearing.getTSRawData();
  const std::wstring_view target = backbearing.getName().view();
  if (!open_ || target.empty() || values == nullptr) {
    ++leftOut_;
    return;
  }
  const double read = values->getTSRawData(DexTSRawData::FIRST_VALUE);
  const double circle = collector::normalized(read == kNoValue ? 0.0 : read);
  setup_.set.push_back({Mode::ANY, "DN" + name(target) + angle(circle)});
  if (setup_.referenced) return;
  setup_.referenced = true;
  setup_.backsight.assign(target);
  setup_.reference = circle;
  const double azimuth = values->getTSRawData(DexTSRawData::SECOND_VALUE);
  if (azimuth != kNoValue)
    setup_.bearing = {Mode::ANY, "B" + stations(target, false) + angle(collector::normalized(azimuth))};
}

void StarNetWriter::sight(const DexTSRawDataSightInterface& sight, ShotKind kind) {
  const DexTSRawData* values = sight.getTSRawData();
  if (!open_ || values == nullptr || kind == ShotKind::OFFSET || sight.getName().view().empty()) {
    ++leftOut_;
    return;
  }
  const double first = values->getTSRawData(DexTSRawData::FIRST_VALUE);
  const double second = values->getTSRawData(DexTSRawData::SECOND_VALUE);
  const double third = values->getTSRawData(DexTSRawData::THIRD_VALUE);
  const std::string text = description(
      collector::descriptionOf(dynamic_cast<const DexCodesDataInterface*>(&sight), sight.getNote()));
  switch (values->getContentsType()) {
    case DexTSRawData::CONTENTS_HVS:
      return slopeSight(sight, kind, first, second, third, text);
    case DexTSRawData::CONTENTS_HVD:
      return levelSight(sight, kind, first, second, third, text);
    case DexTSRawData::CONTENTS_HV:
      return angleSight(sight, first, second);
    default:
      ++leftOut_;
  }
}

void StarNetWriter::slopeSight(const DexTSRawDataSightInterface& sight, ShotKind kind, double circle,
                               double zenith, double slope, std::string_view text) {
  const std::wstring_view target = sight.getName().view();
  const std::string measured = distance(slope) + (zenith == kNoValue ? "" : angle(zenith)) +
                               heights(sight.getTargetHeight()) + std::string(text);
  if (slope == kNoValue || (circle != kNoValue && zenith == kNoValue)) {
    ++leftOut_;
  } else if (circle == kNoValue) {
    setup_.others.push_back(
        {Mode::THREE_D, (zenith == kNoValue ? "D" : "DV") + stations(target, false) + measured});
  } else if (kind != ShotKind::SIDESHOT && (setup_.referenced || kind == ShotKind::BACKSIGHT)) {
    if (!setup_.referenced) {
      setup_.referenced = true;
      setup_.backsight.assign(target);
      setup_.reference = collector::normalized(circle);
    }
    setup_.set.push_back(
        {Mode::THREE_D, "DM" + name(target) + angle(collector::normalized(circle)) + measured});
  } else {
    const bool turned = setup_.referenced;
    const double value = collector::normalized(turned ? circle - setup_.reference : circle);
    setup_.others.push_back({Mode::THREE_D, (kind == ShotKind::SIDESHOT ? "SS" : "M") +
                                                stations(target, turned) + angle(value) + measured});
  }
}

void StarNetWriter::levelSight(const DexTSRawDataSightInterface& sight, ShotKind kind, double circle,
                               double horizontal, double rise, std::string_view text) {
  const std::wstring_view target = sight.getName().view();
  const Mode mode = rise == kNoValue ? Mode::TWO_D : Mode::DELTA;
  const std::string ends =
      mode == Mode::DELTA ? heights(sight.getTargetHeight()) + std::string(text) : std::string(text);
  const std::string vertical = rise == kNoValue ? "" : distance(rise);
  if (horizontal == kNoValue) {
    if (circle != kNoValue || rise == kNoValue) {
      ++leftOut_;
      return;
    }
    setup_.others.push_back({Mode::DELTA, "V" + stations(target, false) + vertical + ends});
  } else if (circle == kNoValue) {
    setup_.others.push_back({mode, (mode == Mode::DELTA ? "DV" : "D") + stations(target, false) +
                                       distance(horizontal) + vertical + ends});
  } else if (!setup_.referenced && kind == ShotKind::BACKSIGHT) {
    setup_.referenced = true;
    setup_.backsight.assign(target);
    setup_.reference = collector::normalized(circle);
    setup_.set.push_back(
        {mode, "DM" + name(target) + angle(setup_.reference) + distance(horizontal) + vertical + ends});
  } else {
    const bool turned = setup_.referenced;
    const double value = collector::normalized(turned ? circle - setup_.reference : circle);
    setup_.others.push_back({mode, (kind == ShotKind::SIDESHOT ? "SS" : "M") + stations(target, turned) +
                                       angle(value) + distance(horizontal) + vertical + ends});
  }
}

// Directions of the set; the zenith angle in a V line after it.
void StarNetWriter::angleSight(const DexTSRawDataSightInterface& sight, double circle, double zenith) {
  const std::wstring_view target = sight.getName().view();
  const std::string vertical =
      zenith == kNoValue ? ""
                         : "V" + stations(target, false) + angle(zenith) + heights(sight.getTargetHeight());
  if (circle == kNoValue && zenith != kNoValue) {
    setup_.others.push_back({Mode::THREE_D, vertical});
  } else if (circle == kNoValue || !setup_.referenced) {
    ++leftOut_;
  } else {
    setup_.set.push_back({Mode::ANY, "DN" + name(target) + angle(collector::normalized(circle))});
    if (zenith != kNoValue) setup_.afterSet.push_back({Mode::THREE_D, vertical});
  }
}

void StarNetWriter::gnssPosition(const DexGpsPosition&) {
  ++leftOut_;
}

void StarNetWriter::gnssBase(const DexGpsBaseStation&) {
  ++leftOut_;
}

void StarNetWriter::note(std::wstring_view text) {
  const std::size_t start = text.find_first_not_of(L" \t");
  if (start == std::wstring_view::npos) {
    ++leftOut_;
    return;
  }
  std::string line = "# " + utf8(text.substr(start));
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  if (open_)
    setup_.others.push_back({Mode::ANY, line});
  else
    emit({Mode::ANY, line});
}

void StarNetWriter::flush() {
  if (!open_) return;
  open_ = false;
  if (!setup_.coordinates.text.empty()) emit(setup_.coordinates);
  // The options of the set's first measured line before it begins.
  const auto measured = std::find_if(setup_.set.begin(), setup_.set.end(),
                                     [](const Line& line) { return line.mode != Mode::ANY; });
  if (measured != setup_.set.end()) emit({measured->mode, {}});
  emit({Mode::ANY, "DB" + name(setup_.name)});
  for (const Line& line : setup_.set)
    emit(line);
  emit({Mode::ANY, "DE"});
  for (const Line& line : setup_.afterSet)
    emit(line);
  if (!setup_.bearing.text.empty()) emit(setup_.bearing);
  // A V line of its own right after the set would be read as the zenith of a direction: an option
  // (the one in force) ends the set's zenith angles.
  if (setup_.bearing.text.empty() && !setup_.others.empty() &&
      setup_.others.front().text.rfind("V ", 0) == 0) {
    out_ += twoD_ ? ".2D" : ".3D";
    out_ += kLineEnd;
  }
  for (const Line& line : setup_.others)
    emit(line);
}

// The line after the options it needs (a line without text only sets them).
void StarNetWriter::emit(const Line& line) {
  const bool twoD = line.mode == Mode::TWO_D;
  const bool delta = line.mode == Mode::DELTA;
  if (line.mode != Mode::ANY && twoD != twoD_) {
    out_ += twoD ? ".2D" : ".3D";
    out_ += kLineEnd;
    twoD_ = twoD;
  }
  if (line.mode != Mode::ANY && !twoD && delta != delta_) {
    out_ += delta ? ".DELTA ON" : ".DELTA OFF";
    out_ += kLineEnd;
    delta_ = delta;
  }
  if (line.text.empty()) return;
  out_ += line.text;
  out_ += kLineEnd;
}

void StarNetWriter::finish() {
  flush();
  std::size_t choice = 0;
  while (choice + 1 < kSeparators.size() && nameCharacters_.find(kSeparators[choice]) != std::wstring::npos)
    ++choice;
  const char separator = static_cast<char>(kSeparators[choice]);
  for (char& c : out_)
    if (c == kJoint) c = separator;
  if (separator != kStationSeparator) out_.insert(0, std::string(".SEPARATOR ") + separator + kLineEnd);
}

// " <set-up>-<to>", or " <set-up>-<backsight>-<to>".
std::string StarNetWriter::stations(std::wstring_view to, bool fromBacksight) {
  std::string text = name(setup_.name);
  if (fromBacksight) text += kJoint + name(setup_.backsight).substr(1);
  text += kJoint + name(to).substr(1);
  for (const std::wstring_view part :
       {std::wstring_view(setup_.name), std::wstring_view(setup_.backsight), to})
    for (const wchar_t c : part)
      if (kSeparators.find(c) != std::wstring_view::npos && nameCharacters_.find(c) == std::wstring::npos)
        nameCharacters_ += c;
  return text;
}

// A name as one item: blanks, which would split it, become underscores.
std::string StarNetWriter::name(std::wstring_view text) {
  std::string item = " " + utf8(text);
  for (std::size_t i = 1; i < item.size(); ++i)
    if (item[i] == ' ' || item[i] == '\t') item[i] = '_';
  return item;
}

std::string StarNetWriter::distance(double meters) const {
  std::string text = " ";
  collector::appendNumber(text, meters == kNoValue ? 0.0 : meters / meters_, kDistanceDecimals);
  return text;
}

std::string StarNetWriter::angle(double degrees) {
  std::string text = " ";
  appendDms(text, degrees, kSecondDecimals);
  return text;
}

std::string StarNetWriter::heights(double target) const {
  std::string text = " ";
  collector::appendNumber(text, setup_.instrumentHeight / meters_, kDistanceDecimals);
  text += '/';
  collector::appendNumber(text, (target == kNoValue ? 0.0 : target) / meters_, kDistanceDecimals);
  return text;
}

// " 'text" on one line; empty without text.
std::string StarNetWriter::description(std::wstring_view text) {
  if (text.empty()) return {};
  std::string item = " '" + utf8(text);
  for (char& c : item)
    if (c == '\r' || c == '\n') c = ' ';
  return item;
}

}  // namespace vyn::ie::starnet
