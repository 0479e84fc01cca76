#pragma once

#include <cstdint>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynArray.h"
#include "hostlibs/VynString.h"
#include "ieObjects/IECoords.h"
#include "ieObjects/IEInterfaces.h"
#include "ieObjects/IETypedValues.h"

// The camera, image and calculation-result records of imaging instruments that a scanning session
// holds (and that an orientation job's total-station camera builds on). Plug-ins fill and read them;
// the library computes nothing from them. All are value types.
//
// A kind or an index outside its range writes an error-log record (ieObjects\IEScanningSession). The
// reference getters of the named-position lists (getFiducialMarkAt, getRadialDistortionValueAt,
// getImageCoordAt, getPointAt) then answer a shared empty entry at the origin, which a caller can read
// but not change.
namespace vyn::ie {

// The calibration of a camera: focal length, distortion model and parameters, fiducial marks, a radial
// distortion table and two positions.
class DEX_API DexCameraCalibration : public IDexNameInterface {
 public:
  VYN_CLASS_ALLOCATOR

  // The two positions of a calibration; the library stores them for the plug-ins and reads neither.
  enum ECCPositionType : std::int32_t {
    CC_PRINCIPAL_POINT = 0,  // where the optical axis meets the image
    CC_PIXEL_SIZE = 1,       // the size of a pixel in x and y
  };

  // Focal length 0.0, distortion model 0, empty lists and name, both positions at the origin.
  DexCameraCalibration() = default;
  DexCameraCalibration(const DexCameraCalibration&) = default;
  DexCameraCalibration& operator=(const DexCameraCalibration&) = default;
  ~DexCameraCalibration() override;

  void setName(const CVynStringT<wchar_t>& name) override { name_ = name; }
  const CVynStringT<wchar_t>& getName() const override { return name_; }

  // ---- Lens ---------------------------------------------------------------------------------------
  double getFocalLength() const noexcept { return focalLength_; }
  void setFocalLength(double focalLength) noexcept { focalLength_ = focalLength; }
  // A number agreed between the plug-ins; the library only stores it.
  int getDistortionModel() const noexcept { return distortionModel_; }
  void setDistortionModel(int model) noexcept { distortionModel_ = model; }

  // ---- Distortion parameters ----------------------------------------------------------------------
  void addDistortionParam(double value) { distortionParams_.push_back(value); }
  int getNumberOfDistortionParams() const noexcept { return static_cast<int>(distortionParams_.size()); }
  // The parameter at index; 0.0 and an error-log record outside the list.
  double getDistortionParamAt(int index) const;

  // ---- Fiducial marks (named image positions) -------------------------------------------------
  void addFiducialMark(const DexNamedPosition2D& mark) { fiducialMarks_.push_back(mark); }
  void addFiducialMark(const CVynStringT<wchar_t>& name, double x, double y);
  int getNumberOfFiducialMarks() const noexcept { return static_cast<int>(fiducialMarks_.size()); }
  const DexNamedPosition2D& getFiducialMarkAt(int index) const;

  // ---- Radial distortion table (pairs of values) ----------------------------------------------
  void addRadialDistortionValue(const DexPosition2D& value) { radialDistortionValues_.push_back(value); }
  void addRadialDistortionValue(double x, double y);
  int getNumberOfRadialDistortionValues() const noexcept {
    return static_cast<int>(radialDistortionValues_.size());
  }
  const DexPosition2D& getRadialDistortionValueAt(int index) const;

  // ---- Positions ----------------------------------------------------------------------------------
  // The position of kind (an ECCPositionType or its number); for a kind outside 0 and 1 an error-log
  // record and the position of kind 0. The setters ignore such a kind.
  const DexPosition2D& getCoords(int kind) const;
  void setCoords(int kind, const DexPosition2D& position) { coords_.set(kind, position); }
  void setCoords(int kind, double x, double y) { coords_.set(kind, DexPosition2D(x, y)); }

 private:
  double focalLength_ = 0.0;
  int distortionModel_ = 0;
  vyn_vector<double> distortionParams_;
  vyn_vector<DexNamedPosition2D> fiducialMarks_;
  vyn_vector<DexPosition2D> radialDistortionValues_;
  DexTypedPositions<ECCPositionType, 2, DexPosition2D> coords_;
  CVynStringT<wchar_t> name_;
};

// The orientation of one image: its size in pixels, the named points measured on it and the image
// file.
class DEX_API DexImageOrientation : public IDexNameInterface {
 public:
  VYN_CLASS_ALLOCATOR

  // Size 0 by 0, no points, empty path and name.
  DexImageOrientation() = default;
  DexImageOrientation(const DexImageOrientation&) = default;
  DexImageOrientation& operator=(const DexImageOrientation&) = default;
  ~DexImageOrientation() override;

  void setName(const CVynStringT<wchar_t>& name) override { name_ = name; }
  const CVynStringT<wchar_t>& getName() const override { return name_; }

  void getImageSize(int& width, int& height) const noexcept {
    width = imageWidth_;
    height = imageHeight_;
  }
  void setImageSize(int width, int height) noexcept {
    imageWidth_ = width;
    imageHeight_ = height;
  }

  void addImageCoord(const DexNamedPosition2D& point) { imageCoords_.push_back(point); }
  void addImageCoord(const CVynStringT<wchar_t>& name, double x, double y);
  int getNumberOfImageCoords() const noexcept { return static_cast<int>(imageCoords_.size()); }
  const DexNamedPosition2D& getImageCoordAt(int index) const;

  const CVynStringT<wchar_t>& getSourcePath() const noexcept { return sourcePath_; }
  void setSourcePath(const CVynStringT<wchar_t>& path) { sourcePath_ = path; }

 private:
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  vyn_vector<DexNamedPosition2D> imageCoords_;
  CVynStringT<wchar_t> sourcePath_;
  CVynStringT<wchar_t> name_;
};

// The results of an orientation calculation: two result positions and the named points it used.
class DEX_API DexOrientationCalculationResults {
 public:
  VYN_CLASS_ALLOCATOR

  // The two result positions; the library stores them for the plug-ins and reads neither.
  enum EOCRPositionType : std::int32_t {
    OCR_RESIDUAL_MEAN = 0,  // mean residual in x and y
    OCR_RESIDUAL_RMS = 1,   // root mean square residual in x and y
  };

  DexOrientationCalculationResults() = default;
  DexOrientationCalculationResults(const DexOrientationCalculationResults&) = default;
  DexOrientationCalculationResults& operator=(const DexOrientationCalculationResults&) = default;
  virtual ~DexOrientationCalculationResults();

  // The position of kind (an EOCRPositionType or its number); for a kind outside 0 and 1 an error-log
  // record and the position of kind 0. The setters ignore such a kind.
  const DexPosition2D& getParams(int kind) const;
  void setParams(int kind, const DexPosition2D& position) { params_.set(kind, position); }
  void setParams(int kind, double x, double y) { params_.set(kind, DexPosition2D(x, y)); }

  void addPoint(const DexNamedPosition2D& point) { points_.push_back(point); }
  void addPoint(const CVynStringT<wchar_t>& name, double x, double y);
  int getNumberOfPoints() const noexcept { return static_cast<int>(points_.size()); }
  const DexNamedPosition2D& getPointAt(int index) const;

 private:
  DexTypedPositions<EOCRPositionType, 2, DexPosition2D> params_;
  vyn_vector<DexNamedPosition2D> points_;
};

}  // namespace vyn::ie
