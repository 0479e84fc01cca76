#pragma once

// Road parts of the scripted road plug-in's files, shared with the tests that build what it writes:
// a part is a name and a count of items (line elements, long sections or cross sections).

#include <type_traits>

#include "ieObjects/IECrossSections.h"
#include "ieObjects/IEHorizontalAlignment.h"
#include "ieObjects/IEHorizontalElements.h"
#include "ieObjects/IEVerticalAlignment.h"

namespace dex_test_roads {

template <class Part>
int itemsOf(const Part& part) {
  if constexpr (std::is_same_v<Part, vyn::ie::DexHorizontalAlignment>)
    return part.getNumberOfSegments();
  else if constexpr (std::is_same_v<Part, vyn::ie::DexVerticalAlignment>)
    return part.getNumberOfLongSections();
  else
    return part.getNumberOfCrossSections();
}

template <class Part>
Part* makePart(const CVynStringT<wchar_t>& name, int count) {
  Part* part = nullptr;
  if constexpr (std::is_same_v<Part, vyn::ie::DexCrossSectionSet>)
    part = new Part(false);
  else
    part = new Part;
  part->setName(name);
  for (int i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<Part, vyn::ie::DexHorizontalAlignment>)
      part->addSegment(new vyn::ie::DexLine2D);
    else if constexpr (std::is_same_v<Part, vyn::ie::DexVerticalAlignment>)
      part->addLongSection(new vyn::ie::DexLongSection(vyn::ie::DexLongSection::LEVEL_POINT));
    else
      part->addCrossSection(new vyn::ie::DexCrossSection(nullptr));
  }
  return part;
}

}  // namespace dex_test_roads
