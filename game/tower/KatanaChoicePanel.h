// The tower's first panel: the owned katanas on shelves, the chosen one framed with its hit points
// and damage beside, and the start button. Katanas whose records cannot be read are left out; with
// none left the panel says so, and the back arrow is the way out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/tower/TowerRun.h"

namespace tower {

class KatanaChoicePanel {
 public:
  static constexpr const char* kListName = "svChoseKata";

  explicit KatanaChoicePanel(TowerRun& run) : run_(run) {}

  void build(engine::Node& parent);
  bool isShown() const { return layer_ && layer_->isVisible(); }
  void hide();
  // Tag 3: frames the pressed katana and shows its numbers.
  void select(const engine::Button& sender);
  // The chosen katana's record, split; empty when no katana can be chosen.
  const std::optional<KatanaRecord>& chosenRecord() const { return chosen_; }

  // The owned katanas whose records can be fought with, in owning order (one log line for each other).
  static std::vector<KatanaRecord> readableKatanas();

 private:
  void addRow(engine::ScrollView& rows, const KatanaRecord& katana, engine::Vec2 centre, float width);
  void showNumbers(const KatanaRecord& katana);
  void sayNoKatana();

  TowerRun& run_;
  engine::Handle<engine::Layer> layer_;
  engine::Handle<engine::Sprite> frame_;
  engine::Handle<engine::Label> numbers_;
  std::vector<KatanaRecord> katanas_;
  std::optional<KatanaRecord> chosen_;
};

}  // namespace tower
