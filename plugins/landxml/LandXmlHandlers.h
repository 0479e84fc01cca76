#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "LandXmlGeometry.h"
#include "LandXmlReader.h"
#include "pointfiles/CodeText.h"

// The handlers of the collections the plug-in reads, one per collection of the root. Each turns the
// elements it is handed into model objects of the run's dataset as the elements end, so that a
// document that breaks off keeps everything read before the break.
namespace vyn::ie {
class DexBreakline;
class DexCodesDataInterface;
class DexGpsPosition;
class DexObjectList;
class DexRawData;
class DexSurface;
class DexTSRawDataSightInterface;
class DexTSRawStn;
}  // namespace vyn::ie

namespace vyn::ie::landxml {

class CrossSectsReader;

// Units: the Metric or Imperial element sets the file's units (linearUnit, angularUnit,
// directionUnit). An unknown word, or a file without Units, leaves the fallback: the settings' unit
// when it is one LandXML can name, else meters (radians for angles, the schema's default). The units
// of values the plug-in does not read (area, volume, temperature, pressure, elevation attributes,
// latitudes and the rest) are read over.
class UnitsHandler final : public CollectionHandler {
 public:
  UnitsHandler(ReadContext& context, const FileUnits& fallback);
  bool start(const ElementPath& path, std::wstring_view attributes) override;

 private:
  ReadContext& context_;
};

// CoordinateSystem: the dataset's coordinate-system record (see DexCoordinateSystemInfo). epsgCode
// gives kHorizontalText as "EPSG:<code>", else ogcWktCode gives it; ogcWktCode is also kept as
// kSourceText; name (else horizontalCoordinateSystemName) gives kNameText, horizontalDatum (else datum)
// kDatumText, verticalCoordinateSystemName kVerticalText; kind is geographic when PROJ reads a
// geographic CRS. Other attributes and the elements inside are counted as not held.
class CoordinateSystemHandler final : public CollectionHandler {
 public:
  explicit CoordinateSystemHandler(ReadContext& context) : context_(context) {}
  bool start(const ElementPath& path, std::wstring_view attributes) override;

 private:
  ReadContext& context_;
};

// Reads the code attribute of a point or record into its codes: codes separated by blanks, each as
// CODE[:STRING...][;ATTRIBUTE=VALUE...] like the point files; a code text that is not of that form is
// one code. New code names are added to the container's code library.
class CodeAttributeReader {
 public:
  explicit CodeAttributeReader(DexData& data);
  // target is a new point or record: a text not of the point files' form replaces what it holds.
  void read(std::wstring_view text, DexCodesDataInterface& target);

 private:
  DexData& data_;
  point_files::CodeReader codes_;
  std::wstring rejected_;
};

// CgPoints: one design point per CgPoint, named by name, with its coordinates from the "northing
// easting [elevation]" text (in the file's linear unit) or, for a point without text, from the point
// its pntRef names; desc becomes the station's notes, state one of the state flags (LandXmlWords.h)
// and code the point's codes (CodeAttributeReader). A text that is not 2 or 3
// numbers, or a pntRef to no point read before, skips the point (malformed); a point with neither
// text nor pntRef has no coordinates. With lists wanted, a named CgPoints group becomes an object list of its
// points, and a CgPoint without name and text that only names a point with pntRef adds that point to it.
class CgPointsHandler final : public CollectionHandler {
 public:
  CgPointsHandler(ReadContext& context, bool withLists);
  bool start(const ElementPath& path, std::wstring_view attributes) override;
  void text(const ElementPath& path, std::wstring_view text) override;
  void end(const ElementPath& path) override;

 private:
  void startGroup(std::wstring_view attributes);
  void startPoint(std::wstring_view attributes);
  void endPoint();
  bool readCoordinates(double& north, double& east, double& height);

  ReadContext& context_;
  const bool withLists_;
  CodeAttributeReader codes_;
  std::vector<DexObjectList*> groups_;  // the open CgPoints, null for one without a list
  std::wstring name_;
  std::wstring code_;
  std::wstring desc_;
  std::wstring reference_;
  std::wstring text_;
  bool hasName_ = false;
  bool hasText_ = false;
  unsigned stateFlag_ = 0;
};

// PlanFeatures: each PlanFeature's CoordGeom becomes polylines named after the feature, one per run of
// connected elements (LandXmlGeometry.h); a closed run is a closed polyline without the repeated
// vertex. A feature whose geometry is only Chains refers to the design points it names (point mode);
// any other holds its own stations.
class PlanFeaturesHandler final : public CollectionHandler {
 public:
  explicit PlanFeaturesHandler(ReadContext& context) : context_(context), geometry_(context) {}
  bool start(const ElementPath& path, std::wstring_view attributes) override;
  void text(const ElementPath& path, std::wstring_view text) override;
  void end(const ElementPath& path) override;

 private:
  void addPolylines();

  ReadContext& context_;
  CoordGeomReader geometry_;
  std::wstring name_;
};

// Surfaces: one surface per Surface, named by name; its Definition's Pnts become positions (by id) and
// its Faces triangles (a face of four corners, as grids have, two triangles); a face that names a
// point the Pnts did not give is skipped (malformed). Breaklines of its SourceData become breaklines of
// the dataset (station mode, with the surface's name and the breakline type of brkType) that the
// surface refers to.
class SurfacesHandler final : public CollectionHandler {
 public:
  explicit SurfacesHandler(ReadContext& context) : context_(context) {}
  bool start(const ElementPath& path, std::wstring_view attributes) override;
  void text(const ElementPath& path, std::wstring_view text) override;
  void end(const ElementPath& path) override;

 private:
  void startSurface(std::wstring_view attributes);
  void startBreakline(std::wstring_view attributes);
  void addPosition(std::int64_t id, std::wstring_view text);
  void addFace(std::wstring_view text);
  void endBreakline();
  int positionOf(std::int64_t id) const;

  ReadContext& context_;
  DexSurface* surface_ = nullptr;
  std::int64_t pointId_ = 0;  // of the P being read, 0 when it has none
  // Position index + 1 by P id: dense ids in the vector, others in the map.
  std::vector<int> positionsById_;
  std::unordered_map<std::int64_t, int> sparsePositions_;
  std::unique_ptr<DexBreakline> breakline_;
  std::vector<double> breaklineValues_;
  int breaklineDimension_ = 0;
};

// Parcels: one parcel per Parcel (nested Parcels are read as parcels of the dataset too), named by name.
// Its Center becomes the parcel's central point: the design point its pntRef names, or a new design
// point named after the parcel at the Center's coordinates. Its CoordGeom becomes its boundary: a
// region of the dataset with the parcel's name and the type kParcelBoundaryRegion, and a horizontal
// alignment of the same name (in the alignment parts dictionary) that the parcel refers to.
class ParcelsHandler final : public CollectionHandler {
 public:
  explicit ParcelsHandler(ReadContext& context) : context_(context), geometry_(context) {}
  bool start(const ElementPath& path, std::wstring_view attributes) override;
  void text(const ElementPath& path, std::wstring_view text) override;
  void end(const ElementPath& path) override;

 private:
  struct Parcel {
    std::wstring name;
    Vertex center;
    bool hasCenter = false;
    DexDesignPoint* centerPoint = nullptr;
    std::vector<Vertex> boundary;
  };

  void startParcel(std::wstring_view attributes);
  void endCenter();
  void addBoundary();
  void endParcel();

  ReadContext& context_;
  CoordGeomReader geometry_;
  PointReader center_;
  std::vector<Parcel> open_;  // the parcels being read, innermost last
};

// Alignments: one alignment of the dataset per Alignment (name, staStart, length), with
//  - its CoordGeom as a horizontal alignment of the same name in the parts dictionary: a Line becomes
//    a DexLine2D, a Curve a DexCurve, a Spiral a DexSpiral (spiType, rot, radiusStart and radiusEnd,
//    "INF" held as 0, the radius of a straight end; constant), lengths in meters and azimuths in
//    decimal degrees clockwise from north: dir, dirStart and dirEnd where given (in the file's
//    direction unit), else from the element's points (a Curve from its centre, a Spiral from its
//    tangents through PI). A Curve without Center takes the minor arc of its radius; a
//    Curve of zero radius becomes the Line of its chord, a malformed part;
//  - its StaEquations as a station-equation set named after the alignment (staInternal the running
//    chainage), validated; a set the dictionary refuses is a malformed part;
//  - each ProfAlign of its Profiles as a vertical alignment named after the ProfAlign, holding both a
//    vertical element and a long section per PVI, ParaCurve, UnsymParaCurve and CircCurve (see
//    README: grades in percent, stations and levels in meters);
//  - with cross sections asked for, each CrossSects as a cross-section set (CrossSectsReader); read
//    over without a remark otherwise.
// ProfSurf, Superelevation, AlignPIs and the rest are counted as not held.
class AlignmentsHandler final : public CollectionHandler {
 public:
  AlignmentsHandler(ReadContext& context, bool withCrossSections);
  ~AlignmentsHandler() override;
  bool start(const ElementPath& path, std::wstring_view attributes) override;
  void text(const ElementPath& path, std::wstring_view text) override;
  void end(const ElementPath& path) override;
  void finish() override;

 private:
  struct Road;
  bool startInAlignment(const ElementPath& path, std::wstring_view attributes);
  void startAlignment(std::wstring_view attributes);
  void endAlignment();
  void startGeometry(std::wstring_view name, std::wstring_view attributes);
  void endGeometry();
  void addStaEquation(std::wstring_view attributes);
  void startProfile(std::wstring_view attributes);
  void startProfAlign(std::wstring_view attributes);
  void startVertex(std::wstring_view name, std::wstring_view attributes);
  void endVertex();
  void endProfAlign();

  ReadContext& context_;
  std::unique_ptr<Road> road_;  // the Alignment being read, null outside one
  std::unique_ptr<CrossSectsReader> crossSections_;
  const bool withCrossSections_;
  int skippedBase_ = 0;  // the depth of a CrossSects read over, 0 outside one
};

// Survey: the field survey of a data collector, read by the data kinds asked for.
//  - Its CgPoints are the file's points, handed to the CgPoints handler (points, may be null: then
//    read over without a remark).
//  - With withRaw, its records become raw data of the dataset, in file order:
//    - SurveyHeader: name, temperature, pressure (in the file's units; kelvin as Celsius) and
//      scaleFactor as a new observation information of the container that the dataset takes;
//    - InstrumentSetup: a station set-up named stationName, instrumentHeight its target height, the
//      coordinates of its InstrumentPoint (text, or the point its pntRef names) as CONTENTS_NEU values;
//    - Backsight: a backbearing named after its BacksightPoint (see LandXmlWords.h for its values);
//    - RawObservation: a backsight, foresight or sideshot by its purpose, named after its
//      TargetPoint (pntRef, else name; the text as the sight's coordinates), with its angles in the
//      file's angular unit and distances in meters (LandXmlWords.h), target height, face (directFace)
//      and set (setID); a backsight refers to the design point its pntRef names;
//    - FieldNote: the note of the set-up, backsight or observation it is in; elsewhere a raw note;
//    - the code of an InstrumentPoint, a foresight's or sideshot's TargetPoint or a GNSS position's
//      becomes the record's codes (CodeAttributeReader), the desc of a point the first line of the
//      record's note;
//    - GPSPosition: a GNSS position named after its TargetPoint, with the text as its coordinates,
//      wgsLatitude, wgsLongitude and wgsHeight as its WGS coordinates and the antenna height of its
//      GPSSetup.
//    An observation belongs to the set-up it is in or that setupID names. A set-up is recorded when
//    its first observation is, after the set-ups read before it that are not recorded yet (files list
//    their set-ups before the groups that refer to them); a set-up observed again after another is
//    recorded again (a re-occupation), and set-ups never observed are recorded at the end.
// Malformed and skipped: an observation outside any set-up, a setupID that names no set-up (a group's
// observations with it); read without the value: a number attribute that is not a number, a point
// text that is not 2 or 3 numbers, a pntRef to no point read before.
class SurveyHandler final : public CollectionHandler {
 public:
  SurveyHandler(ReadContext& context, CgPointsHandler* points, bool withRaw);
  ~SurveyHandler() override;
  bool start(const ElementPath& path, std::wstring_view attributes) override;
  void text(const ElementPath& path, std::wstring_view text) override;
  void end(const ElementPath& path) override;
  void finish() override;

 private:
  struct Setup;
  struct Target {
    std::wstring name;
    std::wstring reference;
    std::wstring code;
    std::wstring desc;
    double north = 0.0, east = 0.0, height = 0.0;
    bool located = false;
    std::wstring text;
    bool hasText = false;

    // The point's name: the one it refers to, else its own.
    CVynStringT<wchar_t> shownName() const {
      return CVynStringT<wchar_t>(std::wstring_view(reference.empty() ? name : reference));
    }
  };

  bool startRaw(const ElementPath& path, std::wstring_view attributes);
  bool skip(const ElementPath& path);
  void readHeader(std::wstring_view attributes);
  void startSetup(std::wstring_view attributes);
  bool startGroup(std::wstring_view attributes);
  bool startBacksight(std::wstring_view attributes);
  bool startObservation(std::wstring_view attributes);
  void startGpsSetup(std::wstring_view attributes);
  void startGpsPosition(std::wstring_view attributes);
  void startPoint(std::wstring_view element, std::wstring_view attributes);
  void endPoint(std::wstring_view element);
  void endInstrumentPoint();
  void endSight();
  void endGpsPosition();
  // The target's code as target's codes (null: counted as not held of element) and its desc before note.
  void addCodes(DexCodesDataInterface* target, std::wstring_view element);
  CVynStringT<wchar_t> withDesc(const CVynStringT<wchar_t>& note) const;
  void endNote(std::wstring_view owner);
  Setup* setupOf(std::wstring_view id);
  Setup* currentSetup() const;
  // Whether a sight has its set-up; one outside any set-up (not one whose setupID named none, counted
  // already: named false) is counted as malformed.
  bool isPlaced(const Setup* setup, bool named, std::wstring_view element);
  void occupy(Setup& setup);
  // Records every set-up read up to last (all for null) that is not recorded yet, in file order.
  void recordUpTo(const Setup* last);
  const DexDesignPoint* referencedPoint(const std::wstring& reference);
  double number(std::wstring_view element, std::wstring_view attribute, std::wstring_view text);
  double distance(std::wstring_view element, std::wstring_view attribute, std::wstring_view text);
  double angle(std::wstring_view element, std::wstring_view attribute, std::wstring_view text,
               EAngleUnits units);
  DexRawData& rawData();

  ReadContext& context_;
  CgPointsHandler* const points_;
  const bool withRaw_;
  int delegated_ = 0;  // the depth of the CgPoints handed to points_, 0 outside one
  int skipped_ = 0;    // the depth of a part read over without a remark, 0 outside one
  std::vector<std::unique_ptr<Setup>> setups_;  // in file order
  std::unordered_map<std::wstring, Setup*> setupsById_;
  Setup* openSetup_ = nullptr;   // the InstrumentSetup being read
  Setup* groupSetup_ = nullptr;  // the set-up of the ObservationGroup being read
  Setup* sightSetup_ = nullptr;  // the set-up of the sight being read
  Setup* occupied_ = nullptr;    // the set-up recorded last
  std::unique_ptr<DexTSRawDataSightInterface> sight_;
  std::unique_ptr<DexGpsPosition> position_;
  std::unordered_map<std::wstring, double> antennaHeights_;  // of the GPSSetups by id
  double antennaHeight_ = 0.0;                               // of the GPSSetup being read
  Target target_;
  std::wstring note_;
  CodeAttributeReader codes_;
};

}  // namespace vyn::ie::landxml
