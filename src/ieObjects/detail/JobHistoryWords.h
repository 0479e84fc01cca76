#pragma once

#include "hostlibs/DexApi.h"
#include "hostlibs/VynString.h"

// The words and named values of the job-history file that only its reader needs.
namespace vyn::ie::detail {

inline constexpr const wchar_t* kJobHistoryLogSource = L"ieObjects\\IEJobHistory";
// A resection shot's "Use" word is none of the eight.
inline constexpr int kJobHistoryUnknownUsedDataLine = 540;

// DexTSRawResShot::EUsedData of a "Use" word: "HVSD" 0 to "----" 7; an unknown word gives 7 after an
// error-log record.
DEX_API int usedDataFromWord(const CVynStringT<wchar_t>& word);
// The resection dimension of a "DimType" word: "2D" 1, "3D" 2, "1D" 3, anything else 0.
DEX_API int dimensionFromWord(const CVynStringT<wchar_t>& word);
// DexTSRawStakeout::EStationType of a "PtAddInfo" word: "Design" 0, "Stk" 1, "End" 2; -1 otherwise.
DEX_API int stakeRoleFromWord(const CVynStringT<wchar_t>& word);

// Named values of a record (its attributes). Each reader answers false, leaving value alone, when the
// record has no such value (or an empty one).
struct DexJobHistoryNamedValues {
  const CVynStringT<wchar_t>& attributes;

  CVynStringT<wchar_t> text(const wchar_t* name) const;
  // The leading number, as C's wcstod reads it: 0 for a text that does not start with one, and for a
  // number that is not finite.
  bool number(const wchar_t* name, double& value) const;
  // An angle text in decimal degrees; false also for a text that is not an angle.
  bool angle(const wchar_t* name, double& value) const;
  // A non-empty text.
  bool text(const wchar_t* name, CVynStringT<wchar_t>& value) const;
};

}  // namespace vyn::ie::detail
