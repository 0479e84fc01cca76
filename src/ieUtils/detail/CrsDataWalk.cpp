#include "ieUtils/detail/CrsDataWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "ieObjects/IEAlignmentPartsDictionary.h"
#include "ieObjects/IEArcs.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEHorizontalElements.h"
#include "ieObjects/IENoValue.h"
#include "ieObjects/IEParcel.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieObjects/IERegion.h"
#include "ieObjects/IESurface.h"
#include "ieObjects/IETextLabel.h"

namespace vyn::ie::cs_utils::detail {

namespace {

// An arc is kept when its shape changes by less than this over its chord, and turned into vertices
// whose sagitta is at most this: one millimetre, or its size in degrees on a geographic side.
constexpr double kArcTolerance = 0.001;
constexpr double kGeographicArcTolerance = 1e-8;
constexpr int kMostArcVertices = 1024;
// The operation used is looked up for the first positions and then for one in this many.
constexpr int kFirstSampled = 16;
constexpr int kSampleEvery = 500;

double normalizedDegrees(double angle) {
  const double wrapped = std::fmod(angle, 360.0);
  return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

}  // namespace

bool CrsDataWalk::position(double& x, double& y, double& z, bool withHeight,
                           const CVynStringT<wchar_t>& name) {
  const double sourceX = x;
  const double sourceY = y;
  double height = withHeight ? z : 0.0;
  const CrsTransformer::Outcome outcome = transformer_.transform(x, y, height, allowBallpark_);
  if (outcome == CrsTransformer::FAILED) {
    if (failures_++ == 0) firstFailure_ = name.IsEmpty() ? CVynStringT<wchar_t>(L"(unnamed)") : name;
    return false;
  }
  if (withHeight) z = height;
  if (!apply_) {
    transformer_.widenExtent(sourceX, sourceY);
    if (seen_ < kFirstSampled || seen_ % kSampleEvery == 0) transformer_.recordOperation();
    ++seen_;
  }
  if (outcome == CrsTransformer::BALLPARK_ONLY) {
    ++ballparkOnly_;
    if (!allowBallpark_) return false;
    if (apply_) ++report_.ballparkPositions;
  }
  if (apply_) ++report_.positions;
  return true;
}

void CrsDataWalk::station(DexStation& station) {
  if (!station.isHorizCoordsDefined()) return;
  double x = station.getX();
  double y = station.getY();
  double z = station.getZ();
  if (!position(x, y, z, station.isHeightDefined(), station.getName()) || !apply_) return;
  station.setX(x);
  station.setY(y);
  station.setZ(z);
}

void CrsDataWalk::designPoint(DexDesignPoint& point) {
  if (!done_.insert(&point).second) return;
  DexStation moved = point.getStation();
  station(moved);
  if (apply_) point.setStation(moved);
}

void CrsDataWalk::textLabel(DexTextLabel& label) {
  DexStation moved = label.getStation();
  station(moved);
  if (apply_) label.setStation(moved);
}

void CrsDataWalk::noteScale(double scale) {
  if (transformer_.sourceGeographic() || transformer_.targetGeographic()) return;
  report_.largestScaleChange = std::max(report_.largestScaleChange, std::abs(scale - 1.0));
}

bool CrsDataWalk::keepsArc(double x0, double y0, double x1, double y1) {
  const LocalDistortion distortion = transformer_.distortionAt((x0 + x1) / 2.0, (y0 + y1) / 2.0);
  const double chord = std::hypot(x1 - x0, y1 - y0) * distortion.scale;
  const double tolerance = transformer_.targetGeographic() ? kGeographicArcTolerance : kArcTolerance;
  if (distortion.valid) noteScale(distortion.scale);
  return distortion.valid && distortion.anisotropy * chord <= tolerance;
}

void CrsDataWalk::addArcVertices(const Vertex& from, const Vertex& to, std::vector<Vertex>& out) const {
  // In the map plane (east, north), where a positive bulge turns counter-clockwise.
  const double e0 = from.y, n0 = from.x, e1 = to.y, n1 = to.x;
  const double chord = std::hypot(e1 - e0, n1 - n0);
  const double bulge = from.bulge;
  if (chord <= 0.0 || bulge == 0.0) return;
  const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge));
  const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);  // to the left of the chord
  const double centreE = (e0 + e1) / 2.0 - offset * (n1 - n0) / chord;
  const double centreN = (n0 + n1) / 2.0 + offset * (e1 - e0) / chord;
  const double sweep = 4.0 * std::atan(bulge);
  const double tolerance = transformer_.sourceGeographic() ? kGeographicArcTolerance : kArcTolerance;
  const double step = tolerance >= radius ? std::abs(sweep) : 2.0 * std::acos(1.0 - tolerance / radius);
  const int pieces = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 2, kMostArcVertices);
  const double start = std::atan2(n0 - centreN, e0 - centreE);
  for (int k = 1; k < pieces; ++k) {
    const double fraction = static_cast<double>(k) / pieces;
    const double angle = start + sweep * fraction;
    Vertex vertex;
    vertex.x = centreN + radius * std::sin(angle);
    vertex.y = centreE + radius * std::cos(angle);
    vertex.z = from.z + (to.z - from.z) * fraction;
    vertex.withHeight = from.withHeight && to.withHeight;
    out.push_back(vertex);
  }
}

std::vector<CrsDataWalk::Vertex> CrsDataWalk::outline(const std::vector<Vertex>& vertices, bool closed,
                                                      const CVynStringT<wchar_t>& name) {
  std::vector<Vertex> source;
  const std::size_t count = vertices.size();
  for (std::size_t i = 0; i < count; ++i) {
    source.push_back(vertices[i]);
    const bool hasNext = i + 1 < count || (closed && count > 1);
    if (!apply_ || vertices[i].bulge == 0.0 || !hasNext) continue;
    const Vertex& next = vertices[(i + 1) % count];
    if (keepsArc(vertices[i].x, vertices[i].y, next.x, next.y)) {
      ++report_.keptBulges;
      continue;
    }
    source.back().bulge = 0.0;
    addArcVertices(vertices[i], next, source);
    ++report_.densifiedArcs;
  }
  for (Vertex& vertex : source)
    position(vertex.x, vertex.y, vertex.z, vertex.withHeight, name);
  return source;
}

void CrsDataWalk::polyline(DexPolyLine& line) {
  if (!done_.insert(&line).second) return;
  if (line.isUsingPoints()) {
    // The vertices are design points, moved as points; their arcs can only keep their bulges.
    for (int i = 0; apply_ && i < line.getNumberOfPoints(); ++i) {
      const DexDesignPoint* from = line.getPoint(i);
      const DexDesignPoint* to = line.getPoint((i + 1) % line.getNumberOfPoints());
      if (line.getNodeBulge(i) == 0.0 || from == nullptr || to == nullptr) continue;
      if (keepsArc(from->getStation().getX(), from->getStation().getY(), to->getStation().getX(),
                   to->getStation().getY())) {
        ++report_.keptBulges;
      } else {
        ++report_.approximateArcs;
      }
    }
    return;
  }
  std::vector<Vertex> vertices;
  for (int i = 0; i < line.getNumberOfStations(); ++i) {
    const DexStation& station = line.getStation(i);
    if (!station.isHorizCoordsDefined()) continue;
    vertices.push_back(
        {station.getX(), station.getY(), station.getZ(), station.getBulge(), station.isHeightDefined(), i});
  }
  const std::vector<Vertex> moved = outline(vertices, line.isClosed(), line.getName());
  if (!apply_) return;
  std::vector<DexStation> stations;
  DexStation last;
  for (const Vertex& vertex : moved) {
    if (vertex.index >= 0) last = line.getStation(vertex.index);
    DexStation station = vertex.index >= 0 ? last : DexStation(last.getStationAttrs(), last.getCSType());
    station.setX(vertex.x);
    station.setY(vertex.y);
    station.setZ(vertex.z);
    station.setHeightDefined(vertex.withHeight);
    station.setBulge(vertex.bulge);
    stations.push_back(station);
  }
  for (int i = line.getNumberOfStations() - 1; i >= 0; --i)
    line.removeStation(i);
  for (const DexStation& station : stations)
    line.addStation(station);
}

void CrsDataWalk::region(DexRegion& region) {
  std::vector<Vertex> vertices;
  for (std::size_t i = 0; i < region.getVerticesCount(); ++i) {
    const DexPositionWithBulge& vertex = region.getVertexAt(i);
    vertices.push_back({vertex.getX(), vertex.getY(), vertex.getZ(), vertex.getBulge(),
                        vertex.getZ() != kNoHeight, static_cast<int>(i)});
  }
  const std::vector<Vertex> moved = outline(vertices, true, region.getName());
  if (!apply_) return;
  vyn_vector<DexPositionWithBulge> outlineVertices;
  for (const Vertex& vertex : moved)
    outlineVertices.emplace_back(vertex.x, vertex.y, vertex.withHeight ? vertex.z : kNoHeight, vertex.bulge);
  region.setVertices(std::move(outlineVertices));
}

void CrsDataWalk::surface(DexSurface& surface) {
  for (int i = 0; i < surface.getNumberOfPositions(); ++i) {
    DexPosition3D& stored = surface.getPositionAt(i);
    double x = stored.getX();
    double y = stored.getY();
    double z = stored.getZ();
    if (position(x, y, z, z != kNoHeight, surface.getName()) && apply_) stored = DexPosition3D(x, y, z);
  }
  if (apply_) surface.reindexPositions();
}

void CrsDataWalk::arc(DexArc& arc) {
  const DexStation& centre = arc.getStation();
  const LocalDistortion distortion = transformer_.distortionAt(centre.getX(), centre.getY());
  DexStation moved = centre;
  station(moved);
  if (!apply_ || !distortion.valid) return;
  arc.setStation(moved);
  const double radius = arc.getData(DexArc::ARC_RADIUS) * distortion.scale;
  arc.setData(DexArc::ARC_RADIUS, radius);
  // Arc angles turn counter-clockwise on the map, azimuths clockwise.
  for (const int angle : {DexArc::ARC_START_ANGLE, DexArc::ARC_END_ANGLE})
    arc.setData(angle, normalizedDegrees(arc.getData(angle) - distortion.rotation));
  noteScale(distortion.scale);
  if (distortion.anisotropy * radius <= kArcTolerance) {
    ++report_.keptBulges;
  } else {
    ++report_.approximateArcs;
  }
}

void CrsDataWalk::circle(DexCircle& circle) {
  const LocalDistortion distortion =
      transformer_.distortionAt(circle.getStation().getX(), circle.getStation().getY());
  DexStation moved = circle.getStation();
  station(moved);
  if (!apply_ || !distortion.valid) return;
  circle.setStation(moved);
  const double radius = circle.getData(DexCircle::CIRCLE_RADIUS) * distortion.scale;
  circle.setData(DexCircle::CIRCLE_RADIUS, radius);
  noteScale(distortion.scale);
  if (distortion.anisotropy * radius > kArcTolerance) ++report_.approximateArcs;
}

void CrsDataWalk::dataset(DexDataset& dataset) {
  for (int i = 0; i < dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE); ++i) {
    DexObject* object = dataset.getObjectAt(i);
    if (object == nullptr) continue;
    switch (object->getType()) {
      case OBJECT_TYPE_DESIGN_POINT:
      case OBJECT_TYPE_PTL_POINT:
      case OBJECT_TYPE_GPS_RAW_POINT:
        if (auto* point = dynamic_cast<DexDesignPoint*>(object)) designPoint(*point);
        break;
      case OBJECT_TYPE_POLYLINE:
      case OBJECT_TYPE_AREA:
      case OBJECT_TYPE_BREAKLINE:
        if (auto* line = dynamic_cast<DexPolyLine*>(object)) polyline(*line);
        break;
      case OBJECT_TYPE_ARC:
        if (auto* shape = dynamic_cast<DexArc*>(object)) arc(*shape);
        break;
      case OBJECT_TYPE_CIRCLE:
        if (auto* shape = dynamic_cast<DexCircle*>(object)) circle(*shape);
        break;
      case OBJECT_TYPE_TEXT_LABEL:
        if (auto* label = dynamic_cast<DexTextLabel*>(object)) textLabel(*label);
        break;
      default:  // sheet points are drawing-sheet positions, not survey coordinates
        break;
    }
  }
  for (int i = 0; i < dataset.getNumberOfSurfaces(); ++i)
    surface(*dataset.getSurfaceAt(i));
  for (int i = 0; i < dataset.getNumberOfRegions(); ++i)
    region(*dataset.getRegionAt(i));
  for (int i = 0; i < dataset.getNumberOfParcels(); ++i) {
    if (DexDesignPoint* centre = dataset.getParcelAt(i)->getCentralPoint()) designPoint(*centre);
  }
  if (apply_) updateExtent(dataset);
}

void CrsDataWalk::updateExtent(DexDataset& dataset) {
  if (dataset.getDatasetProperties() == nullptr) return;
  DexDatasetProperties& properties = *dataset.getDatasetProperties();
  // reset() forgets the extent but also the further numbers, which are the host's: they are kept.
  std::array<std::int32_t, DexDatasetProperties::kNumberOfExtraValues> extras{};
  for (int i = 0; i < DexDatasetProperties::kNumberOfExtraValues; ++i)
    extras[static_cast<std::size_t>(i)] = properties.getExtraValue(i);
  properties.reset();
  for (int i = 0; i < DexDatasetProperties::kNumberOfExtraValues; ++i)
    properties.setExtraValue(i, extras[static_cast<std::size_t>(i)]);
  for (int i = 0; i < dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE); ++i) {
    if (const auto* point = dynamic_cast<const DexDesignPoint*>(dataset.getObjectAt(i)))
      properties.updateBorders(point->getStation());
  }
}

void CrsDataWalk::horizontalAlignment(DexHorizontalAlignment& alignment) {
  double length = 0.0;
  for (int s = 0; s < alignment.getNumberOfSegments(); ++s) {
    IDexAlignmentObjInterface* element = alignment.getSegmentAt(s);
    const DexPosition2D start = element->getStartPosition();
    const LocalDistortion distortion = transformer_.distortionAt(start.getX(), start.getY());
    const auto movePosition = [&](DexPosition2D where) {
      double z = 0.0;
      position(where.x, where.y, z, false, alignment.getName());
      return where;
    };
    const auto moveAll = [&](auto& record, int positions) {
      for (int p = 0; p < positions; ++p) {
        const DexPosition2D moved = movePosition(record.getPosition(p));
        if (apply_) record.setPosition(p, moved);
      }
    };
    const auto scaleData = [&](auto& record, std::initializer_list<int> lengths,
                               std::initializer_list<int> azimuths) {
      if (!apply_ || !distortion.valid) return;
      for (const int kind : lengths)
        record.setData(kind, record.getData(kind) * distortion.scale);
      for (const int kind : azimuths)
        record.setData(kind, normalizedDegrees(record.getData(kind) + distortion.rotation));
      noteScale(distortion.scale);
    };
    if (auto* line = dynamic_cast<DexLine2D*>(element)) {
      moveAll(*line, DexLine2D::kNumberOfPositions);
      // A straight stays the straight between its moved points.
      const DexPosition2D& from = line->getPosition(DexLine2D::START_POINT);
      const DexPosition2D& to = line->getPosition(DexLine2D::END_POINT);
      if (apply_ && distortion.valid) {
        line->setData(DexLine2D::LENGTH, std::hypot(to.x - from.x, to.y - from.y));
        if (line->isStartAzimuthDefined())
          line->setData(DexLine2D::START_AZIMUTH, normalizedDegrees(std::atan2(to.y - from.y, to.x - from.x) *
                                                                    180.0 / std::numbers::pi));
        noteScale(distortion.scale);
      }
      length += line->getData(DexLine2D::LENGTH);
    } else if (auto* curve = dynamic_cast<DexCurve*>(element)) {
      moveAll(*curve, DexCurve::kNumberOfPositions);
      for (const int kind : {DexCurve::LENGTH, DexCurve::RADIUS})
        if (curve->hasData(kind)) scaleData(*curve, {kind}, {});
      for (const int kind : {DexCurve::START_AZIMUTH, DexCurve::END_AZIMUTH})
        if (curve->hasData(kind)) scaleData(*curve, {}, {kind});
      length += curve->getData(DexCurve::LENGTH);
    } else if (auto* spiral = dynamic_cast<DexSpiral*>(element)) {
      moveAll(*spiral, DexSpiral::kNumberOfPositions);
      scaleData(
          *spiral,
          {DexSpiral::LENGTH, DexSpiral::START_RADIUS, DexSpiral::END_RADIUS, DexSpiral::SPIRAL_CONSTANT},
          {DexSpiral::START_AZIMUTH, DexSpiral::END_AZIMUTH});
      length += spiral->getData(DexSpiral::LENGTH);
    } else if (auto* point = dynamic_cast<DexIntersectionPoint*>(element)) {
      const DexPosition2D moved = movePosition(point->getPosition());
      if (apply_) point->setPosition(moved);
    }
  }
  if (apply_ && length > 0.0) alignment.setLength(length);
}

void CrsDataWalk::alignments(DexData& data) {
  DexAlignmentPartsDictionary* parts = data.getIEAlignmentPartsDictionary();
  const int kind = IDexAlignmentPart::HORIZONTAL_ALIGNMENT;
  for (int i = 0; i < parts->getNumberOfElements(kind); ++i) {
    if (auto* alignment = dynamic_cast<DexHorizontalAlignment*>(parts->getAlignmentPartAt(kind, i)))
      horizontalAlignment(*alignment);
  }
}

}  // namespace vyn::ie::cs_utils::detail
