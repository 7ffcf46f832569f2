/*
 * Supplies monotonic and wall-clock readings, and the pointer that decides which Clock answers
 * clock(). Monotonic readings are measured from g_start, so a change of the system date moves only
 * the wall-clock values.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
using steady = std::chrono::steady_clock;
steady::time_point g_start = steady::now();

SystemClock& system_clock_instance() {
  static SystemClock c;
  return c;
}
Clock* g_clock = nullptr;
}  // namespace

SystemClock::SystemClock() = default;

uint64_t SystemClock::ticks_usec() const {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(steady::now() - g_start).count());
}
uint64_t SystemClock::ticks_msec() const { return ticks_usec() / 1000; }

int64_t SystemClock::unix_time_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
double SystemClock::unix_time() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1e6;
}

int SystemClock::utc_offset_minutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC: -10800 gives -180.
  return static_cast<int>(local.tm_gmtoff / 60);
}

Clock& clock() { return g_clock ? *g_clock : system_clock_instance(); }

// Each guard restores the pointer it found, so nested guards must end in reverse order of
// creation.
ClockOverride::ClockOverride(Clock& c) : _previous(g_clock) { g_clock = &c; }
ClockOverride::~ClockOverride() { g_clock = _previous; }

}  // namespace engine
