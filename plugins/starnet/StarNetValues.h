#pragma once

#include <string>
#include <string_view>

#include "rw5/CollectorValues.h"

// Angles as STAR*NET writes them, independently of the locale.
namespace vyn::ie::starnet {

// An angle in unit as decimal degrees. In DMS (AngleUnit::PACKED_DMS) the dashed form "123-45-30.5"
// (also "-90-00-00", "123-45", "123") and, without dashes, packed degrees "123.45305"; false when the
// text is no angle or its minutes or seconds are 60 or more.
bool readAngleText(std::wstring_view text, collector::AngleUnit unit, double& degrees);

// A quadrant bearing "N45-30-00E" or an azimuth, as an azimuth in decimal degrees.
bool readDirection(std::wstring_view text, collector::AngleUnit unit, double& azimuth);

// True for a text that is written as a bearing ("N..E", "S..W").
bool isBearing(std::wstring_view text);

// Appends degrees in the dashed form with secondDecimals places of seconds ("123-45-30.5000").
void appendDms(std::string& out, double degrees, int secondDecimals);

}  // namespace vyn::ie::starnet
