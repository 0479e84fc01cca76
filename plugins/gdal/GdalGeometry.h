#pragma once

#include <vector>

namespace vyn::ie {
class DexArc;
class DexCircle;
class DexPolyLine;
}  // namespace vyn::ie

// The model's lines as the vertices a GIS format holds: x east, y north, z the height (0 where the
// vertex has none). Arcs (a polyline's bulges, arc and circle objects) become chords no farther than
// kChordTolerance from the arc.
namespace vyn::ie::gdal {

struct Vertex {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool hasZ = false;
};

// The vertices of a polyline or area, its bulges stroked; a closed one ends where it began.
std::vector<Vertex> verticesOf(const DexPolyLine& line, bool closed);
// An arc from its start to its end angle, a circle closed.
std::vector<Vertex> verticesOf(const DexArc& arc);
std::vector<Vertex> verticesOf(const DexCircle& circle);

// The chords that keep an arc of radius and included angle (radians) within kChordTolerance.
int chordsOf(double radius, double angle);

}  // namespace vyn::ie::gdal
