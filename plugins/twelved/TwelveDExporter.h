#pragma once

#include "WholeTextExporter.h"

namespace vyn::ie::twelved {

// Writes the container's current dataset as a 12d ASCII file (TwelveDWriter says how), UTF-8 with
// CR LF line ends. Results: DEX_RESULT_OK; kResultSkipped when objects the format does not carry
// were counted (and traced); DEX_RESULT_FILE_ERROR when the overwrite is refused or the file cannot
// be written.
class TwelveDExporter final : public families::WholeTextExporter {
 public:
  TwelveDExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

 protected:
  EDexResult compose(std::string& text) override;
};

}  // namespace vyn::ie::twelved
