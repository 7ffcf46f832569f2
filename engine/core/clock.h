#pragma once
#include <cstdint>

namespace engine {

// The one source of time for game code. Monotonic values count from the
// start of the program; tests install a FakeClock and advance it by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t ticks_msec() const = 0;
  virtual uint64_t ticks_usec() const = 0;
  // Wall clock.
  virtual double unix_time() const = 0;  // seconds, fractional
  virtual int64_t unix_time_ms() const = 0;
  // Offset of local time from UTC, in minutes (for "HH:MM" and dates).
  virtual int utc_offset_minutes() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  uint64_t ticks_msec() const override;
  uint64_t ticks_usec() const override;
  double unix_time() const override;
  int64_t unix_time_ms() const override;
  int utc_offset_minutes() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(uint64_t start_usec = 0, int64_t unix_ms = 1'800'000'000'000) : _usec(start_usec), _unix_ms0(unix_ms) {}
  uint64_t ticks_msec() const override { return _usec / 1000; }
  uint64_t ticks_usec() const override { return _usec; }
  double unix_time() const override { return unix_time_ms() / 1000.0 + (_usec % 1000) / 1e6; }
  int64_t unix_time_ms() const override { return _unix_ms0 + static_cast<int64_t>(_usec / 1000); }
  int utc_offset_minutes() const override { return _utc_offset; }

  void advance_usec(uint64_t us) { _usec += us; }
  void advance_msec(uint64_t ms) { _usec += ms * 1000; }
  void advance_sec(double s) { _usec += static_cast<uint64_t>(s * 1e6 + 0.5); }
  void set_unix_ms(int64_t ms) { _unix_ms0 = ms - static_cast<int64_t>(_usec / 1000); }
  void set_utc_offset_minutes(int m) { _utc_offset = m; }

 private:
  uint64_t _usec;
  int64_t _unix_ms0;
  int _utc_offset = -180;  // Brasília
};

// The clock in force (a SystemClock unless a test installed another).
Clock& clock();
// Installs `c` (not owned) for as long as the guard lives.
class ClockOverride {
 public:
  explicit ClockOverride(Clock& c);
  ~ClockOverride();
  ClockOverride(const ClockOverride&) = delete;
  ClockOverride& operator=(const ClockOverride&) = delete;

 private:
  Clock* _previous;
};

}  // namespace engine
