/*
 * Writes a LandXML Survey element from a stream of raw survey records. start opens the Survey and
 * writes its SurveyHeader, record is called once per record in turn, and finish closes whatever is
 * still open and then the Survey. Total-station set-ups become InstrumentSetup elements, and their
 * sights and notes go into an ObservationGroup; GNSS positions become GPSSetup elements directly
 * in the Survey. The flags setupOpen_ and groupOpen_ and the counters setups_, groups_ and
 * gnssSetups_ carry the open elements and their ids from one record to the next, while units and
 * coordinates are formatted through the LandXmlWriter style.
 */
#include "LandXmlSurveyWriter.h"

#include "LandXmlWords.h"
#include "LandXmlWriter.h"
#include "RawValues.h"
#include "ieObjects/IEGPSRawData.h"
#include "ieObjects/IENoValue.h"
#include "ieObjects/IEObservationInfo.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieUtils/IEUtilsUnits.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::landxml {

namespace {

// Decimals of observed distances (a hundredth of a millimetre) and angles (decimal degrees: a
// ten-thousandth of a second of arc), whatever the coordinates' decimals are.
constexpr int kDistanceDecimals = 5;
// Also used for the WGS latitude and longitude of GNSS positions.
constexpr int kAngleDecimals = 8;
// Decimals of the survey's temperature, pressure and scale.
constexpr int kAtmosphereDecimals = 3;
constexpr int kScaleDecimals = 10;

double toCelsius(double temperature, ETemperatureUnits units) {
  // Only Fahrenheit is converted; any other unit passes through unchanged. For example, 212 °F
  // gives (212 − 32) / 1.8 = 100 °C.
  return units == FAHRENHEIT ? (temperature - 32.0) / 1.8 : temperature;
}

// The inverse of utils::fromHpa, which scales.
double toHpa(double pressure, EPressureUnits units) {
  // fromHpa(1.0, units) gives the size of one hectopascal in the target unit, so dividing by it
  // undoes the scaling: with a factor k, a reading p becomes p / k hPa.
  return pressure / utils::fromHpa(1.0, units);
}

// A station's coordinates as the values a point element is written from.
DexTSRawData planeCoordinatesOf(const DexStation& station) {
  // Height becomes kNoValue when the station has none, and such a station can still count as
  // located.
  return families::tsValues(DexTSRawData::CONTENTS_NEU, station.getX(), station.getY(),
                            station.isHeightDefined() ? station.getZ() : kNoValue);
}

bool isLocated(const DexTSRawData* coordinates) {
  // A point counts as located when both plane values are present; the third value may be missing.
  return coordinates != nullptr && coordinates->getTSRawData(DexTSRawData::FIRST_VALUE) != kNoValue &&
         coordinates->getTSRawData(DexTSRawData::SECOND_VALUE) != kNoValue;
}

}  // namespace

SurveyWriter::SurveyWriter(LandXmlWriter& style, XmlText& out, std::unordered_set<std::wstring> pointNames)
    : style_(style), out_(out), pointNames_(std::move(pointNames)) {}

void SurveyWriter::start(const CVynStringT<wchar_t>& name, const DexObservationInfo* info) {
  out_.newLine(1);
  out_.start("Survey");
  out_.endStart();
  header(name, info);
}

void SurveyWriter::header(const CVynStringT<wchar_t>& name, const DexObservationInfo* info) {
  out_.newLine(2);
  out_.start("SurveyHeader");
  // A survey name stored in the observation info wins over the name passed in; when it is empty,
  // the passed name is used.
  const CVynStringT<wchar_t> surveyName =
      info != nullptr ? info->getText(kSurveyNameText) : CVynStringT<wchar_t>();
  out_.attribute("name", (surveyName.IsEmpty() ? name : surveyName).view());
  // Imperial units give pressure in inHg and temperature in Fahrenheit; otherwise they are given
  // in mbar and Celsius. Each reading is first brought to hPa or Celsius from the unit the info
  // reports.
  const bool imperial = isImperialUnit(style_.units());  // the Units the header names
  double value = 0.0;
  double elevation = 0.0;
  ETemperatureUnits temperatureUnits = CELSIUS;
  EPressureUnits pressureUnits = HPA;
  // value is reused by all three reads, and each attribute is left out when the info has no
  // reading or the reading is kNoValue.
  if (info != nullptr && info->getPressure(value, pressureUnits) && value != kNoValue)
    out_.attribute("pressure", utils::fromHpa(toHpa(value, pressureUnits), imperial ? INHG : MBAR),
                   kAtmosphereDecimals);
  if (info != nullptr && info->getTemperature(value, temperatureUnits) && value != kNoValue)
    out_.attribute("temperature",
                   utils::fromCelsius(toCelsius(value, temperatureUnits), imperial ? FAHRENHEIT : CELSIUS),
                   kAtmosphereDecimals);
  if (info != nullptr && info->getEllToGridScaleAndElevation(value, elevation) && value != kNoValue)
    out_.attribute("scaleFactor", value, kScaleDecimals);
  out_.endEmpty();
}

// Returns true when the record was written. Returns false when its type isn't handled or a check
// below refuses it, such as a sight before any station.
bool SurveyWriter::record(const IDexRawDataInterface& record) {
  if (record.getRawDataType() == IDexRawDataInterface::RAW_DATA_NOTE) {
    // Inside a set-up a note of its own stands in the group: the set-up's FieldNotes are its note.
    if (setupOpen_) openGroup();
    note(record.getName(), inner());
    return true;
  }
  if (const auto* position = dynamic_cast<const DexGpsPosition*>(&record)) return gnssPosition(*position);
  const auto* measured = dynamic_cast<const IDexTSRawDataInterface*>(&record);
  if (measured == nullptr) return false;
  switch (measured->getType()) {
    case TS_RAW_STATION:
      station(static_cast<const DexTSRawStn&>(*measured));
      return true;
    case TS_RAW_BACKBEARING:
      return backsight(static_cast<const DexTSRawBkb&>(*measured));
    case TS_RAW_BACKSIGHT:
      // Backsights pass no second data, so only their own values are written.
      return observation(static_cast<const DexTSRawBS&>(*measured), kBacksightPurpose, nullptr);
    case TS_RAW_FORESIGHT:
    case TS_RAW_SIDESHOT: {
      const auto& sight = static_cast<const DexTSRawFS&>(*measured);
      // Foresights and sideshots differ only in purpose. Their second data can supply distances
      // that the first values lack.
      return observation(sight,
                         measured->getType() == TS_RAW_FORESIGHT ? kForesightPurpose : kSideshotPurpose,
                         sight.getSecondData());
    }
    default:
      return false;
  }
}

void SurveyWriter::finish() {
  // Closing the set-up also closes its group, so nothing stays open inside the Survey.
  closeSetup();
  out_.newLine(1);
  out_.end("Survey");
}

// ---- Set-ups and sights ------------------------------------------------------------------------

void SurveyWriter::station(const DexTSRawStn& station) {
  // Each station ends the previous set-up and its group, so later sights belong to this station.
  closeSetup();
  out_.newLine(2);
  out_.start("InstrumentSetup");
  // Ids count from one, so the third station gets setup3, the name openGroup later uses as
  // setupID.
  out_.attribute("id", "setup" + std::to_string(++setups_));
  out_.attribute("stationName", station.getName().view());
  out_.attribute("instrumentHeight", style_.distance(station.getTargetHeight()), kDistanceDecimals);
  out_.endStart();
  setupOpen_ = true;
  const DexTSRawData* const coordinates = station.getTSRawData();
  const bool located = isLocated(coordinates) && coordinates->getContentsType() == DexTSRawData::CONTENTS_NEU;
  // The InstrumentPoint is written only when there is something to write: NEU coordinates, codes,
  // or a name listed in pointNames_.
  if (located || station.getNumberOfCodes() > 0 ||
      pointNames_.count(std::wstring(station.getName().view())) > 0)
    point("InstrumentPoint", station.getName(), located ? coordinates : nullptr, &station, inner());
  note(station.getNote(), inner());
}

bool SurveyWriter::backsight(const DexTSRawBkb& backsight) {
  const DexTSRawData* const values = backsight.getTSRawData();
  // A backsight is refused if it comes before any station or has no circle reading.
  if (setups_ == 0 || values == nullptr || values->getTSRawData(DexTSRawData::FIRST_VALUE) == kNoValue)
    return false;  // the circle reading is required
  // A group is opened only when the set-up element is already closed. Inside an open set-up the
  // backsight is written at the current level, which is inside a group only if a sight opened one
  // earlier.
  if (!setupOpen_) openGroup();
  const int indent = inner();
  out_.newLine(indent);
  out_.start("Backsight");
  angleAttribute("circle", values->getTSRawData(DexTSRawData::FIRST_VALUE));
  angleAttribute("azimuth", values->getTSRawData(DexTSRawData::SECOND_VALUE));
  distanceAttribute("targetHeight", backsight.getTargetHeight());
  out_.endStart();
  point("BacksightPoint", backsight.getName(), backsight.getXyz(), nullptr, indent + 1);
  note(backsight.getNote(), indent + 1);
  out_.newLine(indent);
  out_.end("Backsight");
  return true;
}

bool SurveyWriter::observation(const DexTSRawDataSightInterface& sight, std::wstring_view purpose,
                               const DexTSRawData* second) {
  const DexTSRawData* const values = sight.getTSRawData();
  // A sight without values still counts as observed and writes only its target height, point and
  // note. Values of any other contents type, such as NEU, are refused.
  const bool observed = values == nullptr || values->getContentsType() == DexTSRawData::CONTENTS_HVS ||
                        values->getContentsType() == DexTSRawData::CONTENTS_HV ||
                        values->getContentsType() == DexTSRawData::CONTENTS_HVD;
  if (setups_ == 0 || !observed) return false;
  // openGroup does nothing when a group is already open, so consecutive sights share one group
  // until the set-up closes.
  openGroup();
  const int indent = inner();
  out_.newLine(indent);
  out_.start("RawObservation");
  out_.attribute("purpose", purpose);
  distanceAttribute("targetHeight", sight.getTargetHeight());
  if (values != nullptr) observedValues(*values);
  // Distances are taken from the second data only when the first values carry none, so
  // horizDistance is never written twice. For example, with HV first values and HVD second data,
  // the angles come from the first and the distances from the second.
  if (second != nullptr && second->getContentsType() == DexTSRawData::CONTENTS_HVD &&
      (values == nullptr || values->getContentsType() != DexTSRawData::CONTENTS_HVD)) {
    distanceAttribute("horizDistance", second->getTSRawData(DexTSRawData::SECOND_VALUE));
    distanceAttribute("vertDistance", second->getTSRawData(DexTSRawData::THIRD_VALUE));
  }
  out_.endStart();
  point("TargetPoint", sight.getName(), sight.getXyz(), dynamic_cast<const DexCodesDataInterface*>(&sight),
        indent + 1);
  note(sight.getNote(), indent + 1);
  out_.newLine(indent);
  out_.end("RawObservation");
  return true;
}

void SurveyWriter::observedValues(const DexTSRawData& values) {
  angleAttribute("horizAngle", values.getTSRawData(DexTSRawData::FIRST_VALUE));
  // HVD carries horizontal and vertical distances in its second and third values. HV and HVS carry
  // a zenith angle second, and only HVS carries a slope distance third.
  if (values.getContentsType() == DexTSRawData::CONTENTS_HVD) {
    distanceAttribute("horizDistance", values.getTSRawData(DexTSRawData::SECOND_VALUE));
    distanceAttribute("vertDistance", values.getTSRawData(DexTSRawData::THIRD_VALUE));
  } else {
    angleAttribute("zenithAngle", values.getTSRawData(DexTSRawData::SECOND_VALUE));
    if (values.getContentsType() == DexTSRawData::CONTENTS_HVS)
      distanceAttribute("slopeDistance", values.getTSRawData(DexTSRawData::THIRD_VALUE));
  }
  // directFace is written only for the direct or reverse face method; any other method leaves it
  // out.
  if (values.getMethodType() == kDirectFaceMethod || values.getMethodType() == kReverseFaceMethod)
    out_.attribute("directFace",
                   std::string_view(values.getMethodType() == kDirectFaceMethod ? "true" : "false"));
  // A set number of 0 writes no setID.
  if (values.getSetNum() != 0) out_.attribute("setID", static_cast<std::int64_t>(values.getSetNum()));
}

bool SurveyWriter::gnssPosition(const DexGpsPosition& position) {
  const DexPosition3D* const wgs = position.getWACoords();
  // All three WGS values are required, and a position missing any of them is refused.
  if (wgs == nullptr || wgs->x == kNoValue || wgs->y == kNoValue || wgs->z == kNoValue) return false;
  closeSetup();  // a GPSSetup stands in the Survey itself
  out_.newLine(2);
  out_.start("GPSSetup");
  // GNSS set-ups have their own counter, so gps1, gps2 and so on are numbered apart from the setup
  // ids.
  out_.attribute("id", "gps" + std::to_string(++gnssSetups_));
  out_.attribute("stationName", position.getName().view());
  out_.attribute("antennaHeight", style_.distance(position.getAntennaHeight()), kDistanceDecimals);
  out_.endStart();
  out_.newLine(3);
  out_.start("GPSPosition");
  out_.attribute("wgsLatitude", wgs->x, kAngleDecimals);
  out_.attribute("wgsLongitude", wgs->y, kAngleDecimals);
  out_.attribute("wgsHeight", style_.distance(wgs->z), kDistanceDecimals);
  out_.endStart();
  const DexStation& station = position.getStation();
  const DexTSRawData coordinates = planeCoordinatesOf(station);
  // The station's plane coordinates are used only when its horizontal coordinates are defined. The
  // position itself supplies the point's codes.
  point("TargetPoint", position.getName(), station.isHorizCoordsDefined() ? &coordinates : nullptr, &position,
        4);
  out_.newLine(3);
  out_.end("GPSPosition");
  out_.newLine(2);
  out_.end("GPSSetup");
  return true;
}

// ---- Parts ---------------------------------------------------------------------------------------

void SurveyWriter::point(std::string_view element, const CVynStringT<wchar_t>& name,
                         const DexTSRawData* coordinates, const DexCodesDataInterface* codes, int indent) {
  out_.newLine(indent);
  out_.start(element);
  // A name listed in pointNames_ becomes a pntRef reference. An unlisted empty name writes neither
  // attribute.
  if (pointNames_.count(std::wstring(name.view())) > 0) {
    out_.attribute("pntRef", name.view());
  } else if (!name.IsEmpty()) {
    out_.attribute("name", name.view());
  }
  if (codes != nullptr && codes->getNumberOfCodes() > 0) {
    // codes_ is a member buffer reused for every point, so it is cleared before the codes text is
    // appended.
    codes_.clear();
    point_files::appendCodesText(*codes, true, true, codes_);
    out_.attribute("code", codes_);
  }
  // An unlocated point is closed as an empty element. Otherwise the style writes its three
  // coordinate values between the start and end tags.
  if (!isLocated(coordinates)) {
    out_.endEmpty();
    return;
  }
  out_.endStart();
  style_.coordinates(coordinates->getTSRawData(DexTSRawData::FIRST_VALUE),
                     coordinates->getTSRawData(DexTSRawData::SECOND_VALUE),
                     coordinates->getTSRawData(DexTSRawData::THIRD_VALUE));
  out_.end(element);
}

void SurveyWriter::note(const CVynStringT<wchar_t>& text, int indent) {
  // An empty note writes nothing, so callers can pass any record's note unchecked.
  if (text.IsEmpty()) return;
  out_.newLine(indent);
  out_.start("FieldNote");
  out_.endStart();
  out_.text(text.view());
  out_.end("FieldNote");
}

void SurveyWriter::distanceAttribute(std::string_view name, double meters) {
  // Missing distances are left out; any other value is converted from metres by the style.
  if (meters != kNoValue) out_.attribute(name, style_.distance(meters), kDistanceDecimals);
}

void SurveyWriter::angleAttribute(std::string_view name, double degrees) {
  if (degrees == kNoValue) return;
  const EAngleUnits units = style_.angleUnits();
  // Decimal degrees are converted to the style's angle units, and kAngleDecimals is passed both to
  // the conversion and to the writer.
  out_.attribute(name, utils::decDegToAngle(units, degrees, kAngleDecimals), kAngleDecimals);
}

void SurveyWriter::openGroup() {
  // At most one group is open at a time; repeated calls keep adding to the open one.
  if (groupOpen_) return;
  out_.newLine(inner());
  out_.start("ObservationGroup");
  out_.attribute("id", "group" + std::to_string(++groups_));
  // A group after the set-up's element was closed (by a GNSS position) names the set-up.
  if (!setupOpen_) out_.attribute("setupID", "setup" + std::to_string(setups_));
  out_.endStart();
  groupOpen_ = true;
}

void SurveyWriter::closeGroup() {
  if (!groupOpen_) return;
  // The flag is cleared here before inner() is read, while openGroup sets it only after reading
  // inner(). This way the start and end tags are indented from the same state.
  groupOpen_ = false;
  out_.newLine(inner());
  out_.end("ObservationGroup");
}

void SurveyWriter::closeSetup() {
  // The group closes first because it must end before the set-up's end tag, or before a new set-up
  // or GPSSetup starts.
  closeGroup();
  if (!setupOpen_) return;
  setupOpen_ = false;
  // As with the group, the flag is cleared before inner() is read, matching the state used when
  // the set-up's start tag was written.
  out_.newLine(inner());
  out_.end("InstrumentSetup");
}

}  // namespace vyn::ie::landxml
