// The desktop's answers to device queries.
#pragma once

#include "engine/core/device.h"

namespace platform {

// The user's preferred language, from the system's locale settings; "en" when none is known.
class DesktopDevice final : public engine::Device {
 public:
  std::string language() const override;
};

}  // namespace platform
