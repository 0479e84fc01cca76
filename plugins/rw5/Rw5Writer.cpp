#include "Rw5Writer.h"

#include "Rw5Words.h"
#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IETSRawRecords.h"

namespace vyn::ie::rw5 {

using collector::AngleUnit;
using collector::ShotKind;

namespace {

constexpr int kAngleDecimals = 8;  // packed degrees to 0.0001 second
constexpr int kGeodeticDecimals = 12;
constexpr int kDistanceDecimals = 6;
constexpr int kCoordinateDecimals = 4;
constexpr const char* kLineEnd = "\r\n";

}  // namespace

Rw5Writer::Rw5Writer(const DexSettings& settings, std::string& out)
    : out_(out), meters_(collector::writtenUnitOf(settings.distUnits)) {
  distanceUnit_ =
      static_cast<char>('0' + static_cast<int>(meters_ == 1.0                       ? EDistance::METERS
                                               : meters_ == families::kUsSurveyFoot ? EDistance::US_FEET
                                                                                    : EDistance::FEET));
}

void Rw5Writer::begin(std::wstring_view jobName) {
  out_ += "JB";
  text(field::kName, jobName);
  end();
  mode(1.0);
}

void Rw5Writer::mode(double scale) {
  scale_ = scale;
  (out_ += kModeHead) += distanceUnit_;
  out_ += ",SF";
  collector::appendNumber(out_, scale, 8);
  out_ += kModeTail;
  end();
}

void Rw5Writer::point(const DexDesignPoint& point) {
  out_ += "SP";
  text(field::kPoint, point.getName().view());
  const DexStation& station = point.getStation();
  coordinates(station.getX(), station.getY(), station.isHeightDefined() ? station.getZ() : kNoValue);
  description(collector::descriptionOf(&point, station.getNotes()));
  end();
}

void Rw5Writer::setup(const DexTSRawStn& station) {
  station_.assign(station.getName().view());
  const double scale = station.getScaleFactor() > 0.0 ? station.getScaleFactor() : 1.0;
  if (scale != scale_) mode(scale);
  out_ += "OC";
  text(field::kOccupied, station_);
  if (const DexTSRawData* values = station.getTSRawData();
      values != nullptr && values->getContentsType() == DexTSRawData::CONTENTS_NEU)
    coordinates(values->getTSRawData(0), values->getTSRawData(1), values->getTSRawData(2));
  description(collector::descriptionOf(&station, station.getNote()));
  end();
  out_ += "LS";
  distance("HI", station.getTargetHeight(), kDistanceDecimals);
  end();
}

void Rw5Writer::backbearing(const DexTSRawBkb& backbearing) {
  rodHeight(backbearing.getTargetHeight());
  const DexTSRawData* values = backbearing.getTSRawData();
  out_ += "BK";
  text(field::kOccupied, station_);
  text(field::kBacksightPoint, backbearing.getName().view());
  const double azimuth = values == nullptr ? kNoValue : values->getTSRawData(DexTSRawData::SECOND_VALUE);
  if (azimuth == kNoValue)
    out_ += ",BS";
  else
    angle("BS", azimuth);
  angle("BC", values == nullptr ? 0.0 : values->getTSRawData(DexTSRawData::FIRST_VALUE));
  end();
}

void Rw5Writer::sight(const DexTSRawDataSightInterface& sight, ShotKind kind) {
  const DexTSRawData* values = sight.getTSRawData();
  if (values == nullptr) {
    ++leftOut_;
    return;
  }
  rodHeight(sight.getTargetHeight());
  const double circle = values->getTSRawData(DexTSRawData::FIRST_VALUE);
  const double second = values->getTSRawData(DexTSRawData::SECOND_VALUE);
  const double third = values->getTSRawData(DexTSRawData::THIRD_VALUE);
  const bool level = values->getContentsType() == DexTSRawData::CONTENTS_HVD;
  const bool faceRight = !level && second != kNoValue && second > 180.0;
  out_ += kind == ShotKind::BACKSIGHT   ? (faceRight ? "BR" : "BD")
          : kind == ShotKind::FORESIGHT ? "TR"
          : kind == ShotKind::OFFSET    ? "OF"
                                        : "SS";
  text(field::kOccupied, station_);
  text(field::kForesight, sight.getName().view());
  angle("AR", circle);
  if (level) {
    distance("HD", second, kDistanceDecimals);
    distance("CE", third, kDistanceDecimals);
  } else {
    angle("ZE", second);
    if (values->getContentsType() != DexTSRawData::CONTENTS_HV) distance("SD", third, kDistanceDecimals);
  }
  description(collector::descriptionOf(dynamic_cast<const DexCodesDataInterface*>(&sight), sight.getNote()));
  end();
}

void Rw5Writer::gnssPosition(const DexGpsPosition& position) {
  rodHeight(position.getAntennaHeight());
  const DexStation& station = position.getStation();
  out_ += "GPS";
  text(field::kPoint, position.getName().view());
  out_ += ",LA";
  collector::appendAngle(out_, station.getX(), AngleUnit::PACKED_DMS, kGeodeticDecimals);
  out_ += ",LN";
  collector::appendAngle(out_, station.getY(), AngleUnit::PACKED_DMS, kGeodeticDecimals);
  distance("EL", station.getZ(), kDistanceDecimals);
  description(collector::descriptionOf(&position, station.getNotes()));
  end();
}

void Rw5Writer::gnssBase(const DexGpsBaseStation& base) {
  const DexStation& station = base.getStation();
  out_ += "BP";
  text(field::kPoint, base.getName().view());
  out_ += ",LA";
  collector::appendAngle(out_, station.getX(), AngleUnit::PACKED_DMS, kGeodeticDecimals);
  out_ += ",LN";
  collector::appendAngle(out_, station.getY(), AngleUnit::PACKED_DMS, kGeodeticDecimals);
  distance("EL", station.getZ(), kDistanceDecimals);
  distance("AG", base.getAntennaHeight(), kDistanceDecimals);
  if (!station.getNotes().IsEmpty()) {
    out_ += ',';
    collector::appendUtf8(out_, station.getNotes().view());
  }
  description({});
  end();
}

void Rw5Writer::note(std::wstring_view text) {
  out_ += "--";
  collector::appendUtf8(out_, text);
  end();
  if (text.substr(0, 3) == L"MO,") mode(scale_);  // the reader honours the note: our units hold again
}

void Rw5Writer::rodHeight(double height) {
  if (height == rod_) return;
  rod_ = height;
  out_ += "LS";
  distance("HR", height, kDistanceDecimals);
  end();
}

void Rw5Writer::text(std::wstring_view word, std::wstring_view value) {
  out_ += ',';
  collector::appendUtf8(out_, word);
  collector::appendUtf8(out_, value);
}

void Rw5Writer::distance(std::string_view word, double meters, int decimals) {
  if (meters == kNoValue) return;
  (out_ += ',') += word;
  collector::appendNumber(out_, meters / meters_, decimals);
}

void Rw5Writer::angle(std::string_view word, double degrees) {
  if (degrees == kNoValue) return;
  (out_ += ',') += word;
  collector::appendAngle(out_, degrees, AngleUnit::PACKED_DMS, kAngleDecimals);
}

void Rw5Writer::coordinates(double north, double east, double height) {
  distance("N ", north, kCoordinateDecimals);
  distance("E ", east, kCoordinateDecimals);
  distance("EL", height, kCoordinateDecimals);
}

void Rw5Writer::description(std::wstring_view text) {
  out_ += ",--";
  collector::appendUtf8(out_, text);
}

void Rw5Writer::end() {
  out_ += kLineEnd;
}

}  // namespace vyn::ie::rw5
