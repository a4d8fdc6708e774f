/*
 * Shows the help as one layer with a single full-screen button whose picture changes from page to
 * page. page_ holds the page in sight; open() sets it back to 1, and a tap either moves it on or
 * removes the layer.
 */
#include "game/dungeon/panels/HelpPages.h"

#include "game/dungeon/shared/DungeonNames.h"
#include "game/save/RecordFields.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr int kPanelZ = 9999;
constexpr int kLastPage = 4;

std::string pagePicture(int page) {
  return formatText("img/help/h%d.jpg", page);
}

}  // namespace

void HelpPages::open() {
  auto help = engine::make<engine::Layer>();
  help->setName(names::kHelp);
  shared_.scene->addChild(help, kPanelZ);
  page_ = 1;

  auto page = shared_.makeButton(pagePicture(page_));
  layout::stretchTo(*page, shared_.W, shared_.H);
  page->setAnchor(0, 0);
  page->setPosition(0, 0);
  // By this tag press() tells a tap on a page from the help button.
  page->setTag(kTagHelpPage);
  help->addChild(page, 2);
}

PressResult HelpPages::press(engine::Button& button) {
  if (button.tag() == kTagHelpPage) {
    nextPage(button);
  } else {
    open();
  }
  return PressResult::Plain;
}

bool HelpPages::closeIfShown(const engine::Node& panel) {
  if (panel.name() != names::kHelp) return false;
  shared_.scene->removeChildByName(names::kHelp);
  return true;
}

void HelpPages::nextPage(engine::Button& page) {
  engine::Layer& scene = *shared_.scene.get();
  // A tap that arrives after the layer was removed turns nothing.
  if (!scene.childByName(names::kHelp)) return;
  // A tap on page 3 shows page 4; a tap on page 4 closes the help.
  if (page_ < kLastPage) {
    ++page_;
    page.setNormalPicture(pagePicture(page_));
    // A page of another size still covers the screen.
    layout::stretchTo(page, shared_.W, shared_.H);
  } else {
    scene.removeChildByName(names::kHelp);
  }
}

}  // namespace dungeon
