#pragma once

#include <string_view>

#include "ieDefinitions/IEFormats.h"

namespace vyn::ie::families {
struct FormatFamily;
}

// The commands and words of the field book (.fbk, the survey command language of civil design
// programs, also written by Carlson SurvPC/SurvCE) that its importer and exporter share.
//
// One command per line, words separated by blanks, descriptions in double quotes:
//   JOB name                 UNITS METER|FOOT DMS|DEG|GRAD     HORIZ ANGLE RIGHT|LEFT
//   VERT ANGLE ZENITH|VERTICAL                                 NEZ point north east [height] ["description"]
//   STN point [instrument height] ["description"]              BS point [circle reading]
//   AZ station point azimuth                                   PRISM target height
//   F1|F2|AD VA point circle slope zenith ["description"]      (also VD: circle slope height difference;
//                                                                HD: circle horizontal height difference)
//   ! note
namespace vyn::ie::fbk {

// The field-book family of the shipped plug-ins (FbkFamily.cpp).
extern const families::FormatFamily kFamily;

// "Field Book (*.fbk)" of the registry (both ways).
inline constexpr const wchar_t* kFieldBookFormatId = L"{F41A9CD9-CAE3-4C37-B16E-934A5DDC5EBE}";

namespace command {
inline constexpr std::wstring_view kJob = L"JOB";
inline constexpr std::wstring_view kUnits = L"UNITS";
inline constexpr std::wstring_view kHorizontal = L"HORIZ";
inline constexpr std::wstring_view kVertical = L"VERT";
inline constexpr std::wstring_view kPoint = L"NEZ";
inline constexpr std::wstring_view kStation = L"STN";
inline constexpr std::wstring_view kBacksight = L"BS";
inline constexpr std::wstring_view kAzimuth = L"AZ";
inline constexpr std::wstring_view kPrism = L"PRISM";
inline constexpr std::wstring_view kFaceLeft = L"F1";
inline constexpr std::wstring_view kFaceRight = L"F2";
inline constexpr std::wstring_view kAngleDistance = L"AD";
inline constexpr std::wstring_view kComment = L"!";
inline constexpr std::wstring_view kNote = L"NOTE";
// Commands of the office program (atmosphere, figures) that carry no observation.
inline constexpr std::wstring_view kPassedOver[] = {L"TEMP", L"PRESS", L"ATMOS", L"CR",   L"PPM",   L"SCALE",
                                                    L"BEG",  L"BEGIN", L"END",   L"CONT", L"CLOSE", L"C3",
                                                    L"MCS",  L"MCE",   L"PC",    L"PT"};
}  // namespace command

namespace word {
inline constexpr std::wstring_view kSlopeForm = L"VA";
inline constexpr std::wstring_view kDifferenceForm = L"VD";
inline constexpr std::wstring_view kLevelForm = L"HD";
inline constexpr std::wstring_view kMeters[] = {L"METER", L"METERS", L"METRE", L"METRES", L"M"};
inline constexpr std::wstring_view kFeet[] = {L"FOOT", L"FEET", L"FT"};
inline constexpr std::wstring_view kPacked = L"DMS";
inline constexpr std::wstring_view kGrads[] = {L"GRAD", L"GRADS", L"GON", L"GONS"};
inline constexpr std::wstring_view kDegrees[] = {L"DEG", L"DEGREES", L"DD"};
inline constexpr std::wstring_view kLeft = L"LEFT";
inline constexpr std::wstring_view kFromHorizon = L"VERTICAL";
}  // namespace word

}  // namespace vyn::ie::fbk
