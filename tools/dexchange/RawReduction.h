#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Command.h"
#include "ieUtils/IERawReduction.h"

namespace vyn::ie {
class DexData;
struct DexSettings;
}  // namespace vyn::ie

// Coordinates from the raw total-station observations an import read, computed by the tool itself
// (not by the plug-in) so that it can show the reduction's whole report, in text and in JSON.
namespace dexchange_tool {

class JsonWriter;

class ToolReduction {
 public:
  // --no-reduction and --curvature.
  static std::vector<Option> options();

  // Decides from the options and the import's data kinds whether the tool reduces (points asked and
  // no --no-reduction), and then turns the plug-in's own reduction off and makes sure the raw records
  // are read.
  void prepare(const Arguments& arguments, vyn::ie::DexSettings& settings);
  // Reduces the raw data of every dataset of data (after a successful import); drops the raw records
  // the tool asked for only for the reduction.
  void run(vyn::ie::DexData& data);

  // One line per report line, each dataset's first line after "raw reduction:".
  void print(std::ostream& out) const;
  // "reduction": one object per dataset reduced (schema in the README).
  void write(JsonWriter& json) const;

 private:
  struct Run {
    std::string dataset;
    vyn::ie::DexReductionReport report;
  };
  bool wanted_ = false;
  bool dropRawData_ = false;
  vyn::ie::DexReductionOptions options_;
  std::vector<Run> runs_;
};

}  // namespace dexchange_tool
