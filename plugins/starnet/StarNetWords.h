#pragma once

#include <string_view>

#include "ieDefinitions/IEFormats.h"

namespace vyn::ie::families {
struct FormatFamily;
}

// The data lines and inline options of a STAR*NET data file (.dat), the input of the least-squares
// adjustment program, that its importer and exporter share.
//
// One observation per line: a code, the stations joined by '-' (At-From-To), the values, then
// standard errors ('!' fixed, '*' free, '&' default, or numbers), the heights "hi/ht" of 3D lines and
// a description after a single quote; '#' starts a comment. Angles in DMS are written with dashes
// ("123-45-30.5", "-90-00-00"), bearings as "N45-30-00E".
//   C Sta N E [Z] [std errs] ['desc]            coordinates (order per .ORDER)
//   M At-From-To angle dist zenith [hi/ht]      a turned angle with distance and zenith (.2D: angle
//   SS At-From-To angle dist zenith [hi/ht]     dist; .DELTA ON: angle horizontal-dist elev-diff);
//                                               a side shot; "At-To azimuth ..." for both
//   A At-From-To angle       D From-To dist     V From-To zenith     DV From-To dist zenith
//   B From-To bearing|azimuth
//   TB backsight|bearing / T At angle dist zenith [hi/ht] / TE Sta [angle Sta]   a traverse
//   DB At / DN To direction / DM To direction dist zenith [hi/ht] / DE           a direction set
//   .UNITS Meters|FeetUS|FeetIntl DMS|Gons  .ORDER NE|EN AtFromTo|FromAtTo  .2D  .3D  .DELTA ON|OFF
namespace vyn::ie::starnet {

// The STAR*NET family of the shipped plug-ins (StarNetFamily.cpp).
extern const families::FormatFamily kFamily;

// "Star*Net (*.dat)" of the registry (both ways).
inline constexpr const wchar_t* kStarNetFormatId = L"{C07CBCA8-316E-41C3-9839-91B976161F9F}";

namespace code {
inline constexpr std::wstring_view kCoordinates = L"C";
inline constexpr std::wstring_view kMeasure = L"M";
inline constexpr std::wstring_view kSideShot = L"SS";
inline constexpr std::wstring_view kAngle = L"A";
inline constexpr std::wstring_view kDistance = L"D";
inline constexpr std::wstring_view kVertical = L"V";
inline constexpr std::wstring_view kDistanceVertical = L"DV";
inline constexpr std::wstring_view kBearing = L"B";
inline constexpr std::wstring_view kBearingMeasure = L"BM";
inline constexpr std::wstring_view kTraverseBegin = L"TB";
inline constexpr std::wstring_view kTraverse = L"T";
inline constexpr std::wstring_view kTraverseEnd = L"TE";
inline constexpr std::wstring_view kSetBegin = L"DB";
inline constexpr std::wstring_view kDirection = L"DN";
inline constexpr std::wstring_view kDirectionMeasure = L"DM";
inline constexpr std::wstring_view kSetEnd = L"DE";
// Lines of geodetic positions, elevations and leveling: read by the adjustment, no raw record here.
inline constexpr std::wstring_view kOtherData[] = {L"CH", L"P", L"PH", L"E", L"EH", L"L"};
}  // namespace code

inline constexpr wchar_t kOption = L'.';
inline constexpr wchar_t kComment = L'#';
inline constexpr wchar_t kDescription = L'\'';
inline constexpr wchar_t kHeights = L'/';
inline constexpr wchar_t kStationSeparator = L'-';

// Inline options, matched on their first letters as the program abbreviates them.
namespace option {
inline constexpr std::wstring_view kUnits = L"UNITS";
inline constexpr std::wstring_view kOrder = L"ORDER";
inline constexpr std::wstring_view kTwoD = L"2D";
inline constexpr std::wstring_view kThreeD = L"3D";
inline constexpr std::wstring_view kDelta = L"DELTA";
inline constexpr std::wstring_view kMeasured = L"MEASURED";
inline constexpr std::wstring_view kReduced = L"REDUCED";
inline constexpr std::wstring_view kSeparator = L"SEPARATOR";
inline constexpr std::size_t kShortest = 3;  // "UNI", "ORD", "DEL", ...
}  // namespace option

namespace word {
inline constexpr std::wstring_view kMeters = L"METERS";
inline constexpr std::wstring_view kUsFeet = L"FEETUS";
inline constexpr std::wstring_view kInternationalFeet = L"FEETINTL";
inline constexpr std::wstring_view kFeet = L"FEET";
inline constexpr std::wstring_view kDms = L"DMS";
inline constexpr std::wstring_view kGons = L"GONS";
inline constexpr std::wstring_view kNorthEast = L"NE";
inline constexpr std::wstring_view kEastNorth = L"EN";
inline constexpr std::wstring_view kAtFromTo = L"ATFROMTO";
inline constexpr std::wstring_view kFromAtTo = L"FROMATTO";
inline constexpr std::wstring_view kOn = L"ON";
inline constexpr std::wstring_view kFixed = L"!";
inline constexpr std::wstring_view kFree = L"*";
inline constexpr std::wstring_view kDefault = L"&";
}  // namespace word

}  // namespace vyn::ie::starnet
