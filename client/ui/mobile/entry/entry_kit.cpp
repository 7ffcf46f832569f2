/*
 * Builds the small widgets the entry screens have in common and keeps two of them current: the
 * connection row and the scroll area above the on-screen keyboard. The builders hand over a
 * unique_ptr, or add straight to the screen they are given and return plain pointers that the
 * screen's tree owns. set_status and lift are meant to be asked again and again, so both compare
 * with what the widget already holds and return early when nothing changed.
 */
#include "client/ui/mobile/entry/entry_kit.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/m_entry_root.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/touch_area.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/status_dot.h"
#include "engine/core/deferred.h"
#include "engine/os/platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

EntryLink::EntryLink(std::string text) : engine::LinkButton("Link", std::move(text)) {
  set_underline_mode(engine::LinkUnderline::Always);
  set_focus_mode(engine::FocusMode::All);
  add_theme_font_size_override("font_size", MobileTheme::SIZE_BODY);
  for (const char* c : {"font_color", "font_hover_color", "font_focus_color"}) add_theme_color_override(c, T::GOLD_500);
  add_theme_color_override("font_pressed_color", T::GOLD_700);
}

engine::Rect2 EntryLink::_point_area() const { return touch_area::grown_vertically(get_size()); }

// The touch area is computed from the size, so a new size has to be announced as a new pick area
// as well.
void EntryLink::_resized() {
  engine::LinkButton::_resized();
  _pick_area_changed();
}

EntryStatusRow::EntryStatusRow() : engine::HBoxContainer("Status") {
  add_theme_constant_override("separation", T::SPACE_2);
  set_mouse_filter(MouseFilter::Ignore);
  auto dot = StatusDot::make(T::WARNING, entry_kit::STATUS_DOT);
  dot->set_name("Dot");
  dot->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // The tree owns both children; _dot and _text only point at them, and dot() and text()
  // dereference them unchecked.
  _dot = add_child(std::move(dot));
  _text = add_child<engine::Label>("Text");
  _text->set_theme_type_variation("MLabel");
  _text->set_mouse_filter(MouseFilter::Ignore);
}

namespace entry_kit {

StatusLook status_look(Net net) {
  switch (net) {
    case Net::ONLINE: return {T::SUCCESS, "Conectado ao servidor", "Conectado"};
    case Net::OFFLINE: return {T::DANGER, "Servidor offline", "Servidor offline"};
    case Net::CONNECTING: break;
  }
  // CONNECTING leaves the switch and ends here, as would a value outside the enum.
  return {T::WARNING, "Conectando ao servidor...", "Conectando..."};
}

void backdrop(MEntryRoot& screen) {
  engine::Control& root = screen.root();
  auto* pic = root.add_child<engine::TextureRect>("Backdrop");
  pic->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  pic->set_expand_mode(engine::ExpandMode::IgnoreSize);
  pic->set_stretch_mode(engine::StretchMode::KeepAspectCovered);
  pic->set_texture_filter(engine::TextureFilter::Linear);
  pic->set_mouse_filter(MouseFilter::Ignore);
  pic->set_texture(KitTextures::get(BACKDROP));
  auto* veil = root.add_child<engine::ColorRect>("Veil");
  veil->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  veil->set_color(T::SCRIM);
  veil->set_mouse_filter(MouseFilter::Ignore);
  // Both were appended last, over the screen's content. With "Bg" at index 0 the picture moves to
  // 1 and the veil to 2, so everything else is drawn above them.
  const int at = screen.bg().get_index() + 1;
  root.move_child(pic, at);
  root.move_child(veil, at + 1);
}

std::unique_ptr<EntryStatusRow> status_row() {
  auto row = std::make_unique<EntryStatusRow>();
  // Sets the first look at once, so the row has a text and a coloured dot before anyone reports a
  // state.
  set_status(*row, Net::CONNECTING);
  return row;
}

// The shown text doubles as the remembered state: the three states differ in both their long and
// short texts, so comparing it is enough. Two states given the same text would stop the colour
// from following.
void set_status(EntryStatusRow& row, Net net, bool long_text) {
  const StatusLook look = status_look(net);
  engine::Label& text = row.text();
  // Every frame asks; only a change repaints.
  if (text.get_text() == (long_text ? look.long_text : look.short_text)) return;
  row.dot().set_texture(StatusDot::tinted(look.color));
  text.set_text(long_text ? look.long_text : look.short_text);
  text.add_theme_color_override("font_color", look.color);
}

// The handler keeps the field pointers by value, so the fields have to live as long as the button
// can be toggled.
std::unique_ptr<MButton> eye_button(std::vector<MField*> fields) {
  auto b = std::make_unique<MButton>("", MButton::Variant::ICON);
  b->set_name("Eye");
  b->set_button_icon(KitTextures::get(EYE));
  b->set_icon_alignment(engine::HAlignment::Center);
  b->set_toggle_mode(true);
  b->set_tooltip_text(SHOW_PASSWORD);
  b->set_modulate(engine::Color(1, 1, 1, T::OPACITY_FAR));
  // Taken before the button is returned: the handler needs a pointer that stays valid when
  // ownership passes to the caller.
  MButton* raw = b.get();
  b->toggled.connect(raw, [raw, fields](bool on) {
    for (MField* f : fields) f->set_secret(!on);
    raw->set_modulate(engine::Color(1, 1, 1, on ? 1.0f : T::OPACITY_FAR));
    raw->set_tooltip_text(on ? HIDE_PASSWORD : SHOW_PASSWORD);
  });
  return b;
}

std::unique_ptr<EntryLink> link(std::string text) { return std::make_unique<EntryLink>(std::move(text)); }

std::unique_ptr<engine::Label> label(std::string text, const char* variation, engine::Color color) {
  auto l = std::make_unique<engine::Label>("Label", std::move(text));
  l->set_theme_type_variation(variation);
  if (color.a > 0) l->add_theme_color_override("font_color", color);
  return l;
}

std::unique_ptr<engine::Label> error_label() {
  auto l = label("", "MLabel", T::DANGER);
  l->set_name("Error");
  l->set_autowrap_mode(engine::text::Autowrap::Word);
  // Hidden while empty, so it shows nothing until show_error gives it a text.
  l->set_visible(false);
  return l;
}

void show_error(engine::Label& l, const std::string& text) {
  l.set_text(text);
  l.set_visible(!text.empty());
}

// The area already ends bottom_margin above the window's edge, so only the rest of the keyboard
// lifts it. A 600 px keyboard at bp_k 2 is 300 units; with a margin of 16 the offset is -284. A
// keyboard lower than the margin gives 0.
float lift_offset(int keyboard_px, int bp_k, float bottom_margin) {
  const float k = float(std::max(0, keyboard_px)) / float(std::max(1, bp_k));
  return -std::max(0.0f, k - bottom_margin);
}

void lift(engine::ScrollContainer& scroll, MEntryRoot& screen) {
  const float want = lift_offset(engine::platform().virtual_keyboard_height(), screen.bp_k(), screen.margins()[3]);
  if (scroll.get_offset(engine::SIDE_BOTTOM) == want) return;
  scroll.set_offset(engine::SIDE_BOTTOM, want);
  engine::SceneTree* tree = screen.get_tree();
  engine::Control* focus = tree ? engine::Gui::of(*tree).focus_owner() : nullptr;
  // The area has moved by now; scrolling is only for a focused control inside it.
  if (!focus || !scroll.is_ancestor_of(focus)) return;
  // Runs later, once the new offset can have taken effect. Refs are held because either control
  // may be gone by then.
  engine::call_deferred([s = engine::Ref<engine::ScrollContainer>(&scroll), f = engine::Ref<engine::Control>(focus)] {
    if (s && f) s->ensure_control_visible(f.get());
  });
}

std::pair<engine::ScrollContainer*, engine::CenterContainer*> scroll_in(MEntryRoot& screen) {
  auto* scroll = screen.safe().add_child<engine::ScrollContainer>("Scroll");
  scroll->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  scroll->set_follow_focus(true);
  auto* centre = scroll->add_child<engine::CenterContainer>("Centre");
  centre->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  centre->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  return {scroll, centre};
}

// An open modal keeps the back gesture from the screen beneath.
bool back_free() { return !MModal::any_open(); }

}  // namespace entry_kit
}  // namespace client
