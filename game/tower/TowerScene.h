// The tower: one chosen katana against a boss per level, moved by dragging or the arrow keys and
// striking with the hit button or Space; left by its buttons and the back key.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/services/Screens.h"
#include "game/tower/BossSchedule.h"
#include "game/tower/KatanaChoicePanel.h"
#include "game/tower/KatanaControls.h"
#include "game/tower/KatanaMovement.h"
#include "game/tower/TowerCombat.h"
#include "game/tower/TowerEndPanel.h"
#include "game/tower/TowerRun.h"

class TowerScene : public engine::Layer {
 public:
  TowerScene();
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<TowerScene> create();
  bool init();

  void buttonPressed(engine::Button& sender, engine::TouchPhase eventType);
  void onKeyReleased(engine::Key key);
  void onKeyboard(const engine::KeyEvent& key);
  bool onPad(const engine::PadEvent& pad);
  bool onContactBegin(const engine::Contact& contact) { return combat_.onContactBegin(contact); }

 private:
  void buildScene();
  void buildLabels();
  void startRun();
  void resumeRun();
  void openHelp();
  void openEndPanel();
  void leaveWithCoins(Screen screen, engine::Transition transition);

  tower::TowerRun run_;
  tower::BossSchedule bosses_{run_};
  tower::KatanaMovement movement_{run_};
  tower::KatanaControls controls_{run_, movement_};
  tower::KatanaChoicePanel choice_{run_};
  tower::TowerEndPanel endPanel_{run_};
  tower::TowerCombat combat_;
};
