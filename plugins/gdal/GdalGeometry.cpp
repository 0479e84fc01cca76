#include "GdalGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GdalWords.h"
#include "ieObjects/IEArcs.h"
#include "ieObjects/IEPolyLines.h"

namespace vyn::ie::gdal {

namespace {

// More chords than this for one arc add nothing a survey drawing can show.
constexpr int kMostChords = 4096;
constexpr double kDegree = std::numbers::pi / 180.0;

Vertex vertexOf(const DexStation& station) {
  const bool hasZ = station.isHeightDefined();
  return Vertex{station.getY(), station.getX(), hasZ ? station.getZ() : 0.0, hasZ};
}

// The points of the arc from a to b that bulges by bulge (the tangent of a quarter of its included
// angle, positive counter-clockwise), after a and up to but without b.
void strokeBulge(const Vertex& a, const Vertex& b, double bulge, std::vector<Vertex>& out) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double chord = std::hypot(dx, dy);
  if (chord == 0.0) return;
  const double angle = 4.0 * std::atan(bulge);
  const double offset = 1.0 / (2.0 * std::tan(angle / 2.0));
  const double cx = a.x + dx / 2.0 - dy * offset;
  const double cy = a.y + dy / 2.0 + dx * offset;
  const double radius = std::hypot(a.x - cx, a.y - cy);
  const int chords = chordsOf(radius, std::abs(angle));
  for (int k = 1; k < chords; ++k) {
    const double t = static_cast<double>(k) / chords;
    const double turn = angle * t;
    const double rx = a.x - cx;
    const double ry = a.y - cy;
    out.push_back(Vertex{cx + rx * std::cos(turn) - ry * std::sin(turn),
                         cy + rx * std::sin(turn) + ry * std::cos(turn), a.z + (b.z - a.z) * t,
                         a.hasZ && b.hasZ});
  }
}

std::vector<Vertex> strokeCircle(const DexStation& centre, double radius, double start, double sweep) {
  const Vertex middle = vertexOf(centre);
  const int chords = chordsOf(radius, std::abs(sweep));
  std::vector<Vertex> out;
  out.reserve(static_cast<std::size_t>(chords) + 1);
  for (int k = 0; k <= chords; ++k) {
    const double angle = start + sweep * k / chords;
    out.push_back(Vertex{middle.x + radius * std::cos(angle), middle.y + radius * std::sin(angle), middle.z,
                         middle.hasZ});
  }
  return out;
}

}  // namespace

int chordsOf(double radius, double angle) {
  if (!(radius > kChordTolerance) || !(angle > 0.0)) return 1;
  // A chord spanning 2h of the arc stands radius * (1 - cos h) from it.
  const double half = std::acos(1.0 - kChordTolerance / radius);
  return std::clamp(static_cast<int>(std::ceil(angle / (2.0 * half))), 1, kMostChords);
}

std::vector<Vertex> verticesOf(const DexPolyLine& line, bool closed) {
  const int nodes = line.getNumberOfNodes();
  std::vector<Vertex> out;
  out.reserve(static_cast<std::size_t>(nodes) + 1);
  for (int n = 0; n < nodes; ++n) {
    const Vertex here = vertexOf(line.getNodeStation(n));
    out.push_back(here);
    const bool last = n + 1 == nodes;
    if (last && !closed) break;
    const double bulge = line.getNodeBulge(n);
    if (bulge != 0.0) strokeBulge(here, vertexOf(line.getNodeStation(last ? 0 : n + 1)), bulge, out);
  }
  if (closed && !out.empty()) out.push_back(out.front());
  return out;
}

std::vector<Vertex> verticesOf(const DexArc& arc) {
  const double start = arc.getData(DexArc::ARC_START_ANGLE) * kDegree;
  double sweep = arc.getData(DexArc::ARC_END_ANGLE) * kDegree - start;
  if (arc.isClockwise()) {
    while (sweep >= 0.0)
      sweep -= 2.0 * std::numbers::pi;
  } else {
    while (sweep <= 0.0)
      sweep += 2.0 * std::numbers::pi;
  }
  return strokeCircle(arc.getStation(), arc.getData(DexArc::ARC_RADIUS), start, sweep);
}

std::vector<Vertex> verticesOf(const DexCircle& circle) {
  std::vector<Vertex> out = strokeCircle(circle.getStation(), circle.getData(DexCircle::CIRCLE_RADIUS), 0.0,
                                         2.0 * std::numbers::pi);
  if (!out.empty()) out.back() = out.front();
  return out;
}

}  // namespace vyn::ie::gdal
