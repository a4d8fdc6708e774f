#include "engine/physics/contact_world.h"

namespace engine {

struct ContactWorld::State {};

ContactWorld::ContactWorld() : state_(std::make_unique<State>()) {}
ContactWorld::~ContactWorld() = default;

void ContactWorld::detect(Node&, const ContactListener&) {}

}  // namespace engine
