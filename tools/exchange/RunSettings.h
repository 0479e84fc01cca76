#pragma once

#include <optional>
#include <string>

#include "ieDefinitions/IEFormats.h"
#include "ieUtils/IESettings.h"

// The settings of an import or export run from the texts a caller gives (the tool's command line, the
// Python module's keyword arguments).
namespace dexchange_tool {

// Each option unset when the caller gave none.
struct RunOptions {
  std::optional<std::string> types;      // data type keywords, comma-separated: "POINTS,LINES"
  std::optional<std::string> fields;     // point field names, comma-separated, each with an optional ":WIDTH"
  std::optional<std::string> order;      // an order name such as PNEZD
  std::optional<std::string> delimiter;  // one character, or tab, space, comma, semicolon, pipe
  std::optional<std::string> units;      // a distance unit keyword: METERS, USFEET, ...
};

// The run settings the options give on top of the format's data kinds, with quiet notifiers and a
// message box that answers the overwrite question with allowOverwrite. Without a delimiter the importer
// finds the delimiter in the file. False with error (naming the option as "--name") for a bad value.
bool makeRunSettings(const RunOptions& options, const vyn::ie::DexFormat& format, bool allowOverwrite,
                     vyn::ie::DexSettings& settings, std::string& error);

}  // namespace dexchange_tool
