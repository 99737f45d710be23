#pragma once
// The twenty animals of the contact book in roster order, with their call
// timings and the order of their per-frame steps. Where an animal stands in
// the book follows from its place in the roster (slot_of_entry).
#include <array>
#include <cstddef>
#include <string_view>

namespace toy {

enum class Column { left, right };

struct AnimalKind {
  const char* name;    // object name and roster entry
  const char* sprite;
  const char* voice;
  int ring_delay;      // frames from the tap until it starts to grow
  int voice_gap;       // frames between the voice and its repeat, and the repeat and the end
  bool exit_first;     // steps run exit, approach, slide-in instead of slide-in, approach, exit
};

inline constexpr std::array<AnimalKind, 20> kAnimalKinds = {{
    {"horse", "spr_horse", "snd_horse", 30, 75, false},
    {"cat", "spr_cat", "snd_cat", 30, 80, false},
    {"baran", "spr_baran", "snd_baran", 30, 60, false},
    {"goat", "spr_goat", "snd_goat", 40, 105, false},
    {"dog", "spr_dog", "snd_dog", 30, 60, false},
    {"ytka", "spr_ytka", "snd_ytka", 30, 90, true},
    {"petyx", "spr_petyx", "snd_petyx", 30, 75, false},
    {"mouse", "spr_mouse", "snd_mouse", 40, 80, true},
    {"cow", "spr_cow", "snd_cow", 30, 60, false},
    {"snake", "spr_snake", "snd_snake", 30, 85, false},
    {"belka", "spr_belka", "snd_belka", 30, 90, false},
    {"lion", "spr_lion", "snd_lion", 40, 90, false},
    {"panda", "spr_panda", "snd_panda", 30, 85, false},
    {"monkey", "spr_monkey", "snd_monkey", 30, 60, true},
    {"penguin", "spr_penguin", "snd_penguin", 30, 80, false},
    {"hen", "spr_hen", "snd_hen", 40, 90, true},
    {"pig", "spr_pig", "snd_pig", 30, 130, false},
    {"parrot", "spr_parrot", "snd_parrot", 30, 65, false},
    {"tiger", "spr_tiger", "snd_tiger", 30, 140, false},
    {"elephant", "spr_elephant", "snd_elephant", 30, 95, true},
}};

// Page geometry: x positions by column, y by row.
struct ColumnPlaces {
  double entry_x;
  double rest_x;
  double exit_x;
};
inline constexpr ColumnPlaces kLeftColumn{800, 140, -200};
inline constexpr ColumnPlaces kRightColumn{1092, 432, -492};
inline constexpr std::array<double, 4> kRowY = {220, 402, 584, 766};

inline const ColumnPlaces& places_of(Column c) { return c == Column::left ? kLeftColumn : kRightColumn; }

// Where a roster entry stands: entries 0-7 fill page 1, 8-15 page 2 and
// 16-19 page 3, each page down its left column, then down its right.
struct Slot {
  int page;  // 1 to 3
  Column column;
  int row;  // 0 to 3
};
Slot slot_of_entry(size_t roster_index);
// The slot of a kind in the fixed roster order.
Slot slot_of(const AnimalKind& kind);

// The first animal of page 1 brings the book's close button with it, each
// time it is created.
inline bool brings_close_button(const AnimalKind& kind) { return &kind == &kAnimalKinds.front(); }

// nullptr for a name that is no animal.
const AnimalKind* find_animal_kind(std::string_view name);

}  // namespace toy
