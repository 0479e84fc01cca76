#include "GdalCrs.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

#include "hostlibs/VynString.h"

namespace vyn::ie::gdal {

namespace {

using Info = cs_utils::DexCoordinateSystemInfo;

// Matches below this confidence (of 100) are not taken as the system's code.
constexpr int kSureMatch = 90;

CVynStringT<wchar_t> wide(const char* text) {
  return CVynStringT<wchar_t>(text == nullptr ? "" : text, vyn_text::CP_UTF8);
}

std::string wktOf(const OGRSpatialReference& srs, const char* const* options) {
  char* text = nullptr;
  if (srs.exportToWkt(&text, options) != OGRERR_NONE) {
    CPLFree(text);
    return {};
  }
  std::string wkt(text);
  CPLFree(text);
  return wkt;
}

std::string epsgOf(const OGRSpatialReference& srs) {
  const char* authority = srs.GetAuthorityName(nullptr);
  const char* code = srs.GetAuthorityCode(nullptr);
  return authority != nullptr && code != nullptr && EQUAL(authority, "EPSG") ? std::string("EPSG:") + code
                                                                             : std::string();
}

// "EPSG:<code>" of the system itself, or of the one EPSG system GDAL is sure matches it (other
// authorities' names of the same system aside); empty otherwise.
std::string epsgCodeOf(const OGRSpatialReference& srs) {
  std::string found = epsgOf(srs);
  if (!found.empty()) return found;
  int count = 0;
  int* confidences = nullptr;
  OGRSpatialReferenceH* matches = srs.FindMatches(nullptr, &count, &confidences);
  int sure = 0;
  for (int i = 0; i < count; ++i) {
    const std::string code =
        confidences[i] >= kSureMatch ? epsgOf(*OGRSpatialReference::FromHandle(matches[i])) : "";
    if (code.empty()) continue;
    found = code;
    ++sure;
  }
  OSRFreeSRSArray(matches);
  CPLFree(confidences);
  return sure == 1 ? found : std::string();
}

}  // namespace

void SpatialRefReleaser::operator()(OGRSpatialReference* srs) const {
  if (srs != nullptr) srs->Release();
}

Info coordinateSystemOf(const OGRSpatialReference& srs, const std::string& sourceText) {
  Info info;
  const std::string code = epsgCodeOf(srs);
  info.texts[Info::kHorizontalText] = wide(code.empty() ? wktOf(srs, nullptr).c_str() : code.c_str());
  info.texts[Info::kNameText] = wide(srs.GetName());
  info.texts[Info::kSourceText] = wide(sourceText.c_str());
  if (const char* datum = srs.GetAttrValue("DATUM")) info.texts[Info::kDatumText] = wide(datum);
  if (srs.IsGeographic()) info.kind = Info::kGeographicKind;
  return info;
}

SpatialRefPtr spatialRefOf(const Info& info) {
  for (const int slot : {Info::kSourceText, Info::kHorizontalText}) {
    const std::string text = vyn_text::toUtf8(info.texts[slot].view());
    if (text.empty()) continue;
    SpatialRefPtr srs(new OGRSpatialReference());
    srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (srs->SetFromUserInput(text.c_str()) == OGRERR_NONE) return srs;
  }
  return nullptr;
}

}  // namespace vyn::ie::gdal
