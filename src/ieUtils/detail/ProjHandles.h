#pragma once

#include <proj.h>
#include <proj_experimental.h>

#include <memory>
#include <string>

#include "hostlibs/VynString.h"

// Owning handles of PROJ objects and the conversions between the library's wide texts and PROJ's UTF-8,
// for the coordinate reference system helpers and the transformation. Never installed: the public
// headers do not expose PROJ.
namespace vyn::ie::cs_utils::detail {

struct ContextRelease {
  void operator()(PJ_CONTEXT* context) const noexcept { proj_context_destroy(context); }
};
struct ObjectRelease {
  void operator()(PJ* object) const noexcept { proj_destroy(object); }
};
using ContextHandle = std::unique_ptr<PJ_CONTEXT, ContextRelease>;
using ObjectHandle = std::unique_ptr<PJ, ObjectRelease>;

// A context of its own (PROJ contexts are not shared between threads), with network access off so
// that a missing grid is reported rather than fetched, and with gridFolder searched before PROJ's own
// folders when it is not empty.
ContextHandle makeContext(const CVynStringT<wchar_t>& gridFolder = {});

// The CRS a text names (an authority code, "EPSG:4326+5773", WKT, PROJJSON, a PROJ string or a name
// in PROJ's database); null when PROJ reads no CRS from it.
ObjectHandle createCrs(PJ_CONTEXT* context, const CVynStringT<wchar_t>& text);

// The wide text of a UTF-8 text PROJ answered (null gives an empty text).
CVynStringT<wchar_t> wideText(const char* utf8);

// PROJ's last error on context, as a text ("unknown error" when it has none).
CVynStringT<wchar_t> lastError(PJ_CONTEXT* context);

// Whether crs is geographic (2D or 3D), also as the horizontal part of a compound CRS.
bool isGeographic(PJ_CONTEXT* context, const PJ* crs);

// Whether crs carries heights: a compound CRS, a geographic 3D or a geocentric CRS.
bool hasHeights(const PJ* crs);

// The horizontal part of crs: the first part of a compound CRS, the 2D form of a geographic 3D CRS,
// otherwise a clone of crs.
ObjectHandle horizontalPart(PJ_CONTEXT* context, const PJ* crs);

}  // namespace vyn::ie::cs_utils::detail
