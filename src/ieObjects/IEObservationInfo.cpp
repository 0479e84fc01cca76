#include "ieObjects/IEObservationInfo.h"

#include <cstddef>

namespace vyn::ie {

namespace {

// Copies value into output and answers true when defined; leaves output alone otherwise.
template <class T>
bool answer(bool defined, const T& value, T& output) {
  if (defined) output = value;
  return defined;
}

}  // namespace

DexObservationInfo::DexObservationInfo() = default;

DexObservationInfo::~DexObservationInfo() = default;

void DexObservationInfo::setEllToGridScaleAndElevation(double scale, double elevation) {
  ellToGridScale_ = scale;
  elevation_ = elevation;
  definedFlags_ |= SCALE_AND_ELEVATION_DEFINED;
}

bool DexObservationInfo::getEllToGridScaleAndElevation(double& scale, double& elevation) const {
  const bool defined = isDefined(SCALE_AND_ELEVATION_DEFINED);
  answer(defined, elevation_, elevation);
  return answer(defined, ellToGridScale_, scale);
}

void DexObservationInfo::setTemperature(double temperature, ETemperatureUnits units) {
  temperature_ = temperature;
  temperatureUnits_ = units;
  definedFlags_ |= TEMPERATURE_DEFINED;
}

bool DexObservationInfo::getTemperature(double& temperature, ETemperatureUnits& units) const {
  const bool defined = isDefined(TEMPERATURE_DEFINED);
  answer(defined, temperatureUnits_, units);
  return answer(defined, temperature_, temperature);
}

void DexObservationInfo::setPressure(double pressure, EPressureUnits units) {
  pressure_ = pressure;
  pressureUnits_ = units;
  definedFlags_ |= PRESSURE_DEFINED;
}

bool DexObservationInfo::getPressure(double& pressure, EPressureUnits& units) const {
  const bool defined = isDefined(PRESSURE_DEFINED);
  answer(defined, pressureUnits_, units);
  return answer(defined, pressure_, pressure);
}

void DexObservationInfo::setHumidity(double humidity) {
  humidity_ = humidity;
  definedFlags_ |= HUMIDITY_DEFINED;
}

bool DexObservationInfo::getHumidity(double& humidity) const {
  return answer(isDefined(HUMIDITY_DEFINED), humidity_, humidity);
}

void DexObservationInfo::setPpm(double ppm) {
  ppm_ = ppm;
  definedFlags_ |= PPM_DEFINED;
}

bool DexObservationInfo::getPpm(double& ppm) const {
  return answer(isDefined(PPM_DEFINED), ppm_, ppm);
}

CVynStringT<wchar_t>* DexObservationInfo::textAt(int index) {
  if (index >= 0 && index < static_cast<int>(leadingTexts_.size()))
    return &leadingTexts_[static_cast<std::size_t>(index)];
  return index == kNumberOfTexts - 1 ? &lastText_ : nullptr;
}

const CVynStringT<wchar_t>* DexObservationInfo::textAt(int index) const {
  return const_cast<DexObservationInfo*>(this)->textAt(index);  // the same slots, read only
}

CVynStringT<wchar_t> DexObservationInfo::getText(int index) const {
  const CVynStringT<wchar_t>* text = textAt(index);
  return text != nullptr ? *text : CVynStringT<wchar_t>();
}

void DexObservationInfo::setText(int index, const CVynStringT<wchar_t>& text) {
  if (CVynStringT<wchar_t>* target = textAt(index)) *target = text;
}

double DexObservationInfo::getNumber(int index) const {
  return index == 0 ? firstNumber_ : index == 1 ? secondNumber_ : 0.0;
}

void DexObservationInfo::setNumber(int index, double value) {
  if (index == 0) firstNumber_ = value;
  if (index == 1) secondNumber_ = value;
}

}  // namespace vyn::ie
