#pragma once

#include <string>
#include <string_view>

#include "RawValues.h"
#include "ieUtils/IEUtilsUnits.h"

// Numbers and angles as data collectors write them, read and written independently of the locale.
namespace vyn::ie::collector {

// The whole text as a decimal number ("12.5", "-0.25", "+3"); false for an empty text or anything else.
bool readNumber(std::wstring_view text, double& value);

// The angle units of the files: packed degrees DDD.MMSSss, decimal degrees, grads.
enum class AngleUnit { PACKED_DMS, DEGREES, GRADS };

// An angle in unit as decimal degrees; false when the text is no number or, for packed degrees, its
// minutes or seconds are 60 or more.
bool readAngle(std::wstring_view text, AngleUnit unit, double& degrees);

// A quadrant bearing "N12.3456W" (its angle in unit) as an azimuth in decimal degrees; false when the
// text is no bearing.
bool readBearing(std::wstring_view text, AngleUnit unit, double& azimuth);

// Angles into [0, 360).
double normalized(double degrees);

// Appends value with decimals places ("12.500"), as packed degrees when the unit is PACKED_DMS.
void appendNumber(std::string& out, double value, int decimals);
void appendAngle(std::string& out, double degrees, AngleUnit unit, int decimals);

// Meters per unit of a file's distances: 1, the international foot or the US survey foot (RawValues.h,
// families::metersPerFoot for a file that just says feet).
// The meters per unit of a writer's distances for the run's unit (feet, US feet, else meters).
constexpr double writtenUnitOf(EDistUnits units) {
  return units == USFEET || units == USFEETINCHES ? families::kUsSurveyFoot
         : units == IFEET || units == IFEETINCHES ? families::kInternationalFoot
                                                  : 1.0;
}

// UTF-8 of a wide text.
void appendUtf8(std::string& out, std::wstring_view text);

}  // namespace vyn::ie::collector
