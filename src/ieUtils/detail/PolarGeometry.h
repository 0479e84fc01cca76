#pragma once

// The plane and height geometry of polar observations that the raw reduction uses: angles in decimal
// degrees (the zenith angle counted from the zenith), distances in metres.
namespace vyn::ie::utils::detail {

inline constexpr double kSecondsPerDegree = 3600.0;
inline constexpr double kMeanEarthRadius = 6371000.0;

// The angle brought into [0, 360).
double normalizedDegrees(double angle);
// The angle brought into (-180, 180].
double signedDegrees(double angle);
// The azimuth (clockwise from north, [0, 360)) of the plane vector (north, east).
double azimuthOf(double north, double east);

// One sight: horizontal circle, zenith angle and slope distance. A sight with zenith > 180 was taken in
// face right.
struct Polar {
  double horizontal = 0.0;
  double zenith = 90.0;
  double slope = 0.0;

  bool faceRight() const { return zenith > 180.0; }
  // The same sight as face left would read it.
  Polar asFaceLeft() const;
};

// How far apart the two faces of one target are: twice the collimation error and twice the index
// error in arc seconds, and the difference of the slope distances.
struct FaceDifferences {
  double horizontalSeconds = 0.0;
  double verticalSeconds = 0.0;
  double distance = 0.0;
};

// The mean of a face-left and a face-right sight (either order): collimation and index error cancel.
Polar faceMean(const Polar& one, const Polar& other, FaceDifferences& differences);

// What a slope distance along a zenith angle gives: the horizontal distance and the height difference
// from the instrument's axis to the target. With a refraction coefficient, the earth's curvature and
// the refraction are taken into account on a sphere of the mean earth radius.
struct Displacement {
  double horizontal = 0.0;
  double vertical = 0.0;
};
Displacement displacementOf(double zenith, double slope);
Displacement displacementOf(double zenith, double slope, double refractionCoefficient);

// The mean and the spread of a few angles that lie close together (orientation corrections, circle
// readings), correct across 0 and 360.
class AngleSpread {
 public:
  void add(double angle);
  int count() const noexcept { return count_; }
  // The mean, in [0, 360); 0 without angles.
  double mean() const;
  // The largest less the smallest, in arc seconds.
  double rangeSeconds() const;

 private:
  double reference_ = 0.0;
  double sum_ = 0.0;
  double low_ = 0.0;
  double high_ = 0.0;
  int count_ = 0;
};

}  // namespace vyn::ie::utils::detail
