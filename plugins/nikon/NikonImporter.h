#pragma once

#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IImporter.h"

namespace vyn::ie::nikon {

// Reads a Nikon RAW (version 2.00) file into the container's current dataset: coordinate records as
// design points, set-ups, backsights and shots as the total-station records of its raw data in
// recording order (NikonRecordBuilder says what each record becomes), then reduces the shots to
// points when points are asked. Raw records are read when the settings request RAW_DATA or points,
// points when they request POINTS or POINT_LISTS. The header's comments give the units and orders;
// where it states none, metres, DDDMMSS angles, zenith angles and the order NEZ are taken and a note
// says so. Feet are international feet, or US survey feet when the file or the settings say so.
//
// Nothing read well is lost: a field that is no number or angle is read as missing, a record of an
// unknown kind and one marked superseded ('*') are left out, and the rest is read. The run ends with
// notes (trace records): the first kTracedProblems problems with their line, the counts, the units
// assumed, and what was read.
//
// Results: DEX_RESULT_OK; kResultRecordsSkipped when fields or records were left out and something was
// read; DEX_RESULT_WRONG_FORMAT for a file without a single record; DEX_RESULT_FILE_ERROR when the
// file cannot be opened; DEX_RESULT_STOPPED when DexData::stopProcess_ was set (what was read stays).
class NikonImporter final : public DexImporterImpl {
 public:
  VYN_CLASS_ALLOCATOR

  NikonImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);
  ~NikonImporter() override;

 protected:
  EDexResult doImport() override;
};

}  // namespace vyn::ie::nikon
