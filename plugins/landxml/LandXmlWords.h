#pragma once

#include <string_view>

#include "ieDefinitions/IEFormats.h"
#include "ieDefinitions/IEResult.h"
#include "ieObjects/IEObjectsType.h"
#include "ieUtils/IEUtilsUnits.h"

namespace vyn::ie::families {
struct FormatFamily;
}

// The words, numbers and limits of LandXML that the reader and the writer share: element and attribute
// names, the unit words and what they mean, state and breakline words, and the plug-in's remarks.
// Names are compared as written in the file after any namespace prefix ("lx:CgPoint" is CgPoint).
namespace vyn::ie::landxml {

// The LandXML family of the shipped plug-ins (LandXmlFamily.cpp).
extern const families::FormatFamily kFamily;

// "LandXML (*.xml)" of the registry.
inline constexpr const wchar_t* kFormatId = L"{11246CDA-812F-45dc-81D4-35173C9A9FE8}";
bool isLandXmlFormat(const DexFormat* format);

// ---- Results -----------------------------------------------------------------------------------
// Remarks of an import, each a success (above 0) a host must not take for a plain DEX_RESULT_OK; when
// several apply, the highest (the most serious) is answered. Every cause is traced, counted by kind.
//  - kResultNotHeld: elements or attributes the model cannot hold were counted and read over;
//  - kResultMalformedSkipped: malformed parts were skipped or read with a stated assumption (a number
//    text with too few, too many or non-numeric values, a face naming a missing point, a curve of zero
//    radius read as its chord, a reference to a missing point, an unknown unit word, a survey
//    observation outside any set-up);
//  - kResultTruncated: the document broke off (malformed XML or no closing root tag); what was read
//    before the break is kept.
inline constexpr EDexResult kResultNotHeld = static_cast<EDexResult>(23);
inline constexpr EDexResult kResultMalformedSkipped = static_cast<EDexResult>(24);
inline constexpr EDexResult kResultTruncated = static_cast<EDexResult>(25);

// ---- Elements --------------------------------------------------------------------------------
namespace element {
inline constexpr std::wstring_view kLandXml = L"LandXML";
inline constexpr std::wstring_view kUnits = L"Units";
inline constexpr std::wstring_view kMetric = L"Metric";
inline constexpr std::wstring_view kImperial = L"Imperial";
inline constexpr std::wstring_view kApplication = L"Application";
inline constexpr std::wstring_view kCgPoints = L"CgPoints";
inline constexpr std::wstring_view kCgPoint = L"CgPoint";
inline constexpr std::wstring_view kPlanFeatures = L"PlanFeatures";
inline constexpr std::wstring_view kPlanFeature = L"PlanFeature";
inline constexpr std::wstring_view kCoordGeom = L"CoordGeom";
inline constexpr std::wstring_view kLine = L"Line";
inline constexpr std::wstring_view kCurve = L"Curve";
inline constexpr std::wstring_view kSpiral = L"Spiral";
inline constexpr std::wstring_view kIrregularLine = L"IrregularLine";
inline constexpr std::wstring_view kChain = L"Chain";
inline constexpr std::wstring_view kStart = L"Start";
inline constexpr std::wstring_view kEnd = L"End";
inline constexpr std::wstring_view kCenter = L"Center";
inline constexpr std::wstring_view kPi = L"PI";
inline constexpr std::wstring_view kPntList2D = L"PntList2D";
inline constexpr std::wstring_view kPntList3D = L"PntList3D";
inline constexpr std::wstring_view kSurfaces = L"Surfaces";
inline constexpr std::wstring_view kSurface = L"Surface";
inline constexpr std::wstring_view kSourceData = L"SourceData";
inline constexpr std::wstring_view kBreaklines = L"Breaklines";
inline constexpr std::wstring_view kBreakline = L"Breakline";
inline constexpr std::wstring_view kDefinition = L"Definition";
inline constexpr std::wstring_view kPnts = L"Pnts";
inline constexpr std::wstring_view kP = L"P";
inline constexpr std::wstring_view kFaces = L"Faces";
inline constexpr std::wstring_view kF = L"F";
inline constexpr std::wstring_view kParcels = L"Parcels";
inline constexpr std::wstring_view kParcel = L"Parcel";
// Road collections.
inline constexpr std::wstring_view kAlignments = L"Alignments";
inline constexpr std::wstring_view kAlignment = L"Alignment";
inline constexpr std::wstring_view kProfile = L"Profile";
inline constexpr std::wstring_view kCrossSects = L"CrossSects";
inline constexpr std::wstring_view kStaEquation = L"StaEquation";
inline constexpr std::wstring_view kProfAlign = L"ProfAlign";
inline constexpr std::wstring_view kPvi = L"PVI";
inline constexpr std::wstring_view kParaCurve = L"ParaCurve";
inline constexpr std::wstring_view kUnsymParaCurve = L"UnsymParaCurve";
inline constexpr std::wstring_view kCircCurve = L"CircCurve";
inline constexpr std::wstring_view kCrossSect = L"CrossSect";
inline constexpr std::wstring_view kCrossSectSurf = L"CrossSectSurf";
inline constexpr std::wstring_view kDesignCrossSectSurf = L"DesignCrossSectSurf";
inline constexpr std::wstring_view kCrossSectPnt = L"CrossSectPnt";
// Survey collections.
inline constexpr std::wstring_view kSurvey = L"Survey";
inline constexpr std::wstring_view kSurveyHeader = L"SurveyHeader";
inline constexpr std::wstring_view kInstrumentSetup = L"InstrumentSetup";
inline constexpr std::wstring_view kInstrumentPoint = L"InstrumentPoint";
inline constexpr std::wstring_view kBacksight = L"Backsight";
inline constexpr std::wstring_view kBacksightPoint = L"BacksightPoint";
inline constexpr std::wstring_view kObservationGroup = L"ObservationGroup";
inline constexpr std::wstring_view kRawObservation = L"RawObservation";
inline constexpr std::wstring_view kTargetPoint = L"TargetPoint";
inline constexpr std::wstring_view kFieldNote = L"FieldNote";
inline constexpr std::wstring_view kGpsSetup = L"GPSSetup";
inline constexpr std::wstring_view kGpsPosition = L"GPSPosition";
inline constexpr std::wstring_view kCoordinateSystem = L"CoordinateSystem";
}  // namespace element

// ---- Attributes ------------------------------------------------------------------------------
namespace attribute {
inline constexpr std::wstring_view kVersion = L"version";
inline constexpr std::wstring_view kDate = L"date";
inline constexpr std::wstring_view kTime = L"time";
inline constexpr std::wstring_view kLanguage = L"language";
inline constexpr std::wstring_view kReadOnly = L"readOnly";
inline constexpr std::wstring_view kName = L"name";
inline constexpr std::wstring_view kDesc = L"desc";
inline constexpr std::wstring_view kCode = L"code";
inline constexpr std::wstring_view kState = L"state";
inline constexpr std::wstring_view kPntRef = L"pntRef";
inline constexpr std::wstring_view kLinearUnit = L"linearUnit";
inline constexpr std::wstring_view kAngularUnit = L"angularUnit";
inline constexpr std::wstring_view kDirectionUnit = L"directionUnit";
inline constexpr std::wstring_view kAreaUnit = L"areaUnit";
inline constexpr std::wstring_view kVolumeUnit = L"volumeUnit";
inline constexpr std::wstring_view kTemperatureUnit = L"temperatureUnit";
inline constexpr std::wstring_view kPressureUnit = L"pressureUnit";
inline constexpr std::wstring_view kManufacturer = L"manufacturer";
inline constexpr std::wstring_view kTimeStamp = L"timeStamp";
inline constexpr std::wstring_view kRot = L"rot";
inline constexpr std::wstring_view kRadius = L"radius";
inline constexpr std::wstring_view kLength = L"length";
inline constexpr std::wstring_view kId = L"id";
inline constexpr std::wstring_view kSurfType = L"surfType";
inline constexpr std::wstring_view kBrkType = L"brkType";
inline constexpr std::wstring_view kStaStart = L"staStart";
inline constexpr std::wstring_view kDir = L"dir";
inline constexpr std::wstring_view kDirStart = L"dirStart";
inline constexpr std::wstring_view kDirEnd = L"dirEnd";
inline constexpr std::wstring_view kRadiusStart = L"radiusStart";
inline constexpr std::wstring_view kRadiusEnd = L"radiusEnd";
inline constexpr std::wstring_view kSpiType = L"spiType";
inline constexpr std::wstring_view kConstant = L"constant";
inline constexpr std::wstring_view kStaInternal = L"staInternal";
inline constexpr std::wstring_view kStaBack = L"staBack";
inline constexpr std::wstring_view kStaAhead = L"staAhead";
inline constexpr std::wstring_view kLengthIn = L"lengthIn";
inline constexpr std::wstring_view kLengthOut = L"lengthOut";
inline constexpr std::wstring_view kSta = L"sta";
inline constexpr std::wstring_view kSide = L"side";
inline constexpr std::wstring_view kDataFormat = L"dataFormat";
// Survey attributes.
inline constexpr std::wstring_view kStationName = L"stationName";
inline constexpr std::wstring_view kInstrumentHeight = L"instrumentHeight";
inline constexpr std::wstring_view kSetupId = L"setupID";
inline constexpr std::wstring_view kSetId = L"setID";
inline constexpr std::wstring_view kTargetHeight = L"targetHeight";
inline constexpr std::wstring_view kCircle = L"circle";
inline constexpr std::wstring_view kAzimuth = L"azimuth";
inline constexpr std::wstring_view kHorizAngle = L"horizAngle";
inline constexpr std::wstring_view kZenithAngle = L"zenithAngle";
inline constexpr std::wstring_view kSlopeDistance = L"slopeDistance";
inline constexpr std::wstring_view kHorizDistance = L"horizDistance";
inline constexpr std::wstring_view kVertDistance = L"vertDistance";
inline constexpr std::wstring_view kPurpose = L"purpose";
inline constexpr std::wstring_view kDirectFace = L"directFace";
inline constexpr std::wstring_view kTemperature = L"temperature";
inline constexpr std::wstring_view kPressure = L"pressure";
inline constexpr std::wstring_view kScaleFactor = L"scaleFactor";
inline constexpr std::wstring_view kAntennaHeight = L"antennaHeight";
inline constexpr std::wstring_view kWgsLatitude = L"wgsLatitude";
inline constexpr std::wstring_view kWgsLongitude = L"wgsLongitude";
inline constexpr std::wstring_view kWgsHeight = L"wgsHeight";
// CoordinateSystem
inline constexpr std::wstring_view kEpsgCode = L"epsgCode";
inline constexpr std::wstring_view kOgcWktCode = L"ogcWktCode";
inline constexpr std::wstring_view kHorizontalDatum = L"horizontalDatum";
inline constexpr std::wstring_view kDatum = L"datum";
inline constexpr std::wstring_view kHorizontalCoordinateSystemName = L"horizontalCoordinateSystemName";
inline constexpr std::wstring_view kVerticalCoordinateSystemName = L"verticalCoordinateSystemName";
}  // namespace attribute

// Attributes that are derived from the geometry the plug-in reads (lengths, directions, angles and
// areas of the elements, a surface's extent): the model holds them through that geometry, so they
// are read over without a remark. Other attributes the reader does not take are counted.
bool isDerivedAttribute(std::wstring_view name);
// Attributes of the document's framing (namespaces, schema location, version, date, time, language,
// read-only flag) that describe the file rather than its data: read over without a remark.
bool isFramingAttribute(std::wstring_view name);

// ---- Values --------------------------------------------------------------------------------------
inline constexpr std::wstring_view kClockwise = L"cw";
inline constexpr std::wstring_view kCounterClockwise = L"ccw";
inline constexpr std::wstring_view kTin = L"TIN";
// The radius of a spiral's straight end (an xs:double infinity).
inline constexpr std::wstring_view kInfinite = L"INF";
inline constexpr std::wstring_view kWrittenVersion = L"1.2";
inline constexpr std::wstring_view kNamespace = L"http://www.landxml.org/schema/LandXML-1.2";
inline constexpr std::wstring_view kSchemaInstance = L"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::wstring_view kSchemaLocation =
    L"http://www.landxml.org/schema/LandXML-1.2 http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd";

// ---- Units ----------------------------------------------------------------------------------------
// The linear unit words of Metric ("millimeter", "centimeter", "meter", "kilometer") and Imperial
// ("foot", "USSurveyFoot", "inch", "mile"), and the angular words ("radians", "grads",
// "decimal degrees", "decimal dd.mm.ss").
bool linearUnitFromWord(std::wstring_view word, EDistUnits& units);
bool angularUnitFromWord(std::wstring_view word, EAngleUnits& units);
// The word of a unit a file can name, or an empty view for one it cannot (feet and inches, chains,
// US inches and the others outside the tables above; MILS and ANY_UNITS for angles).
std::wstring_view wordOfLinearUnit(EDistUnits units);
std::wstring_view wordOfAngularUnit(EAngleUnits units);
// Whether a linear unit is one of Imperial's (then the Imperial element names the units).
bool isImperialUnit(EDistUnits units);
// The unit attributes of Metric and Imperial other than linearUnit, angularUnit and directionUnit:
// units of values the plug-in does not read.
bool isUnitOfUnreadValues(std::wstring_view attribute);

// The temperature words ("celsius", "fahrenheit", "kelvin") and the pressure words ("HPA",
// "milliBars", "mmHG", "millimeterHG", "inHG", "inchHG"). Kelvin has no unit of its own in the model:
// kelvin is set and temperatures are converted to Celsius (kKelvinAtZeroCelsius).
bool temperatureUnitFromWord(std::wstring_view word, ETemperatureUnits& units, bool& kelvin);
bool pressureUnitFromWord(std::wstring_view word, EPressureUnits& units);
inline constexpr double kKelvinAtZeroCelsius = 273.15;

// The units of a file: of lengths and coordinates (heights included: elevationUnit names the unit of
// elevation attributes such as ellipsoidHeight, not of the coordinate texts), of angles and of
// directions, of temperatures and pressures. Files without Units are read in meters and radians (the
// schema's default for angles), Celsius and hectopascals.
struct FileUnits {
  EDistUnits linear = METERS;
  EAngleUnits angular = RADIANS;
  EAngleUnits direction = RADIANS;
  ETemperatureUnits temperature = CELSIUS;
  bool kelvin = false;
  EPressureUnits pressure = HPA;
};

// ---- States ----------------------------------------------------------------------------------------
// A point's state ("abandoned", "destroyed", "existing", "proposed") is held as one of these point
// attribute flags of its station (bits the model leaves to plug-ins); a point carries at most one.
inline constexpr unsigned kFirstStateFlag = 5;
// The flag of a state word; false for another word.
bool stateFlagFromWord(std::wstring_view word, unsigned& flag);
// The word of the first state flag a station's attribute set holds, or an empty view.
std::wstring_view wordOfStateFlags(unsigned stationAttrs);
// The attribute set without any state flag.
unsigned withoutStateFlags(unsigned stationAttrs);

// ---- Breakline types --------------------------------------------------------------------------------
// "standard" is BREAKLINE_HARD (0); "wall", "proximity" and "nondestructive" are held as the numbers 2,
// 3 and 4 (the model stores any number). BREAKLINE_SOFT has no LandXML word and is written without one.
bool breaklineTypeFromWord(std::wstring_view word, int& type);
std::wstring_view wordOfBreaklineType(int type);

// ---- Parcels ----------------------------------------------------------------------------------------
// The region type of a parcel's boundary: each parcel's outline is a region of the dataset with the
// parcel's name and this type, and the parcel's horizontal alignment (of the same name) is its link to
// the road parts.
inline constexpr int kParcelBoundaryRegion = 1;

// ---- Cross sections ---------------------------------------------------------------------------------
// Each surface of a CrossSect is a road template; its TEMPLATE_VALUE_1 tells the element it came from
// (a DesignCrossSectSurf, or a CrossSectSurf of the existing ground) and TEMPLATE_VALUE_2 the side of
// the road a design surface describes (its side attribute: 0 none, 1 left, 2 right, 3 both).
inline constexpr double kDesignSurface = 0.0;
inline constexpr double kGroundSurface = 1.0;
// The side of a side word (1 to 3); 0 for another word.
double sideFromWord(std::wstring_view word);
// The word of a side value, or an empty view for 0 and values that name none.
std::wstring_view wordOfSide(double side);
// The one point text a CrossSectPnt can carry.
inline constexpr std::wstring_view kOffsetElevation = L"Offset Elevation";

// ---- Survey -------------------------------------------------------------------------------------------
// The purposes of a RawObservation that make the kinds of total-station record other than sideshots
// (a sideshot is any other purpose, or none).
inline constexpr std::wstring_view kBacksightPurpose = L"backsight";
inline constexpr std::wstring_view kForesightPurpose = L"foresight";
inline constexpr std::wstring_view kTraversePurpose = L"traverse";
inline constexpr std::wstring_view kSideshotPurpose = L"sideshot";
// xs:boolean words.
bool booleanFromWord(std::wstring_view word, bool& value);
// The face of a RawObservation (directFace) is held as the method type of its measured values.
inline constexpr int kDirectFaceMethod = 1;
inline constexpr int kReverseFaceMethod = 2;
// A Backsight is a backbearing whose values (CONTENTS_BRGAZ) hold the circle reading (FIRST_VALUE),
// the azimuth (SECOND_VALUE) and, once known, the vertical angle of the backsight (THIRD_VALUE).
// A RawObservation's values are its horizontal angle, zenith angle and slope distance (CONTENTS_HVS;
// CONTENTS_HV without a slope distance), with its horizontal and vertical distances as the second
// values of a foresight or sideshot (CONTENTS_HVD), or its horizontal angle and the two distances
// (CONTENTS_HVD) when it has neither zenith angle nor slope distance.

// The observation information's text that holds the survey's name (SurveyHeader name).
inline constexpr int kSurveyNameText = 0;

// ---- Limits ------------------------------------------------------------------------------------------
// Decimals of coordinates the writer accepts from the settings (more would only write noise).
inline constexpr int kMostDecimals = 12;
// Latitudes and longitudes in degrees: 9 decimals keep a tenth of a millimetre.
inline constexpr int kGeographicDecimals = 9;
// Skipped parts traced one by one before only their count is traced.
inline constexpr int kTracedProblems = 10;

}  // namespace vyn::ie::landxml
