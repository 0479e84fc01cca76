#include "Model.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DataHolder.h"
#include "Runs.h"
#include "ToolText.h"
#include "ieObjects/IEAlignment.h"
#include "ieObjects/IELayers.h"
#include "ieObjects/IERawData.h"
#include "ieObjects/IESurface.h"
#include "ieUtils/IEUtilsUnits.h"
#include "pointfiles/CodeText.h"

namespace dexchange_python {
namespace {

namespace py = pybind11;
using dexchange_tool::utf8;
using dexchange_tool::wide;
using vyn::ie::DexDataset;
using vyn::ie::DexDesignPoint;
using vyn::ie::DexPolyLine;
using vyn::ie::DexStation;
using Coordinates = py::array_t<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A member of the container: the container stays alive while the reference does.
template <class T>
struct Held {
  DataRef holder;
  T* item;
};
using DatasetRef = Held<DexDataset>;
using PointRef = Held<DexDesignPoint>;
using LineRef = Held<DexPolyLine>;
using SurfaceRef = Held<vyn::ie::DexSurface>;
using AlignmentRef = Held<vyn::ie::DexAlignment>;
using RawRef = Held<vyn::ie::IDexRawDataInterface>;
// The points of a dataset as a sequence.
struct PointsRef {
  DataRef holder;
  DexDataset* dataset;
  const std::vector<DexDesignPoint*>& list() const { return holder->points(*dataset); }
};

// Iterates over the points of a dataset.
struct PointCursor {
  PointsRef points;
  std::size_t next;
};

// ---- Values -------------------------------------------------------------------------------------

std::optional<double> heightOf(const DexStation& station) {
  return station.isHeightDefined() ? std::optional<double>(station.getZ()) : std::nullopt;
}

std::optional<double> horizontalOf(const DexStation& station, double value) {
  return station.isHorizCoordsDefined() ? std::optional<double>(value) : std::nullopt;
}

// The object's codes as one text: codes with their strings and attributes ("EP:1 TREE;Species=Oak").
std::string codeOf(const vyn::ie::DexObject& object) {
  std::wstring text;
  vyn::ie::point_files::appendCodesText(object, true, true, text);
  return utf8(text);
}

std::string layerOf(const vyn::ie::DexObject& object) {
  return object.getLayer() != nullptr ? utf8(object.getLayer()->getName()) : std::string();
}

// Writes north, east, height (NaN for none) of a station into a row.
void putStation(const DexStation& station, double* row) {
  const bool horizontal = station.isHorizCoordsDefined();
  row[0] = horizontal ? station.getX() : kNaN;
  row[1] = horizontal ? station.getY() : kNaN;
  row[2] = station.isHeightDefined() ? station.getZ() : kNaN;
}

// Rows of north, east, height of count stations; stationAt(i) answers the station of row i.
template <class StationAt>
Coordinates stationRows(std::size_t count, const StationAt& stationAt) {
  Coordinates rows({static_cast<py::ssize_t>(count), py::ssize_t{3}});
  double* out = rows.mutable_data();
  for (std::size_t i = 0; i < count; ++i)
    putStation(stationAt(i), out + 3 * i);
  return rows;
}

Coordinates pointCoords(const PointsRef& points) {
  // Under the GIL: another thread's add_point would renew the list meanwhile.
  const std::vector<DexDesignPoint*>& list = points.list();
  return stationRows(list.size(),
                     [&list](std::size_t i) -> const DexStation& { return list[i]->getStation(); });
}

Coordinates lineVertices(const LineRef& line) {
  return stationRows(
      static_cast<std::size_t>(line.item->getNumberOfNodes()),
      [&line](std::size_t i) -> const DexStation& { return line.item->getNodeStation(static_cast<int>(i)); });
}

Coordinates surfaceVertices(const SurfaceRef& surface) {
  const int count = surface.item->getNumberOfPositions();
  Coordinates rows({static_cast<py::ssize_t>(count), py::ssize_t{3}});
  double* out = rows.mutable_data();
  for (int i = 0; i < count; ++i) {
    const vyn::ie::DexPosition3D& position = surface.item->getPositionAt(i);
    double* row = out + 3 * static_cast<std::ptrdiff_t>(i);
    row[0] = position.getX();
    row[1] = position.getY();
    row[2] = position.getZ();
  }
  return rows;
}

py::array_t<std::int64_t> surfaceTriangles(const SurfaceRef& surface) {
  const int count = surface.item->getNumberOfTriangles();
  py::array_t<std::int64_t> rows({static_cast<py::ssize_t>(count), py::ssize_t{3}});
  std::int64_t* out = rows.mutable_data();
  for (int i = 0; i < count; ++i) {
    const vyn::ie::DexTriangle* triangle = surface.item->getTriangleAt(i);
    for (int corner = 0; corner < 3; ++corner)
      out[3 * i + corner] = triangle->getPosition(corner);
  }
  return rows;
}

std::string rawKind(const vyn::ie::IDexRawDataInterface& record) {
  switch (record.getRawDataType()) {
    case vyn::ie::IDexRawDataInterface::RAW_DATA_TOTAL_STATION:
      return "total_station";
    case vyn::ie::IDexRawDataInterface::RAW_DATA_GNSS:
      return "gnss";
    case vyn::ie::IDexRawDataInterface::RAW_DATA_DIGITAL_LEVEL:
      return "digital_level";
    case vyn::ie::IDexRawDataInterface::RAW_DATA_NOTE:
      return "note";
    case vyn::ie::IDexRawDataInterface::RAW_DATA_GNSS_AND_LEVEL:
      return "gnss_and_level";
  }
  return "other";
}

// ---- Building -----------------------------------------------------------------------------------

void refuseWhileRunning(const DataHolder& holder) {
  if (holder.running) throw std::runtime_error("the data is in a run: it cannot change meanwhile");
}

// The container's layer of that name, added when missing.
const vyn::ie::DexLayer* layerNamed(vyn::ie::DexData& data, const std::string& name) {
  const CVynStringT<wchar_t> wanted = wide(name);
  vyn::ie::DexDrawDictionary* dictionary = data.getIEDrawDictionary();
  vyn::ie::DexLayer* layer = dictionary->findLayer(wanted);
  if (layer == nullptr) {
    layer = new vyn::ie::DexLayer();
    layer->setName(wanted);
    dictionary->addLayer(layer);
  }
  return layer;
}

// Gives a new object its code and layer; raises ValueError for a malformed code.
void describe(DataHolder& holder, vyn::ie::DexObject& object, const std::optional<std::string>& code,
              const std::optional<std::string>& layer) {
  if (code) {
    std::wstring rejected;
    vyn::ie::point_files::CodeReader reader(&holder.data());
    if (!reader.read(wide(*code).view(), object, rejected))
      throw py::value_error("code: malformed code \"" + utf8(rejected) + "\"");
  }
  if (layer) object.setLayer(layerNamed(holder.data(), *layer), false);
}

// Refuses a horizontal position that is not finite: the exporters would write it as text.
void requireFinite(double north, double east) {
  if (!std::isfinite(north) || !std::isfinite(east))
    throw py::value_error("north and east must be finite numbers");
}

double orNoValue(const std::optional<double>& value) {
  return value && !std::isnan(*value) ? *value : vyn::ie::kNoValue;
}

PointRef addPoint(const DatasetRef& dataset, const std::string& name, double north, double east,
                  const std::optional<double>& height, const std::optional<std::string>& code,
                  const std::optional<std::string>& layer) {
  refuseWhileRunning(*dataset.holder);
  requireFinite(north, east);
  auto point = std::make_unique<DexDesignPoint>();
  point->setName(wide(name));
  point->setCoords(north, east, orNoValue(height));
  describe(*dataset.holder, *point, code, layer);
  DexDesignPoint* added = point.get();
  if (!dataset.item->add(point.release())) throw std::runtime_error("the dataset refused the point");
  dataset.holder->changed(dataset.item);
  return {dataset.holder, added};
}

LineRef addLine(const DatasetRef& dataset, const std::string& name,
                const py::array_t<double, py::array::c_style | py::array::forcecast>& vertices, bool closed,
                const std::optional<std::string>& layer, const std::optional<std::string>& code) {
  refuseWhileRunning(*dataset.holder);
  if (vertices.ndim() != 2 || (vertices.shape(1) != 2 && vertices.shape(1) != 3))
    throw py::value_error("vertices: give rows of (north, east) or (north, east, height)");
  auto line = std::make_unique<DexPolyLine>();
  line->setName(wide(name));
  line->setCloseStatus(closed);
  const auto columns = vertices.shape(1);
  const double* values = vertices.data();
  for (py::ssize_t row = 0; row < vertices.shape(0); ++row) {
    const double* at = values + row * columns;
    requireFinite(at[0], at[1]);
    DexStation station;
    station.setPosition(at[0], at[1], columns == 3 ? orNoValue(at[2]) : vyn::ie::kNoValue);
    line->addStation(station);
  }
  describe(*dataset.holder, *line, code, layer);
  DexPolyLine* added = line.get();
  if (!dataset.item->add(line.release())) throw std::runtime_error("the dataset refused the line");
  dataset.holder->changed(dataset.item);
  return {dataset.holder, added};
}

// ---- Lists --------------------------------------------------------------------------------------

template <class T, class Count, class At>
std::vector<Held<T>> heldList(const DataRef& holder, Count count, At at) {
  const int size = count();
  std::vector<Held<T>> list;
  list.reserve(static_cast<std::size_t>(std::max(size, 0)));
  for (int i = 0; i < size; ++i)
    list.push_back({holder, at(i)});
  return list;
}

std::vector<DatasetRef> datasetsOf(const DataRef& holder) {
  vyn::ie::DexData& data = holder->data();
  return heldList<DexDataset>(
      holder, [&data] { return data.getNumberOfDatasets(); },
      [&data](int i) { return data.getDatasetAt(i); });
}

std::vector<LineRef> linesOf(const DatasetRef& dataset) {
  std::vector<LineRef> list;
  for (DexPolyLine* line : dataset.holder->lines(*dataset.item))
    list.push_back({dataset.holder, line});
  return list;
}

std::vector<RawRef> rawOf(const DatasetRef& dataset) {
  vyn::ie::DexRawData* raw = dataset.item->getRawData();
  if (raw == nullptr) return {};
  return heldList<vyn::ie::IDexRawDataInterface>(
      dataset.holder, [raw] { return raw->getNumberOfRawData(); },
      [raw](int i) { return raw->getRawDataAt(i); });
}

PointRef pointAt(const PointsRef& points, py::ssize_t index) {
  const auto& list = points.list();
  const auto count = static_cast<py::ssize_t>(list.size());
  if (index < 0) index += count;
  if (index < 0 || index >= count) throw py::index_error("point index out of range");
  return {points.holder, list[static_cast<std::size_t>(index)]};
}

// ---- Types --------------------------------------------------------------------------------------

void addPointTypes(py::module_& module) {
  py::class_<PointRef>(module, "Point", "A point of a dataset.")
      .def_property_readonly(
          "name", [](const PointRef& p) { return utf8(p.item->getName()); }, "The point's name.")
      .def_property_readonly(
          "north",
          [](const PointRef& p) { return horizontalOf(p.item->getStation(), p.item->getStation().getX()); },
          "Northing in the data's distance unit; None without horizontal coordinates.")
      .def_property_readonly(
          "east",
          [](const PointRef& p) { return horizontalOf(p.item->getStation(), p.item->getStation().getY()); },
          "Easting; None without horizontal coordinates.")
      .def_property_readonly(
          "height", [](const PointRef& p) { return heightOf(p.item->getStation()); },
          "Height; None without one.")
      .def_property_readonly(
          "code", [](const PointRef& p) { return codeOf(*p.item); },
          "The full code text: codes with their strings and attributes (\"EP:1 TREE;Species=Oak\").")
      .def_property_readonly(
          "layer", [](const PointRef& p) { return layerOf(*p.item); }, "The layer's name, or \"\".")
      .def_property_readonly(
          "notes", [](const PointRef& p) { return utf8(p.item->getStation().getNotes()); },
          "The point's notes.")
      .def(
          "__repr__", [](const PointRef& p) { return "<dexchange.Point " + utf8(p.item->getName()) + ">"; },
          "<dexchange.Point NAME>.");

  py::class_<PointCursor>(module, "PointIterator", "An iterator over the points of a dataset.")
      .def(
          "__iter__", [](PointCursor& cursor) -> PointCursor& { return cursor; }, "The iterator itself.")
      .def(
          "__next__",
          [](PointCursor& cursor) {
            if (cursor.next >= cursor.points.list().size()) throw py::stop_iteration();
            return PointRef{cursor.points.holder, cursor.points.list()[cursor.next++]};
          },
          "The next Point.");

  py::class_<PointsRef>(module, "Points",
                        "The points of a dataset: a sequence of Point, with coords as a NumPy array.")
      .def(
          "__len__", [](const PointsRef& points) { return points.list().size(); }, "The number of points.")
      .def("__getitem__", &pointAt, py::arg("index"), "The Point at index (negative counts from the end).")
      .def(
          "__iter__",
          [](const PointsRef& points) {
            return PointCursor{points, 0};
          },
          "An iterator over the points, in the dataset's order.")
      .def_property_readonly("coords", &pointCoords,
                             "A new float64 array of shape (n, 3): north, east, height of each point; NaN "
                             "where a point has no height (or no horizontal coordinates).");
}

void addShapeTypes(py::module_& module) {
  py::class_<LineRef>(module, "Line", "A polyline of a dataset.")
      .def_property_readonly(
          "name", [](const LineRef& l) { return utf8(l.item->getName()); }, "The line's name.")
      .def_property_readonly(
          "layer", [](const LineRef& l) { return layerOf(*l.item); }, "The layer's name, or \"\".")
      .def_property_readonly(
          "code", [](const LineRef& l) { return codeOf(*l.item); }, "The full code text.")
      .def_property_readonly(
          "closed", [](const LineRef& l) { return l.item->isClosed(); }, "Whether it is closed.")
      .def_property_readonly("vertices", &lineVertices,
                             "A float64 array of shape (n, 3): north, east, height (NaN for none).");

  py::class_<SurfaceRef>(module, "Surface", "A triangulated surface of a dataset.")
      .def_property_readonly(
          "name", [](const SurfaceRef& s) { return utf8(s.item->getName()); }, "The name.")
      .def_property_readonly("vertices", &surfaceVertices,
                             "A float64 array of shape (n, 3): north, east, height of each vertex.")
      .def_property_readonly("triangles", &surfaceTriangles,
                             "An int64 array of shape (m, 3): the vertex indices of each triangle.");

  py::class_<AlignmentRef>(module, "Alignment", "A road alignment of a dataset.")
      .def_property_readonly(
          "name", [](const AlignmentRef& a) { return utf8(a.item->getName()); }, "The name.")
      .def_property_readonly(
          "start_station", [](const AlignmentRef& a) { return a.item->getStaStart(); },
          "The station it starts at.")
      .def_property_readonly(
          "length", [](const AlignmentRef& a) { return a.item->getLength(); }, "Its length.");

  py::class_<RawRef>(module, "RawRecord", "A raw observation record of a dataset.")
      .def_property_readonly(
          "kind", [](const RawRef& r) { return rawKind(*r.item); },
          "\"total_station\", \"gnss\", \"digital_level\", \"note\" or \"gnss_and_level\".")
      .def_property_readonly(
          "name", [](const RawRef& r) { return utf8(r.item->getName()); },
          "The record's point name (a note's text).");
}

void addDatasetType(py::module_& module) {
  py::class_<DatasetRef>(module, "Dataset", "A dataset of a Data container: points, lines, surfaces, ...")
      .def_property_readonly(
          "name", [](const DatasetRef& d) { return utf8(d.item->getName()); }, "The name.")
      .def_property_readonly(
          "points",
          [](const DatasetRef& d) {
            return PointsRef{d.holder, d.item};
          },
          "The points (a sequence).")
      .def_property_readonly("lines", &linesOf, "The polylines, a list of Line.")
      .def_property_readonly(
          "surfaces",
          [](const DatasetRef& d) {
            return heldList<vyn::ie::DexSurface>(
                d.holder, [&d] { return d.item->getNumberOfSurfaces(); },
                [&d](int i) { return d.item->getSurfaceAt(i); });
          },
          "The surfaces, a list of Surface.")
      .def_property_readonly(
          "alignments",
          [](const DatasetRef& d) {
            return heldList<vyn::ie::DexAlignment>(
                d.holder, [&d] { return d.item->getNumberOfAlignments(); },
                [&d](int i) { return d.item->getAlignmentAt(i); });
          },
          "The alignments, a list of Alignment.")
      .def_property_readonly("raw", &rawOf, "The raw records, a list of RawRecord.")
      .def("add_point", &addPoint, py::arg("name"), py::arg("north"), py::arg("east"),
           py::arg("height") = py::none(), py::arg("code") = py::none(), py::arg("layer") = py::none(),
           "Adds a point and returns it. code is a code text (\"EP:1 TREE;Species=Oak\"); a malformed one "
           "raises ValueError.")
      .def("add_line", &addLine, py::arg("name"), py::arg("vertices"), py::arg("closed") = false,
           py::arg("layer") = py::none(), py::arg("code") = py::none(),
           "Adds a polyline through vertices, rows of (north, east) or (north, east, height; NaN for none), "
           "and returns it.")
      .def(
          "__repr__",
          [](const DatasetRef& d) { return "<dexchange.Dataset " + utf8(d.item->getName()) + ">"; },
          "<dexchange.Dataset NAME>.");
}

void addDataType(py::module_& module) {
  py::class_<DataHolder, DataRef>(module, "Data",
                                  "A data container: the datasets a read made, or built in Python; written "
                                  "with write(). Objects taken from it keep it alive.")
      .def(py::init([] { return std::make_shared<DataHolder>(vyn::ie::DexSettings{}); }),
           "An empty container.")
      .def_property_readonly("datasets", &datasetsOf, "The datasets, a list of Dataset.")
      .def_readonly("notes", &DataHolder::notes, "The notes of the container's runs, a list of str.")
      .def(
          "add_dataset",
          [](const DataRef& holder, const std::string& name) {
            refuseWhileRunning(*holder);
            auto* dataset = new DexDataset(wide(name));
            holder->data().addDataset(dataset);
            return DatasetRef{holder, dataset};
          },
          py::arg("name"), "Adds an empty dataset and returns it.")
      .def(
          "write",
          [](DataHolder& holder, const std::filesystem::path& path, const py::object& format, bool force,
             const std::optional<std::string>& types, const std::optional<std::string>& units,
             bool linework) {
            writeData(holder, path.string(), formatSpec(format), {force, types, units, linework});
          },
          py::arg("path"), py::arg("format") = py::none(), py::kw_only(), py::arg("force") = false,
          py::arg("types") = py::none(), py::arg("units") = py::none(), py::arg("linework") = false,
          "Writes the container to path in the format (a name, index or GUID; by default the one of the "
          "path's extension). An existing file is overwritten only with force=True. types lists the data "
          "kinds (\"POINTS,LINES\"), units the distance unit. linework joins the points whose codes carry "
          "code strings into polylines first. Raises dexchange.Error when the run fails; Ctrl-C stops it "
          "(KeyboardInterrupt) and leaves no file.");
}

}  // namespace

void addModelTypes(py::module_& module) {
  addPointTypes(module);
  addShapeTypes(module);
  addDatasetType(module);
  addDataType(module);
}

}  // namespace dexchange_python
