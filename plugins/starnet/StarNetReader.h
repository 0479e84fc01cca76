#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ieObjects/IENoValue.h"
#include "ieUtils/IEUtilsUnits.h"
#include "rw5/CollectorImporter.h"
#include "rw5/CollectorValues.h"

namespace vyn::ie {
class DexDataset;
}

namespace vyn::ie::starnet {

// One data line: its code (upper case), its items, and the description after a single quote; a '#'
// before the description ends the data.
class StarNetLine {
 public:
  // False for a line without data.
  bool split(std::wstring_view line);

  const std::wstring& code() const noexcept { return code_; }
  std::size_t size() const noexcept { return items_.size(); }
  std::wstring_view operator[](std::size_t i) const noexcept {
    return i < items_.size() ? items_[i] : std::wstring_view();
  }
  std::wstring_view description() const noexcept { return description_; }

 private:
  std::wstring code_;
  std::vector<std::wstring_view> items_;  // after the code
  std::wstring_view description_;
};

// Reads STAR*NET data lines into the model (CollectorRecords), in the order of the file:
//  - C lines are known points (design points), the fixity codes and standard errors passed over;
//  - a direction set (DB At ... DE) is a set-up; its first direction names the backsight: a DN line a
//    recorded backsight direction (its circle reading), a DM line a measured backsight; the other DN
//    and DM lines are foresights (angles only, or measured);
//  - M, SS, A lines "At-From-To angle ..." are sights of the set-up at At whose backsight is From:
//    a new set-up when At or the backsight changes (its backsight direction recorded with circle 0),
//    the circle reading the backsight's reading plus the angle; "At-To azimuth ..." (and BM) sights
//    whose circle reading is the azimuth; SS lines are sideshots, the others foresights (backsights when
//    they aim at the backsight);
//  - D, V and DV lines are sights without circle reading; the V lines right after a direction set (no
//    other line or option between) give the zenith angles of the set's angles-only sights, in order; a B line
//    from the set-up to its backsight gives the azimuth of the backsight direction (other B lines are kept as
//    notes);
//  - a traverse (TB, T, TE) becomes a set-up at every T station, backsighting the one before (or the
//    bearing of TB) and aiming at the next;
//  - the heights "hi/ht": the instrument height of the set-up (its first line that has one), the target
//    height of the sight; '#' lines are notes; descriptions stay with the point or sight.
// Units and orders come from the inline options; before them: meters, DMS, the order NE and AtFromTo,
// 3D, DELTA OFF, and a note says so at the first observation. Options the reader does not apply are
// noted once each. Lines of unknown codes, lines cut short, values that are no numbers or angles and
// direction and traverse lines outside their set or traverse are counted and left out.
class StarNetReader final : public collector::CollectorLineReader {
 public:
  StarNetReader(collector::CollectorRecords& records, collector::CollectorProblems& problems,
                DexDataset& dataset, EDistUnits runUnits, const wchar_t* fileName);

  bool read(std::wstring_view line, int number) override;

 private:
  struct Heights {
    double instrument = kNoValue;
    double target = kNoValue;
  };
  // A traverse line waiting for the station it aims at.
  struct Leg {
    std::wstring at;
    std::wstring from;
    double azimuth;  // of the backsight when there is no backsight station
    double angle;
    collector::Observation values;
    Heights heights;
    std::wstring description;
  };
  static Heights heightsOf(const StarNetLine& line, double meters);

  bool dataLine();
  void option();
  void noteAssumptions();
  void ignored(std::wstring_view what);

  void coordinates();
  void measure(bool sideShot);
  void singleObservation();
  void bearing();
  void traverseBegin();
  void traverse();
  void traverseEnd();
  void setBegin();
  void direction(bool measured);

  // The stations of item 0 (fewest to most of them, two or three); false (counted) for other counts
  // and an empty name.
  bool stations(std::size_t fewest, std::size_t most, std::wstring_view& at, std::wstring_view& from,
                std::wstring_view& to);
  // The measured values of items from first on: angle then distance and vertical, as the mode says.
  bool observation(std::size_t first, bool withAngle, collector::Observation& values, double& angle);

  void newSetup(std::wstring_view at);
  void sight(std::wstring_view at, std::wstring_view from, std::wstring_view to, double angle,
             collector::Observation values, bool sideShot, std::wstring_view description);
  void shot(std::wstring_view to, const collector::Observation& values, bool sideShot,
            std::wstring_view description);
  void emitLeg(const Leg& leg, std::wstring_view to);
  bool mergeZenith(std::wstring_view to, double zenith, double targetHeight);

  double number(std::wstring_view text);
  double distance(std::wstring_view text);
  double angle(std::wstring_view text);
  void problem(collector::Problem kind);

  collector::CollectorRecords& records_;
  collector::CollectorProblems& problems_;
  DexDataset& dataset_;
  const wchar_t* file_;
  double feet_;
  StarNetLine line_;
  std::wstring_view raw_;
  int number_ = 0;
  bool bad_ = false;  // a value of the line was no number or angle
  Heights heights_;   // of the line

  // Inline options.
  double meters_ = 1.0;
  collector::AngleUnit angles_ = collector::AngleUnit::PACKED_DMS;
  bool eastFirst_ = false;
  bool fromAtTo_ = false;
  bool twoD_ = false;
  bool delta_ = false;
  wchar_t separator_ = L'-';
  bool unitsStated_ = false;
  bool orderStated_ = false;
  bool dimensionStated_ = false;
  bool assumptionsNoted_ = false;
  std::set<std::wstring> ignored_;

  // The set-up the sights belong to.
  std::wstring station_;
  std::wstring backsight_;
  double reference_ = 0.0;  // circle reading of the backsight
  bool instrumentHeightGiven_ = false;
  bool inSet_ = false;
  bool awaitingReference_ = false;
  bool afterSet_ = false;  // V lines may complete the set's angles-only sights

  // The traverse being read: the station behind and the leg waiting for its next station.
  bool inTraverse_ = false;
  std::wstring behind_;
  double behindAzimuth_;
  std::vector<Leg> pending_;
};

}  // namespace vyn::ie::starnet
