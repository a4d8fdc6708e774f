// What the tower's parts share: the screen, the tags and names every part knows, and one run's
// numbers, flags and the nodes several parts touch.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/rules/Dice.h"
#include "game/rules/KatanaRecord.h"
#include "game/save/RecordFields.h"

namespace tower {

// Button and node tags. The hit button's tag is its state: ready, or cooling down.
enum Tag {
  kBackWithCoins = 0,
  kChooseKatana = 3,
  kStartRun = 4,
  kResume = 5,
  kBackArrow = 6,
  kPlayAgain = 7,
  kHitReady = 8,
  kHitCooling = 0,
  kHelp = 9,
  kHelpPicture = 10,
  kFireballTag = 33,
  kKatanaTag = 55,
  kBossTag = 333,
};

inline constexpr const char* kKatanaName = "btMainKata";
inline constexpr const char* kHitButtonName = "btHit";
inline constexpr const char* kChargeBarName = "kataBar";
inline constexpr const char* kHitBarName = "hpBar";
inline constexpr const char* kEndLayerName = "laEnd";
inline constexpr const char* kHelpName = "laHelp";
inline constexpr const char* kUnusedLayerName = "111";
inline constexpr const char* kLogTag = "TowerScene";
// The passing texts of the field over the scene's layer (the cooldown notice, the blows the katana
// takes), which a panel takes away as it opens.
inline constexpr const char* kFieldNoticeName = "fieldNotice";

// Every body of the tower tests contacts against this mask.
inline constexpr std::uint32_t kContactMask = 1;

inline constexpr engine::Color kYellow{255, 255, 0};

using ButtonMaker = std::function<std::shared_ptr<engine::Button>(const std::string& picture)>;

struct TowerRun {
  float W = 0, H = 0;
  // The scene's layer: every timer of the tower runs on it, so pausing it holds them all.
  engine::Node* layer = nullptr;
  // A button that reports to the scene's button handler.
  ButtonMaker makeButton;
  // Where the tower's draws come from; the shared dice unless a test sets others.
  Dice* dice = nullptr;
  Dice& rolls() const { return dice ? *dice : sharedDice(); }

  // The run's copy of the chosen katana's record; the stored record is never changed.
  std::optional<KatanaRecord> katana;
  int level = 1;
  int coins = 0;
  std::vector<std::string> gemsWon;  // pictures of the gems won, in order
  int enemyCounter = 0;
  // The bosses on the field; fireballs are not listed.
  std::vector<engine::Handle<engine::Node>> enemies;

  bool holding = false;
  bool attacking = false;
  bool paused = false;

  engine::Handle<engine::Layer> battleLayer;
  engine::Handle<engine::Button> katanaNode;
  engine::Handle<engine::Label> statusLabel;
  engine::Handle<engine::Label> coinLabel;
  engine::Handle<engine::Label> levelLabel;
  engine::Handle<engine::Button> helpButton;

  // The copy's current hit points; 0 before the run or when they cannot be read.
  int katanaHp() const { return katana ? katana->hp : 0; }
  // Whether a run is on and not held by the pause or end panel.
  bool isPlaying() const { return katanaNode && !paused; }
  // Holds the bosses and fireballs where they are while a panel is up, or lets them go on.
  void holdEnemies(bool hold) const {
    if (!battleLayer) return;
    for (const engine::NodePtr& node : battleLayer->children()) {
      if (node->tag() != kBossTag && node->tag() != kFireballTag) continue;
      if (hold)
        node->pause();
      else
        node->resume();
    }
  }
  void clearFieldNotices() const {
    if (!layer) return;
    while (layer->childByName(kFieldNoticeName)) layer->removeChildByName(kFieldNoticeName);
  }
  // Drops bosses that are gone; whether one is left.
  bool hasEnemies() {
    std::erase_if(enemies, [](const engine::Handle<engine::Node>& e) { return !e; });
    return !enemies.empty();
  }
};

}  // namespace tower
