/*
 * Pure arithmetic and text rules for entry panels, with no access to nodes.
 */
#include "client/entry/entry_layout.h"

#include <algorithm>

#include "engine/core/text.h"

namespace client::entry_layout {

// With base 460 and side room 32, a 1280 px window gives 460, a 400 px one 368, and a 20 px one 0
// instead of -12.
double responsive_min_width(double window_width, double base_width, double side_room) {
  return std::max(0.0, std::min(base_width, window_width - side_room));
}

bool is_compact_height(double window_height) { return window_height < COMPACT_BELOW_HEIGHT; }

std::string compact_placeholder(std::string_view node_name) {
  std::string_view base = node_name;
  if (base.ends_with("Edit")) base.remove_suffix(4);
  std::string text = engine::replace_all(base, "Username", "Usuário");
  return engine::replace_all(text, "Password", "Senha");
}

double needed_height(double panel_min_height) { return panel_min_height + FIT_ROOM; }

bool needs_scroll(double panel_min_height, double window_height) {
  // A 584 px panel needs 600: a 600 px window still fits it, 599 scrolls.
  return window_height < needed_height(panel_min_height);
}

}  // namespace client::entry_layout
