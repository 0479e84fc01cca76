#include "Runs.h"

#include <Python.h>
#include <pybind11/stl.h>

#include <mutex>
#include <utility>
#include <vector>

#include "FormatChoice.h"
#include "WorkerRun.h"
#include "ieUtils/IELinework.h"

namespace dexchange_python {
namespace {

namespace py = pybind11;
using dexchange_tool::FormatChoice;
using vyn::ie::EDexResult;

// Polls for Ctrl-C (Python's own SIGINT handler, run by PyErr_CheckSignals) this often during a run.
constexpr unsigned kSignalPollMilliseconds = 20;

PyObject* errorType = nullptr;

// Raises dexchange.Error with the message, the result code and the notes.
[[noreturn]] void raiseError(const std::string& message, EDexResult code,
                             const std::vector<std::string>& notes) {
  py::object error = py::reinterpret_borrow<py::object>(errorType)(message);
  py::setattr(error, "code", py::int_(static_cast<int>(code)));
  py::setattr(error, "notes", py::cast(notes));
  PyErr_SetObject(errorType, error.ptr());
  throw py::error_already_set();
}

// The log sink and the stop flag belong to the process: one run at a time.
std::mutex& runMutex() {
  static std::mutex mutex;
  return mutex;
}

// An exception raised by a signal handler during the run (KeyboardInterrupt for Ctrl-C), held while
// the GIL is released and raised again when the run has ended.
class PendingSignal {
 public:
  bool raised() const { return type_ != nullptr; }
  // Under the GIL: runs the signal handlers; true when one raised.
  bool check() {
    if (raised() || PyErr_CheckSignals() == 0) return false;
    PyErr_Fetch(&type_, &value_, &traceback_);
    return true;
  }
  // Under the GIL: raises what a handler raised.
  [[noreturn]] void raise() {
    PyErr_Restore(std::exchange(type_, nullptr), std::exchange(value_, nullptr),
                  std::exchange(traceback_, nullptr));
    throw py::error_already_set();
  }

 private:
  PyObject* type_ = nullptr;
  PyObject* value_ = nullptr;
  PyObject* traceback_ = nullptr;
};

// Marks the container busy for the run.
class RunningScope {
 public:
  explicit RunningScope(DataHolder& holder) : holder_(holder) {
    if (holder_.running.exchange(true)) throw std::runtime_error("the data is in a run already");
  }
  ~RunningScope() { holder_.running = false; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  DataHolder& holder_;
};

// One run with the GIL released; its notes (the format choice's first) are added to the container's. A Ctrl-C
// sets the stop flag and is raised (as KeyboardInterrupt) once the run has ended; a failed run raises
// dexchange.Error.
void run(DataHolder& holder, bool exportRun, const std::string& path, const FormatChoice& choice) {
  const RunningScope running(holder);
  PendingSignal signal;
  dexchange_tool::RunOutcome outcome;
  {
    const py::gil_scoped_release released;
    const std::lock_guard<std::mutex> lock(runMutex());
    const auto tick = [&signal](double) {
      const py::gil_scoped_acquire acquired;
      if (signal.check()) vyn::ie::DexData::stopProcess_ = true;
    };
    outcome = dexchange_tool::runExchange(holder.loader(), exportRun, path, *choice.format(), tick,
                                          kSignalPollMilliseconds);
  }
  std::vector<std::string> notes;
  if (!choice.note().empty()) notes.push_back(choice.note());
  notes.insert(notes.end(), outcome.notes.begin(), outcome.notes.end());
  holder.notes.insert(holder.notes.end(), notes.begin(), notes.end());
  if (signal.raised()) signal.raise();
  if (outcome.result < 0) {
    raiseError(dexchange_tool::failureText(outcome.result, exportRun, path, choice.name(), holder.loader()),
               outcome.result, notes);
  }
}

std::unique_ptr<FormatChoice> chooseFormat(const std::string& named, const std::string& path,
                                           bool forExport) {
  std::string error;
  std::unique_ptr<FormatChoice> choice = FormatChoice::find(named, path, forExport, error, "format=");
  if (!choice) raiseError(error, vyn::ie::DEX_RESULT_NO_PARSER, {});
  return choice;
}

vyn::ie::DexSettings settingsFor(const dexchange_tool::RunOptions& options, const FormatChoice& choice,
                                 bool allowOverwrite) {
  vyn::ie::DexSettings settings;
  std::string error;
  if (!dexchange_tool::makeRunSettings(options, *choice.format(), allowOverwrite, settings, error))
    throw py::value_error(error);
  return settings;
}

}  // namespace

void addErrorType(py::module_& module) {
  static py::exception<void> type(module, "Error", PyExc_Exception);
  type.doc() =
      "A failed import or export.\n\n"
      "Attributes:\n"
      "    code: the run's result code (negative; see dexchange.RESULT_CODES).\n"
      "    notes: the run's notes, a list of str.";
  type.attr("code") = static_cast<int>(vyn::ie::DEX_RESULT_FAILED);
  type.attr("notes") = py::list();
  errorType = type.ptr();
}

std::string formatSpec(const py::object& format) {
  if (format.is_none()) return {};
  if (py::isinstance<py::bool_>(format)) throw py::type_error("format: give a name, an index or a GUID");
  if (py::isinstance<py::int_>(format)) {
    const long long index = format.cast<long long>();
    if (index < 0) throw py::value_error("format: an index is 0 or above");
    return std::to_string(index);
  }
  if (py::isinstance<py::str>(format)) return format.cast<std::string>();
  throw py::type_error("format: give a name, an index or a GUID");
}

DataRef readFile(const std::string& path, const std::string& formatSpec,
                 const dexchange_tool::RunOptions& options) {
  if (const std::string problem = dexchange_tool::inputProblem(path); !problem.empty()) {
    raiseError(problem,
               dexchange_tool::fileExists(path) ? vyn::ie::DEX_RESULT_FILE_ERROR
                                                : vyn::ie::DEX_RESULT_FILE_NOT_FOUND,
               {});
  }
  const std::unique_ptr<FormatChoice> choice = chooseFormat(formatSpec, path, false);
  auto holder = std::make_shared<DataHolder>(settingsFor(options, *choice, false));
  run(*holder, false, path, *choice);
  return holder;
}

void writeData(DataHolder& holder, const std::string& path, const std::string& formatSpec,
               const WriteRequest& request) {
  if (holder.running) throw std::runtime_error("the data is in a run already");
  const std::unique_ptr<FormatChoice> choice = chooseFormat(formatSpec, path, true);
  if (dexchange_tool::fileExists(path) && !request.force) {
    raiseError(path + " already exists (pass force=True to overwrite it)", vyn::ie::DEX_RESULT_FILE_ERROR,
               {});
  }
  dexchange_tool::RunOptions options;
  options.types = request.types;
  options.units = request.units;
  vyn::ie::DexSettings settings = settingsFor(options, *choice, request.force);
  if (!request.units) settings.distUnits = holder.data().getSettings().distUnits;
  if (request.linework) {
    settings.addDataType(vyn::ie::LINES);
    vyn::ie::DexData& data = holder.data();
    for (int i = 0; i < data.getNumberOfDatasets(); ++i)
      vyn::ie::utils::createLineworkFromCodes(*data.getDatasetAt(i));
    holder.changed(nullptr);
  }
  holder.loader().initIEData(settings);
  run(holder, true, path, *choice);
}

}  // namespace dexchange_python
