#pragma once

#include <cstddef>
#include <cstdint>

#include "hostlibs/VynLogging.h"

// Access by index or kind that writes an error-log record when the index or kind is outside its
// range: the rule of the report, scanning and imaging records, which answer a neutral value or the
// first entry instead and go on.
namespace vyn::ie::detail {

// Where a record comes from: the source tag and the line the library documents for it.
struct LogPlace {
  const wchar_t* source;
  int line;
};

inline void logAt(const LogPlace& place) {
  vyn_logging::vyn_err_log(place.source, place.line);
}

// True when index addresses one of count entries; otherwise writes the record of place.
inline bool isInRangeOrLog(std::int64_t index, std::size_t count, const LogPlace& place) {
  if (index >= 0 && static_cast<std::size_t>(index) < count) return true;
  logAt(place);
  return false;
}

// The entry at index of a list of values, or a default-constructed one shared by every such call (a
// caller can read it but never change it), with the record of place.
template <class List>
const typename List::value_type& entryOrEmpty(const List& list, int index, const LogPlace& place) {
  static const typename List::value_type empty{};
  return isInRangeOrLog(index, list.size(), place) ? list[static_cast<std::size_t>(index)] : empty;
}

// The item at index of an owning list (DexOwningList), or null with the record of place.
template <class OwningList>
auto* itemOrNull(OwningList& list, int index, const LogPlace& place) {
  auto* const item = list.at(index);
  if (item == nullptr) logAt(place);
  return item;
}

// The value of kind in a typed array (DexTypedArray), or its neutral value with the record of place.
template <class TypedArray>
const typename TypedArray::value_type& valueOrNeutral(const TypedArray& values, std::int64_t kind,
                                                      const LogPlace& place) {
  if (!TypedArray::contains(kind)) logAt(place);
  return values.get(kind);
}

// The value of kind in a typed array, or the value of its first kind with the record of place.
template <class TypedArray>
const typename TypedArray::value_type& valueOrFirst(const TypedArray& values, std::int64_t kind,
                                                    const LogPlace& place) {
  if (TypedArray::contains(kind)) return values.get(kind);
  logAt(place);
  return values.get(0);
}

}  // namespace vyn::ie::detail
