#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "engine/core/dict_value.h"

namespace client {

// Messages sent while the link is down, kept oldest first and sent again
// when it returns (unless they went stale meanwhile).
class NetOfflineQueue {
 public:
  static constexpr size_t MAX_QUEUE_SIZE = 64;
  static constexpr int64_t SHORT_LIVED_MAX_AGE_MS = 1000;
  static constexpr int64_t QUEUE_MAX_AGE_MS = 30000;
  static constexpr std::array<std::string_view, 3> NEVER_QUEUE = {"player_move", "ping", "cancel_cast"};
  static constexpr std::array<std::string_view, 3> SHORT_LIVED = {"attack", "use_skill", "pet_use_skill"};

  // Types that make no sense later: dropped while offline, never queued.
  static bool never_queued(std::string_view type);
  // Types that expire after SHORT_LIVED_MAX_AGE_MS.
  static bool short_lived(std::string_view type);

  // False when the message was dropped (a never-queued type, or full).
  bool push(int64_t now_ms, engine::Dict msg);
  // Hands every fresh message, oldest first, to `write` while `link_up`
  // holds, and each stale one to `stale` (when given); returns how many
  // stale ones were dropped.
  size_t flush(int64_t now_ms, const std::function<bool()>& link_up,
               const std::function<void(const engine::Dict&)>& write,
               const std::function<void(const engine::Dict&)>& stale = {});
  void clear() { _items.clear(); }
  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }

 private:
  struct Item {
    int64_t queued_ms;
    engine::Dict msg;
  };
  std::deque<Item> _items;
};

}  // namespace client
