#pragma once

#include <string_view>

#include "ieDefinitions/IEFormats.h"
#include "ieDefinitions/IEResult.h"

namespace vyn::ie::families {
struct FormatFamily;
}

// The records and comment words of Nikon RAW (version 2.00), written by Nikon, Spectra Precision and
// Trimble M3 total stations: comma-separated fields, the record's kind first, empty fields kept.
//
//   CO,Angle Units: DDDMMSS          a comment; those of the header state the units and orders
//   MP,P2,,4522045.000,412350.500,105.500,CODE   a point: name, (id), three coordinates, code
//   ST,ST1,,P2,,1.552,0.0000,0.0000  a set-up: station, (id), backsight, (id), instrument height,
//                                    backsight azimuth, backsight circle reading
//   F1,,1.700,,0.0004,,08:27:58      a face-one (F2: face-two) sight: target, target height, slope
//                                    distance, horizontal angle, vertical angle, time; right after a
//                                    set-up, its backsight (the target may be left empty)
//   SS,101,1.700,63.214,78.4113,91.0656,08:28:30,TREE   a side shot: the same and a code
//   CP,K1,,1.700,63.214,78.4113,91.0656,08:28:30,CODE   a shot to a control point (with an id field)
//   SO,1001,1000,1.700,63.214,78.4113,91.0656,08:28:30 a stake-out shot: staked point, design point
namespace vyn::ie::nikon {

// The Nikon family of the shipped plug-ins (NikonFamily.cpp).
extern const families::FormatFamily kFamily;

// "Nikon AP800 Files (*.ap8; *.raw)" of the registry (import).
inline constexpr const wchar_t* kNikonFormatId = L"{65FF3923-865D-4CC0-BC7E-8699E31BE4DC}";

// The remark of an import that left records or fields out.
inline constexpr EDexResult kResultRecordsSkipped = static_cast<EDexResult>(23);
inline constexpr int kTracedProblems = 10;

inline constexpr std::wstring_view kHeaderComment = L"Nikon RAW data format";

namespace record {
inline constexpr std::wstring_view kComment = L"CO";
inline constexpr std::wstring_view kStation = L"ST";
inline constexpr std::wstring_view kFaceOne = L"F1";
inline constexpr std::wstring_view kFaceTwo = L"F2";
inline constexpr std::wstring_view kSideShot = L"SS";
inline constexpr std::wstring_view kControlShot = L"CP";
inline constexpr std::wstring_view kStakeout = L"SO";
// Coordinate records: uploaded, manual, computed, resection result, and two more seen in files.
inline constexpr std::wstring_view kCoordinateRecords[] = {L"UP", L"MP", L"CC", L"RE", L"MC", L"UC"};
// A record starting with this was superseded in the field (a re-measured shot).
inline constexpr wchar_t kSupersededMark = L'*';
}  // namespace record

// The header's comment words ("Dist Units: Metres") and their values, compared without case.
namespace comment {
inline constexpr std::wstring_view kDistanceUnits = L"Dist Units";
inline constexpr std::wstring_view kAngleUnits = L"Angle Units";
inline constexpr std::wstring_view kZeroVa = L"Zero VA";
inline constexpr std::wstring_view kCoordOrder = L"Coord Order";
// Trimble M3 files without set-up records carry the heights in "TI INPUT th 1.600 m ih 1.500 m".
inline constexpr std::wstring_view kInputMark = L"INPUT";
inline constexpr std::wstring_view kTargetHeight = L"th";
inline constexpr std::wstring_view kInstrumentHeight = L"ih";
}  // namespace comment

enum class EAngleUnit { DDDMMSS, GONS, DEGREES, MILS };
enum class EZeroVa { ZENITH, HORIZON };
enum class ECoordOrder { NEZ, ENZ };

}  // namespace vyn::ie::nikon
