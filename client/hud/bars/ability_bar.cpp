/*
 * Shows the row of skill slots and turns clicks, long presses and drops on them into uses, tips
 * and placements. The bar builds the slots, passes entries to them by position and refits the row
 * when the viewport or the UI scale changes. Cooldowns live in the shared SkillUseRule: a slot
 * copies its skill's cooldown when the rule's serial changes, then counts that copy down by the
 * clock as it draws. Using a slot only passes its index to the world or the HUD and starts no
 * cooldown itself.
 */
#include "client/hud/bars/ability_bar.h"

#include <cmath>
#include <numbers>

#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/faces/skill_icon_source.h"
#include "client/faces/skill_slot_user.h"
#include "client/faces/skill_tree_face.h"
#include "client/faces/touch_controls_view.h"
#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "client/util/i18n_pt.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"

namespace client {
namespace {

int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// Without a HUD the mana reads as 0.
int current_mana() {
  const auto* hud = engine::services::get<HUDManager>();
  return hud ? hud->current_mana : 0;
}

}  // namespace

AbilitySlot::AbilitySlot(int slot_index, std::string key_text)
    : engine::Control("AbilitySlot" + std::to_string(slot_index)), _slot_index(slot_index), _key(std::move(key_text)) {
  set_mouse_filter(engine::MouseFilter::Stop);
  set_side(52);
  set_modulate(engine::Color(1, 1, 1, AbilityBarModel::EMPTY_SLOT_OPACITY));  // empty until given an entry
  mouse_entered.connect(this, [this] {
    _hovered = true;
    queue_redraw();
  });
  mouse_exited.connect(this, [this] {
    _hovered = false;
    queue_redraw();
  });
}

void AbilitySlot::_ready() {
  _long_timer = add_child<engine::Timer>("LongPress", AbilityBarModel::LONG_PRESS_MS / 1000.0, true, false);
  // The token is read when the timer ends, not when the signal is connected, so it is the one from
  // the latest press.
  _long_timer->timeout.connect(this, [this] { long_press_ended(_timer_token); });
  set_process(true);
}

void AbilitySlot::set_side(float side) {
  set_custom_minimum_size({side, side});
  set_size({side, side});
}

// Replaces the slot's entry, or empties the slot when given none. An emptied slot keeps its last
// key text, because the key is only taken from a new entry. The serial is set to a value the
// rule's count will not reach in practice, which makes the next _process read the cooldown again.
void AbilitySlot::set_ability(std::optional<AbilityData> entry) {
  _ability = std::move(entry);
  _cd_serial = UINT64_MAX;  // another skill, another cooldown
  if (_ability) _key = _ability->key;
  _icon = _ability ? skill_icons::texture(_ability->id, _ability->icon_key) : nullptr;
  set_modulate(engine::Color(1, 1, 1, _ability ? 1.0f : AbilityBarModel::EMPTY_SLOT_OPACITY));
  queue_redraw();
}

// Looked up through the tree, so slots in one tree share one rule, and the same skill in two slots
// cools in both.
SkillUseRule& AbilitySlot::rule() const { return SkillUseRule::of(get_tree()); }

void AbilitySlot::start_cooldown(double seconds) {
  if (!_ability) return;
  rule().start(_ability->id, seconds);
  queue_redraw();
}

SkillCooldown AbilitySlot::cooldown() const { return _ability ? rule().cooldown(_ability->id) : SkillCooldown(); }

SkillCooldown AbilitySlot::shown_cooldown() const {
  SkillCooldown c = _cd;
  const double since = double(engine::clock().ticks_usec() - _cd_read_usec) / 1e6;
  c.remaining = std::max(0.0, c.remaining - since);
  return c;
}

void AbilitySlot::set_selected(bool on) {
  _selected = on;
  queue_redraw();
}

void AbilitySlot::set_available(bool on) {
  _available = on;
  queue_redraw();
}

void AbilitySlot::set_active(bool on) {
  _active = on;
  // Restarts the pulse, so a newly active icon begins at full opacity.
  _pulse_t = 0;
  queue_redraw();
}

bool AbilitySlot::short_of_mana() const { return _ability && AbilityBarModel::short_of_mana(*_ability, current_mana()); }

std::string AbilitySlot::style_variation() const {
  return AbilityBarModel::style_variation(!_ability, _selected, _active, _hovered);
}

std::string AbilitySlot::tip_text() const {
  if (!_ability) return "";
  std::string name = I18nPt::skill(_ability->id, _ability->display_name);
  return AbilityBarModel::tip_text(name, _ability->mana_cost, _ability->cooldown);
}

// Does nothing unless the model allows the use for this entry, cooldown and availability. The
// world service comes first and the HUD is only the fallback; calling both would use the skill
// twice.
void AbilitySlot::use() {
  if (!AbilityBarModel::can_use(_ability.has_value(), cooldown_remaining(), _available)) return;
  if (auto* world = engine::services::get<SkillSlotUser>()) {
    world->use_skill_slot(_slot_index);
    return;
  }
  if (auto* hud = engine::services::get<HUDManager>()) hud->use_ability(_slot_index);
}

// The token lets the press tracker tell which press this wait belongs to; when it answers false,
// no tip appears.
void AbilitySlot::long_press_ended(int64_t token) {
  if (!_press.wait_ended(token, _ability.has_value())) return;
  _tip_shown = true;
  set_z_index(200);  // the tip sits above the HUD around it
  queue_redraw();
}

// The skill is used on release, not on press, because only then is it known whether the press was
// a tap or a hold for the tip. The tip and the raised z-index are cleared on every release,
// whether or not the skill was used.
void AbilitySlot::_gui_input(engine::InputEvent& event) {
  if (event.type != engine::InputType::MouseButton || event.button != engine::MOUSE_LEFT) return;
  event.accept();
  if (event.pressed) {
    _timer_token = _press.press(now_ms());
    if (_long_timer) _long_timer->start();
    return;
  }
  if (_press.release()) use();
  if (_long_timer) _long_timer->stop();
  _tip_shown = false;
  set_z_index(0);
  queue_redraw();
}

bool AbilitySlot::_can_drop_data(engine::Vector2, const engine::DragData& data) const {
  if (!data.data.is_object() || !engine::has(data.data, SkillTreeFace::DRAG_KEY)) return false;
  // Also refuses the drop when there is no skill tree to carry it out, which _drop_data relies on.
  return engine::services::get<SkillTreeFace>() != nullptr;
}

void AbilitySlot::_drop_data(engine::Vector2 local, const engine::DragData& data) {
  // Checked again because the service pointer is used below without a null test of its own.
  if (!_can_drop_data(local, data)) return;
  // The window decides and saves; its report refills the bar.
  engine::services::get<SkillTreeFace>()->place_on_bar(engine::get_str(data.data, SkillTreeFace::DRAG_KEY), _slot_index % AbilityBarModel::COLS);
}

void AbilitySlot::_process(double dt) {
  if (_active) {
    // Icon pulse: 1 → 0.7 over 0.5 s and back.
    _pulse_t = std::fmod(_pulse_t + dt, 1.0);
    queue_redraw();
  }
  // One look at the rule per change of it, not per frame.
  if (const SkillUseRule& r = rule(); r.serial() != _cd_serial) {
    _cd_serial = r.serial();
    _cd = cooldown();
    // Must be stored together with the copy, since shown_cooldown subtracts the time passed since
    // this moment.
    _cd_read_usec = engine::clock().ticks_usec();
  }
  // Redrawn while the sweep runs, and once more to clear it.
  const bool running = shown_cooldown().running();
  if (running || _cd_drawn) queue_redraw();
  _cd_drawn = running;
}

// Paints from back to front: frame, icon, skill border, mana cost, cooldown sweep, key text,
// outline and tip. Moving a step changes what covers what; the cooldown shade, for one, has to
// come after the icon to darken it.
void AbilitySlot::_draw(engine::DrawList& list) {
  const float side = get_size().x;
  const engine::Rect2 whole({0, 0}, get_size());
  const engine::Rect2 inner(4, 4, side - 8, side - 8);
  const auto base = get_theme_font("font", "Label");
  const auto text = [&](std::string_view s, engine::Vector2 at, int size, engine::Color c, int outline,
                        engine::Color oc = engine::Color::black()) {
    // Without a theme font no text is drawn, and width gives 0.
    if (base) list.draw_text(base->variant(size, 0), at, s, size, c, outline, oc);
  };
  const auto width = [&](std::string_view s, int size) { return base ? base->variant(size, 0)->string_width_utf8(s) : 0; };
  if (auto frame = item_icons::load(FRAME_IMAGE))
    list.draw_texture_rect(frame, whole);
  else
    list.draw_rect(whole, Palette::BG_SLOT.lightened(0.08f));
  list.draw_rect(inner, _ability ? Palette::BG_SLOT : Palette::BG_DEEPEST);
  const AbilityBarModel::Fonts fonts = AbilityBarModel::fonts(side);
  if (_ability) {
    const engine::Color element = Palette::element_color(_ability->element);
    const bool shy = short_of_mana();
    float alpha = 1;
    // Fades from 1 to 0.7 in the first half second and back in the second: 0.85 at 0.25 s, 0.7 at
    // 0.5 s, 0.85 again at 0.75 s.
    if (_active) alpha = static_cast<float>(_pulse_t < 0.5 ? 1 - 0.6 * _pulse_t : 0.7 + 0.6 * (_pulse_t - 0.5));
    const engine::Color tint = (_available ? engine::Color::white() : engine::Color(0.4f, 0.4f, 0.4f)).with_alpha(alpha);
    const auto& icon = _icon;
    const SkillIconSource* frames = engine::services::get<SkillIconSource>();
    if (icon) {
      list.draw_texture_rect(icon, inner, false, tint);
    } else {
      // No icon service: its element's colour and initial.
      list.draw_rect(inner.grow(-4), element.darkened(0.45f) * tint);
      const std::string letter = _ability->display_name.substr(0, 1);
      // A slot 52 wide gets a letter of size 20 (52 * 0.4, cut to a whole number); small slots
      // stop at 12.
      const int size = std::max(12, static_cast<int>(side * 0.4f));
      text(letter, {side / 2 - width(letter, size) / 2, side / 2 + size * 0.35f}, size, element.lightened(0.3f) * tint, 2);
    }
    if (frames) {
      // The skill frame of the windows: its kind's shape, the element's edge, the mana tint.
      SkillIconSource::FrameState fs;
      fs.element = _ability->element;
      fs.kind = frames->kind_of(_ability->id, "", _ability->cooldown * 1000);
      // The mana tint is left off an unavailable slot, which is already greyed.
      fs.no_mana = shy && _available;
      frames->draw_frame(list, inner, fs);
    } else {
      list.draw_rect(inner, element, false, 2);
      if (shy && _available) list.draw_rect(inner, Palette::MP_BLUE.with_alpha(0.4f));
    }
    if (_ability->mana_cost > 0) {
      const std::string cost = std::to_string(_ability->mana_cost);
      text(cost, {side - 4 - width(cost, fonts.key), side - 6}, fonts.key, shy ? Palette::HP_YELLOW : Palette::MP_BLUE_BRT,
           3);
    }
  }
  if (const SkillCooldown cd = shown_cooldown(); cd.running()) {
    list.draw_rect(inner, engine::Color(0, 0, 0, AbilityBarModel::cooldown_overlay_alpha(cd)));
    // Starts at the top of the circle, as angle 0 points right. The arc covers the share still to
    // run: at half the cooldown it reaches from the top to the bottom.
    const float start = -std::numbers::pi_v<float> / 2;
    const float r = side / 2 - 6;
    list.draw_arc(whole.center(), r, start, start + 2 * std::numbers::pi_v<float> * float(cd.fraction()), 32,
                  Palette::GOLD_BRIGHT, 3, true);
    const std::string s = AbilityBarModel::cooldown_label(cd);
    const int size = fonts.cooldown;
    text(s, {side / 2 - width(s, size) / 2, side / 2 + size * 0.35f}, size, engine::Color::white(), 3);
  }
#if !defined(__ANDROID__) && !defined(__APPLE__)
  // Android and Apple builds leave the key text out.
  text(_key, {4.0f, 4.0f + static_cast<float>(fonts.key)}, fonts.key, Palette::GOLD_BRIGHT, 3);
#endif
  // Selection wins over hover, so only one outline is drawn.
  if (_selected) list.draw_rect(inner, Palette::GOLD_BRIGHT, false, 2);
  else if (_hovered) list.draw_rect(inner, Palette::GOLD.with_alpha(0.6f), false, 1);
  if (_tip_shown) {
    const std::string tip = tip_text();
    const int size = 13;
    const float w = width(tip, size) + 16, h = size + 6 + 4;
    // Centred over the slot and 6 above it: at size 13 the box is 23 high, so its top sits at -29.
    // The 16 added to the width leaves 8 on either side of the text.
    const engine::Rect2 pill(side / 2 - w / 2, -6 - h, w, h);
    engine::FlatBox box;
    box.bg_color = engine::Color(0.05f, 0.03f, 0.02f, 0.92f);
    box.border_color = Palette::GOLD;
    box.border_left = box.border_top = box.border_right = box.border_bottom = 1;
    box.radius_top_left = box.radius_top_right = box.radius_bottom_right = box.radius_bottom_left = 5;
    box.shadow_size = 0;
    list.draw_flat_box(pill, box);
    text(tip, {pill.position.x + 8, pill.position.y + 3 + size}, size, Palette::GOLD_BRIGHT, 4);
  }
}

AbilityBar::AbilityBar() : engine::Control(NODE_NAME) { set_mouse_filter(engine::MouseFilter::Pass); }

void AbilityBar::_enter_tree() {
  engine::Control::_enter_tree();
  // The one skill row: key presses, the touch buttons and the chat's
  // placement reach it typed.
  engine::services::install<AbilityBar>(this);
  // Installed a second time under its interface, so a user of AbilityRowView need not know the
  // bar's class.
  engine::services::install<AbilityRowView>(this);
}

void AbilityBar::_ready() {
  for (engine::Node* c : get_children()) c->free();
  for (int g = 0; g < AbilityBarModel::SLOTS; ++g) {
    const int row = g / AbilityBarModel::COLS, col = g % AbilityBarModel::COLS;
    // Slots are created from the top row down while positions count from the bottom row up, so
    // child order follows the screen. With a single row the row term is 0 and the position is
    // simply the column.
    const int position = (AbilityBarModel::ROWS - 1 - row) * AbilityBarModel::COLS + col;
    _slots[static_cast<size_t>(position)] = add_child<AbilitySlot>(position, AbilityBarModel::key_text(position));
  }
  if (auto* hud = engine::services::get<HUDManager>())
    hud->mana_changed.connect(this, [this](int, int) {
      // The slots read the mana while drawing, so a change of it only needs a redraw.
      for (AbilitySlot* s : _slots) s->queue_redraw();
    });
  if (auto* scale = engine::services::get<UIScaleManager>())
    scale->scale_changed.connect(this, [this](double, const std::string&) { _fit_to_viewport(); });
  if (engine::SceneTree* tree = get_tree())
    engine::Gui::of(*tree).viewport_size_changed.connect(this, [ref = engine::Ref<AbilityBar>(this)] {
      // Deferred, so the refit runs after the signal has been handled; the reference is checked
      // because the bar may be gone by then.
      engine::call_deferred([ref] {
        if (ref) ref->_fit_to_viewport();
      });
    });
  _fit_to_viewport();
  set_process(true);
  // The bar fades in over 0.4 s when it arrives.
  engine::Ref<engine::Control> self(this);
  // Set before the tween is made, so the bar does not flash at full opacity first.
  set_modulate(engine::Color(1, 1, 1, 0));
  create_tween()
      ->tween_value<float>(
          [self](const float& a) {
            if (auto* c = self.get()) c->set_modulate(engine::Color(1, 1, 1, a));
          },
          0.0f, 1.0f, FADE_IN_S)
      .set_ease(engine::Ease::OUT);
}

void AbilityBar::_process(double dt) {
  // Only a row placed between the touch controls is watched for being moved; the centred row is
  // left alone.
  if (!_touch_placed) return;
  _check_t += dt;
  if (_check_t < AbilityBarModel::TOUCH_CHECK_S) return;
  _check_t = 0;
  // Another part may have moved the bar off its place between the controls.
  if (AbilityBarModel::moved_off(get_position().y, _placed_top, get_global_position().y, _placed_top))
    _fit_to_viewport();
}

void AbilityBar::set_ability(int position, std::optional<AbilityData> entry) {
  if (AbilitySlot* s = slot(position)) s->set_ability(std::move(entry));
  // With one row there is no other row to dim.
}

void AbilityBar::show_press(int position) {
  AbilitySlot* s = slot(position);
  // A position without a slot leaves the current selection as it is.
  if (!s) return;
  // The old slot is cleared before the new one is lit: when the same slot is pressed twice, the
  // other order would leave it dark.
  if (AbilitySlot* old = slot(_selected)) old->set_selected(false);
  _selected = position;
  s->set_selected(true);
}

// Places the slots from the left, one side plus one gap apart: with a side of 52 and a gap of 8
// they start at 0, 60 and 120. The bar's own size is set to match, which _fit_to_viewport uses
// right after.
void AbilityBar::layout() {
  float x = 0;
  for (int col = 0; col < AbilityBarModel::COLS; ++col) {
    AbilitySlot* s = _slots[static_cast<size_t>(col)];
    s->set_side(_side);
    s->set_position({x, 0});
    x += _side + _gap;
  }
  const engine::Vector2 size(AbilityBarModel::desired_width(_side, _gap), _side);
  set_custom_minimum_size(size);
  set_size(size);
}

// Sets slot side and gap first, then lays out the row, then scales and places it; the placement
// reads the size that layout has just set. Outside the tree there is no viewport to fit, so it
// does nothing.
void AbilityBar::_fit_to_viewport() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  const engine::Vector2 vp = engine::Gui::of(*tree).viewport_rect().size;
  const auto* scale_service = engine::services::get<UIScaleManager>();
  _side = scale_service ? float(scale_service->ability_slot_size()) : 52;
  _gap = AbilityBarModel::gap(scale_service ? float(scale_service->separation()) : 8, vp.y);
  layout();
  const TouchControlsView* touch = TouchControlsView::find(*tree);
  // Hidden or mirrored touch controls do not count, and the row is then centred as on a desktop.
  _touch_placed = touch && touch->controls_visible() && !touch->mirror_layout();
  if (_touch_placed) {
    const AbilityBarModel::Placement p = AbilityBarModel::touch_place(
        {touch->hotbar_left(), touch->buttons_left()}, vp, get_size(), get_custom_minimum_size().y, _side, _gap);
    set_size(p.size);
    set_scale({p.scale, p.scale});
    set_position(p.position);
    // Remembered so that _process can notice the bar being moved off this place.
    _placed_top = p.position.y;
    _check_t = 0;
    return;
  }
  const float k = AbilityBarModel::fit_scale(vp.x, _side, _gap);
  set_scale({k, k});
  // The scaled size is used, or a shrunken row would sit off centre. In a 1280 by 720 view, a row
  // of 600 by 52 at scale 1 lands at (340, 642), 26 above the bottom edge.
  const engine::Vector2 size = get_size() * k;
  set_position({(vp.x - size.x) / 2, vp.y - 26 - size.y});
}

}  // namespace client
