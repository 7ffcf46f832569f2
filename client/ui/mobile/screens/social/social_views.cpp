/*
 * Builds labels and scrolling columns under a parent that owns them, and empties boxes that are
 * about to be refilled.
 */
#include "client/ui/mobile/screens/social/social_views.h"

#include "client/tokens/ui_tokens.h"
#include "engine/ui/control.h"
#include "engine/ui/scroll_container.h"

namespace client::social_views {

engine::Label* label(engine::Node& parent, const char* name, std::string text, const char* look) {
  auto* l = parent.add_child<engine::Label>(name, std::move(text));
  l->set_theme_type_variation(look);
  // A label takes no pointer input, so it does not block a control it lies over.
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

void clear(engine::Node& box) {
  for (engine::Node* old : box.get_children()) {
    // queue_free() leaves the child in place for now, so hiding it keeps old and new rows from
    // showing together. Children that are not controls are just queued.
    if (auto* c = dynamic_cast<engine::Control*>(old)) c->set_visible(false);
    old->queue_free();
  }
}

engine::VBoxContainer* scroll_column(engine::Node& parent, const char* name, engine::ScrollContainer** scroller) {
  auto* s = parent.add_child<engine::ScrollContainer>(name);
  s->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  s->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* col = s->add_child<engine::VBoxContainer>("Column");
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->add_theme_constant_override("separation", UITokens::SPACE_1);
  if (scroller) *scroller = s;
  return col;
}

}  // namespace client::social_views
