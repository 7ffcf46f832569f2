/*
 * Shows experience as a filling bar with a centred text over it. Entering the tree connects to
 * HUDManager's xp_changed once and queues a first fill from the manager's current values; both
 * ways end in set_xp. There the text changes at once, while the fill glides to its new value in a
 * tween.
 */
#include "client/hud/bars/xp_bar.h"

#include <algorithm>

#include "client/hud/hud_format.h"
#include "client/hud/hud_manager.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {



XpBar::XpBar() : engine::Control("XpBar") {
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_anchors_preset(engine::LayoutPreset::BottomWide);
  set_offset(engine::SIDE_LEFT, INSET);
  set_offset(engine::SIDE_RIGHT, -INSET);
  set_offset(engine::SIDE_TOP, -HEIGHT);
  set_offset(engine::SIDE_BOTTOM, 0);
  auto* bar = add_child<engine::ProgressBar>("Bar");
  bar->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  bar->set_mouse_filter(engine::MouseFilter::Ignore);
  bar->set_show_percentage(false);
  bar->set_step(0);
  auto bg = std::make_shared<engine::StyleBoxFlat>();
  bg->set_bg_color(engine::Color(0.03f, 0.06f, 0.03f, 0.85f));
  bg->set_border_color(engine::Color(0, 0, 0));
  bg->set_border_width_all(1);
  auto fill = std::make_shared<engine::StyleBoxFlat>();
  fill->set_bg_color(engine::Color(0.25f, 0.72f, 0.25f));
  bar->add_theme_stylebox_override("background", bg);
  bar->add_theme_stylebox_override("fill", fill);
  _bar_ref = bar;
  auto* label = add_child<engine::Label>("Label");
  label->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  label->set_mouse_filter(engine::MouseFilter::Ignore);
  label->set_horizontal_alignment(engine::HAlignment::Center);
  label->set_vertical_alignment(engine::VAlignment::Center);
  label->add_theme_font_size_override("font_size", 14);
  label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  label->add_theme_constant_override("outline_size", 3);
  _label = label;
}

std::string XpBar::_fmt(int64_t n) { return HudFormat::grouped(n); }

std::string XpBar::text(int64_t current, int64_t maximum) {
  return "Experiência  " + _fmt(current) + " / " + _fmt(maximum);
}

void XpBar::_enter_tree() {
  engine::Control::_enter_tree();
  set_theme(HudTheme::get());
  // The flag is set only when a manager was found, so a bar that entered without one tries again
  // at its next entry, and a connected bar does not connect twice.
  if (_connected) return;
  if (auto* hub = engine::services::get<HUDManager>()) {
    _connected = true;
    hub->xp_changed.connect(this, [this](const int& c, const int& m) { set_xp(c, m); });
    engine::Ref<XpBar> self(this);
    // The call runs later, so the bar and the manager are both looked up again and tested then.
    engine::call_deferred([self] {
      if (auto* b = self.get())
        if (auto* h = engine::services::get<HUDManager>()) b->set_xp(h->current_xp, h->max_xp);
    });
  }
}

void XpBar::set_xp(int current, int maximum) {
  auto* bar = _bar_ref.get();
  if (!bar) return;
  // A maximum of 0 or less becomes 1 for the bar's range; the text still shows the number as
  // given.
  bar->set_max(std::max(maximum, 1));
  // The old tween must stop first, or two would write the value in turn. The new one starts from
  // the value now shown, so an interrupted glide goes on without a jump.
  if (auto* t = _tween.get()) t->kill();
  if (is_inside_tree()) {
    engine::Ref<engine::ProgressBar> ref(bar);
    _tween = create_tween();
    _tween->tween_value<double>(
              [ref](const double& v) {
                if (auto* b = ref.get()) b->set_value(v);
              },
              bar->get_value(), double(current), TWEEN_S)
        .set_ease(engine::Ease::OUT);
  } else {
    bar->set_value(current);
  }
  if (auto* l = _label.get()) l->set_text(text(current, maximum));
}

}  // namespace client
