// The application object the engine drives: the launch hook sets up the view and runs the title.
#pragma once

#include "engine/core/application.h"

class GameApp : public engine::Application {
 public:
  engine::SurfaceAttributes surfaceAttributes() const override;
  bool launched() override;
  void enteredBackground() override;
  void enteredForeground() override;
  void savingFailed() override;

  // The content scale factor the launch hook picks for a screen this many pixels high.
  static float contentScaleForScreenHeight(float pixels);
};
