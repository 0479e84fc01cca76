#pragma once

#include <functional>

#include "hostlibs/VynString.h"

namespace vyn::ie {
class DexData;
}

// The read loop of the line-oriented importers: a text file line by line through the library's text
// reader (byte-order marks and encodings), with the run's progress and stop flag.
namespace vyn::ie::families {

enum class ELinesRead { DONE, CANNOT_OPEN, STOPPED };

// Hands each line of fileName, with its number from 1, to take. Reports the import's progress in
// bytes every few thousand lines and looks at DexData::stopProcess_ every thousand: STOPPED leaves
// the lines taken so far with take.
ELinesRead readLines(DexData& data, const CVynStringT<wchar_t>& fileName,
                     const std::function<void(int, const CVynStringT<wchar_t>&)>& take);

}  // namespace vyn::ie::families
