#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ieUtils/IESettings.h"
#include "rw5/CollectorJob.h"

namespace vyn::ie::starnet {

// Writes a job as STAR*NET data lines for the adjustment, lines ended by CR LF, text in UTF-8:
//   .UNITS Meters|FeetUS|FeetIntl DMS / .ORDER NE AtFromTo / .3D / .DELTA OFF
//   C <name> <north> <east> <height> ! ! ! ['description]   a known point, fixed (.2D and "! !" for one
//                                                            without height); a set-up's own coordinates
//                                                            "* * *" (free) before its set when no point
//                                                            of its name was written
//   DB <set-up>                                              every set-up is a direction set whose first
//   DN <backsight> <circle>                                  line is its backsight: the recorded
//   DM <point> <circle> <slope> <zenith> <hi>/<ht> ['descr]  direction, or the first measured backsight;
//   DN <point> <circle>                                      then the backsights and foresights, each face
//   DE                                                       as measured (angles only as DN)
//   V <set-up>-<point> <zenith> <hi>/<ht>                    the zenith of an angles-only sight of the set
//   B <set-up>-<backsight> <azimuth>                         the azimuth of the recorded direction
//   SS <set-up>-<backsight>-<point> <angle> <slope> <zenith> <hi>/<ht> ['description]   a sideshot, the
//                                                            angle turned from the backsight reading
//   M|SS <set-up>-<point> <circle> ...                       sights of a set-up without backsight
//   M|SS ... <angle> <horizontal> <height difference> (.DELTA ON), D/V/DV lines for sights without a
//                                                            circle reading, "# <note>" for notes
// A first backsight measured with horizontal distance opens the set as a DM line of .2D or .DELTA ON;
// a V line of a sight of its own right after a set follows the option in force, so that it is not read
// as the zenith of a direction. Angles are written as DDD-MM-SS.ssss. Options change only where a line
// needs it. Station names that
// hold '-' switch the separator (.SEPARATOR). Offsets, GNSS records, sights without a name and sights
// the data language has no line for (an angles-only sight without backsight) are left out (counted).
class StarNetWriter final : public collector::CollectorWriter {
 public:
  StarNetWriter(const DexSettings& settings, std::string& out);

  void begin(std::wstring_view jobName) override;
  void point(const DexDesignPoint& point) override;
  void setup(const DexTSRawStn& station) override;
  void backbearing(const DexTSRawBkb& backbearing) override;
  void sight(const DexTSRawDataSightInterface& sight, collector::ShotKind kind) override;
  void gnssPosition(const DexGpsPosition& position) override;
  void gnssBase(const DexGpsBaseStation& base) override;
  void note(std::wstring_view text) override;
  // The lines of the last set-up, and the separator.
  void finish();

 private:
  // What the options must say for a line to be read as written.
  enum class Mode { ANY, THREE_D, DELTA, TWO_D };
  struct Line {
    Mode mode = Mode::ANY;
    std::string text;
  };
  struct Setup {
    std::wstring name;
    double instrumentHeight = 0.0;
    Line coordinates;  // its "C" line, or none
    std::vector<Line> set;
    std::vector<Line> afterSet;  // the zenith angles of the set's directions
    Line bearing;                // the azimuth of its backsight direction
    std::vector<Line> others;
    std::wstring backsight;
    double reference = 0.0;  // circle reading of the backsight
    bool referenced = false;
  };

  void flush();
  void emit(const Line& line);
  void slopeSight(const DexTSRawDataSightInterface& sight, collector::ShotKind kind, double circle,
                  double zenith, double slope, std::string_view description);
  void levelSight(const DexTSRawDataSightInterface& sight, collector::ShotKind kind, double circle,
                  double horizontal, double rise, std::string_view description);
  void angleSight(const DexTSRawDataSightInterface& sight, double circle, double zenith);

  // Texts of a line's parts, each with its leading blank.
  std::string stations(std::wstring_view to, bool fromBacksight);
  std::string name(std::wstring_view text);
  std::string distance(double meters) const;
  static std::string angle(double degrees);
  std::string heights(double target) const;
  static std::string description(std::wstring_view text);

  std::string& out_;
  double meters_;
  bool open_ = false;
  Setup setup_;
  bool twoD_ = false;
  bool delta_ = false;
  std::set<std::wstring> written_;  // points written as C lines
  std::wstring nameCharacters_;     // separators a name holds
};

}  // namespace vyn::ie::starnet
