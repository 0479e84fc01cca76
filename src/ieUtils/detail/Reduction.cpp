#include "ieUtils/detail/Reduction.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ieObjects/IEDataset.h"
#include "ieObjects/IEObservationInfo.h"
#include "ieObjects/IEPoints.h"

namespace vyn::ie::utils::detail {

Reduction::Reduction(DexDataset& dataset, const DexReductionOptions& options, DexReductionReport& report)
    : dataset_(dataset), options_(options), report_(report) {}

void Reduction::begin(int expectedRecords) {
  collectKnownPoints(expectedRecords);
  double scale = 1.0;
  double elevation = 0.0;
  const auto& info = dataset_.getObservationInfo();
  if (options_.gridScale && info && info->getEllToGridScaleAndElevation(scale, elevation) && scale > 0.0)
    report_.scale = scale;
  report_.curvatureAndRefraction = options_.curvatureAndRefraction;
}

void Reduction::setup(const SetupInput& input, int index) {
  finishSetup();
  inSetup_ = true;
  station_ = Station{};
  station_.input = input;
  station_.index = index;
  station_.scale = report_.scale * input.ownScale;
  sights_.clear();
}

void Reduction::sight(const SightInput& input, int index) {
  if (inSetup_)
    sights_.push_back(readSight(input, index));
  else
    unreduced(*input.name, index, Report::NO_SETUP);
}

void Reduction::end() {
  finishSetup();
}

void Reduction::collectKnownPoints(int expected) {
  known_ = NameTable<Known>(static_cast<std::size_t>(expected));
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

Reduction::Sight Reduction::readSight(const SightInput& input, int index) const {
  Sight sight;
  sight.input = input;
  sight.name = input.name->view();
  sight.index = index;
  sight.backsight = input.type == TS_RAW_BACKSIGHT || input.type == TS_RAW_BACKBEARING;
  if (!input.valued) {
    sight.readable = false;
    return sight;
  }
  const auto [first, second, third] = input.values;
  switch (input.contents) {
    case DexTSRawData::CONTENTS_HVS:
    case DexTSRawData::CONTENTS_HV:
      sight.polar = {angle(first), angle(second),
                     input.contents == DexTSRawData::CONTENTS_HVS ? third : kNoValue};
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
  if (sight.readable && input.contents != DexTSRawData::CONTENTS_NEU)
    sight.polar.horizontal = normalizedDegrees(sight.polar.horizontal);
  return sight;
}

void Reduction::finishSetup() {
  if (!inSetup_) return;
  inSetup_ = false;
  Report::Setup entry;
  entry.name = *station_.input.name;
  entry.record = station_.index;
  locate(entry);
  pairFaces();
  orient(entry);
  for (const Sight& sight : sights_)
    if (!sight.absorbed) reduce(sight, entry);
  report_.setups.push_back(std::move(entry));
}

void Reduction::locate(Report::Setup& entry) {
  const SetupInput& input = station_.input;
  const std::wstring_view name = input.name->view();
  const Known* known = known_.find(name);
  bool recorded = input.recorded;
  station_.position = input.position;
  if (recorded && known != nullptr) {
    // Instruments record their default coordinates on set-ups that were never given any: another
    // station's coordinates on this one are no position when the traverse has measured it elsewhere.
    if (const Station* other = recordedAt(station_.position, name)) {
      entry.repeats = *other->input.name;
      recorded = false;
    }
  }
  if (recorded) {
    recordedStations_.push_back(station_);
    entry.station = input.resection ? Report::STATION_FROM_RESECTION : Report::STATION_FROM_RECORD;
    if (!station_.position.withHeight && known != nullptr && known->position.withHeight) {
      station_.position.height = known->position.height;
      station_.position.withHeight = true;
    }
    if (known == nullptr && !name.empty()) {
      known_.tryEmplace(name, Known{station_.position, false});
      addPoint(*input.name, station_.position, nullptr);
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

const Reduction::Station* Reduction::recordedAt(const Position& position, std::wstring_view name) const {
  constexpr double kSamePlace = 0.001;
  for (const Station& other : recordedStations_) {
    if (std::abs(other.position.north - position.north) < kSamePlace &&
        std::abs(other.position.east - position.east) < kSamePlace && other.input.name->view() != name)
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
    while (partner != open.rend() && (sights_[*partner].polar.faceRight() == sight.polar.faceRight() ||
                                      sights_[*partner].input.targetHeight != sight.input.targetHeight))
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
  FaceDifferences differences;
  Polar mean = faceMean(first.polar, second.polar, differences);
  if (!bothDistances) {
    mean.slope = first.polar.slope != kNoValue ? first.polar.slope : second.polar.slope;
    differences.distance = 0.0;
  }
  const bool agree = std::abs(differences.horizontalSeconds) <= options_.faceAngleTolerance &&
                     std::abs(differences.verticalSeconds) <= options_.faceAngleTolerance &&
                     std::abs(differences.distance) <= options_.faceDistanceTolerance;
  report_.facePairs.push_back({*first.input.name, first.index, differences.horizontalSeconds,
                               differences.verticalSeconds, differences.distance, agree});
  if (!agree) return;
  first.polar = mean;
  first.backsight = first.backsight || second.backsight;
  second.absorbed = true;
}

void Reduction::orient(Report::Setup& entry) {
  if (!station_.located) return;
  AngleSpread byTargets;
  AngleSpread byBearings;
  AngleSpread circle;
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
          azimuthOf(target.north - station_.position.north, target.east - station_.position.east);
      byTargets.add(azimuth - sight.polar.horizontal);
    }
    if (firstBacksight.empty()) firstBacksight = sight.name;
    if (sight.name == firstBacksight) circle.add(sight.polar.horizontal);
  }
  const AngleSpread& used = byTargets.count() > 0 ? byTargets : byBearings.count() > 0 ? byBearings : circle;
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
  if (sight.input.targetKnown) {
    position = sight.input.targetPosition;
    return true;
  }
  if (sight.input.recorded) {
    position = sight.input.recordedPosition;
    return true;
  }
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
    unreduced(*sight.input.name, sight.index, reason);
    return;
  }
  ++entry.shots;
  ++report_.shotsReduced;
  place(sight, position);
}

bool Reduction::reduceToPosition(const Sight& sight, Position& position, Report::EUnreduced& reason) const {
  const int contents = sight.input.contents;
  const bool known = contents == DexTSRawData::CONTENTS_HVS || contents == DexTSRawData::CONTENTS_HV ||
                     contents == DexTSRawData::CONTENTS_HVD || contents == DexTSRawData::CONTENTS_NEU;
  if (!known) {
    reason = Report::NOT_A_SHOT;
    return false;
  }
  if (sight.name.empty()) {
    reason = Report::NO_NAME;
    return false;
  }
  if (contents == DexTSRawData::CONTENTS_NEU) {
    reason = Report::BAD_VALUES;
    return sight.input.valued &&
           positionOf(sight.input.values[0], sight.input.values[1], sight.input.values[2], position);
  }
  if (!sight.readable) {
    reason = Report::BAD_VALUES;
    return false;
  }
  const bool slope = contents != DexTSRawData::CONTENTS_HVD;
  const double distance = slope ? sight.polar.slope : sight.horizontalDistance;
  if (distance == kNoValue || distance <= 0.0) {
    reason = Report::NO_DISTANCE;
    return false;
  }
  if (!station_.located) {
    reason = Report::NO_STATION;
    return false;
  }
  Displacement displacement{sight.horizontalDistance, sight.heightDifference};
  if (slope)
    displacement = options_.curvatureAndRefraction
                       ? displacementOf(sight.polar.zenith, distance, options_.refractionCoefficient)
                       : displacementOf(sight.polar.zenith, distance);
  const double horizontal = displacement.horizontal * station_.scale;
  const double azimuth = (sight.polar.horizontal + station_.correction) * (3.14159265358979323846 / 180.0);
  position.north = station_.position.north + horizontal * std::cos(azimuth);
  position.east = station_.position.east + horizontal * std::sin(azimuth);
  position.withHeight = station_.position.withHeight && displacement.vertical != kNoValue;
  const double targetHeight = given(sight.input.targetHeight) ? sight.input.targetHeight : 0.0;
  position.height = position.withHeight ? station_.position.height + station_.input.instrumentHeight +
                                              displacement.vertical - targetHeight
                                        : 0.0;
  reason = Report::BAD_VALUES;  // heights or distances so large that the sums overflow
  return std::isfinite(position.north) && std::isfinite(position.east) && std::isfinite(position.height);
}

void Reduction::place(const Sight& sight, const Position& position) {
  if (sight.input.recorded) {
    check(sight, position, sight.input.recordedPosition);
    if (known_.tryEmplace(sight.name, Known{sight.input.recordedPosition, true}).second)
      addPoint(*sight.input.name, sight.input.recordedPosition, &sight.input);
    return;
  }
  const auto [known, added] = known_.tryEmplace(sight.name, Known{position, true});
  if (!added) {
    check(sight, position, known->position);
    return;
  }
  addPoint(*sight.input.name, position, &sight.input);
}

void Reduction::check(const Sight& sight, const Position& computed, const Position& known) {
  const bool withHeight = computed.withHeight && known.withHeight;
  report_.checkShots.push_back({*sight.input.name, sight.index, computed.north - known.north,
                                computed.east - known.east, withHeight ? computed.height - known.height : 0.0,
                                withHeight});
}

void Reduction::addPoint(const CVynStringT<wchar_t>& name, const Position& position, const SightInput* shot) {
  if (!options_.addPoints) return;
  std::unique_ptr<DexDesignPoint> point = shot != nullptr && shot->prepared != nullptr
                                              ? std::move(*shot->prepared)
                                              : pointFor(name, shot != nullptr ? shot->record : nullptr);
  point->setCoords(position.north, position.east, position.withHeight ? position.height : kNoValue);
  dataset_.add(point.release());
  ++report_.pointsAdded;
}

void Reduction::unreduced(const CVynStringT<wchar_t>& name, int index, Report::EUnreduced reason) {
  report_.unreduced.push_back({name, index, reason});
}

}  // namespace vyn::ie::utils::detail
