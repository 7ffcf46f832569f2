#pragma once
// The rules of loot lying on the ground, without nodes: the drop record,
// its label text, blink and protection, who may be asked for automatically,
// and what a refused pickup tells the player.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::ground_drops {

inline constexpr float PICK_RADIUS = 22.0f;
inline constexpr float ICON_PX = 24.0f;
inline constexpr float AUTO_RADIUS = 36.0f;
inline constexpr float KEY_RADIUS = 90.0f;
inline constexpr float LABEL_POINTER_PX = PICK_RADIUS + 6.0f;
inline constexpr float LABEL_PLAYER_PX = 80.0f;
inline constexpr int64_t RETRY_MS = 900;
inline constexpr size_t MAX_DROPS = 60;
inline constexpr double TICK = 0.2;
inline constexpr int AUTO_PER_TICK = 4;
inline constexpr int64_t BLINK_MS = 10'000;

struct Drop {
  std::string id, owner, name, rarity;
  engine::Dict item;
  int quantity = 1;
  engine::Vector2 pos;
  int64_t protected_until = 0, expires_at = 0;  // local ms; 0: none
};
// A spawn record at `now`, moved by the map offset; nothing without an id.
std::optional<Drop> drop_of(const engine::Dict& record, int64_t now, engine::Vector2 offset);

std::string label_text(const Drop& d, int64_t now);
bool label_visible(const Drop& d, engine::Vector2 pointer, engine::Vector2 player);
// The opacity of the expiry blink; 1 outside the last 10 s.
float blink(const Drop& d, int64_t now);

// The refusal notice for a reason; "" for none.
std::string_view refusal_notice(std::string_view reason);

// One request at most every RETRY_MS per drop; the first always goes.
class RequestGate {
 public:
  bool allow(const std::string& id, int64_t now);
  void forget(const std::string& id) { _last.erase(id); }

 private:
  std::map<std::string, int64_t, std::less<>> _last;
};

}  // namespace client::ground_drops
