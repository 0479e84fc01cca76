#pragma once

#include <memory>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynArray.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IEUtilsUnits.h"

// Coordinates from raw total-station observations: the set-ups of a dataset's raw data located and
// oriented, the two faces of a target averaged, and every shot with a distance reduced to the design
// point named after its target. Hosts, plug-ins and the tool share it; every raw importer runs it after
// reading when the run asks for points (reduceImportedRawData).
namespace vyn::ie {

class DexDataset;
class IDexRawDataInterface;
struct DexSettings;

// How a reduction treats the observations. The defaults are what the shipped raw importers use.
struct DEX_API DexReductionOptions {
  VYN_CLASS_ALLOCATOR

  // The unit the raw records hold their angles in: the shipped plug-ins store decimal degrees.
  EAngleUnits angleUnits = DECDEG;
  // Earth curvature and refraction in the height differences and horizontal distances.
  bool curvatureAndRefraction = false;
  double refractionCoefficient = 0.13;
  // The dataset's observation info's ellipsoid-to-grid scale, where it gives one, on every horizontal
  // distance (a set-up's own scale factor other than 1 is always applied).
  bool gridScale = true;
  // Face pairs further apart than this (twice the collimation or index error, in arc seconds, or the
  // slope distances, in metres) are not averaged: each face is reduced on its own.
  double faceAngleTolerance = 60.0;
  double faceDistanceTolerance = 0.02;
  // Whether new points are added to the dataset; without, the reduction only reports.
  bool addPoints = true;

  // ---- The options of a run -----------------------------------------------------------------------
  // A run's settings carry the options of the reduction an importer runs in the first byte of their
  // option block (bits below; a block of zeros, or none, gives the defaults above).
  enum EOptionBits : unsigned char {
    OPTION_REDUCTION_OFF = 1,
    OPTION_CURVATURE_AND_REFRACTION = 2,
    OPTION_NO_GRID_SCALE = 4,
  };
  // Whether the settings turn the reduction after an import off.
  static bool isTurnedOff(const DexSettings& settings);
  // The options the settings give.
  static DexReductionOptions fromSettings(const DexSettings& settings);
  // Writes these options (and whether the reduction runs at all) into the settings' option block,
  // making the block when they have none; the block's other bytes stay as they are.
  void storeIn(DexSettings& settings, bool turnedOff = false) const;
};

// What a reduction did: one entry per set-up, per shot that gave no coordinates, per face pair and per
// check shot, in recording order. Record numbers are indexes into the raw data. Angles in arc seconds,
// distances in metres.
struct DEX_API DexReductionReport {
  VYN_CLASS_ALLOCATOR

  // Where a set-up's station coordinates came from.
  enum EStationSource {
    STATION_FROM_RECORD = 0,     // the set-up record's own coordinates
    STATION_FROM_RESECTION = 1,  // the coordinates a resection recorded on the set-up gave
    STATION_FROM_POINT = 2,      // a point of the dataset of the station's name
    STATION_FROM_SHOT = 3,       // an earlier shot to the station's name (a traverse)
    STATION_UNKNOWN = 4,         // none: the set-up's shots are not reduced
  };
  // How a set-up was oriented.
  enum EOrientation {
    ORIENTED_BY_BACKSIGHTS = 0,  // backsights to points of known coordinates
    ORIENTED_BY_AZIMUTH = 1,     // a recorded backsight azimuth or backbearing
    ORIENTED_AS_READ = 2,        // the horizontal circle as read (correction 0)
    NOT_ORIENTED = 3,            // a set-up without station coordinates
  };
  // Why a shot gave no coordinates.
  enum EUnreduced {
    NO_DISTANCE = 0,  // angles only
    NO_STATION = 1,   // its set-up has no coordinates
    NO_SETUP = 2,     // recorded before any set-up
    BAD_VALUES = 3,   // an angle or distance missing or out of range
    NOT_A_SHOT = 4,   // an offset or other measurement the reduction does not read
    NO_NAME = 5,      // a target without a name
  };
  static constexpr int kNumberOfUnreducedReasons = 6;

  struct DEX_API Setup {
    CVynStringT<wchar_t> name;
    int record = 0;
    EStationSource station = STATION_UNKNOWN;
    EOrientation orientation = NOT_ORIENTED;
    double correction = 0.0;  // added to the circle to give azimuths, in decimal degrees
    int backsights = 0;       // backsight observations the orientation used
    double spread = 0.0;      // of their orientations (or circle readings), in arc seconds
    int shots = 0;            // shots reduced from the set-up
    // The earlier set-up whose coordinates the record repeated (an instrument's default left on it);
    // the station then came from a point or shot of its name. Empty otherwise.
    CVynStringT<wchar_t> repeats;
  };
  struct DEX_API Unreduced {
    CVynStringT<wchar_t> name;
    int record = 0;
    EUnreduced reason = NO_DISTANCE;
  };
  struct DEX_API FacePair {
    CVynStringT<wchar_t> name;
    int record = 0;  // of the first face
    double horizontal = 0.0;
    double vertical = 0.0;
    double distance = 0.0;
    bool averaged = true;  // false: out of tolerance, each face reduced on its own
  };
  // A shot to a target whose coordinates were known already: the computed less the known position.
  struct DEX_API CheckShot {
    CVynStringT<wchar_t> name;
    int record = 0;
    double north = 0.0;
    double east = 0.0;
    double height = 0.0;
    bool withHeight = false;
  };

  vyn_vector<Setup> setups;
  vyn_vector<Unreduced> unreduced;
  vyn_vector<FacePair> facePairs;
  vyn_vector<CheckShot> checkShots;
  int shotsReduced = 0;
  int pointsAdded = 0;
  bool curvatureAndRefraction = false;
  double scale = 1.0;  // the ellipsoid-to-grid scale applied (1: none)

  // ---- Figures ------------------------------------------------------------------------------------
  int orientedSetups() const;
  int unreducedFor(EUnreduced reason) const;
  double largestSpread() const;
  int facePairsOutOfTolerance() const;
  // Of the check shots: the plan differences and the height differences (those with a height).
  double largestPlanDifference() const;
  double rmsPlanDifference() const;
  double largestHeightDifference() const;
  double rmsHeightDifference() const;

  // The report as a few lines of text ("5 set-ups, 5 oriented (...)", one line per set-up, ...).
  vyn_vector<CVynStringT<wchar_t>> lines() const;
};

// The records of an import handed straight to the reduction, for runs that ask for points and not for
// the raw data: a file of a million shots then gives its points without the dataset ever holding a
// million records. The importer makes its records as it would for the raw data and hands each to
// add(). A backsight, foresight or sideshot is read when the next record is handed over, a set-up, a
// backbearing and any other record when the next set-up record is (until then the importer may
// complete them); what the reduction reads is kept (for a shot: its values, and its name, codes and
// note in the point it gives) and the record deleted.
// reduce() then gives the points and the report that reduceRawData gives over the same records: every
// point of the dataset, whenever the file recorded it, counts as known.
class DEX_API DexReductionFeed {
 public:
  VYN_CLASS_ALLOCATOR

  // Record numbers in the report count from firstRecord (where the records would have started).
  explicit DexReductionFeed(int firstRecord = 0);
  ~DexReductionFeed();
  DexReductionFeed(const DexReductionFeed&) = delete;
  DexReductionFeed& operator=(const DexReductionFeed&) = delete;

  // Takes the record (the feed owns it from now on; null does nothing). Records the reduction does not
  // read (GNSS, notes, stakeouts) are counted and deleted.
  void add(IDexRawDataInterface* record);
  // The records handed over so far.
  int count() const noexcept;

  // Reduces what was fed into dataset, as reduceRawData does; false, with an empty report, when no
  // total-station record was fed. The feed is empty afterwards.
  bool reduce(DexDataset& dataset, const DexReductionOptions& options, DexReductionReport& report);

 private:
  struct Fed;
  std::unique_ptr<Fed> fed_;
};

namespace utils {

// Reduces the total-station raw data of dataset in recording order (nothing when it has none):
//  - a set-up's station is the record's own coordinates (none when all three are 0 or missing), else
//    the point of the dataset of its name, else an earlier shot to that name; its height comes from
//    the same place, and the set-up record's target height is the instrument height. Recorded
//    coordinates that repeat those of an earlier set-up of another name are an instrument's default:
//    a point or shot of the station's name takes their place when there is one;
//  - its orientation comes from its backsights to targets of known plan coordinates (a backsight's
//    own point first, then the point or shot of its name), averaged; else from a recorded backsight
//    azimuth (a sight holding a bearing, its circle reading beside it); else the circle as read;
//  - a face-left and a face-right sight of one target from one set-up with the same target height are
//    averaged when they agree within the tolerances;
//  - each other sight with a distance (backsights included) gives the position of its target: a new
//    design point of that name with the shot's codes and note, unless the target is known already
//    (a point of the dataset, an earlier shot, or the coordinates the file recorded on the sight),
//    which is then left as it is and the shot reported as a check shot. Heights need the station's
//    height and are left undefined without it.
// The raw records are not changed. False, with an empty report, when the dataset has no total-station
// record.
DEX_API bool reduceRawData(DexDataset& dataset, const DexReductionOptions& options,
                           DexReductionReport& report);

// What a raw importer calls once it has read a file: reduces the dataset's raw data with the options
// of the settings when the settings ask for points (POINTS or POINT_LISTS) and do not turn the
// reduction off, and traces the report's lines. Unless the settings ask for RAW_DATA it then removes
// the raw records the import added, from firstRecord on (an importer reads them for the reduction even
// when only points are asked); records the dataset held before stay.
DEX_API void reduceImportedRawData(DexDataset& dataset, const DexSettings& settings, int firstRecord);
// The same for an import that fed its records to the reduction instead of the dataset's raw data
// (which then stays as it was).
DEX_API void reduceImportedRawData(DexDataset& dataset, const DexSettings& settings, DexReductionFeed& feed);
// Whether an importer must read the raw records: the settings ask for them, or for points that the
// reduction gives.
DEX_API bool importNeedsRawData(const DexSettings& settings);

}  // namespace utils
}  // namespace vyn::ie
