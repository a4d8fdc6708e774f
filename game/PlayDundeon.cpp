/*
 * Puts an initialised layer into a scene named "dungeon"; init adds one background picture,
 * anchored at its lower left corner and stretched over the layer's whole content size at depth 0.
 */
#include "game/PlayDundeon.h"

#include "engine/gfx/sprite.h"
#include "game/Layout.h"

std::shared_ptr<engine::Scene> PlayDundeon::createScene() {
  auto scene = engine::make<engine::Scene>("dungeon", true);
  scene->addChild(create());
  return scene;
}

std::shared_ptr<PlayDundeon> PlayDundeon::create() {
  auto layer = engine::make<PlayDundeon>();
  layer->init();
  return layer;
}

bool PlayDundeon::init() {
  firstCreate();
  return true;
}

void PlayDundeon::firstCreate() {
  auto map = engine::make<engine::Sprite>("img/bg/bg1.jpg");
  map->setAnchor(0, 0);
  layout::stretchTo(*map, contentSize().width, contentSize().height);
  addChild(map, 0);
}
