/*
 * Holds unsent messages in a deque: push appends at the back with the current time, and flush
 * takes from the front, judging each message's age before writing it.
 */
#include "client/net/net_offline_queue.h"

#include <algorithm>

#include "client/net/net_fields.h"

namespace client {

bool NetOfflineQueue::never_queued(std::string_view type) {
  return std::find(NEVER_QUEUE.begin(), NEVER_QUEUE.end(), type) != NEVER_QUEUE.end();
}

bool NetOfflineQueue::short_lived(std::string_view type) {
  return std::find(SHORT_LIVED.begin(), SHORT_LIVED.end(), type) != SHORT_LIVED.end();
}

bool NetOfflineQueue::push(int64_t now_ms, engine::Dict msg) {
  if (never_queued(netf::get_str(msg, "type"))) return false;
  // A full queue refuses the newcomer and keeps the older messages.
  if (_items.size() >= MAX_QUEUE_SIZE) return false;
  _items.push_back({now_ms, std::move(msg)});
  return true;
}

size_t NetOfflineQueue::flush(int64_t now_ms, const std::function<bool()>& link_up,
                              const std::function<void(const engine::Dict&)>& write,
                              const std::function<void(const engine::Dict&)>& stale) {
  size_t dropped = 0;
  // link_up is asked again before each message, so if the link drops midway the rest stay queued
  // in order.
  while (!_items.empty() && link_up()) {
    Item item = std::move(_items.front());
    _items.pop_front();
    const int64_t max_age = short_lived(netf::get_str(item.msg, "type")) ? SHORT_LIVED_MAX_AGE_MS : QUEUE_MAX_AGE_MS;
    // An age equal to the limit still counts as fresh.
    if (now_ms - item.queued_ms > max_age) {
      ++dropped;
      if (stale) stale(item.msg);
      continue;
    }
    write(item.msg);
  }
  return dropped;
}

}  // namespace client
