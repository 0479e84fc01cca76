#pragma once

#include "GdalWords.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IExporter.h"

namespace vyn::ie::gdal {

// Writes the container's current dataset through GDAL:
//  - shapefile: one layer per kind of geometry (3D points with text labels, 3D line strings, 3D
//    polygons), in the file named when the dataset has one kind, else in <name>_points.shp,
//    <name>_lines.shp and <name>_areas.shp beside it; all of them in one zip when the name ends in
//    ".zip". UTF-8 fields with a .cpg; the .prj from the dataset's coordinate system;
//  - DBF: the points as a table of NAME, NORTHING, EASTING, HEIGHT, CODE, LAYER, NOTES (and the attribute
//  fields);
//  - MapInfo MIF or TAB: one layer of every kind, 2D (heights in HEIGHT and HEIGHTS fields), text
//    labels as MapInfo texts, pens and symbols in the colour of the object or its layer, TAB bounds
//    from the data's extent.
// Points carry NAME, CODE (the full code text), LAYER, NOTES and one field per attribute of their
// codes; lines and areas NAME, CODE and LAYER. Arcs are stroked (kChordTolerance). Objects of other
// kinds are counted in the notes (kResultNotWritten).
//
// Results: DEX_RESULT_OK; kResultNotWritten; DEX_RESULT_FILE_ERROR when the user refuses to overwrite
// a file or GDAL cannot create one; DEX_RESULT_STOPPED on the stop flag (the files are removed).
class GdalExporter final : public DexExporterImpl {
 public:
  VYN_CLASS_ALLOCATOR

  GdalExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);
  ~GdalExporter() override;

 protected:
  int getNumberOfSteps() override { return 1; }
  bool singleStep() override;
};

}  // namespace vyn::ie::gdal
