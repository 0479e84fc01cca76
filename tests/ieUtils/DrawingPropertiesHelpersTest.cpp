#include "ieUtils/DrawingPropertiesHelpers.h"

#include <gtest/gtest.h>

#include <memory>

#include "ieObjects/IECodesDataInterface.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IELayers.h"
#include "ieObjects/IEObjects.h"
#include "support/LogCapture.h"

namespace {

using vyn::ie::DexArea;
using vyn::ie::DexCodeDescription;
using vyn::ie::DexCodeValues;
using vyn::ie::DexDesignPoint;
using vyn::ie::DexDrawAreaProperties;
using vyn::ie::DexDrawLineProperties;
using vyn::ie::DexDrawPointProperties;
using vyn::ie::DexLayer;
using vyn::ie::DexObject;
using vyn::ie::EStyleDefinitionObject;
using vyn::ie::getObjectStyle;
using vyn::ie::IDexDrawProperties;

constexpr const wchar_t* kLogSource = L"ieUtils\\DrawingPropertiesHelpers";
constexpr int kNoStyleInDefaultLayerLine = 101;
constexpr const wchar_t* kNoStyleMessage = L"couldn't read color even from default layer style";

constexpr unsigned long kRed = 0x0000FF;
constexpr unsigned long kGreen = 0x00FF00;
constexpr unsigned long kBlue = 0xFF0000;

// ---- Per value type: the form that holds it, how it is set and marked by layer --------------------

// The value type T of a form, set and marked by layer through the given members; source number s
// gives the value base + s % modulus. The colour is asked of line properties here; every form has one.
template <class T, class F, int Type, auto Set, auto ByLayer, int Base, int Modulus = 1000>
struct StyleCase {
  using Value = T;
  using Form = F;
  static constexpr int kType = Type;
  static void set(Form& properties, T value) { (properties.*Set)(value); }
  static void setByLayer(Form& properties) { (properties.*ByLayer)(); }
  static T valueOf(int source) { return static_cast<T>(Base + source % Modulus); }
};

using Line = DexDrawLineProperties;
using Point = DexDrawPointProperties;
using Area = DexDrawAreaProperties;
using ColorCase = StyleCase<unsigned long, Line, IDexDrawProperties::DRAW_LINE, &Line::setColor,
                            &Line::setColorByLayer, 0x010101>;
using MarkCase = StyleCase<Point::EMarkStyleType, Point, IDexDrawProperties::DRAW_POINT, &Point::setMarkStyle,
                           &Point::setMarkStyleByLayer, 1>;
using DashCase = StyleCase<Line::EDashStyleType, Line, IDexDrawProperties::DRAW_LINE, &Line::setDashStyle,
                           &Line::setDashStyleByLayer, 0, 5>;
using WidthCase = StyleCase<unsigned char, Line, IDexDrawProperties::DRAW_LINE, &Line::setWidth,
                            &Line::setWidthByLayer, 10>;
using FillCase = StyleCase<Area::EFillStyleType, Area, IDexDrawProperties::DRAW_AREA, &Area::setFillStyleType,
                           &Area::setFillStyleByLayer, 0>;
using TransparencyCase = StyleCase<short, Area, IDexDrawProperties::DRAW_AREA, &Area::setFillTransparency,
                                   &Area::setFillTransparencyByLayer, 20>;

// The places a value can come from, as bits of a scene's steps: the object's own properties (with the
// value, only marked by layer, or empty), its layer (with the value or empty), its code's properties
// (with the value or marked by layer), the code's layer, whether the object has the code, and the
// default layer.
enum Step {
  kOwn = 1,
  kOwnByLayer = 2,
  kOwnEmpty = 4,
  kLayer = 8,
  kLayerEmpty = 16,
  kCode = 32,
  kCodeByLayer = 64,
  kCodeLayer = 128,
  kHasCode = 256,
  kDefault = 512
};

// One object with the places its steps name, each place defining the value of its own source number
// (or only the by-layer mark, or nothing), so that a test reads which place answered.
template <class Case>
class StyleScene {
  using T = typename Case::Value;
  using Form = typename Case::Form;
  static constexpr bool kArea = Case::kType == IDexDrawProperties::DRAW_AREA;

 public:
  explicit StyleScene(int steps) : codeDescription_(L"CODE") {
    codeDescription_.setLayer(&codeLayer_);
    // Areas hold their fill apart from their outline: drawn as an area, the area form is their own.
    if constexpr (kArea) {
      object_ = std::make_unique<DexArea>();
    } else {
      object_ = std::make_unique<DexDesignPoint>();
    }
    if ((steps & (kOwn | kOwnByLayer | kOwnEmpty)) != 0) {
      setOwn(newForm((steps & kOwn) != 0 ? vyn::ie::STYLE_FROM_OBJECT : -1, (steps & kOwnByLayer) != 0));
    }
    if ((steps & (kLayer | kLayerEmpty)) != 0) {
      layer_.setDrawProperties(Case::kType, newForm((steps & kLayer) != 0 ? vyn::ie::STYLE_FROM_LAYER : -1));
      object_->setLayer(&layer_, false);
    }
    if ((steps & (kCode | kCodeByLayer)) != 0) {
      codeDescription_.setDrawProperties(
          Case::kType,
          newForm((steps & kCode) != 0 ? vyn::ie::STYLE_FROM_CODE : -1, (steps & kCodeByLayer) != 0));
    }
    if ((steps & kCodeLayer) != 0)
      codeLayer_.setDrawProperties(Case::kType, newForm(vyn::ie::STYLE_FROM_CODE_LAYER));
    if ((steps & kHasCode) != 0) object_->addCode(new DexCodeValues(&codeDescription_));
    if ((steps & kDefault) != 0) {
      defaultLayer_.setDrawProperties(Case::kType, newForm(vyn::ie::STYLE_FROM_DEFAULT_LAYER));
    }
  }

  EStyleDefinitionObject resolve(T& value, bool withDefaultLayer = true) const {
    return getObjectStyle<T>(Case::kType, object_.get(), value, withDefaultLayer ? &defaultLayer_ : nullptr);
  }

 private:
  // A new property object of the value's form; with the value of source when source is 0 or above.
  static Form* newForm(int source, bool byLayer = false) {
    auto* const properties = new Form();
    if (source >= 0) Case::set(*properties, Case::valueOf(source));
    if (byLayer) Case::setByLayer(*properties);
    return properties;
  }
  void setOwn(Form* own) {
    if constexpr (kArea) {
      static_cast<DexArea&>(*object_).setAreaDrawProperties(own);
    } else {
      object_->setDrawProperties(own);
    }
  }

  DexLayer layer_;
  DexLayer codeLayer_;
  DexLayer defaultLayer_;
  DexCodeDescription codeDescription_;
  std::unique_ptr<DexObject> object_;
};

// ---- Sources 0 to 5 for each value type -----------------------------------------------------------

template <class T>
class StyleResolution : public ::testing::Test {};

using StyleValueTypes =
    ::testing::Types<ColorCase, MarkCase, DashCase, WidthCase, FillCase, TransparencyCase>;
TYPED_TEST_SUITE(StyleResolution, StyleValueTypes);

// Own properties win; their by-layer mark reads the object's layer before the code; an object with a
// code skips its layer; a code's by-layer mark reads the code's layer; the default layer comes last.
TYPED_TEST(StyleResolution, SourcesAnswerInTheirOrder) {
  const std::pair<int, int> rows[] = {
      {kOwn | kLayer | kCode | kHasCode | kDefault, vyn::ie::STYLE_FROM_OBJECT},
      {kOwnByLayer | kLayer | kCode | kHasCode, vyn::ie::STYLE_FROM_LAYER},
      {kLayer | kDefault, vyn::ie::STYLE_FROM_LAYER},
      {kOwnEmpty | kLayer | kDefault, vyn::ie::STYLE_FROM_DEFAULT_LAYER},
      {kLayerEmpty | kDefault, vyn::ie::STYLE_FROM_DEFAULT_LAYER},
      {kLayer | kCode | kHasCode, vyn::ie::STYLE_FROM_CODE},
      {kCodeByLayer | kCodeLayer | kHasCode | kDefault, vyn::ie::STYLE_FROM_CODE_LAYER},
      {kCodeLayer | kHasCode | kDefault, vyn::ie::STYLE_FROM_DEFAULT_LAYER},
      {kLayer | kHasCode | kDefault, vyn::ie::STYLE_FROM_DEFAULT_LAYER}};
  for (const auto& [steps, source] : rows) {
    typename TypeParam::Value value{};
    EXPECT_EQ(source, StyleScene<TypeParam>(steps).resolve(value)) << steps;
    EXPECT_EQ(TypeParam::valueOf(source), value) << steps;
  }
}

// Nothing defined: without a default layer silently, with one lacking the value with a log record.
TYPED_TEST(StyleResolution, NothingDefinedIsNotFound) {
  dex_test::LogCapture log;
  const auto untouched = TypeParam::valueOf(7);
  auto value = untouched;
  EXPECT_EQ(vyn::ie::STYLE_NOT_FOUND, StyleScene<TypeParam>(0).resolve(value, false));
  EXPECT_EQ(0u, log.size());
  EXPECT_EQ(vyn::ie::STYLE_NOT_FOUND, StyleScene<TypeParam>(0).resolve(value));
  EXPECT_EQ(untouched, value);
  EXPECT_EQ(1, log.count(kLogSource, kNoStyleInDefaultLayerLine));
  EXPECT_EQ(1, log.countMessage(kNoStyleMessage));
  ASSERT_EQ(2u, log.size());
  EXPECT_EQ(4, log.records()[1].level);
  EXPECT_EQ(vyn::ie::STYLE_NOT_FOUND, StyleScene<TypeParam>(kHasCode).resolve(value, false));
  EXPECT_EQ(2u, log.size());
}

// ---- The cases of a drawing exporter: forms of another draw type or without the value ------------

template <class Properties>
Properties* coloured(unsigned long color, Properties* properties = new Properties()) {
  if (color != 0)
    properties->setColor(color);
  else
    properties->setColorByLayer();
  return properties;
}

TEST(ObjectStyle, APointOnABlueLayerTakesItsColourButNoWidthAndAnUnknownDrawTypeNothing) {
  constexpr auto kPoint = IDexDrawProperties::DRAW_POINT;
  DexLayer layer;
  layer.setDrawProperties(kPoint, new DexDrawPointProperties());
  layer.setColor(kBlue);
  DexDesignPoint point;
  point.setLayer(&layer, false);
  point.setDrawProperties(coloured<DexDrawPointProperties>(0));
  unsigned long color = 0;
  EXPECT_EQ(vyn::ie::STYLE_FROM_LAYER, getObjectStyle(kPoint, &point, color, nullptr));
  EXPECT_EQ(kBlue, color);
  const dex_test::LogCapture log;
  color = 0;
  EXPECT_EQ(vyn::ie::STYLE_NOT_FOUND, getObjectStyle(3, &point, color, &layer));
  EXPECT_EQ(0UL, color);
  DexDesignPoint alone;  // point properties have no width: by layer or not, nor has the default layer
  alone.setDrawProperties(coloured<DexDrawPointProperties>(0));
  unsigned char width = 9;
  EXPECT_EQ(vyn::ie::STYLE_NOT_FOUND, getObjectStyle(kPoint, &alone, width, &layer));
  EXPECT_EQ(9, width);
  EXPECT_EQ(2, log.count(kLogSource, kNoStyleInDefaultLayerLine));
}

TEST(ObjectStyle, LinesAndAreasReadTheFormOfTheirDrawTypeAndANullObjectTheDefaultLayer) {
  constexpr auto kLine = IDexDrawProperties::DRAW_LINE;
  DexDesignPoint point;  // own properties of another draw type are not read
  point.setDrawProperties(coloured<DexDrawPointProperties>(kRed));
  DexLayer defaultLayer;
  defaultLayer.setDrawProperties(kLine,
                                 new DexDrawLineProperties(kBlue, 4, DexDrawLineProperties::DASH_DASH));
  unsigned long color = 0;
  EXPECT_EQ(vyn::ie::STYLE_FROM_DEFAULT_LAYER, getObjectStyle(kLine, &point, color, &defaultLayer));
  EXPECT_EQ(kBlue, color);
  auto dash = DexDrawLineProperties::DASH_SOLID;
  const DexObject* const none = nullptr;
  EXPECT_EQ(vyn::ie::STYLE_FROM_DEFAULT_LAYER, getObjectStyle(kLine, none, dash, &defaultLayer));
  EXPECT_EQ(DexDrawLineProperties::DASH_DASH, dash);
  EXPECT_EQ(vyn::ie::STYLE_NOT_FOUND, getObjectStyle(kLine, none, dash, nullptr));
  DexArea area;  // drawn as an area its area properties, as a line its outline
  area.setAreaDrawProperties(coloured<DexDrawAreaProperties>(kGreen));
  area.setDrawProperties(new DexDrawLineProperties(kRed, 2, DexDrawLineProperties::DASH_SOLID));
  EXPECT_EQ(vyn::ie::STYLE_FROM_OBJECT, getObjectStyle(IDexDrawProperties::DRAW_AREA, &area, color, nullptr));
  EXPECT_EQ(kGreen, color);
  EXPECT_EQ(vyn::ie::STYLE_FROM_OBJECT, getObjectStyle(kLine, &area, color, nullptr));
  EXPECT_EQ(kRed, color);
}

}  // namespace
