#include "CollectorRecords.h"

#include <memory>

#include "CollectorValues.h"
#include "RawValues.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"

namespace vyn::ie::collector {

namespace {

// The first word of a description: the feature code of the field software.
std::wstring_view firstWord(std::wstring_view description) {
  const std::size_t start = description.find_first_not_of(L' ');
  if (start == std::wstring_view::npos) return {};
  description.remove_prefix(start);
  return description.substr(0, description.find(L' '));
}

constexpr std::wstring_view kScaleNote = L"TS Scale:";

std::wstring_view trimmedNumber(std::wstring_view text) {
  const std::size_t start = text.find_first_not_of(L' ');
  if (start == std::wstring_view::npos) return {};
  text.remove_prefix(start);
  return text.substr(0, text.find(L' '));
}

DexStation geographic(const Geodetic& position) {
  DexStation station(2, CS_GEOGRAPHIC);
  station.setPosition(position.latitude, position.longitude, position.height);
  return station;
}

}  // namespace

CollectorRecords::CollectorRecords(DexData& data, families::RawImport& raw)
    : data_(data), raw_(raw), dataset_(raw.dataset()), codes_(&data) {}

void CollectorRecords::add(IDexRawDataInterface* record) {
  raw_.add(record);
}

void CollectorRecords::readCode(std::wstring_view description, DexCodesDataInterface& target) {
  const std::wstring_view code = firstWord(description);
  rejected_.clear();
  if (!code.empty())
    codes_.read(code, target, rejected_);  // a code the library cannot take stays in the note
}

void CollectorRecords::describe(DexTSRawDataSightInterface& record, std::wstring_view description) {
  if (description.empty()) return;
  point_files::assignText(text_, description);
  record.setNote(text_);
  if (auto* codes = dynamic_cast<DexCodesDataInterface*>(&record)) readCode(description, *codes);
}

void CollectorRecords::setup(std::wstring_view name, double north, double east, double height,
                             std::wstring_view description) {
  ++tally_.setups;
  setupSeen_ = true;
  shotSinceSetup_ = false;
  backbearing_ = nullptr;
  gnss_ = nullptr;  // a set-up record may end the life of the records before it
  backsightPoint_.clear();
  backsightCircle_ = 0.0;
  backsightAzimuth_ = kNoValue;
  station_ = nullptr;
  if (!raw_.withRaw()) return;
  auto record = std::make_unique<DexTSRawStn>();
  point_files::assignText(text_, name);
  record->setName(text_);
  const DexTSRawData coords = families::tsValues(DexTSRawData::CONTENTS_NEU, north, east, height);
  record->setTSRawData(&coords);
  record->setTargetHeight(instrumentHeight_);
  record->setScaleFactor(scaleFactor_);
  if (!description.empty()) {
    point_files::assignText(text_, description);
    record->setNote(text_);
    readCode(description, *record);
  }
  station_ = record.get();
  add(record.release());
}

void CollectorRecords::setInstrumentHeight(double height) {
  instrumentHeight_ = height;
  if (station_ != nullptr && !shotSinceSetup_) station_->setTargetHeight(height);
}

void CollectorRecords::backbearing(std::wstring_view point, double circle, double azimuth) {
  ++tally_.backsights;
  backsightPoint_.assign(point);
  backsightCircle_ = circle == kNoValue ? 0.0 : circle;
  backsightAzimuth_ = azimuth;
  backbearing_ = nullptr;
  if (!raw_.withRaw()) return;
  auto record = std::make_unique<DexTSRawBkb>();
  point_files::assignText(text_, point);
  record->setName(text_);
  const DexTSRawData values = families::tsValues(DexTSRawData::CONTENTS_BRGAZ, circle, azimuth, kNoValue);
  record->setTSRawData(&values);
  record->setTargetHeight(targetHeight_);
  if (const auto* known =
          dynamic_cast<const DexDesignPoint*>(dataset_.findObject(text_, OBJECT_TYPE_DESIGN_POINT)))
    record->setBSPoint(known);
  backbearing_ = record.get();
  add(record.release());
}

bool CollectorRecords::setBackbearingAzimuth(std::wstring_view point, double azimuth) {
  if (backsightPoint_ != point) return false;
  backsightAzimuth_ = azimuth;
  if (backbearing_ == nullptr) return true;
  DexTSRawData values = *backbearing_->getTSRawData();
  values.setTSRawData(DexTSRawData::SECOND_VALUE, azimuth);
  backbearing_->setTSRawData(&values);
  return true;
}

bool CollectorRecords::shot(ShotKind kind, std::wstring_view name, const Observation& values,
                            std::wstring_view description) {
  ++(kind == ShotKind::BACKSIGHT ? tally_.backsights : tally_.shots);
  shotSinceSetup_ = true;
  if (!raw_.withRaw()) return inSetup();
  const bool slope = values.slope != kNoValue;
  const bool level = values.horizontal != kNoValue || values.rise != kNoValue;
  int contents = slope   ? DexTSRawData::CONTENTS_HVS
                 : level ? DexTSRawData::CONTENTS_HVD
                         : DexTSRawData::CONTENTS_HV;
  if (kind == ShotKind::OFFSET) contents = DexTSRawData::CONTENTS_OFFSET;
  const DexTSRawData measured =
      contents == DexTSRawData::CONTENTS_HVD
          ? families::tsValues(contents, values.circle, values.horizontal, values.rise)
          : families::tsValues(contents, values.circle, values.zenith, values.slope);
  std::unique_ptr<DexTSRawDataSightInterface> record;
  if (kind == ShotKind::BACKSIGHT) {
    auto backsight = std::make_unique<DexTSRawBS>();
    point_files::assignText(text_, name);
    if (const auto* known =
            dynamic_cast<const DexDesignPoint*>(dataset_.findObject(text_, OBJECT_TYPE_DESIGN_POINT)))
      backsight->setBSPoint(known);
    record = std::move(backsight);
  } else if (kind == ShotKind::FORESIGHT) {
    record = std::make_unique<DexTSRawFS>(DexTSRawFS::MEAS_SHOT);
  } else {
    record = std::make_unique<DexTSRawSS>(DexTSRawFS::MEAS_SHOT);
  }
  point_files::assignText(text_, name);
  record->setName(text_);
  record->setIsEmptyName(name.empty());
  record->setTSRawData(&measured);
  record->setTargetHeight(targetHeight_);
  describe(*record, description);
  add(record.release());
  return inSetup();
}

void CollectorRecords::point(std::wstring_view name, double north, double east, double height,
                             std::wstring_view description) {
  ++tally_.points;
  if (!raw_.withPoints()) return;
  auto point = std::make_unique<DexDesignPoint>();
  point_files::assignText(text_, name);
  point->setName(text_);
  point->setCoords(north, east, height);
  if (!description.empty()) {
    readCode(description, *point);
    DexStation station = point->getStation();
    point_files::assignText(text_, description);
    station.setNotes(text_);
    point->setStation(station);
  }
  dataset_.add(point.release());
}

void CollectorRecords::gnssPosition(std::wstring_view name, const Geodetic& position,
                                    std::wstring_view description) {
  ++tally_.gnss;
  gnss_ = nullptr;
  if (!raw_.withRaw()) return;
  auto record = std::make_unique<DexGpsPosition>();
  point_files::assignText(text_, name);
  record->setName(text_);
  DexStation station = geographic(position);
  if (!description.empty()) {
    readCode(description, *record);
    point_files::assignText(text_, description);
    station.setNotes(text_);
  }
  record->setStation(station);
  record->setAntennaHeight(targetHeight_);
  gnss_ = record.get();
  add(record.release());
}

void CollectorRecords::gnssBase(std::wstring_view name, const Geodetic& position, double antennaHeight,
                                std::wstring_view rest) {
  ++tally_.gnss;
  if (!raw_.withRaw()) return;
  auto record = std::make_unique<DexGpsBaseStation>();
  point_files::assignText(text_, name);
  record->setName(text_);
  DexStation station = geographic(position);
  point_files::assignText(text_, rest);
  station.setNotes(text_);
  record->setStation(station);
  record->setAntennaHeight(antennaHeight == kNoValue ? 0.0 : antennaHeight);
  add(record.release());
}

void CollectorRecords::gnssGrid(std::wstring_view name, double north, double east, double height) {
  if (gnss_ != nullptr && gnss_->getName().view() == name) {
    auto grid = std::make_unique<DexStation>(2, CS_GRID);
    grid->setPosition(north, east, height);
    gnss_->setPlaneStation(grid.release());
  }
  if (!raw_.withPoints()) return;
  auto point = std::make_unique<DexDesignPoint>();
  point_files::assignText(text_, name);
  point->setName(text_);
  point->setCoords(north, east, height);
  if (gnss_ != nullptr && gnss_->getName().view() == name) {
    gnss_->copyCodesData(point.get());
    DexStation station = point->getStation();
    station.setNotes(gnss_->getStation().getNotes());
    point->setStation(station);
  }
  dataset_.add(point.release());
}

void CollectorRecords::gnssQuality(int solutionType, int satellites, double pdop, double hdop, double vdop,
                                   double tdop) {
  if (gnss_ == nullptr) return;
  gnss_->setSolutionType(solutionType);
  if (satellites >= 0) gnss_->setNumberOfSatellites(0, satellites);
  DexGpsDop dop;
  dop.hdop = hdop == kNoValue ? 0.0 : hdop;
  dop.vdop = vdop == kNoValue ? 0.0 : vdop;
  dop.tdop = tdop == kNoValue ? 0.0 : tdop;
  gnss_->setDop(dop);
  if (pdop != kNoValue) gnss_->getDop().setCombinedDops(pdop, 0.0);
}

void CollectorRecords::note(std::wstring_view text) {
  ++tally_.notes;
  // SurvCE and SurvPC state the grid scale they applied to the shots only in a note of their own.
  double scale = 0.0;
  if (text.substr(0, kScaleNote.size()) == kScaleNote &&
      readNumber(trimmedNumber(text.substr(kScaleNote.size())), scale) && scale > 0.0)
    scaleFactor_ = scale;
  if (!raw_.withRaw()) return;
  auto record = std::make_unique<DexRawNote>();
  point_files::assignText(text_, text);
  record->setName(text_);
  add(record.release());
}

}  // namespace vyn::ie::collector
