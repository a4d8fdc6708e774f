// The libraries of display_functions.h as numbers the stubs' assembly can carry: engine::LateLibrary's
// values (display_stubs.cpp checks that they agree).
#pragma once

#define TG_LATE_ID_Sdl 2
#define TG_LATE_ID_Ttf 3
#define TG_LATE_ID_X11 4
