// A whole dungeon scene on a stage with the real assets, over the fixture's store, for the tests of
// the dungeon's panels: a returning player (no help pages, no login bonus, a difficulty chosen).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "game/dungeon/DungeonScene.h"
#include "tests/support/game_fixture.h"

namespace testing_game {

// The menu's entry ("MMM") with this tag under root, wherever it sits.
inline engine::Node* menuEntryIn(engine::Node& root, int tag) {
  engine::Node* found = nullptr;
  std::vector<engine::Node*> pending{&root};
  while (!pending.empty()) {
    engine::Node* n = pending.back();
    pending.pop_back();
    if (n->name() == "MMM" && n->tag() == tag) found = n;
    for (const auto& child : n->children()) pending.push_back(child.get());
  }
  return found;
}

class DungeonFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Context& context = engine::Context::current();
    context.objects = std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh
    context.stage = &stage;
    context.assets = &assets;
    context.pictures = &pictures;
    store->setInt("kFirstLogin", 1);
    store->setDouble("LastLogin", 1.0);
    store->setInt("kGameMode", 1);
    clock.set(2 * 3600);
  }
  void TearDown() override {
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    GameFixture::TearDown();
  }

  // Builds the scene from the store, as entering the dungeon does.
  DungeonScene& build() {
    stage.runScene(DungeonScene::createScene());
    return dungeon();
  }
  DungeonScene& dungeon() {
    return *dynamic_cast<DungeonScene*>(stage.runningScene()->children().front().get());
  }
  engine::Node* find(const std::string& name) { return stage.runningScene()->findByName(name); }
  // The menu's entry ("MMM") with this tag, wherever it sits in the scene.
  engine::Node* menuEntry(int tag) { return menuEntryIn(*stage.runningScene(), tag); }
  void tick(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) stage.tick();
  }
  // A release (or another phase) on a detached button with this name and tag, as the dispatcher
  // receives it.
  void press(const std::string& name, int tag, engine::TouchPhase phase = engine::TouchPhase::Ended) {
    auto button = engine::make<engine::Button>("img/icon/btBt.png");
    button->setName(name);
    button->setTag(tag);
    dungeon().buttonPressed(*button, phase);
  }
  void press(engine::Node& node) {
    dungeon().buttonPressed(dynamic_cast<engine::Button&>(node), engine::TouchPhase::Ended);
  }

  engine::AssetReader assets{{TG_SOURCE_ASSETS, TG_GENERATED_ASSETS}};
  engine::PictureCache pictures{assets};
  engine::Stage stage;
};

}  // namespace testing_game
