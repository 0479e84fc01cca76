// The parsers loader with the scripted test plug-ins (tests/plugins/DexTestScripted.cpp describes the
// scripts). The runs go twice: in the caller's thread and in a worker thread, whose handle is joined
// and whose exit code is read.
#include "ieUtils/IEParsersLoader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "hostlibs/VynLibrary.h"
#include "hostlibs/VynThread.h"
#include "ieObjects/IECodesDataInterface.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieUtils/IERunProgress.h"
#include "ieUtils/RunTestHelpers.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using dex_test::LogCapture;
using dex_test::NotifierRecord;
using dex_test::RunMode;
namespace fs = std::filesystem;

// The log sources of the loader, the importer and the exporter, under which the captures count
// records by line.
const std::wstring kLoaderSource = L"ieUtils\\IEParsersLoader";
const std::wstring kImporterSource = L"ieUtils\\IImporter";
const std::wstring kExporterSource = L"ieUtils\\IExporter";

// RTLD_NOLOAD returns a handle only for a library already in the process and never loads one; the
// dlclose gives back the reference that handle took, so the check leaves residency as it was.
bool isResident(const std::wstring& library) {
  void* const handle = dlopen(dex_test::narrow(library).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// Polls every 2 ms for up to 60 s and returns false on time-out; the tests wait this way for the
// ".started" marker of a run in a worker thread.
bool waitForFile(const std::string& path) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void writeText(const std::string& path, const std::string& text) {
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // any run reads it.
  std::ofstream(path) << text;
}

// Adds a design point with the codes to the dataset and the code descriptions to the library.
void addPoint(DexData& data, DexDataset& dataset, const wchar_t* name,
              std::initializer_list<const wchar_t*> codes) {
  auto* point = new DexDesignPoint();
  point->setName(name);
  for (const wchar_t* code : codes) {
    auto* description = new DexCodeDescription(code);
    // When the dictionary does not take the description it is deleted here; the point's code
    // refers to whatever description the dictionary finds for the code.
    if (!data.addCodeToIEDataDictionary(description)) delete description;
    point->addCode(new DexCodeValues(data.getIEDataDictionary()->findCodeDiscription(code)));
  }
  dataset.add(point);
}

DexFormat formatOf(const wchar_t* guid, const std::wstring& importLibrary, const std::wstring& exportLibrary,
                   bool perDataset = false) {
  // Formats with the "txt" extension; perDataset sets MULTIPLE_FILES_EXP, which the per-dataset
  // test uses to get one file per dataset.
  return dex_test::makeFormat(guid, importLibrary, exportLibrary, L"txt",
                              perDataset ? DexFlags<DexFormat::EParameterName>{DexFormat::MULTIPLE_FILES_EXP}
                                         : DexFlags<DexFormat::EParameterName>{});
}

const wchar_t* const kOtherGuid = L"{33333333-2222-3333-4444-555555555555}";
// A path that does not exist, so loading it fails.
const std::wstring kMissingLibrary = L"/nonexistent/libDexNone.so";

// A loader with its own container (settings requesting points, recording notifiers) and a folder.
class ParsersLoaderTestBase {
 protected:
  // The loader gets its container at once, with the recorded settings, so data() is valid in every
  // test.
  ParsersLoaderTestBase() { loader_.initIEData(recorded_.settings); }
  DexData& data() { return *loader_.getIEData(); }
  std::string path(const std::string& name) const { return dir_.file(name); }
  std::wstring wpath(const std::string& name) const { return dir_.wfile(name); }

  // Joins a started run: the exit code is the result, which the notifier was told once, in another
  // thread. A null handle (nothing started) reads as DEX_RESULT_NO_PARSER.
  EDexResult join(HANDLE thread, const NotifierRecord& record, int callsBefore) {
    // No test here expects a failed start; the invalid handle still reads as DEX_RESULT_FAILED
    // below.
    EXPECT_NE(INVALID_HANDLE_VALUE, thread);
    if (thread == nullptr) {
      EXPECT_EQ(callsBefore, record.calls.load());
      return DEX_RESULT_NO_PARSER;
    }
    if (thread == INVALID_HANDLE_VALUE) return DEX_RESULT_FAILED;
    const EDexResult result = dex_test::joinRun(thread);
    // The notifier was told exactly once, with the joined result, from a thread other than the
    // test's.
    EXPECT_EQ(callsBefore + 1, record.calls.load());
    EXPECT_EQ(result, record.result.load());
    EXPECT_NE(std::this_thread::get_id(), record.thread);
    return result;
  }

  dex_test::StopFlagReset stopFlag_;
  // Settings whose import and export notifiers record their calls, the last result and the thread.
  dex_test::RecordedSettings recorded_;
  dex_test::TempDir dir_;
  // Declared after recorded_ and dir_, so it is destroyed before the settings it was given and the
  // folder it wrote to.
  DexParsersLoader loader_;
  DexFormat format_ = dex_test::scriptedFormat();
};

class ParsersLoaderRun : public ParsersLoaderTestBase, public ::testing::TestWithParam<RunMode> {
 protected:
  bool threaded() const { return GetParam() == RunMode::WORKER_THREAD; }

  // A null data runs on the loader's own container; in the caller's thread the notifier must not
  // be called.
  EDexResult runImport(const std::wstring& fileName, const DexFormat* format, DexData* data = nullptr) {
    const int callsBefore = recorded_.imports->calls;
    if (threaded())
      return join(loader_.startImportInSeparateThread(fileName.c_str(), format, data), *recorded_.imports,
                  callsBefore);
    const EDexResult result = loader_.importInTheSameThread(fileName.c_str(), format, data);
    EXPECT_EQ(callsBefore, recorded_.imports->calls.load());
    return result;
  }
  EDexResult runExport(const std::wstring& fileName, const DexFormat* format, DexData* data = nullptr) {
    const int callsBefore = recorded_.exports->calls;
    if (threaded())
      return join(loader_.startExportInSeparateThread(fileName.c_str(), format, data), *recorded_.exports,
                  callsBefore);
    const EDexResult result = loader_.exportInTheSameThread(fileName.c_str(), format, data);
    EXPECT_EQ(callsBefore, recorded_.exports->calls.load());
    return result;
  }
  // An export the user stops while it runs: in a worker thread the exporter waits for the stop flag,
  // which the test sets once the exporter has started; in the caller's thread the exporter sets it
  // itself. The script goes to the file stoppingTarget plus ".script".
  EDexResult runStoppedExport(const std::wstring& fileName, const DexFormat* format,
                              const std::string& stoppingTarget, const std::string& extraCommands) {
    writeText(stoppingTarget + ".script", extraCommands + (threaded() ? "wait-stop\n" : "stop\n"));
    // In the caller's thread the script's "stop" ends the run without help from the test.
    if (!threaded()) return runExport(fileName, format);
    const int callsBefore = recorded_.exports->calls;
    const HANDLE thread = loader_.startExportInSeparateThread(fileName.c_str(), format, nullptr);
    // The flag is set only after the exporter marks its start, so the waiting exporter sees it
    // while it runs.
    EXPECT_TRUE(waitForFile(stoppingTarget + ".started"));
    DexData::stopProcess_ = true;
    return join(thread, *recorded_.exports, callsBefore);
  }
};

INSTANTIATE_TEST_SUITE_P(BothModes, ParsersLoaderRun,
                         ::testing::Values(RunMode::CALLERS_THREAD, RunMode::WORKER_THREAD),
                         dex_test::runModeName);

TEST_P(ParsersLoaderRun, ImportsAndExportsWithTheLoadersOrTheCallersContainerAndPassResultsThrough) {
  writeText(path("in.txt"), "point P1 A\npoint P2\n");
  // Importing into the loader's container makes one dataset, "Import dataset", holding the two
  // points.
  EXPECT_EQ(DEX_RESULT_OK, runImport(wpath("in.txt"), &format_));
  ASSERT_EQ(1, data().getNumberOfDatasets());
  EXPECT_EQ(L"Import dataset", std::wstring(data().getDatasetAt(0)->getName().view()));
  EXPECT_EQ(2, data().getDatasetAt(0)->getNumberOfElements(-1, 2, false, false));
  DexData own(recorded_.settings);
  // The caller's container gets its own dataset; the loader's still has one.
  EXPECT_EQ(DEX_RESULT_OK, runImport(wpath("in.txt"), &format_, &own));
  EXPECT_EQ(1, own.getNumberOfDatasets());
  addPoint(data(), *data().getCurDataset(), L"P3", {L"A"});
  // The export writes the current dataset, including the added P3, and records the file name once.
  EXPECT_EQ(DEX_RESULT_OK, runExport(wpath("out.txt"), &format_));  // the current dataset, recorded
  EXPECT_EQ("P1 A\nP2\nP3 A\n", dex_test::readFile(path("out.txt")));
  ASSERT_EQ(1, data().getExportedFileNames().GetSize());
  EXPECT_EQ(wpath("out.txt"), std::wstring(data().getExportedFileNames()[0].view()));
  // Each answer the script gives comes back unchanged as the result, from both import and export,
  // also 0 and negative values.
  for (const int answer :
       {5, 12345, 0, -7, static_cast<int>(DEX_RESULT_WRONG_FORMAT)}) {  // remarks pass through
    writeText(path("in.txt"), "result " + std::to_string(answer) + "\n");
    EXPECT_EQ(answer, runImport(wpath("in.txt"), &format_));
    writeText(path("out.txt.script"), "result " + std::to_string(answer) + "\n");
    EXPECT_EQ(answer, runExport(wpath("out.txt"), &format_));
  }
  writeText(path("out.txt.script"), "fail-first\n");  // an exporter that never steps
  // An exporter failing before its first step gives DEX_RESULT_FILE_ERROR.
  EXPECT_EQ(DEX_RESULT_FILE_ERROR, runExport(wpath("out.txt"), &format_));
}

TEST_P(ParsersLoaderRun, LoadsALibraryOnceForItsFormatsAndDropsItWhenALoadFails) {
  const DexFormat other = dex_test::scriptedFormat(L"{22222222-2222-3333-4444-555555555555}");
  writeText(path("in.txt"), "point P1\n");
  EXPECT_EQ(DEX_RESULT_OK, runImport(wpath("in.txt"), &format_));
  // Counted after the first import, so only later loads are measured.
  const unsigned loads = vyn::plugins::loadCallCountForTesting();
  EXPECT_EQ(DEX_RESULT_OK, runImport(wpath("in.txt"), &other));
  // Another format of the same library and an explicit loadImporter load nothing new.
  EXPECT_TRUE(loader_.loadImporter(&format_));
  EXPECT_EQ(loads, vyn::plugins::loadCallCountForTesting());
  const DexFormat missing = formatOf(kOtherGuid, kMissingLibrary, kMissingLibrary);
  const LogCapture capture;
  EXPECT_EQ(DEX_RESULT_NO_PARSER, runImport(wpath("in.txt"), &missing));
  EXPECT_EQ(DEX_RESULT_OK, runImport(wpath("in.txt"), &format_));  // the scripted library is loaded again
  // Two more loads: the failed try of the missing library, and reloading the scripted library it
  // dropped.
  EXPECT_EQ(loads + 2, vyn::plugins::loadCallCountForTesting());
  EXPECT_EQ(1, capture.count(kLoaderSource, 100));
}

TEST_P(ParsersLoaderRun, LibrariesThatCannotBeLoadedOrMakeNoParserHaveNoParserAndLogTheirLine) {
  const LogCapture capture;
  writeText(path("in.txt"), "point P1\n");
  // Each unusable library stands on the side that is run, import for importOnly and export for
  // exportOnly, while the other side names the working scripted plug-in.
  for (const std::wstring& unusable : {kMissingLibrary, dex_test::noEntryPointsPlugin()}) {
    const DexFormat importOnly = formatOf(kOtherGuid, unusable, dex_test::scriptedPlugin());
    EXPECT_EQ(DEX_RESULT_NO_PARSER, runImport(wpath("in.txt"), &importOnly));
    const DexFormat exportOnly = formatOf(kOtherGuid, dex_test::scriptedPlugin(), unusable);
    EXPECT_EQ(DEX_RESULT_NO_PARSER, runExport(wpath("out.txt"), &exportOnly));
  }
  // The four failing runs leave two records under each of these lines, and neither a dataset nor
  // an output file.
  EXPECT_EQ(2, capture.count(kLoaderSource, 52));
  EXPECT_EQ(2, capture.count(kLoaderSource, 100));
  EXPECT_EQ(0, data().getNumberOfDatasets());
  EXPECT_FALSE(fs::exists(path("out.txt")));
  const DexFormat nothing = formatOf(L"{44444444-2222-3333-4444-555555555555}", dex_test::nullParsersPlugin(),
                                     dex_test::nullParsersPlugin());
  EXPECT_EQ(DEX_RESULT_NO_PARSER, runImport(wpath("in.txt"), &nothing));
  EXPECT_EQ(DEX_RESULT_NO_PARSER, runExport(wpath("out.txt"), &nothing));
  // A "make-null" script gives no parser either, in both directions.
  writeText(path("in.txt"), "make-null\n");
  EXPECT_EQ(DEX_RESULT_NO_PARSER, runImport(wpath("in.txt"), &format_));
  writeText(path("out.txt.script"), "make-null\n");
  EXPECT_EQ(DEX_RESULT_NO_PARSER, runExport(wpath("out.txt"), &format_));
  EXPECT_EQ(DEX_RESULT_NO_PARSER,
            runImport(wpath("in.txt"), nullptr));  // a null format, also with a held entry point
  // A loaded entry point does not let a null format run.
  ASSERT_TRUE(loader_.loadExporter(&format_));
  EXPECT_EQ(DEX_RESULT_NO_PARSER, runExport(wpath("out.txt"), nullptr));
  ASSERT_TRUE(loader_.loadImporter(&format_));
  EXPECT_EQ(DEX_RESULT_NO_PARSER, runImport(wpath("in.txt"), nullptr));
  // None of these runs wrote the output file.
  EXPECT_FALSE(fs::exists(path("out.txt")));
}

TEST_P(ParsersLoaderRun, WithoutAnyContainerNothingRuns) {
  // A loader without initIEData, given a null data, has no container to run on.
  DexParsersLoader bare;
  const int threadsBefore = vyn::thread::liveThreadCountForTesting();
  if (threaded()) {
    // Worker mode gives null handles; the live thread count below shows no thread was started.
    EXPECT_EQ(nullptr, bare.startImportInSeparateThread(wpath("in.txt").c_str(), &format_, nullptr));
    EXPECT_EQ(nullptr, bare.startExportInSeparateThread(wpath("out.txt").c_str(), &format_, nullptr));
  } else {
    EXPECT_EQ(DEX_RESULT_NO_PARSER, bare.importInTheSameThread(wpath("in.txt").c_str(), &format_, nullptr));
    EXPECT_EQ(DEX_RESULT_NO_PARSER, bare.exportInTheSameThread(wpath("out.txt").c_str(), &format_, nullptr));
  }
  EXPECT_EQ(threadsBefore, vyn::thread::liveThreadCountForTesting());
  EXPECT_FALSE(fs::exists(path("out.txt")));
}

// Notifiers are told only by runs of a thread of their own (join checks it); the run functions' tests
// check the records of a missing notifier.
TEST_P(ParsersLoaderRun, PluginsThatThrowFailTheRunAndNotifiersThatThrowAreLogged) {
  const LogCapture capture;
  for (const char* script : {"throw\n", "make-throw\n"}) {
    writeText(path("in.txt"), script);
    EXPECT_EQ(DEX_RESULT_FAILED, runImport(wpath("in.txt"), &format_));
    writeText(path("out.txt.script"), script);
    EXPECT_EQ(DEX_RESULT_FAILED, runExport(wpath("out.txt"), &format_));
  }
  EXPECT_EQ(2, capture.count(kImporterSource, 901));
  EXPECT_EQ(2, capture.count(kExporterSource, 901));
  recorded_.imports->throws = true;
  writeText(path("in.txt"), "result 5\n");
  EXPECT_EQ(5, runImport(wpath("in.txt"), &format_));
  EXPECT_EQ(threaded() ? 1 : 0, capture.count(kImporterSource, 902));
}

TEST_P(ParsersLoaderRun, AStoppedExportDeletesEveryFileItRecordedButNoneOfAnEarlierExport) {
  // An earlier export whose file has to outlive the later stop.
  EXPECT_EQ(DEX_RESULT_OK, runExport(wpath("first.txt"), &format_));
  fs::create_directory(path("folder.txt"));  // a folder is no file to delete
  LogCapture capture;
  // The script records a folder and a file that never exists and writes extra.txt before stopping;
  // the stop removes out.txt and extra.txt and logs one line for each of the two it cannot remove.
  EXPECT_EQ(DEX_RESULT_STOPPED, runStoppedExport(wpath("out.txt"), &format_, path("out.txt"),
                                                 "record folder.txt\nrecord ghost.txt\nwrite extra.txt\n"));
  EXPECT_EQ(1, capture.countMessage(L"file " + wpath("folder.txt") + L" cannot be removed"));
  EXPECT_EQ(1, capture.countMessage(L"file " + wpath("ghost.txt") + L" cannot be removed"));
  EXPECT_EQ(2, capture.countMessage(L"cannot be removed"));
  EXPECT_TRUE(fs::is_directory(path("folder.txt")) && fs::exists(path("first.txt")));
  EXPECT_FALSE(fs::exists(path("out.txt")) || fs::exists(path("extra.txt")));
  EXPECT_EQ(4, data().getExportedFileNames().GetSize());
  // first.txt is added to the exported names, yet a stopped import deletes neither it nor its
  // input.
  data().addFileNameToExported(wpath("first.txt").c_str());  // a stopped import deletes nothing
  writeText(path("in.txt"), "point P1\nwait-stop\n");
  DexData::stopProcess_ = true;
  EXPECT_EQ(DEX_RESULT_STOPPED, runImport(wpath("in.txt"), &format_));
  EXPECT_TRUE(fs::exists(path("in.txt")) && fs::exists(path("first.txt")));
}

TEST_P(ParsersLoaderRun, OneFilePerDatasetIsNamedAfterItAndTheFirstFailureOrRemarkEndsOrMarksTheRun) {
  for (const wchar_t* name : {L"North/South: 1", L"D2", L"D3"})
    data().addDataset(new DexDataset(name, 0, false));
  const DexFormat perDataset = formatOf(L"{55555555-2222-3333-4444-555555555555}", dex_test::scriptedPlugin(),
                                        dex_test::scriptedPlugin(), true);
  const auto scripts = [this](const char* first, const char* second, const char* third) {
    // The slash and colon of "North/South: 1" become underscores in its file name.
    writeText(path("North_South_ 1.txt.script"), first);
    writeText(path("D2.txt.script"), second);
    writeText(path("D3.txt.script"), third);
    // Removes the last run's files so each run's existence checks start fresh.
    for (const char* name : {"North_South_ 1.txt", "D2.txt", "D3.txt"})
      fs::remove(path(name));
  };
  const struct {
    const char* scripts[3];
    int result;  // a failure ends the run before D3; the first remark other than 0 and 22 stays
  } runs[] = {{{"", "result -9990\n", ""}, DEX_RESULT_WRONG_FORMAT},
              {{"", "make-null\n", ""}, DEX_RESULT_NO_PARSER},
              {{"result 0\n", "", "result 5\n"}, 5},
              {{"result 5\n", "result 7\n", "result 22\n"}, 5},
              {{"result 0\n", "result 0\n", "result 0\n"}, 0},
              {{"", "", ""}, DEX_RESULT_OK}};
  // Traced through the rows: 0 then 5 gives 5, since 0 is passed over; 5, 7, 22 keeps the first,
  // 5; all 0 gives 0; a failure at the second dataset ends the run.
  for (const auto& run : runs) {
    scripts(run.scripts[0], run.scripts[1], run.scripts[2]);
    EXPECT_EQ(run.result, runExport(dir_.wpath(), &perDataset)) << run.scripts[1];
    EXPECT_TRUE(fs::exists(path("North_South_ 1.txt")));
    // Only the failures, the negative results, end the run before D3 is written.
    EXPECT_EQ(run.result >= 0, fs::exists(path("D3.txt")));
  }
  EXPECT_EQ(3, data().getExportedFileNames().GetSize());
  scripts("", "", "");  // a stop deletes the files of the datasets exported before
  // The stop comes while D2 is exported, after the first dataset's file was written.
  EXPECT_EQ(DEX_RESULT_STOPPED,
            runStoppedExport(dir_.wpath(), &perDataset, path("D2.txt"), "write D2-extra.txt\n"));
  for (const char* name : {"North_South_ 1.txt", "D2.txt", "D2-extra.txt", "D3.txt"})
    EXPECT_FALSE(fs::exists(path(name))) << name;
  EXPECT_EQ(3, data().getExportedFileNames().GetSize());
}

// Worker runs only, started directly, checking what the running thread reports.
class ParsersLoaderThreads : public ParsersLoaderTestBase, public ::testing::Test {
 protected:
  // "<name> <stack size>" of the thread the run reported from.
  std::pair<std::string, std::size_t> reportedThread(const std::string& file) {
    // A missing report file leaves the name empty and the size 0.
    std::ifstream in(file + ".thread");
    std::pair<std::string, std::size_t> report;
    in >> report.first >> report.second;
    return report;
  }
};

TEST_F(ParsersLoaderThreads, AThreadThatCannotBeCreatedGivesTheInvalidHandleAndItsLogLines) {
  writeText(path("in.txt"), "point P1\n");
  LogCapture capture;
  // Makes the next thread start fail, once for the import and once for the export.
  vyn::thread::failNextStartForTesting();
  EXPECT_EQ(INVALID_HANDLE_VALUE,
            loader_.startImportInSeparateThread(wpath("in.txt").c_str(), &format_, nullptr));
  vyn::thread::failNextStartForTesting();
  EXPECT_EQ(INVALID_HANDLE_VALUE,
            loader_.startExportInSeparateThread(wpath("out.txt").c_str(), &format_, nullptr));
  // Each failed start leaves two records, one of them the thread start's own; nothing ran, so no
  // notifier call, dataset or file follows.
  EXPECT_EQ(1, capture.count(kImporterSource, 48));
  EXPECT_EQ(1, capture.count(kImporterSource, 41));  // the thread start's own record
  EXPECT_EQ(1, capture.count(kExporterSource, 41));
  EXPECT_EQ(1, capture.count(kExporterSource, 40));
  EXPECT_EQ(0,
            recorded_.imports->calls.load() + recorded_.exports->calls.load() + data().getNumberOfDatasets());
  EXPECT_FALSE(fs::exists(path("out.txt")));
}

TEST_F(ParsersLoaderThreads,
       RunsAreNamedAfterTheirFunctionsAndAutoCadDrawingImportsReserveOneMebibyteOfStack) {
  // A format with the AutoCAD drawing id, served by the scripted plug-in in both directions.
  const DexFormat drawing =
      formatOf(dex_test::kAutoCadDrawingId, dex_test::scriptedPlugin(), dex_test::scriptedPlugin());
  writeText(path("in.txt"), "report-thread\n");
  writeText(path("out.txt.script"), "report-thread\n");
  EXPECT_EQ(DEX_RESULT_OK,
            join(loader_.startImportInSeparateThread(wpath("in.txt").c_str(), &drawing, nullptr),
                 *recorded_.imports, 0));
  // 0x100000 bytes is the one mebibyte reserved for this import only; the export of the same
  // format and the import of the scripted format report other sizes.
  EXPECT_EQ((std::pair<std::string, std::size_t>("ImportFunction", 0x100000)),
            reportedThread(path("in.txt")));
  EXPECT_EQ(DEX_RESULT_OK,
            join(loader_.startExportInSeparateThread(wpath("out.txt").c_str(), &drawing, nullptr),
                 *recorded_.exports, 0));
  EXPECT_EQ("exportFunction", reportedThread(path("out.txt")).first);
  EXPECT_NE(std::size_t{0x100000}, reportedThread(path("out.txt")).second);
  // callsBefore is 1 because the first import already told the notifier once.
  EXPECT_EQ(DEX_RESULT_OK,
            join(loader_.startImportInSeparateThread(wpath("in.txt").c_str(), &format_, nullptr),
                 *recorded_.imports, 1));
  EXPECT_NE(std::size_t{0x100000}, reportedThread(path("in.txt")).second);
}

TEST_F(ParsersLoaderThreads, TheHostPollsTheProgressWhileTheWorkerRuns) {
  // The importer reports 50 of 100 bytes, then blocks until the ".release" file appears, so the
  // host reads the progress while it is held.
  writeText(path("in.txt"), "progress 50 100\nwait-release\n");
  HANDLE thread = loader_.startImportInSeparateThread(wpath("in.txt").c_str(), &format_, nullptr);
  ASSERT_TRUE(waitForFile(path("in.txt.started")));
  DexRunProgress::Snapshot figures = data().getProgress().get();
  EXPECT_TRUE(figures.kind == DexRunProgress::IMPORT_RUN && figures.bytesRead == 50u &&
              figures.bytesTotal == 100u);
  // 50 of 100 gives the fraction 0.5.
  EXPECT_DOUBLE_EQ(0.5, data().getProgress().getFraction());
  writeText(path("in.txt.release"), "");
  EXPECT_EQ(DEX_RESULT_OK, join(thread, *recorded_.imports, 0));
  // Three steps, held at the "@1" command until released; meanwhile the host sees step 0 of 3.
  writeText(path("out.txt.script"), "steps 3\n@1 wait-release\n");
  thread = loader_.startExportInSeparateThread(wpath("out.txt").c_str(), &format_, nullptr);
  ASSERT_TRUE(waitForFile(path("out.txt.started")));
  figures = data().getProgress().get();
  EXPECT_TRUE(figures.kind == DexRunProgress::EXPORT_RUN && figures.currentStep == 0 &&
              figures.numberOfSteps == 3);
  writeText(path("out.txt.release"), "");
  EXPECT_EQ(DEX_RESULT_OK, join(thread, *recorded_.exports, 0));
  // After the run the last of the steps 0 to 2 is current and the fraction is 1.0.
  EXPECT_EQ(2, data().getProgress().get().currentStep);
  EXPECT_DOUBLE_EQ(1.0, data().getProgress().getFraction());
}

TEST_F(ParsersLoaderThreads, ALibraryIsHeldForOneDirectionUntilAnotherLoadOrTheLoadersEnd) {
  const DexFormat nullParsers = formatOf(L"{44444444-2222-3333-4444-555555555555}",
                                         dex_test::nullParsersPlugin(), dex_test::nullParsersPlugin());
  {
    DexParsersLoader other;  // a loader releases its library when it ends
    ASSERT_TRUE(other.loadExporter(&nullParsers));
    EXPECT_TRUE(isResident(dex_test::nullParsersPlugin()));
  }
  // Once the other loader is gone the library is no longer in the process.
  EXPECT_FALSE(isResident(dex_test::nullParsersPlugin()));
  ASSERT_TRUE(loader_.loadImporter(&nullParsers));
  ASSERT_TRUE(loader_.loadImporter(&format_));  // a different library releases the held one
  EXPECT_FALSE(isResident(dex_test::nullParsersPlugin()));
  ASSERT_TRUE(loader_.loadExporter(&nullParsers));
  ASSERT_TRUE(loader_.loadImporter(&format_));  // also of the other direction
  EXPECT_FALSE(isResident(dex_test::nullParsersPlugin()));
  // Counting from a held importer of the scripted library: true, true keeps it; the first false
  // reloads for export; the next false keeps it; the last true reloads, two loads in all.
  unsigned loads = vyn::plugins::loadCallCountForTesting();
  for (const bool importing : {true, true, false, false, true})  // switching direction reloads
    ASSERT_TRUE(importing ? loader_.loadImporter(&format_) : loader_.loadExporter(&format_));
  EXPECT_EQ(loads + 2, vyn::plugins::loadCallCountForTesting());
  ASSERT_TRUE(loader_.loadImporter(&nullParsers));
  LogCapture capture;
  loads = vyn::plugins::loadCallCountForTesting();
  // A null format fails both loads without loading, logging or dropping the held library, which
  // the next load reuses.
  EXPECT_FALSE(loader_.loadImporter(nullptr) || loader_.loadExporter(nullptr));  // keeps the held library
  EXPECT_TRUE(loader_.loadImporter(&nullParsers));
  EXPECT_EQ(loads, vyn::plugins::loadCallCountForTesting());
  EXPECT_EQ(0u, capture.size());
  EXPECT_TRUE(loader_.getLastLoadError().IsEmpty());
  const DexFormat missing = formatOf(kOtherGuid, kMissingLibrary, kMissingLibrary);
  EXPECT_FALSE(loader_.loadImporter(&missing));  // tells why until a load succeeds
  // The error text names the library that failed.
  EXPECT_NE(std::wstring::npos, std::wstring(loader_.getLastLoadError().view()).find(L"libDexNone.so"));
  EXPECT_TRUE(loader_.loadImporter(&nullParsers));
  EXPECT_TRUE(loader_.getLastLoadError().IsEmpty());
  const DexFormat unnamed = formatOf(L"{66666666-2222-3333-4444-555555555555}", L"", L"");
  capture.clear();
  // Empty library names fail in both directions, leaving one record under each of these lines.
  EXPECT_FALSE(loader_.loadImporter(&unnamed) || loader_.loadExporter(&unnamed));
  EXPECT_EQ(1, capture.count(kLoaderSource, 100));
  EXPECT_EQ(1, capture.count(kLoaderSource, 52));
}

TEST(ParsersLoaderData, ContainerIsMadeByInitIEDataWhichLaterOnlyReplacesItsSettings) {
  DexParsersLoader loader;
  LogCapture capture;
  // Before initIEData there is no container, and asking for it logs one record.
  EXPECT_EQ(nullptr, loader.getIEData());
  EXPECT_EQ(1, capture.count(kLoaderSource, 132));
  DexSettings points;
  points.addDataType(POINTS);
  loader.initIEData(points);
  DexData* const data = loader.getIEData();
  data->addDataset(new DexDataset(L"kept", 0, false));
  DexSettings lines;
  lines.addDataType(LINES);
  // A second initIEData keeps the container and its dataset and only replaces the settings.
  loader.initIEData(lines);
  EXPECT_TRUE(data == loader.getIEData() && data->getNumberOfDatasets() == 1);
  EXPECT_TRUE(data->getSettings().hasDataType(LINES) && !data->getSettings().hasDataType(POINTS));
  // Only the record from asking before initIEData was made.
  EXPECT_EQ(1u, capture.size());
  EXPECT_EQ(DEX_RESULT_STOPPED, DexParsersLoader::resultFromExitCode(static_cast<DWORD>(DEX_RESULT_STOPPED)));
  // Exit code 22 reads as DEX_RESULT_OK, and 0xFFFFFFFF, taken as a signed 32-bit value, reads as
  // -1.
  EXPECT_EQ(DEX_RESULT_OK, DexParsersLoader::resultFromExitCode(22));
  EXPECT_EQ(-1, DexParsersLoader::resultFromExitCode(0xFFFFFFFFu));
}

}  // namespace
