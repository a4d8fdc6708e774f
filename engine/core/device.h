// Queries about the device the game runs on.
#pragma once

#include <string>

namespace engine {

class Device {
 public:
  virtual ~Device() = default;
  // ISO 639-1 code of the device's language, lower case ("en", "de", ...).
  virtual std::string language() const = 0;
};

class FixedDevice final : public Device {
 public:
  explicit FixedDevice(std::string language = "en") : language_(std::move(language)) {}
  std::string language() const override { return language_; }
  void setLanguage(std::string language) { language_ = std::move(language); }

 private:
  std::string language_;
};

}  // namespace engine
