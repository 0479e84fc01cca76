#include "GdalExporter.h"

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GdalCrs.h"
#include "GdalGeometry.h"
#include "GdalImporter.h"
#include "GdalSession.h"
#include "GdalStyle.h"
#include "GdalZip.h"
#include "WholeTextExporter.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEArcs.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IELayers.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieObjects/IETextLabel.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::gdal {

namespace {

constexpr int kStopCheckFeatures = 256;
constexpr int kCoordinateWidth = 19;
constexpr int kCoordinateDecimals = 4;

enum class EKind { POINTS, LINES, AREAS };

// What a field holds.
enum class ERole { NAME, CODE, LAYER, NOTES, TEXT, HEIGHT, HEIGHTS, NORTHING, EASTING, ATTRIBUTE };

struct FieldPlan {
  ERole role;
  std::wstring attribute;  // of ATTRIBUTE
  std::string name;        // as written
  int width = 1;           // of a text field
  int index = -1;          // in the layer
};

// One object to write, its vertices stroked once (lines and areas).
struct Item {
  const DexObject* object;
  std::vector<Vertex> vertices;
};

// One layer to write: its objects, kinds and fields.
struct LayerPlan {
  std::string name;
  std::set<EKind> kinds;
  std::vector<Item> items;
  std::vector<FieldPlan> fields;
};

std::string utf8(const CVynStringT<wchar_t>& text) {
  return vyn_text::toUtf8(text.view());
}

std::string upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Field names within the format's length, none twice (case-insensitive), a numbered tail where a cut
// name meets one already taken.
class FieldNamer {
 public:
  explicit FieldNamer(std::size_t limit) : limit_(limit) {}

  std::string add(const std::string& wanted) {
    std::string name = wanted.substr(0, limit_);
    for (int n = 1; taken_.count(upper(name)) > 0; ++n) {
      const std::string tail = "_" + std::to_string(n);
      name = wanted.substr(0, limit_ - std::min(limit_, tail.size())) + tail;
    }
    taken_.insert(upper(name));
    return name;
  }

 private:
  std::size_t limit_;
  std::set<std::string> taken_;
};

const DexStation* stationOf(const DexObject& object) {
  if (const auto* point = dynamic_cast<const DexDesignPoint*>(&object)) return &point->getStation();
  if (const auto* label = dynamic_cast<const DexTextLabel*>(&object)) return &label->getStation();
  return nullptr;
}

std::string codeText(const DexObject& object) {
  std::wstring text;
  point_files::appendCodesText(object, true, true, text);
  return vyn_text::toUtf8(text);
}

std::string layerName(const DexObject& object) {
  return object.getLayer() != nullptr ? utf8(object.getLayer()->getName()) : std::string();
}

// The value of an attribute of the object's codes, the first code that has it.
std::string attributeOf(const DexObject& object, const std::wstring& attribute) {
  for (int c = 0; c < object.getNumberOfCodes(); ++c) {
    const DexCodeValues* code = object.getCode(c);
    if (code->getDescription() == nullptr) continue;
    CVynStringT<wchar_t> value;
    if (code->getAttrByName(CVynStringT<wchar_t>(attribute), value) && !value.IsEmpty()) return utf8(value);
  }
  return {};
}

std::string numberText(double value) {
  char text[64];
  CPLsnprintf(text, sizeof text, "%.4f", value);  // GDAL's own formatting: a point whatever the locale
  return text;
}

std::string heightsText(const std::vector<Vertex>& vertices) {
  std::string text;
  for (const Vertex& vertex : vertices) {
    if (!text.empty()) text += ' ';
    text += numberText(vertex.z);
  }
  return text;
}

// The text a field of the object holds (empty when none).
std::string valueOf(const FieldPlan& field, const Item& item) {
  const DexObject& object = *item.object;
  const DexStation* station = stationOf(object);
  switch (field.role) {
    case ERole::NAME:
      return utf8(object.getName());
    case ERole::CODE:
      return codeText(object);
    case ERole::LAYER:
      return layerName(object);
    case ERole::NOTES:
      return station != nullptr ? utf8(station->getNotes()) : std::string();
    case ERole::TEXT: {
      const auto* label = dynamic_cast<const DexTextLabel*>(&object);
      return label != nullptr ? utf8(label->getText()) : std::string();
    }
    case ERole::HEIGHT:
      return station != nullptr && station->isHeightDefined() ? numberText(station->getZ()) : std::string();
    case ERole::HEIGHTS: {
      const bool any =
          std::any_of(item.vertices.begin(), item.vertices.end(), [](const Vertex& v) { return v.hasZ; });
      return any ? heightsText(item.vertices) : std::string();
    }
    case ERole::NORTHING:
      return station != nullptr ? numberText(station->getX()) : std::string();
    case ERole::EASTING:
      return station != nullptr ? numberText(station->getY()) : std::string();
    case ERole::ATTRIBUTE:
      return attributeOf(object, field.attribute);
  }
  return {};
}

bool isNumber(ERole role) {
  return role == ERole::HEIGHT || role == ERole::NORTHING || role == ERole::EASTING;
}

// The colour the object is drawn in: its own, else its layer's.
std::optional<unsigned long> colorOf(const DexObject& object) {
  unsigned long color = 0;
  if (const IDexDrawProperties* own = object.getDrawProperties();
      own != nullptr && !own->isColorByLayer() && own->getColor(color))
    return color;
  if (const DexLayer* layer = object.getLayer()) {
    if (const auto* line = layer->getDrawLineProperties(); line != nullptr && line->getColor(color))
      return color;
  }
  return std::nullopt;
}

class GisWriter {
 public:
  GisWriter(DexData& data, EFormat format, const CVynStringT<wchar_t>& fileName)
      : data_(data),
        format_(format),
        fileName_(fileName),
        path_(utf8(fileName)),
        zip_(format == EFormat::SHAPE ? zipTargetOf(path_) : std::string()),
        base_(path_),
        mapInfo_(format == EFormat::MIF || format == EFormat::TAB) {}

  EDexResult write() {
    const DexDataset& dataset = *data_.getCurDataset();
    gather(dataset);
    if (layers_.empty()) layers_.push_back(LayerPlan{stemOf(path_), {EKind::POINTS}, {}, {}});
    nameLayers();
    for (LayerPlan& layer : layers_)
      planFields(layer);
    const SpatialRefPtr srs = format_ == EFormat::DBF ? nullptr : spatialRefOf(dataset.getCoordinateSystem());
    // A zipped shapefile is made in a folder of its own first.
    TemporaryFolder folder;
    if (!zip_.empty()) {
      if (folder.path().empty()) return cannotCreate(path_);
      base_ = folder.path() + "/" + stemOf(path_) + ".shp";
    } else if (!ensureFolder(folderOf(path_))) {
      return cannotCreate(path_);
    }
    if (!askOverwrite()) return DEX_RESULT_FILE_ERROR;
    const GdalErrors errors;
    std::vector<std::string> files;
    EDexResult written = writeFiles(srs.get(), files);
    if (written == DEX_RESULT_OK && format_ == EFormat::SHAPE) writePrjFiles(dataset.getCoordinateSystem());
    if (written == DEX_RESULT_OK && !zip_.empty()) written = zipFiles(files);
    for (const std::string& message : errors.messages())
      VYN_TRACE_ALWAYS(L"%ls: GDAL: %ls", fileName_.GetString(),
                       CVynStringT<wchar_t>(message.c_str(), vyn_text::CP_UTF8).GetString());
    if (written != DEX_RESULT_OK) return written;
    return families::traceLeftOut(fileName_, leftOut_);
  }

 private:
  // ---- What to write ------------------------------------------------------------------------------

  void gather(const DexDataset& dataset) {
    const DexSettings& settings = data_.getSettings();
    const bool points = settings.hasDataType(POINTS) || settings.hasDataType(POINT_LISTS);
    const bool lines =
        format_ != EFormat::DBF && (settings.hasDataType(LINES) || settings.hasDataType(AREAS));
    std::map<EKind, std::vector<Item>> items;
    const int count = dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE);
    for (int i = 0; i < count; ++i) {
      const DexObject* object = dataset.getObjectAt(i);
      if (object == nullptr) continue;
      if (stationOf(*object) != nullptr) {
        if (points) items[EKind::POINTS].push_back(Item{object, {}});
      } else if (const auto* area = dynamic_cast<const DexArea*>(object)) {
        if (lines) items[EKind::AREAS].push_back(Item{object, verticesOf(*area, true)});
      } else if (const auto* line = dynamic_cast<const DexPolyLine*>(object)) {
        if (lines) items[EKind::LINES].push_back(Item{object, verticesOf(*line, line->isClosed())});
      } else if (const auto* arc = dynamic_cast<const DexArc*>(object)) {
        if (lines) items[EKind::LINES].push_back(Item{object, verticesOf(*arc)});
      } else if (const auto* circle = dynamic_cast<const DexCircle*>(object)) {
        if (lines) items[EKind::LINES].push_back(Item{object, verticesOf(*circle)});
      } else {
        ++leftOut_[L"objects of kinds these formats do not hold"];
      }
    }
    if (dataset.getNumberOfRegions() > 0) leftOut_[L"regions"] += dataset.getNumberOfRegions();
    if (dataset.getNumberOfSurfaces() > 0) leftOut_[L"surfaces"] += dataset.getNumberOfSurfaces();
    if (format_ == EFormat::SHAPE) {  // one layer per kind of geometry
      for (auto& [kind, list] : items)
        layers_.push_back(LayerPlan{{}, {kind}, std::move(list), {}});
      return;
    }
    LayerPlan all{{}, {}, {}, {}};
    for (auto& [kind, list] : items) {
      all.kinds.insert(kind);
      std::move(list.begin(), list.end(), std::back_inserter(all.items));
    }
    if (!all.items.empty()) layers_.push_back(std::move(all));
  }

  void nameLayers() {
    const std::string stem = stemOf(path_);
    for (LayerPlan& layer : layers_) {
      layer.name = stem;
      if (layers_.size() == 1) continue;
      const EKind kind = *layer.kinds.begin();
      layer.name +=
          kind == EKind::POINTS ? kPointsSuffix : (kind == EKind::LINES ? kLinesSuffix : kAreasSuffix);
    }
  }

  void planFields(LayerPlan& layer) {
    FieldNamer namer(mapInfo_ ? kMapInfoNameLength : kDbfNameLength);
    std::vector<FieldPlan>& fields = layer.fields;
    const auto add = [&](ERole role, const char* name) {
      fields.push_back(FieldPlan{role, {}, namer.add(name)});
    };
    const bool points = layer.kinds.count(EKind::POINTS) > 0;
    const bool lines = layer.kinds.count(EKind::LINES) > 0 || layer.kinds.count(EKind::AREAS) > 0;
    if (format_ == EFormat::DBF) {
      add(ERole::NAME, field::kName);
      add(ERole::NORTHING, field::kNorthing);
      add(ERole::EASTING, field::kEasting);
      add(ERole::HEIGHT, field::kHeight);
      add(ERole::CODE, field::kCode);
      add(ERole::LAYER, field::kLayer);
      add(ERole::NOTES, field::kNotes);
    } else {
      add(ERole::NAME, field::kName);
      add(ERole::CODE, field::kCode);
      add(ERole::LAYER, field::kLayer);
      if (points) add(ERole::NOTES, field::kNotes);
      if (points && !mapInfo_ && hasLabels(layer)) add(ERole::TEXT, field::kText);
      if (points && mapInfo_) add(ERole::HEIGHT, field::kHeight);
      if (lines && mapInfo_) add(ERole::HEIGHTS, field::kHeights);
    }
    if (points) {
      for (const std::wstring& attribute : attributesOf(layer))
        fields.push_back(FieldPlan{ERole::ATTRIBUTE, attribute, namer.add(vyn_text::toUtf8(attribute))});
    }
    for (FieldPlan& field : fields) {
      if (isNumber(field.role)) continue;
      for (const Item& item : layer.items)
        field.width = std::max(field.width, static_cast<int>(valueOf(field, item).size()));
      if (field.width > kTextWidth) {
        field.width = kTextWidth;
        ++leftOut_[L"field values cut to the format's 254 bytes"];
      }
    }
  }

  static bool hasLabels(const LayerPlan& layer) {
    return std::any_of(layer.items.begin(), layer.items.end(), [](const Item& item) {
      return dynamic_cast<const DexTextLabel*>(item.object) != nullptr;
    });
  }

  // The names of the attributes the layer's objects give values, in the order met.
  static std::vector<std::wstring> attributesOf(const LayerPlan& layer) {
    std::vector<std::wstring> names;
    std::set<std::wstring> seen;
    for (const Item& item : layer.items) {
      for (int c = 0; c < item.object->getNumberOfCodes(); ++c) {
        const DexCodeValues* code = item.object->getCode(c);
        const DexCodeDescription* description = code->getDescription();
        if (description == nullptr) continue;
        for (int a = 0; a < description->getSize() && a < code->getNumberOfAttrs(); ++a) {
          std::wstring name(description->getAttrDescriptionAt(a)->getName().view());
          if (!code->getAttrAt(a).IsEmpty() && seen.insert(name).second) names.push_back(name);
        }
      }
    }
    return names;
  }

  // ---- The files ----------------------------------------------------------------------------------

  std::string layerPath(const LayerPlan& layer) const {
    if (format_ != EFormat::SHAPE || layers_.size() == 1) return base_;
    const std::string folder = folderOf(base_);
    return (folder.empty() ? std::string() : folder + "/") + layer.name + ".shp";
  }

  // Whether this export wrote into the zip already (one file per dataset into one zip).
  bool zipBegun() const {
    const CVynStringT<wchar_t> zip(zip_.c_str(), vyn_text::CP_UTF8);
    const utils::StringArray& exported = data_.getExportedFileNames();
    for (int i = 0; i < exported.GetSize(); ++i) {
      if (exported.GetAt(i) == zip) return true;
    }
    return false;
  }

  bool askOverwrite() const {
    const DexSettings& settings = data_.getSettings();
    std::vector<std::string> paths;
    if (zip_.empty()) {
      for (const LayerPlan& layer : layers_)
        paths.push_back(layerPath(layer));
    } else if (!zipBegun()) {
      paths.push_back(zip_);
    }
    for (const std::string& path : paths) {
      const CVynStringT<wchar_t> name(path.c_str(), vyn_text::CP_UTF8);
      if (!utils::isExportFileWithSameName(name, settings.messageBox, settings.parentWindow)) return false;
    }
    return true;
  }

  GDALDriver* driver() const {
    registerDrivers();
    return GetGDALDriverManager()->GetDriverByName(driverName(format_));
  }

  DatasetPtr create(const std::string& path) const {
    GDALDriver* gdalDriver = driver();
    if (gdalDriver == nullptr) return nullptr;
    VSIStatBufL status;
    if (VSIStatL(path.c_str(), &status) == 0) gdalDriver->Delete(path.c_str());  // the user agreed
    CPLStringList options;
    if (format_ == EFormat::MIF) options.SetNameValue("FORMAT", "MIF");
    return DatasetPtr(gdalDriver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, options.List()));
  }

  // Writes each layer's files and names them in files.
  EDexResult writeFiles(OGRSpatialReference* srs, std::vector<std::string>& files) {
    for (LayerPlan& layer : layers_) {
      const std::string path = layerPath(layer);
      DatasetPtr dataset = create(path);
      if (!dataset) return cannotCreate(path);
      const EDexResult result = writeLayer(*dataset, layer, srs);
      listFiles(*dataset, path, files);
      if (result != DEX_RESULT_OK) return result;
      if (!closed(std::move(dataset))) return cannotCreate(path);
    }
    return DEX_RESULT_OK;
  }

  EDexResult zipFiles(const std::vector<std::string>& files) {
    const bool append = zipBegun();
    if (!addToZip(zip_, files, append)) return cannotCreate(zip_);
    if (!append) data_.addFileNameToExported(CVynStringT<wchar_t>(zip_.c_str(), vyn_text::CP_UTF8));
    return DEX_RESULT_OK;
  }

  // Closing writes what GDAL still holds (a zip is made then): a failure shows as GDAL's last error.
  static bool closed(DatasetPtr dataset) {
    CPLErrorReset();
    dataset.reset();
    return CPLGetLastErrorType() != CE_Failure && CPLGetLastErrorType() != CE_Fatal;
  }

  // The dataset's files (with the file itself and the .prj, which GDAL 3.6 may leave unnamed); recorded as
  // exported unless they go into a zip (their folder goes then).
  void listFiles(GDALDataset& dataset, const std::string& path, std::vector<std::string>& files) {
    std::vector<std::string> found;
    char** names = dataset.GetFileList();
    for (char** name = names; name != nullptr && *name != nullptr; ++name) {
      if (**name != '\0') found.emplace_back(*name);
    }
    CSLDestroy(names);
    // A MapInfo table names its .tab only once it is closed.
    if (std::find(found.begin(), found.end(), path) == found.end()) found.push_back(path);
    const std::string prj = withExtension(path, ".prj");
    VSIStatBufL status;
    if (format_ == EFormat::SHAPE && std::find(found.begin(), found.end(), prj) == found.end() &&
        VSIStatL(prj.c_str(), &status) == 0)
      found.push_back(prj);
    for (const std::string& name : found) {
      if (zip_.empty()) data_.addFileNameToExported(CVynStringT<wchar_t>(name.c_str(), vyn_text::CP_UTF8));
      files.push_back(name);
    }
  }

  EDexResult cannotCreate(const std::string& path) const {
    VYN_TRACE_ALWAYS(L"%ls: cannot be created",
                     CVynStringT<wchar_t>(path.c_str(), vyn_text::CP_UTF8).GetString());
    return DEX_RESULT_FILE_ERROR;
  }

  OGRwkbGeometryType geometryType(const LayerPlan& layer) const {
    if (format_ == EFormat::DBF) return wkbNone;
    if (mapInfo_) return wkbUnknown;
    switch (*layer.kinds.begin()) {
      case EKind::POINTS:
        return wkbPoint25D;
      case EKind::LINES:
        return wkbLineString25D;
      default:
        return wkbPolygon25D;
    }
  }

  std::string boundsOf(const LayerPlan& layer) const {
    double box[4] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    const auto extend = [&box](double x, double y) {
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    };
    for (const Item& item : layer.items) {
      if (const DexStation* station = stationOf(*item.object)) extend(station->getY(), station->getX());
      for (const Vertex& vertex : item.vertices)
        extend(vertex.x, vertex.y);
    }
    if (box[0] > box[2]) return {};
    return numberText(box[0] - kBoundsMargin) + "," + numberText(box[1] - kBoundsMargin) + "," +
           numberText(box[2] + kBoundsMargin) + "," + numberText(box[3] + kBoundsMargin);
  }

  EDexResult writeLayer(GDALDataset& dataset, LayerPlan& plan, OGRSpatialReference* srs) {
    CPLStringList options;
    if (format_ == EFormat::SHAPE || format_ == EFormat::DBF) options.SetNameValue("ENCODING", "UTF-8");
    if (mapInfo_) {
      const std::string bounds = boundsOf(plan);
      if (!bounds.empty()) options.SetNameValue("BOUNDS", bounds.c_str());
    }
    OGRLayer* layer = dataset.CreateLayer(plan.name.c_str(), srs, geometryType(plan), options.List());
    if (layer == nullptr) return cannotCreate(plan.name);
    for (FieldPlan& field : plan.fields) {
      OGRFieldDefn definition(field.name.c_str(), isNumber(field.role) ? OFTReal : OFTString);
      if (isNumber(field.role)) {
        definition.SetWidth(kCoordinateWidth);
        definition.SetPrecision(kCoordinateDecimals);
      } else {
        definition.SetWidth(field.width);
      }
      if (layer->CreateField(&definition) != OGRERR_NONE) return cannotCreate(plan.name + "." + field.name);
      field.index = layer->GetLayerDefn()->GetFieldCount() - 1;
    }
    if (DexData::stopProcess_) return DEX_RESULT_STOPPED;
    int written = 0;
    for (const Item& item : plan.items) {
      OGRFeature feature(layer->GetLayerDefn());
      fill(feature, plan, item);
      if (layer->CreateFeature(&feature) != OGRERR_NONE) ++leftOut_[L"features GDAL did not take"];
      if (++written % kStopCheckFeatures == 0 && DexData::stopProcess_) return DEX_RESULT_STOPPED;
    }
    return DEX_RESULT_OK;
  }

  void fill(OGRFeature& feature, const LayerPlan& plan, const Item& item) {
    for (const FieldPlan& field : plan.fields) {
      const std::string value = valueOf(field, item);
      if (value.empty()) continue;
      if (isNumber(field.role)) {
        feature.SetField(field.index, CPLAtof(value.c_str()));
      } else {
        feature.SetField(field.index, value.c_str());
      }
    }
    if (format_ == EFormat::DBF) return;
    const std::optional<unsigned long> color = colorOf(*item.object);
    if (const DexStation* station = stationOf(*item.object)) {
      feature.SetGeometryDirectly(pointOf(*station));
      if (!mapInfo_) return;
      if (const auto* label = dynamic_cast<const DexTextLabel*>(item.object)) {
        const LabelStyle style{utf8(label->getText()), label->getRotationAngle(), label->getHeightInMeters()};
        feature.SetStyleString(labelStyle(style, color.value_or(0)).c_str());
      } else if (color) {
        feature.SetStyleString(symbolStyle(*color).c_str());
      }
      return;
    }
    const bool area = dynamic_cast<const DexArea*>(item.object) != nullptr;
    feature.SetGeometryDirectly(area ? polygonOf(item.vertices) : lineOf(item.vertices));
    if (mapInfo_ && color) feature.SetStyleString(penStyle(*color).c_str());
  }

  OGRGeometry* pointOf(const DexStation& station) const {
    if (mapInfo_) return new OGRPoint(station.getY(), station.getX());
    return new OGRPoint(station.getY(), station.getX(), station.isHeightDefined() ? station.getZ() : 0.0);
  }

  template <class Curve>
  void addVertices(Curve& curve, const std::vector<Vertex>& vertices) const {
    curve.setNumPoints(static_cast<int>(vertices.size()), FALSE);
    for (std::size_t v = 0; v < vertices.size(); ++v) {
      const int at = static_cast<int>(v);
      if (mapInfo_) {
        curve.setPoint(at, vertices[v].x, vertices[v].y);
      } else {
        curve.setPoint(at, vertices[v].x, vertices[v].y, vertices[v].z);
      }
    }
  }

  OGRGeometry* lineOf(const std::vector<Vertex>& vertices) const {
    auto* line = new OGRLineString();
    addVertices(*line, vertices);
    return line;
  }

  OGRGeometry* polygonOf(const std::vector<Vertex>& vertices) const {
    auto* ring = new OGRLinearRing();
    addVertices(*ring, vertices);
    auto* polygon = new OGRPolygon();
    polygon->addRingDirectly(ring);
    return polygon;
  }

  // The .prj as the dataset stated it (GDAL writes its own rendering of the system).
  void writePrjFiles(const cs_utils::DexCoordinateSystemInfo& info) const {
    const std::string source = utf8(info.texts[cs_utils::DexCoordinateSystemInfo::kSourceText]);
    if (source.empty()) return;
    for (const LayerPlan& layer : layers_) {
      const std::string prj = withExtension(layerPath(layer), ".prj");
      if (std::FILE* file = std::fopen(prj.c_str(), "wb")) {
        std::fwrite(source.data(), 1, source.size(), file);
        std::fclose(file);
      }
    }
  }

  DexData& data_;
  EFormat format_;
  const CVynStringT<wchar_t>& fileName_;
  std::string path_;
  std::string zip_;   // the zip the shapefiles go into, or empty
  std::string base_;  // the file the layers are named after (in a folder of its own for a zip)
  bool mapInfo_;
  std::vector<LayerPlan> layers_;
  std::map<std::wstring, int> leftOut_;
};

}  // namespace

GdalExporter::GdalExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : DexExporterImpl(data, fileName, format) {}

GdalExporter::~GdalExporter() = default;

bool GdalExporter::singleStep() {
  currentStep = 0;
  if (data == nullptr || data->getCurDataset() == nullptr) {
    ieResult = DEX_RESULT_FAILED;
    return false;
  }
  GisWriter writer(*data, formatOf(format, fileName), fileName);
  ieResult = writer.write();
  return false;
}

}  // namespace vyn::ie::gdal
