#pragma once

#include <array>
#include <cstdint>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynArray.h"
#include "hostlibs/VynString.h"
#include "ieObjects/IECoords.h"
#include "ieObjects/IEImagingRecords.h"
#include "ieObjects/IEInterfaces.h"
#include "ieObjects/IEOwnedPointer.h"
#include "ieObjects/IEOwningList.h"
#include "ieObjects/IEStation.h"
#include "ieObjects/IETypedValues.h"

// Scanning sessions of a dataset, their scanned points, and the three reference stations of a
// total-station set-up that scanning and image orientation share. Plug-ins fill and read them; the
// library computes nothing from them. A kind or an index outside its range writes an error-log record
// (ieObjects\IEScanningSession).
namespace vyn::ie {

// The three reference stations of a total-station set-up. A value type.
class DEX_API DexTSSettingInformation {
 public:
  VYN_CLASS_ALLOCATOR

  // The stations of a set-up; the library stores them for the plug-ins and reads none of them.
  enum ESIPointType : std::int32_t {
    SI_POINT_OCCUPIED = 0,   // the instrument's station
    SI_POINT_BACKSIGHT = 1,  // the backsight
    SI_POINT_REFERENCE = 2,  // a further reference point
  };

  // Three stations built as every station of the library (attributes 2, local coordinates).
  DexTSSettingInformation() = default;
  DexTSSettingInformation(const DexTSSettingInformation&) = default;
  DexTSSettingInformation& operator=(const DexTSSettingInformation&) = default;
  virtual ~DexTSSettingInformation();

  // The station of kind (an ESIPointType or its number); for a kind outside 0 to 2 an error-log record
  // and the station of kind 0.
  const DexStation& getCoords(int kind) const;
  // Copies station into kind. A kind outside 0 to 2 writes an error-log record and changes nothing.
  void setCoords(int kind, const DexStation& station);
  // Makes the station of kind a new station named name at (x, y, z); kinds as above.
  void setCoords(int kind, const CVynStringT<wchar_t>& name, double x, double y, double z);

 private:
  std::array<DexStation, 3> stations_{DexStation(), DexStation(), DexStation()};
};

// A scanned point: its position, the names of four data items that belong to it, and its name. A value
// type.
//
// Virtual operations in slot order: destructor, setName, getName.
class DEX_API DexScanningPoint : public IDexNameInterface {
 public:
  VYN_CLASS_ALLOCATOR

  // The data items of a point; the library stores their names for the plug-ins.
  enum ESPNameType : std::int32_t {
    SCAN_POINT_IMAGE = 0,       // an image taken at the point
    SCAN_POINT_SCAN = 1,        // a scan (point cloud) file
    SCAN_POINT_PANORAMA = 2,    // a panorama
    SCAN_POINT_OTHER_DATA = 3,  // any other item
  };

  // At the origin, empty names.
  DexScanningPoint() = default;
  DexScanningPoint(const DexScanningPoint&) = default;
  DexScanningPoint& operator=(const DexScanningPoint&) = default;
  ~DexScanningPoint() override;

  void setName(const CVynStringT<wchar_t>& name) override { name_ = name; }
  const CVynStringT<wchar_t>& getName() const override { return name_; }

  const DexPosition3D& getPosition() const noexcept { return position_; }
  void setPosition(const DexPosition3D& position) { position_ = position; }
  void setPosition(double x, double y, double z) { position_ = DexPosition3D(x, y, z); }

  // The name of kind (an ESPNameType or its number); for a kind outside 0 to 3 an error-log record and
  // the name of kind 0. setDataName ignores such a kind.
  const CVynStringT<wchar_t>& getDataName(int kind) const;
  void setDataName(int kind, const CVynStringT<wchar_t>& name) { dataNames_.set(kind, name); }

 private:
  DexPosition3D position_;
  DexTypedArray<ESPNameType, 4, CVynStringT<wchar_t>> dataNames_;
  CVynStringT<wchar_t> name_;
};

// One scanning job of an imaging instrument: the scanned points, the control points used, and the
// image orientation, calculation results, camera calibration and set-up stations of the session. A
// dataset owns its sessions; a session owns its points and its four records and deletes each once
// with itself.
//
// Not copyable: its points and camera calibration may be of derived classes (orientation points, a
// total-station camera), which a copy would cut down.
class DEX_API DexScanningSession : public IDexNameInterface {
 public:
  VYN_CLASS_ALLOCATOR

  // Empty name, no points, no records.
  DexScanningSession();
  DexScanningSession(const DexScanningSession&) = delete;
  DexScanningSession& operator=(const DexScanningSession&) = delete;
  ~DexScanningSession() override;

  void setName(const CVynStringT<wchar_t>& name) override { name_ = name; }
  const CVynStringT<wchar_t>& getName() const override { return name_; }

  // ---- Scanned points ---------------------------------------------------------------------------
  // Appends point and takes ownership; a null point is ignored.
  void addScanningPoint(DexScanningPoint* point) { scanningPoints_.add(point); }
  int getNumberOfScanningPoints() const noexcept { return scanningPoints_.count(); }
  // The point at index (the session keeps it), or null and an error-log record outside the list.
  DexScanningPoint* getScanningPointAt(int index);
  const DexScanningPoint* getScanningPointAt(int index) const;

  // ---- Control points (stations held by value) ----------------------------------------------------
  void addControlPoint(const DexStation& station) { controlPoints_.push_back(station); }
  // Appends a new station (attributes 2, local coordinates) named name at (x, y, z).
  void addControlPoint(const CVynStringT<wchar_t>& name, double x, double y, double z);
  int getNumberOfControlPoints() const noexcept { return static_cast<int>(controlPoints_.size()); }
  // The control point at index. Outside the list an error-log record and a shared empty station at
  // the origin, which a caller can read but not change.
  const DexStation& getControlPointAt(int index) const;

  // ---- Records of the session ---------------------------------------------------------------------
  // Each setter takes ownership of its argument (null allowed) and deletes the record held before,
  // unless it is the same pointer, which changes nothing. A replaced record must not be used again.
  DexImageOrientation* getImageOrientation() const noexcept { return imageOrientation_.get(); }
  void setImageOrientation(DexImageOrientation* orientation) noexcept {
    imageOrientation_.reset(orientation);
  }
  DexOrientationCalculationResults* getOrientationCalculationResults() const noexcept {
    return orientationCalculationResults_.get();
  }
  void setOrientationCalculationResults(DexOrientationCalculationResults* results) noexcept {
    orientationCalculationResults_.reset(results);
  }
  DexCameraCalibration* getCameraCalibration() const noexcept { return cameraCalibration_.get(); }
  void setCameraCalibration(DexCameraCalibration* calibration) noexcept {
    cameraCalibration_.reset(calibration);
  }
  DexTSSettingInformation* getTSSettingInformation() const noexcept { return tsSettingInformation_.get(); }
  void setTSSettingInformation(DexTSSettingInformation* information) noexcept {
    tsSettingInformation_.reset(information);
  }

 private:
  DexOwnedPointer<DexImageOrientation> imageOrientation_;
  vyn_vector<DexStation> controlPoints_;
  DexOwnedPointer<DexOrientationCalculationResults> orientationCalculationResults_;
  DexOwnedPointer<DexCameraCalibration> cameraCalibration_;
  DexOwnedPointer<DexTSSettingInformation> tsSettingInformation_;
  DexOwningList<DexScanningPoint> scanningPoints_;
  CVynStringT<wchar_t> name_;
};

}  // namespace vyn::ie
