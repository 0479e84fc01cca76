#pragma once

#include "GdalWords.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IImporter.h"

namespace vyn::ie::gdal {

// Reads a GIS file through GDAL into the container's current dataset: every layer of the file (every
// shapefile of a .zip), every feature, each geometry as the nearest model object:
//  - a point as a design point (POINTS or POINT_LISTS), or as a text label when the feature has a text
//    (a TEXT field, a DGN text element, a MapInfo text);
//  - a line string as a polyline, each ring of a polygon as an area (holes as further areas) (LINES);
//  - multi-geometries and collections split into their parts; curves as GDAL strokes them.
// Fields: NAME, CODE, LAYER, NOTES, TEXT, HEIGHT and HEIGHTS back to their members (a height field
// gives the height a 2D file has no place for); NORTHING and EASTING give a DBF row its position. A
// field named after an attribute of the object's codes is held by the code text; any other field goes
// into the notes (of a point, of a line's first vertex) as "name=value". DGN: the level names the
// layer and the colour index gives the object its colour. MapInfo: a pen or symbol colour colours a
// layer the run creates. The coordinate system comes from the .prj (or the MapInfo header).
//
// Results: DEX_RESULT_OK; kResultSkipped when features without a geometry the model holds were left
// out (counted); DEX_RESULT_FILE_ERROR when the file is missing; DEX_RESULT_WRONG_FORMAT when GDAL
// cannot read it as the format (a corrupt header, a shapefile without its index, a zip without
// shapefiles), with GDAL's reason in the notes; DEX_RESULT_STOPPED on the stop flag, keeping what was
// read.
class GdalImporter final : public DexImporterImpl {
 public:
  VYN_CLASS_ALLOCATOR

  GdalImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);
  ~GdalImporter() override;

 protected:
  EDexResult doImport() override;
};

// The remark of an import that left features out.
inline constexpr EDexResult kResultSkipped = static_cast<EDexResult>(23);

// The format a registry row names, for the family's factories.
EFormat formatOf(const DexFormat* format, const CVynStringT<wchar_t>& fileName);

}  // namespace vyn::ie::gdal
