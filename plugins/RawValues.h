#pragma once

#include "ieObjects/IETSRawData.h"
#include "ieUtils/IEUtilsUnits.h"

// What the readers of raw total-station files share when they fill the model's records.
namespace vyn::ie::families {

// The three values of an observation of the given contents (which of them it holds).
inline DexTSRawData tsValues(int contents, double first, double second, double third) {
  DexTSRawData values(contents);
  values.setTSRawData(DexTSRawData::FIRST_VALUE, first);
  values.setTSRawData(DexTSRawData::SECOND_VALUE, second);
  values.setTSRawData(DexTSRawData::THIRD_VALUE, third);
  return values;
}

inline constexpr double kInternationalFoot = 0.3048;
inline constexpr double kUsSurveyFoot = 1200.0 / 3937.0;

// The foot of a file that says only "feet": US survey feet when the settings' unit is a US one,
// international feet otherwise.
constexpr double metersPerFoot(EDistUnits units) {
  return units == USFEET || units == USFEETINCHES ? kUsSurveyFoot : kInternationalFoot;
}

}  // namespace vyn::ie::families
