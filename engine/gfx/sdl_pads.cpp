/*
 * Turns SDL's game-controller events into the stage's pad input. After startPads has brought up
 * the subsystem, handlePadEvent takes the events: plugging in or out opens or closes a pad and
 * keeps the map of open pads in step, while buttons and left-stick motion go on to the stage as
 * PadEvents. The last stick values are one pair shared by all pads, so an axis event reaches the
 * stage only when its rounded value differs from the last one sent.
 */
#include "engine/gfx/sdl_pads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/stage.h"

namespace engine {
namespace {

constexpr float kDeadZone = 0.25f, kStep = 0.05f;

// The open pads by their instance id, and the last stick values given to the stage.
std::map<SDL_JoystickID, SDL_GameController*>& openPads() {
  static std::map<SDL_JoystickID, SDL_GameController*> pads;
  return pads;
}
float lastAxis[2] = {0, 0};

std::string padButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "right";
    default: {
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
      // A button that isPadButtonName does not accept becomes an empty name, which handlePadEvent
      // takes without telling the stage.
      return name && isPadButtonName(name) ? name : "";
    }
  }
}

void plugIn(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    logLine(LogLevel::Warning, "pad", std::string("cannot open the gamepad: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts the opens of a pad and returns the same handle for each, so the close here gives
  // back only the extra open and the pad in the map stays usable.
  if (!openPads().emplace(id, pad).second) {
    SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start twice
    return;
  }
  const char* name = SDL_GameControllerName(pad);
  logLine(LogLevel::Info, "pad", std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void unplug(SDL_JoystickID id) {
  auto it = openPads().find(id);
  if (it == openPads().end()) return;
  SDL_GameControllerClose(it->second);
  openPads().erase(it);
  logLine(LogLevel::Info, "pad", "gamepad disconnected");
}

}  // namespace

bool startPads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  logLine(LogLevel::Warning, "pad", std::string("gamepads are not available: ") + SDL_GetError());
  return false;
}

float stickValue(int raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
  float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::fabs(value) < kDeadZone) return 0;
  // Raw 16384 is about 0.50002, which rounds to step 10 and gives 0.5. The coarse steps also
  // swallow jitter, since equal results are not sent again.
  return std::round(value / kStep) * kStep;
}

bool handlePadEvent(const SDL_Event& e, Stage& stage) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but in the removal event below it is the instance id, the
      // key of the map.
      plugIn(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      unplug(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::string name = padButtonName(e.cbutton.button);
      if (!name.empty())
        stage.pad(PadEvent{PadEvent::Kind::Button, name, e.type == SDL_CONTROLLERBUTTONDOWN, 0});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int axis = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? 0
                 : e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1
                                                             : -1;
      if (axis < 0) return true;
      float value = stickValue(e.caxis.value);
      if (value == lastAxis[axis]) return true;
      lastAxis[axis] = value;
      stage.pad(PadEvent{PadEvent::Kind::Axis, axis == 0 ? "leftx" : "lefty", true, value});
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
