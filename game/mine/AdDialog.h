// The advertisement offer of the mine: watch one for a full energy bar, or, opened from the ad-refresh
// button, for a new set of rocks. Its buttons report to the scene, which routes their tags here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/ui/button.h"

class AdDialog {
 public:
  using ButtonMaker = std::function<std::shared_ptr<engine::Button>(const std::string& picture)>;
  // The two rewards, granted once the advertisement was asked for.
  struct Rewards {
    std::function<void()> refillEnergy;
    std::function<void()> refreshRocks;
  };

  enum Tag { kTagOpen = 6, kTagClose = 7, kTagRefreshRocks = 8, kTagRefillEnergy = 9 };
  static constexpr const char* kName = "laAdCf";
  // The pressed button of this name offers the rocks; every other offers the energy.
  static constexpr const char* kRefreshOfferName = "rf";
  static constexpr const char* kEnergyOfferName = "rfe";

  AdDialog(engine::Node& scene, ButtonMaker makeButton, Rewards rewards);
  // True when the button's tag is the dialog's.
  bool press(engine::Button& button);

 private:
  void open(engine::Button& pressed);
  void watchAd();
  engine::Button& addButton(engine::Node& dialog, const char* picture, float height, int tag);
  static void addButtonText(engine::Button& button, const std::string& text, float widthShare);

  engine::Node& scene_;
  ButtonMaker makeButton_;
  Rewards rewards_;
};
