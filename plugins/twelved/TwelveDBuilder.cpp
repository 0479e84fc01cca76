#include "TwelveDBuilder.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEDrawProperties.h"
#include "ieObjects/IELayers.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieObjects/IESurface.h"

namespace vyn::ie::twelved {

namespace {

constexpr const wchar_t* kNoModel = L"0";

CVynStringT<wchar_t> text(std::wstring_view value) {
  return CVynStringT<wchar_t>(value);
}

double heightOf(const Vertex& vertex) {
  return vertex.z ? *vertex.z : kNoValue;
}

}  // namespace

double bulgeOf(double chord, double radius, bool major) {
  const double half = chord / 2.0;
  if (radius == 0.0 || !(std::fabs(radius) >= half) || half <= 0.0) return 0.0;
  const double minor = 2.0 * std::asin(half / std::fabs(radius));
  const double angle = major ? 2.0 * std::numbers::pi - minor : minor;
  const double bulge = std::tan(angle / 4.0);
  return radius > 0.0 ? -bulge : bulge;
}

double radiusOf(double chord, double bulge, bool& major) {
  major = std::fabs(bulge) > 1.0;
  if (bulge == 0.0 || chord <= 0.0) return 0.0;
  const double angle = 4.0 * std::atan(std::fabs(bulge));
  const double radius = chord / (2.0 * std::sin(angle / 2.0));
  return bulge < 0.0 ? radius : -radius;
}

TwelveDBuilder::TwelveDBuilder(DexData& data)
    : data_(data),
      dataset_(*data.getCurDataset()),
      codes_(&data),
      readPoints_(data.getSettings().hasDataType(POINTS) || data.getSettings().hasDataType(POINT_LISTS)),
      readLines_(data.getSettings().hasDataType(LINES)),
      readSurfaces_(data.getSettings().hasDataType(SURFACES)) {}

void TwelveDBuilder::string(StringElement& element) {
  if (element.type == word::kPoint) {
    if (readPoints_) points(element);
    return;
  }
  if (readLines_) polyline(element);
}

void TwelveDBuilder::points(const StringElement& element) {
  std::wstring rejected;
  int number = 0;
  for (const Vertex& vertex : element.vertices) {
    auto point = std::make_unique<DexDesignPoint>();
    ++number;
    point->setName(text(vertex.text.empty() ? element.name + std::to_wstring(number) : vertex.text));
    point->setCoords(vertex.y, vertex.x, heightOf(vertex));
    if (!codes_.read(element.name, *point, rejected)) ++leftOut_[L"malformed codes"];
    finish(*point, element);
    dataset_.add(point.release());
  }
}

void TwelveDBuilder::polyline(const StringElement& element) {
  if (element.vertices.empty()) {
    ++leftOut_[L"strings without vertices"];
    return;
  }
  std::unique_ptr<DexPolyLine> line;
  if (element.breakline) {
    line = std::make_unique<DexBreakline>(text(element.model));
  } else {
    line = std::make_unique<DexPolyLine>(false);
  }
  const std::size_t count = element.vertices.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vertex& vertex = element.vertices[i];
    const Vertex& next = element.vertices[(i + 1) % count];
    const bool segment = i + 1 < count || element.closed;
    const double radius = segment && i < element.radii.size() ? element.radii[i] : 0.0;
    const bool major = i < element.majors.size() && element.majors[i] != 0;
    DexStation station;
    station.setPosition(vertex.y, vertex.x, heightOf(vertex));
    station.setBulge(bulgeOf(std::hypot(next.x - vertex.x, next.y - vertex.y), radius, major));
    line->addStation(station);
    if (!vertex.text.empty()) ++leftOut_[L"vertex texts"];
  }
  line->setCloseStatus(element.closed);
  line->setName(text(element.name));
  if (element.chainage && *element.chainage != 0.0) ++leftOut_[L"chainages"];
  auto properties = std::make_unique<DexDrawLineProperties>();
  if (!element.style.empty() && !properties->setDashStyleFromString(text(element.style)))
    ++leftOut_[L"styles"];
  for (const NamedColour& colour : kColours) {
    if (element.colour == colour.name) properties->setColor(colour.color);
  }
  line->setDrawProperties(properties.release());
  finish(*line, element);
  dataset_.add(line.release());
}

void TwelveDBuilder::finish(DexObject& object, const StringElement& element) {
  object.setLayer(layerOf(element.model), false);
  ++made_;
}

void TwelveDBuilder::tin(TinElement& element) {
  if (!readSurfaces_) return;
  auto surface = std::make_unique<DexSurface>();
  surface->setName(text(element.name));
  surface->setLayer(layerOf(element.model));
  surface->reservePositions(static_cast<int>(element.points.size()));
  for (const Vertex& point : element.points)
    surface->addPosition(DexPosition3D(point.y, point.x, heightOf(point)));
  const auto points = static_cast<long long>(element.points.size());
  for (const auto& corners : element.triangles) {
    if (corners[0] > points || corners[1] > points || corners[2] > points) {
      ++leftOut_[L"triangles naming no point"];
      continue;
    }
    auto triangle = std::make_unique<DexTriangle>();
    const int indexes[3] = {static_cast<int>(corners[0] - 1), static_cast<int>(corners[1] - 1),
                            static_cast<int>(corners[2] - 1)};
    triangle->setPositions(indexes);
    surface->addTriangle(triangle.release());
  }
  dataset_.add(surface.release());
  ++made_;
}

const DexLayer* TwelveDBuilder::layerOf(const std::wstring& model) {
  const std::wstring name = model.empty() ? std::wstring(kNoModel) : model;
  if (const auto found = layers_.find(name); found != layers_.end()) return found->second;
  DexDrawDictionary* dictionary = data_.getIEDrawDictionary();
  DexLayer* layer = dictionary->findLayer(text(name));
  if (layer == nullptr) {
    layer = new DexLayer();
    layer->setName(text(name));
    dictionary->addLayer(layer);
  }
  layers_.emplace(name, layer);
  return layer;
}

}  // namespace vyn::ie::twelved
