/*
 * Builds the row's controls once in the constructor and from then on only restyles them. Most
 * setters store or apply one value and end in _refresh(), which reapplies the whole stored look,
 * so they can be called in any order. Pointer input passes through a single gesture helper as
 * press, move, then release or cancel, and only a tap result emits pressed. Activation without a
 * pointer emits the same signal directly. The more button reports through its own signal.
 */
#include "client/ui/mobile/kit/m_row.h"

#include <limits>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/touch_area.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

MRow::MRow() : engine::PanelContainer("MRow") {
  ensure_kit_classes();
  set_mouse_filter(MouseFilter::Stop);
  set_focus_mode(engine::FocusMode::All);
  // A row has no long press: only taps.
  _gesture.set_long_press_time(1e9);
  // The drift allowed between press and release; beyond it the press no longer counts as a tap.
  _gesture.set_move_cancel(float(T::SPACE_2));

  // The containers, icon and labels ignore the mouse so that a press on them lands on the row
  // itself. The more button and a control placed in the right slot are left out of this.
  auto* line = add_child<engine::HBoxContainer>("Line");
  line->add_theme_constant_override("separation", T::SPACE_2);
  line->set_mouse_filter(MouseFilter::Ignore);

  auto* tile = line->add_child<engine::PanelContainer>("IconTile");
  tile->set_theme_type_variation("MSlotFilled");
  tile->set_custom_minimum_size({float(T::ICON_MD), float(T::ICON_MD)});
  tile->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  tile->set_mouse_filter(MouseFilter::Ignore);
  _tile = tile;
  _icon = tile->add_child<engine::TextureRect>("Icon");
  // Ignoring the texture's own size lets the tile decide how large the icon is; a big image would
  // otherwise stretch the row.
  _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  _icon->set_texture_filter(engine::TextureFilter::Nearest);
  _icon->set_mouse_filter(MouseFilter::Ignore);

  auto* col = line->add_child<engine::VBoxContainer>("Text");
  col->add_theme_constant_override("separation", 0);
  // The text column takes the spare width, which pushes the right slot and the more button to the
  // far edge.
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  col->set_mouse_filter(MouseFilter::Ignore);
  col->set_clip_contents(true);
  _title = col->add_child<engine::Label>("Title");
  _title->set_theme_type_variation("MBodyStrong");
  _subtitle = col->add_child<engine::Label>("Subtitle");
  _subtitle->set_theme_type_variation("MLabel");
  // Clipping with an ellipsis keeps a long title or subtitle from widening the row; the full title
  // stays readable in its tooltip.
  for (engine::Label* l : {_title, _subtitle}) {
    l->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
    l->set_clip_text(true);
    l->set_mouse_filter(MouseFilter::Ignore);
  }

  _right = line->add_child<engine::HBoxContainer>("Right");
  _right->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _right->set_mouse_filter(MouseFilter::Ignore);

  _more = line->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  _more->set_name("More");
  _more->set_button_icon(KitTextures::get(MORE_ICON));
  _more->set_icon_alignment(engine::HAlignment::Center);
  _more->set_tooltip_text(MORE_TOOLTIP);
  _more->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _more->pressed.connect(this, [this] { more_pressed.emit(); });

  // The focus ring is painted in _draw() from has_focus(), so a change of focus must ask for a
  // repaint.
  focus_entered.connect(this, [this] { queue_redraw(); });
  focus_exited.connect(this, [this] { queue_redraw(); });
  // Applies the defaults: subtitle, icon tile and more button start hidden.
  _refresh();
}

void MRow::set_kind(Kind k) {
  _kind = k;
  _refresh();
}
void MRow::set_title(std::string t) {
  _title_text = std::move(t);
  _refresh();
}
void MRow::set_subtitle(std::string t) {
  _subtitle_text = std::move(t);
  _refresh();
}
void MRow::set_subtitle_state(SubState s) {
  _sub_state = s;
  _refresh();
}
void MRow::set_show_icon(bool on) {
  _show_icon = on;
  _refresh();
}
void MRow::set_icon(std::shared_ptr<engine::Texture> icon) {
  _icon->set_texture(std::move(icon));
  _refresh();
}
void MRow::set_icon_modulate(engine::Color c) {
  _icon->set_modulate(c);
  _refresh();
}
void MRow::set_show_more(bool on) {
  _show_more = on;
  _refresh();
}
void MRow::set_selected(bool on) {
  _selected = on;
  _refresh();
}
void MRow::set_locked(bool on) {
  // Only a change of the lock touches the opacity, so an owner's fade or
  // tint outlives every other setter.
  if (on != _locked) {
    // Only alpha is replaced, so a tint's red, green and blue survive. Unlocking sets alpha to 1,
    // whatever it was before the lock.
    engine::Color m = get_modulate();
    m.a = on ? float(T::OPACITY_DISABLED) : 1.0f;
    set_modulate(m);
  }
  _locked = on;
  _refresh();
}
void MRow::set_title_color(engine::Color c) {
  _title_color = c;
  _refresh();
}

void MRow::set_right(std::unique_ptr<engine::Control> control) {
  // Freeing waits for the end of the frame, so old controls are hidden at once; otherwise they
  // would share the slot with the new one until then. A null control just empties the slot.
  for (engine::Node* old : _right->get_children()) {
    if (auto* c = dynamic_cast<engine::Control*>(old)) c->set_visible(false);
    old->queue_free();
  }
  if (control) {
    control->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    _right->add_child(std::move(control));
  }
}

void MRow::_refresh() {
  set_theme_type_variation(_selected ? "MRowSelected" : "MRow");
  set_custom_minimum_size({0, float(_kind == Kind::ROW_2 ? T::ROW_2 : T::ROW_1)});
  _title->set_text(_title_text);
  _title->set_tooltip_text(_title_text);
  // Alpha 0, the default, stands for no override: {1, 0, 0, 1} paints the title red, {1, 0, 0, 0}
  // gives back the theme's colour.
  if (_title_color.a > 0)
    _title->add_theme_color_override("font_color", _title_color);
  else
    _title->remove_theme_override(engine::ThemeDataType::Color, "font_color");
  _subtitle->set_text(_subtitle_text);
  // A ROW_1 row keeps its subtitle text but hides it, so switching to ROW_2 later brings it back.
  _subtitle->set_visible(_kind == Kind::ROW_2 && !_subtitle_text.empty());
  switch (_sub_state) {
    // The override must be removed here, or the colour of an earlier state would stay.
    case SubState::NONE: _subtitle->remove_theme_override(engine::ThemeDataType::Color, "font_color"); break;
    case SubState::SUCCESS: _subtitle->add_theme_color_override("font_color", T::SUCCESS); break;
    case SubState::DANGER: _subtitle->add_theme_color_override("font_color", T::DANGER); break;
    case SubState::WARNING: _subtitle->add_theme_color_override("font_color", T::WARNING); break;
  }
  _tile->set_visible(_show_icon);
  _more->set_visible(_show_more);
}

engine::Control& MRow::right_slot() const { return *_right; }

bool MRow::_has_point(engine::Vector2 local) const { return _point_area().has_point(local); }

// Derived from the current size, and used by _has_point() too, so both answer with the same area.
engine::Rect2 MRow::_point_area() const { return touch_area::grown(get_size()); }

void MRow::_resized() {
  engine::PanelContainer::_resized();
  // The touch area follows the size, so a resize has to announce that it changed.
  _pick_area_changed();
}

void MRow::_gui_input(engine::InputEvent& e) {
  using engine::InputType;
  const engine::Vector2 p(e.local_x, e.local_y);
  const bool primary = (e.type == InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                       (e.type == InputType::Touch && e.finger == 0);
  if (primary) {
    // Accepted before the checks below, so a duplicate press or release is consumed as well.
    accept_event();
    if (e.pressed) {
      if (_gesture.is_pressed()) return;  // the finger and the mouse SDL makes of it
      _gesture.press(p);
      grab_focus();
      return;
    }
    // A release without a live press, such as the second of a finger and mouse pair, is dropped,
    // so one tap emits once.
    if (!_gesture.is_pressed()) return;
    if (_gesture.release(p) == engine::GestureHelper::Event::Tap) pressed.emit();
    return;
  }
  if ((e.type == InputType::MouseMotion || (e.type == InputType::TouchDrag && e.finger == 0)) &&
      _gesture.is_pressed())
    _gesture.move(p);
}

// Ends the press without a tap when the pointer is taken away.
void MRow::_gui_pointer_cancelled() { _gesture.cancel(); }

bool MRow::_gui_activate() {
  pressed.emit();
  return true;
}

void MRow::_draw(engine::DrawList& list) {
  engine::PanelContainer::_draw(list);
  if (!has_focus()) return;
  const engine::Vector2 s = get_size();
  const float w = FOCUS_RING_W;
  // Top and bottom span the full width and the sides fit between them, so corners are not painted
  // twice: at 100 by 40 with a width of 1, each side starts at y 1 and is 38 high.
  list.draw_rect(engine::Rect2(0, 0, s.x, w), T::GOLD_300);
  list.draw_rect(engine::Rect2(0, s.y - w, s.x, w), T::GOLD_300);
  list.draw_rect(engine::Rect2(0, w, w, s.y - 2 * w), T::GOLD_300);
  list.draw_rect(engine::Rect2(s.x - w, w, w, s.y - 2 * w), T::GOLD_300);
}

}  // namespace client
