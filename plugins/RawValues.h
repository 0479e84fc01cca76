#pragma once

#include "ieObjects/IETSRawData.h"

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

}  // namespace vyn::ie::families
