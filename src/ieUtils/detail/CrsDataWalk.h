#pragma once

#include <unordered_set>
#include <vector>

#include "hostlibs/VynString.h"
#include "ieUtils/IECrsTransform.h"
#include "ieUtils/detail/CrsTransformer.h"

// The walk over everything of a container that has coordinates, once as a dry run (every position
// transformed and checked, nothing written, the operations sampled) and once to apply.
namespace vyn::ie {
class DexArc;
class DexCircle;
class DexData;
class DexDataset;
class DexDesignPoint;
class DexHorizontalAlignment;
class DexPolyLine;
class DexRegion;
class DexStation;
class DexSurface;
class DexTextLabel;
class DexPosition3D;
}  // namespace vyn::ie

namespace vyn::ie::cs_utils::detail {

class CrsDataWalk {
 public:
  CrsDataWalk(CrsTransformer& transformer, bool apply, bool allowBallpark, DexCrsTransformReport& report)
      : transformer_(transformer), apply_(apply), allowBallpark_(allowBallpark), report_(report) {}

  void dataset(DexDataset& dataset);
  // The horizontal alignments of the container's alignment parts dictionary.
  void alignments(DexData& data);

  // The dry run's findings: positions where the transformation failed (the first one named) and
  // positions that only a ballpark reaches.
  int failures() const noexcept { return failures_; }
  const CVynStringT<wchar_t>& firstFailure() const noexcept { return firstFailure_; }
  int ballparkOnly() const noexcept { return ballparkOnly_; }

 private:
  // A vertex of an outline (polyline or region) in source coordinates; index is the original
  // vertex it came from, -1 for a vertex an arc was turned into.
  struct Vertex {
    double x = 0.0, y = 0.0, z = 0.0;
    double bulge = 0.0;
    bool withHeight = true;
    int index = -1;
  };

  bool position(double& x, double& y, double& z, bool withHeight, const CVynStringT<wchar_t>& name);
  void station(DexStation& station);
  void designPoint(DexDesignPoint& point);
  void polyline(DexPolyLine& line);
  void region(DexRegion& region);
  void surface(DexSurface& surface);
  void arc(DexArc& arc);
  void circle(DexCircle& circle);
  void textLabel(DexTextLabel& label);
  void horizontalAlignment(DexHorizontalAlignment& alignment);
  // Transforms the outline, turning arcs into vertices where the transformation is not conformal
  // over them (apply only).
  std::vector<Vertex> outline(const std::vector<Vertex>& vertices, bool closed,
                              const CVynStringT<wchar_t>& name);
  void addArcVertices(const Vertex& from, const Vertex& to, std::vector<Vertex>& out) const;
  // Whether the bulge between the two source positions survives the transformation; counts it.
  bool keepsArc(double x0, double y0, double x1, double y1);
  void noteScale(double scale);
  // The dataset's extent from its moved design points (apply only; datasets without properties keep none).
  static void updateExtent(DexDataset& dataset);

  CrsTransformer& transformer_;
  const bool apply_;
  const bool allowBallpark_;
  DexCrsTransformReport& report_;
  std::unordered_set<const void*> done_;  // points reached twice (a parcel's centre) move once
  int seen_ = 0;
  int failures_ = 0;
  int ballparkOnly_ = 0;
  CVynStringT<wchar_t> firstFailure_;
};

}  // namespace vyn::ie::cs_utils::detail
