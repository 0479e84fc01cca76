// The Python module dexchange: read, inspect, build and write survey files through the library and its
// shipped plug-ins.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>

#include <optional>
#include <string>

#include "DataHolder.h"
#include "FormatView.h"
#include "Model.h"
#include "Runs.h"
#include "ieDefinitions/IEResult.h"
#include "ieUtils/IEVersion.h"

namespace py = pybind11;

namespace dexchange_python {
namespace {

using dexchange_tool::FormatView;
using dexchange_tool::RunOptions;

void addFormatType(py::module_& module) {
  py::class_<FormatView>(module, "Format",
                         "A format of the registry and what the shipped plug-ins do with it.")
      .def_readonly("index", &FormatView::index, "The registry index (accepted as format=).")
      .def_readonly("name", &FormatView::name, "The format's name.")
      .def_readonly("title", &FormatView::title, "The format's short title.")
      .def_readonly("guid", &FormatView::guid, "The braced GUID.")
      .def_readonly("extension", &FormatView::extension, "The extension of its files, without a dot.")
      .def_readonly("direction", &FormatView::direction,
                    "The registry's direction: \"import\", \"export\", \"both\".")
      .def_readonly("can_read", &FormatView::reads, "Whether a plug-in reads it.")
      .def_readonly("can_write", &FormatView::writes, "Whether a plug-in writes it.")
      .def_readonly("data_types", &FormatView::dataKinds, "The data kinds it carries, such as \"POINTS\".")
      .def(
          "__repr__",
          [](const FormatView& view) {
            return "<dexchange.Format " + std::to_string(view.index) + " " + view.name + ">";
          },
          "<dexchange.Format INDEX NAME>.");
}

DataRef readPath(const std::filesystem::path& path, const py::object& format,
                 const std::optional<std::string>& fields, const std::optional<std::string>& order,
                 const std::optional<std::string>& delimiter, const std::optional<std::string>& types,
                 const std::optional<std::string>& units) {
  return readFile(path.string(), formatSpec(format), RunOptions{types, fields, order, delimiter, units});
}

DataRef convertFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    const py::object& fromFormat, const py::object& toFormat,
                    const std::optional<std::string>& fields, const std::optional<std::string>& order,
                    const std::optional<std::string>& delimiter, const std::optional<std::string>& types,
                    const std::optional<std::string>& units, bool force, bool linework) {
  DataRef data =
      readFile(source.string(), formatSpec(fromFormat), RunOptions{types, fields, order, delimiter, units});
  writeData(*data, target.string(), formatSpec(toFormat), {force, types, units, linework});
  return data;
}

py::dict resultCodes() {
  py::dict codes;
  codes["OK"] = static_cast<int>(vyn::ie::DEX_RESULT_OK);
  codes["WRONG_FORMAT"] = static_cast<int>(vyn::ie::DEX_RESULT_WRONG_FORMAT);
  codes["FILE_ERROR"] = static_cast<int>(vyn::ie::DEX_RESULT_FILE_ERROR);
  codes["NO_PARSER"] = static_cast<int>(vyn::ie::DEX_RESULT_NO_PARSER);
  codes["FILE_NOT_FOUND"] = static_cast<int>(vyn::ie::DEX_RESULT_FILE_NOT_FOUND);
  codes["STOPPED"] = static_cast<int>(vyn::ie::DEX_RESULT_STOPPED);
  codes["FAILED"] = static_cast<int>(vyn::ie::DEX_RESULT_FAILED);
  return codes;
}

}  // namespace
}  // namespace dexchange_python

PYBIND11_MODULE(dexchange, module) {
  using namespace dexchange_python;
  module.doc() =
      "Read, inspect, build and write survey data files (instruments, CAD, GIS, road design) through "
      "the dexchange library and its shipped plug-ins.";
  module.attr("__version__") = vyn::ie::getLibraryVersionString();
  module.attr("RESULT_CODES") = resultCodes();
  addErrorType(module);
  addFormatType(module);
  addModelTypes(module);

  module.def("formats", &dexchange_tool::allFormatViews,
             "The formats of the registry, a list of Format in registry order.");
  module.def(
      "read", &readPath, py::arg("path"), py::arg("format") = py::none(), py::kw_only(),
      py::arg("fields") = py::none(), py::arg("order") = py::none(), py::arg("delimiter") = py::none(),
      py::arg("types") = py::none(), py::arg("units") = py::none(),
      "Reads a file and returns a Data.\n\n"
      "format is a format's name or title (or a unique beginning), its registry index, its braced GUID "
      "or an extension; None chooses by the file's content and extension, as the dexchange tool does. "
      "fields (\"Name,Northing,Easting,Ht,Codes&Strings\") or order (\"PNEZD\") and delimiter describe a "
      "point file; types lists the data kinds (\"POINTS,LINES\"); units names the distance unit. "
      "Raises dexchange.Error (with code and notes) when the run fails, ValueError for a bad option, "
      "KeyboardInterrupt when Ctrl-C stops the run. The GIL is released while the file is read.");
  module.def(
      "convert", &convertFile, py::arg("source"), py::arg("target"), py::kw_only(),
      py::arg("from_format") = py::none(), py::arg("to_format") = py::none(), py::arg("fields") = py::none(),
      py::arg("order") = py::none(), py::arg("delimiter") = py::none(), py::arg("types") = py::none(),
      py::arg("units") = py::none(), py::arg("force") = false, py::arg("linework") = false,
      "Reads source and writes it to target in one call (see read and Data.write) and returns the Data.");
}
