/*
 * Sizes scenes and layers from the current context's stage, and answers contact questions through
 * a contact world that exists just when the scene was made with physics.
 */
#include "engine/core/scene.h"

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/physics/contact_world.h"

namespace engine {

Scene::Scene(std::string sceneName, bool physics) : sceneName_(std::move(sceneName)) {
  if (physics) contacts_ = std::make_unique<ContactWorld>();
  // A context without a stage gives kDesignSize instead.
  Stage* stage = Context::current().stage;
  setContentSize(stage ? stage->visibleSize() : kDesignSize);
}

Scene::~Scene() = default;

void Scene::detectContacts() {
  if (contacts_ && contactListener_) contacts_->detect(*this, contactListener_);
}

bool Scene::bodiesTouch(const Node& a, const Node& b) const {
  return contacts_ && contacts_->touching(a, b);
}

Layer::Layer() {
  Stage* stage = Context::current().stage;
  setContentSize(stage ? stage->visibleSize() : kDesignSize);
  setAnchor(0.5f, 0.5f);
  setPositionsByCorner(true);
}

Scene* sceneOf(Node* node) {
  while (node && node->parent()) node = node->parent();
  // Null as well when the topmost ancestor is no Scene, as in a tree not yet attached to one.
  return dynamic_cast<Scene*>(node);
}

}  // namespace engine
