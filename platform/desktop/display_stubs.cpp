// Binds a stub of display_functions.h (display_stubs.S) to its library's function at its first call.
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "engine/core/late_library.h"
#include "platform/desktop/display_library_ids.h"

static_assert(static_cast<int>(engine::LateLibrary::Sdl) == TG_LATE_ID_Sdl);
static_assert(static_cast<int>(engine::LateLibrary::Ttf) == TG_LATE_ID_Ttf);
static_assert(static_cast<int>(engine::LateLibrary::X11) == TG_LATE_ID_X11);

namespace {

// As the assembly lays it out.
struct StubEntry {
  void** slot;
  const char* name;
  std::uint64_t library;
};

}  // namespace

// The function's address, kept in its slot for the calls after; a library or function that cannot
// be found ends the program with a line saying which (a call cannot go on without it).
extern "C" __attribute__((visibility("hidden"))) void* tg_bind_display_function(const StubEntry* entry) {
  void* function = engine::lateFunction(static_cast<engine::LateLibrary>(entry->library), entry->name);
  if (!function) {
    std::cerr << "tamahagane: cannot go on without " << entry->name << " (see the line above)\n";
    std::_Exit(EXIT_FAILURE);
  }
  __atomic_store_n(entry->slot, function, __ATOMIC_RELEASE);
  return function;
}
