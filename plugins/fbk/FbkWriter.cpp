#include "FbkWriter.h"

#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IETSRawRecords.h"

namespace vyn::ie::fbk {

using collector::AngleUnit;
using collector::ShotKind;

namespace {

constexpr int kAngleDecimals = 8;
constexpr int kDistanceDecimals = 6;
constexpr int kCoordinateDecimals = 4;
constexpr const char* kLineEnd = "\r\n";

}  // namespace

FbkWriter::FbkWriter(const DexSettings& settings, std::string& out)
    : out_(out), meters_(collector::writtenUnitOf(settings.distUnits)) {}

void FbkWriter::begin(std::wstring_view jobName) {
  out_ += "JOB";
  word(jobName);
  end();
  out_ += meters_ == 1.0 ? "UNITS METER DMS" : "UNITS FOOT DMS";
  end();
  out_ += "HORIZ ANGLE RIGHT";
  end();
  out_ += "VERT ANGLE ZENITH";
  end();
}

void FbkWriter::point(const DexDesignPoint& point) {
  const DexStation& station = point.getStation();
  knownPoint(point.getName().view(), station.getX(), station.getY(),
             station.isHeightDefined() ? station.getZ() : kNoValue,
             collector::descriptionOf(&point, station.getNotes()));
}

void FbkWriter::knownPoint(std::wstring_view name, double north, double east, double height,
                           std::wstring_view text) {
  out_ += "NEZ";
  word(name);
  distance(north, kCoordinateDecimals);
  distance(east, kCoordinateDecimals);
  if (height != kNoValue) distance(height, kCoordinateDecimals);
  description(text);
  end();
}

void FbkWriter::setup(const DexTSRawStn& station) {
  station_.assign(station.getName().view());
  backsight_.clear();
  // The field book keeps a station's coordinates in a point of its name.
  if (const DexTSRawData* values = station.getTSRawData();
      values != nullptr && values->getContentsType() == DexTSRawData::CONTENTS_NEU &&
      values->getTSRawData(0) != kNoValue && values->getTSRawData(1) != kNoValue)
    knownPoint(station_, values->getTSRawData(0), values->getTSRawData(1), values->getTSRawData(2), {});
  out_ += "STN";
  word(station_);
  distance(station.getTargetHeight(), kDistanceDecimals);
  description(collector::descriptionOf(&station, station.getNote()));
  end();
}

void FbkWriter::backbearing(const DexTSRawBkb& backbearing) {
  const DexTSRawData* values = backbearing.getTSRawData();
  prism(backbearing.getTargetHeight());
  backsight_.assign(backbearing.getName().view());
  out_ += "BS";
  word(backsight_);
  angle(values == nullptr ? 0.0 : values->getTSRawData(DexTSRawData::FIRST_VALUE));
  end();
  const double azimuth = values == nullptr ? kNoValue : values->getTSRawData(DexTSRawData::SECOND_VALUE);
  if (azimuth == kNoValue) return;
  out_ += "AZ";
  word(station_);
  word(backsight_);
  angle(azimuth);
  end();
}

void FbkWriter::sight(const DexTSRawDataSightInterface& sight, ShotKind kind) {
  const DexTSRawData* values = sight.getTSRawData();
  if (values == nullptr || kind == ShotKind::OFFSET) {
    ++leftOut_;
    return;
  }
  const double circle = values->getTSRawData(DexTSRawData::FIRST_VALUE);
  if (kind == ShotKind::BACKSIGHT && sight.getName().view() != backsight_) {
    backsight_.assign(sight.getName().view());
    out_ += "BS";
    word(backsight_);
    angle(circle);
    end();
  }
  prism(sight.getTargetHeight());
  const double second = values->getTSRawData(DexTSRawData::SECOND_VALUE);
  const double third = values->getTSRawData(DexTSRawData::THIRD_VALUE);
  if (values->getContentsType() == DexTSRawData::CONTENTS_HVD) {
    out_ += "F1 HD";
    word(sight.getName().view());
    angle(circle);
    distance(second, kDistanceDecimals);
    distance(third == kNoValue ? 0.0 : third, kDistanceDecimals);
  } else {
    out_ += second != kNoValue && second > 180.0 ? "F2 VA" : "F1 VA";
    word(sight.getName().view());
    angle(circle);
    distance(values->getContentsType() == DexTSRawData::CONTENTS_HV || third == kNoValue ? 0.0 : third,
             kDistanceDecimals);
    angle(second);
  }
  description(collector::descriptionOf(dynamic_cast<const DexCodesDataInterface*>(&sight), sight.getNote()));
  end();
}

void FbkWriter::prism(double height) {
  if (height == prism_) return;
  prism_ = height;
  out_ += "PRISM";
  distance(prism_, kDistanceDecimals);
  end();
}

void FbkWriter::gnssPosition(const DexGpsPosition& position) {
  const DexStation* grid = position.getPlaneStation();
  if (grid == nullptr || !grid->isHorizCoordsDefined()) {
    ++leftOut_;
    return;
  }
  knownPoint(position.getName().view(), grid->getX(), grid->getY(),
             grid->isHeightDefined() ? grid->getZ() : kNoValue,
             collector::descriptionOf(&position, position.getStation().getNotes()));
}

void FbkWriter::gnssBase(const DexGpsBaseStation&) {
  ++leftOut_;
}

void FbkWriter::note(std::wstring_view text) {
  out_ += "! ";
  collector::appendUtf8(out_, text);
  end();
}

void FbkWriter::word(std::wstring_view text) {
  out_ += ' ';
  collector::appendUtf8(out_, text);
}

void FbkWriter::distance(double meters, int decimals) {
  out_ += ' ';
  collector::appendNumber(out_, meters == kNoValue ? 0.0 : meters / meters_, decimals);
}

void FbkWriter::angle(double degrees) {
  out_ += ' ';
  collector::appendAngle(out_, degrees == kNoValue ? 0.0 : degrees, AngleUnit::PACKED_DMS, kAngleDecimals);
}

void FbkWriter::description(std::wstring_view text) {
  if (text.empty()) return;
  std::wstring quoted(text);
  for (wchar_t& c : quoted)
    if (c == L'"') c = L'\'';
  out_ += " \"";
  collector::appendUtf8(out_, quoted);
  out_ += '"';
}

void FbkWriter::end() {
  out_ += kLineEnd;
}

}  // namespace vyn::ie::fbk
