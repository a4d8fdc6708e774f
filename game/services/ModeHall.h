// What the mine and the tower show until their own play is built: their hall, and the ways back to
// the dungeon (the back arrow and the back key).
#pragma once

#include "engine/core/scene.h"
#include "engine/ui/button.h"

class ModeHall : public engine::Layer {
 public:
  struct BackArrow {
    int tag;
    float heightFraction;  // of H
  };

  void buttonPressed(engine::Button& sender, engine::TouchPhase eventType);
  void onKeyReleased(engine::Key key);

 protected:
  explicit ModeHall(BackArrow back) : back_(back) {}
  bool init();
  void buildScene();
  void backToDungeon();

  float W = 0, H = 0;

 private:
  BackArrow back_;
};
