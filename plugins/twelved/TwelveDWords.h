#pragma once

#include "ieDefinitions/IEResult.h"

namespace vyn::ie::families {
struct FormatFamily;
}

// The words of 12d ASCII (.12da), the text exchange format of the 12d Model road and civil design
// program, as this family reads and writes them:
//
//   // a comment to the end of the line            /* a comment over lines */
//   null -999                                       the value that marks a null height
//   model "Design" {                                strings and tins of one model (a layer)
//     string super {                                 a super string (also 2d, 3d, 4d, point)
//       name "CL"  colour red  chainage 0  breakline line  style "1"  closed 1
//       data_3d { x y z   ... }                      one vertex a line; z null: no height
//       data_2d { x y   ... }   z 12.5               plan vertices, one height for all
//       radius_data { r ... }  major_data { 0 ... }   arc of each segment (0: straight)
//     }
//     tin { name "Ground"  points { x y z ... }  triangles { a b c ... } }
//   }
//
// x is the easting and y the northing. One statement a line: a keyword and its values, or a keyword
// opening a block with "{"; "}" on a line of its own or at its end closes it. A model without a block
// ("model "Design"" alone) holds for the strings that follow it.
namespace vyn::ie::twelved {

// The family of 12d ASCII in the shipped plug-ins (TwelveDFamily.cpp).
extern const families::FormatFamily kFamily;

// One registry GUID for an import row and an export row, both named "12DAParser".
inline constexpr const wchar_t* kFormatId = L"{475DE52E-6D40-40D7-8FAB-F41676AA6E7A}";

// An import that left out statements it does not know or could not read (counted in a note).
inline constexpr EDexResult kResultSkipped = static_cast<EDexResult>(23);
// The statements left out that are traced one by one; the rest are counted.
inline constexpr int kTracedProblems = 10;

// The null height of a file that names none.
inline constexpr double kDefaultNull = -999.0;

namespace word {
inline constexpr const wchar_t* kModel = L"model";
inline constexpr const wchar_t* kString = L"string";
inline constexpr const wchar_t* kTin = L"tin";
inline constexpr const wchar_t* kNull = L"null";
inline constexpr const wchar_t* kName = L"name";
inline constexpr const wchar_t* kColour = L"colour";
inline constexpr const wchar_t* kChainage = L"chainage";
inline constexpr const wchar_t* kBreakline = L"breakline";
inline constexpr const wchar_t* kStyle = L"style";
inline constexpr const wchar_t* kClosed = L"closed";
inline constexpr const wchar_t* kLevel = L"z";
inline constexpr const wchar_t* kData = L"data";
inline constexpr const wchar_t* kData2d = L"data_2d";
inline constexpr const wchar_t* kData3d = L"data_3d";
inline constexpr const wchar_t* kRadii = L"radius_data";
inline constexpr const wchar_t* kMajors = L"major_data";
inline constexpr const wchar_t* kPoints = L"points";
inline constexpr const wchar_t* kTriangles = L"triangles";
inline constexpr const wchar_t* kOpen = L"{";
inline constexpr const wchar_t* kClose = L"}";
// String types.
inline constexpr const wchar_t* kSuper = L"super";
inline constexpr const wchar_t* k2d = L"2d";
inline constexpr const wchar_t* k3d = L"3d";
inline constexpr const wchar_t* k4d = L"4d";
inline constexpr const wchar_t* kPoint = L"point";
// Breakline kinds.
inline constexpr const wchar_t* kLine = L"line";
}  // namespace word

// The colour names this family reads and writes, with their colour (red in the low byte). Another
// name, or a number, is kept as nothing.
struct NamedColour {
  const wchar_t* name;
  unsigned long color;
};
inline constexpr NamedColour kColours[] = {
    {L"black", 0x000000}, {L"red", 0x0000FF},     {L"green", 0x00FF00}, {L"yellow", 0x00FFFF},
    {L"blue", 0xFF0000},  {L"magenta", 0xFF00FF}, {L"cyan", 0xFFFF00},  {L"white", 0xFFFFFF},
};

}  // namespace vyn::ie::twelved
