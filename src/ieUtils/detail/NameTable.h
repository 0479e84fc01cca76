#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// A table from names to values for a job's million points: the entries in the order filed, and an open
// addressing index of 8 bytes a slot beside them (part of the hash and the entry's number), so that a
// probe touches one slot, then the entry and the name's characters once. The names are views: what they
// look at must outlive the table. Entries are never removed.
namespace vyn::ie::utils::detail {

template <class Value>
class NameTable {
 public:
  explicit NameTable(std::size_t expected = 0) {
    entries_.reserve(expected);
    rebuild(expected);
  }

  // The value filed under name, or null.
  const Value* find(std::wstring_view name) const {
    const Slot slot = slots_[probe(name, hashOf(name))];
    return slot.entry == 0 ? nullptr : &entries_[slot.entry - 1].value;
  }

  // Files value under name unless the name is there: the value filed and whether it was added.
  std::pair<Value*, bool> tryEmplace(std::wstring_view name, const Value& value) {
    if ((entries_.size() + 1) * 4 > slots_.size() * 3) rebuild(slots_.size());
    const std::uint32_t hash = hashOf(name);
    Slot& slot = slots_[probe(name, hash)];
    if (slot.entry != 0) return {&entries_[slot.entry - 1].value, false};
    entries_.push_back({name, value});
    slot = {hash, static_cast<std::uint32_t>(entries_.size())};
    return {&entries_.back().value, true};
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // the entry's number from 1; 0 for a free slot
  };
  struct Entry {
    std::wstring_view name;
    Value value;
  };

  static std::uint32_t hashOf(std::wstring_view name) {
    return static_cast<std::uint32_t>(std::hash<std::wstring_view>{}(name));
  }

  // The slot of name, or the free slot where it would go.
  std::size_t probe(std::wstring_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.entry == 0 || (slot.hash == hash && entries_[slot.entry - 1].name == name)) return i;
    }
  }

  // An index of at least twice the room of expected entries (a power of two) over the entries.
  void rebuild(std::size_t expected) {
    std::size_t size = 16;
    while (size < expected * 2)
      size *= 2;
    slots_.assign(size, Slot{});
    const std::size_t mask = size - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      const std::uint32_t hash = hashOf(entries_[e].name);
      std::size_t i = hash & mask;
      while (slots_[i].entry != 0)
        i = (i + 1) & mask;
      slots_[i] = {hash, static_cast<std::uint32_t>(e + 1)};
    }
  }

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
};

}  // namespace vyn::ie::utils::detail
