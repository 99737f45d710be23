#include "support/small_stack.h"

#include <pthread.h>

namespace toy::testing {

namespace {

void* run_body(void* body) {
  (*static_cast<const std::function<void()>*>(body))();
  return nullptr;
}

}  // namespace

bool run_on_stack_of(size_t bytes, const std::function<void()>& body) {
  // std::thread cannot be told its stack size; POSIX threads can, also on
  // Windows (mingw's winpthreads).
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t thread;
  const bool made = pthread_attr_setstacksize(&attr, bytes) == 0 &&
                    pthread_create(&thread, &attr, &run_body, const_cast<std::function<void()>*>(&body)) == 0;
  pthread_attr_destroy(&attr);
  if (made) pthread_join(thread, nullptr);
  return made;
}

}  // namespace toy::testing
