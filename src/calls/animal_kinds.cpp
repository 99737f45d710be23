#include "calls/animal_kinds.h"

namespace toy {

const AnimalKind* find_animal_kind(std::string_view name) {
  for (const AnimalKind& k : kAnimalKinds)
    if (name == k.name) return &k;
  return nullptr;
}

}  // namespace toy
