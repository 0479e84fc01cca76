#pragma once

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>

#include "DataHolder.h"
#include "RunSettings.h"

// The module's imports and exports: the tool's format choice and run settings, each run in a worker
// thread with the GIL released, Ctrl-C turned into the stop flag and KeyboardInterrupt, failures into
// dexchange.Error.
namespace dexchange_python {

// Registers dexchange.Error in the module.
void addErrorType(pybind11::module_& module);

// A format as Python gives it: None (chosen from the path), an index, or a name, title, extension or
// braced GUID.
std::string formatSpec(const pybind11::object& format);

// Imports path into a new container; raises dexchange.Error when the run fails.
DataRef readFile(const std::string& path, const std::string& formatSpec,
                 const dexchange_tool::RunOptions& options);

// What an export is asked for beside the path and the format.
struct WriteRequest {
  bool force = false;                // overwrite an existing file
  std::optional<std::string> types;  // data type keywords; the format's by default
  std::optional<std::string> units;  // a distance unit keyword
  bool linework = false;             // join coded points into polylines first, and write lines
};

// Exports the container to path; raises dexchange.Error when the run fails or the file exists
// without force.
void writeData(DataHolder& holder, const std::string& path, const std::string& formatSpec,
               const WriteRequest& request);

}  // namespace dexchange_python
