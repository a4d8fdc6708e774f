/*
 * Runs a table of strings through isWebAddress, then checks that openWebAddress keeps the refused
 * kinds from the opener it is given. The openers are lambdas, so no browser starts. A refused
 * address and a failing opener both show up as a false result and a captured log line.
 */
#include "platform/host/link_opener.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

TEST(LinkOpenerTest, OnlyPlainWebAddressesCount) {
  struct Case {
    // A std::string can hold a NUL byte: the case with length 21 keeps the 20 characters of the
    // address and the NUL after them.
    std::string url;
    bool web;
  };
  // The last two cases sit on the length limit. The prefix has 20 characters, so the fill gives
  // one address of exactly kMaxWebAddress, accepted, and one a character longer, refused.
  const Case cases[] = {
      {"https://example.org/app", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/x?id=1&ref=a#top", true},
      {"https://example.org:8443/p%20q", true},
      {"https://[2001:db8::1]/", true},
      {"https://example.org?q=1", true},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"http://?q", false},
      {"https:/example.org", false},
      {"example.org", false},
      {"ftp://example.org/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=app", false},
      {"-https://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {std::string("https://example.org/\0x", 21), false},
      {"https://example.org/\x7F", false},
      {"https://example.org/\xC3\xA9", false},
      {"https://example.org/\"quoted\"", false},
      {"https://example.org/<tag>", false},
      {"https://example.org/a|b", false},
      {"https://example.org/a\\b", false},
      {"https://example.org/`cmd`", false},
      {"https://example.org/" + std::string(host::kMaxWebAddress - 20, 'a'), true},
      {"https://example.org/" + std::string(host::kMaxWebAddress - 19, 'a'), false},
  };
  for (const Case& c : cases) {
    // Cuts the trace so that the addresses near the length limit don't flood a failure message.
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(host::isWebAddress(c.url), c.web);
  }
}

TEST(LinkOpenerTest, OpenerSeesOnlyCheckedAddresses) {
  LogCapture log;
  std::vector<std::string> opened;
  host::LinkOpener opener = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  EXPECT_TRUE(host::openWebAddress("https://example.org/app", opener));
  EXPECT_FALSE(host::openWebAddress("file:///etc/passwd", opener));
  EXPECT_FALSE(host::openWebAddress("https://example.org/ --new-window", opener));
  // Comparing the whole list also shows that the accepted address was opened once.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/app"});
  ASSERT_EQ(LogCapture::lines().size(), 2u);
  for (const LoggedLine& line : LogCapture::lines()) EXPECT_EQ(line.level, engine::LogLevel::Warning);
}

TEST(LinkOpenerTest, SystemRefusalIsLoggedAndReported) {
  LogCapture log;
  EXPECT_FALSE(host::openWebAddress("https://example.org", [](const std::string&) { return false; }));
  // An opener that holds no function must end like a refusal: false and a log line.
  EXPECT_FALSE(host::openWebAddress("https://example.org", host::LinkOpener{}));
  EXPECT_EQ(LogCapture::lines().size(), 2u);
}

}  // namespace
