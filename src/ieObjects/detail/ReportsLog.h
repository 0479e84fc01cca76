#pragma once

#include "ieObjects/detail/CheckedAccess.h"

// Error-log records of the stakeout and field reports: an index past the end of a list.
namespace vyn::ie::detail {

inline constexpr const wchar_t* kStakeoutReportsLogSource = L"ieObjects\\IEStakeoutReports";

// DexStakeoutReportRecord::getFieldAt() and getFieldType().
inline constexpr LogPlace kStakeoutFieldValueIndex{kStakeoutReportsLogSource, 38};
inline constexpr LogPlace kStakeoutFieldTypeIndex{kStakeoutReportsLogSource, 47};
// DexStakeoutReport::getRecordAt() and getHeaderFieldAt().
inline constexpr LogPlace kStakeoutRecordIndex{kStakeoutReportsLogSource, 83};
inline constexpr LogPlace kStakeoutHeaderFieldIndex{kStakeoutReportsLogSource, 101};

}  // namespace vyn::ie::detail
