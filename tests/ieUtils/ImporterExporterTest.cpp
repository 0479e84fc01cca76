// The importer and exporter bases, the overwrite question, and the run functions called directly (the
// loader's tests run them through the scripted plug-ins).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostlibs/FileFuncs.h"
#include "hostlibs/VynUi.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/IERunProgress.h"
#include "ieUtils/IExporter.h"
#include "ieUtils/IImporter.h"
#include "ieUtils/RunTestHelpers.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VtableSlot.h"

namespace {

using namespace vyn::ie;
using dex_test::LogCapture;

// Log sources of the importer and exporter bases; the tests count records by source and line
// number to see which branch of the run functions logged.
const std::wstring kImporterSource = L"ieUtils\\IImporter";
const std::wstring kExporterSource = L"ieUtils\\IExporter";

// ---- Importers ----------------------------------------------------------------------------------------

class PlainImporter : public DexImporterImpl {
 public:
  // The importer base does all of its dataset handling in this constructor call, so the first test
  // only has to build a PlainImporter and then count datasets.
  PlainImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
      : DexImporterImpl(data, fileName, format) {}
  ~PlainImporter() override = default;

  // Does no work and reports success, so a run through the import function shows only what the
  // base and the run function do around it.
  EDexResult doImport() override { return DEX_RESULT_OK; }
};

// Twelve data types ask for object data and get exactly one import dataset; the five types of the
// second group get none.
TEST(ImporterExporterImporter, AddsTheImportDatasetOnlyToAnEmptyContainerRequestingObjectData) {
  const struct {
    std::initializer_list<EDexDataType> types;
    int datasets;
  } groups[] = {{{POINTS, LINES, AREAS, PARCELS, ROADS, SURFACES, POINT_LISTS, ROAD_SURVEY, SCANNING_DATA,
                  JOB_HISTORY, RAW_DATA, MULTIPLE},
                 1},
                {{CODES, H_ALIGNMENTS, X_SECTION_TEMPLATES, LOCALIZATION, STA_EQUATION_SETS}, 0}};
  for (const auto& group : groups) {
    for (const EDexDataType type : group.types) {
      // A fresh container for each type keeps counts from adding up across iterations.
      DexData data(dex_test::settingsWith({type}));
      const PlainImporter importer(&data, L"in.txt", nullptr);
      EXPECT_EQ(group.datasets, data.getNumberOfDatasets()) << "data type " << type;
    }
  }
  DexData data(dex_test::settingsWith({POINTS}));  // nor to a container that has datasets
  data.addDataset(new DexDataset(L"first", 0, false));
  const DexFormat format = dex_test::scriptedFormat();
  const PlainImporter importer(&data, L"in.txt", &format);
  EXPECT_TRUE(importer.getFormat() == &format && data.getNumberOfDatasets() == 1);
  const PlainImporter alone(nullptr, L"in.txt", nullptr);  // a null container is left alone
  EXPECT_TRUE(alone.getData() == nullptr && alone.getFileName() == L"in.txt");
  // The layout is checked only when vtableEntryOf yields a slot; otherwise this check is skipped.
  if (const auto slot = dex_test::vtableEntryOf(&PlainImporter::doImport)) {
    EXPECT_EQ(2, *slot);  // after the destructor
  }
}

// ---- Exporters: the step driver ---------------------------------------------------------------------------

// An exporter that answers singleStep() from a list, advancing currentStep, and may set the stop flag
// during a given step. The scripted plug-ins drive the rest of the step rules through the loader.
class StepExporter : public DexExporterImpl {
 public:
  // The exporter gets a fixed file name and no format; the answers are moved in, and each
  // singleStep call hands back one of them.
  StepExporter(DexData* data, std::vector<bool> answers)
      : DexExporterImpl(data, L"out.txt", nullptr), answers_(std::move(answers)) {}
  ~StepExporter() override = default;

  using DexExporterImpl::doExport;
  using DexExporterImpl::getIEResult;

  // Zero-based index of the singleStep call that raises the stop flag; -1 never matches, because
  // calls starts at 0.
  int stopAtCall = -1;
  int calls = 0;

  // The step count is the length of the answer list, so {true, false} declares two steps.
  int getNumberOfSteps() override { return static_cast<int>(answers_.size()); }
  // currentStep takes the call index before calls is incremented, so the first call runs step 0
  // and the stop check compares against that same index.
  bool singleStep() override {
    currentStep = calls++;
    if (currentStep == stopAtCall) DexData::stopProcess_ = true;
    // Setting a marker result on every step lets the first test tell that doExport handed back the
    // exporter's own result (5) rather than one of its own.
    ieResult = static_cast<EDexResult>(5);
    return answers_[currentStep];
  }

 private:
  std::vector<bool> answers_;
};

// Without a container, both steps of {true, false} run and the marker 5 comes back. With the stop
// flag raised during call index 1, only two of the four steps run and the result is STOPPED.
TEST(ImporterExporterDriver, StepsWithoutAContainerAndTheStopFlagEndsTheExportRightAfterTheRunningStep) {
  // stopProcess_ is a static of DexData, and StepExporter sets it, so the guard must cover the
  // whole test or the flag could reach later tests.
  const dex_test::StopFlagReset stopFlag;
  StepExporter alone(nullptr, {true, false});
  EXPECT_EQ(5, alone.doExport());
  EXPECT_EQ(2, alone.calls);
  DexData data(dex_test::settingsWith({POINTS}));
  StepExporter stopped(&data, {true, true, true, false});
  stopped.stopAtCall = 1;
  EXPECT_EQ(DEX_RESULT_STOPPED, stopped.doExport());
  EXPECT_EQ(2, stopped.calls);
  EXPECT_EQ(1, data.getProgress().get().currentStep);  // the running step is still published
  // The plug-in ABI expects doExport, getNumberOfSteps, singleStep and getIEResult in consecutive
  // slots 2 to 5.
  if (const auto slot = dex_test::vtableEntryOf(&StepExporter::doExport)) {  // the slots of the plug-in ABI
    EXPECT_EQ(2, *slot);
    EXPECT_EQ(3, dex_test::vtableEntryOf(&StepExporter::getNumberOfSteps));
    EXPECT_EQ(4, dex_test::vtableEntryOf(&StepExporter::singleStep));
    EXPECT_EQ(5, dex_test::vtableEntryOf(&StepExporter::getIEResult));
  }
}

// ---- The overwrite question -------------------------------------------------------------------------------

// The host message service, answering a given button and recording the questions.
class RecordingMsgUi : public vyn_ui::IMsgUi {
 public:
  // Installs itself as the host message service for as long as it lives. The destructor clears the
  // service, so a later RecordingMsgUi replaces an earlier one until it is destroyed.
  explicit RecordingMsgUi(int answer) : answer_(answer) { vyn_ui::setMsgUi(this); }
  ~RecordingMsgUi() override { vyn_ui::setMsgUi(nullptr); }
  int question(const wchar_t* text, unsigned flags) override {
    questions.emplace_back(text);
    lastFlags = flags;
    return answer_;
  }
  std::vector<std::wstring> questions;
  // Starts at 99 so the test can tell that question() really wrote the flags, which are expected
  // to be 0.
  unsigned lastFlags = 99;

 private:
  int answer_;
};

// A message box that implements only the plain form, as hosts do.
class RecordingMessageBox : public IDexMessageBox {
 public:
  explicit RecordingMessageBox(int answer, bool throws = false) : answer_(answer), throws_(throws) {}
  // The window and path are recorded before the optional throw, so a failing box still shows what
  // it was given.
  int confirmOverwrite(HWND parentWindow, const wchar_t* shortPath) override {
    ++calls;
    window = parentWindow;
    path = shortPath;
    if (throws_) throw std::runtime_error("message box failure");
    return answer_;
  }
  int calls = 0;
  HWND window = nullptr;
  std::wstring path;

 private:
  int answer_;
  bool throws_;
};

TEST(ImporterExporterOverwrite, AMissingFileNeedsNoQuestionAnExistingOneAYesFromTheBoxOrTheHost) {
  const dex_test::TempDir dir;
  // The handle is only passed along and compared; the message box must receive this same value.
  const auto window = reinterpret_cast<HWND>(0x1234);
  RecordingMessageBox no(IDNO);
  RecordingMsgUi ui(IDYES);
  // A file that does not exist may be written without any question, so the box answering no is
  // never called.
  EXPECT_TRUE(utils::isExportFileWithSameName(dir.wfile("missing.txt").c_str(), &no, window));
  EXPECT_EQ(0, no.calls);
  const std::wstring file = dex_test::widen(dir.write("job.txt", "old"));
  // The expected short path is built with the same CompactPath call and window, so the question
  // text and the box's path can be compared exactly.
  const std::wstring shortPath(FileFuncs::CompactPath(window, file.c_str(), true).view());
  EXPECT_TRUE(utils::isExportFileWithSameName(file.c_str(), nullptr, window));  // the host service is asked
  ASSERT_EQ(1u, ui.questions.size());
  EXPECT_EQ(L"File " + shortPath + L" already exists. Overwrite?", ui.questions[0]);
  EXPECT_EQ(0u, ui.lastFlags);
  RecordingMessageBox yes(IDYES);  // a message box is asked instead, with the window and the short path
  EXPECT_TRUE(utils::isExportFileWithSameName(file.c_str(), &yes, window));
  EXPECT_TRUE(yes.calls == 1 && yes.window == window && yes.path == shortPath && ui.questions.size() == 1);
  // Once the file exists, the box's answer decides: IDNO refuses the overwrite.
  EXPECT_FALSE(utils::isExportFileWithSameName(file.c_str(), &no, window));
  RecordingMessageBox throwing(IDYES, true);  // a message box that throws refuses it
  EXPECT_FALSE(utils::isExportFileWithSameName(file.c_str(), &throwing, window));
  // ok now stands in for ui as the host service. IDOK is not IDYES, so even the existing folder is
  // refused.
  const RecordingMsgUi ok(IDOK);  // only yes allows the overwrite, also of a folder
  EXPECT_FALSE(utils::isExportFileWithSameName(dir.wpath().c_str(), nullptr, window));
}

// ---- The run functions called directly --------------------------------------------------------------------

IDexImporter* makeNoImporter(DexData*, const CVynStringT<wchar_t>&, const DexFormat*) {
  return nullptr;
}

IDexExporter* makeNoExporter(DexData*, const CVynStringT<wchar_t>&, const DexFormat*) {
  return nullptr;
}

IDexImporter* makePlainImporter(DexData* data, const CVynStringT<wchar_t>& fileName,
                                const DexFormat* format) {
  return new PlainImporter(data, fileName, format);
}

// Builds a heap parameter block with a fixed file name; every test hands it straight to a run
// function and never frees it.
DexParserThreadParams* newParams(DexData* data, const DexFormat* format, DexMakeParser makeParser,
                                 bool ownThread = false) {
  auto* params = new DexParserThreadParams();
  params->data = data;
  params->fileName = L"file.txt";
  params->format = format;
  params->makeParser = makeParser;
  params->ownThread = ownThread;
  return params;
}

// recorded_ is declared before data_ because data_ is built from recorded_.settings, and members
// are initialised in declaration order.
class ImporterExporterRunFunctions : public ::testing::Test {
 protected:
  dex_test::StopFlagReset stopFlag_;
  dex_test::RecordedSettings recorded_;
  DexData data_{recorded_.settings};
  DexFormat format_ = dex_test::scriptedFormat();
};

TEST_F(ImporterExporterRunFunctions, NoBlockOrDataFailsAndNoFormatOrEntryPointHasNoParser) {
  // A null parameter block fails in both directions; a null container also fails, even when a
  // format is given.
  EXPECT_TRUE(ImportFunction(nullptr) == DEX_RESULT_FAILED && exportFunction(nullptr) == DEX_RESULT_FAILED);
  EXPECT_EQ(DEX_RESULT_FAILED, ImportFunction(newParams(nullptr, &format_, &makePlainImporter)));
  // With a container but no format, there is no parser to make, which gives NO_PARSER rather than
  // FAILED.
  EXPECT_EQ(DEX_RESULT_NO_PARSER, ImportFunction(newParams(&data_, nullptr, &makePlainImporter)));
  EXPECT_EQ(DEX_RESULT_FAILED, exportFunction(newParams(nullptr, &format_, &makeNoExporter)));
  EXPECT_EQ(DEX_RESULT_NO_PARSER, exportFunction(newParams(&data_, nullptr, &makeNoExporter)));
  // An entry point of the other direction counts as none.
  EXPECT_EQ(DEX_RESULT_NO_PARSER, ImportFunction(newParams(&data_, &format_, &makeNoExporter)));
  EXPECT_EQ(DEX_RESULT_NO_PARSER, exportFunction(newParams(&data_, &format_, &makePlainImporter)));
  // Both an empty function object and one holding a null pointer count as having no entry point.
  EXPECT_EQ(DEX_RESULT_NO_PARSER, ImportFunction(newParams(&data_, &format_, {})));
  EXPECT_EQ(DEX_RESULT_NO_PARSER, ImportFunction(newParams(&data_, &format_, MakeImporterFunction{nullptr})));
  // The thread functions answer the result as exit code.
  const unsigned code = ImportThreadFunction(newParams(&data_, nullptr, &makePlainImporter));
  EXPECT_EQ(DEX_RESULT_NO_PARSER, DexParsersLoader::resultFromExitCode(code));
  const unsigned exportCode = exportThreadFunction(newParams(nullptr, &format_, &makeNoExporter));
  EXPECT_EQ(DEX_RESULT_FAILED, DexParsersLoader::resultFromExitCode(exportCode));
}

TEST_F(ImporterExporterRunFunctions,
       AnOwnThreadTellsTheNotifierWhichMayThrowOrBeMissingWithoutChangingTheResult) {
  recorded_.exports->throws = true;
  LogCapture capture;
  // With ownThread set, the import notifier is called exactly once and receives the run's result.
  EXPECT_EQ(DEX_RESULT_NO_PARSER, ImportFunction(newParams(&data_, &format_, &makeNoImporter, true)));
  EXPECT_TRUE(recorded_.imports->calls == 1 && recorded_.imports->result == DEX_RESULT_NO_PARSER);
  EXPECT_EQ(DEX_RESULT_NO_PARSER, exportFunction(newParams(&data_, &format_, &makeNoExporter, true)));
  EXPECT_EQ(1, capture.count(kExporterSource, 902));
  // This container is built from settingsWith instead of recorded_, so recorded_'s notifiers are
  // not involved in its runs.
  DexData bare(dex_test::settingsWith({POINTS}));
  // The progress record is left as export step 3 of 4; the import must replace it with an import
  // record whose currentStep is -2.
  bare.getProgress().begin(DexRunProgress::EXPORT_RUN);
  bare.getProgress().setExportStep(3, 4);
  EXPECT_EQ(DEX_RESULT_OK, ImportFunction(newParams(&bare, &format_, &makePlainImporter, true)));
  EXPECT_TRUE(bare.getProgress().get().kind == DexRunProgress::IMPORT_RUN &&  // an import starts its record
              bare.getProgress().get().currentStep == -2);
  EXPECT_EQ(DEX_RESULT_NO_PARSER, exportFunction(newParams(&bare, &format_, &makeNoExporter, true)));
  // Without data there are no settings to hold a notifier.
  EXPECT_EQ(DEX_RESULT_FAILED, ImportFunction(newParams(nullptr, &format_, &makePlainImporter, true)));
  EXPECT_EQ(2, capture.count(kImporterSource, 92));
  EXPECT_EQ(1, capture.count(kExporterSource, 141));
  EXPECT_EQ(4u, capture.size());
}

}  // namespace
