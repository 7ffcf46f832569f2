/*
 * Fills a row with the current target's details and a release button. set_target reads a
 * dictionary, takes colours and level text from TargetRules, stores the ring colour and player id,
 * and then has the inner Glass panel restyle itself. Glass holds a reference to the frame and
 * reads both stored values, so they must be set before it is used. Release and inspect are only
 * signalled: the frame stays as it is until its owner calls set_target again.
 */
#include "client/ui/mobile/hud/topo/target_frame.h"

#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/target_toast_rules.h"
#include "client/ui/mobile/hud/topo/topo_glyph.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "engine/io/dict.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace client {

using T = UITokens;

// The glass panel: its border is the ring; a press released near where it
// began asks to inspect the player shown.
class MTargetFrame::Glass : public engine::PanelContainer {
 public:
  explicit Glass(MTargetFrame& owner) : _owner(owner) {}
  std::string_view get_class() const override { return "MTargetGlass"; }
  void _theme_changed() override { apply_ring(); }
  // Puts the ring colour into a copy of the theme's panel box. Outside the tree it does nothing,
  // because _enter_tree calls it again and picks up the colour stored by then. _applying breaks
  // the loop in which adding the override triggers _theme_changed, which would call back in here.
  void apply_ring() {
    // Setting the override tells this control its theme changed.
    if (!is_inside_tree() || _applying) return;
    _applying = true;
    remove_theme_override(engine::ThemeDataType::StyleBox, "panel");
    // With the old override removed, this lookup yields the theme's box and not the copy made by
    // an earlier call.
    engine::StyleBoxPtr base = get_theme_stylebox("panel");
    // Assume there is no border to colour. Only a flat box clears this; with another kind of box,
    // or none, _draw strokes the ring itself.
    _outline = true;
    if (!base) {
      _applying = false;
      return;
    }
    engine::StyleBoxPtr box = base->duplicate();
    // Thin top and bottom margins are set on the copy, leaving more of the panel's height to the
    // name line and the bar.
    box->set_content_margin(engine::SIDE_TOP, 1);
    box->set_content_margin(engine::SIDE_BOTTOM, 1);
    if (auto* flat = dynamic_cast<engine::StyleBoxFlat*>(box.get())) {
      flat->set_border_color(_owner._ring);
      _outline = false;
    }
    add_theme_stylebox_override("panel", box);
    _applying = false;
    queue_redraw();
  }
  void _enter_tree() override {
    engine::PanelContainer::_enter_tree();
    apply_ring();
  }
  void _draw(engine::DrawList& list) override {
    engine::PanelContainer::_draw(list);
    // The half-unit inset centres a line of width 1 on the edge pixels: on a panel 100 wide it
    // runs from 0.5 to 99.5 and stays inside.
    if (_outline) list.draw_rect(engine::Rect2(0.5f, 0.5f, get_size().x - 1, get_size().y - 1), _owner._ring, false, 1);
  }
  // Recognises a tap from the left button or the first finger; other buttons and fingers pass by
  // without being accepted. Without a player id the event is left alone entirely.
  void _gui_input(engine::InputEvent& e) override {
    if (_owner._player.empty()) return;
    const bool primary = (e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                         (e.type == engine::InputType::Touch && e.finger == 0);
    if (!primary) return;
    accept_event();
    const engine::Vector2 at(e.local_x, e.local_y);
    if (e.pressed) {
      // Kept in local coordinates, like the release point it will be compared with.
      _press = at;
      _down = true;
      return;
    }
    // _down is cleared before the test, so each press can lead to one request at most, and a
    // release whose press was not seen here asks for nothing.
    const bool was = _down;
    _down = false;
    if (was && TargetRules::inspect_tap(_press, at)) _owner.inspect_requested.emit(_owner._player);
  }

 private:
  MTargetFrame& _owner;
  engine::Vector2 _press;
  bool _down = false;
  bool _outline = false;
  bool _applying = false;
};

MTargetFrame::MTargetFrame() {
  set_name("MTargetFrame");
  add_theme_constant_override("separation", T::SPACE_1);
  set_mouse_filter(engine::MouseFilter::Ignore);
  // Set before the panel exists, because Glass reads this colour; bronze is the ring until a
  // target arrives.
  _ring = T::BRONZE_500;
  _panel = add_child(std::make_unique<Glass>(*this));
  _panel->set_theme_type_variation("MHudGlass");
  _panel->set_custom_minimum_size({float(T::HUD_TARGET_W), float(T::BTN_SM)});
  // The panel lets touches through until set_target finds a player to inspect.
  _panel->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* col = _panel->add_child<engine::VBoxContainer>();
  col->add_theme_constant_override("separation", 0);
  col->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* line = col->add_child<engine::HBoxContainer>();
  line->add_theme_constant_override("separation", T::SPACE_1);
  line->set_mouse_filter(engine::MouseFilter::Ignore);
  _name = line->add_child<engine::Label>();
  _name->set_theme_type_variation("MHudName");
  _name->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _name->set_clip_text(true);
  _name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _name->set_mouse_filter(engine::MouseFilter::Ignore);
  _level = line->add_child<engine::Label>();
  _level->set_theme_type_variation("MMicro");
  _level->set_mouse_filter(engine::MouseFilter::Ignore);
  _bar = col->add_child<MBar>(MBar::Size::LG, MBar::Role::HP);
  _bar->set_mouse_filter(engine::MouseFilter::Ignore);
  _bar->set_show_number(true);
  _release = add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  _release->set_name("ReleaseButton");
  _release->set_tooltip_text("Soltar alvo");
  _release->set_custom_minimum_size({float(T::BTN_SM), float(T::BTN_SM)});
  _release->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _release->add_child(std::make_unique<TopoGlyph>(TopoGlyph::Kind::CLOSE))
      ->set_anchors_and_offsets_preset(engine::LayoutPreset::Center);
  _release->pressed.connect(this, [this] { released.emit(); });
  set_visible(false);
}

engine::Color MTargetFrame::kind_color(std::string_view kind) { return TargetRules::kind_color(kind); }

// Hiding returns early, so the texts, ring and player id keep the previous target's values. A
// shown target replaces all of them.
void MTargetFrame::set_target(const engine::Dict& target) {
  const bool shown = target.is_object() && !target.empty();
  set_visible(shown);
  if (!shown) return;
  std::string kind = engine::get_str(target, "kind", "npc");
  // The default above covers a missing kind; this covers one that is present but empty.
  if (kind.empty()) kind = "npc";
  // Only a player gets an id here, and the id is the switch for the tap, the tooltip and the mouse
  // filter. A player without an id is therefore shown but cannot be tapped.
  _player = kind == "player" ? engine::get_str(target, "id") : std::string();
  _panel->set_mouse_filter(_player.empty() ? engine::MouseFilter::Ignore : engine::MouseFilter::Stop);
  _panel->set_tooltip_text(_player.empty() ? "" : "Inspecionar");
  _name->set_text(engine::get_str(target, "name"));
  _name->add_theme_color_override("font_color", kind_color(kind));
  _level->set_text(TargetRules::level_text(int(engine::get_int(target, "level", 0))));
  // Must be stored before apply_ring, which reads it from the frame.
  _ring = TargetRules::ring_color(engine::get_bool(target, "elite", false), engine::get_str(target, "rank"), kind);
  _panel->apply_ring();
  // Not animated, so the bar does not slide from the previous target's health to this one's.
  // Missing values become -1, which hides the bar.
  set_hp(int(engine::get_int(target, "hp", -1)), int(engine::get_int(target, "max_hp", -1)), false);
}

// A maximum of 0 or less means the health is unknown: the bar is hidden and its old values are
// left alone.
void MTargetFrame::set_hp(int hp, int max_hp, bool animate) {
  _bar->set_visible(TargetRules::hp_shown(max_hp));
  if (TargetRules::hp_shown(max_hp)) _bar->set_values(double(hp), double(max_hp), animate);
}

engine::PanelContainer& MTargetFrame::panel() const { return *_panel; }

}  // namespace client
