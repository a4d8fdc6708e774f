// The real-time clock service: seconds since the epoch and the local calendar in a time zone.
// Game time never comes from here; it advances only by stage ticks.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct LocalTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
  int weekday = 4;  // 0 = Sunday .. 6 = Saturday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now() const = 0;  // seconds since the epoch
  virtual LocalTime localTime() const = 0;
};

// The device's own clock and zone.
class SystemClock final : public Clock {
 public:
  std::int64_t now() const override;
  LocalTime localTime() const override;
};

// A clock that tests and scripts set; it moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t start = 0, std::string zone = "UTC");
  std::int64_t now() const override { return seconds_; }
  LocalTime localTime() const override;

  void set(std::int64_t seconds) { seconds_ = seconds; }
  void advance(double seconds);
  void setZone(std::string zone) { zone_ = std::move(zone); }
  const std::string& zone() const { return zone_; }
  // Seconds since the epoch of a local date and time in this clock's zone.
  std::int64_t fromLocal(const LocalTime& local) const;

 private:
  std::int64_t seconds_;
  double fraction_ = 0.0;  // game-time waits move the clock by fractions of a second
  std::string zone_;
};

}  // namespace engine
