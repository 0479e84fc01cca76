#pragma once

#include <memory>
#include <string>

#include "CollectorJob.h"
#include "hostlibs/VynString.h"
#include "ieUtils/IExporter.h"

namespace vyn::ie::collector {

// The exporter of a data-collector raw file: the current dataset's job (CollectorJob's walk) through
// the format's writer, raw records when the settings request RAW_DATA, known points when they request
// RAW_DATA, POINTS or POINT_LISTS. The text is made first, then the file is written in one step (after
// the overwrite question; the file is recorded as exported as soon as it exists). Records the format has
// no line for are left out and counted in a note.
//
// Results: DEX_RESULT_OK; DEX_RESULT_FILE_ERROR when the overwrite is refused or the file cannot be
// created or written.
class CollectorExporter : public DexExporterImpl {
 public:
  ~CollectorExporter() override;

 protected:
  CollectorExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

  int getNumberOfSteps() override { return 1; }
  bool singleStep() override;

  // The writer of the format, appending its lines to out.
  virtual std::unique_ptr<CollectorWriter> makeWriter(const DexSettings& settings, std::string& out) = 0;

 private:
  bool writeFile(const std::string& text);
};

}  // namespace vyn::ie::collector
