#include "game/mine/MineScene.h"

namespace {

constexpr ModeHall::BackArrow kBack{0, 0.085f};

}  // namespace

MineScene::MineScene() : ModeHall(kBack) {}

std::shared_ptr<engine::Scene> MineScene::createScene() {
  auto scene = engine::make<engine::Scene>("mine", true);
  scene->addChild(create());
  scene->setContactListener([](const engine::Contact&) { return true; });
  return scene;
}

std::shared_ptr<MineScene> MineScene::create() {
  auto layer = engine::make<MineScene>();
  layer->init();
  return layer;
}
