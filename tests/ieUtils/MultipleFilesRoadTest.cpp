// The multi-file road bases, run through the loader with the scripted road plug-in (DexTestRoads), in
// the caller's thread and in a worker thread, and driven directly for the export's step rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostlibs/VynThread.h"
#include "ieObjects/IEAlignment.h"
#include "ieObjects/IEAlignmentPartsDictionary.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IEMultipleFilesRoadExporter.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/RunTestHelpers.h"
#include "ieUtils/detail/RunLog.h"
#include "plugins/RoadTestParts.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;  // NOLINT(google-build-using-namespace): the test names many model classes
using dex_test::TempDir;

// Shorthands for the three part kinds, used to count the parts the dictionary holds after a run.
constexpr auto kH = IDexAlignmentPart::HORIZONTAL_ALIGNMENT;
constexpr auto kV = IDexAlignmentPart::VERTICAL_ALIGNMENT;
constexpr auto kX = IDexAlignmentPart::CROSS_SECTION_SET;

using dex_test::RunMode;
using dex_test_roads::makePart;

// Adds an alignment named name with the three parts (given to the parts dictionary) to the dataset.
void addRoad(DexData& data, const wchar_t* name, int items = 1) {
  DexAlignmentPartsDictionary& dictionary = *data.getIEAlignmentPartsDictionary();
  auto* const alignment = new DexAlignment;
  alignment->setName(name);
  // Each part is registered in the dictionary and also set on the alignment, so a road's parts can
  // be reached both ways; items goes to makePart, and the export cases pass 2 for R1 and 1 for R2,
  // which shows up in the written texts as "H 2" and "H 1".
  for (IDexAlignmentPart* part : std::initializer_list<IDexAlignmentPart*>{
           makePart<DexHorizontalAlignment>(L"H", items), makePart<DexVerticalAlignment>(L"V", items),
           makePart<DexCrossSectionSet>(L"X", items)}) {
    dictionary.addAlignmentPart(part);
    alignment->setAlignmentPart(part);
  }
  // The alignment goes into the current dataset, so a dataset has to be added before this is
  // called, as roadsData and the export test do.
  data.getCurDataset()->add(alignment);
}

// Data requesting ROADS with a dataset holding roads named names.
std::unique_ptr<DexData> roadsData(std::initializer_list<const wchar_t*> names, const DexSettings& settings) {
  auto data = std::make_unique<DexData>(settings);
  data->addDataset(new DexDataset(L"Roads"));
  for (const wchar_t* name : names)
    addRoad(*data, name);
  return data;
}

// Every test of this fixture runs once in the caller's thread and once in a worker thread, with
// one format that names the DexTestRoads plug-in for both import and export.
class MultipleFilesRoadRun : public ::testing::TestWithParam<RunMode> {
 protected:
  MultipleFilesRoadRun() {
    const std::wstring library = dex_test::testPlugin("DexTestRoads");
    format_.emplace(dex_test::makeFormat(L"{22222222-3333-4444-5555-666666666666}", library, library));
  }

  // Gives the run's result in both modes: directly in the caller's thread, or from joining the
  // worker's handle with joinRun; fileName is the chosen road file on import and the target folder
  // on export.
  EDexResult run(bool import, const std::wstring& fileName, DexData& data) {
    if (GetParam() == RunMode::CALLERS_THREAD) {
      return import ? loader_.importInTheSameThread(fileName.c_str(), &*format_, &data)
                    : loader_.exportInTheSameThread(fileName.c_str(), &*format_, &data);
    }
    const HANDLE thread = import ? loader_.startImportInSeparateThread(fileName.c_str(), &*format_, &data)
                                 : loader_.startExportInSeparateThread(fileName.c_str(), &*format_, &data);
    return dex_test::joinRun(thread);
  }

  dex_test::StopFlagReset stopFlag_;
  dex_test::LogCapture log_;  // the threaded runs have no notifier: keep their records out of the log
  // Declared after stopFlag_ and log_, so the loader is destroyed before them and anything it logs
  // while ending is still captured.
  DexParsersLoader loader_;
  std::optional<DexFormat> format_;
};

// runModeName gives each instance a readable name in the test output.
INSTANTIATE_TEST_SUITE_P(BothModes, MultipleFilesRoadRun,
                         ::testing::Values(RunMode::CALLERS_THREAD, RunMode::WORKER_THREAD),
                         dex_test::runModeName);

// ---- Import ---------------------------------------------------------------------------------------

TEST_P(MultipleFilesRoadRun, ImportsTheRequestedPartsAndJoinsThemForRoads) {
  // One row per case: which road files exist and with what text, which one is handed to the
  // import, and what the dictionary and the dataset hold afterwards.
  const struct {
    const char* what;
    std::initializer_list<EDexDataType> types;
    const char* hal;  // null: no such file
    const char* tval;
    const char* txs;
    const char* chosen;  // the file handed to the import
    EDexResult result;
    int parts[3];              // horizontal, vertical, cross-section parts in the dictionary
    const wchar_t* alignment;  // null: no alignment added
    // The joined alignment's station start; in the first two rows the horizontal line "R1 2 100"
    // brings 100, and where the horizontal file is empty the alignment takes the vertical part's
    // name V1, has two parts and starts at 0.
    double staStart;
    int alignmentParts;
  } cases[] = {
      // clang-format off
      {"all three files", {ROADS}, "R1 2 100", "V1 1", "X1 3", "road.thal", DEX_RESULT_OK, {1, 1, 1}, L"R1", 100, 3},
      {"any of the three chosen", {ROADS}, "R1 2 100", "V1 1", "X1 3", "road.txs", DEX_RESULT_OK, {1, 1, 1}, L"R1", 100, 3},
      {"missing cross sections", {ROADS}, "R1 2", "V1 1", nullptr, "road.thal", DEX_RESULT_WRONG_FORMAT, {1, 1, 0}, nullptr, 0, 0},
      {"empty horizontal file", {ROADS}, "", "V1 1 5", "X1 1", "road.thal", DEX_RESULT_OK, {0, 1, 1}, L"V1", 0, 2},
      {"unreadable horizontal", {ROADS}, "bad", "V1 1", "X1 1", "road.thal", DEX_RESULT_WRONG_FORMAT, {0, 0, 0}, nullptr, 0, 0},
      {"unreadable vertical", {ROADS}, "R1 1", "bad", "X1 1", "road.thal", DEX_RESULT_WRONG_FORMAT, {1, 0, 0}, nullptr, 0, 0},
      {"only cross sections", {ROADS}, nullptr, nullptr, "X1 1", "road.thal", DEX_RESULT_WRONG_FORMAT, {0, 0, 0}, nullptr, 0, 0},
      {"no file at all", {ROADS}, nullptr, nullptr, nullptr, "road.thal", DEX_RESULT_FILE_ERROR, {0, 0, 0}, nullptr, 0, 0},
      {"vertical from the chosen file", {V_ALIGNMENTS}, "R1 1", nullptr, nullptr, "road.thal", DEX_RESULT_OK, {0, 1, 0}, nullptr, 0, 0},
      {"unreadable chosen horizontal", {H_ALIGNMENTS}, "bad", nullptr, nullptr, "road.thal", DEX_RESULT_WRONG_FORMAT, {0, 0, 0}, nullptr, 0, 0},
      {"two kinds from the chosen file", {H_ALIGNMENTS, X_SECTIONS}, "R1 1", "V1 1", nullptr, "road.thal", DEX_RESULT_OK, {1, 0, 1}, nullptr, 0, 0},
      {"no road type requested", {POINTS}, "R1 1", "V1 1", "X1 1", "road.thal", DEX_RESULT_FILE_ERROR, {0, 0, 0}, nullptr, 0, 0},
      {"stopped while reading", {H_ALIGNMENTS}, "R1 1", nullptr, nullptr, "road.thal", DEX_RESULT_STOPPED, {1, 0, 0}, nullptr, 0, 0},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    // Only files with a text are written.
    for (const auto& [name, text] :
         {std::pair{"road.thal", c.hal}, {"road.tval", c.tval}, {"road.txs", c.txs}}) {
      // A non-empty text gets a newline, while an empty one still makes an empty file, which is
      // how "empty horizontal file" differs from a missing one.
      if (text != nullptr) dir.write(name, *text != 0 ? std::string(text) + "\n" : std::string());
    }
    DexData data(dex_test::settingsWith(c.types));
    data.addDataset(new DexDataset(L"Roads"));
    // Set before the run so the "stopped" row sees it while reading, yet the dictionary still ends
    // up with the one horizontal part that was read.
    DexData::stopProcess_ = c.result == DEX_RESULT_STOPPED;  // as a user would while the files are read
    EXPECT_EQ(c.result, run(true, dir.wfile(c.chosen), data));
    const DexAlignmentPartsDictionary& dictionary = *data.getIEAlignmentPartsDictionary();
    EXPECT_EQ(c.parts[0], dictionary.getNumberOfElements(kH));
    EXPECT_EQ(c.parts[1], dictionary.getNumberOfElements(kV));
    EXPECT_EQ(c.parts[2], dictionary.getNumberOfElements(kX));
    const DexDataset& dataset = *data.getCurDataset();
    // ASSERT ends the case when the count differs, so getAlignmentAt(0) is never reached on an
    // empty dataset.
    ASSERT_EQ(c.alignment != nullptr ? 1 : 0, dataset.getNumberOfAlignments());
    if (c.alignment == nullptr) continue;
    const DexAlignment& alignment = *dataset.getAlignmentAt(0);
    EXPECT_EQ(CVynStringT<wchar_t>(c.alignment), alignment.getName());
    EXPECT_EQ(c.staStart, alignment.getStaStart());
    EXPECT_EQ(c.alignmentParts, alignment.getNumberOfAlignmentParts());
  }
}

// ---- Export ---------------------------------------------------------------------------------------

TEST_P(MultipleFilesRoadRun, ExportsEachRoadOrPartIntoFilesNamedAfterIt) {
  // One row per export: what is requested, what the folder's script says, and which files hold
  // which text afterwards.
  const struct {
    const char* what;
    std::initializer_list<EDexDataType> types;
    const char* script;  // the export folder's script
    bool roads;          // roads R1 (two items a part) and R2 (one); else parts A, Empty (no items), B
    bool refuse;         // the message box refuses every overwrite of R1.tval (there beforehand)
    bool folder;         // the export folder exists
    EDexResult result;
    std::initializer_list<std::pair<const char*, const char*>> files;  // text null: no such file
    int exported;                                                      // -1: not checked
  } cases[] = {
      // clang-format off
      {"three files a road", {ROADS}, "", true, false, true, DEX_RESULT_OK,
       {{"R1.thal", "H 2\n"}, {"R1.txs", "X 2\n"}, {"R2.tval", "V 1\n"}}, 6},
      {"parts skipping empty ones", {H_ALIGNMENTS, V_ALIGNMENTS}, "", false, false, true, DEX_RESULT_OK,
       {{"A.thal", "A 1\n"}, {"Empty.thal", nullptr}, {"B.tval", nullptr}}, 1},  // the first kind decides
      {"stop between steps", {ROADS}, "stop-after-step 0\n", true, false, true, DEX_RESULT_STOPPED,
       {{"R1.thal", nullptr}, {"R1.tval", nullptr}, {"R1.txs", nullptr}, {"R2.thal", nullptr}}, -1},
      {"refused overwrite", {ROADS}, "", true, true, true, DEX_RESULT_FILE_ERROR,
       {{"R1.tval", "old\n"}, {"R1.thal", "H 2\n"}, {"R1.txs", "X 2\n"}, {"R2.thal", "H 1\n"}}, 5},
      {"no such folder", {H_ALIGNMENTS}, "", false, false, false, DEX_RESULT_FILE_ERROR, {{"A.thal", nullptr}}, 0},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for every case so no stop left from an earlier case or test reaches this export.
    DexData::stopProcess_ = false;
    const TempDir dir;
    DexSettings settings = dex_test::settingsWith(c.types);
    // The answer box says IDNO, so the existing R1.tval is not overwritten and the run ends in a
    // file error with five files recorded instead of six.
    if (c.refuse) settings.messageBox = new dex_test::AnswerBox(IDNO);
    DexData data(settings);
    data.addDataset(new DexDataset(L"Roads"));
    if (c.roads) {
      addRoad(data, L"R1", 2);
      addRoad(data, L"R2", 1);
    } else {
      // Parts only, with no alignment in the dataset; Empty has no items, and with horizontal
      // requested first only A.thal is written, which is why that row expects one exported file.
      for (IDexAlignmentPart* part : std::initializer_list<IDexAlignmentPart*>{
               makePart<DexHorizontalAlignment>(L"A", 1), makePart<DexHorizontalAlignment>(L"Empty", 0),
               makePart<DexVerticalAlignment>(L"B", 1)})
        data.getIEAlignmentPartsDictionary()->addAlignmentPart(part);
    }
    if (c.folder) std::filesystem::create_directory(dir.file("out"));
    // R1.tval exists before the run so the refusing answer box is asked about overwriting it.
    if (c.refuse) dir.write("out/R1.tval", "old\n");
    // The script is named after the export target plus ".script"; an empty one adds no commands.
    dir.write("out.script", c.script);
    EXPECT_EQ(c.result, run(false, dir.wfile("out"), data));
    for (const auto& [name, text] : c.files) {
      const std::string path = dir.file("out/" + std::string(name));
      const bool there = std::filesystem::exists(path);
      // "(none)" stands for an absent file on both sides, so a mismatch shows the expected and the
      // found text in one message.
      EXPECT_EQ(text != nullptr ? text : "(none)", there ? dex_test::readFile(path) : "(none)") << name;
    }
    // Rows with -1 leave the recorded file names unchecked; in "three files a road" the 6 is three
    // files for each of the two roads.
    if (c.exported >= 0) {
      EXPECT_EQ(c.exported, static_cast<int>(data.getExportedFileNames().GetSize()));
    }
  }
}

// ---- The export's steps, driven directly ----------------------------------------------------------

// Records what it is asked to write; writes through the base's open operations.
class RecordingExporter : public IDexMultipleFilesRoadExporter {
 public:
  RecordingExporter(DexData* data, const std::wstring& fileName)
      : IDexMultipleFilesRoadExporter(data, fileName.c_str(), nullptr) {}
  using IDexMultipleFilesRoadExporter::exportAlignment;
  using IDexMultipleFilesRoadExporter::getNumberOfSteps;
  using IDexMultipleFilesRoadExporter::singleStep;

  // Each write call appends its kind prefix and the part's name, so the order of the calls can be
  // compared.
  std::vector<std::wstring> written;
  // The value every write returns; setting it false makes each write report that nothing was
  // written.
  bool answer = true;

 protected:
  // The part's file is opened through the base with the extension given, but whether it opened is
  // ignored; only the call is recorded.
  bool writeHAl(const DexHorizontalAlignment* part) override {
    return note(L"h:", part, openHAlFile(part, L".h"));
  }
  bool writeVAl(const DexVerticalAlignment* part) override {
    return note(L"v:", part, openVAlFile(part, L".v"));
  }
  bool writeXSect(const DexCrossSectionSet* part, const DexVerticalAlignment* vertical) override {
    // The prefix shows whether the base handed a vertical alignment along with the cross sections.
    return note(vertical != nullptr ? L"x+v:" : L"x:", part, openXSectFile(part, L".x"));
  }

 private:
  bool note(const wchar_t* kind, const IDexAlignmentPart* part, bool /*opened*/) {
    written.push_back(std::wstring(kind) + std::wstring(part->getName().view()));
    return answer;
  }
};

TEST(MultipleFilesRoadExporter, CountsOneStepPerItemOfTheFirstRequestedKindPlusOne) {
  const struct {
    std::initializer_list<EDexDataType> types;
    int steps;
  } cases[] = {{{ROADS, H_ALIGNMENTS}, 3},
               {{H_ALIGNMENTS, X_SECTIONS}, 4},
               {{V_ALIGNMENTS}, 3},
               {{X_SECTIONS}, 3},
               {{POINTS}, 1}};
  // Every case has roads R1 and R2, each with one part of each kind, plus the horizontal H3, so
  // the dictionary holds 3 horizontal, 2 vertical and 2 cross-section parts: ROADS first gives 2 +
  // 1 steps, horizontal first gives 3 + 1, vertical or cross sections alone give 2 + 1, and POINTS
  // alone gives the single step and one log line.
  for (const auto& c : cases) {
    // A capture per case, so each case counts only its own log lines.
    dex_test::LogCapture log;
    const auto data = roadsData({L"R1", L"R2"}, dex_test::settingsWith(c.types));
    data->getIEAlignmentPartsDictionary()->addAlignmentPart(makePart<DexHorizontalAlignment>(L"H3", 1));
    EXPECT_EQ(c.steps, RecordingExporter(data.get(), L"/tmp").getNumberOfSteps());
    EXPECT_EQ(c.steps == 1 ? 1 : 0,
              log.count(detail::kMultipleFilesRoadExporterLogSource, detail::kNoRoadDataTypeLine));
  }
}

TEST(MultipleFilesRoadExporter, SkipsAMissingAlignmentAndEndsWhenNothingOfOneIsWritten) {
  const TempDir dir;
  const auto data = roadsData({L"R1"}, dex_test::settingsWith({ROADS}));
  RecordingExporter exporter(data.get(), dir.wpath());
  // Index 7 lies past the single road, so the call succeeds without writing anything, as the
  // recorded list shows at the end.
  EXPECT_TRUE(exporter.exportAlignment(7));
  // With every write reporting failure, exporting R1 returns false, yet all three parts are still
  // asked for, the cross sections together with the vertical.
  exporter.answer = false;
  EXPECT_FALSE(exporter.exportAlignment(0));
  EXPECT_EQ((std::vector<std::wstring>{L"h:H", L"v:V", L"x+v:X"}), exporter.written);  // with the vertical
}

}  // namespace
