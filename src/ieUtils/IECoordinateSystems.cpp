#include "ieUtils/IECoordinateSystems.h"

#include "ieUtils/detail/ProjHandles.h"

namespace vyn::ie::cs_utils {

namespace {

using Info = DexCoordinateSystemInfo;

// The object's own identifier, else the one EPSG's database matches with full confidence (a .prj's
// ESRI WKT names no authority).
CVynStringT<wchar_t> authorityCodeOf(PJ_CONTEXT* context, const PJ* crs) {
  const char* authority = proj_get_id_auth_name(crs, 0);
  const char* code = proj_get_id_code(crs, 0);
  if (authority != nullptr && code != nullptr)
    return detail::wideText(authority) + L":" + detail::wideText(code);
  int* confidence = nullptr;
  PJ_OBJ_LIST* matches = proj_identify(context, crs, "EPSG", nullptr, &confidence);
  CVynStringT<wchar_t> found;
  if (matches != nullptr && proj_list_get_count(matches) > 0 && confidence != nullptr &&
      confidence[0] == 100) {
    const detail::ObjectHandle match(proj_list_get(context, matches, 0));
    if (match && proj_get_id_code(match.get(), 0) != nullptr)
      found = L"EPSG:" + detail::wideText(proj_get_id_code(match.get(), 0));
  }
  proj_int_list_destroy(confidence);
  proj_list_destroy(matches);
  return found;
}

CVynStringT<wchar_t> datumNameOf(PJ_CONTEXT* context, const PJ* crs) {
  const detail::ObjectHandle horizontal = detail::horizontalPart(context, crs);
  if (!horizontal) return {};
  detail::ObjectHandle datum(proj_crs_get_datum(context, horizontal.get()));
  if (!datum) datum.reset(proj_crs_get_datum_ensemble(context, horizontal.get()));
  return datum ? detail::wideText(proj_get_name(datum.get())) : CVynStringT<wchar_t>();
}

}  // namespace

DexCrsDescription describeCrs(const CVynStringT<wchar_t>& definition) {
  DexCrsDescription description;
  if (definition.IsEmpty()) {
    description.error = L"no CRS given";
    return description;
  }
  const detail::ContextHandle context = detail::makeContext();
  const detail::ObjectHandle crs = detail::createCrs(context.get(), definition);
  if (!crs) {
    description.error = L"PROJ reads no coordinate reference system from \"" + definition + L"\"";
    return description;
  }
  description.valid = true;
  description.geographic = detail::isGeographic(context.get(), crs.get());
  description.withHeights = detail::hasHeights(crs.get());
  description.name = detail::wideText(proj_get_name(crs.get()));
  description.datumName = datumNameOf(context.get(), crs.get());
  description.authorityCode = authorityCodeOf(context.get(), crs.get());
  return description;
}

bool hasCrs(const DexCoordinateSystemInfo& info) noexcept {
  return !info.texts[Info::kHorizontalText].IsEmpty();
}

bool assignCrs(DexCoordinateSystemInfo& info, const CVynStringT<wchar_t>& horizontal,
               const CVynStringT<wchar_t>& vertical, CVynStringT<wchar_t>& error) {
  const DexCrsDescription description = describeCrs(horizontal);
  if (!description.valid) {
    error = description.error;
    return false;
  }
  if (!vertical.IsEmpty()) {
    const DexCrsDescription heights = describeCrs(vertical);
    if (!heights.valid) {
      error = heights.error;
      return false;
    }
  }
  info.texts[Info::kHorizontalText] =
      description.authorityCode.IsEmpty() ? horizontal : description.authorityCode;
  info.texts[Info::kVerticalText] = vertical;
  info.texts[Info::kNameText] = description.name;
  info.texts[Info::kSourceText] = CVynStringT<wchar_t>();
  info.texts[Info::kDatumText] = description.datumName;
  info.kind = description.geographic ? Info::kGeographicKind : Info::kDefaultKind;
  return true;
}

CVynStringT<wchar_t> crsSummary(const DexCoordinateSystemInfo& info) {
  if (!hasCrs(info)) return L"none";
  const CVynStringT<wchar_t>& horizontal = info.texts[Info::kHorizontalText];
  // A WKT text is too long for one line: its name stands for it.
  const bool longText = horizontal.GetLength() > 40;
  CVynStringT<wchar_t> line = longText ? CVynStringT<wchar_t>(L"WKT") : horizontal;
  if (!info.texts[Info::kNameText].IsEmpty()) line += L" (" + info.texts[Info::kNameText] + L")";
  if (!info.texts[Info::kVerticalText].IsEmpty()) line += L", heights " + info.texts[Info::kVerticalText];
  return line;
}

}  // namespace vyn::ie::cs_utils
