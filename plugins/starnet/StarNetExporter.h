#pragma once

#include <string>

#include "WholeTextExporter.h"

namespace vyn::ie::starnet {

// Writes the current dataset's job as STAR*NET data ("Star*Net (*.dat)"; StarNetWriter says what each
// record becomes): raw records when the settings request RAW_DATA, known points when they request
// RAW_DATA, POINTS or POINT_LISTS. Records the data language has no line for are left out and counted in
// a note (the answer is then kResultNotWritten); the file is written after the overwrite question.
class StarNetExporter final : public families::WholeTextExporter {
 public:
  StarNetExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

 protected:
  EDexResult compose(std::string& text) override;
};

}  // namespace vyn::ie::starnet
