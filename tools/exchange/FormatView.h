#pragma once

#include <string>
#include <vector>

#include "ieDefinitions/IEFormats.h"

// One row of the formats registry as texts: what the tool's listing and the Python module show of a
// format, with what the plug-ins serve of it.
namespace dexchange_tool {

struct FormatView {
  unsigned int index = 0;
  std::string guid;
  std::string name;
  std::string direction;  // the registry's: "import", "export" or "both"
  bool reads = false;     // a plug-in reads it (see toolReads)
  bool writes = false;    // a plug-in writes it (see toolWrites)
  std::string tool;       // the same as text: "read", "write", "read, write" or empty
  std::string title;
  std::string extension;
  std::string filter;
  std::string importLibrary;
  std::string exportLibrary;
  std::vector<std::string> configurations;
  std::vector<std::string> usingModes;
  std::vector<std::string> dataKinds;  // the data type keywords ("POINTS", ...)
  std::vector<std::string> distanceUnits;
  std::vector<std::string> angleUnits;
  std::vector<std::string> parameters;
  bool hasUnitsToSelect = false;
};

// The view of the format at that registry index.
FormatView viewOf(unsigned int index, const vyn::ie::DexFormat& format);

// The views of every format of the registry, in its order.
std::vector<FormatView> allFormatViews();

}  // namespace dexchange_tool
