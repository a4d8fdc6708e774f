// The scene graph's node: transform, look, children, and the timers and actions that run on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/core/walked_list.h"

namespace engine {

class Action;
class Body;
class RenderTarget;

class Node;
using NodePtr = std::shared_ptr<Node>;

// Creates a node of any kind; nodes always live in shared ownership so that callbacks can keep
// them alive while they run.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  auto node = std::make_shared<T>(std::forward<Args>(args)...);
  node->onCreated();
  return node;
}

// A reference to a node that never dangles: it reads as null once the node is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(const std::shared_ptr<T>& node) : node_(node) {}  // NOLINT: implicit by design
  T* get() const { return static_cast<T*>(node_.lock().get()); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return !node_.expired(); }
  std::shared_ptr<T> lock() const { return std::static_pointer_cast<T>(node_.lock()); }
  void reset() { node_.reset(); }

 private:
  std::weak_ptr<Node> node_;
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // What kind of node this is, for scene dumps ("node", "sprite", "button", "label", ...).
  virtual const char* kind() const { return "node"; }

  // Tree. A child is drawn by z, then by insertion order.
  void addChild(NodePtr child, int z = 0);
  void addChild(NodePtr child, int z, int tag);
  void addChild(NodePtr child, int z, std::string_view name);
  // Removing stops the node's actions and timers; the node is freed once nothing runs on it.
  void removeFromParent();
  void removeChild(Node* child);
  void removeChildByName(std::string_view name);
  void removeChildByTag(int tag);
  void removeAllChildren();
  Node* parent() const { return parent_; }
  const std::vector<NodePtr>& children() const { return children_; }
  // The first direct child with that name or tag, or null.
  Node* childByName(std::string_view name) const;
  Node* childByTag(int tag) const;
  // The first node of that name anywhere below, depth first in drawing order, or null.
  Node* findByName(std::string_view name) const;
  NodePtr self() { return shared_from_this(); }

  // Properties.
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p) {
    position_ = p;
    moved();
  }
  void setPosition(float x, float y) { setPosition({x, y}); }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a) {
    anchor_ = a;
    moved();
  }
  void setAnchor(float x, float y) { setAnchor({x, y}); }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  float scale() const { return scaleX_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    moved();
  }
  void setScaleX(float s) { setScale(s, scaleY_); }
  void setScaleY(float s) { setScale(scaleX_, s); }
  float rotation() const { return rotation_; }  // degrees, clockwise
  void setRotation(float degrees) {
    rotation_ = degrees;
    moved();
  }
  bool mirrored() const { return mirrored_; }  // flips the picture only
  void setMirrored(bool m) { mirrored_ = m; }
  std::uint8_t opacity() const { return opacity_; }
  void setOpacity(std::uint8_t o) { opacity_ = o; }
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // Idle motion (a turning wheel, a glow): its changes and its children's, when nothing else on
  // the screen changes, are drawn at a lower frame rate (Stage::kAmbientFrameTicks).
  void setAmbient(bool ambient) { ambient_ = ambient; }
  bool isAmbient() const { return ambient_; }
  int zOrder() const { return z_; }
  void setZOrder(int z);
  const std::string& name() const { return name_; }
  void setName(std::string_view n) { name_ = n; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size s) {
    contentSize_ = s;
    moved();
  }
  // A layer positions its bottom-left corner and turns about its anchor.
  bool positionsByCorner() const { return positionsByCorner_; }
  void setPositionsByCorner(bool b) {
    positionsByCorner_ = b;
    moved();
  }

  // Transforms. Local maps the node's own space (origin at its content box's bottom-left) to its
  // parent's; world maps it to the scene. Both are kept until the node or an ancestor moves.
  const Affine& localTransform() const;
  const Affine& worldTransform() const;
  // Changes whenever worldTransform() does, for caches of what follows from it.
  std::uint64_t worldStamp() const {
    worldTransform();
    return worldStamp_;
  }
  // Changes whenever a node anywhere joins or leaves a tree, is reordered, or gets a new body.
  static std::uint64_t treeChanges();
  // Changes whenever a node with a body at or below it joins or leaves a tree or is reordered, or
  // a body is set or taken: only then can a tree's bodies, in its order, be other than they were.
  static std::uint64_t bodyChanges();
  // Changes whenever a node that a TickList ever listed gains its first timer or action.
  static std::uint64_t stepGains() { return stepGainCount_; }
  Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
  Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
  // The content box in the parent's space, and on the screen.
  Rect boundingBox() const;
  Rect worldBox() const;
  // Whether every ancestor and the node itself are visible.
  bool isShownOnScreen() const;

  // Actions: several may run at once.
  void runAction(std::shared_ptr<Action> action);
  void stopAllActions();
  void stopAction(const Action* action);
  void stopActionsByTag(int tag);
  std::size_t actionCount() const;

  // Timers. An interval timer first fires one interval after it is scheduled; a key names it.
  void schedule(std::string key, float interval, std::function<void(float)> callback);
  void scheduleOnce(std::string key, float delay, std::function<void(float)> callback);
  void unschedule(std::string_view key);
  void unscheduleAll();
  bool isScheduled(std::string_view key) const;

  // Pausing holds the node's own timers and actions (not its children's).
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  // Whether the node is part of the scene the stage is running.
  bool isRunning() const { return running_; }

  // Touch. A node claims touches through a listener, or by overriding these.
  void setTouchListener(TouchListener listener);
  bool hasTouchListener() const { return touchListener_ != nullptr; }
  virtual bool claimsTouches() const { return touchListener_ != nullptr; }
  virtual bool touchBegan(const Touch& touch);
  virtual void touchMoved(const Touch& touch);
  virtual void touchEnded(const Touch& touch);
  virtual void touchCancelled(const Touch& touch);
  // Whether a world point lies in the content box.
  bool hitTest(Vec2 world) const;
  // A node that takes over a touch once it turns into a drag (scroll views) says so here.
  virtual bool takesOverDrags() const { return false; }
  // The mouse is over the node with no button held (buttons show it).
  virtual void setHovered(bool) {}
  // The mouse wheel over the node; returns whether it used it.
  virtual bool wheelScrolled(float /*lines*/) { return false; }
  // The back key reaches every running node with a key listener; named keys (pressed and
  // released) every running node with a keyboard listener.
  void setKeyListener(std::function<void(Key)> listener) { keyListener_ = std::move(listener); }
  const std::function<void(Key)>& keyListener() const { return keyListener_; }
  void setKeyboardListener(std::function<void(const KeyEvent&)> listener) {
    keyboardListener_ = std::move(listener);
  }
  const std::function<void(const KeyEvent&)>& keyboardListener() const { return keyboardListener_; }
  // Gamepad input reaches every running node with a pad listener, front-most first, until one
  // returns true; what none takes moves the focus ring (see focus_ring.h).
  void setPadListener(std::function<bool(const PadEvent&)> listener) { padListener_ = std::move(listener); }
  const std::function<bool(const PadEvent&)>& padListener() const { return padListener_; }
  // Whether the gamepad's focus can rest on the node (pressable buttons say so), and whether it
  // starts there when its layer comes to the front.
  virtual bool takesFocus() const { return false; }
  virtual bool startsFocus() const { return false; }
  // A scroll view around the focus scrolls until this world box is in view.
  virtual void bringIntoView(const Rect& /*world*/) {}

  // Physics body; it follows the node.
  void setBody(std::unique_ptr<Body> body);
  Body* body() const { return body_.get(); }
  // How many nodes of this subtree, itself included, have a body: the contacts skip the rest.
  std::size_t bodiesBelow() const { return bodiesBelow_; }

  // Drawing.
  void visit(RenderTarget& target, const Affine& parentWorld, std::uint8_t parentOpacity) const;
  // The displayed opacity, after every ancestor's.
  std::uint8_t displayedOpacity() const;
  // Children outside this world rectangle are neither drawn nor touched (scroll views).
  virtual bool clipsChildren() const { return false; }

  // Engine internals: the stage advances timers and actions through these, over a list of plain
  // pointers that a KeepRemoved keeps valid while it is walked.
  // Most nodes have neither; they cost the walk no call.
  void stepTimers(float dt) {
    if (!timers_.empty()) stepDueTimers(dt);
  }
  void stepActions(float dt) {
    if (!actions_.empty()) stepRunningActions(dt);
  }
  bool hasTimersOrActions() const { return !timers_.empty() || !actions_.empty(); }
  void collectRunning(std::vector<Node*>& out);
  // While one lives, a node that leaves its tree is kept alive until the outermost one ends, so a
  // list of a tree's nodes stays valid whatever the callbacks walking it remove.
  class KeepRemoved {
   public:
    KeepRemoved();
    ~KeepRemoved();
    KeepRemoved(const KeepRemoved&) = delete;
    KeepRemoved& operator=(const KeepRemoved&) = delete;

   private:
    friend class Node;
    KeepRemoved* outer_;
    std::vector<NodePtr> kept_;
  };
  void setRunning(bool running);
  virtual void onCreated() {}

 protected:
  virtual void draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const;
  virtual void onEnter() {}
  virtual void onExit() {}

 private:
  friend class TickList;
  struct Timer {
    std::string key;
    double interval;
    double elapsed = 0;
    bool once;
    std::function<void(float)> callback;
  };
  void insertChild(NodePtr child, int z);
  void collectBelow(std::vector<Node*>& out) const;
  // Counts a step gain when the node, having had no timer or action, now has one.
  void gainedSteps(bool hadNone);
  void addTimer(std::string key, float after, bool once, std::function<void(float)> callback);
  void stepDueTimers(float dt);
  void dropTimer(const Timer& timer);
  void stepRunningActions(float dt);
  void finishAction(Action& action);
  void moved();
  void markWorldStale();
  void detach(Node* child);
  // Adds to the body count of this node and of every node above it.
  void countBodies(std::ptrdiff_t change);
  void cleanup();

  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  Vec2 position_;
  Vec2 anchor_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool mirrored_ = false;
  std::uint8_t opacity_ = 255;
  Color tint_ = kWhite;
  bool visible_ = true;
  bool ambient_ = false;
  int z_ = 0;
  std::uint64_t arrival_ = 0;
  std::string name_;
  int tag_ = -1;
  Size contentSize_;
  bool positionsByCorner_ = false;
  bool paused_ = false;
  bool running_ = false;
  bool listed_ = false;  // by a TickList, once
  static inline std::uint64_t stepGainCount_ = 0;
  WalkedList<std::shared_ptr<Action>> actions_;
  WalkedList<std::unique_ptr<Timer>> timers_;
  std::unique_ptr<TouchListener> touchListener_;
  std::function<void(Key)> keyListener_;
  std::function<void(const KeyEvent&)> keyboardListener_;
  std::function<bool(const PadEvent&)> padListener_;
  std::unique_ptr<Body> body_;
  std::size_t bodiesBelow_ = 0;

  mutable Affine local_, world_;
  mutable bool localStale_ = true;
  // World transforms are stamped when made; a child's is stale once its parent's stamp moved on.
  mutable std::uint64_t worldStamp_ = 0;
  mutable std::uint64_t parentStampSeen_ = 0;
  mutable const Node* parentSeen_ = nullptr;
  // Set by a move or a change of parent, here and on every node below; while it is clear, world_
  // holds without walking up to the root. Below a node with it set, every node has it set.
  mutable bool worldStale_ = true;
};

}  // namespace engine
