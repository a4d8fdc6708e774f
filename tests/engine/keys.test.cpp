/*
 * Checks that keyNameOf turns SDL keycodes into names that isKeyName accepts, and that keys and
 * strings outside that set are refused.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/gfx/sdl_window.h"

using namespace engine;

namespace {

TEST(KeyNames, EverySdlKeyTheGameNamesIsAKeyNameScriptsAccept) {
  struct Case {
    int keycode;
    const char* name;
  };
  for (Case c :
       {Case{SDLK_a, "a"}, Case{SDLK_p, "p"}, Case{SDLK_z, "z"}, Case{SDLK_0, "0"}, Case{SDLK_3, "3"},
        Case{SDLK_SPACE, "space"}, Case{SDLK_RETURN, "enter"}, Case{SDLK_KP_ENTER, "enter"},
        Case{SDLK_ESCAPE, "escape"}, Case{SDLK_TAB, "tab"}, Case{SDLK_F1, "f1"}, Case{SDLK_F11, "f11"},
        Case{SDLK_F12, "f12"}, Case{SDLK_LEFT, "left"}, Case{SDLK_DOWN, "down"}}) {
    EXPECT_EQ(keyNameOf(c.keycode), c.name);
    EXPECT_TRUE(isKeyName(c.name)) << c.name;
  }
  for (int unnamed : {SDLK_LSHIFT, SDLK_F13, SDLK_HOME, SDLK_KP_1})
    EXPECT_EQ(keyNameOf(unnamed), "") << unnamed;
  // The match is exact: upper case, a padded number such as f011 and two letters together all
  // fail, and function keys stop at f12.
  for (const char* not_a_key : {"", "A", "f0", "f13", "f011", "back", "home", "ab", "-"})
    EXPECT_FALSE(isKeyName(not_a_key)) << not_a_key;
}

}  // namespace
