// Opening a store page: only web addresses are handed to the system's link opener.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// True for an http or https address (scheme in any case) with a host part, in printable ASCII
// without blanks, quotes or angle brackets, at most kMaxWebAddress bytes long.
bool isWebAddress(std::string_view url);
constexpr std::size_t kMaxWebAddress = 2048;

// Hands a checked address to the system; returns whether it accepted it.
using LinkOpener = std::function<bool(const std::string& url)>;
LinkOpener systemLinkOpener();
// For runs that must open nothing (headless runs and scenarios): each address is logged and added
// to `kept` instead, and counts as opened.
LinkOpener keepingLinkOpener(std::shared_ptr<std::vector<std::string>> kept);

// Opens a web address through opener; anything else is refused with one log line.
bool openWebAddress(const std::string& url, const LinkOpener& opener);

}  // namespace host
