// The dungeon's language panel: a column of flags, one per other language; a chosen language
// builds the dungeon anew in it.
#pragma once

#include "engine/core/scene.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class LanguagePanel : public Panel {
 public:
  // container is the scene's language container, kept for the scene's whole life.
  LanguagePanel(DungeonShared& shared, const engine::Handle<engine::Layer>& container)
      : shared_(shared), container_(container) {}
  // Builds the flags the first time, and shows them again afterwards.
  void open() override;
  // The settings' language button opens the panel; a flag (named by its language id) switches.
  PressResult press(engine::Button& button) override;

 private:
  void build(engine::Layer& container);
  void choose(const engine::Button& flag);

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& container_;
};

}  // namespace dungeon
