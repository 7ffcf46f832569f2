/*
 * Linear searches over the small constexpr tables, each with its own fallback for an unknown name,
 * plus the grid size for shader quads. Nothing here keeps state, and the returned views and
 * pointers refer to static data.
 */
#include "client/vfx/vfx_tables.h"

#include <algorithm>
#include <cmath>

namespace client::vfx {

engine::Vector2 anchor_off(std::string_view anchor) {
  for (const auto& a : ANCHOR_OFF)
    if (a.name == anchor) return a.off;
  return {0, 0};
}

int ring_mode(std::string_view mode) {
  for (const auto& m : MODES)
    if (m.name == mode) return m.value;
  return 0;
}

int arrow_frame(std::string_view name) {
  for (size_t i = 0; i < ARROW_NAMES.size(); ++i)
    if (ARROW_NAMES[i] == name) return int(i);
  return -1;
}

const ProjSheet* proj_sheet(std::string_view name) {
  for (const auto& p : PROJ_SHEETS)
    if (p.name == name) return &p;
  return nullptr;
}

std::string_view orb_sheet(std::string_view sprite) {
  for (const auto& [from, to] : ORB_SHEETS)
    if (from == sprite) return to;
  return "";
}

int orb_style(std::string_view element) {
  for (const auto& s : ORB_STYLES)
    if (s.name == element) return s.value;
  return -1;
}

int pixels(float size) {
  // Size 47 gives 47 cells but 48 gives 24, so the grid gets coarser at the threshold; 300 is cut
  // from 150 to 128.
  const float k = size >= 48 ? 2.0f : 1.0f;
  return std::clamp(int(std::round(size / k)), 8, 128);
}

}  // namespace client::vfx
