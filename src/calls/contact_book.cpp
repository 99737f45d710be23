#include "calls/contact_book.h"

#include "calls/animal.h"
#include "calls/animal_kinds.h"
#include "calls/book_buttons.h"
#include "common/shared_flags.h"
#include "engine/world.h"
#include "phone/main_input.h"
#include "phone/nota_button.h"
#include "phone/play_button.h"

namespace toy {

namespace {

int page_of_entry(size_t i) { return slot_of_entry(i).page; }

// Runs `f` on every live object of each of the types, type by type.
template <class... Types, class F>
void for_each_of(World& world, F&& f) {
  (..., [&] {
    for (Types* o : world.all_of<Types>()) f(*o);
  }());
}

const AnimalKind* kind_of_entry(const World& world, size_t i) {
  const auto& roster = shared_flags(world).animals;
  return i < roster.size() ? find_animal_kind(roster[i]) : nullptr;
}

}  // namespace

std::vector<std::string> make_roster() {
  std::vector<std::string> roster;
  for (const AnimalKind& k : kAnimalKinds) roster.emplace_back(k.name);
  return roster;
}

void show_page(World& world, int page) {
  if (page < 1 || page > 3) return;
  if (page > 1) remove_animals(world, page - 1);
  const size_t n = shared_flags(world).animals.size();
  // Layout order: the roster lists each page's left column first.
  for (size_t i = 0; i < n; ++i) {
    if (page_of_entry(i) != page) continue;
    const AnimalKind* kind = kind_of_entry(world, i);
    if (!kind) continue;
    const Slot slot = slot_of_entry(i);
    world.create<Animal>(places_of(slot.column).entry_x, kRowY[size_t(slot.row)], *kind, slot);
  }
}

void remove_animals(World& world, int page) {
  if (page < 1 || page > 3) return;
  for (Animal* a : world.all_of<Animal>())
    for (size_t i = 0; i < shared_flags(world).animals.size(); ++i)
      if (page_of_entry(i) == page && shared_flags(world).animals[i] == a->kind().name) a->leave();
}

void drop_others(World& world, std::string_view kind) {
  const int page = shared_flags(world).animals_part;
  const auto& roster = shared_flags(world).animals;
  for (size_t i = 0; i < roster.size(); ++i) {
    if (page_of_entry(i) != page || roster[i] == kind) continue;
    for (Animal* a : world.all_of<Animal>())
      if (a->kind().name == roster[i]) a->destroy();
  }
}

void show_main_controls(World& world, bool visible) {
  for_each_of<PlayButton, NotaButton, CallButton>(world, [visible](Object& o) { o.visible = visible; });
}

void remove_book_buttons(World& world) {
  for_each_of<NextButton, CloseCallButton>(world, [](Object& o) { o.destroy(); });
}

void close_book(World& world) {
  SharedFlags& f = shared_flags(world);
  // A press in this frame is swallowed like those while the animals leave:
  // a tap on an animal now would place a call after the book has closed.
  world.input().clear_primary();
  f.answerNo_Pressed = 1;
  // All of them: the animals of a page turned after Back have no close-down
  // of their own and would stay behind without buttons.
  for (Animal* a : world.all_of<Animal>()) a->leave();
  show_main_controls(world, true);
  remove_book_buttons(world);
  world.stop_all_sounds();
  f.start_call = 0;
  set_main_input(world, &SharedFlags::canclick, 1);
}

void call_done(World& world) {
  show_main_controls(world, true);
  remove_book_buttons(world);
  shared_flags(world).start_call = 0;
}

void create_close_button(World& world) {
  const double w = world.assets().require_sprite(CloseCallButton::kSprite).width;
  world.create<CloseCallButton>(world.room_width() - w + 40, 70);
}

void make_close_buttons_hang_up(World& world) {
  const auto closers = world.all_of<CloseCallButton>();
  for (CloseCallButton* c : closers) c->become_hang_up();
  if (!closers.empty())
    for (NextButton* n : world.all_of<NextButton>()) n->destroy();
}

}  // namespace toy
