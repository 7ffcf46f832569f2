/*
 * Shows a hidden-by-default glass banner with a turning arc beside a caption. The owner makes it
 * visible and passes attempt numbers, which TopoRules turns into the caption's wording. The arc's
 * angle advances in the spinner's frame callback and is used both by its drawing and by spin(), so
 * the angle stands still while the banner is hidden.
 */
#include "client/ui/mobile/hud/topo/reconnecting.h"

#include <cmath>
#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/topo_rules.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;

class MReconnecting::Spinner : public engine::Control {
 public:
  Spinner() {
    set_custom_minimum_size({float(T::ICON_SM), float(T::ICON_SM)});
    set_mouse_filter(engine::MouseFilter::Ignore);
  }
  std::string_view get_class() const override { return "MReconnectingSpinner"; }
  float turn = 0;

  void _process(double delta) override {
    // One turn a second, and only while someone can see it.
    if (!is_visible_in_tree()) return;
    // Wrapping at a full turn keeps the float small, so its steps stay fine however long the
    // outage lasts.
    turn = float(std::fmod(turn + delta * 2 * M_PI, 2 * M_PI));
    queue_redraw();
  }
  void _draw(engine::DrawList& list) override {
    const engine::Vector2 c = get_size() * 0.5f;
    const float r = std::min(c.x, c.y) - 2;
    list.draw_arc(c, r, turn, turn + 1.4f * float(M_PI), 16, T::GOLD_500, 2, true);
  }
};

MReconnecting::MReconnecting() {
  set_theme_type_variation("MHudGlass");
  set_mouse_filter(engine::MouseFilter::Ignore);
  auto* row = add_child<engine::HBoxContainer>();
  row->add_theme_constant_override("separation", T::SPACE_1);
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  _spinner = row->add_child(std::make_unique<Spinner>());
  _spinner->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _label = row->add_child<engine::Label>();
  _label->set_theme_type_variation("MLabel");
  _label->set_mouse_filter(engine::MouseFilter::Ignore);
  // Attempt 0 gives the caption without a number, so the label has text before the first attempt
  // is reported.
  set_attempt(0);
  set_visible(false);
}

void MReconnecting::set_attempt(int attempt) { _label->set_text(TopoRules::reconnect_text(attempt)); }

float MReconnecting::spin() const { return _spinner->turn; }

}  // namespace client
