#include "hostlibs/vynmathCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

// The curve elements checked against values computed here independently: Simpson's rule, the closing of a
// circle, the tangent length of an arc, the tangent point of the cubic parabola. Points are (northing,
// easting), azimuths clockwise from north.
namespace {

constexpr double kTolerance = 1e-9;  // metres, on elements up to 1 km
constexpr double kPi = std::numbers::pi;
using Spiral = CCurveDataSpiral;

// The world point `along` the start tangent and `right` of it, from the definition of the frame.
CCurveNE placed(const CCurveNE& start, double azimuthDeg, double along, double right) {
  const double a = azimuthDeg * kPi / 180.0;
  return {start.x + along * std::cos(a) - right * std::sin(a),
          start.y + along * std::sin(a) + right * std::cos(a)};
}

void expectNear(const CCurveNE& expected, const CCurveNE& actual) {
  EXPECT_NEAR(expected.x, actual.x, kTolerance);
  EXPECT_NEAR(expected.y, actual.y, kTolerance);
}

// a - b in degrees, in (-180, 180].
double azimuthGap(double a, double b) {
  const double gap = std::remainder(a - b, 360.0);
  return gap == -180.0 ? 180.0 : gap;
}

// The integral over [0, length] of (cos, sin) of heading(s), by Simpson's rule.
CCurveNE bySimpson(double length, const std::function<double(double)>& heading) {
  constexpr int kSteps = 20000;
  const double h = length / kSteps;
  long double x = 0.0L;
  long double y = 0.0L;
  for (int i = 0; i <= kSteps; ++i) {
    const double weight = i == 0 || i == kSteps ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    x += weight * std::cos(heading(i * h));
    y += weight * std::sin(heading(i * h));
  }
  return {static_cast<double>(x * h / 3.0L), static_cast<double>(y * h / 3.0L)};
}

TEST(CurveSegment, RunsAlongItsAzimuthExactlyOnTheAxesWithoutIntersectionPoint) {
  for (const double azimuth : {0.0, 135.0, 301.25}) {
    const CCurveSegment segment(CCurveDataSegment(250.0), 1000.0, 2000.0, CMathAngle(azimuth));
    expectNear(placed({1000.0, 2000.0}, azimuth, 250.0, 0.0), segment.getFinalNE());
    CCurveNE ip;
    EXPECT_FALSE(segment.getCurveIp(ip));
  }
}

TEST(CurveArc, ArcsOfAFullTurnOrMoreNoLengthOrNoCurvatureHaveNoIntersectionPoint) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const CCurveDataArc& data :
       {CCurveDataArc(110.0 * kPi, 100.0), CCurveDataArc(0.0, 100.0), CCurveDataArc(50.0, inf)}) {
    CCurveNE ip;
    EXPECT_FALSE(CCurveArc(data, 0.0, 0.0, CMathAngle(0.0)).getCurveIp(ip));
  }
  EXPECT_TRUE(std::isnan(CCurveArc(CCurveDataArc(50.0, 0.0), 0.0, 0.0, CMathAngle(0.0)).getFinalNorthing()));
}

// From the tangent (start radius 0) or between two arcs; an end radius of 0 is the tangent.
TEST(CurveSpiral, ClothoidEndPointAndAzimuthMatchSimpsonsRule) {
  const struct {
    double length, startRadius, endRadius, azimuth;
  } cases[] = {{100.0, 0.0, 500.0, 0.0},      {100.0, 0.0, -500.0, 123.0},   {1000.0, 0.0, 500.0, 45.0},
               {1000.0, 0.0, -2000.0, 310.0}, {60.0, 0.0, 30.0, 200.0},      {1000.0, 0.0, 300.0, 90.0},
               {150.0, 1000.0, 400.0, 0.0},   {150.0, -400.0, -1000.0, 0.0}, {300.0, 600.0, -600.0, 0.0},
               {80.0, 200.0, 0.0, 0.0}};
  const CCurveNE start{10000.0, 20000.0};
  for (const auto& c : cases) {
    const CCurveSpiral spiral(Spiral(Spiral::CLOTHOID, c.length, c.startRadius, c.endRadius), start.x,
                              start.y, CMathAngle(c.azimuth));
    const double k0 = c.startRadius == 0.0 ? 0.0 : 1.0 / c.startRadius;
    const double k1 = c.endRadius == 0.0 ? 0.0 : 1.0 / c.endRadius;
    const auto heading = [&](double s) { return k0 * s + (k1 - k0) * s * s / (2.0 * c.length); };
    const CCurveNE simpson = bySimpson(c.length, heading);
    expectNear(placed(start, c.azimuth, simpson.x, simpson.y), spiral.getFinalNE());
    EXPECT_NEAR(0.0,
                azimuthGap(spiral.getFinalAzimut().getDeg(), c.azimuth + heading(c.length) * 180.0 / kPi),
                1e-10);
  }
}

TEST(CurveSpiral, SpiralConstantIsTheRootOfRadiusTimesLength) {
  EXPECT_DOUBLE_EQ(std::sqrt(500.0 * 120.0), GetSpiralConstant(120.0, -500.0));
  EXPECT_NEAR(300.0, Spiral(Spiral::CLOTHOID, 100.0, 0.0, -900.0).getSpiralConstant(), 1e-12);
  EXPECT_NEAR(300.0, Spiral(Spiral::CLOTHOID, 100.0, 900.0, 0.0).getSpiralConstant(), 1e-12);
  // from 1000 m to 500 m in 100 m: A^2 = L / (1/500 - 1/1000)
  EXPECT_NEAR(std::sqrt(100000.0), Spiral(Spiral::CLOTHOID, 100.0, 1000.0, 500.0).getSpiralConstant(), 1e-9);
}

TEST(CurveSpiral, CubicParabolaHasTheOffsetAndTangentPointOfTheTextbook) {
  for (const double radius : {400.0, -400.0}) {
    const CCurveSpiral spiral(Spiral(Spiral::CUBIC_PARABOLA, 90.0, 0.0, radius), 0.0, 0.0, CMathAngle(0.0));
    expectNear({90.0, 90.0 * 90.0 / (6.0 * radius)}, spiral.getFinalNE());
    CCurveNE ip;
    ASSERT_TRUE(spiral.getCurveIp(ip));
    expectNear({60.0, 0.0}, ip);  // the end tangent cuts the start tangent at 2/3 of the length
    const CCurveNE before = spiral.getNEAt(90.0 - 1e-3);
    const CCurveNE after = spiral.getNEAt(90.0 + 1e-3);
    const double chordDeg = std::atan2(after.y - before.y, after.x - before.x) * 180.0 / kPi;
    EXPECT_NEAR(0.0, azimuthGap(spiral.getFinalAzimut().getDeg(), chordDeg), 1e-7);
  }
}

TEST(CurveSpiral, UndefinedSpiralsGiveNaNAndNoIntersectionPoint) {
  for (const Spiral& data : {Spiral(Spiral::CUBIC_PARABOLA, 50.0, 300.0, 200.0),
                             Spiral(static_cast<Spiral::ESpiralMathType>(7), 50.0, 0.0, 200.0)}) {
    const CCurveSpiral spiral(data, 0.0, 0.0, CMathAngle(0.0));
    CCurveNE ip;
    EXPECT_TRUE(std::isnan(spiral.getFinalNorthing()));
    EXPECT_FALSE(spiral.getCurveIp(ip));
  }
  expectNear({0.0, 50.0},
             CCurveSpiral(Spiral(Spiral::CLOTHOID, 50.0, 0.0, 0.0), 0.0, 0.0, CMathAngle(90.0)).getFinalNE());
}

}  // namespace
