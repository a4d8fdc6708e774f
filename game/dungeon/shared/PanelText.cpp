#include "game/dungeon/shared/PanelText.h"

#include "game/services/FloatingText.h"
#include "game/services/Options.h"
#include "game/text/Languages.h"

namespace dungeon {

std::shared_ptr<engine::Label> panelText(const std::string& text, int size, engine::Color colour) {
  auto label = engine::make<engine::Label>(text, Languages::current().fontPath(),
                                           options::textSize(static_cast<float>(size)));
  label->setTextColor(colour);
  return label;
}

std::string textOf(const std::string& key) {
  return Languages::current().textForKey(key);
}

void fitTo(engine::Label& label, float width) {
  label.setScale(fitScale(label, width));
}

}  // namespace dungeon
