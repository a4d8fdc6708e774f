/*
 * Checks that a text is a plain http or https address and only then passes it to an opener.
 * openWebAddress runs the check first, so an opener called through it gets no refused text; a
 * missing opener counts as a failed opening. A refused text is left out of the log line.
 */
#include "platform/host/link_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace host {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Characters a URL never carries unencoded; refusing them keeps the opener from seeing anything
// that a shell, a desktop file or a browser's command line could read as more than one address.
bool isAllowedByte(unsigned char c) {
  if (c <= 0x20 || c >= 0x7F) return false;
  return std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

bool isWebAddress(std::string_view url) {
  if (url.size() > kMaxWebAddress) return false;
  std::string_view rest;
  if (startsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (startsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  const std::size_t hostEnd = rest.find_first_of("/?#");
  if (rest.substr(0, hostEnd).empty()) return false;
  for (unsigned char c : url)
    if (!isAllowedByte(c)) return false;
  return true;
}

LinkOpener systemLinkOpener() {
  return [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

LinkOpener keepingLinkOpener(std::shared_ptr<std::vector<std::string>> kept) {
  return [kept = std::move(kept)](const std::string& url) {
    engine::logLine(engine::LogLevel::Info, "host", "A run without a window opens no link: " + url);
    kept->push_back(url);
    return true;
  };
}

bool openWebAddress(const std::string& url, const LinkOpener& opener) {
  if (!isWebAddress(url)) {
    engine::logLine(engine::LogLevel::Warning, "host", "Refusing to open a link that is not a web address");
    return false;
  }
  if (!opener || !opener(url)) {
    engine::logLine(engine::LogLevel::Warning, "host", "The system could not open the link " + url);
    return false;
  }
  return true;
}

}  // namespace host
