#include "game/services/Tooltips.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace tooltips {
namespace {

constexpr const char* kWatcherName = "tipWatcher";
constexpr const char* kWatchTimer = "watchTips";
constexpr int kTipSize = 14;
constexpr int kTipZ = 20000;  // over every panel and notice
constexpr float kTipGap = 3;
constexpr float kMostTipWidth = 0.4f;  // of the layer's width
constexpr double kCaptionSeconds = 1.6;

// Remembered for the run: a touch player is one whose pointer never hovered anything.
struct RunState {
  bool mouseSeen = false;
  bool damagedCountsReported = false;
};
RunState& runState() {
  return engine::Context::object<RunState>();
}

// The saved captions of one icon: the item "<text key>-<count>" in the list, or the list's end.
// An item of another form is left as it is and counts for no icon.
std::vector<std::string>::iterator captionItem(std::vector<std::string>& items, const std::string& textKey) {
  return std::find_if(items.begin(), items.end(), [&](const std::string& item) {
    return item.size() > textKey.size() && item.compare(0, textKey.size(), textKey) == 0 &&
           item[textKey.size()] == '-' && parseLeadingInt(item.substr(textKey.size() + 1));
  });
}

// Counts one more caption of the icon in the save, unless it has shown its captions already. A
// stored value that is not a list is kept as it is, and no caption is shown.
bool countCaption(const std::string& textKey) {
  const auto stored = currentSaveStore().get(keys::touchCaptionsShown.name);
  if (stored && !std::holds_alternative<std::string>(*stored)) {
    if (!std::exchange(runState().damagedCountsReported, true))
      engine::logLine(engine::LogLevel::Warning, "Tooltips",
                      formatText("stored \"%s\" is not a list; kept, and no caption shown",
                                 keys::touchCaptionsShown.name));
    return false;
  }
  std::vector<std::string> items = splitList(load(keys::touchCaptionsShown));
  const auto item = captionItem(items, textKey);
  const int shown = item == items.end() ? 0 : std::max(0, *parseLeadingInt(item->substr(textKey.size() + 1)));
  if (shown >= kTouchCaptions) return false;
  const std::string counted = textKey + "-" + std::to_string(shown + 1);
  if (item == items.end())
    items.push_back(counted);
  else
    *item = counted;
  save(keys::touchCaptionsShown, joinList(items));
  return true;
}

// Kept under the watched layer: the attached buttons and the frame by frame watch of them.
class Watcher : public engine::Node {
 public:
  struct Tip {
    engine::Handle<engine::Button> button;
    std::string textKey;
    bool held = false;
  };
  std::vector<Tip> tips;

  void step(float dt) {
    engine::Button* hovered = nullptr;
    const Tip* hoveredTip = nullptr;
    for (Tip& tip : tips) {
      engine::Button* button = tip.button.get();
      if (!button) continue;
      // Asked last: the walk up the tree is the dearest question, and most icons are neither.
      const bool touched = button->isHovered() || button->isHighlighted();
      const bool shown = touched && button->isShownOnScreen();
      if (shown && button->isHovered()) {
        hovered = button;
        hoveredTip = &tip;
      }
      const bool held = shown && button->isHighlighted();
      if (held && !tip.held) pressed(tip);
      tip.held = held;
    }
    if (hovered) runState().mouseSeen = true;
    if (hovered != resting_) {
      resting_ = hovered;
      restingFor_ = 0;
      silenced_ = false;
      if (!captionShown_) hide();
      return;
    }
    restingFor_ += dt;
    if (hoveredTip && restingFor_ >= kHoverSeconds && !tipShown_ && !silenced_) show(*hoveredTip, false);
  }

 private:
  // A mouse's press goes on to what the icon opens: its name goes at once and stays away until
  // the pointer rests on something else.
  void pressed(const Tip& tip) {
    if (runState().mouseSeen || engine::Context::current().desktop) {
      hide();
      silenced_ = true;
      return;
    }
    if (countCaption(tip.textKey)) show(tip, true);
  }

  void show(const Tip& tip, bool caption) {
    hide();
    engine::Node* layer = parent();
    engine::Button* button = tip.button.get();
    if (!layer || !button) return;
    auto label = makeLabel(Languages::current().textForKey(tip.textKey), kTipSize);
    label->setName(kTipName);
    label->setScale(fitScale(*label, kMostTipWidth * layer->contentSize().width));
    placeBeside(*label, *button, *layer);
    auto plate = engine::make<engine::Node>();
    plate->setName(kTipName);
    layer->addChild(plate, kTipZ);
    keepInside(addPlateBehind(*plate, *label, 0), *plate, *layer);
    plate->addChild(label, 1);
    tipShown_ = true;
    captionShown_ = caption;
    if (caption)
      plate->runAction(engine::sequence({engine::delay(kCaptionSeconds), engine::call([this] {
                                           captionShown_ = false;
                                           hide();
                                         })}));
  }

  // Under the icon, or above it when it sits low.
  static void placeBeside(engine::Label& label, const engine::Button& button, const engine::Node& layer) {
    const engine::Rect box = button.worldBox();
    const engine::Vec2 origin = layer.toLocal(box.origin);
    const engine::Vec2 top = layer.toLocal(box.origin + engine::Vec2{box.size.width, box.size.height});
    const float h = layout::shownHeight(label);
    const float below = origin.y - kTipGap - 0.5f * h;
    const float y = below - 0.5f * h >= 0 ? below : top.y + kTipGap + 0.5f * h;
    label.setPosition(0.5f * (origin.x + top.x), y);
  }

  // The plate is wider than its text: the whole of it is moved inside the layer, by the edge it
  // crosses.
  static void keepInside(const engine::Node& frame, engine::Node& plate, const engine::Node& layer) {
    const engine::Rect box = frame.worldBox();
    const engine::Vec2 low = layer.toLocal(box.origin);
    const engine::Vec2 high = layer.toLocal(box.origin + engine::Vec2{box.size.width, box.size.height});
    const engine::Size room = layer.contentSize();
    auto shift = [](float from, float to, float end) {
      if (from < kTipGap) return kTipGap - from;
      return to > end - kTipGap ? std::max(end - kTipGap - to, kTipGap - from) : 0.0f;
    };
    plate.setPosition(plate.position() +
                      engine::Vec2{shift(low.x, high.x, room.width), shift(low.y, high.y, room.height)});
  }

  void hide() {
    if (engine::Node* layer = parent()) layer->removeChildByName(kTipName);
    tipShown_ = false;
  }

  const engine::Button* resting_ = nullptr;  // compared only, never followed
  double restingFor_ = 0;
  bool tipShown_ = false, captionShown_ = false;
  bool silenced_ = false;  // pressed: no name until the pointer moves on
};

Watcher* watcherUnder(engine::Node& layer) {
  return dynamic_cast<Watcher*>(layer.childByName(kWatcherName));
}

}  // namespace

void watch(engine::Node& layer) {
  if (watcherUnder(layer)) return;
  auto watcher = engine::make<Watcher>();
  watcher->setName(kWatcherName);
  Watcher* w = watcher.get();
  watcher->schedule(kWatchTimer, 0, [w](float dt) { w->step(dt); });
  layer.addChild(watcher);
}

void attach(engine::Node& layer, engine::Button& button, const std::string& textKey) {
  watch(layer);
  auto self = std::static_pointer_cast<engine::Button>(button.self());
  watcherUnder(layer)->tips.push_back({engine::Handle<engine::Button>(self), textKey});
}

}  // namespace tooltips
