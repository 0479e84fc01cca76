#pragma once

#include <map>
#include <vector>

#include "hostlibs/VynString.h"
#include "ieObjects/IEDatasetProperties.h"
#include "ieUtils/detail/ProjHandles.h"

// The PROJ side of a transformation between two coordinate reference systems, in the model's axis
// order (x north or latitude, y east or longitude, z height) whatever the CRSs' own axis order.
namespace vyn::ie::cs_utils::detail {

// The plane distortion of a transformation around one position: how a small figure is scaled and
// turned. A conformal transformation scales all directions alike (anisotropy 0).
struct LocalDistortion {
  bool valid = false;
  double scale = 1.0;       // areal scale, target units per source unit
  double rotation = 0.0;    // degrees clockwise that azimuths turn by
  double anisotropy = 0.0;  // (largest - smallest) / smallest directional scale
};

// One operation PROJ used, as sampled.
struct UsedOperation {
  CVynStringT<wchar_t> name;
  double accuracy = -1.0;  // metres; -1 unknown
  bool ballpark = false;
};

class CrsTransformer {
 public:
  enum Outcome { TRANSFORMED, BALLPARK_ONLY, FAILED };

  // Sets up source to target (each horizontal text, or compound, plus optional vertical text) with
  // gridFolder searched first. Heights take part only when both sides carry them. False with error
  // when a CRS is unreadable or PROJ finds no operation at all.
  bool open(const DexCoordinateSystemInfo& source, const DexCoordinateSystemInfo& target,
            const CVynStringT<wchar_t>& gridFolder, CVynStringT<wchar_t>& error);

  bool withHeights() const noexcept { return withHeights_; }
  bool sourceGeographic() const noexcept { return sourceGeographic_; }
  bool targetGeographic() const noexcept { return targetGeographic_; }
  // Whether PROJ knows a transformation better than a ballpark at all.
  bool hasExactOperation() const noexcept { return exact_ != nullptr; }

  // Transforms in place. BALLPARK_ONLY: no better operation applies there; the values are the
  // ballpark's when useBallpark, else left unchanged. FAILED: unchanged.
  Outcome transform(double& x, double& y, double& z, bool useBallpark);

  // The distortion around (x, y), from the transformed neighbours one step away.
  LocalDistortion distortionAt(double x, double y);

  // Widens the extent of the source positions seen (where missing grids are looked for).
  void widenExtent(double x, double y);
  // Records which operation the last successful transform used (a few hundred microseconds: sampled).
  void recordOperation();
  const std::map<std::wstring, UsedOperation>& operations() const noexcept { return operations_; }

  // The grids that operations more accurate than accuracy (metres; below 0 for "any") need over the
  // sampled extent and that are not installed, by their file names.
  std::vector<CVynStringT<wchar_t>> missingGrids(double accuracy);

 private:
  ObjectHandle sideCrs(const DexCoordinateSystemInfo& info, CVynStringT<wchar_t>& error);
  ObjectHandle transformation(const PJ* source, const PJ* target, bool allowBallpark);
  bool extentInDegrees(double& west, double& south, double& east, double& north);

  ContextHandle context_;
  ObjectHandle source_;
  ObjectHandle target_;
  ObjectHandle exact_;     // ballpark operations not allowed; null when there is none
  ObjectHandle anything_;  // PROJ's own choice, ballpark included
  bool withHeights_ = false;
  bool sourceGeographic_ = false;
  bool targetGeographic_ = false;
  PJ* last_ = nullptr;  // the transformation that served the last transform
  std::map<std::wstring, UsedOperation> operations_;
  bool extentSet_ = false;
  double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
};

}  // namespace vyn::ie::cs_utils::detail
