// The settings panel: the music, sound and floating-number switches, and the entries to the
// language, help, rating, the maker's other games and a new game.
#pragma once

#include "engine/core/scene.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class SettingsPanel : public Panel {
 public:
  // container is the scene's settings container; the two flags are the scene's, read by combat.
  SettingsPanel(DungeonShared& shared, const engine::Handle<engine::Layer>& container, bool& showDamageText,
                bool& showCoinText)
      : shared_(shared),
        container_(container),
        showDamageText_(showDamageText),
        showCoinText_(showCoinText) {}
  // Builds the panel in its container and shows it.
  void open() override;
  // The four switches: music, sound, damage numbers, coin numbers.
  PressResult press(engine::Button& button) override;

 private:
  engine::Button& addButton(engine::Layer& panel, const std::string& picture, int tag);
  // An entry that opens a settings page of its own (the options, the desktop), x of W across.
  void addPageEntry(engine::Layer& panel, int tag, const char* textKey, float x);
  void switchMusic(engine::Button& button);
  void switchSound(engine::Button& button);
  // A floating-number switch: the button is dimmed while its numbers are off.
  void switchNumbers(engine::Button& button, bool& shown, void (*toggleStored)());

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& container_;
  bool& showDamageText_;
  bool& showCoinText_;
};

}  // namespace dungeon
