#include "ieUtils/IERawReduction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ieObjects/IEDataset.h"
#include "ieObjects/IEObservationInfo.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieUtils/detail/NameTable.h"
#include "ieUtils/detail/PolarGeometry.h"

namespace vyn::ie::utils {

namespace {

using detail::Polar;
using Report = DexReductionReport;
using Contents = DexTSRawData::EDexRawDataContents;

struct Position {
  double north = 0.0;
  double east = 0.0;
  double height = 0.0;
  bool withHeight = false;
};

// Whether a value of the model is a number it holds (not its no-value marker, not NaN or infinite).
bool given(double value) {
  return value != kNoValue && std::isfinite(value);
}

// A position read from three values of the model, none where the plan coordinates are missing or
// all three are 0 (the model's "no position").
bool positionOf(double north, double east, double height, Position& position) {
  if (!given(north) || !given(east)) return false;
  const bool withHeight = given(height) && height != kNoHeight;
  if (north == 0.0 && east == 0.0 && (!withHeight || height == 0.0)) return false;
  position = {north, east, withHeight ? height : 0.0, withHeight};
  return true;
}

bool positionOf(const DexTSRawData* values, Position& position) {
  return values != nullptr && positionOf(values->getTSRawData(DexTSRawData::FIRST_VALUE),
                                         values->getTSRawData(DexTSRawData::SECOND_VALUE),
                                         values->getTSRawData(DexTSRawData::THIRD_VALUE), position);
}

struct Known {
  Position position;
  bool fromShot = false;
};

// One sight of a set-up as the reduction reads it, or a face pair once averaged.
struct Sight {
  const DexTSRawDataSightInterface* record = nullptr;
  std::wstring_view name;
  int index = 0;
  Contents contents = DexTSRawData::CONTENTS_HVS;
  bool backsight = false;
  bool absorbed = false;  // averaged into its partner
  bool readable = true;   // its angles and distances are numbers in range
  Polar polar;
  double horizontalDistance = kNoValue;  // CONTENTS_HVD
  double heightDifference = kNoValue;    // CONTENTS_HVD
  double bearing = kNoValue;             // CONTENTS_BRGAZ

  // A recorded backsight direction without azimuth has a circle reading too: its target orients it.
  bool hasCircle() const {
    return readable && contents != DexTSRawData::CONTENTS_NEU && (!isBearing() || bearing == kNoValue);
  }
  bool isBearing() const { return contents == DexTSRawData::CONTENTS_BRGAZ; }
  bool isPolar() const {
    return readable && (contents == DexTSRawData::CONTENTS_HVS || contents == DexTSRawData::CONTENTS_HV);
  }
};

// The set-up the sights of a block belong to.
struct Station {
  const DexTSRawStn* record = nullptr;
  int index = 0;
  bool located = false;
  Position position;
  double instrumentHeight = 0.0;
  double scale = 1.0;
  double correction = 0.0;
};

class Reduction {
 public:
  Reduction(DexDataset& dataset, const DexReductionOptions& options, Report& report)
      : dataset_(dataset), options_(options), report_(report) {}

  void run(const DexRawData& rawData);

 private:
  void collectKnownPoints(int expected);
  double angle(double value) const;
  Sight readSight(const DexTSRawDataSightInterface& record, int index) const;
  void startSetup(const DexTSRawStn& record, int index);
  void finishSetup();
  void locate(Report::Setup& entry);
  // An earlier set-up of another name whose record gave it these plan coordinates.
  const Station* recordedAt(const Position& position, std::wstring_view name) const;
  void pairFaces();
  void pair(Sight& first, Sight& second);
  void orient(Report::Setup& entry);
  void reduce(const Sight& sight, Report::Setup& entry);
  bool targetOf(const Sight& sight, Position& position) const;
  bool reduceToPosition(const Sight& sight, Position& position, Report::EUnreduced& reason) const;
  void place(const Sight& sight, const Position& position);
  void check(const Sight& sight, const Position& computed, const Position& known);
  void addPoint(const CVynStringT<wchar_t>& name, const Position& position,
                const DexTSRawDataSightInterface* shot);
  void unreduced(const IDexTSRawDataInterface& record, int index, Report::EUnreduced reason);

  DexDataset& dataset_;
  const DexReductionOptions& options_;
  Report& report_;
  detail::NameTable<Known> known_;
  bool inSetup_ = false;
  Station station_;
  std::vector<Station> recordedStations_;
  std::vector<Sight> sights_;
  std::unordered_map<std::wstring_view, std::vector<std::size_t>> openFaces_;
};

void Reduction::run(const DexRawData& rawData) {
  const int count = rawData.getNumberOfRawData();
  collectKnownPoints(count);
  double scale = 1.0;
  double elevation = 0.0;
  const auto& info = dataset_.getObservationInfo();
  if (options_.gridScale && info && info->getEllToGridScaleAndElevation(scale, elevation) && scale > 0.0)
    report_.scale = scale;
  report_.curvatureAndRefraction = options_.curvatureAndRefraction;

  for (int index = 0; index < count; ++index) {
    const IDexRawDataInterface* record = rawData.getRawDataAt(index);
    if (record == nullptr || record->getRawDataType() != IDexRawDataInterface::RAW_DATA_TOTAL_STATION)
      continue;
    const auto& tsRecord = static_cast<const IDexTSRawDataInterface&>(*record);
    switch (tsRecord.getType()) {
      case TS_RAW_STATION:
        finishSetup();
        startSetup(static_cast<const DexTSRawStn&>(tsRecord), index);
        break;
      case TS_RAW_BACKBEARING:
      case TS_RAW_BACKSIGHT:
      case TS_RAW_FORESIGHT:
      case TS_RAW_SIDESHOT:
        if (inSetup_)
          sights_.push_back(readSight(static_cast<const DexTSRawDataSightInterface&>(tsRecord), index));
        else
          unreduced(tsRecord, index, Report::NO_SETUP);
        break;
      default:
        break;  // resection shots, missing lines and stakeouts give no new points
    }
  }
  finishSetup();
}

void Reduction::collectKnownPoints(int expected) {
  known_ = detail::NameTable<Known>(static_cast<std::size_t>(expected));
  const int objects = dataset_.getNumberOfElements(OBJECT_TYPE_ALL, 2);
  for (int i = 0; i < objects; ++i) {
    const auto* point = dynamic_cast<const DexDesignPoint*>(dataset_.getObjectAt(i));
    if (point == nullptr) continue;
    const DexStation& station = point->getStation();
    if (!station.isHorizCoordsDefined()) continue;
    const bool withHeight = station.isHeightDefined();
    known_.tryEmplace(
        point->getName().view(),
        Known{{station.getX(), station.getY(), withHeight ? station.getZ() : 0.0, withHeight}, false});
  }
}

double Reduction::angle(double value) const {
  return options_.angleUnits == DECDEG ? value : angleToDecDeg(value, options_.angleUnits);
}

Sight Reduction::readSight(const DexTSRawDataSightInterface& record, int index) const {
  Sight sight;
  sight.record = &record;
  sight.name = record.getName().view();
  sight.index = index;
  sight.backsight = record.getType() == TS_RAW_BACKSIGHT || record.getType() == TS_RAW_BACKBEARING;
  const DexTSRawData* values = record.getTSRawData();
  if (values == nullptr) {
    sight.readable = false;
    return sight;
  }
  sight.contents = values->getContentsType();
  const double first = values->getTSRawData(DexTSRawData::FIRST_VALUE);
  const double second = values->getTSRawData(DexTSRawData::SECOND_VALUE);
  const double third = values->getTSRawData(DexTSRawData::THIRD_VALUE);
  switch (sight.contents) {
    case DexTSRawData::CONTENTS_HVS:
    case DexTSRawData::CONTENTS_HV:
      sight.polar = {angle(first), angle(second),
                     sight.contents == DexTSRawData::CONTENTS_HVS ? third : kNoValue};
      sight.readable =
          given(first) && given(second) && sight.polar.zenith >= 0.0 && sight.polar.zenith <= 360.0 &&
          (sight.polar.slope == kNoValue || (given(sight.polar.slope) && sight.polar.slope >= 0.0));
      break;
    case DexTSRawData::CONTENTS_HVD:
      sight.polar.horizontal = angle(first);
      sight.horizontalDistance = second;
      sight.heightDifference = given(third) ? third : kNoValue;
      sight.readable = given(first) && (second == kNoValue || (given(second) && second >= 0.0));
      break;
    case DexTSRawData::CONTENTS_BRGAZ:
      sight.polar.horizontal = first == kNoValue ? 0.0 : angle(first);
      sight.bearing = second == kNoValue ? kNoValue : angle(second);
      sight.readable = given(sight.polar.horizontal) && (second == kNoValue ? given(first) : given(second));
      break;
    default:
      break;
  }
  if (sight.readable && sight.contents != DexTSRawData::CONTENTS_NEU)
    sight.polar.horizontal = detail::normalizedDegrees(sight.polar.horizontal);
  return sight;
}

void Reduction::startSetup(const DexTSRawStn& record, int index) {
  inSetup_ = true;
  station_ = Station{};
  station_.record = &record;
  station_.index = index;
  station_.instrumentHeight = given(record.getTargetHeight()) ? record.getTargetHeight() : 0.0;
  const double ownScale = record.getScaleFactor();
  station_.scale = report_.scale * (ownScale > 0.0 ? ownScale : 1.0);
  sights_.clear();
}

void Reduction::finishSetup() {
  if (!inSetup_) return;
  inSetup_ = false;
  Report::Setup entry;
  entry.name = station_.record->getName();
  entry.record = station_.index;
  locate(entry);
  pairFaces();
  orient(entry);
  for (const Sight& sight : sights_)
    if (!sight.absorbed) reduce(sight, entry);
  report_.setups.push_back(std::move(entry));
}

void Reduction::locate(Report::Setup& entry) {
  const DexTSRawStn& record = *station_.record;
  const Known* known = known_.find(record.getName().view());
  const DexTSRawData* values = record.getTSRawData();
  const bool coordinates = values == nullptr || values->getContentsType() == DexTSRawData::CONTENTS_NEU;
  bool recorded = coordinates && positionOf(values, station_.position);
  if (recorded && known != nullptr) {
    // Instruments record their default coordinates on set-ups that were never given any: another
    // station's coordinates on this one are no position when the traverse has measured it elsewhere.
    if (const Station* other = recordedAt(station_.position, record.getName().view())) {
      entry.repeats = other->record->getName();
      recorded = false;
    }
  }
  if (recorded) {
    recordedStations_.push_back(station_);
    entry.station = record.getNumberOfTSRawResections() > 0 ? Report::STATION_FROM_RESECTION
                                                            : Report::STATION_FROM_RECORD;
    if (!station_.position.withHeight && known != nullptr && known->position.withHeight) {
      station_.position.height = known->position.height;
      station_.position.withHeight = true;
    }
    if (known == nullptr && !record.getName().IsEmpty()) {
      known_.tryEmplace(record.getName().view(), Known{station_.position, false});
      addPoint(record.getName(), station_.position, nullptr);
    }
  } else if (known != nullptr) {
    station_.position = known->position;
    entry.station = known->fromShot ? Report::STATION_FROM_SHOT : Report::STATION_FROM_POINT;
  } else {
    entry.station = Report::STATION_UNKNOWN;
    return;
  }
  station_.located = true;
}

const Station* Reduction::recordedAt(const Position& position, std::wstring_view name) const {
  constexpr double kSamePlace = 0.001;
  for (const Station& other : recordedStations_) {
    if (std::abs(other.position.north - position.north) < kSamePlace &&
        std::abs(other.position.east - position.east) < kSamePlace && other.record->getName().view() != name)
      return &other;
  }
  return nullptr;
}

void Reduction::pairFaces() {
  const bool anyFaceRight = std::any_of(sights_.begin(), sights_.end(), [](const Sight& sight) {
    return sight.isPolar() && sight.polar.faceRight();
  });
  if (!anyFaceRight) return;  // most set-ups of a detail survey: nothing to pair
  openFaces_.clear();
  for (std::size_t i = 0; i < sights_.size(); ++i) {
    Sight& sight = sights_[i];
    if (!sight.isPolar()) continue;
    std::vector<std::size_t>& open = openFaces_[sight.name];
    auto partner = open.rbegin();
    while (partner != open.rend() &&
           (sights_[*partner].polar.faceRight() == sight.polar.faceRight() ||
            sights_[*partner].record->getTargetHeight() != sight.record->getTargetHeight()))
      ++partner;
    if (partner == open.rend()) {
      open.push_back(i);
      continue;
    }
    pair(sights_[*partner], sight);
    open.erase(std::next(partner).base());
  }
  for (Sight& sight : sights_)
    if (sight.isPolar() && !sight.absorbed) sight.polar = sight.polar.asFaceLeft();
}

void Reduction::pair(Sight& first, Sight& second) {
  const bool bothDistances = first.polar.slope != kNoValue && second.polar.slope != kNoValue;
  detail::FaceDifferences differences;
  Polar mean = detail::faceMean(first.polar, second.polar, differences);
  if (!bothDistances) {
    mean.slope = first.polar.slope != kNoValue ? first.polar.slope : second.polar.slope;
    differences.distance = 0.0;
  }
  const bool agree = std::abs(differences.horizontalSeconds) <= options_.faceAngleTolerance &&
                     std::abs(differences.verticalSeconds) <= options_.faceAngleTolerance &&
                     std::abs(differences.distance) <= options_.faceDistanceTolerance;
  report_.facePairs.push_back({first.record->getName(), first.index, differences.horizontalSeconds,
                               differences.verticalSeconds, differences.distance, agree});
  if (!agree) return;
  first.polar = mean;
  first.backsight = first.backsight || second.backsight;
  second.absorbed = true;
}

void Reduction::orient(Report::Setup& entry) {
  if (!station_.located) return;
  detail::AngleSpread byTargets;
  detail::AngleSpread byBearings;
  detail::AngleSpread circle;
  std::wstring_view firstBacksight;
  for (const Sight& sight : sights_) {
    if (!sight.backsight || sight.absorbed || !sight.readable) continue;
    if (sight.isBearing() && sight.bearing != kNoValue) {
      byBearings.add(sight.bearing - sight.polar.horizontal);
      continue;
    }
    if (!sight.hasCircle()) continue;
    Position target;
    if (targetOf(sight, target)) {
      const double azimuth =
          detail::azimuthOf(target.north - station_.position.north, target.east - station_.position.east);
      byTargets.add(azimuth - sight.polar.horizontal);
    }
    if (firstBacksight.empty()) firstBacksight = sight.name;
    if (sight.name == firstBacksight) circle.add(sight.polar.horizontal);
  }
  const detail::AngleSpread& used = byTargets.count() > 0    ? byTargets
                                    : byBearings.count() > 0 ? byBearings
                                                             : circle;
  entry.orientation = byTargets.count() > 0    ? Report::ORIENTED_BY_BACKSIGHTS
                      : byBearings.count() > 0 ? Report::ORIENTED_BY_AZIMUTH
                                               : Report::ORIENTED_AS_READ;
  station_.correction = entry.orientation == Report::ORIENTED_AS_READ ? 0.0 : used.mean();
  entry.correction = station_.correction;
  entry.backsights = used.count();
  entry.spread = used.rangeSeconds();
}

// The known plan position of a backsight's target: its own point, the file's coordinates on the
// sight, or a point or shot of its name.
bool Reduction::targetOf(const Sight& sight, Position& position) const {
  if (const auto* backsight = dynamic_cast<const DexTSRawBackSightBase*>(sight.record)) {
    if (const DexDesignPoint* point = backsight->getBSPoint(); point != nullptr) {
      const DexStation& station = point->getStation();
      if (station.isHorizCoordsDefined() &&
          positionOf(station.getX(), station.getY(), station.isHeightDefined() ? station.getZ() : kNoValue,
                     position))
        return true;
    }
  }
  if (positionOf(sight.record->getXyz(), position)) return true;
  const Known* known = known_.find(sight.name);
  if (known == nullptr) return false;
  position = known->position;
  return true;
}

void Reduction::reduce(const Sight& sight, Report::Setup& entry) {
  if (sight.isBearing()) return;  // an orientation, not a shot
  Position position;
  Report::EUnreduced reason = Report::NO_DISTANCE;
  if (!reduceToPosition(sight, position, reason)) {
    unreduced(*sight.record, sight.index, reason);
    return;
  }
  ++entry.shots;
  ++report_.shotsReduced;
  place(sight, position);
}

bool Reduction::reduceToPosition(const Sight& sight, Position& position, Report::EUnreduced& reason) const {
  const bool known =
      sight.contents == DexTSRawData::CONTENTS_HVS || sight.contents == DexTSRawData::CONTENTS_HV ||
      sight.contents == DexTSRawData::CONTENTS_HVD || sight.contents == DexTSRawData::CONTENTS_NEU;
  if (!known) {
    reason = Report::NOT_A_SHOT;
    return false;
  }
  if (sight.name.empty()) {
    reason = Report::NO_NAME;
    return false;
  }
  if (sight.contents == DexTSRawData::CONTENTS_NEU) {
    reason = Report::BAD_VALUES;
    return positionOf(sight.record->getTSRawData(), position);
  }
  if (!sight.readable) {
    reason = Report::BAD_VALUES;
    return false;
  }
  const bool slope = sight.contents != DexTSRawData::CONTENTS_HVD;
  const double distance = slope ? sight.polar.slope : sight.horizontalDistance;
  if (distance == kNoValue || distance <= 0.0) {
    reason = Report::NO_DISTANCE;
    return false;
  }
  if (!station_.located) {
    reason = Report::NO_STATION;
    return false;
  }
  detail::Displacement displacement{sight.horizontalDistance, sight.heightDifference};
  if (slope)
    displacement = options_.curvatureAndRefraction
                       ? detail::displacementOf(sight.polar.zenith, distance, options_.refractionCoefficient)
                       : detail::displacementOf(sight.polar.zenith, distance);
  const double horizontal = displacement.horizontal * station_.scale;
  const double azimuth = (sight.polar.horizontal + station_.correction) * (3.14159265358979323846 / 180.0);
  position.north = station_.position.north + horizontal * std::cos(azimuth);
  position.east = station_.position.east + horizontal * std::sin(azimuth);
  position.withHeight = station_.position.withHeight && displacement.vertical != kNoValue;
  const double targetHeight = given(sight.record->getTargetHeight()) ? sight.record->getTargetHeight() : 0.0;
  position.height = position.withHeight ? station_.position.height + station_.instrumentHeight +
                                              displacement.vertical - targetHeight
                                        : 0.0;
  reason = Report::BAD_VALUES;  // heights or distances so large that the sums overflow
  return std::isfinite(position.north) && std::isfinite(position.east) && std::isfinite(position.height);
}

void Reduction::place(const Sight& sight, const Position& position) {
  Position recorded;
  if (positionOf(sight.record->getXyz(), recorded)) {
    check(sight, position, recorded);
    if (known_.tryEmplace(sight.name, Known{recorded, true}).second)
      addPoint(sight.record->getName(), recorded, sight.record);
    return;
  }
  const auto [known, added] = known_.tryEmplace(sight.name, Known{position, true});
  if (!added) {
    check(sight, position, known->position);
    return;
  }
  addPoint(sight.record->getName(), position, sight.record);
}

void Reduction::check(const Sight& sight, const Position& computed, const Position& known) {
  const bool withHeight = computed.withHeight && known.withHeight;
  report_.checkShots.push_back({sight.record->getName(), sight.index, computed.north - known.north,
                                computed.east - known.east, withHeight ? computed.height - known.height : 0.0,
                                withHeight});
}

void Reduction::addPoint(const CVynStringT<wchar_t>& name, const Position& position,
                         const DexTSRawDataSightInterface* shot) {
  if (!options_.addPoints) return;
  auto point = std::make_unique<DexDesignPoint>();
  point->setName(name);
  point->setCoords(position.north, position.east, position.withHeight ? position.height : kNoValue);
  // Foresights and sideshots carry codes; backsights keep theirs in the note.
  if (shot != nullptr && (shot->getType() == TS_RAW_FORESIGHT || shot->getType() == TS_RAW_SIDESHOT))
    static_cast<const DexTSRawFS*>(shot)->copyCodesData(point.get());
  if (shot != nullptr && !shot->getNote().IsEmpty()) {
    DexStation station = point->getStation();
    station.setNotes(shot->getNote());
    point->setStation(station);
  }
  dataset_.add(point.release());
  ++report_.pointsAdded;
}

void Reduction::unreduced(const IDexTSRawDataInterface& record, int index, Report::EUnreduced reason) {
  report_.unreduced.push_back({record.getName(), index, reason});
}

bool hasTotalStationRecords(const DexRawData& rawData) {
  for (int i = 0; i < rawData.getNumberOfRawData(); ++i) {
    const IDexRawDataInterface* record = rawData.getRawDataAt(i);
    if (record != nullptr && record->getRawDataType() == IDexRawDataInterface::RAW_DATA_TOTAL_STATION)
      return true;
  }
  return false;
}

}  // namespace

bool reduceRawData(DexDataset& dataset, const DexReductionOptions& options, DexReductionReport& report) {
  report = DexReductionReport{};
  const DexRawData* rawData = dataset.getRawData();
  if (rawData == nullptr || !hasTotalStationRecords(*rawData)) return false;
  Reduction(dataset, options, report).run(*rawData);
  return true;
}

}  // namespace vyn::ie::utils
