#pragma once

#include <functional>
#include <string_view>

#include "hostlibs/VynString.h"
#include "ieDefinitions/IEResult.h"

namespace vyn::ie {
class DexData;
}

// Reading a text file line by line for an importer: decoded (UTF-8, a byte-order mark and UTF-16 too),
// with the run's progress reported and its stop flag looked at as it goes.
namespace vyn::ie::families {

// Hands every line of the file, with its number (from 1), to take. DEX_RESULT_OK after the last line,
// DEX_RESULT_FILE_ERROR when the file cannot be opened, DEX_RESULT_STOPPED when the stop flag was set
// (the lines before were taken).
EDexResult readLines(DexData& data, const CVynStringT<wchar_t>& fileName,
                     const std::function<void(std::wstring_view line, int number)>& take);

}  // namespace vyn::ie::families
