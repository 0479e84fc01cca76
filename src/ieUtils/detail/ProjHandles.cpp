#include "ieUtils/detail/ProjHandles.h"

#include <vector>

namespace vyn::ie::cs_utils::detail {

ContextHandle makeContext(const CVynStringT<wchar_t>& gridFolder) {
  ContextHandle context(proj_context_create());
  if (!context) return context;
  proj_context_set_enable_network(context.get(), 0);
  proj_log_level(context.get(), PJ_LOG_NONE);
  if (gridFolder.IsEmpty()) return context;
  // Setting search paths replaces PROJ's own, so they are listed after the caller's folder.
  const std::string folder = vyn_text::toUtf8(gridFolder.view());
  std::vector<std::string> paths{folder};
  const PJ_INFO info = proj_info();
  for (std::size_t i = 0; i < info.path_count; ++i) {
    if (info.paths[i] != nullptr) paths.emplace_back(info.paths[i]);
  }
  std::vector<const char*> pointers;
  pointers.reserve(paths.size());
  for (const std::string& path : paths)
    pointers.push_back(path.c_str());
  proj_context_set_search_paths(context.get(), static_cast<int>(pointers.size()), pointers.data());
  return context;
}

ObjectHandle createCrs(PJ_CONTEXT* context, const CVynStringT<wchar_t>& text) {
  if (context == nullptr || text.IsEmpty()) return nullptr;
  ObjectHandle object(proj_create(context, vyn_text::toUtf8(text.view()).c_str()));
  if (!object || proj_is_crs(object.get()) == 0) return nullptr;
  return object;
}

CVynStringT<wchar_t> wideText(const char* utf8) {
  return utf8 == nullptr ? CVynStringT<wchar_t>() : CVynStringT<wchar_t>(utf8, 65001);
}

CVynStringT<wchar_t> lastError(PJ_CONTEXT* context) {
  const int code = proj_context_errno(context);
  const char* text = code == 0 ? nullptr : proj_context_errno_string(context, code);
  return text == nullptr ? CVynStringT<wchar_t>(L"unknown error") : wideText(text);
}

bool isGeographic(PJ_CONTEXT* context, const PJ* crs) {
  if (crs == nullptr) return false;
  const ObjectHandle horizontal = horizontalPart(context, crs);
  if (!horizontal) return false;
  const PJ_TYPE type = proj_get_type(horizontal.get());
  return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
}

bool hasHeights(const PJ* crs) {
  if (crs == nullptr) return false;
  const PJ_TYPE type = proj_get_type(crs);
  return type == PJ_TYPE_COMPOUND_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS || type == PJ_TYPE_GEOCENTRIC_CRS;
}

ObjectHandle horizontalPart(PJ_CONTEXT* context, const PJ* crs) {
  if (crs == nullptr) return nullptr;
  const PJ_TYPE type = proj_get_type(crs);
  if (type == PJ_TYPE_COMPOUND_CRS) return ObjectHandle(proj_crs_get_sub_crs(context, crs, 0));
  if (type == PJ_TYPE_GEOGRAPHIC_3D_CRS) return ObjectHandle(proj_crs_demote_to_2D(context, nullptr, crs));
  return ObjectHandle(proj_clone(context, crs));
}

}  // namespace vyn::ie::cs_utils::detail
