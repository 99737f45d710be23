#pragma once
// The twenty animals of the contact book: the roster order, each kind's slot
// on its page, its call timings and the order of its per-frame steps.
#include <array>
#include <string_view>

namespace toy {

enum class Column { left, right };

struct AnimalKind {
  const char* name;    // object name and roster entry
  const char* sprite;
  const char* voice;
  int page;            // 1 to 3
  Column column;
  int row;             // 0 to 3
  int ring_delay;      // frames from the tap until it starts to grow
  int voice_gap;       // frames between the voice and its repeat, and the repeat and the end
  bool exit_first;     // steps run exit, approach, slide-in instead of slide-in, approach, exit
};

inline constexpr std::array<AnimalKind, 20> kAnimalKinds = {{
    {"horse", "spr_horse", "snd_horse", 1, Column::left, 0, 30, 75, false},
    {"cat", "spr_cat", "snd_cat", 1, Column::left, 1, 30, 80, false},
    {"baran", "spr_baran", "snd_baran", 1, Column::left, 2, 30, 60, false},
    {"goat", "spr_goat", "snd_goat", 1, Column::left, 3, 40, 105, false},
    {"dog", "spr_dog", "snd_dog", 1, Column::right, 0, 30, 60, false},
    {"ytka", "spr_ytka", "snd_ytka", 1, Column::right, 1, 30, 90, true},
    {"petyx", "spr_petyx", "snd_petyx", 1, Column::right, 2, 30, 75, false},
    {"mouse", "spr_mouse", "snd_mouse", 1, Column::right, 3, 40, 80, true},
    {"cow", "spr_cow", "snd_cow", 2, Column::left, 0, 30, 60, false},
    {"snake", "spr_snake", "snd_snake", 2, Column::left, 1, 30, 85, false},
    {"belka", "spr_belka", "snd_belka", 2, Column::left, 2, 30, 90, false},
    {"lion", "spr_lion", "snd_lion", 2, Column::left, 3, 40, 90, false},
    {"panda", "spr_panda", "snd_panda", 2, Column::right, 0, 30, 85, false},
    {"monkey", "spr_monkey", "snd_monkey", 2, Column::right, 1, 30, 60, true},
    {"penguin", "spr_penguin", "snd_penguin", 2, Column::right, 2, 30, 80, false},
    {"hen", "spr_hen", "snd_hen", 2, Column::right, 3, 40, 90, true},
    {"pig", "spr_pig", "snd_pig", 3, Column::left, 0, 30, 130, false},
    {"parrot", "spr_parrot", "snd_parrot", 3, Column::left, 1, 30, 65, false},
    {"tiger", "spr_tiger", "snd_tiger", 3, Column::right, 0, 30, 140, false},
    {"elephant", "spr_elephant", "snd_elephant", 3, Column::right, 1, 30, 95, true},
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

// nullptr for a name that is no animal.
const AnimalKind* find_animal_kind(std::string_view name);

}  // namespace toy
