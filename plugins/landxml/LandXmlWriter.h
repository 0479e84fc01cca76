#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "LandXmlText.h"
#include "LandXmlWords.h"
#include "ieObjects/IEDatasetProperties.h"
#include "ieUtils/IEUtilsUnits.h"

// Forms the text of the LandXML 1.2 document the exporter writes, one model object at a time, in the
// units and decimals of the settings. Coordinates are written "northing easting [elevation]"; arcs of
// linework (bulges, see LandXmlGeometry.h) become Curves with their centre.
namespace vyn::ie {
class DexAlignment;
class DexCrossSectionSet;
class DexCurve;
class DexFormat;
class DexRoadTemplate;
class DexRoadTemplatesDictionary;
class DexDesignPoint;
class DexLine2D;
class DexPosition2D;
class DexSpiral;
class DexStaEquationSet;
class DexVerticalAlignment;
class DexParcel;
class DexPolyLine;
class DexRegion;
class DexSurface;
struct DexSettings;
}  // namespace vyn::ie

namespace vyn::ie::landxml {

// What the export format says its profiles carry (its V_ALIGNMENT_SUPPORT_* parameters): which of a
// vertical alignment's two descriptions is written, and which vertical curves.
struct ProfileSupport {
  bool verticalElements = false;
  bool longSections = false;
  bool arcs = false;      // circular vertical curves besides parabolas
  bool onlyArcs = false;  // circular vertical curves instead of parabolas
};
ProfileSupport profileSupportOf(const DexFormat& format);

// What one written alignment left out or changed.
struct AlignmentTally {
  int leftOut = 0;    // elements, profiles and cross sections not written
  int converted = 0;  // vertical curves written as the kind the format supports
};

class LandXmlWriter {
 public:
  // The units are the settings' when LandXML can name them (meters and decimal degrees otherwise);
  // the decimals are coordDecimals (north, east, height), at most kMostDecimals.
  LandXmlWriter(const DexSettings& settings, XmlText& out);

  EDistUnits units() const noexcept { return units_; }
  EAngleUnits angleUnits() const noexcept { return angleUnits_; }

  // "northing easting [elevation]" (no elevation for kNoValue) in the document's unit and decimals.
  void coordinates(double north, double east, double height);
  // meters in the document's linear unit.
  double distance(double meters) const;

  // The XML declaration, the LandXML start tag with date and time, Units and Application.
  void header(std::string_view date, std::string_view time, std::string_view libraryVersion);
  // A CoordinateSystem element for a record that names a CRS (nothing otherwise): the reverse of what
  // CoordinateSystemHandler reads, so that a LandXML file gets its CRS back unchanged. A geographic
  // one makes the plan coordinates that follow keep kGeographicDecimals at least.
  void coordinateSystem(const cs_utils::DexCoordinateSystemInfo& info);
  // The LandXML end tag.
  void footer();

  // A collection element (CgPoints, PlanFeatures, Surfaces, Parcels) and its end; a group name (the
  // name of a CgPoints group) is written when it is not empty.
  void startCollection(std::string_view element, std::wstring_view groupName = {});
  void endCollection(std::string_view element);

  // ---- Points ------------------------------------------------------------------------------------
  // A CgPoint: name (left out when empty), code (the codes with their strings and attributes), desc
  // (the notes), state (the state flag) and the coordinates (no text when the point has none).
  void point(const DexDesignPoint& point);
  // A member of a CgPoints group: a CgPoint that only names the point with pntRef.
  void pointReference(const DexDesignPoint& point);

  // ---- Linework ------------------------------------------------------------------------------------
  // A PlanFeature named after the polyline; false (nothing written) when it has fewer than two nodes
  // with plan coordinates. With chainsAllowed, a point-mode polyline of straight segments between
  // points whose names are single words is written as a Chain of those names.
  bool planFeature(const DexPolyLine& polyline, bool chainsAllowed);

  // ---- Surfaces ------------------------------------------------------------------------------------
  // The start of a Surface with its breaklines; hasDefinition opens its Definition and Pnts (a TIN
  // needs three positions and a face at least).
  void startSurface(const DexSurface& surface, bool hasDefinition);
  // Positions [first, last) as P elements, with ids index + 1.
  void positions(const DexSurface& surface, int first, int last);
  void startFaces();
  // Triangles [first, last) as F elements; answers how many were left out because a corner is not a
  // position of the surface.
  int faces(const DexSurface& surface, int first, int last);
  void endSurface(bool hasDefinition);

  // ---- Parcels -------------------------------------------------------------------------------------
  // A Parcel: its name, its central point as Center (with pntRef when pointsWritten) and its boundary
  // (may be null) as a closed CoordGeom.
  void parcel(const DexParcel& parcel, const DexRegion* boundary, bool pointsWritten);

  // ---- Alignments ----------------------------------------------------------------------------------
  // An Alignment: name, length and staStart; the elements of its horizontal alignment as a CoordGeom
  // of Lines, Curves and Spirals (a spiral's radius 0 written "INF"); the equations of its
  // station-equation set (or its horizontal alignment's) as StaEquations; its vertical alignments as
  // the ProfAligns of one Profile; with withCrossSections, its cross-section sets as CrossSects, their
  // templates taken from templates (may be null). Intersection points (LandXML keeps them apart from
  // the geometry), cross sections of a station written before in their set and profiles of only a
  // description the format does not carry are left out; see profile() for the curves converted.
  AlignmentTally alignment(const DexAlignment& alignment, const DexRoadTemplatesDictionary* templates,
                           bool withCrossSections);
  void setProfileSupport(const ProfileSupport& support) { support_ = support; }

 private:
  struct Node {
    double north;
    double east;
    double height;  // kNoValue: none
    double bulge;
  };

  void pointElement(std::string_view element, const Node& node);
  void coordGeom(const std::vector<Node>& nodes, bool closed);
  void segment(const Node& start, const Node& end);
  // An azimuth (decimal degrees clockwise from north) in the document's direction unit.
  void direction(std::string_view name, double azimuth);
  void planPoint(std::string_view element, const DexPosition2D& position);
  void line(const DexLine2D& line);
  void curve(const DexCurve& curve);
  void spiral(const DexSpiral& spiral);
  void staEquations(const DexStaEquationSet& set);
  struct ProfileVertex {
    enum class Kind { PVI, PARABOLA, ASYMMETRIC, CIRCULAR } kind;
    double station, level, length, lengthIn, lengthOut, radius, gradeIn, gradeOut;
  };
  bool profileVertices(const DexVerticalAlignment& profile);
  void supportedCurves(AlignmentTally& tally);
  void profile(const DexVerticalAlignment& profile);
  void profileVertex(const ProfileVertex& vertex);
  void crossSections(const DexCrossSectionSet& set, const DexRoadTemplatesDictionary* templates,
                     AlignmentTally& tally);
  void templateSurface(const DexRoadTemplate& surface, bool ground);

  XmlText& out_;
  EDistUnits units_ = METERS;
  EAngleUnits angleUnits_ = DECDEG;
  std::array<int, 3> decimals_{3, 3, 3};
  ProfileSupport support_;
  std::wstring codes_;
  std::vector<Node> nodes_;
  std::vector<ProfileVertex> vertices_;
};

}  // namespace vyn::ie::landxml
