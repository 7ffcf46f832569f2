/*
 * Throttles outgoing messages by type: check lets light types straight through and keeps a queue
 * of recent send times for each heavy one.
 */
#include "client/net/net_rate_limit.h"

#include <array>

namespace client {
namespace {
constexpr std::array<std::string_view, 17> HEAVY_PREFIXES = {
    "learn_skill", "rank_up_skill", "skill_respec", "shop_",     "bank_",    "auction_",
    "mail_",       "stash_",        "craft_",       "trade_",    "equip_",   "unequip_",
    "use_item",    "hotbar_",       "upgrade_item", "item_discard", "quest_track"};
}  // namespace

bool NetRateLimit::is_heavy(std::string_view type) {
  for (auto p : HEAVY_PREFIXES)
    if (type.starts_with(p)) return true;
  return false;
}

NetRateLimit::Verdict NetRateLimit::check(std::string_view type, int64_t now_ms) {
  if (!is_heavy(type)) return Verdict::Pass;
  auto& times = _rate[std::string(type)];
  while (!times.empty() && now_ms - times.front() > WINDOW_MS) times.pop_front();
  // Ten passes at 0 ms block the type through 1000 ms; at 1001 ms they have expired.
  if (static_cast<int>(times.size()) >= MAX_PER_SEC) {
    if (now_ms - _rate_warn_ms > NOTICE_GAP_MS) {
      _rate_warn_ms = now_ms;
      return Verdict::RefusedWithNotice;
    }
    return Verdict::Refused;
  }
  // Refused calls never reach this line, so retrying does not prolong the block.
  times.push_back(now_ms);
  return Verdict::Pass;
}

}  // namespace client
