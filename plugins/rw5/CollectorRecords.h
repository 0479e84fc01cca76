#pragma once

#include <array>
#include <string>
#include <string_view>

#include "RawImport.h"
#include "hostlibs/VynString.h"
#include "ieObjects/IENoValue.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie {
class DexData;
class DexDataset;
class DexTSRawStn;
class DexTSRawBkb;
class DexDesignPoint;
class DexGpsPosition;
class DexTSRawDataSightInterface;
class IDexGpsRawDataInterface;
class IDexRawDataInterface;
class DexCodesDataInterface;
}  // namespace vyn::ie

// What the readers of data-collector raw files (RW5, the field book) share: the records of the model
// they make, in recording order, and what became of the file's lines.
namespace vyn::ie::collector {

// The values of one sight in the model's units: decimal degrees, the zenith angle from the zenith,
// meters. Absent values are kNoValue.
struct Observation {
  double circle = kNoValue;  // horizontal circle reading
  double zenith = kNoValue;
  double slope = kNoValue;       // slope distance
  double horizontal = kNoValue;  // horizontal distance
  double rise = kNoValue;        // height difference from the instrument's axis to the target
};

enum class ShotKind { BACKSIGHT, FORESIGHT, SIDESHOT, OFFSET };

// A geodetic position: latitude and longitude in decimal degrees, ellipsoidal height in meters.
struct Geodetic {
  double latitude = kNoValue;
  double longitude = kNoValue;
  double height = kNoValue;
};

// What the lines gave, by kind, and what was wrong with them.
struct CollectorTally {
  int setups = 0;
  int backsights = 0;  // backsight shots and recorded backsight directions
  int shots = 0;       // foresights, sideshots and offsets
  int points = 0;
  int gnss = 0;
  int notes = 0;
};

// The problems of a file a reader counts (each also traced with its line, up to a limit).
enum class Problem {
  INCOMPLETE_RECORD,  // a record without a field it needs (a cut line)
  UNKNOWN_RECORD,     // a record type the reader does not know: kept as a note
  EMPTY_FIELD,        // a field word without value
  BAD_VALUE,          // a number or angle that is none (minutes or seconds of 60 and more)
  BEFORE_SETUP,       // a backsight or shot before any set-up: kept, but it reduces to nothing
};
inline constexpr int kNumberOfProblems = 5;

// Makes the model's records of one import in the current dataset: set-ups (DexTSRawStn with
// CONTENTS_NEU and the instrument height as target height), recorded backsight directions (DexTSRawBkb
// with CONTENTS_BRGAZ: circle reading, then azimuth or kNoValue), backsights, foresights and sideshots
// (CONTENTS_HVS, CONTENTS_HVD or CONTENTS_HV; offsets as sideshots with CONTENTS_OFFSET), known points
// (design points), GNSS positions and base stations (their geodetic position as the station of the
// record, CS_GEOGRAPHIC), and notes (DexRawNote). A description is kept whole as the record's note;
// its first word becomes the record's code. Raw records are made when the raw import asks for them
// (handed to it), design points when it asks for points (GNSS positions with grid coordinates give one
// too).
class CollectorRecords {
 public:
  CollectorRecords(DexData& data, families::RawImport& raw);

  void setup(std::wstring_view name, double north, double east, double height, std::wstring_view description);
  // The instrument height of the set-up being recorded, and of the set-ups after it.
  void setInstrumentHeight(double height);
  // The target height of the sights after.
  void setTargetHeight(double height) { targetHeight_ = height; }
  double targetHeight() const noexcept { return targetHeight_; }
  // A scale factor for the set-ups after (1 is none); a note "TS Scale: <factor>" sets it too.
  void setScaleFactor(double scale) { scaleFactor_ = scale; }

  // A recorded backsight direction: the circle reading at the backsight and, when known, its azimuth.
  void backbearing(std::wstring_view point, double circle, double azimuth);
  // The azimuth of the last backsight direction when it names point; false otherwise.
  bool setBackbearingAzimuth(std::wstring_view point, double azimuth);
  // The backsight point of the set-up (empty before one), and its recorded circle reading and azimuth.
  const std::wstring& backsightPoint() const noexcept { return backsightPoint_; }
  double backsightCircle() const noexcept { return backsightCircle_; }
  double backsightAzimuth() const noexcept { return backsightAzimuth_; }

  // A sight. False (and kept all the same) when there is no set-up yet.
  bool shot(ShotKind kind, std::wstring_view name, const Observation& values, std::wstring_view description);
  void point(std::wstring_view name, double north, double east, double height, std::wstring_view description);
  // A GNSS position (its antenna height the target height) and a base station (the fields the model
  // has no place for kept as its note); gnssGrid and gnssQuality refine the last position.
  void gnssPosition(std::wstring_view name, const Geodetic& position, std::wstring_view description);
  void gnssBase(std::wstring_view name, const Geodetic& position, double antennaHeight,
                std::wstring_view rest);
  // Grid coordinates of the last GNSS position (also a design point of its name when points are read).
  void gnssGrid(std::wstring_view name, double north, double east, double height);
  // Solution and quality of the last GNSS position.
  void gnssQuality(int solutionType, int satellites, double pdop, double hdop, double vdop, double tdop);
  void note(std::wstring_view text);

  bool inSetup() const noexcept { return station_ != nullptr || setupSeen_; }
  const CollectorTally& tally() const noexcept { return tally_; }

 private:
  void describe(DexTSRawDataSightInterface& record, std::wstring_view description);
  void readCode(std::wstring_view description, DexCodesDataInterface& target);
  void add(IDexRawDataInterface* record);

  DexData& data_;
  families::RawImport& raw_;
  DexDataset& dataset_;
  point_files::CodeReader codes_;
  CollectorTally tally_;
  CVynStringT<wchar_t> text_;
  std::wstring rejected_;

  DexTSRawStn* station_ = nullptr;  // the set-up being recorded (owned by raw_)
  bool setupSeen_ = false;
  bool shotSinceSetup_ = false;
  double instrumentHeight_ = 0.0;
  double targetHeight_ = 0.0;
  double scaleFactor_ = 1.0;
  DexTSRawBkb* backbearing_ = nullptr;
  std::wstring backsightPoint_;
  double backsightCircle_ = 0.0;
  double backsightAzimuth_ = kNoValue;
  DexGpsPosition* gnss_ = nullptr;  // the last GNSS position of the set-up (owned by raw_)
};

}  // namespace vyn::ie::collector
