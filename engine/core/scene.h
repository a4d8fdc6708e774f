// A scene: the root of what the stage shows, with its contact world and its name for scripts.
#pragma once

#include <memory>
#include <string>

#include "engine/core/contact.h"
#include "engine/core/node.h"

namespace engine {

class ContactWorld;

class Scene : public Node {
 public:
  explicit Scene(std::string sceneName = {}, bool physics = true);
  ~Scene() override;
  const char* kind() const override { return "scene"; }

  // The name scripts check ("title", "dungeon", ...).
  const std::string& sceneName() const { return sceneName_; }
  void setSceneName(std::string n) { sceneName_ = std::move(n); }

  bool hasPhysics() const { return contacts_ != nullptr; }
  void setContactListener(ContactListener listener) { contactListener_ = std::move(listener); }
  void detectContacts();
  // Whether the last detection found the two nodes' bodies overlapping (ContactWorld::touching).
  bool bodiesTouch(const Node& a, const Node& b) const;

 private:
  std::string sceneName_;
  std::unique_ptr<ContactWorld> contacts_;
  ContactListener contactListener_;
};

// A full-screen layer: positioned by its bottom-left corner, turning and scaling about its centre.
class Layer : public Node {
 public:
  Layer();
  const char* kind() const override { return "layer"; }
};

// The scene a node belongs to, or null.
Scene* sceneOf(Node* node);

}  // namespace engine
