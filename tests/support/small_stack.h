#pragma once
// Runs a piece of a test on a thread with a stack of a given size, so that
// a test can show that something stays within the stack a phone or the
// Windows program gives the game's thread (1 MiB, 2 MiB).
#include <cstddef>
#include <functional>

namespace toy::testing {

// Runs `body` on a new thread with a stack of `bytes` and waits for it;
// false when no such thread could be made (then `body` did not run).
bool run_on_stack_of(size_t bytes, const std::function<void()>& body);

}  // namespace toy::testing
