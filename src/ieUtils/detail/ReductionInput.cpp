#include "ieUtils/detail/ReductionInput.h"

#include <cmath>

#include "ieObjects/IEPoints.h"

namespace vyn::ie::utils::detail {

bool given(double value) {
  return value != kNoValue && std::isfinite(value);
}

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

SetupInput setupInputOf(const DexTSRawStn& record) {
  SetupInput input;
  input.name = &record.getName();
  const DexTSRawData* values = record.getTSRawData();
  input.recorded = values != nullptr && values->getContentsType() == DexTSRawData::CONTENTS_NEU &&
                   positionOf(values, input.position);
  input.resection = record.getNumberOfTSRawResections() > 0;
  input.instrumentHeight = given(record.getTargetHeight()) ? record.getTargetHeight() : 0.0;
  input.ownScale = record.getScaleFactor() > 0.0 ? record.getScaleFactor() : 1.0;
  return input;
}

namespace {

bool ownTargetOf(const DexTSRawDataSightInterface& record, Position& position) {
  const auto* backsight = dynamic_cast<const DexTSRawBackSightBase*>(&record);
  const DexDesignPoint* point = backsight != nullptr ? backsight->getBSPoint() : nullptr;
  if (point == nullptr || !point->getStation().isHorizCoordsDefined()) return false;
  const DexStation& station = point->getStation();
  return positionOf(station.getX(), station.getY(), station.isHeightDefined() ? station.getZ() : kNoValue,
                    position);
}

}  // namespace

SightInput sightInputOf(const DexTSRawDataSightInterface& record) {
  SightInput input;
  input.type = record.getType();
  input.name = &record.getName();
  input.record = &record;
  input.targetHeight = record.getTargetHeight();
  input.recorded = positionOf(record.getXyz(), input.recordedPosition);
  input.targetKnown = ownTargetOf(record, input.targetPosition);
  if (const DexTSRawData* values = record.getTSRawData()) {
    input.valued = true;
    input.contents = values->getContentsType();
    input.values[0] = values->getTSRawData(DexTSRawData::FIRST_VALUE);
    input.values[1] = values->getTSRawData(DexTSRawData::SECOND_VALUE);
    input.values[2] = values->getTSRawData(DexTSRawData::THIRD_VALUE);
  }
  return input;
}

std::unique_ptr<DexDesignPoint> pointFor(const CVynStringT<wchar_t>& name,
                                         const DexTSRawDataSightInterface* shot) {
  auto point = std::make_unique<DexDesignPoint>();
  point->setName(name);
  if (shot == nullptr) return point;
  // Foresights and sideshots carry codes; backsights keep theirs in the note.
  if (shot->getType() == TS_RAW_FORESIGHT || shot->getType() == TS_RAW_SIDESHOT)
    static_cast<const DexTSRawFS*>(shot)->copyCodesData(point.get());
  if (!shot->getNote().IsEmpty()) {
    DexStation station = point->getStation();
    station.setNotes(shot->getNote());
    point->setStation(station);
  }
  return point;
}

}  // namespace vyn::ie::utils::detail
