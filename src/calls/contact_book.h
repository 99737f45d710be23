#pragma once
// The contact book's operations, shared by the call button, the next and
// close buttons and the animals.
#include <string_view>
#include <vector>

namespace toy {

class World;
class Animal;

// The roster in its fixed order; the controller makes it anew on every entry
// to the main screen.
std::vector<std::string> make_roster();

// Creates page p's animals at their entry points, down the left column then
// down the right; pages 2 and 3 first send the previous page away.
void show_page(World& world, int page);
// Sends every animal of page p on screen off to the left.
void remove_animals(World& world, int page);
// Removes at once, without slide or sound, every animal of the shown page
// other than `kind`.
void drop_others(World& world, std::string_view kind);
// An animal's close-down: the animals leave, the main controls come back.
void close_book(World& world);
// The end of a call left to run.
void call_done(World& world);

void show_main_controls(World& world, bool visible);
void create_close_button(World& world);
// Every close button moves to the bottom and becomes the hang-up button.
void make_close_buttons_hang_up(World& world);
void remove_book_buttons(World& world);

}  // namespace toy
