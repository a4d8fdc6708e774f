// The smallest running game for widget tests: a stage showing an empty scene, a picture cache over
// no asset folders (so every picture is the 32 x 32 placeholder), and helpers that touch, turn the
// wheel and tick the way the platform does. Log lines are kept for checks instead of printed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "engine/gfx/render_target.h"
#include "tests/engine/test_font.h"
#include "tests/support/log_capture.h"

namespace testing_engine {

// Keeps every draw of a frame, and the clips pushed, for checks of what a widget shows.
class RecordingTarget final : public engine::RenderTarget {
 public:
  void clear(engine::Color) override {
    draws.clear();
    clips.clear();
  }
  void drawPicture(const engine::PictureDraw& draw) override { draws.push_back(draw); }
  void fillRect(const engine::Rect&, engine::Color, std::uint8_t) override {}
  void pushClip(const engine::Rect& rect) override { clips.push_back(rect); }
  void popClip() override {}
  std::size_t drawCount() const override { return draws.size(); }

  std::vector<engine::PictureDraw> draws;
  std::vector<engine::Rect> clips;
};

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Context c;
    c.stage = &stage;
    c.assets = &assets;
    c.pictures = &pictures;
    engine::Context::install(c);
    scene = engine::make<engine::Scene>("test", false);
    stage.runScene(scene);
  }

  void TearDown() override { engine::Context::install({}); }

  // Adds a node to the scene at a point and z-order.
  template <class T>
  std::shared_ptr<T> place(std::shared_ptr<T> node, engine::Vec2 at, int z = 0) {
    node->setPosition(at);
    scene->addChild(node, z);
    return node;
  }

  void down(engine::Vec2 at) {
    stage.touchDown(at);
    stage.deliverInput();
  }
  void move(engine::Vec2 at) {
    stage.touchMove(at);
    stage.deliverInput();
  }
  void up(engine::Vec2 at) {
    stage.touchUp(at);
    stage.deliverInput();
  }
  void tap(engine::Vec2 at) {
    down(at);
    up(at);
  }
  // A finger that goes down, moves in even steps one tick apart, and lifts at the end.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
      stage.tick();
      float f = static_cast<float>(i) / static_cast<float>(steps);
      move(from + (to - from) * f);
    }
    up(to);
  }
  void wheel(engine::Vec2 at, float lines) {
    stage.wheel(at, lines);
    stage.deliverInput();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage.tick();
  }
  void runFor(double seconds) { ticks(static_cast<int>(seconds / engine::Stage::kTickSeconds + 0.5)); }
  // Draws the current frame and returns what it drew.
  const RecordingTarget& frame() {
    stage.render(target);
    return target;
  }

  LogCapture log;
  engine::Stage stage;
  engine::AssetReader assets;
  engine::PictureCache pictures{assets};
  std::shared_ptr<engine::Scene> scene;
  RecordingTarget target;
};

}  // namespace testing_engine
