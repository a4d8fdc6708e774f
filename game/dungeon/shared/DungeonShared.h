// The little state the dungeon's panels share, owned by the scene and handed to every panel: the
// visible size, the layer panels add themselves to, buttons that report to the scene's dispatcher,
// the coins, the selected katana and the floating notice.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/rules/KatanaRecord.h"

namespace dungeon {

class DungeonShared {
 public:
  float W = 0, H = 0;
  // The dungeon layer; panels are its children.
  engine::Handle<engine::Layer> scene;
  // Where every dungeon button reports: the scene's dispatcher, for as long as the scene lives.
  engine::Button::Handler reportToScene;
  // Builds the dungeon anew from the store (after a language change or a room unlock), through a
  // fade down of this many seconds.
  std::function<void(double seconds)> rebuild;
  // The katana whose detail is open, or empty.
  std::string selectedKatana;

  // Calls between panels and the scene, set where the scene builds its panels. Where a katana
  // stands on the map: the index of its entry among the placements, or nothing.
  std::function<std::optional<int>(const std::string& katanaId)> placementOf;
  // Takes the katana of the entry at index off the map and frees its slot; false (with one log line)
  // when that entry is not this katana's.
  std::function<bool(int index, const std::string& katanaId)> returnKatana;
  // Builds the detail of a katana anew.
  std::function<void(const std::string& katanaId)> showKatanaDetail;
  // Opens the gem bag to socket a gem into the katana.
  std::function<void(const std::string& katanaId)> openGemBagToSocket;
  // Gives a katana that stands on the map its rewritten record, which it fights with from the next
  // wave on; a katana that is not on the map is left alone.
  std::function<void(const KatanaRecord& katana)> refreshPlacedKatana;
  // Called once a panel has faded away and left the scene: the scene shows again what it covered.
  std::function<void()> panelGone;

  // The coin balance: the stored "kcoin", which is its one owner.
  int coins() const;
  // The counter that shows the balance; it shows the stored one at once.
  void setCoinLabel(engine::Handle<engine::Label> label);
  engine::Label* coinLabel() const { return coinLabel_.get(); }
  // Stores the balance and shows it.
  void setCoins(int coins);
  // Shows the stored balance on the coin label, counting to it; for a writer that stored it itself.
  void showCoins();
  // Spending: false, with the "nEnougC" notice and nothing changed, when the balance is below price;
  // otherwise the price is taken.
  bool spend(int price);
  // Coins received: added (stopping at the largest count), with the coin sound and a gold rain at
  // the point.
  void receive(long long amount, engine::Vec2 at);
  // The coin sound and the gold rain alone, for coins that the records have already credited.
  void rainCoins(engine::Vec2 at);
  // A language text that floats up from the middle of the screen and vanishes.
  void showNotice(const std::string& key);
  // A button that reports to the scene's dispatcher.
  std::shared_ptr<engine::Button> makeButton(const std::string& picture) const;
  // The back arrow in the top-left corner that closes a panel: tag 41 removes the scene's child of
  // that name, tag 42 hides the panel the arrow is on.
  std::shared_ptr<engine::Button> makeCloseArrow(const std::string& panelName, int tag) const;
  // Fades the panel out over this many seconds, then removes it and reports it gone.
  void fadeAway(engine::Node& panel, double seconds);
  // A layer over the whole screen whose backdrop swallows every touch under it.
  std::shared_ptr<engine::Layer> makeBackdrop(const std::string& name, const std::string& picture) const;

 private:
  engine::Handle<engine::Label> coinLabel_;
};

}  // namespace dungeon
