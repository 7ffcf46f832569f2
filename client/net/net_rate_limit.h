#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace client {

// Per-type send limit for the requests that are expensive on the server:
// at most MAX_PER_SEC messages of one exact type within any 1000 ms.
class NetRateLimit {
 public:
  static constexpr int MAX_PER_SEC = 10;
  static constexpr int64_t WINDOW_MS = 1000;
  static constexpr int64_t NOTICE_GAP_MS = 1500;

  enum class Verdict { Pass, Refused, RefusedWithNotice };

  static bool is_heavy(std::string_view type);
  // Counts a passing message; a refusal asks for the notice at most once
  // every NOTICE_GAP_MS, whatever the type.
  Verdict check(std::string_view type, int64_t now_ms);
  void clear() { _rate.clear(); }

 private:
  std::unordered_map<std::string, std::deque<int64_t>> _rate;
  int64_t _rate_warn_ms = 0;
};

}  // namespace client
