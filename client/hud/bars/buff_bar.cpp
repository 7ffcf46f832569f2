/*
 * Appends an icon for each buff the HUD manager announces and spaces the row by the current UI
 * scale. Icons leave by freeing themselves, so the bar keeps no list of them and counts its
 * children when asked.
 */
#include "client/hud/bars/buff_bar.h"

#include "client/hud/bars/buff_icon.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"

namespace client {

BuffBar::BuffBar() : engine::HBoxContainer("BuffBar") {
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_custom_minimum_size({200, 28});
  add_theme_constant_override("separation", DEFAULT_SEPARATION);
}

// A node can enter the tree more than once; _wired keeps a second entry from connecting again,
// which would add each buff twice, and from replaying the fade.
void BuffBar::_enter_tree() {
  if (_wired) return;
  _wired = true;
  if (auto* hub = engine::services::get<HUDManager>())
    hub->buff_added.connect(this, [this](const BuffData& d) { add_buff(d); });
  if (auto* scale = engine::services::get<UIScaleManager>())
    scale->scale_changed.connect(this, [this](const double&, const std::string&) { apply_spacing(); });
  apply_spacing();
  set_modulate(engine::Color(1, 1, 1, 0));
  // The tween's callback tests this reference, as the bar may be freed before the fade ends.
  engine::Ref<BuffBar> self(this);
  if (auto tween = create_tween())
    tween
        ->tween_value<engine::Color>(
            [self](const engine::Color& c) {
              if (self) self->set_modulate(c);
            },
            engine::Color(1, 1, 1, 0), engine::Color(1, 1, 1, 1), FADE_IN_S)
        .set_ease(engine::Ease::OUT);
}

void BuffBar::apply_spacing() {
  auto* scale = engine::services::get<UIScaleManager>();
  add_theme_constant_override("separation", scale ? scale->separation() : DEFAULT_SEPARATION);
}

void BuffBar::add_buff(const BuffData& data) {
  auto* icon = add_child(BuffIcon::make());
  icon->set_buff(data);
}

size_t BuffBar::icon_count() const {
  size_t n = 0;
  for (engine::Node* c : get_children())
    if (dynamic_cast<BuffIcon*>(c) && !c->is_queued_for_deletion()) ++n;
  return n;
}

}  // namespace client
