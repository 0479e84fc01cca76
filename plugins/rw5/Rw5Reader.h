#pragma once

#include <string_view>
#include <vector>

#include "CollectorImporter.h"
#include "CollectorValues.h"
#include "ieUtils/IEUtilsUnits.h"

namespace vyn::ie::rw5 {

// One field of a record: its field word and its value ("AR" and "90.3333").
struct Rw5Field {
  std::wstring_view word;
  std::wstring_view value;
};

// A record line taken apart: the record type, the fields and the description (after "--", commas
// included). A line starting with "--" is a note: no fields, its text as the description.
class Rw5Line {
 public:
  // False for a blank line.
  bool split(std::wstring_view line);

  bool isNote() const noexcept { return type_ == L"--"; }
  std::wstring_view type() const noexcept { return type_; }
  const std::vector<Rw5Field>& fields() const noexcept { return fields_; }
  std::wstring_view description() const noexcept { return description_; }
  // The field of that word, or null.
  const Rw5Field* find(std::wstring_view word) const;

 private:
  std::wstring_view type_;
  std::vector<Rw5Field> fields_;
  std::wstring_view description_;
};

// Reads RW5 records into the model (CollectorRecords):
//  - MO sets the units (also as a note "--MO,..."); JB is passed over;
//  - OC is a set-up (its coordinates, none when absent), LS the instrument height (of the set-up just
//    made, until a shot is taken) and the rod height of the sights after, BK a recorded backsight
//    direction (BC circle, BS azimuth when given);
//  - BD/BR are backsights, TR/FD/FR foresights, SS/OB sideshots, OF offset shots: the horizontal angle
//    as a circle reading (AR; AL as 360 - AL; DR/DL from the backsight's circle; AZ and BR bearings
//    through the backsight's azimuth and circle), ZE or VA (as 90 - VA) and SD; with HD, the height
//    difference from CE or from the zenith;
//  - SP is a known point; BP a GNSS base station, GPS a GNSS position (LA/LN packed degrees);
//  - every note line is kept as a note; "--GS,..." after a GPS record also gives its grid coordinates
//    and "--HRMS:..." its solution and dilutions.
// Fields without value, values that are no numbers or angles, records of an unknown type and records
// without the fields they need are counted (the rest of the line, and the file, read all the same).
class Rw5Reader final : public collector::CollectorLineReader {
 public:
  Rw5Reader(collector::CollectorRecords& records, collector::CollectorProblems& problems,
            EDistUnits runUnits);

  bool read(std::wstring_view line, int number) override;

 private:
  bool record();
  void note(std::wstring_view text);
  void mode();
  void occupy();
  void storePoint();
  void backsight();
  void lineOfSight();
  void shot(collector::ShotKind kind);
  bool horizontal(double& circle);
  // The point name and geodetic position of a GNSS record; false (counted) when one is missing.
  bool located(std::wstring_view& name, collector::Geodetic& position);
  void basePosition();
  void gnssPosition();
  void gridNote();
  void qualityNote(std::wstring_view text);

  // A field's text (empty when absent); the value as a distance or coordinate in meters, or as an
  // angle; kNoValue when absent; a bad value is counted.
  std::wstring_view text(std::wstring_view word) const;
  double distance(std::wstring_view word);
  double angle(std::wstring_view word, collector::AngleUnit unit);
  double number(std::wstring_view word);
  void problem(collector::Problem kind, std::wstring_view text);

  collector::CollectorRecords& records_;
  collector::CollectorProblems& problems_;
  double feet_;
  double meters_ = 1.0;  // per unit of the file's distances
  collector::AngleUnit angles_ = collector::AngleUnit::PACKED_DMS;
  bool southAzimuths_ = false;
  Rw5Line line_;
  Rw5Line noteLine_;
  const Rw5Line* current_ = &line_;  // the line the fields are read from: the record or a note
  std::wstring_view raw_;
  int number_ = 0;
};

}  // namespace vyn::ie::rw5
