// Gamepads through SDL's game-controller layer: pads are opened as they are plugged in and closed
// as they go, and their buttons and left stick become the stage's pad input.
#pragma once

union SDL_Event;

namespace engine {

class Stage;

// Starts SDL's game-controller layer (its mapping database names the buttons of any pad it knows);
// false with a log line when it cannot, and the game plays on without pads.
bool startPads();
// Takes a controller event (a pad plugged in or out, a button, an axis); false for any other.
bool handlePadEvent(const SDL_Event& event, Stage& stage);
// The value the stage is given for a raw stick reading: 0 inside the dead zone, in steps of 0.05.
float stickValue(int raw);

}  // namespace engine
