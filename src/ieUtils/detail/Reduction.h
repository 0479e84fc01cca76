#pragma once

#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ieUtils/IERawReduction.h"
#include "ieUtils/detail/NameTable.h"
#include "ieUtils/detail/PolarGeometry.h"
#include "ieUtils/detail/ReductionInput.h"

// The reduction itself, over set-ups and sights handed to it in recording order, whichever walk reads
// them (a dataset's raw data, or the records an import fed).
namespace vyn::ie::utils::detail {

class Reduction {
 public:
  Reduction(DexDataset& dataset, const DexReductionOptions& options, DexReductionReport& report);

  // Before the first record: the points of the dataset become the known targets.
  void begin(int expectedRecords);
  void setup(const SetupInput& input, int index);
  void sight(const SightInput& input, int index);
  // After the last record.
  void end();

 private:
  using Report = DexReductionReport;

  struct Known {
    Position position;
    bool fromShot = false;
  };

  // One sight of a set-up as the reduction reads it, or a face pair once averaged.
  struct Sight {
    SightInput input;
    std::wstring_view name;
    int index = 0;
    bool backsight = false;
    bool absorbed = false;  // averaged into its partner
    bool readable = true;   // its angles and distances are numbers in range
    Polar polar;
    double horizontalDistance = kNoValue;  // CONTENTS_HVD
    double heightDifference = kNoValue;    // CONTENTS_HVD
    double bearing = kNoValue;             // CONTENTS_BRGAZ

    bool isBearing() const { return input.contents == DexTSRawData::CONTENTS_BRGAZ; }
    // A recorded backsight direction without azimuth has a circle reading too: its target orients it.
    bool hasCircle() const {
      return readable && input.contents != DexTSRawData::CONTENTS_NEU &&
             (!isBearing() || bearing == kNoValue);
    }
    bool isPolar() const {
      return readable &&
             (input.contents == DexTSRawData::CONTENTS_HVS || input.contents == DexTSRawData::CONTENTS_HV);
    }
  };

  // The set-up the sights of a block belong to.
  struct Station {
    SetupInput input;
    int index = 0;
    bool located = false;
    Position position;
    double scale = 1.0;
    double correction = 0.0;
  };

  void collectKnownPoints(int expected);
  double angle(double value) const;
  Sight readSight(const SightInput& input, int index) const;
  void finishSetup();
  void locate(Report::Setup& entry);
  // An earlier set-up of another name whose record gave it these plan coordinates.
  const Station* recordedAt(const Position& position, std::wstring_view name) const;
  void pairFaces();
  void pair(Sight& first, Sight& second);
  void orient(Report::Setup& entry);
  void reduce(const Sight& sight, Report::Setup& entry);
  bool targetOf(const Sight& sight, Position& position) const;
  bool reduceToPosition(const Sight& sight, Position& position, Report::EUnreduced& reason) const;
  void place(const Sight& sight, const Position& position);
  void check(const Sight& sight, const Position& computed, const Position& known);
  void addPoint(const CVynStringT<wchar_t>& name, const Position& position, const SightInput* shot);
  void unreduced(const CVynStringT<wchar_t>& name, int index, Report::EUnreduced reason);

  DexDataset& dataset_;
  const DexReductionOptions& options_;
  Report& report_;
  NameTable<Known> known_;
  bool inSetup_ = false;
  Station station_;
  std::vector<Station> recordedStations_;
  std::deque<Sight> sights_;  // a set-up may hold a million: no copies as it grows
  std::unordered_map<std::wstring_view, std::vector<std::size_t>> openFaces_;
};

}  // namespace vyn::ie::utils::detail
