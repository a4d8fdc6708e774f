// One gem of the bag: its picture, level and bonus and, when the bag was opened from a katana's
// detail, the button that sockets the gem into that katana.
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class GemDetailPanel : public Panel {
 public:
  // The bag container is hidden after a socketing.
  GemDetailPanel(DungeonShared& shared, const engine::Handle<engine::Layer>& bagContainer)
      : shared_(shared), bagContainer_(bagContainer) {}
  // Opens the gem's detail on a new layer, with the socket button when a katana is named. Nothing
  // opens (one log line) when the gem's record cannot be read.
  void show(const std::string& katanaId, const std::string& gemId);
  // The socket button: the gem it names goes into the selected katana, which fights with the new
  // values from the next wave on; then the katana's detail is built again.
  PressResult press(engine::Button& button) override;

 private:
  // False, with one log line and nothing changed, when the katana or the gem cannot be read.
  bool socket(const std::string& katanaId, const std::string& gemId);

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& bagContainer_;
};

}  // namespace dungeon
