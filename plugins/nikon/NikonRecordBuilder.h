#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "NikonWords.h"
#include "RawImport.h"
#include "hostlibs/VynString.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie {
class DexData;
class DexDataset;
class DexTSRawDataSightInterface;
}  // namespace vyn::ie

namespace vyn::ie::nikon {

// What became of the records so far.
struct NikonTally {
  int stations = 0;
  int backsights = 0;
  int shots = 0;
  int points = 0;
  int comments = 0;
  int superseded = 0;  // records marked '*', left out
  int unknown = 0;     // records of an unknown kind, left out
  int badFields = 0;   // values that are no number or angle, read as missing
  int records() const { return stations + backsights + shots + points; }
};

// The units and orders the header states, and whether it stated them.
struct NikonUnits {
  EAngleUnit angle = EAngleUnit::DDDMMSS;
  EZeroVa zeroVa = EZeroVa::ZENITH;
  ECoordOrder order = ECoordOrder::NEZ;
  double metersPerUnit = 1.0;
  bool angleStated = false;
  bool distanceStated = false;
  bool zeroVaStated = false;
  bool orderStated = false;
};

// Turns the fields of one record into the model's records, in recording order:
//  - a coordinate record (UP, MP, CC, RE, MC, UC) is a design point with its code, its coordinates in
//    the header's order and distance unit;
//  - a set-up (ST) is a DexTSRawStn named after the station with the instrument height as its target
//    height and no coordinates of its own (the reduction takes them from the point of its name); a
//    named backsight with an azimuth adds a DexTSRawBkb holding circle reading and azimuth
//    (CONTENTS_BRGAZ);
//  - the F1 and F2 sights right after a set-up, and every later one to its backsight, are backsights
//    (DexTSRawBS; an empty target is the set-up's backsight), other F1 and F2 sights foresights
//    (DexTSRawFS); SS, CP and SO shots sideshots (DexTSRawSS; a stake-out's design point in its note).
//    Values: horizontal angle, zenith angle and slope distance (CONTENTS_HVS), angles only without a
//    distance (CONTENTS_HV); vertical angles from the horizon become zenith angles;
//  - comments set the units and orders, and the heights of the "TI INPUT" comments of files without
//    set-up records apply to the set-up and the sights after them.
// Raw records are made when the raw import asks for them (handed to it), design points when it asks
// for points.
class NikonRecordBuilder {
 public:
  NikonRecordBuilder(DexData& data, families::RawImport& raw, double metersPerFoot);

  // Takes the fields of one record (the kind first); what could not be read is described in problems.
  void add(const std::vector<std::wstring_view>& fields, std::vector<std::wstring>& problems);

  const NikonTally& tally() const noexcept { return tally_; }
  const NikonUnits& units() const noexcept { return units_; }

 private:
  struct SightLayout;

  void readComment(std::wstring_view text);
  void readInputHeights(std::wstring_view text);
  void addPoint();
  void addStation();
  void addSight(const SightLayout& layout, bool faceSight);
  void finishSight(DexTSRawDataSightInterface& sight, const SightLayout& layout, std::wstring_view name);

  std::wstring_view field(std::size_t index) const;
  double number(std::size_t index, double factor);
  double angle(std::size_t index);
  double zenith(std::size_t index);

  DexData& data_;
  families::RawImport& raw_;
  DexDataset& dataset_;
  double metersPerFoot_;
  point_files::CodeReader codes_;
  NikonTally tally_;
  NikonUnits units_;

  const std::vector<std::wstring_view>* fields_ = nullptr;
  std::vector<std::wstring>* problems_ = nullptr;
  CVynStringT<wchar_t> text_;
  std::wstring rejected_;

  // The set-up the sights belong to.
  std::wstring backsightName_;
  bool awaitingForesights_ = false;
  double targetHeight_ = 0.0;
  double inputInstrumentHeight_ = 0.0;
};

}  // namespace vyn::ie::nikon
