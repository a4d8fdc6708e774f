// What the browser test reads off the running game: the scene's name, a stored integer, and where
// a node is, found by a selector of the scenario scripts ("name=MMM tag=2"), so that the test
// touches the page where a player would.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <variant>

#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"
#include "engine/store/store.h"

namespace {

engine::Scene* runningScene() {
  engine::Stage* stage = engine::Context::current().stage;
  return stage ? stage->runningScene() : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tg_web_scene() {
  engine::Scene* scene = runningScene();
  return scene ? scene->sceneName().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int tg_web_stored_int(const char* key) {
  engine::Store* store = engine::Context::current().store;
  return store ? store->getInt(key, 0) : 0;
}

// The centre of the front-most node the selector matches, in design units ("x y"), or "" when
// none does or the selector cannot be read.
EMSCRIPTEN_KEEPALIVE const char* tg_web_where(const char* selector) {
  static std::string answer;
  answer.clear();
  auto parsed = engine::script::parseScript(std::string("tap ") + selector);
  auto* script = std::get_if<engine::script::Script>(&parsed);
  engine::Scene* scene = runningScene();
  if (!script || script->lines.size() != 1 || !scene) return answer.c_str();
  const auto& tap = std::get<engine::script::Tap>(script->lines.front().command);
  if (engine::Node* node = engine::script::matchOne(*scene, tap.target)) {
    const engine::Vec2 at = node->worldBox().center();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", at.x, at.y);
    answer = text;
  }
  return answer.c_str();
}
}
