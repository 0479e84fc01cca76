#include "RawReduction.h"

#include "Json.h"
#include "ToolText.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IESettings.h"

namespace dexchange_tool {

using Report = vyn::ie::DexReductionReport;

std::vector<Option> ToolReduction::options() {
  return {
      {"no-reduction", "",
       "keep raw total-station observations as read: compute no coordinates from\n"
       "them (by default their set-ups are oriented and their shots become points)"},
      {"curvature", "", "apply earth curvature and refraction (k = 0.13) when reducing raw\nobservations"}};
}

void ToolReduction::prepare(const Arguments& arguments, vyn::ie::DexSettings& settings) {
  const bool points = settings.hasDataType(vyn::ie::POINTS) || settings.hasDataType(vyn::ie::POINT_LISTS);
  wanted_ = points && !arguments.has("no-reduction");
  options_.curvatureAndRefraction = arguments.has("curvature");
  options_.storeIn(settings, true);
  if (!wanted_ || settings.hasDataType(vyn::ie::RAW_DATA)) return;
  settings.addDataType(vyn::ie::RAW_DATA);
  dropRawData_ = true;
}

void ToolReduction::run(vyn::ie::DexData& data) {
  if (!wanted_) return;
  for (int d = 0; d < data.getNumberOfDatasets(); ++d) {
    vyn::ie::DexDataset& dataset = *data.getDatasetAt(d);
    Run run{utf8(dataset.getName()), {}};
    if (vyn::ie::utils::reduceRawData(dataset, options_, run.report)) runs_.push_back(std::move(run));
    if (dropRawData_) dataset.setRawData(nullptr);
  }
}

void ToolReduction::print(std::ostream& out) const {
  for (const Run& run : runs_) {
    const auto lines = run.report.lines();
    out << "raw reduction" << (runs_.size() > 1 ? " of \"" + run.dataset + "\"" : std::string()) << ": ";
    for (std::size_t i = 0; i < lines.size(); ++i)
      out << (i == 0 ? "" : "  ") << utf8(lines[i]) << '\n';
  }
}

namespace {

const char* stationWord(Report::EStationSource source) {
  static const char* const kWords[] = {"record", "resection", "point", "shot", "unknown"};
  return kWords[static_cast<int>(source)];
}

const char* orientationWord(Report::EOrientation orientation) {
  static const char* const kWords[] = {"backsights", "azimuth", "circle", "none"};
  return kWords[static_cast<int>(orientation)];
}

const char* reasonWord(Report::EUnreduced reason) {
  static const char* const kWords[] = {"noDistance", "noStation", "noSetup",
                                       "badValues",  "notAShot",  "noName"};
  return kWords[static_cast<int>(reason)];
}

void writeSetups(JsonWriter& json, const Report& report) {
  json.key("setups").beginArray();
  for (const Report::Setup& setup : report.setups) {
    json.beginObject().key("name").value(utf8(setup.name)).key("record").value(setup.record);
    json.key("station")
        .value(stationWord(setup.station))
        .key("orientation")
        .value(orientationWord(setup.orientation));
    json.key("correction").value(setup.correction).key("backsights").value(setup.backsights);
    json.key("spread").value(setup.spread).key("shots").value(setup.shots).endObject();
  }
  json.endArray();
}

void writeUnreduced(JsonWriter& json, const Report& report) {
  json.key("unreduced").beginArray();
  for (const Report::Unreduced& shot : report.unreduced) {
    json.beginObject().key("name").value(utf8(shot.name)).key("record").value(shot.record);
    json.key("reason").value(reasonWord(shot.reason)).endObject();
  }
  json.endArray();
}

void writeFacePairs(JsonWriter& json, const Report& report) {
  json.key("facePairs").beginObject().key("count").value(static_cast<int>(report.facePairs.size()));
  json.key("outOfTolerance").beginArray();
  for (const Report::FacePair& pair : report.facePairs) {
    if (pair.averaged) continue;
    json.beginObject().key("name").value(utf8(pair.name)).key("record").value(pair.record);
    json.key("horizontal").value(pair.horizontal).key("vertical").value(pair.vertical);
    json.key("distance").value(pair.distance).endObject();
  }
  json.endArray().endObject();
}

void writeCheckShots(JsonWriter& json, const Report& report) {
  json.key("checkShots").beginObject().key("count").value(static_cast<int>(report.checkShots.size()));
  json.key("planMax").value(report.largestPlanDifference()).key("planRms").value(report.rmsPlanDifference());
  json.key("heightMax")
      .value(report.largestHeightDifference())
      .key("heightRms")
      .value(report.rmsHeightDifference());
  json.endObject();
}

}  // namespace

void ToolReduction::write(JsonWriter& json) const {
  json.key("reduction").beginArray();
  for (const Run& run : runs_) {
    const Report& report = run.report;
    json.beginObject().key("dataset").value(run.dataset);
    json.key("shotsReduced").value(report.shotsReduced).key("pointsAdded").value(report.pointsAdded);
    json.key("curvatureAndRefraction").value(report.curvatureAndRefraction).key("scale").value(report.scale);
    writeSetups(json, report);
    writeFacePairs(json, report);
    writeCheckShots(json, report);
    writeUnreduced(json, report);
    json.endObject();
  }
  json.endArray();
}

}  // namespace dexchange_tool
