#include "ieUtils/detail/PolarGeometry.h"

#include <algorithm>
#include <cmath>

namespace vyn::ie::utils::detail {

namespace {

constexpr double kFullCircle = 360.0;
constexpr double kHalfCircle = 180.0;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / kHalfCircle;

}  // namespace

double normalizedDegrees(double angle) {
  const double reduced = std::fmod(angle, kFullCircle);
  return reduced < 0.0 ? reduced + kFullCircle : reduced;
}

double signedDegrees(double angle) {
  const double reduced = normalizedDegrees(angle);
  return reduced > kHalfCircle ? reduced - kFullCircle : reduced;
}

double azimuthOf(double north, double east) {
  return normalizedDegrees(std::atan2(east, north) / kRadiansPerDegree);
}

Polar Polar::asFaceLeft() const {
  if (!faceRight()) return *this;
  return {normalizedDegrees(horizontal - kHalfCircle), kFullCircle - zenith, slope};
}

Polar faceMean(const Polar& one, const Polar& other, FaceDifferences& differences) {
  const Polar& left = one.faceRight() ? other : one;
  const Polar& right = one.faceRight() ? one : other;
  const double horizontalGap = signedDegrees(left.horizontal - (right.horizontal - kHalfCircle));
  differences.horizontalSeconds = horizontalGap * kSecondsPerDegree;
  differences.verticalSeconds = (left.zenith + right.zenith - kFullCircle) * kSecondsPerDegree;
  differences.distance = left.slope - right.slope;
  return {normalizedDegrees(left.horizontal - horizontalGap / 2.0),
          (left.zenith - right.zenith + kFullCircle) / 2.0, (left.slope + right.slope) / 2.0};
}

Displacement displacementOf(double zenith, double slope) {
  const double radians = zenith * kRadiansPerDegree;
  return {std::abs(slope * std::sin(radians)), slope * std::cos(radians)};
}

Displacement displacementOf(double zenith, double slope, double refractionCoefficient) {
  const Displacement plain = displacementOf(zenith, slope);
  const double x = plain.horizontal;
  const double y = plain.vertical;
  // The sight bends with the refraction, and the level surface falls away from the tangent plane.
  return {x - (1.0 - refractionCoefficient / 2.0) / kMeanEarthRadius * x * y,
          y + (1.0 - refractionCoefficient) / (2.0 * kMeanEarthRadius) * x * x};
}

void AngleSpread::add(double angle) {
  if (count_ == 0) reference_ = angle;
  const double offset = signedDegrees(angle - reference_);
  sum_ += offset;
  low_ = count_ == 0 ? offset : std::min(low_, offset);
  high_ = count_ == 0 ? offset : std::max(high_, offset);
  ++count_;
}

double AngleSpread::mean() const {
  return count_ == 0 ? 0.0 : normalizedDegrees(reference_ + sum_ / count_);
}

double AngleSpread::rangeSeconds() const {
  return (high_ - low_) * kSecondsPerDegree;
}

}  // namespace vyn::ie::utils::detail
