/*
 * Checks the observation record's optional values through one shared table, in which each row
 * pairs a setter with a getter that writes into two outputs preset to -7. Because of the preset, a
 * getter that answers false can also be checked for leaving its outputs alone. Every row is run
 * against a fresh record, to show that each setter raises only its own defined flag and that the
 * other rows' getters still answer false. Copies and assignments are checked to keep every value
 * and to stay apart from later changes to the original. The data container is checked to answer
 * the information of its current dataset.
 */
#include "ieObjects/IEObservationInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"

namespace {

using namespace vyn::ie;
using Info = DexObservationInfo;

// One value of the record: how to set it, and what its getter answers into sentinel outputs.
struct Value {
  const char* name;
  // The five rows use the distinct bits 1, 2, 4, 8 and 16, so a record with all five values set
  // answers 31.
  unsigned flag;  // the documented bit
  std::function<void(Info&)> set;
  // Rows with a single value never touch the second output, so it stays at its preset -7.
  std::function<bool(const Info&, double&, double&)> get;  // outputs start as -7
};

const Value kValues[] = {
    {"scale and elevation", 1, [](Info& i) { i.setEllToGridScaleAndElevation(0.9996, 120.5); },
     [](const Info& i, double& a, double& b) { return i.getEllToGridScaleAndElevation(a, b); }},
    {"temperature", 2, [](Info& i) { i.setTemperature(68.0, FAHRENHEIT); },
     [](const Info& i, double& a, double& b) {
       // The unit starts at -7 like the number outputs, so copying it into the second output shows
       // whether the getter wrote a unit.
       ETemperatureUnits units = static_cast<ETemperatureUnits>(-7);
       const bool got = i.getTemperature(a, units);
       b = units;
       return got;
     }},
    {"pressure", 4, [](Info& i) { i.setPressure(29.9, INHG); },
     [](const Info& i, double& a, double& b) {
       EPressureUnits units = static_cast<EPressureUnits>(-7);
       const bool got = i.getPressure(a, units);
       b = units;
       return got;
     }},
    {"ppm", 8, [](Info& i) { i.setPpm(-12.5); },
     [](const Info& i, double& a, double&) { return i.getPpm(a); }},
    {"humidity", 16, [](Info& i) { i.setHumidity(55.0); },
     [](const Info& i, double& a, double&) { return i.getHumidity(a); }},
};

TEST(ObservationInfo, AGetterOfAValueNotSetAnswersFalseAndLeavesItsOutputsAlone) {
  const Info info;
  for (const Value& value : kValues) {
    double first = -7;
    double second = -7;
    EXPECT_FALSE(value.get(info, first, second)) << value.name;
    // Both outputs are compared, so a getter that writes before answering false fails here.
    EXPECT_TRUE(first == -7 && second == -7) << value.name;
  }
  EXPECT_EQ(0u, info.getDefinedFlags());
}

TEST(ObservationInfo, EachSetterStoresItsValuesAndSetsOnlyItsOwnFlag) {
  for (const Value& value : kValues) {
    Info info;
    value.set(info);
    // Equality with the row's flag, rather than a bit test, proves that no other flag was raised.
    EXPECT_EQ(value.flag, info.getDefinedFlags()) << value.name;
    double first = -7;
    double second = -7;
    EXPECT_TRUE(value.get(info, first, second)) << value.name;
    // Every value the rows set differs from -7, so an unchanged first output means the getter did
    // not write it.
    EXPECT_NE(-7, first) << value.name;
    for (const Value& other : kValues) {
      double a = -7;
      double b = -7;
      // Every other row's getter must answer false on a record that holds only this row's value.
      EXPECT_TRUE(&other == &value || !other.get(info, a, b)) << value.name << " set " << other.name;
    }
  }
  // The table only checks that the unit output changed, so this checks the exact round trip of the
  // temperature and its unit, starting from a different unit.
  Info info;
  info.setTemperature(68.0, FAHRENHEIT);
  double temperature = 0;
  ETemperatureUnits units = CELSIUS;
  EXPECT_TRUE(info.getTemperature(temperature, units) && temperature == 68.0 && units == FAHRENHEIT);
}

TEST(ObservationInfo, APlugInsTextsAndNumbersAreKeptByIndexAndOthersIgnored) {
  Info info;
  // The loop runs from -1 to kNumberOfTexts inclusive. The checks below expect index 3 to be kept,
  // while index 4 and index -1 read as empty.
  for (int i = -1; i <= Info::kNumberOfTexts; ++i)
    info.setText(i, CVynStringT<wchar_t>(L"t") + utils::intToString(i));
  info.setNumber(0, 1.5);
  info.setNumber(1, 2.5);
  // Index 2 is expected back as 0.0, so it lies outside the numbers the record keeps.
  info.setNumber(2, 9.0);
  EXPECT_TRUE(info.getText(0) == L"t0" && info.getText(3) == L"t3" && info.getText(4).IsEmpty() &&
              info.getText(-1).IsEmpty());
  EXPECT_TRUE(info.getNumber(0) == 1.5 && info.getNumber(1) == 2.5 && info.getNumber(2) == 0.0);
}

TEST(ObservationInfo, ACopyHasEveryValueAndChangesApart) {
  Info original;
  for (const Value& value : kValues)
    value.set(original);
  original.setText(3, L"job");
  original.setInteger(7);
  Info copy(original);
  Info assigned;
  assigned = original;
  // The original is changed only after both copies exist, and both must still answer -12.5, so
  // neither shares the original's storage.
  original.setPpm(1.0);
  for (const Info* info : {&copy, &assigned}) {
    double ppm = 0;
    EXPECT_TRUE(info->getPpm(ppm) && ppm == -12.5);
    // 31 is 1+2+4+8+16, meaning all five values are defined.
    EXPECT_EQ(31u, info->getDefinedFlags());
    EXPECT_TRUE(info->getText(3) == L"job" && info->getInteger() == 7);
  }
}

TEST(ObservationInfo, TheContainerAnswersTheCurrentDatasetsInformation) {
  DexData data(DexSettings{});
  auto* const first = new DexDataset(L"first");
  auto* const second = new DexDataset(L"second");
  data.addDataset(first);
  data.addDataset(second);
  auto surveyed = std::make_shared<Info>();
  surveyed->setPpm(3.0);
  // The information is attached to the second dataset, while the first dataset, which is still
  // current, keeps its own.
  data.addObservationInfo(surveyed, second);
  EXPECT_NE(surveyed, data.getCurObservationInfo());  // the first dataset keeps its own
  // Once the current dataset is switched to index 1, the container answers the information that
  // was attached to it.
  data.setCurDataset(1);
  double ppm = 0;
  EXPECT_TRUE(data.getCurObservationInfo()->getPpm(ppm) && ppm == 3.0);
  // Index 0 is expected to be the attached object itself, even though that object belongs to the
  // second dataset.
  EXPECT_EQ(surveyed, data.getObservationInfoAt(0));
}

}  // namespace
