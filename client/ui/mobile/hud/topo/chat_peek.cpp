/*
 * Shows the newest chat lines on a glass panel beside a chat button, and reports a tap on either
 * through one signal. The labels are made once and never move: add_line passes texts and colours
 * up from label to label and writes the new message into the last one. The tags, the line's
 * wording and the panel's sizes come from TopoRules.
 */
#include "client/ui/mobile/hud/topo/chat_peek.h"

#include <memory>

#include "client/social/chat_prefs.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/topo_glyph.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui_kit/staff_tag.h"
#include "engine/core/input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace client {

using T = UITokens;

// The lines' glass: a primary press released on it is a tap.
class MChatPeek::Lines : public engine::PanelContainer {
 public:
  explicit Lines(MChatPeek& peek) : _peek(peek) { set_mouse_filter(engine::MouseFilter::Stop); }
  std::string_view get_class() const override { return "MChatPeekLines"; }
  // The glass with thinner top and bottom margins, once the theme is known.
  void _theme_changed() override {
    // The override set below makes later calls stop here, so the margins are changed on one copy
    // only.
    if (has_theme_override(engine::ThemeDataType::StyleBox, "panel")) return;
    engine::StyleBoxPtr glass = get_theme_stylebox("panel");
    if (!glass) return;
    // The style box comes from the theme and may serve other panels, so the margins are changed on
    // a duplicate.
    engine::StyleBoxPtr box = glass->duplicate();
    box->set_content_margin(engine::SIDE_TOP, 1);
    box->set_content_margin(engine::SIDE_BOTTOM, 1);
    add_theme_stylebox_override("panel", box);
  }
  // Presses and releases of the left button or first finger are consumed; other events pass by
  // untouched. The tap is reported on release, and _down makes sure that a press came first. If a
  // touch press and a mouse press both arrive before the releases, the first release clears _down
  // and the second does nothing, so one tap is emitted.
  void _gui_input(engine::InputEvent& e) override {
    const bool primary = (e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                         (e.type == engine::InputType::Touch && e.finger == 0);
    if (!primary) return;
    accept_event();
    if (e.pressed) {
      _down = true;
    } else if (_down) {
      _down = false;
      _peek.tapped.emit();
    }
  }

 private:
  // The peek that creates this panel as its child; its signal is emitted from here.
  MChatPeek& _peek;
  bool _down = false;
};

MChatPeek::MChatPeek() {
  set_name("MChatPeek");
  add_theme_constant_override("separation", T::SPACE_1);
  set_mouse_filter(engine::MouseFilter::Ignore);
  _panel = add_child(std::make_unique<Lines>(*this));
  _panel->set_theme_type_variation("MHudGlass");
  _panel->set_custom_minimum_size({264, TopoRules::CHAT_H});
  _panel->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* col = _panel->add_child<engine::VBoxContainer>();
  col->add_theme_constant_override("separation", 0);
  // The column and its labels ignore the mouse so that a press on the text reaches the glass
  // behind them.
  col->set_mouse_filter(engine::MouseFilter::Ignore);
  col->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  for (engine::Label*& l : _lines) {
    l = col->add_child<engine::Label>();
    l->set_theme_type_variation("MMicro");
    l->set_clip_text(true);
    l->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
    // With clipping and the ellipsis, a long message is cut to the label's width and doesn't widen
    // the panel.
    l->set_custom_minimum_size({100, 0});
    l->set_mouse_filter(engine::MouseFilter::Ignore);
  }
  _button = add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  _button->set_name("ChatButton");
  _button->set_tooltip_text("Abrir chat");
  _button->set_custom_minimum_size({float(T::HUD_SMALL), float(T::HUD_SMALL)});
  _button->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _button->add_child(std::make_unique<TopoGlyph>(TopoGlyph::Kind::CHAT))
      ->set_anchors_and_offsets_preset(engine::LayoutPreset::Center);
  _button->pressed.connect(this, [this] { tapped.emit(); });
}

// Scrolls by copying: with three labels, the second's content goes to the first and the third's to
// the second, top to bottom so that nothing is overwritten before it is copied. The oldest line is
// lost.
void MChatPeek::add_line(std::string_view channel, std::string_view who, std::string_view text, int staff_level) {
  for (size_t i = 0; i + 1 < _lines.size(); ++i) {
    _lines[i]->set_text(_lines[i + 1]->get_text());
    // A label that has had no message yet carries no colour override, so there is nothing to pass
    // up from it.
    if (_lines[i + 1]->has_theme_override(engine::ThemeDataType::Color, "font_color"))
      _lines[i]->add_theme_color_override("font_color", _lines[i + 1]->get_theme_color("font_color"));
  }
  engine::Label& last = *_lines.back();
  last.set_text(TopoRules::chat_line(TopoRules::chat_tag(channel), staff_level, who, text));
  // A staff level above 0 takes the staff colour in place of the channel's.
  last.add_theme_color_override("font_color", staff_level > 0 ? StaffTags::color(staff_level) : ChatPrefs::color(channel));
}

// The given width is that of the whole row; TopoRules works out the panel's share of it.
void MChatPeek::set_width(float width) {
  _panel->set_custom_minimum_size({TopoRules::chat_panel_width(width), TopoRules::CHAT_H});
  set_size({width, TopoRules::CHAT_H});
}

const engine::PanelContainer& MChatPeek::panel() const { return *_panel; }

}  // namespace client
