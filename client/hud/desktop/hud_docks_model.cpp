/*
 * Turns stored text, pointer positions and rectangles into placement decisions for the docks,
 * without touching a widget or keeping state.
 */
#include "client/hud/desktop/hud_docks_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace client {

using engine::Vector2;

Vector2 HudDocksModel::right_at(Vector2 vp, bool touch) {
  return {vp.x - DOCK_W - EDGE, touch ? RIGHT_Y_TOUCH : RIGHT_Y_DESKTOP};
}

Vector2 HudDocksModel::loot_at(Vector2 vp) {
  // Starts 220 px right of centre; on a narrow window the second value is smaller and keeps the
  // full width on screen.
  return {std::min(vp.x / 2 + 220, vp.x - DOCK_W - EDGE), vp.y - LOOT_BOTTOM_GAP - LOOT_H};
}

namespace {
std::optional<int> whole(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // The whole text must be one number that fits an int: "12px", "1 2" and an empty text all fail.
  if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}
}  // namespace

// At most one field is set. "free:120,80" gives the corner (120, 80), while "free:120" gives
// neither. The dock name is not checked here, so the caller must test that it exists.
HudDocksModel::Stored HudDocksModel::parse(std::string_view value) {
  Stored out;
  if (value.rfind("free:", 0) == 0) {
    const std::string_view rest = value.substr(5);
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return out;
    auto x = whole(rest.substr(0, comma)), y = whole(rest.substr(comma + 1));
    if (x && y) out.free = Vector2(float(*x), float(*y));
    return out;
  }
  if (value.rfind("dock:", 0) == 0) out.dock = std::string(value.substr(5));
  return out;
}

std::string HudDocksModel::free_value(Vector2 pos) {
  // Cut to whole pixels because parse accepts only whole numbers: 120.9 is stored as 120.
  return "free:" + std::to_string(int(std::trunc(pos.x))) + "," + std::to_string(int(std::trunc(pos.y)));
}

Vector2 HudDocksModel::clamp_free(Vector2 pos, Vector2 vp) {
  // The max with 0 keeps the clamp's range valid when the window is smaller than the part to keep
  // visible.
  const Vector2 hi(std::max(0.0f, vp.x - FREE_KEEP.x), std::max(0.0f, vp.y - FREE_KEEP.y));
  return {std::clamp(pos.x, 0.0f, hi.x), std::clamp(pos.y, 0.0f, hi.y)};
}

bool HudDocksModel::drag_starts(Vector2 press, Vector2 now) { return (now - press).length() > DRAG_START_PX; }

HudDocksModel::Drop HudDocksModel::drop(Vector2 c, const std::vector<DockSpot>& docks) {
  // The first dock whose widened rectangle holds the point wins, so list order decides where two
  // overlap. The index counts the centres above the point: with 100, 200 and 300, a drop at 250
  // gives 2. No hit returns an empty id.
  for (const DockSpot& d : docks) {
    if (!d.rect.grow(DROP_MARGIN).has_point(c)) continue;
    const int index = int(std::count_if(d.other_centres_y.begin(), d.other_centres_y.end(),
                                        [&](float y) { return y < c.y; }));
    return {d.id, index};
  }
  return {};
}

bool HudDocksModel::quest_hidden(bool touch, bool window_open, bool rift_plate, bool boss_bar, bool top_bar_open) {
  return touch && (window_open || rift_plate || boss_bar || top_bar_open);
}

}  // namespace client
