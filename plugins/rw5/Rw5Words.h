#pragma once

#include <string_view>

#include "ieDefinitions/IEFormats.h"

namespace vyn::ie::families {
struct FormatFamily;
}

// The records, field words and unit codes of the Carlson SurvCE / SurvPC / TDS raw file (RW5) that its
// importer and exporter share.
//
// One record per line: a two-letter record type (three for GPS), then comma-separated fields, each a
// one- or two-letter field word glued to its value ("OP12", "AR90.3333"; northing and easting as "N "
// and "E " with a blank). A field starting with "--" is the description: it runs to the end of the
// line, commas included. A line starting with "--" is a note. Angles are packed degrees, minutes and
// seconds (DDD.MMSSss) or grads, distances feet, meters or US survey feet, as the MO record says.
namespace vyn::ie::rw5 {

// The RW5 family of the shipped plug-ins (Rw5Family.cpp).
extern const families::FormatFamily kFamily;

// "SurvCE (*.RW5)" (both ways) and the import and export rows of "TDS (*.RAW)".
inline constexpr const wchar_t* kSurvCeFormatId = L"{D0D585FE-2D9C-43E5-8CA2-BE6A4AD6615C}";
inline constexpr const wchar_t* kTdsImportFormatId = L"{268B466E-40F4-47CA-A46B-6E15E9A546D7}";
inline constexpr const wchar_t* kTdsExportFormatId = L"{C3D08200-B33A-4898-B890-4FC60701F174}";

// ---- Records ------------------------------------------------------------------------------------
namespace record {
inline constexpr std::wstring_view kJob = L"JB";
inline constexpr std::wstring_view kMode = L"MO";
inline constexpr std::wstring_view kStorePoint = L"SP";
inline constexpr std::wstring_view kOccupy = L"OC";
inline constexpr std::wstring_view kBacksight = L"BK";
inline constexpr std::wstring_view kLineOfSight = L"LS";
inline constexpr std::wstring_view kSideShot = L"SS";
inline constexpr std::wstring_view kTraverse = L"TR";
inline constexpr std::wstring_view kObservation = L"OB";
inline constexpr std::wstring_view kBacksightDirect = L"BD";
inline constexpr std::wstring_view kBacksightReverse = L"BR";
inline constexpr std::wstring_view kForesightDirect = L"FD";
inline constexpr std::wstring_view kForesightReverse = L"FR";
inline constexpr std::wstring_view kOffset = L"OF";
inline constexpr std::wstring_view kBasePosition = L"BP";
inline constexpr std::wstring_view kGps = L"GPS";
inline constexpr std::wstring_view kNote = L"--";
// Notes of a GNSS position that the importer reads besides keeping them.
inline constexpr std::wstring_view kGridNote = L"GS";
inline constexpr std::wstring_view kQualityNote = L"HRMS:";
}  // namespace record

// ---- Field words --------------------------------------------------------------------------------
namespace field {
inline constexpr std::wstring_view kName = L"NM";
inline constexpr std::wstring_view kOccupied = L"OP";
inline constexpr std::wstring_view kForesight = L"FP";
inline constexpr std::wstring_view kBacksightPoint = L"BP";
inline constexpr std::wstring_view kBacksightAzimuth = L"BS";
inline constexpr std::wstring_view kBacksightCircle = L"BC";
inline constexpr std::wstring_view kPoint = L"PN";
inline constexpr std::wstring_view kNorth = L"N";
inline constexpr std::wstring_view kEast = L"E";
inline constexpr std::wstring_view kElevation = L"EL";
inline constexpr std::wstring_view kInstrumentHeight = L"HI";
inline constexpr std::wstring_view kRodHeight = L"HR";
inline constexpr std::wstring_view kAngleRight = L"AR";
inline constexpr std::wstring_view kAngleLeft = L"AL";
inline constexpr std::wstring_view kAzimuth = L"AZ";
inline constexpr std::wstring_view kBearing = L"BR";
inline constexpr std::wstring_view kDeflectionRight = L"DR";
inline constexpr std::wstring_view kDeflectionLeft = L"DL";
inline constexpr std::wstring_view kZenith = L"ZE";
inline constexpr std::wstring_view kVerticalAngle = L"VA";
inline constexpr std::wstring_view kElevationChange = L"CE";
inline constexpr std::wstring_view kSlopeDistance = L"SD";
inline constexpr std::wstring_view kHorizontalDistance = L"HD";
inline constexpr std::wstring_view kLatitude = L"LA";
inline constexpr std::wstring_view kLongitude = L"LN";
inline constexpr std::wstring_view kAntennaHeight = L"AG";
inline constexpr std::wstring_view kAzimuthDirection = L"AD";
inline constexpr std::wstring_view kDistanceUnit = L"UN";
inline constexpr std::wstring_view kScaleFactor = L"SF";
inline constexpr std::wstring_view kAngleUnit = L"AU";
}  // namespace field

// MO's codes: UN0 feet, UN1 meters, UN2 US survey feet; AU0 degrees (packed), AU1 grads; AD0 azimuths
// from north, AD1 from south.
enum class EDistance { FEET = 0, METERS = 1, US_FEET = 2 };
enum class EAngle { DEGREES = 0, GRADS = 1 };

// The MO record the exporter writes: azimuths from north, its distance unit, the scale factor, no
// curvature, no EDM offset, packed degrees.
inline constexpr const char* kModeHead = "MO,AD0,UN";
inline constexpr const char* kModeTail = ",EC0,EO0.0,AU0";

}  // namespace vyn::ie::rw5
