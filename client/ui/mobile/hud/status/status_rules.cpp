/*
 * Turns game state into the texts, opacities, sizes and positions the status widgets show. The
 * functions keep no state and call no service, so they can be used in any order. Quests are first
 * chosen by chip_quests and then worded by chip_progress, which builds on progress_text; the ids
 * from menu_entries are the ones StatusWidgets acts on.
 */
#include "client/ui/mobile/hud/status/status_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace client {

using engine::Rect2;
using engine::Vector2;

// Growth is split evenly, so the centre stays put: a frame 10 short of TOUCH_MIN starts 5 higher
// and becomes 10 taller.
Rect2 StatusRules::touch_area(Rect2 frame) {
  const float grow = std::max(0.0f, UITokens::TOUCH_MIN - frame.size.y) / 2;
  return Rect2(frame.position.x, frame.position.y - grow, frame.size.x, frame.size.y + 2 * grow);
}

std::string StatusRules::level_text(int level) { return level > 0 ? "Nv " + std::to_string(level) : ""; }

std::string StatusRules::class_initial(std::string_view class_id) {
  if (class_id.empty()) return "";
  return std::string(1, char(std::toupper(static_cast<unsigned char>(class_id.front()))));
}

// Strictly below a fifth: 19 of 100 is low, 20 of 100 is not. No maximum counts as not low.
bool StatusRules::mana_low(int64_t current, int64_t maximum) {
  return maximum > 0 && double(current) / double(std::max<int64_t>(maximum, 1)) < 0.2;
}

float StatusRules::mana_blink_alpha(float from, double t) {
  // Walks the steps, taking each finished one off `t`, and blends within the step it lands in.
  // Halfway through the second step gives the midpoint between 1 and OPACITY_DISABLED.
  float start = from;
  for (const BlinkStep& s : MANA_BLINK) {
    if (t < s.seconds) return start + (s.to - start) * float(t / s.seconds);
    t -= s.seconds;
    start = s.to;
  }
  return start;
}

bool StatusRules::far(const std::optional<Vector2>& pos, std::string_view map, const std::optional<Vector2>& player,
                      float range) {
  // The order decides the mixed cases: a member without a position is far even when the player's
  // own is unknown too.
  if (!pos) return true;
  if (map != "world") return true;
  if (!player) return false;
  const Vector2 d = *pos - *player;
  return std::sqrt(d.x * d.x + d.y * d.y) > range;
}

std::vector<QuestListEntry> StatusRules::chip_quests(const std::vector<QuestListEntry>& active,
                                                     const std::vector<std::string>& tracked, bool track_used) {
  // `track_used` tells a player who untracked everything (no chips) from one who never tracked
  // (all active quests).
  if (tracked.empty()) return track_used ? std::vector<QuestListEntry>{} : active;
  std::vector<QuestListEntry> out;
  for (const std::string& id : tracked) {
    auto it = std::find_if(active.begin(), active.end(), [&](const QuestListEntry& q) { return q.id == id; });
    if (it != active.end()) out.push_back(*it);
  }
  return out.empty() ? active : out;
}

std::string StatusRules::progress_text(const QuestListEntry& q) {
  if (q.max > 0) return std::to_string(q.current) + "/" + std::to_string(q.max);
  std::string out;
  for (char c : q.progress)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

size_t StatusRules::chips_shown(size_t quests, bool compact) {
  if (quests == 0) return 0;
  return compact ? 1 : std::min(quests, CHIPS_MAX);
}

std::string StatusRules::chip_progress(const QuestListEntry& q, bool compact, size_t extra) {
  std::string out = "· " + progress_text(q);
  if (compact && extra > 0) out += "  +" + std::to_string(extra);
  return out;
}

// For a rest of 60, a need of 150 gives 120. A rest of 170 would leave 10, so 24 is used, yet a
// title needing 15 still gets 15.
float StatusRules::title_width(float need, float rest) { return std::min(need, std::max(CHIP_W_MAX - rest, 24.0f)); }

std::vector<StatusRules::MenuEntry> StatusRules::menu_entries(bool can_kick) {
  std::vector<MenuEntry> out{{"whisper", "Sussurrar", false}, {"profile", "Inspecionar", false}, {"trade", "Trocar", false}};
  if (can_kick) out.push_back({"kick", "Expulsar…", true});
  return out;
}

Vector2 StatusRules::menu_position(Rect2 frame, Rect2 limit, Vector2 panel) {
  const float x = frame.end().x + MENU_GAP, y = frame.position.y;
  // The inner max keeps std::clamp's upper bound from falling below its lower one, which is
  // undefined; a panel larger than `limit` sits at its left or top edge. In a limit from 0 to 240,
  // a frame ending at 150 asks for 154, and a 112 wide panel is pulled back to 128.
  const float lx = limit.position.x, ly = limit.position.y;
  return Vector2(std::clamp(x, lx, std::max(lx, limit.end().x - panel.x)),
                 std::clamp(y, ly, std::max(ly, limit.end().y - panel.y)));
}

}  // namespace client
