#pragma once

#include <memory>

#include "hostlibs/VynString.h"
#include "ieObjects/IETSRawData.h"
#include "ieObjects/IETSRawRecords.h"

// What the reduction reads of the total-station records, whether it walks a dataset's raw data or the
// records an import fed it: the set-ups and sights as values, and where the point a shot gives takes
// its name, codes and note from.
namespace vyn::ie::utils::detail {

struct Position {
  double north = 0.0;
  double east = 0.0;
  double height = 0.0;
  bool withHeight = false;
};

// Whether a value of the model is a number it holds (not its no-value marker, not NaN or infinite).
bool given(double value);

// A position read from three values of the model, none where the plan coordinates are missing or
// all three are 0 (the model's "no position").
bool positionOf(double north, double east, double height, Position& position);
bool positionOf(const DexTSRawData* values, Position& position);

struct SetupInput {
  const CVynStringT<wchar_t>* name = nullptr;
  bool recorded = false;  // the record's own coordinates, in position
  Position position;
  bool resection = false;  // the coordinates a resection gave
  double instrumentHeight = 0.0;
  double ownScale = 1.0;
};

struct SightInput {
  EDexTSRawDataType type = TS_RAW_SIDESHOT;
  const CVynStringT<wchar_t>* name = nullptr;
  bool valued = false;  // the record holds values (contents and values below)
  int contents = DexTSRawData::CONTENTS_HVS;
  double values[3] = {kNoValue, kNoValue, kNoValue};
  double targetHeight = kNoValue;
  bool recorded = false;  // the coordinates the file recorded on the sight, in recordedPosition
  Position recordedPosition;
  bool targetKnown = false;  // a backsight's own point of known plan coordinates, in targetPosition
  Position targetPosition;
  // The point the shot gives takes its codes and note from the record, or is the one prepared from it.
  const DexTSRawDataSightInterface* record = nullptr;
  std::unique_ptr<DexDesignPoint>* prepared = nullptr;
};

SetupInput setupInputOf(const DexTSRawStn& record);
SightInput sightInputOf(const DexTSRawDataSightInterface& record);

// The point a shot to name gives, before its coordinates: foresights and sideshots bring their codes,
// every sight its note.
std::unique_ptr<DexDesignPoint> pointFor(const CVynStringT<wchar_t>& name,
                                         const DexTSRawDataSightInterface* shot);

// The total-station record kinds the reduction reads as sights (resection shots, missing lines and
// stakeouts give no new points).
inline bool isReducedSight(int type) {
  return type == TS_RAW_BACKBEARING || type == TS_RAW_BACKSIGHT || type == TS_RAW_FORESIGHT ||
         type == TS_RAW_SIDESHOT;
}

// The kind of a total-station record, -1 for any other record.
inline int totalStationTypeOf(const IDexRawDataInterface& record) {
  return record.getRawDataType() == IDexRawDataInterface::RAW_DATA_TOTAL_STATION
             ? static_cast<const IDexTSRawDataInterface&>(record).getType()
             : -1;
}

// Hands a set-up or a sight the reduction reads to the matching callback; other records are passed over.
template <class OnSetup, class OnSight>
void readRecord(const IDexRawDataInterface& record, OnSetup&& onSetup, OnSight&& onSight) {
  const int type = totalStationTypeOf(record);
  if (type == TS_RAW_STATION)
    onSetup(static_cast<const DexTSRawStn&>(record));
  else if (isReducedSight(type))
    onSight(static_cast<const DexTSRawDataSightInterface&>(record));
}

}  // namespace vyn::ie::utils::detail
