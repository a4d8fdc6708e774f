// The desktop program's stubs of SDL, SDL_ttf and Xlib (platform/desktop/display_functions.h) bind
// at their first call; a name that its library lacks would end the program at that call, so each
// must be found now.
#include <gtest/gtest.h>

#include "engine/core/late_library.h"

TEST(DisplayFunctions, EveryStubbedFunctionIsFoundInItsLibrary) {
#define TG_DISPLAY_FUNCTION(library, name) \
  EXPECT_NE(engine::lateFunction(engine::LateLibrary::library, #name), nullptr) << #name;
#include "platform/desktop/display_functions.h"
#undef TG_DISPLAY_FUNCTION
}
