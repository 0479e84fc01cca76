#pragma once

#include <cstdint>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "hostlibs/VynTime.h"
#include "ieObjects/IEImagingRecords.h"
#include "ieObjects/IEInterfaces.h"
#include "ieObjects/IEOwnedPointer.h"
#include "ieObjects/IEOwningList.h"
#include "ieObjects/IEScanningSession.h"
#include "ieObjects/IETypedValues.h"

// Image-orientation jobs of a dataset: orientation sessions (an instrument set-up with its calibrated
// camera and its measured points) and stereo pairs of images. Plug-ins fill and read them; the library
// computes nothing from them. A kind or an index outside its range writes an error-log record
// (ieObjects\IEOrientationJob); the value getters then answer 0.0 or an empty text, the pointer
// getters null.
//
// Every owner deletes what it owns once, with itself. A pointer setter takes ownership of its argument
// and deletes the object held before, unless it is the same pointer; a replaced object must not be
// used again. The owners are not copyable.
namespace vyn::ie {

// The six values of an exterior orientation. A value type.
class DEX_API DexExternalOrientation {
 public:
  VYN_CLASS_ALLOCATOR

  // The library stores the values for the plug-ins and reads none of them.
  enum EExtOriValueType : std::int32_t {
    EXT_ORI_X = 0,  // projection centre
    EXT_ORI_Y = 1,
    EXT_ORI_Z = 2,
    EXT_ORI_OMEGA = 3,  // rotations about x, y and z
    EXT_ORI_PHI = 4,
    EXT_ORI_KAPPA = 5,
  };

  // Every value 0.0.
  DexExternalOrientation() = default;
  DexExternalOrientation(const DexExternalOrientation&) = default;
  DexExternalOrientation& operator=(const DexExternalOrientation&) = default;
  virtual ~DexExternalOrientation();

  // The value of kind (an EExtOriValueType or its number); 0.0 and an error-log record for a kind
  // outside 0 to 5, which the setter ignores.
  double getExtOriParam(int kind) const;
  void setExtOriParam(int kind, double value) { extOriParams_.set(kind, value); }

 private:
  DexTypedValues<EExtOriValueType, 6> extOriParams_;
};

// The calibration of a camera built into a total station together with its exterior orientation and
// four values of the camera's mounting. A value type.
class DEX_API DexTSCameraCalibration : public DexCameraCalibration, public DexExternalOrientation {
 public:
  VYN_CLASS_ALLOCATOR

  // The library stores the values for the plug-ins and reads none of them.
  enum ECCValueType : std::int32_t {
    TS_CAMERA_OFFSET_X = 0,  // the camera's offset from the instrument's centre
    TS_CAMERA_OFFSET_Y = 1,
    TS_CAMERA_OFFSET_Z = 2,
    TS_CAMERA_ROTATION = 3,  // the camera's rotation about the line of sight
  };

  DexTSCameraCalibration() = default;
  DexTSCameraCalibration(const DexTSCameraCalibration&) = default;
  DexTSCameraCalibration& operator=(const DexTSCameraCalibration&) = default;
  ~DexTSCameraCalibration() override;

  // The value of kind (an ECCValueType or its number); 0.0 and an error-log record for a kind outside
  // 0 to 3, which the setter ignores.
  double getTSCameraParam(int kind) const;
  void setTSCameraParam(int kind, double value) { tsCameraParams_.set(kind, value); }

 private:
  DexTypedValues<ECCValueType, 4> tsCameraParams_;
};

// A point measured in an orientation session: a scanned point with its exterior orientation (owned),
// the time of the measurement and two measured values.
class DEX_API DexOrientationPoint : public DexScanningPoint {
 public:
  VYN_CLASS_ALLOCATOR

  // The library stores the values for the plug-ins and reads neither.
  enum EOPMeasType : std::int32_t {
    OP_MEAS_HORIZONTAL_ANGLE = 0,
    OP_MEAS_VERTICAL_ANGLE = 1,
  };

  // No exterior orientation, the empty time, both values 0.0.
  DexOrientationPoint();
  DexOrientationPoint(const DexOrientationPoint&) = delete;
  DexOrientationPoint& operator=(const DexOrientationPoint&) = delete;
  ~DexOrientationPoint() override;

  DexExternalOrientation* getExternalOrientation() const noexcept { return externalOrientation_.get(); }
  // Takes ownership (null allowed); see the namespace comment for a replaced orientation.
  void setExternalOrientation(DexExternalOrientation* orientation) noexcept {
    externalOrientation_.reset(orientation);
  }

  const base::CTime& getTime() const noexcept { return time_; }
  void setTime(const base::CTime& time) noexcept { time_ = time; }

  // The value of kind (an EOPMeasType or its number); 0.0 and an error-log record for a kind outside 0
  // and 1, which the setter ignores.
  double getMeas(int kind) const;
  void setMeas(int kind, double value) { meas_.set(kind, value); }

 private:
  DexOwnedPointer<DexExternalOrientation> externalOrientation_;
  base::CTime time_;
  DexTypedValues<EOPMeasType, 2> meas_;
};

// An instrument set-up of an orientation job: its total-station camera, its set-up stations and its
// measured points, all owned.
class DEX_API DexOrientationSession : public IDexNameInterface {
 public:
  VYN_CLASS_ALLOCATOR

  // No camera, no set-up stations, no points, empty name.
  DexOrientationSession();
  DexOrientationSession(const DexOrientationSession&) = delete;
  DexOrientationSession& operator=(const DexOrientationSession&) = delete;
  ~DexOrientationSession() override;

  void setName(const CVynStringT<wchar_t>& name) override { name_ = name; }
  const CVynStringT<wchar_t>& getName() const override { return name_; }

  // Appends point and takes ownership; a null point is ignored.
  void addOrientationPoint(DexOrientationPoint* point) { orientationPoints_.add(point); }
  int getNumberOfOrientationPoints() const noexcept { return orientationPoints_.count(); }
  // The point at index (the session keeps it), or null and an error-log record outside the list.
  DexOrientationPoint* getOrientationPointAt(int index);
  const DexOrientationPoint* getOrientationPointAt(int index) const;

  // The setters take ownership (null allowed); see the namespace comment for a replaced record.
  DexTSCameraCalibration* getCameraCalibration() const noexcept { return cameraCalibration_.get(); }
  void setCameraCalibration(DexTSCameraCalibration* calibration) noexcept {
    cameraCalibration_.reset(calibration);
  }
  DexTSSettingInformation* getTSSettingInformation() const noexcept { return tsSettingInformation_.get(); }
  void setTSSettingInformation(DexTSSettingInformation* information) noexcept {
    tsSettingInformation_.reset(information);
  }

 private:
  DexOwnedPointer<DexTSCameraCalibration> cameraCalibration_;
  DexOwnedPointer<DexTSSettingInformation> tsSettingInformation_;
  DexOwningList<DexOrientationPoint> orientationPoints_;
  CVynStringT<wchar_t> name_;
};

// Two images that form a stereo pair: the names of the images and data of the pair. A value type.
class DEX_API DexStereoPair {
 public:
  VYN_CLASS_ALLOCATOR

  // The library stores the names for the plug-ins and reads none of them.
  enum ESPNameType : std::int32_t {
    STEREO_LEFT_IMAGE = 0,
    STEREO_RIGHT_IMAGE = 1,
    STEREO_LEFT_DATA = 2,  // the orientation data of each image
    STEREO_RIGHT_DATA = 3,
  };

  DexStereoPair() = default;
  DexStereoPair(const DexStereoPair&) = default;
  DexStereoPair& operator=(const DexStereoPair&) = default;
  virtual ~DexStereoPair();

  // The name of kind (an ESPNameType or its number); an empty text and an error-log record for a kind
  // outside 0 to 3, which the setter ignores.
  const CVynStringT<wchar_t>& getDataName(int kind) const;
  void setDataName(int kind, const CVynStringT<wchar_t>& name) { dataNames_.set(kind, name); }

 private:
  DexTypedArray<ESPNameType, 4, CVynStringT<wchar_t>> dataNames_;
};

// A group of orientation sessions and stereo pairs of images. A dataset owns its jobs; a job owns its
// sessions and pairs.
class DEX_API DexOrientationJob : public IDexNameInterface {
 public:
  VYN_CLASS_ALLOCATOR

  // No sessions, no pairs, empty name.
  DexOrientationJob();
  DexOrientationJob(const DexOrientationJob&) = delete;
  DexOrientationJob& operator=(const DexOrientationJob&) = delete;
  ~DexOrientationJob() override;

  void setName(const CVynStringT<wchar_t>& name) override { name_ = name; }
  const CVynStringT<wchar_t>& getName() const override { return name_; }

  // Appends session and takes ownership; a null session is ignored.
  void addOrientationSession(DexOrientationSession* session) { orientationSessions_.add(session); }
  int getNumberOfOrientationSessions() const noexcept { return orientationSessions_.count(); }
  // The session at index (the job keeps it), or null and an error-log record outside the list.
  DexOrientationSession* getOrientationSessionAt(int index);
  const DexOrientationSession* getOrientationSessionAt(int index) const;

  // Appends pair and takes ownership; a null pair is ignored.
  void addStereoPair(DexStereoPair* pair) { stereoPairs_.add(pair); }
  int getNumberOfStereoPairs() const noexcept { return stereoPairs_.count(); }
  // The pair at index (the job keeps it), or null and an error-log record outside the list.
  DexStereoPair* getStereoPairAt(int index);
  const DexStereoPair* getStereoPairAt(int index) const;

 private:
  DexOwningList<DexOrientationSession> orientationSessions_;
  DexOwningList<DexStereoPair> stereoPairs_;
  CVynStringT<wchar_t> name_;
};

}  // namespace vyn::ie
