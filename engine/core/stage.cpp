/*
 * Queues input as events, hands them out in order, and in a tick then steps the running scene's
 * timers, actions and contacts, advances a transition and finds the focus box that drawing reads.
 * To draw, the same walk of the tree runs first into a CoverFinder, which surveys the calls, and
 * then into the real target without the hidden draws, so both walks must make the same calls.
 * renderIfChanged also compares the survey with that of the last drawn frame, to skip the frame or
 * draw a part of it.
 */
#include "engine/core/stage.h"

#include <algorithm>
#include <optional>

#include "engine/core/context.h"
#include "engine/gfx/covered_draws.h"
#include "engine/gfx/decode_together.h"
#include "engine/gfx/render_target.h"
#include "engine/store/store.h"

namespace engine {

Stage::Stage() = default;
Stage::~Stage() = default;

std::unique_ptr<View> Stage::makeView() const {
  return viewFactory_ ? viewFactory_() : std::make_unique<NullView>();
}

void Stage::runScene(std::shared_ptr<Scene> scene) {
  // With a scene already running this is a plain replacement, which ignores null; without one,
  // null just leaves the stage empty.
  if (scene_) {
    replaceScene(std::move(scene));
    return;
  }
  scene_ = std::move(scene);
  tickList_.clear();
  if (scene_) scene_->setRunning(true);
}

void Stage::replaceScene(std::shared_ptr<Scene> scene, Transition transition) {
  if (!scene) return;
  // A replacement during a transition drops the older outgoing scene at once; the scene that was
  // coming in then becomes the outgoing one.
  if (outgoing_) finishTransition();
  router_.abandon();
  // Releasing a held A button later then sends no touch up into the new scene.
  padPress_.reset();
  paused_ = false;
  std::shared_ptr<Scene> old = std::move(scene_);
  if (old) old->setRunning(false);
  if (old) sceneReplaced_ = true;
  scene_ = std::move(scene);
  tickList_.clear();
  scene_->setRunning(true);
  // Without a transition the old scene goes when this returns, unless someone else holds it, as
  // tick() and deliverInput() do while handlers run.
  if (transition.kind == TransitionKind::None || transition.seconds <= 0 || !old) return;
  outgoing_ = std::move(old);
  transition_ = transition;
  transitionElapsed_ = 0;
}

void Stage::finishTransition() {
  outgoing_.reset();
  transition_ = {};
}

void Stage::touchDown(Vec2 at) {
  input_.push_back({InputEvent::Type::Down, at, 0, {}});
}
void Stage::touchMove(Vec2 at) {
  input_.push_back({InputEvent::Type::Move, at, 0, {}});
}
void Stage::touchUp(Vec2 at) {
  input_.push_back({InputEvent::Type::Up, at, 0, {}});
}
void Stage::wheel(Vec2 at, float lines) {
  input_.push_back({InputEvent::Type::Wheel, at, lines, {}});
}
void Stage::pointerMoved(Vec2 at) {
  input_.push_back({InputEvent::Type::Hover, at, 0, {}});
}
void Stage::keyReleased(Key) {
  input_.push_back({InputEvent::Type::Back, {}, 0, {}});
}

void Stage::keyboard(KeyEvent key) {
  // Escape reaches neither the key filter nor the keyboard listeners: its press is dropped and its
  // release is queued as Back.
  if (key.name == "escape") {
    if (!key.pressed) keyReleased(Key::Back);
    return;
  }
  input_.push_back({InputEvent::Type::Keyboard, {}, 0, std::move(key)});
}

void Stage::pad(PadEvent event) {
  input_.push_back({InputEvent::Type::Pad, {}, 0, {}, std::move(event)});
}

NodePtr Stage::focusedNode() {
  if (!focus_.isShown() || !scene_ || inTransition()) return nullptr;
  return focus_.current(*scene_, Rect{{0, 0}, designSize_});
}

void Stage::deliverInput() {
  // Between ticks ticks_ counts finished ticks. tick() raises it before delivering, so it passes
  // one less.
  deliverInput(ticks_);
}

void Stage::deliverInput(std::uint64_t ticksBefore) {
  // One transaction spans all the events and ends when this returns. Called from tick(), it lies
  // inside the tick's own.
  std::optional<Store::Transaction> writes;
  if (store_) writes.emplace(*store_);
  while (!input_.empty()) {
    // Taken off the queue before its handlers run, so a handler that delivers input itself does
    // not meet it again. Events that a handler queues are delivered by this same loop.
    InputEvent e = std::move(input_.front());
    input_.pop_front();
    // The observer also gets events that are dropped below: those the key filter takes, those
    // without a scene and touches during a transition.
    if (inputObserver_) inputObserver_(e, ticksBefore);
    if (e.type == InputEvent::Type::Keyboard && keyFilter_ && keyFilter_(e.key)) continue;
    if (!scene_) continue;
    std::shared_ptr<Scene> scene = scene_;  // a handler may replace the scene
    bool isKey = e.type == InputEvent::Type::Back || e.type == InputEvent::Type::Keyboard;
    // The ring goes as soon as a finger or the mouse is used.
    if (e.type == InputEvent::Type::Down || e.type == InputEvent::Type::Wheel ||
        e.type == InputEvent::Type::Hover)
      focus_.hide();
    // Kept even during a transition, so that tick() can hover what lies under the pointer once it
    // is over.
    if (e.type == InputEvent::Type::Hover) pointerAt_ = e.at;
    if (inTransition() && !isKey) continue;
    switch (e.type) {
      case InputEvent::Type::Down:
        router_.down(*scene, e.at);
        break;
      case InputEvent::Type::Move:
        router_.move(e.at);
        break;
      case InputEvent::Type::Up:
        router_.up(e.at);
        break;
      case InputEvent::Type::Wheel:
        TouchRouter::wheel(*scene, e.at, e.lines);
        break;
      case InputEvent::Type::Hover:
        hover(*scene, e.at);
        break;
      case InputEvent::Type::Back:
        deliverBack(*scene);
        break;
      case InputEvent::Type::Keyboard:
        deliverKeyboard(*scene, e.key);
        break;
      case InputEvent::Type::Pad:
        if (!(padFilter_ && padFilter_(e.pad))) deliverPad(*scene, e.pad);
        break;
    }
  }
  // Input between ticks can move or hide the ring, so its box does not wait for the next tick.
  refreshFocusBox();
}

void Stage::deliverBack(Scene& scene) {
  // The list holds plain pointers and a listener may remove nodes that are still in it. They have
  // to stay alive until the loop ends, where isRunning() passes them over.
  Node::KeepRemoved keep;
  std::vector<Node*> nodes;
  scene.collectRunning(nodes);
  for (Node* n : nodes)
    if (n->keyListener() && n->isRunning()) n->keyListener()(Key::Back);
}

void Stage::deliverPad(Scene& scene, const PadEvent& pad) {
  {
    Node::KeepRemoved keep;
    std::vector<Node*> nodes;
    scene.collectRunning(nodes);
    // Runs from the end of the list, and the first listener to return true keeps the event from
    // the others and from the focus ring. Keys go to all listeners instead.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
      if ((*it)->padListener() && (*it)->isRunning() && (*it)->padListener()(pad)) return;
  }
  // deliverInput() lets no pad event through during a transition, so this stops one whose filter
  // or listener has just started a transition without taking the event.
  if (inTransition()) return;
  const Rect screen{{0, 0}, designSize_};
  std::optional<FocusRing::Direction> direction;
  if (pad.kind == PadEvent::Kind::Axis) {
    direction = focus_.stickMoved(pad);
  } else if (pad.pressed) {
    static const std::pair<const char*, FocusRing::Direction> kDirections[] = {
        {"up", FocusRing::Direction::Up},
        {"down", FocusRing::Direction::Down},
        {"left", FocusRing::Direction::Left},
        {"right", FocusRing::Direction::Right}};
    for (const auto& [name, way] : kDirections)
      if (pad.name == name) direction = way;
  }
  if (direction) {
    // The first move only shows where the focus is.
    if (focus_.isShown())
      focus_.move(scene, screen, *direction);
    else
      focus_.show();
  } else if (pad.kind == PadEvent::Kind::Button && pad.name == "a") {
    focus_.show();
    pressFocused(scene, pad.pressed);
  } else if (pad.kind == PadEvent::Kind::Button && pad.name == "b" && !pad.pressed) {
    // B acts on release, as escape does, but directly: the observer sees the pad event and no
    // separate Back.
    deliverBack(scene);
  }
}

void Stage::pressFocused(Scene& scene, bool pressed) {
  if (!pressed) {
    // The release goes to the point of the press, even if the focus has moved since.
    if (padPress_) router_.up(*padPress_);
    padPress_.reset();
    return;
  }
  NodePtr target = focus_.current(scene, Rect{{0, 0}, designSize_});
  // While a finger or the mouse holds a touch, the press is refused and padPress_ is not set, so
  // releasing A does not end that other touch.
  if (!target || router_.isTouching()) return;
  padPress_ = target->worldBox().center();
  router_.down(scene, *padPress_);
}

void Stage::refreshFocusBox() {
  NodePtr node = focusedNode();
  focusBox_.reset();
  if (!node) return;
  // A page pressed anywhere has its ring just inside the screen's edge.
  constexpr float kInset = 6;
  // On a 480 by 320 stage the ring stays within 6 to 474 across and 6 to 314 up; a box inside that
  // is unchanged.
  focusBox_ = node->worldBox().intersection(
      {{kInset, kInset}, {designSize_.width - 2 * kInset, designSize_.height - 2 * kInset}});
}

void Stage::hover(Scene& scene, Vec2 at) {
  auto claimants = TouchRouter::claimantsAt(scene, at);
  NodePtr front;
  for (auto& node : claimants)
    if (node->hitTest(at)) {
      front = node;
      break;
    }
  NodePtr previous = hovered_.lock();
  // tick() asks again each time for a still mouse, so an unchanged node must not be told twice.
  if (previous == front) return;
  if (previous) previous->setHovered(false);
  if (front) front->setHovered(true);
  hovered_ = front;
}

void Stage::deliverKeyboard(Scene& scene, const KeyEvent& key) {
  Node::KeepRemoved keep;
  std::vector<Node*> nodes;
  scene.collectRunning(nodes);
  for (Node* n : nodes)
    if (n->keyboardListener() && n->isRunning()) n->keyboardListener()(key);
}

void Stage::tick() {
  // Declared first and so destroyed last: writes made by input, timers, actions and contacts all
  // fall within it.
  std::optional<Store::Transaction> writes;
  if (store_) writes.emplace(*store_);
  // Counted even while paused or without a scene, so gameTime() goes on then.
  ++ticks_;
  deliverInput(ticks_ - 1);
  // A still mouse rests on whatever now lies under it: a panel opened or closed under the pointer
  // takes or gives back the hover.
  if (scene_ && pointerAt_ && !inTransition()) hover(*scene_, *pointerAt_);
  if (scene_ && !paused_) {
    auto dt = static_cast<float>(kTickSeconds);
    std::shared_ptr<Scene> scene = scene_;
    // Taken out while in use, in case a callback ticks.
    TickList list = std::exchange(tickList_, TickList{});
    {
      // Nodes that timers remove are kept until the second update has brought the list in line
      // with the tree.
      Node::KeepRemoved keep;
      list.update(*scene);
      list.walk([dt](Node& n) { n.stepTimers(dt); });
      // The actions run over the tree as the timers left it.
      list.update(*scene);
    }
    {
      Node::KeepRemoved keep;
      list.walk([dt](Node& n) { n.stepActions(dt); });
    }
    tickList_ = std::move(list);
    // A callback may have replaced the scene, which stops it; a stopped scene reports no contacts.
    if (scene->isRunning()) scene->detectContacts();
  }
  if (outgoing_) {
    transitionElapsed_ += kTickSeconds;
    // The small allowance absorbs the rounding of repeated additions, so half a second ends on the
    // 30th tick, not the 31st. A transition begun during this tick already counts it.
    if (transitionElapsed_ >= transition_.seconds - 1e-6) finishTransition();
  }
  refreshFocusBox();
  // Once a replaced scene is gone, so are the pictures that only it showed.
  if (sceneReplaced_ && !outgoing_) {
    sceneReplaced_ = false;
    if (PictureCache* pictures = Context::current().pictures) pictures->releaseUnused();
  }
}

void Stage::render(RenderTarget& target) const {
  // Walking the tree twice costs far less than drawing what a full-screen backdrop hides.
  CoverFinder finder(target);
  drawFrame(finder);
  decodeAhead(target, finder);
  drawSurveyed(target, finder);
}

void Stage::decodeAhead(const RenderTarget& target, const CoverFinder& finder) {
  // A target without pixels decodes nothing when it draws, so nothing is decoded for it here.
  if (target.pixelDensity() > 0) decodeTogether(finder.undecodedShown(), target.pixelDensity());
}

bool Stage::renderIfChanged(RenderTarget& target, bool force) {
  CoverFinder finder(target, lastCalls_.size());
  drawFrame(finder);
  Size frame = view_ ? view_->frameSize() : Size{};
  const bool sameOutput = !force && &target == lastTarget_ && frame == lastFrameSize_;
  const bool same = sameOutput && finder.fingerprint() == lastFingerprint_;
  // If the ambient nodes were last drawn at tick 100, their motion alone brings a new frame from
  // tick 106 on.
  const bool ambientDue =
      finder.ambientFingerprint() != lastAmbientFingerprint_ && ticks_ - lastDrawnTick_ >= kAmbientFrameTicks;
  // Leaves the records untouched, so the next comparison is still with what the output shows.
  if (same && !ambientDue) return false;
  lastTarget_ = &target;
  lastFingerprint_ = finder.fingerprint();
  lastFrameSize_ = frame;
  decodeAhead(target, finder);
  bool ambientDrawn = true;
  // A part relies on the old pixels around it, so a forced frame, another target or a new frame
  // size is drawn whole.
  const std::optional<Rect> part = sameOutput && target.keepsPixels()
                                       ? partToDraw(target, finder, same, ambientDue, ambientDrawn)
                                       : std::nullopt;
  drawSurveyed(target, finder, part ? &*part : nullptr);
  // Emptied only now, because partToDraw() compares these calls with the old ones.
  lastCalls_ = finder.takeCalls();
  // If the ambient nodes were left out, their old records stay: their motion is still due, and
  // their old bounds still say where the output shows them.
  if (ambientDrawn) {
    lastAmbientFingerprint_ = finder.ambientFingerprint();
    lastDrawnTick_ = ticks_;
    lastAmbientBounds_ = finder.ambientBounds();
  }
  return true;
}

std::optional<Rect> Stage::partToDraw(const RenderTarget& target, const CoverFinder& finder, bool onlyAmbient,
                                      bool ambientDue, bool& ambientDrawn) const {
  // The ambient nodes as they are and as the output shows them.
  const Rect ambient = finder.ambientBounds().unitedWith(lastAmbientBounds_);
  // The surveyed calls leave ambient nodes out, so comparing them would find no change here.
  if (onlyAmbient) return partAround(target, finder, ambient);
  const std::optional<Rect> changed = changedBetween(lastCalls_, finder.calls());
  // Past half the screen the whole frame is as quick, without looking for the part.
  if (!changed || changed->size.width * changed->size.height > designSize_.width * designSize_.height / 2)
    return std::nullopt;
  if (!ambientDue) {
    // Their motion, if any, waits for its turn, unless the part would show some of it.
    const std::optional<Rect> part = partAround(target, finder, *changed);
    // Still nodes may be left out even where the part meets them, as they are drawn again just as
    // they were. Moved ones would be cut at its edge, new inside and old outside.
    const bool ambientStill = finder.ambientFingerprint() == lastAmbientFingerprint_;
    if (part && (ambientStill || part->intersection(ambient).isEmpty())) {
      ambientDrawn = false;
      return part;
    }
  }
  // Covers the old and new places of the ambient nodes, so ambientDrawn stays true.
  return partAround(target, finder, changed->unitedWith(ambient));
}

std::optional<Rect> Stage::partAround(const RenderTarget& target, const CoverFinder& finder,
                                      const Rect& changed) const {
  // With a margin of two pixels for the smoothing of edges, then grown over every draw that it
  // would cut unevenly.
  const float margin = target.pixelDensity() > 0 ? 2 / target.pixelDensity() : 0;
  PartFinder grown(target,
                   {{changed.minX() - margin, changed.minY() - margin},
                    {changed.size.width + 2 * margin, changed.size.height + 2 * margin}},
                   finder.hiddenDraws());
  constexpr int kMostPasses = 8;
  // Growing over one draw can make the part cut another, so the frame is walked again until a pass
  // asks for no more.
  for (int pass = 0; pass < kMostPasses; ++pass) {
    drawFrame(grown);
    if (!grown.again()) return grown.part();
  }
  return std::nullopt;  // still growing: the whole frame is as quick
}

void Stage::drawSurveyed(RenderTarget& target, const CoverFinder& finder, const Rect* part) const {
  if (part)
    target.clearPart(kBlack, *part);
  else
    target.clear(kBlack);
  SkipFirstDraws shown(target, finder.hiddenDraws());
  drawFrame(shown);
  target.present();
}

void Stage::drawFrame(RenderTarget& target) const {
  if (outgoing_) {
    drawTransition(target);
  } else if (scene_) {
    scene_->visit(target, Affine{}, 255);
    if (focusBox_) FocusRing::draw(target, *focusBox_);
  }
}

void Stage::drawTransition(RenderTarget& target) const {
  // Never divides by zero: replaceScene() starts a transition only when its seconds are above
  // zero.
  float p = static_cast<float>(std::clamp(transitionElapsed_ / transition_.seconds, 0.0, 1.0));
  Rect screen{{0, 0}, designSize_};
  switch (transition_.kind) {
    case TransitionKind::Fade: {
      // Out to black over the first half, in from black over the second.
      bool firstHalf = p < 0.5f;
      (firstHalf ? outgoing_ : scene_)->visit(target, Affine{}, 255);
      // At p = 0.25 dark is 0.5 and the black has alpha 127; at p = 0.5 it is opaque, which hides
      // the change of scene.
      float dark = firstHalf ? p * 2 : (1 - p) * 2;
      target.fillRect(screen, kBlack, static_cast<std::uint8_t>(std::clamp(dark, 0.0f, 1.0f) * 255));
      break;
    }
    case TransitionKind::FadeDown: {
      // The old scene dissolves in bands, top band first, uncovering the new one.
      scene_->visit(target, Affine{}, 255);
      constexpr int kBands = 12;
      float bandHeight = designSize_.height / kBands;
      for (int i = 0; i < kBands; ++i) {
        float fromTop = static_cast<float>(i) / kBands;
        // Lower bands start later. At p = 0.5 the top band has faded by 0.75 (alpha 63) and the
        // last, with fromTop 11/12, by about 0.29 (alpha 180). The last is gone at about p = 0.97,
        // before the transition ends.
        float fade = std::clamp((p * 1.5f - fromTop * 0.5f) * 1.0f, 0.0f, 1.0f);
        auto alpha = static_cast<std::uint8_t>((1 - fade) * 255);
        if (alpha == 0) continue;
        // y grows upwards, so band 0 ends at the top edge: with a height of 320 it starts at about
        // 293.3.
        float y = designSize_.height - (i + 1) * bandHeight;
        target.pushClip(Rect{{0, y}, {designSize_.width, bandHeight}});
        outgoing_->visit(target, Affine{}, alpha);
        target.popClip();
      }
      break;
    }
    case TransitionKind::SlideInLeft:
    case TransitionKind::SlideInRight: {
      // The new scene slides over the old, which stays put. From the right on a 480 wide stage it
      // is 120 units short of its place at p = 0.75.
      float from = transition_.kind == TransitionKind::SlideInRight ? designSize_.width : -designSize_.width;
      outgoing_->visit(target, Affine{}, 255);
      scene_->visit(target, Affine::translation(from * (1 - p), 0), 255);
      break;
    }
    case TransitionKind::None:
      scene_->visit(target, Affine{}, 255);
      break;
  }
}

}  // namespace engine
