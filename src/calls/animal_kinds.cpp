/*
 * Turns a roster index or an entry's address into its place in the book, and a name into its
 * entry.
 */
#include "calls/animal_kinds.h"

namespace toy {

Slot slot_of_entry(size_t i) {
  const int page = i < 8 ? 1 : i < 16 ? 2 : 3;
  const size_t first = page == 1 ? 0 : page == 2 ? 8 : 16;
  const size_t per_column = page == 3 ? 2 : 4;
  const size_t pos = i - first;
  // Entry 18 is at position 2 of page 3, so it stands in the right column, row 0.
  return Slot{page, pos < per_column ? Column::left : Column::right, static_cast<int>(pos % per_column)};
}

// The index is a pointer difference, so kind must be an element of kAnimalKinds, not a copy.
Slot slot_of(const AnimalKind& kind) { return slot_of_entry(static_cast<size_t>(&kind - kAnimalKinds.data())); }

const AnimalKind* find_animal_kind(std::string_view name) {
  for (const AnimalKind& k : kAnimalKinds)
    if (name == k.name) return &k;
  return nullptr;
}

}  // namespace toy
