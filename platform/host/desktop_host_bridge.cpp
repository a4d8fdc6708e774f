/*
 * Serves host requests without a phone host: method calls end in the log, links go through the
 * address check.
 */
#include "platform/host/desktop_host_bridge.h"

#include "engine/core/log.h"

namespace host {

void DesktopHostBridge::callStatic(const std::string& method) {
  engine::logLine(engine::LogLevel::Info, "host", "Host call " + method + ": no host on the desktop");
}

void DesktopHostBridge::openUrl(const std::string& url) {
  openWebAddress(url, opener_);
}

}  // namespace host
