// The stage runs one scene in fixed ticks of 1/60 s: input, timers, actions, contacts, drawing;
// and replaces it through transitions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/focus_ring.h"
#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/tick_list.h"
#include "engine/core/touch_router.h"
#include "engine/core/view.h"
#include "engine/gfx/covered_draws.h"

namespace engine {

class RenderTarget;
class Store;

inline constexpr Size kDesignSize{480, 320};

enum class TransitionKind { None, Fade, FadeDown, SlideInLeft, SlideInRight };

struct Transition {
  TransitionKind kind = TransitionKind::None;
  double seconds = 0;
};

class Stage {
 public:
  static constexpr double kTickSeconds = 1.0 / 60.0;
  // When only ambient nodes change, a frame is drawn at most once in this many ticks (10 a second).
  static constexpr std::uint64_t kAmbientFrameTicks = 6;

  Stage();
  ~Stage();

  // The surface; the launch hook creates one when there is none.
  View* view() const { return view_.get(); }
  void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
  // Makes the platform's kind of view (a window, or a null view headless).
  void setViewFactory(std::function<std::unique_ptr<View>()> factory) { viewFactory_ = std::move(factory); }
  std::unique_ptr<View> makeView() const;

  // The design area is stretched over the whole surface, so the visible size is the design size.
  void setDesignResolution(Size size) { designSize_ = size; }
  Size visibleSize() const { return designSize_; }
  float contentScaleFactor() const { return contentScale_; }
  void setContentScaleFactor(float f) { contentScale_ = f > 0 ? f : 1; }
  double frameInterval() const { return frameInterval_; }
  void setFrameInterval(double seconds) { frameInterval_ = seconds; }

  // Scenes.
  void runScene(std::shared_ptr<Scene> scene);
  void replaceScene(std::shared_ptr<Scene> scene, Transition transition = {});
  // The scene being shown (the incoming one while a transition runs).
  Scene* runningScene() const { return scene_.get(); }
  bool inTransition() const { return outgoing_ != nullptr; }

  // The store whose writes of one tick (or of input delivered between ticks) are committed together
  // at its end, before its frame can be shown; none by default.
  void setStore(Store* store) { store_ = store; }

  // Holds the running scene: its timers, actions and contacts wait while input and drawing go on
  // (a paused wave). A new scene starts unpaused.
  void setPaused(bool paused) { paused_ = paused; }
  bool isPaused() const { return paused_; }
  // A run that never draws (the balance simulator) may skip what only shows, never what it draws
  // from the random generator.
  void setDrawsNothing(bool nothing) { drawsNothing_ = nothing; }
  bool drawsNothing() const { return drawsNothing_; }

  // One tick of game time.
  void tick();
  std::uint64_t tickCount() const { return ticks_; }
  double gameTime() const { return static_cast<double>(ticks_) * kTickSeconds; }
  void render(RenderTarget& target) const;
  // Renders unless the frame would show just what this target shows already (nothing moved,
  // faded or changed), or only ambient nodes moved and their last frame is too recent; `force`
  // renders anyway, as when the window was uncovered. Returns whether it rendered.
  bool renderIfChanged(RenderTarget& target, bool force = false);

  // One piece of input as the stage delivers it.
  struct InputEvent {
    enum class Type { Down, Move, Up, Wheel, Back, Keyboard, Hover, Pad } type;
    Vec2 at;
    float lines = 0;
    KeyEvent key;
    PadEvent pad = {};
  };

  // Input, in design units; queued and delivered at the start of the next tick. Touches are
  // dropped while a transition runs.
  void touchDown(Vec2 at);
  void touchMove(Vec2 at);
  void touchUp(Vec2 at);
  void wheel(Vec2 at, float lines);
  // The mouse moved with no button held: the front-most node under it is the hovered one.
  void pointerMoved(Vec2 at);
  void keyReleased(Key key);
  // A named key; releasing "escape" is the back key.
  void keyboard(KeyEvent key);
  // A gamepad's button or stick. What the platform's filter and the scene's pad listeners leave
  // moves the focus ring (the D-pad, the stick), presses the focused button as a tap would (A) or
  // is the back key (B).
  void pad(PadEvent event);
  void setPadFilter(std::function<bool(const PadEvent&)> filter) { padFilter_ = std::move(filter); }
  // The gamepad's focus; its ring is drawn over the scene while shown.
  FocusRing& focusRing() { return focus_; }
  // The focused node, or null while the ring is hidden or nothing takes the focus.
  NodePtr focusedNode();
  // Applies queued input at once (scripts tap between ticks).
  void deliverInput();
  // The platform sees named keys before the scene and takes those it acts on itself (full screen,
  // game speed) by returning true.
  void setKeyFilter(std::function<bool(const KeyEvent&)> filter) { keyFilter_ = std::move(filter); }
  // Sees every piece of input as it is delivered, with the number of ticks run before it (recording).
  void setInputObserver(std::function<void(const InputEvent&, std::uint64_t ticksBefore)> observer) {
    inputObserver_ = std::move(observer);
  }

  // The game asks the platform to end the program (the desktop closes its window; a phone, whose
  // system ends apps itself, ignores it).
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // A hit stop: the game asks the frame loop to hold the picture still for a moment of real time.
  // Game time is not touched (a headless run plays exactly the same), so only a platform that
  // shows frames acts on it; the longest asked since the last take wins.
  void requestHold(double seconds) { hold_ = std::max(hold_, seconds); }
  double takeHold() { return std::exchange(hold_, 0.0); }

  // The frame loop (the platform's loop asks whether it should run).
  void stopLoop() { loopRunning_ = false; }
  void startLoop() { loopRunning_ = true; }
  bool isLoopRunning() const { return loopRunning_; }

 private:
  void deliverInput(std::uint64_t ticksBefore);
  void deliverKeyboard(Scene& scene, const KeyEvent& key);
  void hover(Scene& scene, Vec2 at);
  void deliverBack(Scene& scene);
  void deliverPad(Scene& scene, const PadEvent& pad);
  void pressFocused(Scene& scene, bool pressed);
  void refreshFocusBox();
  void finishTransition();
  void drawFrame(RenderTarget& target) const;
  // The part of the output around what changed (design units), grown over every draw that it would
  // cut unevenly; none when it is best drawn whole.
  std::optional<Rect> partAround(const RenderTarget& target, const CoverFinder& finder,
                                 const Rect& changed) const;
  // The part to draw again on an output that keeps its pixels, and whether it brings the ambient
  // nodes up to date; none when the frame is best drawn whole.
  std::optional<Rect> partToDraw(const RenderTarget& target, const CoverFinder& finder, bool onlyAmbient,
                                 bool ambientDue, bool& ambientDrawn) const;
  // Decodes together the pictures that drawing the surveyed frame would decode one after another.
  static void decodeAhead(const RenderTarget& target, const CoverFinder& finder);
  // The frame as surveyed, over the whole output or over a part of it only.
  void drawSurveyed(RenderTarget& target, const CoverFinder& finder, const Rect* part = nullptr) const;
  void drawTransition(RenderTarget& target) const;

  std::unique_ptr<View> view_;
  double hold_ = 0;
  Store* store_ = nullptr;
  std::function<std::unique_ptr<View>()> viewFactory_;
  Size designSize_ = kDesignSize;
  float contentScale_ = 1;
  double frameInterval_ = kTickSeconds;
  std::shared_ptr<Scene> scene_;
  std::shared_ptr<Scene> outgoing_;
  Transition transition_;
  double transitionElapsed_ = 0;
  std::uint64_t ticks_ = 0;
  bool loopRunning_ = true;
  bool paused_ = false;
  bool drawsNothing_ = false;
  bool quitRequested_ = false;
  TouchRouter router_;
  std::deque<InputEvent> input_;
  std::weak_ptr<Node> hovered_;
  std::optional<Vec2> pointerAt_;  // where the mouse last moved, once it has
  TickList tickList_;
  bool sceneReplaced_ = false;
  const RenderTarget* lastTarget_ = nullptr;
  std::uint64_t lastFingerprint_ = 0;
  std::uint64_t lastAmbientFingerprint_ = 0;
  std::uint64_t lastDrawnTick_ = 0;  // when the ambient nodes were last drawn as they were then
  Rect lastAmbientBounds_;
  std::vector<SurveyedCall> lastCalls_;  // of the frame the output shows, ambient nodes apart
  Size lastFrameSize_;
  std::function<bool(const KeyEvent&)> keyFilter_;
  std::function<bool(const PadEvent&)> padFilter_;
  FocusRing focus_;
  std::optional<Rect> focusBox_;  // where the ring is drawn, found after input and each tick
  std::optional<Vec2> padPress_;  // where A holds its touch down
  std::function<void(const InputEvent&, std::uint64_t)> inputObserver_;
};

}  // namespace engine
