#pragma once

#include <string>
#include <string_view>

#include "CollectorJob.h"
#include "CollectorValues.h"
#include "ieUtils/IESettings.h"

namespace vyn::ie::rw5 {

// Writes a job as RW5 records, lines ended by CR LF, text in UTF-8:
//   JB,NM<dataset name>
//   MO,...                            meters, or feet / US survey feet for the run's feet units; again
//                                     before a set-up of another scale factor and after a note of an MO
//   SP,PN<name>,N <n>,E <e>,EL<h>,--<description>     known points
//   OC,OP<name>[,N ..,E ..,EL..],--<description>  then LS,HI<instrument height>
//   LS,HR<target height>              before a sight whose target height differs from the last one
//   BK,OP<station>,BP<point>,BS[<azimuth>],BC<circle>
//   BD|BR|TR|SS|OF,OP<station>,FP<name>,AR<circle>,ZE<zenith>,SD<slope> (or HD and CE),--<description>
//   BP,PN<name>,LA<lat>,LN<lon>,EL<h>,AG<antenna height>,<kept fields>,--   GPS,PN<name>,LA..,LN..,EL..,--..
//   --<note>
// Angles as packed degrees to 0.0001 second (BD/BR by the face of the zenith), distances to 1e-6 and
// coordinates to 1e-4 of the unit.
class Rw5Writer final : public collector::CollectorWriter {
 public:
  Rw5Writer(const DexSettings& settings, std::string& out);

  void begin(std::wstring_view jobName) override;
  void point(const DexDesignPoint& point) override;
  void setup(const DexTSRawStn& station) override;
  void backbearing(const DexTSRawBkb& backbearing) override;
  void sight(const DexTSRawDataSightInterface& sight, collector::ShotKind kind) override;
  void gnssPosition(const DexGpsPosition& position) override;
  void gnssBase(const DexGpsBaseStation& base) override;
  void note(std::wstring_view text) override;

 private:
  void mode(double scale);
  void rodHeight(double height);
  void text(std::wstring_view word, std::wstring_view value);
  void distance(std::string_view word, double meters, int decimals);
  void angle(std::string_view word, double degrees);
  void coordinates(double north, double east, double height);
  void description(std::wstring_view text);
  void end();

  std::string& out_;
  double meters_;  // per unit of the file
  char distanceUnit_;
  double scale_ = 1.0;  // the scale factor last written
  std::wstring station_;
  double rod_ = -1.0e300;  // the last rod height written; none yet
};

}  // namespace vyn::ie::rw5
