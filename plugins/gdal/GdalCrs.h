#pragma once

#include <memory>
#include <string>

#include "ieObjects/IEDatasetProperties.h"

class OGRSpatialReference;

// A dataset's coordinate system and GDAL's spatial references, both ways.
//
// Read: the horizontal text is "EPSG:<code>" when GDAL identifies the system, else its WKT; the name
// text is the system's name; the source text is the definition as the file stated it (a .prj's text);
// the kind is geographic for a geographic system. Write: a system is made from the source text when
// there is one, else from the horizontal text (a shapefile's .prj is then written by GDAL in ESRI's
// words, and replaced by the source text verbatim when there is one).
namespace vyn::ie::gdal {

struct SpatialRefReleaser {
  void operator()(OGRSpatialReference* srs) const;
};
using SpatialRefPtr = std::unique_ptr<OGRSpatialReference, SpatialRefReleaser>;

// The record of a spatial reference; sourceText (may be empty) is kept verbatim.
cs_utils::DexCoordinateSystemInfo coordinateSystemOf(const OGRSpatialReference& srs,
                                                     const std::string& sourceText);

// The spatial reference the record names, with x east and y north; null when it names none or GDAL
// cannot make one of it.
SpatialRefPtr spatialRefOf(const cs_utils::DexCoordinateSystemInfo& info);

}  // namespace vyn::ie::gdal
