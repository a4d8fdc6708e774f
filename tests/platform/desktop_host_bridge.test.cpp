#include "platform/host/desktop_host_bridge.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

TEST(DesktopHostBridgeTest, EachHostCallIsOneLogLineNamingTheMethod) {
  LogCapture log;
  int opened = 0;
  host::DesktopHostBridge bridge([&](const std::string&) { return ++opened > 0; });
  for (const char* method : {"showAdFull", "showAdchartboost", "showAdPopup"}) {
    SCOPED_TRACE(method);
    // Starts each method with an empty log, so the single line must be its own.
    LogCapture::clear();
    bridge.callStatic(method);
    const auto lines = LogCapture::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find(method), std::string::npos) << lines[0].message;
  }
  // The opener counts its calls, so 0 shows that no host call was taken for an address.
  EXPECT_EQ(opened, 0);
}

TEST(DesktopHostBridgeTest, OpensWebAddressesOnly) {
  LogCapture log;
  std::vector<std::string> opened;
  host::DesktopHostBridge bridge([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  bridge.openUrl("https://example.org/rate");
  bridge.openUrl("http://example.org/more");
  bridge.openUrl("intent://scan/#Intent;end");
  bridge.openUrl("");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate", "http://example.org/more"}));
}

}  // namespace
