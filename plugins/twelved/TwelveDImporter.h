#pragma once

#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IImporter.h"

namespace vyn::ie::twelved {

// Reads a 12d ASCII file into the container's current dataset (TwelveDBuilder says what each element
// becomes). Coordinates are taken as they stand (meters).
//
// Nothing read well is lost: a statement of an unknown keyword (with its block), a number that is not
// a number (its vertex or value), a value missing, a triangle naming no point, a closing brace without
// a block and a block the file leaves open (what it holds is kept) are left out; the run's notes name
// the first kTracedProblems with their line and count them all, and count by kind what the model has
// no place for. Results: DEX_RESULT_OK; kResultSkipped when something was left out; DEX_RESULT_WRONG_FORMAT
// for a file without a single model, string, tin or null statement (an empty file too);
// DEX_RESULT_FILE_ERROR when it cannot be opened; DEX_RESULT_STOPPED on the stop flag.
class TwelveDImporter final : public DexImporterImpl {
 public:
  VYN_CLASS_ALLOCATOR

  TwelveDImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);
  ~TwelveDImporter() override;

 protected:
  EDexResult doImport() override;
};

}  // namespace vyn::ie::twelved
