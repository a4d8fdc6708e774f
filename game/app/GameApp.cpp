/*
 * Brings the game up and carries it through pauses. Launching gives the stage a view, a frame
 * interval, the design area and a scale factor, then runs the title. Going to the background stops
 * the loop and the music under a notice, and coming back undoes this. Each hook takes the stage
 * from the current context when it runs, so the class keeps no state.
 */
#include "game/app/GameApp.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "game/app/AwayNotice.h"
#include "game/app/SaveFailedNotice.h"
#include "game/app/ScreenList.h"
#include "game/services/Options.h"
#include "game/title/TitleScene.h"

namespace {

constexpr engine::Size kDesignResolution{480, 320};
constexpr engine::Size kSmallResource{480, 320};
constexpr engine::Size kMediumResource{1024, 768};
constexpr engine::Size kLargeResource{2048, 1536};
constexpr double kFrameInterval = 1.0 / 60.0;

// The limits belong to the smaller size: a screen of exactly 320 pixels stays small and one of
// exactly 768 stays medium.
engine::Size resourceSizeFor(float screenHeight) {
  if (screenHeight > kMediumResource.height) return kLargeResource;
  if (screenHeight > kSmallResource.height) return kMediumResource;
  return kSmallResource;
}

}  // namespace

engine::SurfaceAttributes GameApp::surfaceAttributes() const {
  return engine::SurfaceAttributes{8, 8, 8, 8, 24, 8, 0};
}

// For 720 pixels the medium size is picked, and the smaller of 1024 / 480 and 768 / 320, about
// 2.13, is returned.
float GameApp::contentScaleForScreenHeight(float pixels) {
  engine::Size resource = resourceSizeFor(pixels);
  return std::min(resource.width / kDesignResolution.width, resource.height / kDesignResolution.height);
}

bool GameApp::launched() {
  engine::Stage& stage = *engine::Context::current().stage;
  // A view the stage already has is kept.
  if (!stage.view()) stage.setView(stage.makeView());
  // A platform that cannot make a surface gets a failed launch rather than a crash; it says why.
  if (!stage.view()) return false;
  stage.setFrameInterval(kFrameInterval);
  // The design area is stretched over the whole screen, so the visible size is always 480 x 320.
  stage.setDesignResolution(kDesignResolution);
  stage.setContentScaleFactor(contentScaleForScreenHeight(stage.view()->frameSize().height));
  registerGameScreens();
  options::applyVolume();
  stage.runScene(TitleScene::createScene());
  return true;
}

void GameApp::enteredBackground() {
  engine::Stage& stage = *engine::Context::current().stage;
  stage.stopLoop();
  // With no scene running, the loop and the music still stop and only the notice is left out.
  if (engine::Scene* scene = stage.runningScene()) showAwayNotice(*scene, true);
  if (auto* audio = engine::Context::current().audio) audio->pauseMusic();
}

void GameApp::enteredForeground() {
  engine::Stage& stage = *engine::Context::current().stage;
  if (engine::Scene* scene = stage.runningScene()) showAwayNotice(*scene, false);
  stage.startLoop();
  if (auto* audio = engine::Context::current().audio) audio->resumeMusic();
}

void GameApp::savingFailed() {
  if (engine::Scene* scene = engine::Context::current().stage->runningScene()) showSaveFailedNotice(*scene);
}
