/*
 * DexData is exercised here as the owner of datasets and the current one, dictionaries made on
 * demand or attached, raw-data side tables, shared observation infos, coordinate formatting and
 * the split of datasets for multi-file export. Helpers render datasets and objects as name lists,
 * so a whole result compares as one vector. Recorded wraps any member type so that its destruction
 * appends a label to a log, which shows what DexData deletes and in what order. LogCapture counts
 * the records DexData writes under its log source, matched by a line constant.
 */
#include "ieObjects/IEData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieObjects/ObjectsTestHelpers.h"
#include "ieUtils/IENaturalNames.h"
#include "ieUtils/IEUtilsCoords.h"
#include "ieUtils/RunTestHelpers.h"
#include "support/LogCapture.h"
#include "support/PrintString.h"
#include "support/Rows.h"

namespace {

using namespace vyn::ie;
using dex_test::settingsWith;
using objects_test::codeOf;
using Text = CVynStringT<wchar_t>;
using Names = std::vector<std::wstring>;
using DeletionLog = std::vector<std::string>;
namespace cs = vyn::ie::cs_utils;

// Source under which DexData writes its records; LogCapture::count matches on it together with a
// line constant such as kLogLineNoCurrentDataset.
constexpr const wchar_t* kDataLogSource = L"ieObjects\\IEData";
// Passed as the state filter so active and inactive objects are both counted.
constexpr int kAny = IDexStateInterface::ANY_STATE;

// Returns a new design point whose codes come from the given descriptions in order, each wrapped
// by codeOf; with no descriptions the point has no code.
DexDesignPoint* pointWithCodes(const wchar_t* name,
                               std::initializer_list<const DexCodeDescription*> codes = {}) {
  auto* const point = new DexDesignPoint();
  point->setName(name);
  for (const DexCodeDescription* const description : codes)
    point->addCode(codeOf(description));
  return point;
}

// Dataset names in index order, so the whole list is checked with one EXPECT_EQ.
Names datasetNamesOf(const DexData& data) {
  Names names;
  for (int i = 0; i < data.getNumberOfDatasets(); ++i)
    names.emplace_back(data.getDatasetAt(i)->getName().view());
  return names;
}

// Each object of dataset as "name:code+code".
Names objectsOf(const DexDataset& dataset) {
  Names objects;
  for (int i = 0; i < dataset.getNumberOfElements(-1, kAny); ++i) {
    const DexObject* const object = dataset.getObjectAt(i);
    // An object with no codes renders as just "name:", as point 4 does in the split test.
    std::wstring entry = std::wstring(object->getName().view()) + L":";
    for (int k = 0; k < object->getNumberOfCodes(); ++k)
      entry += (k > 0 ? L"+" : L"") + std::wstring(object->getCode(k)->getDescription()->getName().view());
    objects.push_back(entry);
  }
  return objects;
}

// Derives from Base and appends its label to the log when destroyed. The log is held by reference,
// so it must outlive every Recorded object made with it.
template <class Base>
class Recorded : public Base {
 public:
  template <class... Args>
  Recorded(DeletionLog& log, std::string label, Args&&... args)
      : Base(std::forward<Args>(args)...), log_(log), label_(std::move(label)) {}
  ~Recorded() override { log_.push_back(label_); }

 private:
  DeletionLog& log_;
  std::string label_;
};

// Minimal alignment part whose type is whatever integer it was built with, so a test can use a
// kind outside the named values, such as 7.
class Part : public IDexAlignmentPart {
 public:
  Part(int kind, const wchar_t* name) : kind_(kind) { setName(name); }
  EDexAlignmentPartType getType() const override { return static_cast<EDexAlignmentPartType>(kind_); }

 private:
  int kind_;
};

// A const DexData with no dataset answers null and logs rather than creating one; the non-const
// getter makes a dataset named STOPGAP on first use and returns the same one afterwards.
TEST(Data, CurrentDatasetIsAStopgapMadeOnFirstUseOrNullWithARecordWhenConst) {
  dex_test::LogCapture log;
  const DexData empty(DexSettings{});
  EXPECT_TRUE(empty.getCurDataset() == nullptr && empty.getCurObservationInfo() == nullptr);
  EXPECT_EQ(cs::DexCoordinateSystemInfo::kDefaultKind, empty.getCoordinateSystem().kind);
  // The two lookups above and the coordinate-system lookup give three records; the coordinate
  // system falls back to the default kind.
  EXPECT_EQ(3, log.count(kDataLogSource, DexData::kLogLineNoCurrentDataset));
  // The record's message is empty; only its source and line constant identify it.
  EXPECT_TRUE(log.records()[0].message.empty());
  DexData data(settingsWith({POINTS}));
  DexDataset* const first = data.getCurDataset();
  EXPECT_TRUE(first->getName() == L"STOPGAP" && data.getCurDataset() == first &&
              data.getNumberOfDatasets() == 1);
  auto* const second = new DexDataset(L"b");
  second->add(pointWithCodes(L"1"));
  second->add(new DexPolyLine());
  cs::DexCoordinateSystemInfo geographic;
  geographic.kind = cs::DexCoordinateSystemInfo::kGeographicKind;
  second->setCoordinateSystem(geographic);
  const auto info = std::make_shared<DexObservationInfo>();
  second->setObservationInfo(info);
  // Null is declined; adding the same pointer a second time returns true but does not list it
  // twice.
  EXPECT_FALSE(data.addDataset(nullptr));
  EXPECT_TRUE(data.addDataset(second) && data.addDataset(second));  // once
  EXPECT_EQ((Names{L"STOPGAP", L"b"}), datasetNamesOf(data));
  // An index outside 0 to size minus 1 gives null.
  EXPECT_TRUE(data.getDatasetAt(2) == nullptr && data.getDatasetAt(-1) == nullptr);
  // Counts objects across every dataset: STOPGAP holds none and "b" holds the point and the
  // polyline, giving 2.
  EXPECT_EQ(2, data.getNumberOfObjectsInAllDatasets());
  data.setCurDataset(1);
  // 5 and -1 are out of range and 2 equals the dataset count, so each call is ignored and index 1
  // stays current.
  for (const int invalid : {5, 2, -1})  // only a valid index is taken
    data.setCurDataset(invalid);
  // With "b" current, the observation info and the coordinate system are read from it.
  EXPECT_TRUE(data.getCurDatasetId() == 1 && data.getCurObservationInfo() == info);
  EXPECT_EQ(cs::DexCoordinateSystemInfo::kGeographicKind, data.getCoordinateSystem().kind);
}

// A valid station-equation set of one equation; distinct aheads keep sets unequal.
DexStaEquationSet* newSet(const wchar_t* name, double ahead) {
  auto* const set = new DexStaEquationSet(name);
  vyn::ie::DexStaEquation equation;
  equation.setData(vyn::ie::DexStaEquation::RUNNING_CHAINAGE, 0.0);
  equation.setData(vyn::ie::DexStaEquation::STATION_AHEAD, ahead);
  set->addEquation(&equation);
  return set;
}

// The held dictionaries as "codes templates parts sets layers localization", "-" for none.
std::string dictionariesOf(const DexData& data) {
  std::string held;
  // The const getters are called here; they report a missing dictionary as null without making
  // one, so this helper leaves the data unchanged.
  for (const void* dictionary : {static_cast<const void*>(data.getIEDataDictionary()),
                                 static_cast<const void*>(data.getIERoadTemplatesDictionary()),
                                 static_cast<const void*>(data.getIEAlignmentPartsDictionary()),
                                 static_cast<const void*>(data.getIEStaEquationSetDictionary()),
                                 static_cast<const void*>(data.getIEDrawDictionary()),
                                 static_cast<const void*>(data.getIELocalization())})
    held += dictionary != nullptr ? "+" : "-";
  return held;
}

// Null entries are declined without making any dictionary. The non-const getters then make the
// codes, alignment-parts, station-equation-set and layer dictionaries, while road templates and
// localization are not made by theirs.
TEST(Data, DictionariesAreMadeOnFirstUseAndAttachingReplacesAndDeletesTheOldOne) {
  DeletionLog deleted;
  DexData data(DexSettings{});
  EXPECT_FALSE(data.addCodeToIEDataDictionary(nullptr) || data.addIERoadTemplateToDictionary(nullptr) ||
               data.addIEAlignmentPartToDictionary(nullptr) || data.addIEStaEquationSetToDictionary(nullptr));
  EXPECT_EQ("------", dictionariesOf(data));
  data.getIEDataDictionary();
  data.getIEAlignmentPartsDictionary();
  data.getIEStaEquationSetDictionary();
  data.getIEDrawDictionary();
  data.getIERoadTemplatesDictionary();  // never made on its own
  EXPECT_EQ("+-+++-", dictionariesOf(data));

  auto* const codes = new Recorded<DexDataDictionary>(deleted, "codes");
  auto* const layers = new Recorded<DexDrawDictionary>(deleted, "layers");
  auto* const sets = new Recorded<DexStaEquationSetDictionary>(deleted, "sets");
  // The first pass attaches the Recorded dictionaries; the second passes null for codes and layers
  // and the held pointer again for sets, and neither pass deletes anything.
  for (int twice = 0; twice < 2; ++twice) {  // the held pointer again and null change nothing
    data.attachIEDataDictionary(twice == 0 ? codes : nullptr);
    data.attachIELayers(twice == 0 ? layers : nullptr);
    data.attachIEStaEquationSetDictionary(sets);
  }
  // This replaces nothing Recorded: no templates dictionary was held, and the parts dictionary
  // made earlier by its getter is a plain one that logs nothing when deleted.
  data.attachIERoadTemplatesDictionary(
      new Recorded<DexRoadTemplatesDictionary>(deleted, "templates", true, false));
  data.attachIEAlignmentPartsDictionary(new Recorded<DexAlignmentPartsDictionary>(deleted, "parts"));
  data.attachIELocalization(new Recorded<DexLocalization>(deleted, "localization"));
  // Null for templates and localization keeps the held dictionary.
  data.attachIERoadTemplatesDictionary(nullptr);
  data.attachIELocalization(nullptr);
  EXPECT_TRUE(deleted.empty());
  EXPECT_TRUE(data.getIEDataDictionary() == codes && data.getIEDrawDictionary() == layers);
  // Each attach of a new dictionary deletes the Recorded one it replaces, so the log follows this
  // call order.
  data.attachIEDataDictionary(new DexDataDictionary());
  data.attachIERoadTemplatesDictionary(new DexRoadTemplatesDictionary(false, false));
  data.attachIEAlignmentPartsDictionary(new DexAlignmentPartsDictionary());
  data.attachIELayers(new DexDrawDictionary());
  data.attachIELocalization(new DexLocalization());
  data.attachIEStaEquationSetDictionary(nullptr);  // station-equation sets take null to drop the held one
  EXPECT_EQ((DeletionLog{"codes", "templates", "parts", "layers", "localization", "sets"}), deleted);
  // After the drop, the const getter reports no station-equation-set dictionary.
  EXPECT_EQ("+++-++", dictionariesOf(data));
}

// An entry already held is accepted again, but a different entry with a taken name is declined and
// stays with the caller, which is why those are stack objects or held by a unique_ptr.
TEST(Data, DictionaryEntriesOfAnExistingNameAreDeclinedAndLeftWithTheCaller) {
  DexData data(DexSettings{});
  auto* const fence = new DexCodeDescription(L"FENCE");
  auto* const crown = new DexRoadTemplate(L"crown");
  auto* const horizontal = new Part(IDexAlignmentPart::HORIZONTAL_ALIGNMENT, L"R1");
  auto* const main = newSet(L"main", 1.0);
  DexCodeDescription fenceAgain(L"FENCE");
  DexRoadTemplate crownAgain(L"crown");
  Part partAgain(IDexAlignmentPart::HORIZONTAL_ALIGNMENT, L"R1");
  Part oddKind(7, L"odd");
  const std::unique_ptr<DexStaEquationSet> mainAgain(newSet(L"main", 2.0));
  const dex_test::LogCapture log;
  // An entry held already is taken again; one of an existing name (and kind) is declined.
  EXPECT_TRUE(data.addCodeToIEDataDictionary(fence) && data.addCodeToIEDataDictionary(fence) &&
              data.addCodeToIEDataDictionary(new DexCodeDescription(L"fence")) &&
              data.addIERoadTemplateToDictionary(crown) && data.addIERoadTemplateToDictionary(crown) &&
              data.addIEAlignmentPartToDictionary(horizontal) &&
              data.addIEAlignmentPartToDictionary(horizontal) &&
              data.addIEAlignmentPartToDictionary(new Part(IDexAlignmentPart::VERTICAL_ALIGNMENT, L"R1")) &&
              data.addIEStaEquationSetToDictionary(main) && data.addIEStaEquationSetToDictionary(main) &&
              data.addIEStaEquationSetToDictionary(newSet(L"", 4.0)) &&
              data.addIEStaEquationSetToDictionary(newSet(L"", 5.0)));
  // Names compare case-sensitively, so "fence" was accepted next to "FENCE", and parts match on
  // name and kind, so vertical R1 was accepted next to horizontal R1. The kind-7 part is declined
  // although its name is new.
  EXPECT_FALSE(
      data.addCodeToIEDataDictionary(&fenceAgain) || data.addIERoadTemplateToDictionary(&crownAgain) ||
      data.addIEAlignmentPartToDictionary(&partAgain) || data.addIEAlignmentPartToDictionary(&oddKind) ||
      data.addIEStaEquationSetToDictionary(mainAgain.get()));
  EXPECT_EQ(fence, data.getIEDataDictionary()->findCodeDiscription(L"FENCE"));
  // Adding a template made this dictionary, with both flags false.
  const DexRoadTemplatesDictionary* const templates = data.getIERoadTemplatesDictionary();
  EXPECT_FALSE(templates->areCentralOffsetsUsed() || templates->areAbsHeightsUsed());
  EXPECT_EQ(crown, templates->findRoadTemplate(L"crown"));
  // main and the two unnamed sets: several sets may share an empty name.
  EXPECT_EQ(3, data.getIEStaEquationSetDictionary()->getNumberOfElements());
  EXPECT_EQ(main, data.getIEStaEquationSetDictionary()->findStaEquationSet(L"main"));
}

// Without a localization, setting the mode and attaching point codes do nothing and make no
// localization; once one is attached, the mode lands in its values.
TEST(Data, LocalizationModeAndPointCodesNeedALocalization) {
  DexData data(DexSettings{});
  const auto method = static_cast<EDexLocalizationMethod>(2);
  const auto point = static_cast<EDexLocalizationPoint>(3);
  data.setLocalizationMode(method, point);
  data.attachLocalizationPointCodes(L"CP1", nullptr);
  EXPECT_EQ(nullptr, data.getIELocalization());
  auto* const localization = new DexLocalization();
  data.attachIELocalization(localization);
  data.setLocalizationMode(method, point);
  // The two enum values are read back as doubles under PARAM_METHOD and PARAM_POINT.
  EXPECT_TRUE(localization->getData(DexLocalization::PARAM_METHOD) == 2.0 &&
              localization->getData(DexLocalization::PARAM_POINT) == 3.0);
}

// DL runs are keyed by name, case-sensitively: the first run of a name stays, the same pointer is
// accepted again, and a different run of that name is declined and left to the caller.
TEST(Data, RawDataSideTablesKeepTheFirstOfANameOrId) {
  DexData data(DexSettings{});
  auto* const run = new DexDLRun(L"R2", L"first");
  DexDLRun runAgain(L"R2", L"second");
  EXPECT_TRUE(data.addDLRun(run) && data.addDLRun(run));
  EXPECT_FALSE(data.addDLRun(&runAgain) || data.addDLRun(nullptr));
  EXPECT_TRUE(data.addDLRun(new DexDLRun(L"r2", L"")));
  EXPECT_EQ(Text(L"first"), std::as_const(data).findDLRun(L"R2")->text);
  EXPECT_EQ(nullptr, data.findDLRun(L"R3"));
  Names runs;
  for (auto it = data.getDLRunsBegin(); it != data.getDLRunsEnd(); ++it)
    runs.emplace_back(it->second->name.view());
  EXPECT_EQ((Names{L"R2", L"r2"}), runs);

  auto* const antenna = new DexGpsAntennaSettings();
  antenna->name = L"ANT";
  auto* const sameName = new DexGpsAntennaSettings();
  sameName->name = L"ANT";
  // Antennas are not keyed by name: a second antenna named ANT is listed and only the repeated
  // pointer is not, so two are held and the lookup by name gives the first.
  EXPECT_TRUE(data.addGpsAntenna(antenna) && data.addGpsAntenna(sameName) && data.addGpsAntenna(antenna));
  EXPECT_FALSE(data.addGpsAntenna(nullptr));
  EXPECT_EQ(2, data.getNumberOfGpsAntennas());
  EXPECT_TRUE(data.getGpsAntennaAt(1) == sameName && data.getGpsAntennaAt(2) == nullptr &&
              data.getGpsAntennaAt(-1) == nullptr);
  EXPECT_EQ(antenna, data.findGpsAntenna(L"ANT"));
  EXPECT_EQ(nullptr, std::as_const(data).findGpsAntenna(L"ant"));

  DexRawDataEquipment instrument;
  instrument.texts[0] = L"TS16";
  // Equipment is stored under its id from the passed record, and the stored entry is returned.
  DexRawDataEquipment* const stored = data.addEquipment(4, instrument);
  instrument.texts[0] = L"GS18";
  // A second add with id 4 returns the existing entry, which keeps its text TS16; GS18 is not
  // written.
  EXPECT_EQ(stored, data.addEquipment(4, instrument));
  data.addEquipment(-2, instrument);
  EXPECT_EQ(Text(L"TS16"), data.getEquipmentById(4)->texts[0]);
  EXPECT_EQ(nullptr, std::as_const(data).getEquipmentById(5));
  std::vector<int> ids;
  for (auto it = data.getEquipmentBegin(); it != data.getEquipmentEnd(); ++it)
    ids.push_back(it->first);
  // Iteration runs by ascending id, so -2 comes first although 4 was added first.
  EXPECT_EQ((std::vector<int>{-2, 4}), ids);
}

TEST(Data, ObservationInfosAreSharedAndAFileExportedTwiceIsListedOnce) {
  auto info = std::make_shared<DexObservationInfo>();
  {
    DexData data(DexSettings{});
    auto* const dataset = new DexDataset(L"a");
    data.addDataset(dataset);
    // Given a dataset, the info is listed and also set on that dataset; with null it is only
    // listed.
    data.addObservationInfo(info, dataset);
    data.addObservationInfo(std::make_shared<DexObservationInfo>(), nullptr);
    EXPECT_EQ(info, dataset->getObservationInfo());
    EXPECT_EQ(2, data.getNumberOfObservationInfos());
    EXPECT_TRUE(data.getObservationInfoAt(0) == info && data.getObservationInfoAt(2) == nullptr &&
                data.getObservationInfoAt(-1) == nullptr);
    // Three owners: this test, the data's list and the dataset.
    EXPECT_EQ(3, info.use_count());
    data.addFileNameToExported(L"/out/a.txt");  // the export lists a file written twice once
    data.addFileNameToExported(L"/out/a.txt");
    EXPECT_EQ(1, data.getExportedFileNames().GetSize());
  }
  // Destroying the data released both of its references, leaving only the test's.
  EXPECT_EQ(1, info.use_count());
}

TEST(Data, StoredHighestNumericNameInitialisesThePoolOfFreeNames) {
  DexData data(DexSettings{});
  utils::FreeNumericNames collecting;
  collecting.addObject(L"A");
  data.getMaxNumericPointName(collecting);  // nothing stored: the pool is left collecting
  EXPECT_EQ(0, collecting.getFirstAvailableNumber());
  utils::FreeNumericNames names;
  names.addObject(10);
  names.addObject(L"SIGN");
  names.init();
  // Stores the highest numeric name of the initialised pool, 10; SIGN is not numeric and does not
  // count.
  data.setMaxNumericPointName(names);
  EXPECT_EQ(10, data.getSettings().maxNumericPointName);
  utils::FreeNumericNames again;
  again.addObject(L"7");
  data.getMaxNumericPointName(again);
  // The stored 10 seeds the pool, so the first free number is 11 even though the pool's own
  // highest name is 7.
  EXPECT_EQ(11, again.getFirstAvailableNumber());
  EXPECT_EQ(Text(L"11"), again.getNameFor(L"X"));
}

// Decimals come from coordDecimals by index, so 1234.5678 gets 2, 3 and 1 places; index 3 or -1
// has no entry and gives empty text. IFEET turns 304.8 meters into 1000 international feet.
TEST(Data, CoordinatesAreFormattedWithTheDecimalsOfTheirIndexInTheUnitGiven) {
  DexSettings settings;
  settings.coordDecimals = {2, 3, 1};
  DexData data(settings);
  auto* const grid = new DexDataset(L"grid");
  // Formatting reads the coordinate system of the current dataset; grid is the only dataset, so it
  // is the current one at index 0.
  data.addDataset(grid);
  const auto format = [&data](int index, double value, EDistUnits units) {
    return data.formatCoordToDefinedStyle(index, value, units);
  };
  const std::pair<Text, const wchar_t*> plane[] = {{format(0, 1234.5678, METERS), L"1234.57"},
                                                   {format(1, 1234.5678, METERS), L"1234.568"},
                                                   {format(2, 1234.5678, METERS), L"1234.6"},
                                                   {format(0, 304.8, IFEET), L"1000.00"},
                                                   {format(0, 304.8, ANY_UNITS), L"304.80"},
                                                   {format(3, 1.0, METERS), L""},
                                                   {format(-1, 1.0, METERS), L""}};
  dex_test::expectRows(plane);
  DexJobInfo jobInfo;  // any units means the job's distance unit
  jobInfo.setDistUnits(IFEET);
  data.setJobInfo(jobInfo);
  // With the job unit set to IFEET, ANY_UNITS now converts like IFEET.
  EXPECT_EQ(Text(L"1000.00"), format(0, 304.8, ANY_UNITS));

  // Geographic latitude and longitude follow the coordinate style; the height stays a distance.
  cs::DexCoordinateSystemInfo geographic;
  geographic.kind = cs::DexCoordinateSystemInfo::kGeographicKind;
  grid->setCoordinateSystem(geographic);
  settings.coordsStyle = DECIMAL_DEGREES;
  data.setSettings(settings);
  // Latitude and longitude print with ten decimals whatever unit is given, while index 2 stays a
  // distance with its one decimal: 310.26 gives 310.3.
  const std::pair<Text, const wchar_t*> geo[] = {{format(0, 12.5, METERS), L"12.5000000000"},
                                                 {format(1, -48.25, IFEET), L"-48.2500000000"},
                                                 {format(2, 310.26, METERS), L"310.3"}};
  dex_test::expectRows(geo);
  settings.coordsStyle = PACKED_DMS;
  data.setSettings(settings);
  // In packed degrees-minutes-seconds, 12.5 degrees is 12 degrees 30 minutes, written as 12.30.
  EXPECT_EQ(Text(L"12.3000000000"), format(0, 12.5, METERS));
}

// A code library of A, B and C (C used by no object) and one dataset "Job" with properties (extra
// value 7): 1 {A}, 2 {B}, 3 {A, B}, 4 without code, 5 {A}.
class DataPrepare : public ::testing::Test {
 protected:
  // Codes enter the dictionary in the order B, C, A. Job is a Recorded dataset so its deletion by
  // the split shows in deleted_; after addDataset, data_ owns it.
  DataPrepare() : data_(settingsWith({POINTS})) {
    auto* const a = new DexCodeDescription(L"A");
    auto* const b = new DexCodeDescription(L"B");
    data_.addCodeToIEDataDictionary(b);
    data_.addCodeToIEDataDictionary(new DexCodeDescription(L"C"));
    data_.addCodeToIEDataDictionary(a);
    job_ = new Recorded<DexDataset>(deleted_, "Job", L"Job");
    job_->getDatasetProperties()->setExtraValue(0, 7);
    cs::DexCoordinateSystemInfo geographic;
    geographic.kind = cs::DexCoordinateSystemInfo::kGeographicKind;
    job_->setCoordinateSystem(geographic);
    for (DexDesignPoint* point :
         {pointWithCodes(L"1", {a}), pointWithCodes(L"2", {b}), pointWithCodes(L"3", {a, b}),
          pointWithCodes(L"4"), pointWithCodes(L"5", {a})})
      job_->add(point);
    data_.addDataset(job_);
  }

  // Declared before data_ so it is destroyed after it; data_ deletes the Recorded dataset that
  // logs into this vector.
  DeletionLog deleted_;
  DexData data_;
  // Points into data_ and is valid only until the split deletes Job.
  DexDataset* job_ = nullptr;
};

TEST_F(DataPrepare, SplitsADatasetIntoOnePerUsedCodeAndOneForObjectsWithoutCode) {
  // Taken before the split, because the split deletes job_.
  const auto info = job_->getObservationInfo();
  // Job is deleted and replaced by one dataset per code some object uses, A and B, plus a dataset
  // named Job for the objects without code; C, used by no object, gets none. Point 3, coded A and
  // B, lands in both, each copy carrying one code.
  EXPECT_TRUE(data_.prepareDatasetsForMultipleFilesExport(true));
  EXPECT_EQ(DeletionLog{"Job"}, deleted_);
  ASSERT_EQ((Names{L"A", L"B", L"Job"}), datasetNamesOf(data_));
  EXPECT_EQ((Names{L"1:A", L"3:A", L"5:A"}), objectsOf(*data_.getDatasetAt(0)));
  EXPECT_EQ((Names{L"2:B", L"3:B"}), objectsOf(*data_.getDatasetAt(1)));
  EXPECT_EQ((Names{L"4:"}), objectsOf(*data_.getDatasetAt(2)));
  // Each new dataset has its own copy of the properties, the coordinate system and the observation info.
  const DexDatasetProperties* seen = nullptr;
  for (int i = 0; i < data_.getNumberOfDatasets(); ++i) {
    const DexDataset& dataset = *data_.getDatasetAt(i);
    ASSERT_NE(nullptr, dataset.getDatasetProperties());
    EXPECT_EQ(7, dataset.getDatasetProperties()->getExtraValue(0));
    EXPECT_NE(seen, dataset.getDatasetProperties());
    seen = dataset.getDatasetProperties();
    EXPECT_EQ(cs::DexCoordinateSystemInfo::kGeographicKind, dataset.getCoordinateSystem().kind);
    EXPECT_EQ(info, dataset.getObservationInfo());
  }
}

// False with the multiple-files flag off, and false when the settings hold none of POINTS,
// POINT_LISTS, LINES and AREAS; neither case deletes or reorders datasets.
TEST_F(DataPrepare, ChangesNothingForAOneFileFormatOrWithoutPointLineOrAreaKinds) {
  EXPECT_FALSE(data_.prepareDatasetsForMultipleFilesExport(false));
  data_.setSettings(settingsWith({CODES, SURFACES, RAW_DATA, MULTIPLE}));
  EXPECT_FALSE(data_.prepareDatasetsForMultipleFilesExport(true));
  EXPECT_TRUE(deleted_.empty());
  EXPECT_EQ(job_, data_.getDatasetAt(0));
  // Each of the four kinds alone allows the split, but only when there is a dataset, even an empty
  // one.
  for (const EDexDataType kind : {POINTS, POINT_LISTS, LINES, AREAS}) {
    DexData plain(settingsWith({kind}));
    EXPECT_FALSE(plain.prepareDatasetsForMultipleFilesExport(true)) << "no dataset";
    plain.addDataset(new DexDataset(L"plain"));
    EXPECT_TRUE(plain.prepareDatasetsForMultipleFilesExport(true)) << kind;
  }
}

// Uncoded datasets stay in place as the same objects; a coded one is replaced by one dataset per
// code, appended at the end, and "lost" disappears because its only code is not in the dictionary.
// Index 3 was current before the split.
TEST(DataPrepareKinds, OnlyCodedDatasetsAreSplitAndObjectsOfUnknownCodesDropped) {
  DexData data(settingsWith({AREAS}));
  auto* const fence = new DexCodeDescription(L"FENCE");
  const DexCodeDescription unknown(L"UNKNOWN");
  data.addCodeToIEDataDictionary(fence);
  auto* const empty = new DexDataset(L"empty");
  auto* const coded = new DexDataset(L"coded");
  coded->add(pointWithCodes(L"1", {fence}));
  auto* const plain = new DexDataset(L"plain");
  plain->add(pointWithCodes(L"2"));
  auto* const lost = new DexDataset(L"lost");
  lost->add(pointWithCodes(L"3", {&unknown}));
  for (DexDataset* dataset : {empty, coded, plain, lost})
    data.addDataset(dataset);
  data.setCurDataset(3);
  EXPECT_TRUE(data.prepareDatasetsForMultipleFilesExport(true));
  EXPECT_EQ((Names{L"empty", L"plain", L"FENCE"}), datasetNamesOf(data));
  EXPECT_EQ(plain, data.getDatasetAt(1));
  // The current index now lies past the list: the const getter says so, the other falls back to 0.
  dex_test::LogCapture log;
  EXPECT_EQ(nullptr, std::as_const(data).getCurDataset());
  EXPECT_EQ(1, log.count(kDataLogSource, DexData::kLogLineNoCurrentDataset));
  EXPECT_EQ(empty, data.getCurDataset());
  EXPECT_EQ(0, data.getCurDatasetId());
}

TEST(Data, DestructionDeletesEveryKindOfMemberInItsFixedOrder) {
  DeletionLog deleted;
  {
    DexData data(settingsWith({POINTS}));
    data.addGpsAntenna(new Recorded<DexGpsAntennaSettings>(deleted, "antenna"));
    data.attachIEStaEquationSetDictionary(new Recorded<DexStaEquationSetDictionary>(deleted, "sets"));
    data.attachIEAlignmentPartsDictionary(new Recorded<DexAlignmentPartsDictionary>(deleted, "parts"));
    data.attachIELayers(new Recorded<DexDrawDictionary>(deleted, "layers"));
    data.attachIELocalization(new Recorded<DexLocalization>(deleted, "localization"));
    data.attachIERoadTemplatesDictionary(
        new Recorded<DexRoadTemplatesDictionary>(deleted, "templates", false, false));
    data.attachIEDataDictionary(new Recorded<DexDataDictionary>(deleted, "codes"));
    auto* const dataset = new Recorded<DexDataset>(deleted, "dataset", L"1");
    data.addDataset(dataset);
    data.addObservationInfo(std::make_shared<Recorded<DexObservationInfo>>(deleted, "observation info"),
                            nullptr);
    auto* const fence = new DexCodeDescription(L"FENCE");
    data.addCodeToIEDataDictionary(fence);
    dataset->add(pointWithCodes(L"1", {fence}));  // its objects refer to the codes, so go first
    EXPECT_TRUE(deleted.empty());
  }
  // Members were attached in another order, so this order comes from DexData's destruction, which
  // deletes the datasets before the code dictionary.
  EXPECT_EQ((DeletionLog{"dataset", "codes", "templates", "localization", "layers", "parts", "sets",
                         "antenna", "observation info"}),
            deleted);
}

}  // namespace
