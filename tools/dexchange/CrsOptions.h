#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Command.h"
#include "ieUtils/IECrsTransform.h"

namespace vyn::ie {
class DexData;
}

// The coordinate reference system options of convert: the CRS of an input that names none, one
// assigned without transforming, and a transformation with the library's PROJ transformation.
namespace dexchange_tool {

class JsonWriter;

class ToolCrs {
 public:
  // --s_crs, --t_crs, --a_crs, --grid_folder, --allow_ballpark.
  static std::vector<Option> options();

  // Takes the options; false with error for a combination that makes no sense (--a_crs with --s_crs or
  // --t_crs, --allow_ballpark or --grid_folder without --t_crs).
  bool prepare(const Arguments& arguments, std::string& error);
  // After the import: assigns or transforms. False with error (data unchanged) when a CRS is
  // unreadable or the transformation is refused.
  bool run(vyn::ie::DexData& data, std::string& error);

  // "crs: ..." lines of what was done (nothing when no option was given).
  void print(std::ostream& out) const;
  // "crs": the transformation's report, or null when none ran (schema in the README).
  void write(JsonWriter& json) const;

 private:
  bool assign(vyn::ie::DexData& data, const std::string& definition, bool onlyWhereNone, std::string& error);

  std::string source_;
  std::string assigned_;
  vyn::ie::cs_utils::DexCrsTransformOptions options_;
  bool transform_ = false;
  bool transformed_ = false;
  vyn::ie::cs_utils::DexCrsTransformReport report_;
};

}  // namespace dexchange_tool
