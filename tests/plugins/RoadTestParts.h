#pragma once

// Road parts of the scripted road plug-in's files, shared with the tests that build what it writes:
// a part is a name and a count of items (line elements, long sections or cross sections).

#include <type_traits>

#include "ieObjects/IECrossSections.h"
#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEHorizontalElements.h"
#include "ieObjects/IEVerticalAlignment.h"

namespace dex_test_roads {

inline void addItems(vyn::ie::DexHorizontalAlignment& part, int count) {
  for (int i = 0; i < count; ++i)
    part.addSegment(new vyn::ie::DexLine2D);
}
inline void addItems(vyn::ie::DexVerticalAlignment& part, int count) {
  for (int i = 0; i < count; ++i)
    part.addLongSection(new vyn::ie::DexLongSection(vyn::ie::DexLongSection::LEVEL_POINT));
}
inline void addItems(vyn::ie::DexCrossSectionSet& part, int count) {
  for (int i = 0; i < count; ++i)
    part.addCrossSection(new vyn::ie::DexCrossSection(nullptr));
}

inline int itemsOf(const vyn::ie::DexHorizontalAlignment& part) {
  return part.getNumberOfSegments();
}
inline int itemsOf(const vyn::ie::DexVerticalAlignment& part) {
  return part.getNumberOfLongSections();
}
inline int itemsOf(const vyn::ie::DexCrossSectionSet& part) {
  return part.getNumberOfCrossSections();
}

template <class Part>
Part* makePart(const CVynStringT<wchar_t>& name, int count) {
  Part* const part = [] {
    if constexpr (std::is_same_v<Part, vyn::ie::DexCrossSectionSet>)
      return new Part(false);
    else
      return new Part;
  }();
  part->setName(name);
  addItems(*part, count);
  return part;
}

}  // namespace dex_test_roads
