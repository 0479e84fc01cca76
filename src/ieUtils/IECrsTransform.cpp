#include "ieUtils/IECrsTransform.h"

#include <algorithm>

#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieUtils/IECoordinateSystems.h"
#include "ieUtils/detail/CrsDataWalk.h"
#include "ieUtils/detail/CrsTransformer.h"
#include "ieUtils/detail/UtilsLog.h"

namespace vyn::ie::cs_utils {

namespace {

using Info = DexCoordinateSystemInfo;
using WideText = CVynStringT<wchar_t>;

// The error-log line of a refused or failed transformation (the message says why).
constexpr int kTransformFailedLine = 760;
// Operations stated worse than this (metres) get a warning note.
constexpr double kWarnedAccuracy = 1.0;

WideText metres(double value) {
  WideText formatted;
  formatted.Format(L"%.3g m", value);
  return value < 0.0 ? WideText(L"unknown") : formatted;
}

WideText joined(const vyn_vector<WideText>& texts) {
  WideText line;
  for (const WideText& text : texts)
    line += (line.IsEmpty() ? L"" : L", ") + text;
  return line;
}

bool fail(DexCrsTransformReport& report, const WideText& message) {
  report.error = message;
  vyn_logging::vyn_err_log(utils::detail::kUtilsLogSource, kTransformFailedLine, message.GetString());
  return false;
}

// The record every dataset is transformed from: its own, or the caller's source where it names none.
bool sourceRecord(const DexData& data, const DexCrsTransformOptions& options, Info& source, WideText& error) {
  Info fallback;
  if (!options.source.IsEmpty() && !assignCrs(fallback, options.source, options.sourceVertical, error))
    return false;
  bool first = true;
  for (int i = 0; i < data.getNumberOfDatasets(); ++i) {
    const Info& own = data.getDatasetAt(i)->getCoordinateSystem();
    const Info& used = hasCrs(own) ? own : fallback;
    if (!hasCrs(used)) {
      error = L"dataset \"" + data.getDatasetAt(i)->getName() +
              L"\" names no coordinate reference system: give the source CRS";
      return false;
    }
    const bool same = used.texts[Info::kHorizontalText] == source.texts[Info::kHorizontalText] &&
                      used.texts[Info::kVerticalText] == source.texts[Info::kVerticalText];
    if (!first && !same) {
      error = L"the datasets name different coordinate reference systems";
      return false;
    }
    if (first) source = used;
    first = false;
  }
  if (first) error = L"there is no dataset to transform";
  return !first;
}

// The operations sampled, the worst accuracy and the missing grids behind a ballpark or fallback.
void reportOperations(detail::CrsTransformer& transformer, DexCrsTransformReport& report) {
  for (const auto& [name, used] : transformer.operations())
    report.operations.push_back({used.name, used.accuracy, used.ballpark});
  const double worst = report.worstAccuracy();
  const bool ballpark = !transformer.hasExactOperation() ||
                        std::any_of(report.operations.begin(), report.operations.end(),
                                    [](const auto& operation) { return operation.ballpark; });
  if (ballpark || worst < 0.0 || worst > kWarnedAccuracy) {
    for (const WideText& grid : transformer.missingGrids(ballpark ? -1.0 : worst))
      report.missingGrids.push_back(grid);
  }
}

// Why the dry run refuses, or empty.
WideText refusal(const detail::CrsDataWalk& walk, const DexCrsTransformReport& report, bool allowBallpark) {
  if (walk.failures() > 0) {
    WideText text;
    text.Format(L"%d positions cannot be transformed (the first: %ls)", walk.failures(),
                walk.firstFailure().GetString());
    return text;
  }
  if (allowBallpark) return {};
  const WideText grids =
      report.missingGrids.empty() ? WideText() : L"missing grid " + joined(report.missingGrids);
  if (walk.ballparkOnly() > 0) {
    WideText text;
    text.Format(L"PROJ knows only a ballpark transformation for %d positions", walk.ballparkOnly());
    return grids.IsEmpty() ? text : text + L" (" + grids + L")";
  }
  if (!grids.IsEmpty())
    return grids + L": PROJ would fall back to an operation of " + metres(report.worstAccuracy());
  return {};
}

void addNotes(const DexCrsTransformReport& report, bool heightsAsked, vyn_vector<WideText>& notes) {
  const double worst = report.worstAccuracy();
  if (worst < 0.0 || worst > kWarnedAccuracy)
    notes.push_back(L"the transformation's accuracy is " + metres(worst) + L": check the result");
  if (report.ballparkPositions > 0) {
    WideText text;
    text.Format(L"%d positions were transformed by a ballpark operation", report.ballparkPositions);
    notes.push_back(text);
  }
  if (!report.missingGrids.empty()) notes.push_back(L"missing grid " + joined(report.missingGrids));
  if (report.densifiedArcs > 0) {
    WideText text;
    text.Format(L"%d arcs were turned into vertices (the transformation is not conformal over them)",
                report.densifiedArcs);
    notes.push_back(text);
  }
  if (report.approximateArcs > 0) {
    WideText text;
    text.Format(L"%d arcs, circles or point-referencing arcs keep their shape only approximately",
                report.approximateArcs);
    notes.push_back(text);
  }
  if (heightsAsked && !report.heights)
    notes.push_back(L"heights were left unchanged: only one side names a vertical reference system");
}

}  // namespace

double DexCrsTransformReport::worstAccuracy() const {
  double worst = operations.empty() ? -1.0 : 0.0;
  for (const Operation& operation : operations) {
    if (operation.accuracy < 0.0 || operation.ballpark) return -1.0;
    worst = std::max(worst, operation.accuracy);
  }
  return worst;
}

vyn_vector<CVynStringT<wchar_t>> DexCrsTransformReport::lines() const {
  vyn_vector<WideText> lines;
  for (const Operation& operation : operations)
    lines.push_back(L"operation: " + operation.name + L" (accuracy " + metres(operation.accuracy) +
                    (operation.ballpark ? L", ballpark)" : L")"));
  WideText counts;
  counts.Format(L"%d positions transformed%ls; %d arcs kept, %d turned into vertices", positions,
                heights ? L" with heights" : L"", keptBulges, densifiedArcs);
  lines.push_back(counts);
  if (largestScaleChange > 0.0) {
    WideText scale;
    scale.Format(L"largest scale change: %.1f ppm", largestScaleChange * 1e6);
    lines.push_back(scale);
  }
  for (const WideText& note : notes)
    lines.push_back(L"note: " + note);
  return lines;
}

bool transformCoordinates(DexData& data, const DexCrsTransformOptions& options,
                          DexCrsTransformReport& report) {
  report = DexCrsTransformReport();
  WideText error;
  Info target;
  if (options.target.IsEmpty()) return fail(report, L"no target coordinate reference system given");
  if (!assignCrs(target, options.target, options.targetVertical, error)) return fail(report, error);
  Info source;
  if (!sourceRecord(data, options, source, error)) return fail(report, error);

  detail::CrsTransformer transformer;
  if (!transformer.open(source, target, options.gridFolder, error)) return fail(report, error);
  detail::CrsDataWalk dryRun(transformer, false, options.allowBallpark, report);
  for (int i = 0; i < data.getNumberOfDatasets(); ++i)
    dryRun.dataset(*data.getDatasetAt(i));
  dryRun.alignments(data);
  reportOperations(transformer, report);
  if (const WideText why = refusal(dryRun, report, options.allowBallpark); !why.IsEmpty())
    return fail(report, why);

  detail::CrsDataWalk walk(transformer, true, options.allowBallpark, report);
  for (int i = 0; i < data.getNumberOfDatasets(); ++i) {
    DexDataset& dataset = *data.getDatasetAt(i);
    walk.dataset(dataset);
    dataset.setCoordinateSystem(target);
  }
  walk.alignments(data);
  report.heights = transformer.withHeights();
  const bool heightsAsked =
      !source.texts[Info::kVerticalText].IsEmpty() || !target.texts[Info::kVerticalText].IsEmpty();
  addNotes(report, heightsAsked, report.notes);
  return true;
}

}  // namespace vyn::ie::cs_utils
