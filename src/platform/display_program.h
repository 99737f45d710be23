#pragma once
// The part of the program that draws: the window, the report and headless
// runs with screenshots, everything that needs SDL and a display. On Linux
// it is a module of its own (toyphone-window.so) beside the program or
// where the install puts it, so that the program, which runs headless runs
// without pictures itself, links no window, sound or picture library.
// Nothing passes between the two but the command line: each holds its own
// copy of the game.

namespace toy {

// The module's one entry, the program's main() for what it draws.
extern "C" {
using DisplayMain = int (*)(int argc, char** argv);
}
constexpr const char* kDisplayMainName = "toyphone_display_main";
constexpr const char* kDisplayModuleName = "toyphone-window.so";

// Opens the module and hands it the command line; its exit status, or 1
// after saying where it looked when it cannot be opened.
int run_display_program(int argc, char** argv);

}  // namespace toy
