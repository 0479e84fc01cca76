#pragma once

#include <string>
#include <string_view>

#include "ieUtils/IESettings.h"
#include "rw5/CollectorJob.h"
#include "rw5/CollectorValues.h"

namespace vyn::ie::fbk {

// Writes a job as field-book commands, lines ended by CR LF, text in UTF-8:
//   JOB <dataset name> / UNITS METER|FOOT DMS / HORIZ ANGLE RIGHT / VERT ANGLE ZENITH
//   NEZ <name> <north> <east> [<height>] ["description"]   known points, GNSS positions' grid coordinates
//                                                          and the recorded coordinates of set-ups
//   STN <name> <instrument height> ["description"]
//   BS <point> <circle> [then AZ <station> <point> <azimuth>]
//   PRISM <target height>                                  when it changes (before a sight or BS)
//   F1|F2 VA <name> <circle> <slope> <zenith> ["description"]   (F2 for a zenith above 180; an
//                                                          angles-only sight with slope 0)
//   F1 HD <name> <circle> <horizontal> <height difference> ["description"]
//   ! <note>
// A backsight to another point than the last BS gets a BS line first. Offsets and GNSS base stations
// have no command: they are left out (counted). Double quotes in descriptions become single quotes.
class FbkWriter final : public collector::CollectorWriter {
 public:
  FbkWriter(const DexSettings& settings, std::string& out);

  void begin(std::wstring_view jobName) override;
  void point(const DexDesignPoint& point) override;
  void setup(const DexTSRawStn& station) override;
  void backbearing(const DexTSRawBkb& backbearing) override;
  void sight(const DexTSRawDataSightInterface& sight, collector::ShotKind kind) override;
  void gnssPosition(const DexGpsPosition& position) override;
  void gnssBase(const DexGpsBaseStation& base) override;
  void note(std::wstring_view text) override;

 private:
  void knownPoint(std::wstring_view name, double north, double east, double height,
                  std::wstring_view description);
  void prism(double height);
  void word(std::wstring_view text);
  void distance(double meters, int decimals);
  void angle(double degrees);
  void description(std::wstring_view text);
  void end();

  std::string& out_;
  double meters_;
  std::wstring station_;
  std::wstring backsight_;
  double prism_ = -1.0e300;  // the last target height written; none yet
};

}  // namespace vyn::ie::fbk
