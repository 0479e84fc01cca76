#include "TwelveDWriter.h"

#include <algorithm>
#include <cmath>

#include "TwelveDBuilder.h"
#include "TwelveDWords.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEDrawProperties.h"
#include "ieObjects/IELayers.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieObjects/IESurface.h"
#include "ieUtils/IEUtilsUnits.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::twelved {

namespace {

constexpr int kRadiusDecimals = -1;  // the shortest text that reads back as the value

std::wstring_view colourName(const DexPolyLine& line) {
  const auto* properties = dynamic_cast<const DexDrawLineProperties*>(line.getDrawProperties());
  unsigned long color = 0;
  if (properties == nullptr || !properties->getColor(color)) return {};
  for (const NamedColour& colour : kColours) {
    if (colour.color == color) return colour.name;
  }
  return {};
}

}  // namespace

TwelveDWriter::TwelveDWriter(const DexSettings& settings) : settings_(settings) {}

void TwelveDWriter::write(const DexDataset& dataset, std::wstring& out) {
  out_ = &out;
  const bool points = settings_.hasDataType(POINTS) || settings_.hasDataType(POINT_LISTS);
  const bool lines = settings_.hasDataType(LINES);
  const int count = dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE);
  std::wstring code;
  for (int i = 0; i < count; ++i) {
    const DexObject* object = dataset.getObjectAt(i);
    if (object == nullptr) continue;
    if (const auto* point = dynamic_cast<const DexDesignPoint*>(object)) {
      if (!points) continue;
      code.clear();
      point_files::appendCodesText(*point, false, false, code);
      modelOf(object->getLayer()).pointsByCode[code].push_back(point);
    } else if (const auto* line = dynamic_cast<const DexPolyLine*>(object)) {
      if (lines) modelOf(object->getLayer()).lines.push_back(line);
    } else {
      ++leftOut_[L"objects of other kinds"];
    }
  }
  for (int i = 0; settings_.hasDataType(SURFACES) && i < dataset.getNumberOfSurfaces(); ++i)
    modelOf(dataset.getSurfaceAt(i)->getLayer()).surfaces.push_back(dataset.getSurfaceAt(i));
  out += L"// 12d ASCII\r\n";
  out += word::kNull;
  out += L' ';
  number(kDefaultNull, 0);
  out += L"\r\n";
  for (const Model& model : models_)
    writeModel(model);
  models_.clear();
}

TwelveDWriter::Model& TwelveDWriter::modelOf(const DexLayer* layer) {
  const auto found = std::find_if(models_.begin(), models_.end(),
                                  [layer](const Model& model) { return model.layer == layer; });
  if (found != models_.end()) return *found;
  return models_.emplace_back(Model{layer, {}, {}, {}});
}

void TwelveDWriter::writeModel(const Model& model) {
  *out_ += word::kModel;
  *out_ += L' ';
  quoted(model.layer != nullptr ? model.layer->getName().view() : std::wstring_view(L"0"));
  *out_ += L" {\r\n";
  for (const DexPolyLine* line : model.lines)
    writeLine(*line);
  for (const auto& [code, points] : model.pointsByCode)
    writePoints(code, points);
  for (const DexSurface* surface : model.surfaces)
    writeSurface(*surface);
  *out_ += L"}\r\n";
}

void TwelveDWriter::writeLine(const DexPolyLine& line) {
  const int nodes = line.getNumberOfNodes();
  if (nodes == 0) {
    ++leftOut_[L"polylines without vertices"];
    return;
  }
  std::wstring& out = *out_;
  out += L"string super {\r\n  name ";
  quoted(line.getName().view());
  out += L"\r\n";
  if (const std::wstring_view colour = colourName(line); !colour.empty())
    ((out += L"  colour ") += colour) += L"\r\n";
  const auto* properties = dynamic_cast<const DexDrawLineProperties*>(line.getDrawProperties());
  CVynStringT<wchar_t> style;
  if (properties != nullptr && properties->getDashStyleTypeAsString(style) && !style.IsEmpty()) {
    out += L"  style ";
    quoted(style.view());
    out += L"\r\n";
  }
  if (dynamic_cast<const DexBreakline*>(&line) != nullptr) out += L"  breakline line\r\n";
  const bool closed = line.isClosed();
  if (closed) out += L"  closed 1\r\n";
  out += L"  data_3d {\r\n";
  bool arcs = false;
  for (int n = 0; n < nodes; ++n) {
    const DexStation& station = line.getNodeStation(n);
    vertex(station.getX(), station.getY(), station.getZ(), station.isHeightDefined());
    out += L"\r\n";
    arcs = arcs || (line.getNodeBulge(n) != 0.0 && (n + 1 < nodes || closed));
  }
  out += L"  }\r\n";
  if (arcs) {
    std::wstring majors = L"  major_data {\r\n";
    out += L"  radius_data {\r\n";
    const int segments = closed ? nodes : nodes - 1;
    for (int n = 0; n < segments; ++n) {
      const DexStation& from = line.getNodeStation(n);
      const DexStation& to = line.getNodeStation((n + 1) % nodes);
      bool major = false;
      const double radius =
          radiusOf(std::hypot(to.getX() - from.getX(), to.getY() - from.getY()), line.getNodeBulge(n), major);
      out += L"    ";
      number(radius, kRadiusDecimals);
      out += L"\r\n";
      majors += major ? L"    1\r\n" : L"    0\r\n";
    }
    out += L"  }\r\n";
    out += majors + L"  }\r\n";
  }
  out += L"}\r\n";
}

void TwelveDWriter::writePoints(const std::wstring& code, const std::vector<const DexDesignPoint*>& points) {
  std::wstring& out = *out_;
  out += L"string point {\r\n  name ";
  quoted(code);
  out += L"\r\n  data {\r\n";
  for (const DexDesignPoint* point : points) {
    const DexStation& station = point->getStation();
    vertex(station.getX(), station.getY(), station.getZ(), station.isHeightDefined());
    out += L' ';
    quoted(point->getName().view());
    out += L"\r\n";
  }
  out += L"  }\r\n}\r\n";
}

void TwelveDWriter::writeSurface(const DexSurface& surface) {
  std::wstring& out = *out_;
  out += L"tin {\r\n  name ";
  quoted(surface.getName().view());
  out += L"\r\n  points {\r\n";
  for (int i = 0; i < surface.getNumberOfPositions(); ++i) {
    const DexPosition3D& position = surface.getPositionAt(i);
    vertex(position.getX(), position.getY(), position.getZ(), position.getZ() != kNoValue);
    out += L"\r\n";
  }
  out += L"  }\r\n  triangles {\r\n";
  for (int t = 0; t < surface.getNumberOfTriangles(); ++t) {
    const DexTriangle& triangle = *surface.getTriangleAt(t);
    out += L"   ";
    for (int k = 0; k < 3; ++k)
      (out += L' ') += std::to_wstring(triangle.getPosition(k) + 1);
    out += L"\r\n";
  }
  out += L"  }\r\n}\r\n";
}

// A vertex line but its end: easting, northing and height (the null height when it has none).
void TwelveDWriter::vertex(double north, double east, double height, bool defined) {
  std::wstring& out = *out_;
  out += L"    ";
  utils::appendDistByStyle(out, settings_.distUnits, east, settings_.coordDecimals[1]);
  out += L' ';
  utils::appendDistByStyle(out, settings_.distUnits, north, settings_.coordDecimals[0]);
  out += L' ';
  if (defined) {
    utils::appendDistByStyle(out, settings_.distUnits, height, settings_.coordDecimals[2]);
  } else {
    number(kDefaultNull, 0);
  }
}

void TwelveDWriter::quoted(std::wstring_view text) {
  *out_ += L'"';
  for (const wchar_t ch : text) {
    if (ch == L'"' || ch == L'\\') *out_ += L'\\';
    *out_ += ch;
  }
  *out_ += L'"';
}

void TwelveDWriter::number(double value, int decimals) {
  *out_ += utils::doubleToString(value, decimals).view();
}

}  // namespace vyn::ie::twelved
