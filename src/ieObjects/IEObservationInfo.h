#pragma once

#include <array>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IEUtilsUnits.h"

namespace vyn::ie {

// The atmospheric and scale settings under which a set of observations was made: the
// ellipsoid-to-grid scale with its elevation, the temperature and the pressure (each with the unit it
// is given in), the humidity and the ppm correction. Each value counts as set only once its setter was
// called; a getter of a value not set answers false and leaves its outputs alone. Beside them, four
// texts, two numbers and an integer that the plug-ins fill and read (the library only copies them).
//
// Shared between the exchange data and its datasets through a reference-counting pointer: a record
// lives while anything still refers to it. A plain value: copying copies every member.
class DEX_API DexObservationInfo {
 public:
  VYN_CLASS_ALLOCATOR

  // Which values were set (getDefinedFlags()).
  enum EDefinedFlag : unsigned {
    SCALE_AND_ELEVATION_DEFINED = 1,
    TEMPERATURE_DEFINED = 2,
    PRESSURE_DEFINED = 4,
    PPM_DEFINED = 8,
    HUMIDITY_DEFINED = 16,
  };
  static constexpr int kNumberOfTexts = 4;
  static constexpr int kNumberOfNumbers = 2;

  // Empty texts, numbers 0; nothing set; Celsius and hectopascals; values 0.
  DexObservationInfo();
  DexObservationInfo(const DexObservationInfo&) = default;
  DexObservationInfo& operator=(const DexObservationInfo&) = default;
  virtual ~DexObservationInfo();

  // ---- Atmosphere and scale ---------------------------------------------------------------------
  void setEllToGridScaleAndElevation(double scale, double elevation);
  bool getEllToGridScaleAndElevation(double& scale, double& elevation) const;
  void setTemperature(double temperature, ETemperatureUnits units);
  bool getTemperature(double& temperature, ETemperatureUnits& units) const;
  void setPressure(double pressure, EPressureUnits units);
  bool getPressure(double& pressure, EPressureUnits& units) const;
  void setHumidity(double humidity);
  bool getHumidity(double& humidity) const;
  void setPpm(double ppm);
  bool getPpm(double& ppm) const;

  // The EDefinedFlag values of the values set, or-ed.
  unsigned getDefinedFlags() const noexcept { return definedFlags_; }
  bool isDefined(EDefinedFlag flag) const noexcept { return (definedFlags_ & flag) != 0; }

  // ---- Values for the plug-ins ------------------------------------------------------------------
  // The text at index 0 to 3; an empty text for any other index.
  CVynStringT<wchar_t> getText(int index) const;
  // Stores text at index 0 to 3; any other index changes nothing.
  void setText(int index, const CVynStringT<wchar_t>& text);
  // The number at index 0 or 1; 0.0 for any other index.
  double getNumber(int index) const;
  // Stores value at index 0 or 1; any other index changes nothing.
  void setNumber(int index, double value);
  int getInteger() const noexcept { return integer_; }
  void setInteger(int value) noexcept { integer_ = value; }

 private:
  // The text at index 0 to 3, or null.
  CVynStringT<wchar_t>* textAt(int index);
  const CVynStringT<wchar_t>* textAt(int index) const;

  // The plug-ins' members keep the order the plug-in ABI gives: three texts, a number, a text, a
  // number, an integer.
  std::array<CVynStringT<wchar_t>, 3> leadingTexts_;
  double firstNumber_ = 0.0;
  CVynStringT<wchar_t> lastText_;
  double secondNumber_ = 0.0;
  int integer_ = 0;
  unsigned definedFlags_ = 0;
  ETemperatureUnits temperatureUnits_ = CELSIUS;
  EPressureUnits pressureUnits_ = HPA;
  double ellToGridScale_ = 0.0;
  double elevation_ = 0.0;
  double temperature_ = 0.0;
  double pressure_ = 0.0;
  double humidity_ = 0.0;
  double ppm_ = 0.0;
};

}  // namespace vyn::ie
