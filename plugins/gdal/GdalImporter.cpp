#include "GdalImporter.h"

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GdalCrs.h"
#include "GdalSession.h"
#include "GdalStyle.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IELayers.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieObjects/IETextLabel.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::gdal {

namespace {

constexpr int kStopCheckFeatures = 256;

CVynStringT<wchar_t> wide(const std::string& text) {
  return CVynStringT<wchar_t>(text.c_str(), vyn_text::CP_UTF8);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::optional<double> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = CPLStrtod(text.c_str(), &end);  // a point whatever the locale
  return end != nullptr && *end == '\0' ? std::optional<double>(value) : std::nullopt;
}

// The values of one feature, by the fields the model has members for.
struct FeatureValues {
  std::string name, code, layer, text;
  std::wstring notes;
  std::optional<double> height, northing, easting;
  std::vector<double> heights;
  std::vector<std::pair<std::string, std::string>> others;  // fields without member: checked against codes
  FeatureStyle style;
};

// Turns features into objects and keeps the notes of the run.
class FeatureBuilder {
 public:
  FeatureBuilder(DexData& data, EFormat format)
      : data_(data),
        dataset_(*data.getCurDataset()),
        codes_(&data),
        format_(format),
        readPoints_(data.getSettings().hasDataType(POINTS) || data.getSettings().hasDataType(POINT_LISTS)),
        readLines_(data.getSettings().hasDataType(LINES) || data.getSettings().hasDataType(AREAS)) {}

  void add(OGRFeature& feature) {
    ++features_;
    FeatureValues values = valuesOf(feature);
    const OGRGeometry* geometry = feature.GetGeometryRef();
    if (geometry == nullptr || geometry->IsEmpty()) {
      if (values.northing && values.easting) {
        const double z = values.height.value_or(0.0);
        addPoint(values, *values.northing, *values.easting, z, values.height.has_value());
      } else {
        ++skipped_[L"features without a geometry"];
      }
      return;
    }
    addGeometry(*geometry, values);
  }

  void trace(const wchar_t* file) const {
    for (const auto& [what, count] : skipped_)
      VYN_TRACE_ALWAYS(L"%ls: left out %d %ls", file, count, what.c_str());
    VYN_TRACE_ALWAYS(L"%ls: %d features; %d points, %d text labels, %d lines, %d areas read", file, features_,
                     made_[0], made_[1], made_[2], made_[3]);
  }

  int features() const noexcept { return features_; }
  bool skipped() const noexcept { return !skipped_.empty(); }

 private:
  FeatureValues valuesOf(OGRFeature& feature) const {
    FeatureValues values;
    const OGRFeatureDefn* definition = feature.GetDefnRef();
    for (int i = 0; i < definition->GetFieldCount(); ++i) {
      if (!feature.IsFieldSetAndNotNull(i)) continue;
      const std::string name = definition->GetFieldDefn(i)->GetNameRef();
      const std::string value = feature.GetFieldAsString(i);
      take(values, name, value);
    }
    values.style = readStyle(feature);
    if (values.style.label && values.text.empty()) values.text = values.style.label->text;
    return values;
  }

  void take(FeatureValues& values, const std::string& name, const std::string& value) const {
    const auto is = [&name](const char* word) { return sameName(name, word); };
    if (format_ == EFormat::DGN) {  // the fixed fields of an element: only these mean something here
      if (is(field::kDgnLevel)) values.layer = value;
      if (is(field::kDgnText)) values.text = value;
      return;
    }
    if (is(field::kName)) {
      values.name = value;
    } else if (is(field::kCode)) {
      values.code = value;
    } else if (is(field::kLayer)) {
      values.layer = value;
    } else if (is(field::kNotes)) {
      values.notes = wide(value).view();
    } else if (is(field::kText)) {
      values.text = value;
    } else if (is(field::kHeight) && number(value)) {
      values.height = number(value);
    } else if (is(field::kNorthing) && number(value)) {
      values.northing = number(value);
    } else if (is(field::kEasting) && number(value)) {
      values.easting = number(value);
    } else if (is(field::kHeights)) {
      const CPLStringList items(CSLTokenizeString(value.c_str()));
      for (int k = 0; k < items.size(); ++k)
        values.heights.push_back(CPLAtof(items[k]));
    } else if (!value.empty()) {
      values.others.emplace_back(name, value);
    }
  }

  void addGeometry(const OGRGeometry& geometry, const FeatureValues& values) {
    switch (wkbFlatten(geometry.getGeometryType())) {
      case wkbPoint: {
        const auto& point = *geometry.toPoint();
        const bool hasZ = point.Is3D();
        addPoint(values, point.getY(), point.getX(), hasZ ? point.getZ() : values.height.value_or(0.0),
                 hasZ || values.height.has_value());
        return;
      }
      case wkbLineString:
        addLine(*geometry.toLineString(), values, false);
        return;
      case wkbPolygon: {
        const OGRPolygon& polygon = *geometry.toPolygon();
        for (const OGRLinearRing* ring : polygon)
          addLine(*ring, values, true);
        return;
      }
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection:
        for (const OGRGeometry* part : *geometry.toGeometryCollection())
          addGeometry(*part, values);
        return;
      default:
        break;
    }
    if (geometry.hasCurveGeometry()) {
      const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
      if (linear) {
        addGeometry(*linear, values);
        return;
      }
    }
    ++skipped_[L"geometries of kind " + std::wstring(wide(geometry.getGeometryName()).view())];
  }

  void addPoint(const FeatureValues& values, double north, double east, double height, bool hasHeight) {
    if (!readPoints_) return;
    DexStation station;
    station.setPosition(north, east, height);
    station.setHeightDefined(hasHeight);
    station.setName(wide(values.name));
    if (!values.text.empty()) {
      auto label = std::make_unique<DexTextLabel>();
      label->setStation(station);
      label->setText(wide(values.text));
      if (values.style.label) {
        label->setRotationAngle(values.style.label->angle);
        if (values.style.label->size > 0.0) label->setHeightInMeters(values.style.label->size);
      }
      finish(std::move(label), values, IDexDrawProperties::DRAW_POINT);
      ++made_[1];
      return;
    }
    auto point = std::make_unique<DexDesignPoint>();
    point->setStation(station);
    finish(std::move(point), values, IDexDrawProperties::DRAW_POINT);
    ++made_[0];
  }

  void addLine(const OGRSimpleCurve& curve, const FeatureValues& values, bool ring) {
    if (!readLines_) return;
    int count = curve.getNumPoints();
    if (count == 0) return;
    // A ring repeats its first vertex at its end; the model's area closes by itself.
    if (ring && count > 1 && curve.getX(0) == curve.getX(count - 1) && curve.getY(0) == curve.getY(count - 1))
      --count;
    std::unique_ptr<DexPolyLine> line =
        ring ? std::make_unique<DexArea>() : std::make_unique<DexPolyLine>(false);
    line->reserveNumberOfStations(count);
    const bool hasZ = curve.Is3D();
    const bool fieldHeights =
        !hasZ && values.heights.size() == static_cast<std::size_t>(curve.getNumPoints());
    for (int v = 0; v < count; ++v) {
      DexStation station;
      const double z = hasZ ? curve.getZ(v) : (fieldHeights ? values.heights[v] : 0.0);
      station.setPosition(curve.getY(v), curve.getX(v), z);
      station.setHeightDefined(hasZ || fieldHeights);
      line->addStation(station);
    }
    line->setCloseStatus(ring);
    line->setName(wide(values.name));
    finish(std::move(line), values, IDexDrawProperties::DRAW_LINE);
    ++made_[ring ? 3 : 2];
  }

  // Codes, layer, colour and notes, then into the dataset.
  template <class Object>
  void finish(std::unique_ptr<Object> object, const FeatureValues& values, int drawType) {
    std::wstring rejected;
    if (!values.code.empty() && !codes_.read(wide(values.code).view(), *object, rejected))
      ++skipped_[L"code texts that are not a code list (kept in the notes)"];
    std::wstring notes = values.notes;
    if (!rejected.empty()) appendNote(notes, L"CODE=" + rejected);
    for (const auto& [name, value] : values.others) {
      if (!isCodeAttribute(*object, name, value)) appendNote(notes, (wide(name) + L"=" + wide(value)).view());
    }
    if (!values.layer.empty()) object->setLayer(layerOf(values.layer, values.style.color), false);
    if (format_ == EFormat::DGN && values.style.color) color(*object, *values.style.color, drawType);
    if (!notes.empty()) addNotes(*object, notes);
    dataset_.add(object.release());
  }

  static void appendNote(std::wstring& notes, std::wstring_view text) {
    if (!notes.empty()) notes += kNotesSeparator;
    notes += text;
  }

  // A field the writer made of an attribute of the object's codes: the attribute's name, perhaps cut
  // short and given a numbered tail to keep it apart, and the attribute's value, which the code text
  // then holds.
  static bool isCodeAttribute(const DexCodesDataInterface& codes, const std::string& field,
                              const std::string& value) {
    std::string_view stem(field);
    if (const std::size_t tail = stem.find_last_of('_');
        tail != std::string_view::npos && tail + 1 < stem.size() &&
        stem.find_first_not_of("0123456789", tail + 1) == std::string_view::npos)
      stem = stem.substr(0, tail);
    for (int c = 0; c < codes.getNumberOfCodes(); ++c) {
      const DexCodeValues* code = codes.getCode(c);
      const DexCodeDescription* description = code->getDescription();
      if (description == nullptr) continue;
      for (int a = 0; a < description->getSize() && a < code->getNumberOfAttrs(); ++a) {
        const std::string name = vyn_text::toUtf8(description->getAttrDescriptionAt(a)->getName().view());
        if (sameName(std::string_view(name).substr(0, stem.size()), stem) &&
            vyn_text::toUtf8(code->getAttrAt(a).view()) == value)
          return true;
      }
    }
    return false;
  }

  static void addNotes(DexObject& object, const std::wstring& notes) {
    const CVynStringT<wchar_t> text(notes);
    if (auto* point = dynamic_cast<DexDesignPoint*>(&object)) {
      DexStation station = point->getStation();
      station.setNotes(text);
      point->setStation(station);
    } else if (auto* label = dynamic_cast<DexTextLabel*>(&object)) {
      DexStation station = label->getStation();
      station.setNotes(text);
      label->setStation(station);
    } else if (auto* line = dynamic_cast<DexPolyLine*>(&object);
               line != nullptr && line->getNumberOfStations() > 0) {
      DexStation station = line->getStation(0);
      station.setNotes(text);
      line->changeStation(0, station);
    }
  }

  static void color(DexObject& object, unsigned long value, int drawType) {
    if (drawType == IDexDrawProperties::DRAW_POINT) {
      auto* point = new DexDrawPointProperties();
      point->setColor(value);
      object.setDrawProperties(point);
      return;
    }
    auto* line = new DexDrawLineProperties();
    line->setColor(value);
    object.setDrawProperties(line);
    if (auto* area = dynamic_cast<DexArea*>(&object)) {
      auto* fill = new DexDrawAreaProperties();
      fill->setColor(value);
      area->setAreaDrawProperties(fill);
    }
  }

  // The draw dictionary's layer of that name, added (with the colour, when the file gives one) when
  // missing.
  const DexLayer* layerOf(const std::string& name, const std::optional<unsigned long>& colorValue) {
    if (const auto found = layers_.find(name); found != layers_.end()) return found->second;
    const CVynStringT<wchar_t> wideName = wide(name);
    DexDrawDictionary* dictionary = data_.getIEDrawDictionary();
    DexLayer* layer = dictionary->findLayer(wideName);
    if (layer == nullptr) {
      layer = new DexLayer();
      layer->setName(wideName);
      if (colorValue && format_ != EFormat::DGN) {
        layer->setDrawProperties(IDexDrawProperties::DRAW_POINT, new DexDrawPointProperties());
        layer->setDrawProperties(IDexDrawProperties::DRAW_LINE, new DexDrawLineProperties());
        layer->setColor(*colorValue);
      }
      dictionary->addLayer(layer);
    }
    layers_.emplace(name, layer);
    return layer;
  }

  DexData& data_;
  DexDataset& dataset_;
  point_files::CodeReader codes_;
  EFormat format_;
  bool readPoints_, readLines_;
  std::map<std::string, const DexLayer*> layers_;
  std::map<std::wstring, int> skipped_;
  int features_ = 0;
  int made_[4] = {0, 0, 0, 0};
};

// The text of a small companion file (a .prj), read through GDAL's file system (also inside a zip).
std::string companionText(const std::string& path) {
  VSILFILE* file = VSIFOpenL(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string text;
  char block[4096];
  std::size_t read = 0;
  while ((read = VSIFReadL(block, 1, sizeof block, file)) > 0 && text.size() < (1U << 20))
    text.append(block, read);
  VSIFCloseL(file);
  return text;
}

// The dataset's coordinate system from the first layer that has one.
void readCoordinateSystem(GDALDataset& dataset, EFormat format, DexDataset& target) {
  for (OGRLayer* layer : dataset.GetLayers()) {
    const OGRSpatialReference* srs = layer->GetSpatialRef();
    if (srs == nullptr) continue;
    std::string source;
    if (format == EFormat::SHAPE || format == EFormat::DBF) {
      char** files = dataset.GetFileList();
      for (char** file = files; file != nullptr && *file != nullptr; ++file) {
        if (hasExtension(*file, ".prj") && stemOf(*file) == layer->GetName()) source = companionText(*file);
      }
      CSLDestroy(files);
    }
    target.setCoordinateSystem(coordinateSystemOf(*srs, source));
    return;
  }
}

// A layer whose .dbf is missing has no fields at all (a written one has at least GDAL's FID field).
bool withoutAttributeTable(GDALDataset& dataset) {
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (layer->GetLayerDefn()->GetFieldCount() == 0) return true;
  }
  return false;
}

// GDAL reads as many shapes as the .dbf has records: shapes beyond them (their index counts them) are
// told, not lost silently.
bool shapesWithoutRecord(GDALDataset& dataset, OGRLayer& layer, int read, const wchar_t* file) {
  constexpr vsi_l_offset kIndexHeader = 100;
  constexpr vsi_l_offset kIndexRecord = 8;
  char** files = dataset.GetFileList();
  vsi_l_offset shapes = 0;
  for (char** name = files; name != nullptr && *name != nullptr; ++name) {
    VSIStatBufL status;
    if (hasExtension(*name, ".shx") && stemOf(*name) == layer.GetName() && VSIStatL(*name, &status) == 0 &&
        static_cast<vsi_l_offset>(status.st_size) > kIndexHeader)
      shapes = (static_cast<vsi_l_offset>(status.st_size) - kIndexHeader) / kIndexRecord;
  }
  CSLDestroy(files);
  if (shapes <= static_cast<vsi_l_offset>(read)) return false;
  VYN_TRACE_ALWAYS(L"%ls: %d shapes of %d left out: the attribute table (.dbf) has fewer records", file,
                   static_cast<int>(shapes) - read, static_cast<int>(shapes));
  return true;
}

bool fileExists(const std::string& path) {
  VSIStatBufL status;
  return VSIStatL(path.c_str(), &status) == 0;
}

}  // namespace

EFormat formatOf(const DexFormat* format, const CVynStringT<wchar_t>& fileName) {
  if (format == nullptr) return EFormat::SHAPE;
  if (format->isIdEqual(kDbfId)) return EFormat::DBF;
  if (format->isIdEqual(kMifId)) return EFormat::MIF;
  if (format->isIdEqual(kTabId)) return EFormat::TAB;
  if (format->isIdEqual(kDgnId)) return EFormat::DGN;
  // A DBF handed to the shapefile row is read as the table it is.
  return hasExtension(vyn_text::toUtf8(fileName.view()), ".dbf") ? EFormat::DBF : EFormat::SHAPE;
}

GdalImporter::GdalImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : DexImporterImpl(data, fileName, format) {}

GdalImporter::~GdalImporter() = default;

EDexResult GdalImporter::doImport() {
  if (data == nullptr || data->getCurDataset() == nullptr) return DEX_RESULT_FAILED;
  const std::string path = vyn_text::toUtf8(fileName.view());
  const wchar_t* file = fileName.GetString();
  if (!fileExists(path)) {
    VYN_TRACE_ALWAYS(L"%ls: no such file", file);
    return DEX_RESULT_FILE_ERROR;
  }
  const EFormat kind = formatOf(format, fileName);
  const GdalErrors errors;
  const DatasetPtr dataset = openForReading(path, kind);
  if (!dataset || dataset->GetLayerCount() == 0) {
    const bool zip = hasExtension(path, ".zip");
    VYN_TRACE_ALWAYS(
        L"%ls: not readable as this format: %ls", file,
        wide(errors.last(zip ? "no shapefile in the zip" : "GDAL does not recognise it")).GetString());
    return DEX_RESULT_WRONG_FORMAT;
  }
  readCoordinateSystem(*dataset, kind, *data->getCurDataset());
  const bool withoutTable = kind == EFormat::SHAPE && withoutAttributeTable(*dataset);
  if (withoutTable)
    VYN_TRACE_ALWAYS(L"%ls: a shapefile without its attribute table (.dbf): geometry only", file);
  FeatureBuilder builder(*data, kind);
  long long total = 0;
  for (OGRLayer* layer : dataset->GetLayers())
    total += std::max<GIntBig>(layer->GetFeatureCount(FALSE), 0);
  DexRunProgress& progress = data->getProgress();
  progress.setImportPosition(0, static_cast<std::uint64_t>(total));
  EDexResult result = DEX_RESULT_OK;
  bool shapesLeft = false;
  for (OGRLayer* layer : dataset->GetLayers()) {
    if (DexData::stopProcess_) {
      result = DEX_RESULT_STOPPED;
      break;
    }
    layer->ResetReading();
    const int before = builder.features();
    for (const OGRFeatureUniquePtr& feature : *layer) {
      builder.add(*feature);
      if (builder.features() % kStopCheckFeatures != 0) continue;
      progress.setImportPosition(static_cast<std::uint64_t>(builder.features()),
                                 static_cast<std::uint64_t>(total));
      if (DexData::stopProcess_) {
        result = DEX_RESULT_STOPPED;
        break;
      }
    }
    if (result == DEX_RESULT_STOPPED) break;
    if (kind == EFormat::SHAPE)
      shapesLeft = shapesWithoutRecord(*dataset, *layer, builder.features() - before, file) || shapesLeft;
  }
  for (const std::string& message : errors.messages())
    VYN_TRACE_ALWAYS(L"%ls: GDAL: %ls", file, wide(message).GetString());
  builder.trace(file);
  if (result != DEX_RESULT_OK) return result;
  progress.setImportPosition(static_cast<std::uint64_t>(total), static_cast<std::uint64_t>(total));
  return builder.skipped() || withoutTable || shapesLeft ? kResultSkipped : DEX_RESULT_OK;
}

}  // namespace vyn::ie::gdal
