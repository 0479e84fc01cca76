#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "CollectorRecords.h"
#include "hostlibs/VynString.h"
#include "ieDefinitions/IEResult.h"
#include "ieUtils/IImporter.h"

namespace vyn::ie::collector {

// The remark of an import that read the file but counted problems in it.
inline constexpr EDexResult kResultRecordsSkipped = static_cast<EDexResult>(23);
inline constexpr int kTracedProblems = 10;

// The problems of one file: counted by kind, the first kTracedProblems traced with their line.
class CollectorProblems {
 public:
  explicit CollectorProblems(const CVynStringT<wchar_t>& fileName) : file_(fileName.GetString()) {}

  void add(Problem problem, int line, std::wstring_view text);
  int total() const noexcept { return total_; }
  // Traces the counts and what was read.
  void finish(const CollectorTally& tally) const;

 private:
  const wchar_t* file_;
  std::array<int, kNumberOfProblems> counts_{};
  int total_ = 0;
};

// One format's reading of its lines into records.
class CollectorLineReader {
 public:
  virtual ~CollectorLineReader() = default;
  // Reads one line (without its line end); false when it holds no record of the format.
  virtual bool read(std::wstring_view line, int number) = 0;
};

// The importer of a data-collector raw file: reads the file line by line through the format's line
// reader into the current dataset (CollectorRecords), then reduces the raw data when the run asks for
// points. Raw records are read when the settings request RAW_DATA or the points the reduction gives,
// points when they request POINTS or POINT_LISTS.
//
// Results: DEX_RESULT_OK; kResultRecordsSkipped when problems were counted (each kind in a note);
// DEX_RESULT_WRONG_FORMAT for a file without a single record of the format (an empty file too);
// DEX_RESULT_FILE_ERROR when the file cannot be opened; DEX_RESULT_STOPPED when DexData::stopProcess_
// was set (the records read so far stay).
class CollectorImporter : public DexImporterImpl {
 public:
  ~CollectorImporter() override;

 protected:
  CollectorImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);
  EDexResult doImport() override;

  // Whether the format's line reader completes records it added earlier by reading them back from the
  // dataset's raw data (which then holds them even when only points are asked).
  virtual bool revisitsRecords() const { return false; }
  // The line reader of the format, filling records and counting into problems.
  virtual std::unique_ptr<CollectorLineReader> makeReader(CollectorRecords& records,
                                                          CollectorProblems& problems,
                                                          const DexSettings& settings) = 0;
};

}  // namespace vyn::ie::collector
