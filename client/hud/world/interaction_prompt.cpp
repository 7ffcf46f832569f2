/*
 * Shows a small key-and-action panel whenever the HUDManager service signals an interaction, and
 * hides it on an empty prompt. The constructor builds the panel hidden, the first tree entry that
 * finds the hub connects to its signal, and show_prompt does the rest. The running fade is kept so
 * that the next call can stop it.
 */
#include "client/hud/world/interaction_prompt.h"

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client {

InteractionPrompt::InteractionPrompt() : engine::PanelContainer("InteractionPrompt") {
  set_visible(false);
  set_mouse_filter(engine::MouseFilter::Ignore);
  auto style = std::make_shared<engine::StyleBoxFlat>();
  style->set_bg_color(engine::Color(0.05f, 0.03f, 0.02f, 0.8f));
  style->set_border_color(Palette::GOLD);
  style->set_border_width_all(1);
  style->set_corner_radius_all(6);
  style->set_content_margin_all(6);
  add_theme_stylebox_override("panel", style);
  auto* row = add_child<engine::HBoxContainer>("HBox");
  row->set_alignment(engine::BoxAlignment::Center);
  row->add_theme_constant_override("separation", 8);
  auto* key = row->add_child<engine::Label>("KeyLabel", KEY);
  key->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  key->add_theme_font_size_override("font_size", 16);
  _key = key;
  auto* action = row->add_child<engine::Label>("ActionLabel", HUDManager::DEFAULT_INTERACTION_ACTION);
  action->add_theme_color_override("font_color", Palette::TEXT);
  action->add_theme_font_size_override("font_size", 15);
  _action = action;
}

void InteractionPrompt::_enter_tree() {
  engine::PanelContainer::_enter_tree();
  // Entering the tree again must not connect a second time, or each signal would run show_prompt
  // twice. The flag is set only once a hub is found, so an entry without one leaves the next entry
  // free to try again.
  if (_connected) return;
  if (auto* hub = engine::services::get<HUDManager>()) {
    _connected = true;
    hub->interaction_changed.connect(
        this, [this](const std::string& prompt, const std::string& action) { show_prompt(prompt, action); });
  }
}

void InteractionPrompt::show_prompt(const std::string& prompt, const std::string& action) {
  // Stopped before anything else, since an older fade would go on writing its own alpha over the
  // new one.
  if (auto* f = _fade.get()) f->kill();
  // The prompt's text only decides between hidden and shown; the labels display KEY and the
  // action.
  if (prompt.empty()) {
    set_visible(false);
    return;
  }
  if (auto* l = _action.get()) l->set_text(action);
  if (auto* l = _key.get()) l->set_text(KEY);
  set_visible(true);
  // Alpha goes to 0 before the tween's first tick, so the panel does not flash at full strength. A
  // repeated call therefore fades in from the start again.
  engine::Color m = get_modulate();
  m.a = 0;
  set_modulate(m);
  // Outside the tree the fade is skipped and the panel is made opaque at once; otherwise it would
  // stay at alpha 0.
  if (!is_inside_tree()) {
    m.a = 1;
    set_modulate(m);
    return;
  }
  // The tween's function holds a Ref instead of `this`, so a tick after the panel is gone does
  // nothing.
  engine::Ref<engine::Control> self(this);
  _fade = create_tween();
  _fade->tween_value<float>(
           [self](const float& a) {
             if (auto* c = self.get()) {
               engine::Color mm = c->get_modulate();
               mm.a = a;
               c->set_modulate(mm);
             }
           },
           0.0f, 1.0f, FADE_IN_S)
      .set_ease(engine::Ease::OUT);
}

}  // namespace client
