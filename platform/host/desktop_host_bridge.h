// The host bridge of the desktop program: there is no host activity, so an advertisement request
// is only logged; store pages open in the system's browser.
#pragma once

#include "engine/core/host_bridge.h"
#include "platform/host/link_opener.h"

namespace host {

class DesktopHostBridge final : public engine::HostBridge {
 public:
  explicit DesktopHostBridge(LinkOpener opener = systemLinkOpener()) : opener_(std::move(opener)) {}

  // Logs one line and returns at once, as the phone host does while its advertisement shows.
  void callStatic(const std::string& method) override;
  void openUrl(const std::string& url) override;

 private:
  LinkOpener opener_;
};

}  // namespace host
