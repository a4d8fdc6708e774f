// The application object the platform drives: surface attributes, the launch hook, the
// background and foreground hooks, and the news that saving fails.
#pragma once

#include "engine/core/view.h"

namespace engine {

class Application {
 public:
  virtual ~Application() = default;
  // Asked before the view exists.
  virtual SurfaceAttributes surfaceAttributes() const { return {}; }
  // Called once at launch; sets up the view and runs the first scene.
  virtual bool launched() = 0;
  virtual void enteredBackground() = 0;
  virtual void enteredForeground() = 0;
  // Called once when the store stops taking writes (a full disk), so the player can be told.
  virtual void savingFailed() {}
};

}  // namespace engine
