// The Survey handler: set-ups, backsights, raw observations, field notes and GNSS positions.

#include <cmath>
#include <limits>
#include <memory>

#include "LandXmlHandlers.h"
#include "LandXmlText.h"
#include "RawValues.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IENoValue.h"
#include "ieObjects/IEObservationInfo.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "pointfiles/LineValues.h"

namespace vyn::ie::landxml {

// A set-up read: its station record, held here until its first observation records it.
struct SurveyHandler::Setup {
  DexTSRawStn* record = nullptr;
  std::unique_ptr<DexTSRawStn> unrecorded;
};

namespace {

// note, with text on a line of its own when note has one already.
CVynStringT<wchar_t> withLine(const CVynStringT<wchar_t>& note, std::wstring_view text) {
  std::wstring joined(note.view());
  if (!joined.empty()) joined += L'\n';
  joined += text;
  return CVynStringT<wchar_t>(std::wstring_view(joined));
}

bool isSightElement(std::wstring_view name) {
  return name == element::kRawObservation || name == element::kBacksight;
}

}  // namespace

SurveyHandler::SurveyHandler(ReadContext& context, CgPointsHandler* points, bool withRaw)
    : context_(context), points_(points), withRaw_(withRaw), codes_(context.data()) {}

SurveyHandler::~SurveyHandler() = default;

// ---- Dispatch ------------------------------------------------------------------------------------

bool SurveyHandler::skip(const ElementPath& path) {
  skipped_ = path.depth();
  return true;
}

bool SurveyHandler::start(const ElementPath& path, std::wstring_view attributes) {
  if (skipped_ > 0) return true;
  const std::wstring_view name = path.name();
  if (delegated_ > 0) return points_->start(path, attributes);
  if (name == element::kSurvey) {
    context_.notHeldAttributes(element::kSurvey, attributes);
    return true;
  }
  if (name == element::kCgPoints && path.name(1) == element::kSurvey) {
    if (points_ == nullptr) return skip(path);
    delegated_ = path.depth();
    return points_->start(path, attributes);
  }
  if (!withRaw_) return skip(path);
  return startRaw(path, attributes);
}

bool SurveyHandler::startRaw(const ElementPath& path, std::wstring_view attributes) {
  const std::wstring_view name = path.name();
  const std::wstring_view parent = path.name(1);
  if (name == element::kFieldNote) {
    note_.clear();
    return true;
  }
  if (parent == element::kSurvey) {
    if (name == element::kSurveyHeader) {
      readHeader(attributes);
    } else if (name == element::kInstrumentSetup) {
      startSetup(attributes);
    } else if (name == element::kObservationGroup) {
      return startGroup(attributes) || skip(path);
    } else if (name == element::kGpsSetup) {
      startGpsSetup(attributes);
    } else if (name == element::kGpsPosition) {
      startGpsPosition(attributes);
    } else {
      return false;
    }
    return true;
  }
  if (parent == element::kInstrumentSetup && name == element::kInstrumentPoint) {
    startPoint(name, attributes);
    return true;
  }
  const bool inSetupOrGroup = parent == element::kInstrumentSetup || parent == element::kObservationGroup;
  if (parent == element::kInstrumentSetup && name == element::kObservationGroup)
    return startGroup(attributes) || skip(path);
  if (inSetupOrGroup && name == element::kBacksight) return startBacksight(attributes) || skip(path);
  if (inSetupOrGroup && name == element::kRawObservation) return startObservation(attributes) || skip(path);
  if ((parent == element::kBacksight && name == element::kBacksightPoint) ||
      (parent == element::kRawObservation && name == element::kTargetPoint) ||
      (parent == element::kGpsPosition && name == element::kTargetPoint)) {
    startPoint(name, attributes);
    return true;
  }
  if (parent == element::kGpsSetup && name == element::kGpsPosition) {
    startGpsPosition(attributes);
    return true;
  }
  return false;
}

void SurveyHandler::text(const ElementPath& path, std::wstring_view text) {
  if (skipped_ > 0) return;
  if (delegated_ > 0) {
    points_->text(path, text);
    return;
  }
  const std::wstring_view name = path.name();
  if (name == element::kFieldNote) {
    if (!note_.empty()) note_ += L'\n';
    note_ += text;
  } else if (name == element::kInstrumentPoint || name == element::kTargetPoint ||
             name == element::kBacksightPoint) {
    target_.text.assign(text);
    target_.hasText = true;
  }
}

void SurveyHandler::end(const ElementPath& path) {
  const int depth = path.depth();
  if (skipped_ > 0) {
    if (depth == skipped_) skipped_ = 0;
    return;
  }
  if (delegated_ > 0) {
    points_->end(path);
    if (depth == delegated_) delegated_ = 0;
    return;
  }
  if (!withRaw_) return;
  const std::wstring_view name = path.name();
  if (name == element::kFieldNote) {
    endNote(path.name(1));
  } else if (name == element::kInstrumentPoint || name == element::kTargetPoint ||
             name == element::kBacksightPoint) {
    endPoint(name);
  } else if (isSightElement(name)) {
    endSight();
  } else if (name == element::kGpsPosition) {
    endGpsPosition();
  } else if (name == element::kInstrumentSetup) {
    openSetup_ = nullptr;
  } else if (name == element::kObservationGroup) {
    groupSetup_ = nullptr;
  } else if (name == element::kGpsSetup) {
    antennaHeight_ = 0.0;
  } else if (name == element::kSurvey) {
    recordUpTo(nullptr);
  }
}

void SurveyHandler::finish() {
  recordUpTo(nullptr);
}

// ---- Values --------------------------------------------------------------------------------------

double SurveyHandler::number(std::wstring_view element, std::wstring_view attribute, std::wstring_view text) {
  double value = 0.0;
  if (point_files::parseNumber(text, value) && std::isfinite(value) && std::fabs(value) < kNoValue)
    return value;
  std::wstring detail(element);
  detail += L'@';
  detail += attribute;
  detail += L'=';
  detail += text;
  context_.malformed(L"survey value that is not a number, read as no value", detail);
  return kNoValue;
}

double SurveyHandler::distance(std::wstring_view element, std::wstring_view attribute,
                               std::wstring_view text) {
  const double value = number(element, attribute, text);
  return value == kNoValue ? value : utils::toMetersFactor(value, context_.units().linear);
}

double SurveyHandler::angle(std::wstring_view element, std::wstring_view attribute, std::wstring_view text,
                            EAngleUnits units) {
  const double value = number(element, attribute, text);
  return value == kNoValue ? value : utils::angleToDecDeg(value, units);
}

DexRawData& SurveyHandler::rawData() {
  DexDataset& dataset = context_.dataset();
  if (dataset.getRawData() == nullptr) dataset.setRawData(new DexRawData());
  return *dataset.getRawData();
}

// ---- Header --------------------------------------------------------------------------------------

void SurveyHandler::readHeader(std::wstring_view attributes) {
  DexDataset& dataset = context_.dataset();
  const DexObservationInfo* const current = dataset.getObservationInfo().get();
  std::shared_ptr<DexObservationInfo> info(current != nullptr ? new DexObservationInfo(*current)
                                                              : new DexObservationInfo());
  const FileUnits& units = context_.units();
  const auto value = [&](std::wstring_view attribute, std::wstring_view text) {
    return number(element::kSurveyHeader, attribute, text);
  };
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    if (attribute == attribute::kName) {
      info->setText(kSurveyNameText, CVynStringT<wchar_t>(text));
    } else if (attribute == attribute::kTemperature) {
      const double temperature = value(attribute, text);
      if (temperature != kNoValue)
        info->setTemperature(units.kelvin ? temperature - kKelvinAtZeroCelsius : temperature,
                             units.temperature);
    } else if (attribute == attribute::kPressure) {
      const double pressure = value(attribute, text);
      if (pressure != kNoValue) info->setPressure(pressure, units.pressure);
    } else if (attribute == attribute::kScaleFactor) {
      const double scale = value(attribute, text);
      if (scale != kNoValue) info->setEllToGridScaleAndElevation(scale, kNoValue);
    } else {
      context_.notHeld(element::kSurveyHeader, attribute);
    }
  });
  context_.data().addObservationInfo(std::move(info), &dataset);
}

// ---- Set-ups -------------------------------------------------------------------------------------

void SurveyHandler::startSetup(std::wstring_view attributes) {
  auto setup = std::make_unique<Setup>();
  setup->unrecorded = std::make_unique<DexTSRawStn>();
  setup->record = setup->unrecorded.get();
  std::wstring id;
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    if (attribute == attribute::kId) {
      id.assign(text);
    } else if (attribute == attribute::kStationName) {
      setup->record->setName(CVynStringT<wchar_t>(text));
    } else if (attribute == attribute::kInstrumentHeight) {
      const double height = distance(element::kInstrumentSetup, attribute, text);
      if (height != kNoValue) setup->record->setTargetHeight(height);
    } else {
      context_.notHeld(element::kInstrumentSetup, attribute);
    }
  });
  openSetup_ = setup.get();
  if (!id.empty()) setupsById_.emplace(std::move(id), setup.get());
  setups_.push_back(std::move(setup));
}

SurveyHandler::Setup* SurveyHandler::setupOf(std::wstring_view id) {
  const auto found = setupsById_.find(std::wstring(id));
  if (found != setupsById_.end()) return found->second;
  context_.malformed(L"setupID names no set-up, its observations are skipped", id);
  return nullptr;
}

SurveyHandler::Setup* SurveyHandler::currentSetup() const {
  return groupSetup_ != nullptr ? groupSetup_ : openSetup_;
}

void SurveyHandler::occupy(Setup& setup) {
  if (setup.unrecorded) {
    recordUpTo(&setup);
  } else if (occupied_ != &setup) {
    rawData().addRawData(setup.record->clone());  // observed again after another set-up
  }
  occupied_ = &setup;
}

void SurveyHandler::recordUpTo(const Setup* last) {
  for (const std::unique_ptr<Setup>& setup : setups_) {
    if (setup->unrecorded) {
      rawData().addRawData(setup->unrecorded.release());
      occupied_ = setup.get();
    }
    if (setup.get() == last) return;
  }
}

bool SurveyHandler::startGroup(std::wstring_view attributes) {
  groupSetup_ = openSetup_;
  bool known = true;
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    if (attribute == attribute::kSetupId) {
      groupSetup_ = setupOf(text);
      known = groupSetup_ != nullptr;
    } else if (attribute != attribute::kId) {
      context_.notHeld(element::kObservationGroup, attribute);
    }
  });
  return known;
}

// ---- Sights --------------------------------------------------------------------------------------

namespace {

// The kind of sight a RawObservation's purpose makes.
EDexTSRawDataType sightKindOf(std::wstring_view purpose) {
  if (purpose == kBacksightPurpose) return TS_RAW_BACKSIGHT;
  if (purpose == kForesightPurpose || purpose == kTraversePurpose) return TS_RAW_FORESIGHT;
  return TS_RAW_SIDESHOT;
}

// A setID that is a whole number the model can hold.
bool setNumberOf(std::wstring_view text, int& set) {
  double value = 0.0;
  if (!point_files::parseNumber(text, value) || value != std::floor(value) ||
      std::fabs(value) > std::numeric_limits<int>::max())
    return false;
  set = static_cast<int>(value);
  return true;
}

}  // namespace

bool SurveyHandler::isPlaced(const Setup* setup, bool named, std::wstring_view element) {
  if (setup == nullptr && named) context_.malformed(L"observation outside a set-up skipped", element);
  return setup != nullptr;
}

bool SurveyHandler::startBacksight(std::wstring_view attributes) {
  auto backsight = std::make_unique<DexTSRawBkb>();
  DexTSRawData values = families::tsValues(DexTSRawData::CONTENTS_BRGAZ, kNoValue, kNoValue, kNoValue);
  Setup* setup = currentSetup();
  const EAngleUnits angular = context_.units().angular;
  const EAngleUnits direction = context_.units().direction;
  bool named = true;  // false when setupID names no set-up
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    if (attribute == attribute::kSetupId) {
      setup = setupOf(text);
      named = setup != nullptr;
    } else if (attribute == attribute::kCircle) {
      values.setTSRawData(DexTSRawData::FIRST_VALUE, angle(element::kBacksight, attribute, text, angular));
    } else if (attribute == attribute::kAzimuth) {
      values.setTSRawData(DexTSRawData::SECOND_VALUE, angle(element::kBacksight, attribute, text, direction));
    } else if (attribute == attribute::kTargetHeight) {
      const double height = distance(element::kBacksight, attribute, text);
      if (height != kNoValue) backsight->setTargetHeight(height);
    } else if (attribute != attribute::kId) {
      context_.notHeld(element::kBacksight, attribute);
    }
  });
  if (!isPlaced(setup, named, element::kBacksight)) return false;
  backsight->setTSRawData(&values);
  sight_ = std::move(backsight);
  sightSetup_ = setup;
  target_ = Target{};
  return true;
}

bool SurveyHandler::startObservation(std::wstring_view attributes) {
  double horizontal = kNoValue, zenith = kNoValue, slope = kNoValue, level = kNoValue, vertical = kNoValue;
  double targetHeight = 0.0;
  int method = DexTSRawData::METHOD_DEFAULT;
  int set = 0;
  EDexTSRawDataType kind = TS_RAW_SIDESHOT;
  Setup* setup = currentSetup();
  bool named = true;  // false when setupID names no set-up
  const EAngleUnits angular = context_.units().angular;
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    const auto length = [&] { return distance(element::kRawObservation, attribute, text); };
    if (attribute == attribute::kSetupId) {
      setup = setupOf(text);
      named = setup != nullptr;
    } else if (attribute == attribute::kPurpose) {
      kind = sightKindOf(text);
    } else if (attribute == attribute::kHorizAngle) {
      horizontal = angle(element::kRawObservation, attribute, text, angular);
    } else if (attribute == attribute::kZenithAngle) {
      zenith = angle(element::kRawObservation, attribute, text, angular);
    } else if (attribute == attribute::kSlopeDistance) {
      slope = length();
    } else if (attribute == attribute::kHorizDistance) {
      level = length();
    } else if (attribute == attribute::kVertDistance) {
      vertical = length();
    } else if (attribute == attribute::kTargetHeight) {
      targetHeight = length();
    } else if (attribute == attribute::kDirectFace) {
      bool direct = true;
      if (booleanFromWord(text, direct)) {
        method = direct ? kDirectFaceMethod : kReverseFaceMethod;
      } else {
        context_.malformed(L"directFace that is not a boolean, read without a face", text);
      }
    } else if (attribute == attribute::kSetId) {
      if (!setNumberOf(text, set)) context_.notHeld(element::kRawObservation, attribute);
    } else {
      context_.notHeld(element::kRawObservation, attribute);
    }
  });
  if (!isPlaced(setup, named, element::kRawObservation)) return false;
  const bool distances = level != kNoValue || vertical != kNoValue;
  const bool onlyDistances = distances && slope == kNoValue && zenith == kNoValue;
  DexTSRawData values =
      onlyDistances       ? families::tsValues(DexTSRawData::CONTENTS_HVD, horizontal, level, vertical)
      : slope != kNoValue ? families::tsValues(DexTSRawData::CONTENTS_HVS, horizontal, zenith, slope)
                          : families::tsValues(DexTSRawData::CONTENTS_HV, horizontal, zenith, kNoValue);
  values.setMethodType(method);
  values.setSetNum(set);
  if (kind == TS_RAW_BACKSIGHT) {
    sight_ = std::make_unique<DexTSRawBS>();
    if (distances && !onlyDistances)
      context_.notHeld(element::kRawObservation, L"horizDistance of a backsight");
  } else {
    auto foresight = kind == TS_RAW_FORESIGHT ? std::make_unique<DexTSRawFS>(DexTSRawFS::MEAS_SHOT)
                                              : std::make_unique<DexTSRawSS>(DexTSRawFS::MEAS_SHOT);
    if (distances && !onlyDistances) {
      const DexTSRawData second = families::tsValues(DexTSRawData::CONTENTS_HVD, horizontal, level, vertical);
      foresight->setSecondData(&second);
    }
    sight_ = std::move(foresight);
  }
  sight_->setTSRawData(&values);
  sight_->setTargetHeight(targetHeight == kNoValue ? 0.0 : targetHeight);
  sightSetup_ = setup;
  target_ = Target{};
  return true;
}

void SurveyHandler::endSight() {
  if (!sight_ || sightSetup_ == nullptr) return;
  sight_->setName(target_.shownName());
  if (target_.located) sight_->setXyz(target_.north, target_.east, target_.height);
  const DexDesignPoint* const point = referencedPoint(target_.reference);
  if (auto* backsight = dynamic_cast<DexTSRawBackSightBase*>(sight_.get())) backsight->setBSPoint(point);
  const bool backbearing = sight_->getType() == TS_RAW_BACKBEARING;
  addCodes(dynamic_cast<DexCodesDataInterface*>(sight_.get()),
           backbearing ? element::kBacksightPoint : element::kTargetPoint);
  sight_->setNote(withDesc(sight_->getNote()));
  occupy(*sightSetup_);
  rawData().addRawData(sight_.release());
  sightSetup_ = nullptr;
}

// ---- Points of the survey ------------------------------------------------------------------------

void SurveyHandler::startPoint(std::wstring_view element, std::wstring_view attributes) {
  target_ = Target{};
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    if (attribute == attribute::kName) {
      target_.name.assign(text);
    } else if (attribute == attribute::kPntRef) {
      target_.reference.assign(text);
    } else if (attribute == attribute::kCode) {
      target_.code.assign(text);
    } else if (attribute == attribute::kDesc) {
      target_.desc.assign(text);
    } else {
      context_.notHeld(element, attribute);
    }
  });
}

void SurveyHandler::endPoint(std::wstring_view element) {
  if (target_.hasText) {
    double values[3] = {kNoValue, kNoValue, kNoValue};
    const int count = context_.readCoordinates(target_.text, values, 3);
    target_.located = count == 2 || count == 3;
    if (target_.located) {
      target_.north = values[0];
      target_.east = values[1];
      target_.height = values[2];
    } else {
      context_.malformed(L"survey point text is not 2 or 3 numbers, read without coordinates",
                         std::wstring(element) + L": " + target_.text);
    }
  }
  if (element == element::kInstrumentPoint) endInstrumentPoint();
}

void SurveyHandler::endInstrumentPoint() {
  if (openSetup_ == nullptr) return;
  DexTSRawStn& station = *openSetup_->record;
  addCodes(&station, element::kInstrumentPoint);
  station.setNote(withDesc(station.getNote()));
  if (station.getName().IsEmpty()) station.setName(target_.shownName());
  if (!target_.located) {
    const DexDesignPoint* const point = referencedPoint(target_.reference);
    if (point == nullptr || !point->getStation().isHorizCoordsDefined()) return;
    const DexStation& at = point->getStation();
    target_.north = at.getX();
    target_.east = at.getY();
    target_.height = at.isHeightDefined() ? at.getZ() : kNoValue;
  }
  const DexTSRawData coordinates =
      families::tsValues(DexTSRawData::CONTENTS_NEU, target_.north, target_.east, target_.height);
  station.setTSRawData(&coordinates);
}

const DexDesignPoint* SurveyHandler::referencedPoint(const std::wstring& reference) {
  if (reference.empty() || points_ == nullptr) return nullptr;  // without the points, no look-up
  const DexDesignPoint* const point = context_.findPoint(reference);
  if (point == nullptr) context_.malformed(L"survey pntRef names no point read before", reference);
  return point;
}

void SurveyHandler::addCodes(DexCodesDataInterface* target, std::wstring_view element) {
  if (target_.code.empty()) return;
  if (target != nullptr) {
    codes_.read(target_.code, *target);
  } else {
    context_.notHeld(element, attribute::kCode);
  }
}

CVynStringT<wchar_t> SurveyHandler::withDesc(const CVynStringT<wchar_t>& note) const {
  return target_.desc.empty() ? note
                              : withLine(CVynStringT<wchar_t>(std::wstring_view(target_.desc)), note.view());
}

// ---- Notes ---------------------------------------------------------------------------------------

void SurveyHandler::endNote(std::wstring_view owner) {
  if (note_.empty()) return;
  if (isSightElement(owner) && sight_) {
    sight_->setNote(withLine(sight_->getNote(), note_));
  } else if (owner == element::kInstrumentSetup && openSetup_ != nullptr) {
    openSetup_->record->setNote(withLine(openSetup_->record->getNote(), note_));
  } else {
    if (Setup* const setup = currentSetup()) occupy(*setup);  // a note made after the set-up
    auto note = std::make_unique<DexRawNote>();
    note->setName(CVynStringT<wchar_t>(std::wstring_view(note_)));
    rawData().addRawData(note.release());
  }
}

// ---- GNSS ----------------------------------------------------------------------------------------

void SurveyHandler::startGpsSetup(std::wstring_view attributes) {
  antennaHeight_ = 0.0;
  std::wstring id;
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    if (attribute == attribute::kId) {
      id.assign(text);
    } else if (attribute == attribute::kAntennaHeight) {
      const double height = distance(element::kGpsSetup, attribute, text);
      if (height != kNoValue) antennaHeight_ = height;
    } else if (attribute != attribute::kStationName) {
      context_.notHeld(element::kGpsSetup, attribute);
    }
  });
  if (!id.empty()) antennaHeights_.emplace(std::move(id), antennaHeight_);
}

void SurveyHandler::startGpsPosition(std::wstring_view attributes) {
  position_ = std::make_unique<DexGpsPosition>();
  position_->setAntennaHeight(antennaHeight_);
  double wgs[3] = {kNoValue, kNoValue, kNoValue};
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view text) {
    if (attribute == attribute::kSetupId) {
      const auto found = antennaHeights_.find(std::wstring(text));
      if (found != antennaHeights_.end()) {
        position_->setAntennaHeight(found->second);
      } else {
        context_.malformed(L"setupID names no GPSSetup, the position is read without antenna height", text);
      }
    } else if (attribute == attribute::kWgsLatitude) {
      wgs[0] = number(element::kGpsPosition, attribute, text);
    } else if (attribute == attribute::kWgsLongitude) {
      wgs[1] = number(element::kGpsPosition, attribute, text);
    } else if (attribute == attribute::kWgsHeight) {
      wgs[2] = distance(element::kGpsPosition, attribute, text);
    } else {
      context_.notHeld(element::kGpsPosition, attribute);
    }
  });
  position_->setWACoords(new DexPosition3D(wgs[0], wgs[1], wgs[2]));
  target_ = Target{};
}

void SurveyHandler::endGpsPosition() {
  if (!position_) return;
  position_->setName(target_.shownName());
  if (target_.located) position_->setCoords(target_.north, target_.east, target_.height);
  addCodes(position_.get(), element::kTargetPoint);
  if (!target_.desc.empty()) {
    DexStation station = position_->getStation();
    station.setNotes(CVynStringT<wchar_t>(std::wstring_view(target_.desc)));
    position_->setStation(station);
  }
  rawData().addRawData(position_.release());
}

}  // namespace vyn::ie::landxml
