/*
 * Converts between seconds since the epoch and local calendar fields. The system clock asks the C
 * library for the time and uses the process's zone; the manual clock keeps its own count and puts
 * its zone into TZ for the length of a conversion. TZ belongs to the whole process, so those swaps
 * take turns under one mutex.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {
namespace {

std::mutex zoneMutex;

LocalTime fromTm(const std::tm& t) {
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

// The C library knows zones only through TZ; swap it in for one conversion and put it back.
class ZoneScope {
 public:
  explicit ZoneScope(const std::string& zone) : lock_(zoneMutex) {
    // Copied, because setenv may invalidate the string getenv returned. An unset TZ stays nullopt,
    // so it can be unset again rather than left empty.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  ~ZoneScope() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    // Still under the lock, which is released only after this body ends.
    tzset();
  }

 private:
  std::lock_guard<std::mutex> lock_;
  std::optional<std::string> previous_;
};

}  // namespace

std::int64_t SystemClock::now() const {
  return static_cast<std::int64_t>(std::time(nullptr));
}

LocalTime SystemClock::localTime() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return fromTm(local);
}

ManualClock::ManualClock(std::int64_t start, std::string zone) : seconds_(start), zone_(std::move(zone)) {}

void ManualClock::advance(double seconds) {
  fraction_ += seconds;
  // A fraction of 0.75 advanced by 0.5 adds one second and keeps 0.25. Rounding down also keeps
  // the fraction non-negative when moving back: -0.25 becomes -1 second plus 0.75.
  double whole = std::floor(fraction_);
  seconds_ += static_cast<std::int64_t>(whole);
  fraction_ -= whole;
}

LocalTime ManualClock::localTime() const {
  ZoneScope scope(zone_);
  std::time_t t = static_cast<std::time_t>(seconds_);
  std::tm local{};
  localtime_r(&t, &local);
  return fromTm(local);
}

std::int64_t ManualClock::fromLocal(const LocalTime& local) const {
  ZoneScope scope(zone_);
  std::tm t{};
  t.tm_year = local.year - 1900;
  t.tm_mon = local.month - 1;
  t.tm_mday = local.day;
  t.tm_hour = local.hour;
  t.tm_min = local.minute;
  t.tm_sec = local.second;
  // Lets mktime work out whether daylight saving applies on that date.
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

}  // namespace engine
