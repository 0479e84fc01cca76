#pragma once

#include "ieDefinitions/IEResult.h"

namespace vyn::ie::families {
struct FormatFamily;
}

// The words of KOF ("koordinatfil"), the Norwegian coordinate file of road and civil design, as this
// family reads and writes them. One record a line, its kind in the columns after a leading blank:
//
//   -05 PPPPPPPPPP KKKKKKKK XXXXXXXX.XXX YYYYYYY.YYY ZZZZ.ZZZ     a comment (here the column ruler)
//    00 Oppdrag ...                                              header and job records
//   .PUNKT                                                       a section mark
//    05 P1         8300     6650000.000  500000.000   12.345      a point: name, code, north, east, height
//    09_91                                                       a line begins: the points after it
//    09_92                                                       the line before goes on
//    09_96                                                       the line ends closed: a polygon
//    09_99                                                       the line ends
//
// A point record is read by its fixed columns (name 10 characters from column 5, code 8 from column
// 16, north 12 from 25, east 11 from 38, height 8 from 50), or, when its values do not stand there,
// by blanks: its last two or three numbers are the coordinates, the words before them name and code.
// The height -500 marks a point without height.
namespace vyn::ie::kof {

// The family of KOF in the shipped plug-ins (KofFamily.cpp).
extern const families::FormatFamily kFamily;

// The two-way KOF row of the registry (points, lines, point lists).
inline constexpr const wchar_t* kFormatId = L"{D2D888B5-8014-45AE-8732-B637A2EA39A3}";

// An import that left out records it could not read (counted in a note).
inline constexpr EDexResult kResultSkipped = static_cast<EDexResult>(23);
inline constexpr int kTracedProblems = 10;

inline constexpr double kNoHeight = -500.0;

namespace record {
inline constexpr const wchar_t* kHeader = L"00";
inline constexpr const wchar_t* kJob = L"01";
inline constexpr const wchar_t* kPoint = L"05";
inline constexpr const wchar_t* kLineControl = L"09";
inline constexpr const wchar_t kComment = L'-';
inline constexpr const wchar_t kSection = L'.';  // a section mark (".PUNKT"), read over
}  // namespace record

// The codes of a line control record ("09_91").
namespace control {
inline constexpr int kBegin = 91;
inline constexpr int kGoOn = 92;
inline constexpr int kClose = 96;
inline constexpr int kEnd = 99;
}  // namespace control

// The fixed columns of a point record: where each value starts and how wide it is.
struct Column {
  int start;
  int width;
};
inline constexpr Column kName{4, 10};
inline constexpr Column kCode{15, 8};
inline constexpr Column kNorth{24, 12};
inline constexpr Column kEast{37, 11};
inline constexpr Column kHeight{49, 8};

// The column ruler a written file starts with.
inline constexpr const wchar_t* kRuler = L"-05 PPPPPPPPPP KKKKKKKK XXXXXXXX.XXX YYYYYYY.YYY ZZZZ.ZZZ";

}  // namespace vyn::ie::kof
