/*
 * Keeps a tree of nodes sorted for drawing, caches their transforms, steps their timers and
 * actions, and draws them. Parents own children through shared pointers, while a child points back
 * with a plain pointer that detach and the destructor clear. Moves and changes of parent only mark
 * transforms stale; worldTransform rebuilds them when asked. Counters shared by all nodes record
 * changes to trees and bodies, so that callers can tell when something derived from them is out of
 * date. Joining a running parent starts a whole subtree, and leaving it stops the subtree.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <iterator>

#include "engine/core/action.h"
#include "engine/gfx/render_target.h"
#include "engine/physics/body.h"

namespace engine {
namespace {

// Grows with each insertion and so orders siblings of equal z by age.
std::uint64_t nextArrival = 0;
// Incremented before use, so no made transform has stamp 0, which marks one still to be made.
std::uint64_t nextWorldStamp = 0;
std::uint64_t treeChangeCount = 0;
std::uint64_t bodyChangeCount = 0;
// Summed float steps can end a hair below the interval; without this slack such a timer would fire
// one tick late.
constexpr double kTimerEpsilon = 1e-6;
// Top of a stack of live KeepRemoved objects, linked through outer_.
Node::KeepRemoved* innermostKeep = nullptr;

}  // namespace

Node::Node() = default;

Node::~Node() {
  if (bodiesBelow_ > 0) ++bodyChangeCount;
  // Children may outlive this node through other shared pointers, so their plain back pointers
  // must not be left dangling.
  for (auto& child : children_) {
    child->parent_ = nullptr;
    child->markWorldStale();
  }
}

void Node::addChild(NodePtr child, int z) {
  if (!child || child.get() == this) return;
  // Moving between parents uses detach alone, without cleanup, so the child's timers and actions
  // survive the move.
  if (child->parent_) child->parent_->detach(child.get());
  child->parent_ = this;
  insertChild(child, z);
  // Done last, so onEnter finds the node already in its place in the tree.
  if (running_) child->setRunning(true);
}

void Node::addChild(NodePtr child, int z, int tag) {
  if (child) child->setTag(tag);
  addChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, std::string_view name) {
  if (child) child->setName(name);
  addChild(std::move(child), z);
}

std::uint64_t Node::treeChanges() {
  return treeChangeCount;
}

std::uint64_t Node::bodyChanges() {
  return bodyChangeCount;
}

void Node::gainedSteps(bool hadNone) {
  // A node never listed is in no list that could miss it.
  if (hadNone && listed_) ++stepGainCount_;
}

void Node::insertChild(NodePtr child, int z) {
  ++treeChangeCount;
  child->markWorldStale();
  child->z_ = z;
  child->arrival_ = ++nextArrival;
  // upper_bound puts the newcomer after its equals: adding z 0 to children with z 0, 0, 1 inserts
  // it at index 2.
  auto at = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int value, const NodePtr& n) { return value < n->z_; });
  // Read now because the insert below moves child away and leaves it null.
  const std::size_t bodies = child->bodiesBelow_;
  children_.insert(at, std::move(child));
  if (bodies > 0) {
    countBodies(static_cast<std::ptrdiff_t>(bodies));
    ++bodyChangeCount;
  }
}

void Node::countBodies(std::ptrdiff_t change) {
  for (Node* n = this; n; n = n->parent_)
    n->bodiesBelow_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n->bodiesBelow_) + change);
}

void Node::setZOrder(int z) {
  if (!parent_) {
    z_ = z;
    return;
  }
  Node* p = parent_;
  auto it = std::find_if(p->children_.begin(), p->children_.end(),
                         [this](const NodePtr& n) { return n.get() == this; });
  if (it == p->children_.end()) return;
  // Holds the node while it is out of the list; erasing could otherwise drop the last reference to
  // this. The running state is untouched, so no onExit or onEnter runs.
  NodePtr keep = *it;
  p->children_.erase(it);
  ++treeChangeCount;
  if (bodiesBelow_ > 0) ++bodyChangeCount;
  // Re-sorting keeps the original insertion order among equal z values.
  z_ = z;
  // With siblings of z 0 that arrived 1st and 3rd, a node that arrived 2nd and returns to z 0
  // lands between them.
  auto at = std::upper_bound(
      p->children_.begin(), p->children_.end(), keep.get(), [](const Node* value, const NodePtr& n) {
        return value->z_ < n->z_ || (value->z_ == n->z_ && value->arrival_ < n->arrival_);
      });
  p->children_.insert(at, std::move(keep));
}

void Node::detach(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const NodePtr& n) { return n.get() == child; });
  if (it == children_.end()) return;
  NodePtr keep = *it;  // the node may be freed only after it has left the tree cleanly
  children_.erase(it);
  ++treeChangeCount;
  keep->parent_ = nullptr;
  keep->markWorldStale();
  if (keep->bodiesBelow_ > 0) {
    // Called on the old parent, since the child's own link upwards is already cleared.
    countBodies(-static_cast<std::ptrdiff_t>(keep->bodiesBelow_));
    ++bodyChangeCount;
  }
  // onExit therefore runs with parent() already null.
  keep->setRunning(false);
  // Hands the reference over, so a node removed by a callback outlives the walk that may still
  // point at it.
  if (innermostKeep) innermostKeep->kept_.push_back(std::move(keep));
}

Node::KeepRemoved::KeepRemoved() : outer_(innermostKeep) {
  innermostKeep = this;
}

// Objects must end in the reverse order of their creation, as scoped locals do, or the stack is
// restored wrongly.
Node::KeepRemoved::~KeepRemoved() {
  innermostKeep = outer_;
  // The outer one's list may point at these too.
  if (outer_) std::move(kept_.begin(), kept_.end(), std::back_inserter(outer_->kept_));
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  for (auto& child : children_) child->cleanup();
}

void Node::removeFromParent() {
  if (!parent_) return;
  // The parent may hold the last reference; this one keeps the node alive to the end of the call.
  // It requires the node to be owned by a shared_ptr.
  NodePtr keep = self();
  // Covers the whole subtree, unlike the bare detach that addChild uses when moving a node.
  cleanup();
  parent_->detach(this);
}

void Node::removeChild(Node* child) {
  if (child && child->parent_ == this) child->removeFromParent();
}

void Node::removeChildByName(std::string_view name) {
  removeChild(childByName(name));
}

void Node::removeChildByTag(int tag) {
  removeChild(childByTag(tag));
}

void Node::removeAllChildren() {
  // A copy, because each removal erases from children_ while the loop runs.
  auto all = children_;
  for (auto& child : all) child->removeFromParent();
}

Node* Node::childByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::childByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::findByName(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->findByName(name)) return found;
  }
  return nullptr;
}

const Affine& Node::localTransform() const {
  if (localStale_) {
    // The anchor is a fraction of the content size: (0.5, 0.5) of 100 x 50 gives the pivot (50,
    // 25).
    Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 at = positionsByCorner_ ? position_ + pivot : position_;
    // Applied right to left: the pivot goes to the origin, then the node is scaled, turned and put
    // at its place. With positionsByCorner_, position (10, 10) and that pivot give (60, 35), so an
    // unscaled, unturned node has its corner at (10, 10).
    local_ = Affine::translation(at.x, at.y) * Affine::rotation(rotation_) *
             Affine::scaling(scaleX_, scaleY_) * Affine::translation(-pivot.x, -pivot.y);
    localStale_ = false;
    worldStamp_ = 0;  // the world transform must be made again
  }
  return local_;
}

void Node::moved() {
  localStale_ = true;
  markWorldStale();
}

void Node::markWorldStale() {
  // Everything below a stale node is stale already, so repeated moves between two reads cost no
  // further walk.
  if (worldStale_) return;
  worldStale_ = true;
  for (const auto& child : children_) child->markWorldStale();
}

const Affine& Node::worldTransform() const {
  if (!worldStale_) return world_;
  // Must come before the stamp test below, because rebuilding the local transform resets
  // worldStamp_ to 0.
  const Affine& local = localTransform();
  const Affine* parentWorld = parent_ ? &parent_->worldTransform() : nullptr;
  // Read after the parent's worldTransform call, which may give it a new stamp.
  const std::uint64_t parentStamp = parent_ ? parent_->worldStamp_ : 0;
  // A stale flag alone does not force a rebuild: a node taken out and put back under the same
  // unmoved parent keeps its matrix and stamp. Stamps are unique across nodes, so a new parent at
  // a freed one's address is not mistaken for it.
  if (worldStamp_ == 0 || parentSeen_ != parent_ || parentStampSeen_ != parentStamp) {
    world_ = parentWorld ? *parentWorld * local : local;
    worldStamp_ = ++nextWorldStamp;
    parentSeen_ = parent_;
    parentStampSeen_ = parentStamp;
  }
  worldStale_ = false;
  return world_;
}

Rect Node::boundingBox() const {
  return localTransform().boundsOf(Rect{{0, 0}, contentSize_});
}

Rect Node::worldBox() const {
  return worldTransform().boundsOf(Rect{{0, 0}, contentSize_});
}

bool Node::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

std::uint8_t Node::displayedOpacity() const {
  unsigned value = opacity_;
  // Integer division rounds down at each level: 128 under a parent of 128 gives 16384 / 255 = 64.
  for (const Node* p = parent_; p; p = p->parent_) value = value * p->opacity_ / 255;
  return static_cast<std::uint8_t>(value);
}

void Node::runAction(std::shared_ptr<Action> action) {
  if (!action) return;
  action->start(*this);
  // Read after start, which receives this node and could change its lists, and just before the
  // add.
  const bool hadNone = !hasTimersOrActions();
  actions_.add(std::move(action));
  gainedSteps(hadNone);
}

void Node::stopAllActions() {
  // The mark matters as well as the drop: stepRunningActions tests it before stepping an action.
  actions_.forEach([](Action& a) { a.markStopped(); });
  actions_.dropAll();
}

void Node::stopAction(const Action* action) {
  actions_.dropIf(
      [action](Action& a) {
        if (&a != action) return false;
        a.markStopped();
        return true;
      },
      true);
}

void Node::stopActionsByTag(int tag) {
  actions_.forEach([tag](Action& a) {
    if (a.tag() == tag) a.markStopped();
  });
  actions_.dropIf([](const Action& a) { return a.isStopped(); });
}

std::size_t Node::actionCount() const {
  return actions_.size();
}

void Node::stepRunningActions(float dt) {
  if (paused_ || !running_) return;
  actions_.walk([this, dt](Action& action) {
    // A step result of zero or more means the action has finished; a negative one keeps it
    // running.
    if (!action.isStopped() && action.step(*this, dt) >= 0) finishAction(action);
    return true;
  });
}

void Node::finishAction(Action& action) {
  action.markStopped();
  actions_.dropIf([&action](const Action& a) { return &a == &action; });
}

void Node::schedule(std::string key, float interval, std::function<void(float)> callback) {
  addTimer(std::move(key), interval, false, std::move(callback));
}

void Node::scheduleOnce(std::string key, float delay, std::function<void(float)> callback) {
  addTimer(std::move(key), delay, true, std::move(callback));
}

void Node::addTimer(std::string key, float after, bool once, std::function<void(float)> callback) {
  // A key names at most one timer, so scheduling it again replaces the old one. This must precede
  // the move of key below.
  unschedule(key);
  const bool hadNone = !hasTimersOrActions();
  timers_.add(
      std::make_unique<Timer>(Timer{std::move(key), std::max(0.0f, after), 0, once, std::move(callback)}));
  gainedSteps(hadNone);
}

void Node::unschedule(std::string_view key) {
  timers_.dropIf([key](const Timer& t) { return t.key == key; });
}

void Node::unscheduleAll() {
  timers_.dropAll();
}

bool Node::isScheduled(std::string_view key) const {
  return timers_.any([key](const Timer& t) { return t.key == key; });
}

void Node::stepDueTimers(float dt) {
  if (paused_ || !running_) return;
  timers_.walk([this, dt](Timer& timer) {
    timer.elapsed += dt;
    // Fires at most once per tick. With interval 0.5 and ticks of 0.2 it fires at 0.6, passes 0.6
    // to the callback and carries 0.1 over. The clamp to 0 below covers a timer that fired within
    // the epsilon, just short of its interval.
    if (timer.elapsed < timer.interval - kTimerEpsilon) return true;
    float since = static_cast<float>(timer.elapsed);
    // An every-tick timer starts counting afresh; a longer interval keeps what it overshot.
    timer.elapsed = timer.interval > 0 ? std::max(0.0, timer.elapsed - timer.interval) : 0.0;
    // Dropped before the callback, so that a callback scheduling the same key again keeps its new
    // timer. The next line still uses timer, which relies on the list keeping dropped entries
    // alive during a walk.
    if (timer.once) dropTimer(timer);
    timer.callback(since);
    // False once the callback has taken the node out of the running scene.
    return running_;
  });
}

void Node::dropTimer(const Timer& timer) {
  timers_.dropIf([&timer](const Timer& t) { return &t == &timer; }, true);
}

void Node::collectRunning(std::vector<Node*>& out) {
  out.push_back(this);
  collectBelow(out);
}

void Node::collectBelow(std::vector<Node*>& out) const {
  for (const auto& c : children_) {
    out.push_back(c.get());
    c->collectBelow(out);
  }
}

void Node::setRunning(bool running) {
  // Also makes it harmless to reach a child that onEnter added, since addChild has already started
  // it.
  if (running_ == running) return;
  running_ = running;
  if (running) onEnter();
  // Copied because onEnter and onExit may add or remove children. Entering runs parent first,
  // leaving runs children first.
  auto kids = children_;
  for (auto& c : kids) c->setRunning(running);
  if (!running) onExit();
}

void Node::setTouchListener(TouchListener listener) {
  touchListener_ = std::make_unique<TouchListener>(std::move(listener));
}

bool Node::touchBegan(const Touch& touch) {
  return touchListener_ && touchListener_->began && touchListener_->began(touch);
}

void Node::touchMoved(const Touch& touch) {
  if (touchListener_ && touchListener_->moved) touchListener_->moved(touch);
}

void Node::touchEnded(const Touch& touch) {
  if (touchListener_ && touchListener_->ended) touchListener_->ended(touch);
}

void Node::touchCancelled(const Touch& touch) {
  if (touchListener_ && touchListener_->cancelled) touchListener_->cancelled(touch);
}

bool Node::hitTest(Vec2 world) const {
  // Tested in the node's own space, so a turned or scaled node is hit by its real shape, edges
  // included.
  Vec2 local = toLocal(world);
  return local.x >= 0 && local.y >= 0 && local.x <= contentSize_.width && local.y <= contentSize_.height;
}

void Node::setBody(std::unique_ptr<Body> body) {
  // 1 when a body is gained, -1 when it is taken by passing null, 0 for a replacement, which still
  // counts as a body change below.
  const std::ptrdiff_t change = (body ? 1 : 0) - (body_ ? 1 : 0);
  body_ = std::move(body);
  if (change != 0) countBodies(change);
  ++treeChangeCount;
  ++bodyChangeCount;
}

void Node::visit(RenderTarget& target, const Affine& parentWorld, std::uint8_t parentOpacity) const {
  if (!visible_) return;
  // Built from the caller's matrix and not from worldTransform, so the caller chooses the space
  // drawn into.
  Affine world = parentWorld * localTransform();
  auto shown = static_cast<std::uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255);
  if (ambient_) target.beginAmbient();
  draw(target, world, shown);
  bool clip = !children_.empty() && clipsChildren();
  // Clips the children only, as the node's own picture is drawn before it. A turned node clips to
  // the upright box around it.
  if (clip) target.pushClip(world.boundsOf(Rect{{0, 0}, contentSize_}));
  for (const auto& c : children_) c->visit(target, world, shown);
  if (clip) target.popClip();
  if (ambient_) target.endAmbient();
}

void Node::draw(RenderTarget&, const Affine&, std::uint8_t) const {}

}  // namespace engine
