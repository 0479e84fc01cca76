#include "CrsOptions.h"

#include "Json.h"
#include "ToolText.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IECoordinateSystems.h"

namespace dexchange_tool {

namespace {

using Info = vyn::ie::cs_utils::DexCoordinateSystemInfo;

}  // namespace

std::vector<Option> ToolCrs::options() {
  return {
      {"s_crs", "CRS",
       "the coordinate reference system of IN where the file names none: an authority\n"
       "code (EPSG:25832, EPSG:25832+7837 with heights), WKT or a PROJ string; OUT\n"
       "names it too"},
      {"t_crs", "CRS", "transform the coordinates to this CRS (with PROJ) before the export"},
      {"a_crs", "CRS", "assign this CRS to the data without transforming (replaces the file's)"},
      {"grid_folder", "FOLDER", "search FOLDER for PROJ grid files before PROJ's own folders"},
      {"allow_ballpark", "",
       "transform even where a grid is missing and PROJ knows only a ballpark or a\n"
       "fallback worse than a metre (a note warns)"},
  };
}

bool ToolCrs::prepare(const Arguments& arguments, std::string& error) {
  source_ = arguments.value("s_crs");
  assigned_ = arguments.value("a_crs");
  transform_ = arguments.has("t_crs");
  if (arguments.has("a_crs") && (arguments.has("s_crs") || transform_)) {
    error = "--a_crs assigns a CRS without transforming: it does not go with --s_crs or --t_crs";
    return false;
  }
  if (!transform_ && (arguments.has("grid_folder") || arguments.has("allow_ballpark"))) {
    error = "--grid_folder and --allow_ballpark need --t_crs";
    return false;
  }
  options_.target = wide(arguments.value("t_crs"));
  options_.source = wide(source_);
  options_.gridFolder = wide(arguments.value("grid_folder"));
  options_.allowBallpark = arguments.has("allow_ballpark");
  return true;
}

bool ToolCrs::assign(vyn::ie::DexData& data, const std::string& definition, bool onlyWhereNone,
                     std::string& error) {
  Info info;
  CVynStringT<wchar_t> problem;
  if (!vyn::ie::cs_utils::assignCrs(info, wide(definition), {}, problem)) {
    error = utf8(problem);
    return false;
  }
  for (int d = 0; d < data.getNumberOfDatasets(); ++d) {
    vyn::ie::DexDataset& dataset = *data.getDatasetAt(d);
    if (!onlyWhereNone || !vyn::ie::cs_utils::hasCrs(dataset.getCoordinateSystem()))
      dataset.setCoordinateSystem(info);
  }
  return true;
}

bool ToolCrs::run(vyn::ie::DexData& data, std::string& error) {
  if (!assigned_.empty()) return assign(data, assigned_, false, error);
  if (!transform_) return source_.empty() || assign(data, source_, true, error);
  transformed_ = vyn::ie::cs_utils::transformCoordinates(data, options_, report_);
  if (!transformed_) error = "cannot transform to " + utf8(options_.target) + ": " + utf8(report_.error);
  return transformed_;
}

void ToolCrs::print(std::ostream& out) const {
  if (!assigned_.empty()) out << "crs: assigned " << assigned_ << " (coordinates unchanged)\n";
  if (!transformed_) return;
  out << "crs: transformed to " << utf8(options_.target) << '\n';
  for (const CVynStringT<wchar_t>& line : report_.lines())
    out << "  " << utf8(line) << '\n';
}

void ToolCrs::write(JsonWriter& json) const {
  json.key("crs");
  if (!transformed_) {
    json.null();
    return;
  }
  json.beginObject().key("target").value(utf8(options_.target));
  json.key("operations").beginArray();
  for (const auto& operation : report_.operations) {
    json.beginObject().key("name").value(utf8(operation.name)).key("accuracy");
    if (operation.accuracy < 0.0) {
      json.null();
    } else {
      json.value(operation.accuracy);
    }
    json.key("ballpark").value(operation.ballpark).endObject();
  }
  json.endArray();
  json.key("positions").value(report_.positions).key("heights").value(report_.heights);
  json.key("keptArcs").value(report_.keptBulges).key("densifiedArcs").value(report_.densifiedArcs);
  json.key("largestScaleChange").value(report_.largestScaleChange);
  std::vector<std::string> grids;
  for (const auto& grid : report_.missingGrids)
    grids.push_back(utf8(grid));
  json.key("missingGrids").texts(grids);
  std::vector<std::string> notes;
  for (const auto& note : report_.notes)
    notes.push_back(utf8(note));
  json.key("notes").texts(notes);
  json.endObject();
}

}  // namespace dexchange_tool
