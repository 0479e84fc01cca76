#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "hostlibs/VynLogging.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IERawData.h"
#include "ieUtils/IERawReduction.h"
#include "ieUtils/IESettings.h"

// The figures and text of a reduction's report, the options a run's settings carry, and the step every
// raw importer ends with.
namespace vyn::ie {

namespace {

using Report = DexReductionReport;

// Set-ups listed one by one in the report's lines; the rest are counted.
constexpr std::size_t kListedSetups = 20;
constexpr std::size_t kListedUnreduced = 10;

std::wstring number(double value, int decimals) {
  return std::wstring(utils::doubleToString(value, decimals).view());
}

std::wstring plural(std::size_t count, const wchar_t* one, const wchar_t* many) {
  return std::to_wstring(count) + L" " + (count == 1 ? one : many);
}

// An angle as degrees, minutes and seconds to a tenth ("-0°00'12.5\"").
std::wstring dms(double degrees) {
  const bool negative = degrees < 0.0;
  const long tenths = std::lround(std::abs(degrees) * 36000.0);
  const long whole = tenths / 36000;
  const long minutes = (tenths / 600) % 60;
  const long seconds = tenths % 600;
  wchar_t text[40];
  std::swprintf(text, std::size(text), L"%ls%ld\u00b0%02ld'%02ld.%ld\"", negative ? L"-" : L"", whole,
                minutes, seconds / 10, seconds % 10);
  return text;
}

const wchar_t* stationText(Report::EStationSource source) {
  switch (source) {
    case Report::STATION_FROM_RECORD:
      return L"station from the record";
    case Report::STATION_FROM_RESECTION:
      return L"station from its resection";
    case Report::STATION_FROM_POINT:
      return L"station from the point of its name";
    case Report::STATION_FROM_SHOT:
      return L"station from an earlier shot (traverse)";
    case Report::STATION_UNKNOWN:
      break;
  }
  return L"no station coordinates: its shots are not reduced";
}

std::wstring orientationText(const Report::Setup& setup) {
  const std::wstring spread = L", spread " + number(setup.spread, 1) + L"\"";
  switch (setup.orientation) {
    case Report::ORIENTED_BY_BACKSIGHTS:
      return L"oriented by " +
             plural(static_cast<std::size_t>(setup.backsights), L"backsight", L"backsights") +
             L" (correction " + dms(setup.correction) + spread + L")";
    case Report::ORIENTED_BY_AZIMUTH:
      return L"oriented by the recorded backsight azimuth (correction " + dms(setup.correction) + L")";
    case Report::ORIENTED_AS_READ:
      return setup.backsights > 1
                 ? L"circle as read (no backsight of known coordinates; " +
                       std::to_wstring(setup.backsights) + L" backsight readings" + spread + L")"
                 : L"circle as read (no backsight of known coordinates)";
    case Report::NOT_ORIENTED:
      break;
  }
  return L"not oriented";
}

const wchar_t* reasonText(Report::EUnreduced reason) {
  static const wchar_t* const kTexts[] = {L"without distance",  L"from a set-up without coordinates",
                                          L"before any set-up", L"with a missing or bad value",
                                          L"not a polar shot",  L"without a target name"};
  return kTexts[static_cast<int>(reason)];
}

double rms(double sumOfSquares, int count) {
  return count == 0 ? 0.0 : std::sqrt(sumOfSquares / count);
}

}  // namespace

// ---- Figures ----------------------------------------------------------------------------------------

int Report::orientedSetups() const {
  return static_cast<int>(std::count_if(
      setups.begin(), setups.end(), [](const Setup& setup) { return setup.orientation != NOT_ORIENTED; }));
}

int Report::unreducedFor(EUnreduced reason) const {
  return static_cast<int>(std::count_if(unreduced.begin(), unreduced.end(),
                                        [reason](const Unreduced& shot) { return shot.reason == reason; }));
}

double Report::largestSpread() const {
  double largest = 0.0;
  for (const Setup& setup : setups)
    if (setup.backsights > 1) largest = std::max(largest, setup.spread);
  return largest;
}

int Report::facePairsOutOfTolerance() const {
  return static_cast<int>(
      std::count_if(facePairs.begin(), facePairs.end(), [](const FacePair& pair) { return !pair.averaged; }));
}

double Report::largestPlanDifference() const {
  double largest = 0.0;
  for (const CheckShot& shot : checkShots)
    largest = std::max(largest, std::hypot(shot.north, shot.east));
  return largest;
}

double Report::rmsPlanDifference() const {
  double sum = 0.0;
  for (const CheckShot& shot : checkShots)
    sum += shot.north * shot.north + shot.east * shot.east;
  return rms(sum, static_cast<int>(checkShots.size()));
}

double Report::largestHeightDifference() const {
  double largest = 0.0;
  for (const CheckShot& shot : checkShots)
    if (shot.withHeight) largest = std::max(largest, std::abs(shot.height));
  return largest;
}

double Report::rmsHeightDifference() const {
  double sum = 0.0;
  int count = 0;
  for (const CheckShot& shot : checkShots) {
    if (!shot.withHeight) continue;
    sum += shot.height * shot.height;
    ++count;
  }
  return rms(sum, count);
}

// ---- Text ---------------------------------------------------------------------------------------------

namespace {

void addFacePairLine(const Report& report, vyn_vector<CVynStringT<wchar_t>>& lines) {
  if (report.facePairs.empty()) return;
  double horizontal = 0.0, vertical = 0.0, distance = 0.0;
  for (const Report::FacePair& pair : report.facePairs) {
    horizontal = std::max(horizontal, std::abs(pair.horizontal));
    vertical = std::max(vertical, std::abs(pair.vertical));
    distance = std::max(distance, std::abs(pair.distance));
  }
  const int outside = report.facePairsOutOfTolerance();
  std::wstring line = L"face pairs: " + std::to_wstring(report.facePairs.size() - outside) + L" averaged";
  if (outside > 0)
    line += L", " + std::to_wstring(outside) + L" out of tolerance (each face reduced on its own)";
  line += L"; largest differences " + number(horizontal, 1) + L"\" horizontal, " + number(vertical, 1) +
          L"\" vertical, " + number(distance, 3) + L" m";
  lines.emplace_back(line);
}

void addCheckShotLine(const Report& report, vyn_vector<CVynStringT<wchar_t>>& lines) {
  if (report.checkShots.empty()) return;
  lines.emplace_back(L"check shots: " + std::to_wstring(report.checkShots.size()) + L"; plan largest " +
                     number(report.largestPlanDifference(), 3) + L" m, RMS " +
                     number(report.rmsPlanDifference(), 3) + L" m; height largest " +
                     number(report.largestHeightDifference(), 3) + L" m, RMS " +
                     number(report.rmsHeightDifference(), 3) + L" m");
}

void addUnreducedLines(const Report& report, vyn_vector<CVynStringT<wchar_t>>& lines) {
  if (report.unreduced.empty()) return;
  std::wstring line = L"not reduced: " + plural(report.unreduced.size(), L"shot", L"shots");
  const wchar_t* separator = L" (";
  for (int reason = 0; reason < Report::kNumberOfUnreducedReasons; ++reason) {
    const int count = report.unreducedFor(static_cast<Report::EUnreduced>(reason));
    if (count == 0) continue;
    line += separator + std::to_wstring(count) + L" " + reasonText(static_cast<Report::EUnreduced>(reason));
    separator = L", ";
  }
  lines.emplace_back(line + L")");
  const std::size_t listed = std::min(report.unreduced.size(), kListedUnreduced);
  for (std::size_t i = 0; i < listed; ++i) {
    const Report::Unreduced& shot = report.unreduced[i];
    lines.emplace_back(L"  shot " + std::wstring(shot.name.view()) + L" (record " +
                       std::to_wstring(shot.record) + L") " + reasonText(shot.reason));
  }
}

}  // namespace

vyn_vector<CVynStringT<wchar_t>> Report::lines() const {
  vyn_vector<CVynStringT<wchar_t>> lines;
  lines.emplace_back(plural(setups.size(), L"set-up", L"set-ups") + L", " +
                     std::to_wstring(orientedSetups()) + L" oriented; " +
                     plural(static_cast<std::size_t>(shotsReduced), L"shot", L"shots") + L" reduced, " +
                     plural(static_cast<std::size_t>(pointsAdded), L"point", L"points") + L" added");
  if (curvatureAndRefraction) lines.emplace_back(L"earth curvature and refraction applied");
  if (scale != 1.0) lines.emplace_back(L"ellipsoid-to-grid scale " + number(scale, 8) + L" applied");
  const std::size_t listed = std::min(setups.size(), kListedSetups);
  for (std::size_t i = 0; i < listed; ++i) {
    const Setup& setup = setups[i];
    std::wstring line = L"  set-up " + std::wstring(setup.name.view()) + L": " + stationText(setup.station);
    if (!setup.repeats.IsEmpty())
      line += L" (its recorded coordinates repeat set-up " + std::wstring(setup.repeats.view()) + L"'s)";
    if (setup.station != STATION_UNKNOWN)
      line += L", " + orientationText(setup) + L", " +
              plural(static_cast<std::size_t>(setup.shots), L"shot", L"shots");
    lines.emplace_back(line);
  }
  if (setups.size() > listed)
    lines.emplace_back(L"  and " + plural(setups.size() - listed, L"more set-up", L"more set-ups"));
  addFacePairLine(*this, lines);
  addCheckShotLine(*this, lines);
  addUnreducedLines(*this, lines);
  return lines;
}

// ---- Options of a run -------------------------------------------------------------------------------

namespace {

unsigned char optionByte(const DexSettings& settings) {
  return settings.optionBlock == nullptr ? 0 : settings.optionBlock->bytes[0];
}

}  // namespace

bool DexReductionOptions::isTurnedOff(const DexSettings& settings) {
  return (optionByte(settings) & OPTION_REDUCTION_OFF) != 0;
}

DexReductionOptions DexReductionOptions::fromSettings(const DexSettings& settings) {
  const unsigned char bits = optionByte(settings);
  DexReductionOptions options;
  options.curvatureAndRefraction = (bits & OPTION_CURVATURE_AND_REFRACTION) != 0;
  options.gridScale = (bits & OPTION_NO_GRID_SCALE) == 0;
  return options;
}

void DexReductionOptions::storeIn(DexSettings& settings, bool turnedOff) const {
  if (settings.optionBlock == nullptr) settings.optionBlock = new DexOptionBlock();
  unsigned char bits = 0;
  if (turnedOff) bits |= OPTION_REDUCTION_OFF;
  if (curvatureAndRefraction) bits |= OPTION_CURVATURE_AND_REFRACTION;
  if (!gridScale) bits |= OPTION_NO_GRID_SCALE;
  settings.optionBlock->bytes[0] = bits;
}

// ---- After an import --------------------------------------------------------------------------------

namespace utils {

namespace {

bool asksForPoints(const DexSettings& settings) {
  return settings.hasDataType(POINTS) || settings.hasDataType(POINT_LISTS);
}

// Runs reduction(options, report) when the settings ask for the reduction, and traces its report.
template <class Reduce>
void reduceAsAsked(const DexSettings& settings, Reduce&& reduction) {
  if (!asksForPoints(settings) || DexReductionOptions::isTurnedOff(settings)) return;
  DexReductionReport report;
  if (!reduction(DexReductionOptions::fromSettings(settings), report)) return;
  for (const CVynStringT<wchar_t>& line : report.lines())
    VYN_TRACE_ALWAYS(L"raw reduction: %ls", line.GetString());
}

}  // namespace

bool importNeedsRawData(const DexSettings& settings) {
  return settings.hasDataType(RAW_DATA) ||
         (asksForPoints(settings) && !DexReductionOptions::isTurnedOff(settings));
}

void reduceImportedRawData(DexDataset& dataset, const DexSettings& settings, DexReductionFeed& feed) {
  reduceAsAsked(settings, [&](const DexReductionOptions& options, DexReductionReport& report) {
    return feed.reduce(dataset, options, report);
  });
}

void reduceImportedRawData(DexDataset& dataset, const DexSettings& settings, int firstRecord) {
  reduceAsAsked(settings, [&](const DexReductionOptions& options, DexReductionReport& report) {
    return reduceRawData(dataset, options, report);
  });
  DexRawData* rawData = dataset.getRawData();
  if (settings.hasDataType(RAW_DATA) || rawData == nullptr) return;
  if (firstRecord <= 0) {
    dataset.setRawData(nullptr);
    return;
  }
  for (int i = rawData->getNumberOfRawData() - 1; i >= firstRecord; --i)
    rawData->removeRawData(i);
}

}  // namespace utils
}  // namespace vyn::ie
