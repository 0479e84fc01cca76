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
// there is one, else from the horizontal text.
namespace vyn::ie::gdal {

struct SpatialRefReleaser {
  void operator()(OGRSpatialReference* srs) const;
};
using SpatialRefPtr = std::unique_ptr<OGRSpatialReference, SpatialRefReleaser>;

// The record of a spatial reference; sourceText (may be empty) is kept verbatim.
cs_utils::DexCoordinateSystemInfo coordinateSystemOf(const OGRSpatialReference& srs,
                                                     const std::string& sourceText);

// The record of a .prj's text; false (record untouched) when GDAL cannot read it.
bool readPrj(const std::string& prjText, cs_utils::DexCoordinateSystemInfo& info);

// The spatial reference the record names, with x east and y north; null when it names none or GDAL
// cannot make one of it.
SpatialRefPtr spatialRefOf(const cs_utils::DexCoordinateSystemInfo& info);

// The text of a .prj for the record: the source text verbatim when it is one, else the system in
// ESRI's WKT; empty when the record names no system.
std::string prjTextOf(const cs_utils::DexCoordinateSystemInfo& info);

}  // namespace vyn::ie::gdal
