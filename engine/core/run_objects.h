// Objects that live as long as one run: at most one of each type, made on first use and destroyed
// with the run's context, so nothing carries over from one run (or one test) to the next.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class RunObjects {
 public:
  template <class T>
  T& get() {
    std::shared_ptr<void>& slot = objects_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace engine
