// Copy construction, assignment and clone() of every survey object: what each copies, and that every
// copy owns its own code values, drawing properties, photo notes and sheet-point stations, so that
// deleting the original leaves it intact (the sanitizer run checks the reads after the deletion).

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "ObjectsTestHelpers.h"
#include "ieObjects/IELayers.h"
#include "ieObjects/IEObjects.h"
#include "support/PrintString.h"

namespace {

using namespace vyn::ie;
using objects_test::codeOf;
using objects_test::colorOf;
using objects_test::Counted;
using objects_test::firstPhotoFileOf;
using objects_test::stationAt;

// A distinct colour that colorOf must read back from each copy, which shows the draw properties
// were copied rather than defaulted.
constexpr unsigned long kObjectColor = 0x123456;

// Gives object one code (with code string "7") of description, line properties, two photo notes, the
// layer (by code), state 0 and the name "N1".
void fillCommonParts(DexObject& object, const DexCodeDescription& description, const DexLayer& layer) {
  // The code points at the fixture's description, so a copy is checked to share that description
  // while owning a new code value.
  object.addCode(codeOf(&description, {L"7"}));
  object.setDrawProperties(objects_test::linePropertiesOf(kObjectColor));
  object.setPhotoNotes(objects_test::photoNotesOf({L"a.jpg", L"b.jpg"}));
  // true sets the layer by code. Copy construction and assignment keep that flag; clone() does
  // not.
  object.setLayer(&layer, true);
  object.setStateType(IDexStateInterface::INACTIVE_STATE);
  object.setName(L"N1");
}

// The parts fillCommonParts gave, read from copy; none of the owned ones may be original's.
void expectOwnCommonParts(const DexObject& copy, const DexObject* original,
                          const DexCodeDescription& description, const DexLayer& layer) {
  // Pointers are compared before the deletion. A null original, as in the self-assignment check,
  // skips both the comparison and the delete.
  if (original != nullptr) {
    EXPECT_TRUE(original->getCode(0) != copy.getCode(0) &&
                original->getDrawProperties() != copy.getDrawProperties() &&
                original->getPhotoNotes() != copy.getPhotoNotes());
  }
  // The original is deleted before the reads below, so any part the copy still shared would be
  // read after being freed.
  delete original;
  ASSERT_TRUE(copy.getNumberOfCodes() == 1 && copy.getPhotoNotes() != nullptr);
  EXPECT_TRUE(copy.getCode(0)->getDescription() == &description &&
              copy.getCode(0)->getCodeStringAt(0) == L"7");
  EXPECT_EQ(kObjectColor, colorOf(copy.getDrawProperties()));
  EXPECT_TRUE(copy.getPhotoNotes()->getNumberOfPhotoNotes() == 2 && firstPhotoFileOf(copy) == L"a.jpg");
  // The INACTIVE_STATE set in fillCommonParts reads back as 0, while a default object reads 1.
  EXPECT_TRUE(copy.getLayer() == &layer && copy.getStateType() == 0 && copy.getName() == L"N1");
}

template <class T>
class EveryObject : public ::testing::Test {
 protected:
  // Fixture members outlive every object in a test, so copies can keep pointing at the description
  // and the layer.
  const DexCodeDescription description_{L"TREE"};
  const DexLayer layer_;

  // Created on the heap because expectOwnCommonParts deletes the original it is given.
  T* filled() {
    auto* const object = new T();
    fillCommonParts(*object, description_, layer_);
    return object;
  }
};

using ObjectClasses = ::testing::Types<DexDesignPoint, DexPtlPoint, DexSheetPoint, DexPolyLine, DexArea,
                                       DexBreakline, DexArc, DexCircle, DexTextLabel>;
// Each TYPED_TEST below runs once for each of the nine classes.
TYPED_TEST_SUITE(EveryObject, ObjectClasses);

template <class T>
std::unique_ptr<T> cloneOf(const T& object) {
  // Casts the clone back to T so that type-specific getters can be called on it.
  return std::unique_ptr<T>(dynamic_cast<T*>(object.clone()));
}

}  // namespace

TYPED_TEST(EveryObject, CopiesAndClonesOwnWhatTheObjectOwns) {
  TypeParam* const original = this->filled();
  const TypeParam copied(*original);
  expectOwnCommonParts(copied, original, this->description_, this->layer_);
  EXPECT_TRUE(copied.isLayerByCode());
  TypeParam* const source = this->filled();
  // Cloned through the DexObject base. The ASSERT confirms that the dynamic type survives, and
  // getType agrees with the source.
  const std::unique_ptr<DexObject> clone(source->clone());
  ASSERT_NE(nullptr, dynamic_cast<TypeParam*>(clone.get()));
  EXPECT_EQ(source->getType(), clone->getType());
  expectOwnCommonParts(*clone, source, this->description_, this->layer_);
  EXPECT_FALSE(clone->isLayerByCode());
  // A default temporary: its clone holds nothing the source does not own and keeps the default
  // state 1.
  const std::unique_ptr<DexObject> bare(TypeParam().clone());  // nothing owned, nothing cloned
  EXPECT_TRUE(bare->getDrawProperties() == nullptr && bare->getPhotoNotes() == nullptr &&
              bare->getNumberOfCodes() == 0 && bare->getStateType() == 1);
}

TYPED_TEST(EveryObject, AssignmentDeletesWhatTheTargetOwnedAndOwnsItsCopies) {
  int deletions = 0;
  TypeParam target;
  target.addCode(codeOf(nullptr));
  // Counted parts raise deletions when freed. The code from codeOf(nullptr) is not counted, so 2
  // means the assignment freed the old draw properties and photo notes.
  target.setDrawProperties(new Counted<DexDrawLineProperties>(deletions));
  target.setPhotoNotes(new Counted<DexPhotoNotes>(deletions));
  TypeParam* const original = this->filled();
  target = *original;
  EXPECT_EQ(2, deletions);
  expectOwnCommonParts(target, original, this->description_, this->layer_);
  const auto* const properties = target.getDrawProperties();
  // Self-assignment keeps the same draw-properties object, so nothing is rebuilt or freed.
  target = std::as_const(target);
  EXPECT_EQ(properties, target.getDrawProperties());
  expectOwnCommonParts(target, nullptr, this->description_, this->layer_);
  target.setDrawProperties(new Counted<DexDrawLineProperties>(deletions));
  target.setPhotoNotes(new Counted<DexPhotoNotes>(deletions));
  // Assigning a default object frees both new Counted parts, which brings deletions to 4, and
  // leaves null behind.
  target = TypeParam();  // nothing owned clears the target
  EXPECT_TRUE(deletions == 4 && target.getDrawProperties() == nullptr && target.getPhotoNotes() == nullptr);
}

// A clone starts from the default object: the surface flag is not copied, a PTL point's references are.
TEST(DexDesignPoint, ClonesOfPointKindsCopyStationAndOwnFieldsButNotTheSurfaceFlag) {
  DexDesignPoint point;
  DexStation station = stationAt(1.0, 2.0, 3.0, L"P7", 0.1);
  station.setNotes(L"kerb");
  point.setStation(station);
  point.getUserStrings().Add(L"extra");
  // Cleared here: the clone starts from a default object and reads true, while copy construction
  // carries false over.
  point.setUsedInSurface(false);
  const auto copy = cloneOf(point);
  EXPECT_TRUE(copy->getStation() == station && copy->getName() == L"P7" &&
              copy->getUserStrings().GetAt(0) == L"extra" && copy->isUsedInSurface());
  EXPECT_FALSE(DexDesignPoint(point).isUsedInSurface());  // copy construction takes it
  // A PTL point's reference ids and coordinate type are copied; setCoords sets the station that
  // the clone is compared against.
  DexPtlPoint ptl(L"R1", L"R2", 0);
  ptl.setCoords(4.0, 5.0, 6.0);
  const auto ptlCopy = cloneOf(ptl);
  EXPECT_TRUE(ptlCopy->getFirstReferencePointIds() == L"R1" &&
              ptlCopy->getSecondReferencePointIds() == L"R2" && ptlCopy->getCoordType() == 0 &&
              ptlCopy->getStation() == DexPosition3D(4.0, 5.0, 6.0));
}

TEST(DexSheetPoint, CloneAndCopiesOwnTheirStations) {
  int deletions = 0;
  auto* const original = new DexSheetPoint();
  original->setName(L"SH");
  // The only Counted station on the original. The copies below hold plain stations, so deleting
  // the original gives the second count.
  auto* const station = new Counted<DexOffsetStation>(deletions);
  station->setPosition(1.0, 2.0, 3.0);
  station->setSecondText(L"left");
  station->setExtraValue(9, 0.5);
  original->addStation(station);
  const auto clone = cloneOf(*original);
  const DexSheetPoint copy(*original);
  DexSheetPoint assigned;
  assigned.addStation(new Counted<DexOffsetStation>(deletions));
  // Assignment frees the target's own Counted station, so deletions becomes 1 before the original
  // is deleted.
  assigned = *original;
  EXPECT_EQ(1, deletions);
  delete original;
  EXPECT_EQ(2, deletions);
  for (const DexSheetPoint* sheet :
       {static_cast<const DexSheetPoint*>(clone.get()), &copy, &std::as_const(assigned)}) {
    ASSERT_EQ(1, sheet->getNumberOfStations());
    const DexOffsetStation* const held = sheet->getStation(0);
    EXPECT_TRUE(sheet->getName() == L"SH" && *held == DexPosition3D(1.0, 2.0, 3.0) &&
                held->getSecondText() == L"left" && held->getExtraValue(9) == 0.5);
  }
}

// A point-mode clone refers to the same points; deleting the original leaves them alive.
TEST(DexPolyLine, PointModeClonesAndCopiesShareThePoints) {
  DexDesignPoint a;
  DexDesignPoint b;
  a.setName(L"A");
  // true puts the polyline in point mode. It refers to a and b without owning them, so deleting it
  // leaves them alive.
  auto* const points = new DexPolyLine(true);
  points->addPoint(&a, 0.0);
  points->addPoint(&b, 0.3);
  const auto pointsCopy = cloneOf(*points);
  const DexPolyLine copied(*points);
  // Built in station mode; assigning a point-mode polyline switches it to points.
  DexPolyLine assigned(false);
  assigned = *points;
  delete points;
  EXPECT_TRUE(pointsCopy->isUsingPoints() && pointsCopy->getNumberOfPoints() == 2 &&
              pointsCopy->getPoint(0) == &a && pointsCopy->getPoint(1) == &b &&
              pointsCopy->getNodeBulge(1) == 0.3);
  EXPECT_TRUE(copied.getPoint(0) == &a && assigned.getPoint(0) == &a && assigned.isUsingPoints());
  EXPECT_EQ(L"A", a.getName());
}

TEST(DexArea, ClonesCopyAreaPropertiesVerticesNameAndCloseStatusButNotTheId) {
  auto* const area = new DexArea(false);
  auto* const properties = new DexDrawAreaProperties();
  properties->setFillStyleType(DexDrawAreaProperties::FILL_GRID);
  properties->setFillTransparency(40);
  area->setAreaDrawProperties(properties);
  area->addStation(stationAt(1.0, 0.0, 0.0));
  area->setName(L"A1");
  area->setId(L"ID1");
  area->setCloseStatus(false);
  // The clone, copy and assignment are all taken before the area is deleted. The reads after the
  // deletion show that each holds its own area properties.
  const auto clone = cloneOf(*area);
  const DexArea copy(*area);
  DexArea assigned;
  assigned = *area;
  delete area;
  ASSERT_NE(nullptr, clone->getAreaDrawProperties());
  // Starts at FILL_NONE so the check proves the getter wrote FILL_GRID.
  auto fill = DexDrawAreaProperties::FILL_NONE;
  EXPECT_TRUE(clone->getAreaDrawProperties()->getFillStyleType(fill) &&
              fill == DexDrawAreaProperties::FILL_GRID);
  // Stations, name and the open close status are copied, but the id ID1 is left empty in the
  // clone.
  EXPECT_TRUE(clone->getNumberOfStations() == 1 && clone->getName() == L"A1" && !clone->isClosed() &&
              clone->getId().IsEmpty());
  for (const DexArea* owner : {&copy, &std::as_const(assigned)}) {
    short transparency = 0;
    ASSERT_NE(nullptr, owner->getAreaDrawProperties());
    EXPECT_TRUE(owner->getAreaDrawProperties()->getFillTransparency(transparency) && transparency == 40);
  }
  DexDesignPoint a;
  // A point-mode area without area properties clones with none and still refers to a.
  DexArea points(true);
  points.addPoint(&a, 0.0);
  const auto pointsCopy = cloneOf(points);
  EXPECT_TRUE(pointsCopy->isUsingPoints() && pointsCopy->getPoint(0) == &a &&
              pointsCopy->getAreaDrawProperties() == nullptr);
}
