/*
 * Turns setter calls and pointer events into the look and signals of one item cell. Setters for
 * its content and state store a value and go through _refresh, which feeds the child icon and
 * count, lays them out and asks for a redraw; _draw then paints the panel, ring, lock and focus
 * outline from the same fields. Presses are judged by _gestures, and per-frame processing runs
 * only for a press being held, so code that ends a hold must also switch processing off.
 */
#include "client/ui/mobile/kit/m_slot.h"

#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

namespace {

// The side strips start below the top strip and stop above the bottom one, so no corner is painted
// twice and a translucent colour stays even. For a 10 x 10 rectangle with w = 1 the sides are 8
// tall.
void outline(engine::DrawList& list, engine::Rect2 r, float w, engine::Color c) {
  list.draw_rect(engine::Rect2(r.position.x, r.position.y, r.size.x, w), c);
  list.draw_rect(engine::Rect2(r.position.x, r.end().y - w, r.size.x, w), c);
  list.draw_rect(engine::Rect2(r.position.x, r.position.y + w, w, r.size.y - 2 * w), c);
  list.draw_rect(engine::Rect2(r.end().x - w, r.position.y + w, w, r.size.y - 2 * w), c);
}

}  // namespace

MSlot::MSlot() : engine::Control("MSlot") {
  ensure_kit_classes();
  set_mouse_filter(MouseFilter::Stop);
  set_focus_mode(engine::FocusMode::All);
  set_process(false);
  // Square whatever the row or grid around it.
  set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _icon = add_child<engine::TextureRect>("Icon");
  _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  _icon->set_texture_filter(engine::TextureFilter::Nearest);
  _icon->set_mouse_filter(MouseFilter::Ignore);
  _count = add_child<engine::Label>("Count");
  _count->set_theme_type_variation("MMicro");
  _count->set_mouse_filter(MouseFilter::Ignore);
  // _draw paints the focus outline itself, so a change of focus has to ask for a redraw.
  focus_entered.connect(this, [this] { queue_redraw(); });
  focus_exited.connect(this, [this] { queue_redraw(); });
  _refresh();
}

void MSlot::set_size_kind(Size s) {
  _size_kind = s;
  // The minimum size comes from side(), which reads _size_kind, so the new kind must be stored
  // before this call.
  update_minimum_size();
  set_size({float(side()), float(side())});
  _refresh();
}
void MSlot::set_icon(std::shared_ptr<engine::Texture> t) {
  _icon_tex = std::move(t);
  _refresh();
}
void MSlot::set_ghost(std::shared_ptr<engine::Texture> t) {
  _ghost_tex = std::move(t);
  _refresh();
}
void MSlot::set_quantity(int64_t q) {
  _quantity = q;
  _refresh();
}
void MSlot::set_rarity(RarityTier t) {
  _rarity = t;
  _refresh();
}
void MSlot::set_selected(bool on) {
  _selected = on;
  _refresh();
}
void MSlot::set_locked(bool on) {
  _gestures.locked = on;
  if (on) {
    // Drops a press under way: with processing off and _gui_input returning early, locking in
    // mid-hold gives neither a tap nor a long press.
    _gestures.cancel();
    set_process(false);
  }
  _refresh();
}
void MSlot::set_grid_gap(int gap) {
  _grid_gap = gap;
  // The gap changes the area that answers to a pointer, not the look, so there is no _refresh
  // here.
  _pick_area_changed();
}
void MSlot::set_display_only() {
  set_mouse_filter(MouseFilter::Ignore);
  set_focus_mode(engine::FocusMode::None);
}

engine::Vector2 MSlot::_get_minimum_size() const { return {float(side()), float(side())}; }

void MSlot::_refresh() {
  const bool has_icon = _icon_tex != nullptr;
  // The ghost stands in only while there is no real icon, and is dimmed on the next line to tell
  // the two apart.
  _icon->set_texture(has_icon ? _icon_tex : _ghost_tex);
  _icon->set_modulate(engine::Color(1, 1, 1, has_icon ? 1.0f : float(T::OPACITY_DISABLED)));
  _count->set_visible(MSlotGestures::count_shown(has_icon, _quantity));
  _count->set_text(std::to_string(_quantity));
  set_modulate(engine::Color(1, 1, 1, locked() ? float(T::OPACITY_DISABLED) : 1.0f));
  _layout();
  queue_redraw();
}

void MSlot::_layout() {
  const engine::Vector2 s = get_size();
  // The icon's side follows the size kind, not the actual size, so a stretched cell only moves its
  // centre. Positions are rounded to whole pixels: a 41 wide cell with a 32 wide icon gives 4.5,
  // placed at 5.
  const float icon = float(MSlotGestures::icon_side(side()));
  _icon->set_position({std::round((s.x - icon) / 2), std::round((s.y - icon) / 2)});
  _icon->set_size({icon, icon});
  // The text has to be set before this measurement, as _refresh does, or the count would be
  // aligned by its old width. It ends 1 px short of the right and bottom edges.
  const engine::Vector2 m = _count->get_combined_minimum_size();
  _count->set_size(m);
  _count->set_position({s.x - 1 - m.x, s.y - 1 - m.y});
}

void MSlot::_resized() {
  _layout();
  _pick_area_changed();
}

engine::Rect2 MSlot::ring_rect() const {
  if (!MSlotGestures::ring_shown(_icon_tex != nullptr, _rarity == RarityTier::NONE)) return {};
  // The inset is taken off both sides: an inset of 2 in a 40 wide cell leaves a ring 36 wide
  // starting at 2.
  const float in = MSlotGestures::ring_inset(_selected);
  const engine::Vector2 s = get_size();
  return {in, in, s.x - 2 * in, s.y - 2 * in};
}

void MSlot::_draw(engine::DrawList& list) {
  const engine::Vector2 s = get_size();
  const char* look = _selected ? "MSlotSelected" : _icon_tex ? "MSlotFilled" : "MSlotEmpty";
  if (auto style = get_theme_stylebox("panel", look)) style->draw(list, engine::Rect2({}, s));
  if (const engine::Rect2 ring = ring_rect(); ring.has_area()) outline(list, ring, RING_W, rarity_color(_rarity));
  if (locked())
    if (auto lock = KitTextures::get(LOCK_ICON)) {
      const float n = float(T::ICON_SM);
      list.draw_texture_rect(lock, engine::Rect2(std::round((s.x - n) / 2), std::round((s.y - n) / 2), n, n));
    }
  // This outline lies outside the cell's own bounds: with FOCUS_GROW at 1, a 40 wide cell is
  // outlined from -1 to 41.
  if (has_focus())
    outline(list, engine::Rect2(-FOCUS_GROW, -FOCUS_GROW, s.x + 2 * FOCUS_GROW, s.y + 2 * FOCUS_GROW), RING_W,
            T::GOLD_300);
}

bool MSlot::_has_point(engine::Vector2 local) const { return _point_area().has_point(local); }

// Width and height are padded separately. A pad of 2 on a 40 wide cell makes the area run from -2
// to 42.
engine::Rect2 MSlot::_point_area() const {
  const engine::Vector2 s = get_size();
  const float px = MSlotGestures::hit_pad(int(s.x), _grid_gap);
  const float py = MSlotGestures::hit_pad(int(s.y), _grid_gap);
  return {-px, -py, s.x + 2 * px, s.y + 2 * py};
}

void MSlot::_gui_input(engine::InputEvent& e) {
  using engine::InputType;
  const engine::Vector2 p(e.local_x, e.local_y);
  const bool primary = (e.type == InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                       (e.type == InputType::Touch && e.finger == 0);
  if (locked()) {
    // A locked slot still consumes the primary press and release, though it acts on neither.
    if (primary) accept_event();
    return;
  }
  if (primary) {
    accept_event();
    if (e.pressed) {
      if (_gestures.holding()) return;  // the finger and the mouse SDL makes of it
      _gestures.press(p);
      grab_focus();
      set_process(true);
      return;
    }
    set_process(false);
    // A long press can be reported here as well as from _process, so both places emit it; NONE
    // ends the press silently.
    switch (_gestures.release(p)) {
      case MSlotGestures::Event::PRESSED: pressed.emit(); break;
      case MSlotGestures::Event::LONG_PRESSED: long_pressed.emit(); break;
      case MSlotGestures::Event::NONE: break;
    }
    return;
  }
  if (e.type == InputType::MouseMotion || (e.type == InputType::TouchDrag && e.finger == 0)) {
    _gestures.move(p);
    // A move may end the hold, and then the per-frame timer has nothing left to measure.
    if (!_gestures.holding()) set_process(false);
  }
}

void MSlot::_process(double) {
  // The held slot's own timer: the only per-frame work of a slot.
  if (_gestures.update() == MSlotGestures::Event::LONG_PRESSED) long_pressed.emit();
  if (!_gestures.holding()) set_process(false);
}

void MSlot::_gui_pointer_cancelled() {
  _gestures.cancel();
  set_process(false);
}

// Activation without a pointer counts as a tap and skips the gesture rules. A locked slot reports
// it as handled but emits nothing.
bool MSlot::_gui_activate() {
  if (locked()) return true;
  pressed.emit();
  return true;
}

}  // namespace client
