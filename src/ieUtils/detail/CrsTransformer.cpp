#include "ieUtils/detail/CrsTransformer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vyn::ie::cs_utils::detail {

namespace {

using Info = DexCoordinateSystemInfo;

constexpr double kProjectedStep = 1.0;    // metres
constexpr double kGeographicStep = 1e-5;  // degrees, about a metre
constexpr std::wstring_view kAxisSwapFirst = L"axis order change (2D) + ";
constexpr std::wstring_view kAxisSwapLast = L" + axis order change (2D)";

bool transformed(const PJ_COORD& coord) {
  return std::isfinite(coord.v[0]) && std::isfinite(coord.v[1]) && coord.v[0] != HUGE_VAL;
}

// Conversions (map projections, axis changes) are exact; PROJ states no accuracy for them.
bool isConversionOnly(PJ_CONTEXT* context, const PJ* operation) {
  const PJ_TYPE type = proj_get_type(operation);
  if (type == PJ_TYPE_CONVERSION) return true;
  if (type != PJ_TYPE_CONCATENATED_OPERATION) return false;
  const int steps = proj_concatoperation_get_step_count(context, operation);
  for (int i = 0; i < steps; ++i) {
    const ObjectHandle step(proj_concatoperation_get_step(context, operation, i));
    if (!step || !isConversionOnly(context, step.get())) return false;
  }
  return true;
}

// The operation's name without the axis swaps that the model's axis order adds.
std::wstring readableName(const char* utf8) {
  std::wstring name(wideText(utf8).view());
  if (name.starts_with(kAxisSwapFirst)) name.erase(0, kAxisSwapFirst.size());
  if (name.ends_with(kAxisSwapLast)) name.erase(name.size() - kAxisSwapLast.size());
  return name;
}

}  // namespace

ObjectHandle CrsTransformer::sideCrs(const DexCoordinateSystemInfo& info, CVynStringT<wchar_t>& error) {
  const CVynStringT<wchar_t>& horizontalText = info.texts[Info::kHorizontalText];
  ObjectHandle horizontal = createCrs(context_.get(), horizontalText);
  if (!horizontal) {
    error = L"PROJ reads no coordinate reference system from \"" + horizontalText + L"\"";
    return nullptr;
  }
  const CVynStringT<wchar_t>& verticalText = info.texts[Info::kVerticalText];
  if (verticalText.IsEmpty() || hasHeights(horizontal.get())) return horizontal;
  const ObjectHandle vertical = createCrs(context_.get(), verticalText);
  if (!vertical) {
    error = L"PROJ reads no vertical reference system from \"" + verticalText + L"\"";
    return nullptr;
  }
  const std::string name =
      std::string(proj_get_name(horizontal.get())) + " + " + proj_get_name(vertical.get());
  return ObjectHandle(
      proj_create_compound_crs(context_.get(), name.c_str(), horizontal.get(), vertical.get()));
}

ObjectHandle CrsTransformer::transformation(const PJ* source, const PJ* target, bool allowBallpark) {
  const char* const options[] = {allowBallpark ? "ALLOW_BALLPARK=YES" : "ALLOW_BALLPARK=NO", nullptr};
  const ObjectHandle raw(proj_create_crs_to_crs_from_pj(context_.get(), source, target, nullptr, options));
  if (!raw) return nullptr;
  return ObjectHandle(proj_normalize_for_visualization(context_.get(), raw.get()));
}

bool CrsTransformer::open(const DexCoordinateSystemInfo& source, const DexCoordinateSystemInfo& target,
                          const CVynStringT<wchar_t>& gridFolder, CVynStringT<wchar_t>& error) {
  context_ = makeContext(gridFolder);
  if (!context_) {
    error = L"PROJ could not be set up";
    return false;
  }
  source_ = sideCrs(source, error);
  if (!source_) return false;
  target_ = sideCrs(target, error);
  if (!target_) return false;
  withHeights_ = hasHeights(source_.get()) && hasHeights(target_.get());
  if (!withHeights_) {
    source_ = horizontalPart(context_.get(), source_.get());
    target_ = horizontalPart(context_.get(), target_.get());
  }
  sourceGeographic_ = isGeographic(context_.get(), source_.get());
  targetGeographic_ = isGeographic(context_.get(), target_.get());
  exact_ = transformation(source_.get(), target_.get(), false);
  anything_ = transformation(source_.get(), target_.get(), true);
  if (exact_ || anything_) return true;
  error = L"PROJ finds no transformation from " + wideText(proj_get_name(source_.get())) + L" to " +
          wideText(proj_get_name(target_.get())) + L": " + lastError(context_.get());
  return false;
}

CrsTransformer::Outcome CrsTransformer::transform(double& x, double& y, double& z, bool useBallpark) {
  const PJ_COORD in = proj_coord(y, x, withHeights_ ? z : 0.0, HUGE_VAL);
  for (PJ* candidate : {exact_.get(), anything_.get()}) {
    if (candidate == nullptr) continue;
    proj_errno_reset(candidate);
    const PJ_COORD out = proj_trans(candidate, PJ_FWD, in);
    if (!transformed(out)) continue;
    last_ = candidate;
    const bool ballpark = candidate != exact_.get();
    if (ballpark && !useBallpark) return BALLPARK_ONLY;
    x = out.v[1];
    y = out.v[0];
    if (withHeights_) z = out.v[2];
    return ballpark ? BALLPARK_ONLY : TRANSFORMED;
  }
  last_ = nullptr;
  return FAILED;
}

LocalDistortion CrsTransformer::distortionAt(double x, double y) {
  const double step = sourceGeographic_ ? kGeographicStep : kProjectedStep;
  std::array<std::array<double, 3>, 3> at{{{x, y, 0.0}, {x + step, y, 0.0}, {x, y + step, 0.0}}};
  for (auto& position : at) {
    if (transform(position[0], position[1], position[2], true) == FAILED) return {};
  }
  // The Jacobian in the model's (north, east) order, per source unit.
  const double a = (at[1][0] - at[0][0]) / step;
  const double b = (at[2][0] - at[0][0]) / step;
  const double c = (at[1][1] - at[0][1]) / step;
  const double d = (at[2][1] - at[0][1]) / step;
  // Singular values of a 2x2 matrix in closed form.
  const double q = std::hypot((a + d) / 2.0, (c - b) / 2.0);
  const double r = std::hypot((a - d) / 2.0, (c + b) / 2.0);
  const double largest = q + r;
  const double smallest = std::abs(q - r);
  LocalDistortion distortion;
  if (smallest <= 0.0) return distortion;
  distortion.valid = true;
  distortion.scale = std::sqrt(largest * smallest);
  distortion.anisotropy = (largest - smallest) / smallest;
  distortion.rotation = std::atan2(c, a) * 180.0 / std::numbers::pi;
  return distortion;
}

void CrsTransformer::widenExtent(double x, double y) {
  if (!extentSet_) {
    minX_ = maxX_ = x;
    minY_ = maxY_ = y;
    extentSet_ = true;
  } else {
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }
}

void CrsTransformer::recordOperation() {
  if (last_ == nullptr) return;
  const ObjectHandle operation(proj_trans_get_last_used_operation(last_));
  if (!operation) return;
  const std::wstring name = readableName(proj_get_name(operation.get()));
  if (operations_.count(name) > 0) return;
  UsedOperation used;
  used.name = CVynStringT<wchar_t>(name.c_str());
  used.accuracy = proj_coordoperation_get_accuracy(context_.get(), operation.get());
  if (used.accuracy < 0.0 && isConversionOnly(context_.get(), operation.get())) used.accuracy = 0.0;
  used.ballpark = last_ != exact_.get() ||
                  proj_coordoperation_has_ballpark_transformation(context_.get(), operation.get()) != 0;
  operations_.emplace(name, used);
}

bool CrsTransformer::extentInDegrees(double& west, double& south, double& east, double& north) {
  if (!extentSet_) return false;
  const ObjectHandle horizontal = horizontalPart(context_.get(), source_.get());
  const ObjectHandle geodetic(proj_crs_get_geodetic_crs(context_.get(), horizontal.get()));
  if (!geodetic) return false;
  const ObjectHandle raw(
      proj_create_crs_to_crs_from_pj(context_.get(), horizontal.get(), geodetic.get(), nullptr, nullptr));
  if (!raw) return false;
  const ObjectHandle toDegrees(proj_normalize_for_visualization(context_.get(), raw.get()));
  bool any = false;
  for (const double x : {minX_, maxX_}) {
    for (const double y : {minY_, maxY_}) {
      const PJ_COORD out = proj_trans(toDegrees.get(), PJ_FWD, proj_coord(y, x, 0.0, HUGE_VAL));
      if (!transformed(out)) continue;
      west = any ? std::min(west, out.v[0]) : out.v[0];
      east = any ? std::max(east, out.v[0]) : out.v[0];
      south = any ? std::min(south, out.v[1]) : out.v[1];
      north = any ? std::max(north, out.v[1]) : out.v[1];
      any = true;
    }
  }
  // A single position makes an empty box, which no area of use contains.
  constexpr double kMargin = 1e-4;
  west -= kMargin;
  south -= kMargin;
  east += kMargin;
  north += kMargin;
  return any;
}

std::vector<CVynStringT<wchar_t>> CrsTransformer::missingGrids(double accuracy) {
  std::vector<CVynStringT<wchar_t>> grids;
  double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
  if (!extentInDegrees(west, south, east, north)) return grids;
  PJ_OPERATION_FACTORY_CONTEXT* factory = proj_create_operation_factory_context(context_.get(), nullptr);
  if (factory == nullptr) return grids;
  proj_operation_factory_context_set_area_of_interest(context_.get(), factory, west, south, east, north);
  proj_operation_factory_context_set_spatial_criterion(context_.get(), factory,
                                                       PROJ_SPATIAL_CRITERION_STRICT_CONTAINMENT);
  proj_operation_factory_context_set_grid_availability_use(context_.get(), factory,
                                                           PROJ_GRID_AVAILABILITY_IGNORED);
  proj_operation_factory_context_set_allow_ballpark_transformations(context_.get(), factory, 0);
  PJ_OBJ_LIST* list = proj_create_operations(context_.get(), source_.get(), target_.get(), factory);
  const int count = list == nullptr ? 0 : proj_list_get_count(list);
  for (int i = 0; i < count; ++i) {
    const ObjectHandle operation(proj_list_get(context_.get(), list, i));
    if (!operation || proj_coordoperation_is_instantiable(context_.get(), operation.get()) != 0) continue;
    const double stated = proj_coordoperation_get_accuracy(context_.get(), operation.get());
    if (accuracy >= 0.0 && (stated < 0.0 || stated >= accuracy)) continue;
    const int used = proj_coordoperation_get_grid_used_count(context_.get(), operation.get());
    for (int g = 0; g < used; ++g) {
      const char* shortName = nullptr;
      int available = 1;
      proj_coordoperation_get_grid_used(context_.get(), operation.get(), g, &shortName, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, &available);
      const CVynStringT<wchar_t> grid = wideText(shortName);
      if (available == 0 && !grid.IsEmpty() && std::find(grids.begin(), grids.end(), grid) == grids.end())
        grids.push_back(grid);
    }
  }
  proj_list_destroy(list);
  proj_operation_factory_context_destroy(factory);
  return grids;
}

}  // namespace vyn::ie::cs_utils::detail
