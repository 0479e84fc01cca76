#pragma once

#include <string_view>

namespace vyn::ie::families {
struct FormatFamily;
}

// The words of the GIS formats this family reads and writes through GDAL's vector drivers: ESRI
// shapefiles (alone or zipped), their attribute tables (DBF), MapInfo MIF and TAB, and MicroStation 95
// (ISFF, DGN v7) designs.
//
// The fields a written feature carries, and the ones a read feature gives back to the model:
//
//   NAME      the object's name                     CODE     its codes as one text ("TREE;Girth=0.8")
//   LAYER     the model layer's name                NOTES    a point's notes
//   TEXT      a text label's text (shapefile)       HEIGHT   a point's height (MapInfo: no Z)
//   HEIGHTS   a line's vertex heights (MapInfo)     NORTHING / EASTING  a point's position (DBF)
//
// and one field per attribute of the objects' codes. Names are cut to the format's limit (10
// characters in a DBF, 31 in MapInfo) and kept apart by a numbered tail.
namespace vyn::ie::gdal {

// The families of the GDAL module (GdalFamily.cpp): shapefiles and DBF, DGN, MapInfo.
extern const families::FormatFamily kShapeFamily;
extern const families::FormatFamily kDgnFamily;
extern const families::FormatFamily kMapInfoFamily;

// The registry rows.
inline constexpr const wchar_t* kShapeId = L"{79241EB7-2DDB-4fbf-A677-8E0DB4DF8204}";
inline constexpr const wchar_t* kDbfId = L"{8AB2AD31-D5BF-4F40-8C1A-2BD0BDB2557D}";
inline constexpr const wchar_t* kMifId = L"{C144E2ED-E0F1-4b21-ACEC-9D5FB675621A}";
inline constexpr const wchar_t* kTabId = L"{C03C6099-8ED6-402A-9565-CBEBC783B5A1}";
inline constexpr const wchar_t* kDgnId = L"{CB717EAE-DEC6-4AC9-B4DC-F2D5775B4078}";

// The plug-in module that links GDAL and serves these formats for the libraries the registry names,
// loaded on the first run of one of them (GisBridge.h).
inline constexpr const wchar_t* kGdalModule = L"GisParsers";

// The formats as GDAL knows them.
enum class EFormat { SHAPE, DBF, MIF, TAB, DGN };

namespace field {
inline constexpr const char* kName = "NAME";
inline constexpr const char* kCode = "CODE";
inline constexpr const char* kLayer = "LAYER";
inline constexpr const char* kNotes = "NOTES";
inline constexpr const char* kText = "TEXT";
inline constexpr const char* kHeight = "HEIGHT";
inline constexpr const char* kHeights = "HEIGHTS";
inline constexpr const char* kNorthing = "NORTHING";
inline constexpr const char* kEasting = "EASTING";
// The fixed fields of a DGN element.
inline constexpr const char* kDgnLevel = "Level";
inline constexpr const char* kDgnText = "Text";
}  // namespace field

// Field limits: the longest name and the widest text field.
inline constexpr std::size_t kDbfNameLength = 10;
inline constexpr std::size_t kMapInfoNameLength = 31;
inline constexpr int kTextWidth = 254;

// Arcs and bulges become vertices no farther than this from the arc (meters): these formats hold no
// arcs.
inline constexpr double kChordTolerance = 0.001;

// MapInfo TAB keeps integer coordinates scaled to the layer bounds: the bounds are the data's extent
// widened by this margin (meters) on each side.
inline constexpr double kBoundsMargin = 1000.0;

// The notes between two "name=value" items of fields the model has no member for.
inline constexpr std::wstring_view kNotesSeparator = L"; ";

// The layers of a written shapefile, after the output file's name: "<name>_points" and so on when the
// data has more than one kind of geometry, the output name itself when it has one.
inline constexpr const char* kPointsSuffix = "_points";
inline constexpr const char* kLinesSuffix = "_lines";
inline constexpr const char* kAreasSuffix = "_areas";

}  // namespace vyn::ie::gdal
