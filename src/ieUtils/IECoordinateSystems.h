#pragma once

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieObjects/IEDatasetProperties.h"

// Coordinate reference systems as the dataset's coordinate-system record keeps them (the use of its
// texts is documented beside DexCoordinateSystemInfo): what PROJ reads from a definition, and the
// record filled from one. Plug-ins that read or write a CRS and the tool share these helpers, so that
// every record names its CRS the same way.
namespace vyn::ie::cs_utils {

// What PROJ makes of a CRS definition.
struct DEX_API DexCrsDescription {
  VYN_CLASS_ALLOCATOR

  bool valid = false;        // PROJ reads a CRS from the definition
  bool geographic = false;   // its horizontal part is geographic (latitude and longitude)
  bool withHeights = false;  // compound, geographic 3D or geocentric
  CVynStringT<wchar_t> name;
  CVynStringT<wchar_t> datumName;      // of the horizontal part
  CVynStringT<wchar_t> authorityCode;  // "EPSG:25832" when PROJ names one for the definition
  CVynStringT<wchar_t> error;          // why the definition is not valid
};

// Reads definition (an authority code, "EPSG:4326+5773", WKT, PROJJSON, a PROJ string or a CRS name in
// PROJ's database). An empty or unreadable definition gives valid false and the reason in error.
DEX_API DexCrsDescription describeCrs(const CVynStringT<wchar_t>& definition);

// Whether the record names a horizontal CRS (its kHorizontalText is not empty).
DEX_API bool hasCrs(const DexCoordinateSystemInfo& info) noexcept;

// Fills info from a definition as a user gives it (--a_crs, a host's choice): kHorizontalText holds the
// authority code PROJ names for it, else the definition itself; kVerticalText holds vertical (may be
// empty); kNameText and kDatumText PROJ's names; kind becomes kGeographicKind for a geographic CRS and
// kDefaultKind otherwise. kSourceText is emptied: the CRS no longer comes from a file. False, with
// info unchanged and the reason in error, when PROJ reads no CRS from horizontal or from a non-empty
// vertical.
DEX_API bool assignCrs(DexCoordinateSystemInfo& info, const CVynStringT<wchar_t>& horizontal,
                       const CVynStringT<wchar_t>& vertical, CVynStringT<wchar_t>& error);

// One line for people: "EPSG:25832 (ETRS89 / UTM zone 32N), heights EPSG:5783", or "none".
DEX_API CVynStringT<wchar_t> crsSummary(const DexCoordinateSystemInfo& info);

}  // namespace vyn::ie::cs_utils
