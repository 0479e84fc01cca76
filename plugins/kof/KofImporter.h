#pragma once

#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IImporter.h"

namespace vyn::ie::kof {

// Reads a KOF file into the container's current dataset: a point record outside a line as a design
// point (name, code as the point's codes, north, east, height) for POINTS or POINT_LISTS; the point
// records of a line (09_91 to 09_99, the records after a 09_92 added to the line before) as the
// vertices of a polyline for LINES, named by their point names and coded with the first code of the
// line; a line ended by 09_96 as an area. Coordinates are meters.
//
// Nothing read well is lost: a record of unknown kind, a point record without two coordinates that
// are numbers and a line control of an unknown code are left out; a line the file leaves open (a
// 09_91 before the line before ended, or the end of the file) is ended there. The notes name the
// first kTracedProblems with their line and count them. Results: DEX_RESULT_OK; kResultSkipped when
// something was left out; DEX_RESULT_WRONG_FORMAT for a file without a single point record (an empty
// file too); DEX_RESULT_FILE_ERROR when it cannot be opened; DEX_RESULT_STOPPED on the stop flag.
class KofImporter final : public DexImporterImpl {
 public:
  VYN_CLASS_ALLOCATOR

  KofImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);
  ~KofImporter() override;

 protected:
  EDexResult doImport() override;
};

}  // namespace vyn::ie::kof
