/*
 * Tests DexSettings: its defaults, the data-type set and its single-kind query, when a tolerance
 * filter counts as present, and how copy construction and assignment treat owned records and host
 * objects. Host objects are Counting instances that tally into a Lifetimes shared with the test.
 * Each test can then check how many clone calls and deletions an operation caused. It ends by
 * checking that alive() is zero. The last test checks that interfaces implemented only in their
 * non-const form still clone and answer, and pins the virtual table slots of clone and the
 * operation.
 */
#include "ieUtils/IESettings.h"

#include <gtest/gtest.h>

#include "ieUtils/RunTestHelpers.h"
#include "support/VtableSlot.h"

namespace {

using namespace vyn::ie;
namespace fields = vyn::ie::ascii_fields;
using dex_test::settingsWith;

// How many host objects of a test were made (clones included), cloned and deleted.
struct Lifetimes {
  int made = 0;
  int clones = 0;
  int deleted = 0;
  // Net count of constructions minus deletions; zero at a test's end means the deletes balanced
  // every object made, clones included.
  int alive() const { return made - deleted; }
};

// A host object that answers its tag (a message box) or the last result it was told (a notifier) and
// counts its lifetime; failClone makes clone() answer null, as a failed allocation does.
template <class Interface>
class Counting : public Interface {
 public:
  Counting(Lifetimes& lifetimes, int tag, bool failClone = false)
      : lifetimes_(&lifetimes), tag_(tag), failClone_(failClone) {
    ++lifetimes_->made;
  }
  // Clone builds through this copy constructor, so a successful clone raises made as well as
  // clones.
  Counting(const Counting& other)
      : Interface(other), lifetimes_(other.lifetimes_), tag_(other.tag_), failClone_(other.failClone_) {
    ++lifetimes_->made;
  }
  Counting& operator=(const Counting&) = delete;
  ~Counting() override { ++lifetimes_->deleted; }
  // clones counts calls, not objects: a failing clone still counts one call but makes nothing, so
  // made does not move.
  Interface* clone() const override {
    ++lifetimes_->clones;
    return failClone_ ? nullptr : new Counting(*this);
  }
  // A Box answers its tag; a Notifier stores each result as its tag, so tagOf reads back the last
  // result it was told.
  int confirmOverwrite(HWND, const wchar_t*) const { return tag_; }
  void onFinished(EDexResult result) { tag_ = result; }
  int tag() const { return tag_; }

 private:
  Lifetimes* lifetimes_;
  int tag_;
  bool failClone_;
};
using Box = Counting<IDexMessageBox>;
using Notifier = Counting<IDexFinishNotifier>;

template <class Interface>
int tagOf(const Interface* object) {
  // -1 stands for a null field; the downcast holds only because every non-null host object passed
  // here is a Counting of that interface.
  return object == nullptr ? -1 : static_cast<const Counting<Interface>*>(object)->tag();
}

DexToleranceFilter* filterOf(double north, double east, double elevation) {
  auto* const filter = new DexToleranceFilter;
  filter->north = north;
  filter->east = east;
  filter->elevation = elevation;
  return filter;
}

// Fields keep the order of types, so index 1 holds the second type given, as the copy test reads
// back.
DexUserAsciiSettingsData* asciiLayoutOf(std::initializer_list<fields::EType> types) {
  auto* const layout = new DexUserAsciiSettingsData;
  layout->delimiter = L';';
  for (const fields::EType type : types)
    layout->fields.push_back({type, 10, 1});
  return layout;
}

TEST(DexSettings, StartsWithThePluginDefaultsAndWithoutRecordsOrHostObjects) {
  const DexSettings settings;
  EXPECT_TRUE(settings.dataTypes.isEmpty() && settings.distUnits == 27 && settings.angleUnits == 5 &&
              settings.coordsStyle == 1 && settings.maxNumericPointName == -1 && settings.pluginValue == 2);
  EXPECT_EQ(settings.coordDecimals, (decltype(settings.coordDecimals){3, 3, 3}));
  EXPECT_TRUE(settings.pluginFlags[0] && settings.pluginFlags[1] && !settings.pluginOption);
  // Only options 7 and 15 start set; every other index must be false.
  for (int index = 0; index < 16; ++index)
    EXPECT_EQ(index == 7 || index == 15, settings.pluginOptions[index]) << "option " << index;
  // A copy of default settings also has no message box, so copying does not create one.
  EXPECT_FALSE(settings.hasToleranceFilter() || DexSettings(settings).messageBox != nullptr);
  const DexDisplaySettings display = {};
  EXPECT_TRUE(display.csType == CS_GRID && display.coordSystemName.IsEmpty());
}

TEST(DexSettings, DataTypesAreASetInWhichMultipleIsNeverTheOnlyKind) {
  // LINES given twice stays one entry, and MULTIPLE next to it does not stop LINES from being the
  // only kind.
  DexSettings settings = settingsWith({LINES, MULTIPLE, LINES});
  EXPECT_TRUE(settings.hasOnlyThisDataType(LINES) && !settings.hasDataType(POINTS));
  EXPECT_FALSE(settings.hasOnlyThisDataType(MULTIPLE));
  settings.addDataType(POINTS);
  EXPECT_FALSE(settings.hasOnlyThisDataType(LINES) || settings.hasOnlyThisDataType(POINTS));
  // Every kind from 0 to FIELD_REPORTS, requested alone, is the only kind of itself and of no
  // other value asked.
  for (int kind = 0; kind <= FIELD_REPORTS; ++kind) {
    const DexSettings single = settingsWith({static_cast<EDexDataType>(kind)});
    for (int asked = 0; asked < kDexDataTypeCount; ++asked)
      EXPECT_EQ(asked == kind, single.hasOnlyThisDataType(static_cast<EDexDataType>(asked)))
          << kind << " " << asked;
  }
  DexSettings outside = settingsWith({FIELD_REPORTS});  // values outside the kinds are not counted
  outside.addDataType(static_cast<EDexDataType>(30));
  EXPECT_TRUE(outside.hasOnlyThisDataType(FIELD_REPORTS));
  EXPECT_FALSE(outside.hasOnlyThisDataType(static_cast<EDexDataType>(30)) ||
               outside.hasOnlyThisDataType(static_cast<EDexDataType>(-1)));
}

TEST(DexSettings, HasAToleranceFilterWhenAnyValueIsSetEvenToZero) {
  // Any component differing from kToleranceNotSet counts as set, so 0.0 and -0.0 both turn the
  // filter on.
  const double notSet = kToleranceNotSet;
  EXPECT_EQ(2.2250738585072014e-308, notSet);
  bool expected = false;  // a new filter has nothing set, each of the others one value
  for (DexToleranceFilter* const filter : {new DexToleranceFilter, filterOf(0.0, notSet, notSet),
                                           filterOf(notSet, 0.0, notSet), filterOf(notSet, notSet, -0.0)}) {
    DexSettings set;
    set.toleranceFilter = filter;
    EXPECT_EQ(expected, set.hasToleranceFilter()) << filter->north << ", " << filter->east;
    expected = true;
  }
}

TEST(DexSettings, CopiesTakeValuesAndCopiesOfRecordsAndClonesOfHostObjects) {
  Lifetimes lifetimes;
  {
    DexSettings source = settingsWith({LINES, MULTIPLE});
    source.coordDecimals = {4, 5, 2};
    source.pluginValue = -7;
    source.messageBox = new Box(lifetimes, 6);
    source.importNotifier = new Notifier(lifetimes, 1);
    source.userAsciiSettings = asciiLayoutOf({fields::FIELD_NAME, fields::FIELD_NORTHING});
    source.textLayout = new DexTextLayout;
    source.textLayout->title = L"Stakeout";
    source.optionBlock = new DexOptionBlock;
    source.optionBlock->bytes[31] = 0xA5;
    source.toleranceFilter = filterOf(0.01, 0.02, 0.03);
    source.pluginText = new CVynStringT<wchar_t>(L"from the host");
    DexSettings target = settingsWith({ROADS});
    target.messageBox = new Box(lifetimes, 7);
    target.importNotifier = new Notifier(lifetimes, 3);
    target.pluginText = new CVynStringT<wchar_t>(L"old");
    // Target's old box (tag 7) and notifier (tag 3) are deleted and source's two are cloned:
    // clones 2, deleted 2.
    target = source;
    EXPECT_TRUE(lifetimes.clones == 2 && lifetimes.deleted == 2);
    EXPECT_TRUE(target.dataTypes == source.dataTypes && target.coordDecimals == source.coordDecimals &&
                target.pluginValue == -7);
    EXPECT_TRUE(tagOf(target.messageBox) == 6 && tagOf(target.importNotifier) == 1);
    EXPECT_TRUE(target.userAsciiSettings != source.userAsciiSettings &&
                target.textLayout != source.textLayout && target.optionBlock != source.optionBlock &&
                target.toleranceFilter != source.toleranceFilter && target.pluginText != source.pluginText &&
                target.messageBox != source.messageBox);
    // Emptying the source's layout leaves the target's fields intact, so the assignment copied the
    // record rather than sharing it.
    source.userAsciiSettings->fields.clear();
    EXPECT_EQ(fields::FIELD_NORTHING, target.userAsciiSettings->fields.at(1).type);
    EXPECT_EQ(L"Stakeout", target.textLayout->title);
    EXPECT_EQ(0xA5, target.optionBlock->bytes[31]);
    EXPECT_TRUE(target.toleranceFilter->east == 0.02 && *target.pluginText == L"from the host");
    const DexSettings copy(source);  // copy construction clones likewise
    EXPECT_TRUE(tagOf(copy.messageBox) == 6 && copy.optionBlock != source.optionBlock);
    // Copy construction cloned the box and notifier again: 2 from the assignment plus 2 = 4.
    EXPECT_EQ(4, lifetimes.clones);
  }
  // Made: 4 originals + 4 clones = 8; deleted: 2 on assignment + 6 when source, target and copy
  // leave scope = 8, so alive() is 0.
  EXPECT_EQ(0, lifetimes.alive());
}

TEST(DexSettings, AssignmentFromSettingsWithoutThemKeepsNotifiersFilterAndTextButDropsTheRest) {
  Lifetimes lifetimes;
  {
    DexSettings target;
    auto* const importNotifier = new Notifier(lifetimes, 3);
    target.importNotifier = importNotifier;
    target.messageBox = new Box(lifetimes, 6);
    target.userAsciiSettings = asciiLayoutOf({fields::FIELD_NAME});
    target.textLayout = new DexTextLayout;
    target.optionBlock = new DexOptionBlock;
    auto* const filter = filterOf(1.0, 1.0, 1.0);
    target.toleranceFilter = filter;
    auto* const text = new CVynStringT<wchar_t>(L"kept");
    target.pluginText = text;
    // The source has no notifiers, filter or text, so target keeps its own pointers there. The
    // message box and the three records take the source's null, and the old objects are released.
    target = settingsWith({POINTS});
    EXPECT_TRUE(target.importNotifier == importNotifier && target.toleranceFilter == filter &&
                target.pluginText == text);
    EXPECT_TRUE(target.messageBox == nullptr && target.userAsciiSettings == nullptr &&
                target.textLayout == nullptr && target.optionBlock == nullptr);
    DexSettings failing;  // a failed clone leaves the field empty and the old object deleted
    failing.messageBox = new Box(lifetimes, 6, true);
    failing.importNotifier = new Notifier(lifetimes, 1, true);
    target.messageBox = new Box(lifetimes, 7);
    // Both clone calls answer null, so the old box (tag 7) and the kept notifier (tag 3) are
    // deleted and both fields end null.
    target = failing;
    EXPECT_TRUE(target.messageBox == nullptr && target.importNotifier == nullptr);
    DexSettings& alias = target;  // self-assignment changes nothing
    target.messageBox = new Box(lifetimes, 8);
    const int clones = lifetimes.clones;
    target = alias;
    // Self-assignment makes no clone call, so the count taken before it is unchanged and the same
    // box stays.
    EXPECT_TRUE(tagOf(target.messageBox) == 8 && lifetimes.clones == clones);
  }
  EXPECT_EQ(0, lifetimes.alive());
  auto* const settings = new DexSettings;  // destruction deletes every owned host object
  settings->messageBox = new Box(lifetimes, 6);
  delete settings;
  EXPECT_EQ(0, lifetimes.alive());
}

// Host objects written against either form of the operations: plain or const.
class PlainMessageBox : public IDexMessageBox {
 public:
  // These override only the non-const forms; DexSettings must still clone and call them.
  IDexMessageBox* clone() override { return new PlainMessageBox(*this); }
  int confirmOverwrite(HWND, const wchar_t*) override { return IDYES; }
};
class PlainNotifier : public IDexFinishNotifier {
 public:
  IDexFinishNotifier* clone() override { return new PlainNotifier(*this); }
  void onFinished(EDexResult) override {}
};

TEST(DexSettings, HostInterfacesKeepTheirSlotOrderAndServeInEitherForm) {
  using BoxClone = IDexMessageBox* (IDexMessageBox::*)();
  using Confirm = int (IDexMessageBox::*)(HWND, const wchar_t*);
  using NotifierClone = IDexFinishNotifier* (IDexFinishNotifier::*)();
  DexSettings settings;
  settings.messageBox = new PlainMessageBox();
  settings.importNotifier = new PlainNotifier();
  const DexSettings copy(settings);
  EXPECT_TRUE(copy.messageBox != settings.messageBox && copy.importNotifier != nullptr);
  EXPECT_EQ(IDYES, copy.messageBox->confirmOverwrite(nullptr, L"a.txt"));
  // vtableEntryOf answers the slot index of a virtual member, or nothing where the layout is
  // unknown. In both interfaces clone must stay in slot 2 and the operation in slot 3.
  const auto clone = dex_test::vtableEntryOf(static_cast<BoxClone>(&IDexMessageBox::clone));
  if (!clone) GTEST_SKIP() << "virtual table layout not known on this platform";
  EXPECT_EQ(2, *clone);
  EXPECT_EQ(3, dex_test::vtableEntryOf(static_cast<Confirm>(&IDexMessageBox::confirmOverwrite)));
  EXPECT_EQ(2, dex_test::vtableEntryOf(static_cast<NotifierClone>(&IDexFinishNotifier::clone)));
  EXPECT_EQ(3, dex_test::vtableEntryOf(&IDexFinishNotifier::onFinished));
}

}  // namespace
