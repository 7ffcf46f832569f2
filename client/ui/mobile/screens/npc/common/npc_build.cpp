/*
 * Builds labels and state cards as children of a given node, which owns them, and narrows 64-bit
 * counts to int.
 */
#include "client/ui/mobile/screens/npc/common/npc_build.h"

#include <algorithm>
#include <limits>

#include "engine/ui/label.h"

namespace client::npc_build {

engine::Label* label(engine::Node& into, const char* name, const std::string& text, const char* look) {
  auto* l = into.add_child<engine::Label>(name);
  l->set_theme_type_variation(look);
  l->set_text(text);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

MState* state(engine::Node& into, MState::Kind kind, const std::string& title, const std::string& message) {
  auto* s = into.add_child<MState>();
  s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  s->set_kind(kind);
  // A loading card has no use for the title, so that argument is dropped here.
  if (kind == MState::Kind::LOADING) {
    s->set_loading_what(message);
  } else {
    s->set_title(title);
    s->set_message(message);
  }
  return s;
}

// Clamped before the cast, so nothing wraps: 0 gives 1 and 3,000,000,000 gives 2,147,483,647.
int as_count(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, 1, std::numeric_limits<int>::max())); }

}  // namespace client::npc_build
