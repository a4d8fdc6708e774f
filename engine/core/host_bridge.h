// The host that embeds the game (a phone activity, or the desktop shell): the game asks it to run
// one of its no-argument static methods by name, or to open a link.
#pragma once

#include <string>

namespace engine {

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // Runs the host's static method of that name; does nothing when the host has no such method.
  virtual void callStatic(const std::string& method) = 0;
  virtual void openUrl(const std::string& url) = 0;
};

// A host with no methods: every call does nothing.
class NullHostBridge final : public HostBridge {
 public:
  void callStatic(const std::string&) override {}
  void openUrl(const std::string&) override {}
};

}  // namespace engine
