/*
 * Turns touches into game actions and draws the joystick and round buttons. Each touch event
 * passes from _input to the model, which decides whether it meant a button, the joystick or a tap;
 * this layer then calls TouchActions or presses the move actions in the input map. _process adds
 * what depends on time or on other windows: long presses, hiding the surface behind a window, and
 * the idle joystick. Pointers to buttons reach into the model's list and die at each _relayout, so
 * held state has to be let go before the list is rebuilt.
 */
#include "client/input/touch_controls.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "client/faces/chat_face.h"
#include "client/hud/bars/ability_bar.h"
#include "client/faces/hud_place_views.h"
#include "client/input/input_actions.h"
#include "client/input/touch_neighbours.h"
#include "client/tokens/palette.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace client {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float PI = 3.14159265f;

// The interact icon: a rounded speech bubble with its tail down-left, as
// one closed outline.
std::vector<Vector2> speech_bubble_icon(Vector2 c, float r) {
  // Sizes are fractions of the button radius: at r = 100 the body is 84 wide and 50 high, with
  // corners of radius 14.
  const float x0 = c.x - 0.42f * r, x1 = c.x + 0.42f * r, y0 = c.y - 0.34f * r, y1 = c.y + 0.16f * r;
  const float cr = 0.14f * r;
  std::vector<Vector2> pts;
  // Seven points per corner. The y axis grows downwards, so an angle of PI / 2 points to the
  // bottom of the screen.
  auto arc = [&](Vector2 centre, float a0, float a1) {
    for (int k = 0; k <= 6; ++k) {
      const float a = a0 + (a1 - a0) * static_cast<float>(k) / 6;
      pts.push_back(centre + Vector2{std::cos(a), std::sin(a)} * cr);
    }
  };
  // The outline starts at the tail's right end on the bottom edge, runs right, up, left and down
  // around the corners, then through the tail's tip back to this same point.
  pts.push_back({x0 + 0.36f * r, y1});
  arc({x1 - cr, y1 - cr}, PI / 2, 0);
  arc({x1 - cr, y0 + cr}, 0, -PI / 2);
  arc({x0 + cr, y0 + cr}, -PI / 2, -PI);
  arc({x0 + cr, y1 - cr}, PI, PI / 2);
  pts.push_back({x0 + 0.16f * r, y1});
  pts.push_back({x0 + 0.06f * r, y1 + 0.24f * r});
  pts.push_back({x0 + 0.36f * r, y1});
  return pts;
}

// The full-screen drawing surface; it ignores the mouse.
class Surface : public engine::Control {
 public:
  explicit Surface(std::function<void(engine::DrawList&)> paint) : engine::Control("Surface"), _paint(std::move(paint)) {
    set_mouse_filter(engine::MouseFilter::Ignore);
    set_anchors_preset(engine::LayoutPreset::FullRect);
  }

 protected:
  void _draw(engine::DrawList& list) override { _paint(list); }

 private:
  std::function<void(engine::DrawList&)> _paint;
};

// Looked up anew for each use and may be null, so callers test the result before calling it.
TouchActions* actions() { return engine::services::get<TouchActions>(); }

}  // namespace

TouchControls::TouchControls() : engine::CanvasLayer(NODE_NAME) {
  set_layer(LAYER);
  // Touches reach the controls before the interface does.
  set_process_input(true);
}

bool TouchControls::is_touch_device() { return UIRouterLink::is_mobile(); }

int64_t TouchControls::_now() const { return static_cast<int64_t>(engine::clock().ticks_msec()); }

Vector2 TouchControls::viewport_size() const {
  engine::SceneTree* tree = get_tree();
  // Outside a tree there is no viewport to ask, so the large layout's reference size stands in.
  return tree ? engine::Gui::of(*tree).viewport_rect().size : TouchControlsModel::BASE_SIZE;
}

void TouchControls::_enter_tree() {
  engine::CanvasLayer::_enter_tree();
  // The world's one touch layer: the HUD and the settings reach it typed.
  engine::services::install<TouchControlsView>(this);
  // The same object is installed under two interfaces, on each entry into the tree; the setup
  // below the _started check runs only on the first.
  engine::services::install<TouchLayoutTarget>(this);
  if (_started) return;
  _started = true;
  InputActions::register_defaults();
  // The saved rebinds then win over the defaults.
  SettingsStore::apply_key_bindings();
  // The surface must exist before _relayout, which sizes it. Its callback captures this layer,
  // which is also its parent.
  _surface = add_child<Surface>([this](engine::DrawList& l) { _draw(l); });
  set_visible(force_visible || is_touch_device());
  engine::Gui::of(*get_tree()).viewport_size_changed.connect(this, [this] { _relayout(); });
  // Connected after the first set_visible, so that change is not heard here; the _sync_hotbar call
  // at the end covers it.
  visibility_changed.connect(this, [this] { _sync_hotbar(); });
  // Both settings go straight into the model so that one _relayout serves them, where the setters
  // would lay out once each.
  _model.ui_scale = SettingsStore::touch_ui_scale(SettingsStore::get_float("ui", "touch_scale"));
  _model.mirror_layout = SettingsStore::get_bool("ui", "touch_left");
  _relayout();
  _sync_hotbar();
}

void TouchControls::_relayout() {
  // The buttons are made anew and forget their touches: a held attack would
  // never hear its release.
  _let_go_attack();
  _model.layout(viewport_size(), is_touch_device());
  if (_surface) {
    _surface->set_size(viewport_size());
    _surface->queue_redraw();
  }
}

void TouchControls::set_ui_scale(double scale) {
  _model.ui_scale = scale;
  _relayout();
}

void TouchControls::set_mirror_layout(bool on) {
  _model.mirror_layout = on;
  _relayout();
}

void TouchControls::set_joy_hidden(bool on) {
  _joy_hidden = on;
  // A finger still on the joystick would otherwise go on pressing the move actions while nothing
  // is drawn.
  if (on) _release_joystick();
  if (_surface) _surface->queue_redraw();
}

void TouchControls::set_active(bool on) {
  _active = on;
  const bool show = on && (force_visible || is_touch_device());
  // With no change in visibility there is nothing to let go of, so held touches stay as they are.
  if (show == is_visible()) return;
  set_visible(show);  // re-syncs the hotbar
  if (show) return;
  _release_joystick();
  // Hidden, it hears no release: let go of what its buttons hold.
  _let_go_attack();
  // Must follow _let_go_attack, which recognises a held attack by its touch and would find none
  // after this loop.
  for (TouchButton& b : _model.buttons()) b.touch = -1;
}

void TouchControls::_let_go_attack() {
  TouchButton* attack = _model.button("attack");
  // The release is sent only if a finger holds this button, so a relayout with no touch on it
  // never ends an attack held by other means.
  if (!attack || attack->touch < 0) return;
  // With the touch cleared, the finger's later lift finds no held button and sends no second
  // release.
  attack->touch = -1;
  if (auto* a = actions()) a->set_attack_held(false);
}

void TouchControls::_sync_hotbar() {
  if (!is_inside_tree()) return;
  auto* bar = engine::services::get<AbilityBar>();
  if (!bar || !bar->is_inside_tree()) return;
  bar->show();
  // The fit runs later, when the bar may be gone; hence the reference is tested again inside the
  // call.
  engine::call_deferred([ref = engine::Ref<AbilityBar>(bar)] {
    if (ref) ref->_fit_to_viewport();
  });
}

void TouchControls::set_skill_cooldown(int slot, float ratio) {
  // The slot counts across pages, the button id within one. On the second page (skill_page 1) slot
  // 5 becomes "skill1"; on the first it becomes "skill5", which no button has, so the update is
  // dropped.
  if (TouchButton* b = _model.button("skill" + std::to_string(slot - 4 * _model.skill_page))) {
    b->cooldown = std::clamp(ratio, 0.0f, 1.0f);
    if (_surface) _surface->queue_redraw();
  }
}

void TouchControls::set_skill_label(int slot, const std::string& text) {
  if (TouchButton* b = _model.button("skill" + std::to_string(slot))) {
    b->label = text;
    if (_surface) _surface->queue_redraw();
  }
}

bool TouchControls::_over_window(Vector2 p) const {
  // Any visible window counts here, the chat included, unlike the modal test in _process.
  for (engine::Control* c : DraggableWindow::members(*get_tree()))
    if (c->is_visible_in_tree() && c->get_global_rect().has_point(p)) return true;
  return false;
}

void TouchControls::_input(engine::InputEvent& event) {
  if (!is_visible() || event.handled) return;
  const Vector2 p{event.x, event.y};
  if (event.type == engine::InputType::Touch) {
    if (event.pressed)
      _touch_down(event.finger, p, event);
    else
      _touch_up(event.finger, p);
  } else if (event.type == engine::InputType::TouchDrag) {
    _touch_drag(event.finger, p);
  }
}

void TouchControls::_touch_down(int finger, Vector2 p, engine::InputEvent& event) {
  // Tested only when a finger goes down: a touch that began on the controls keeps working when it
  // slides over a window.
  if (_over_window(p)) return;
  const auto down = _model.touch_down(finger, p, _now(), _joy_hidden);
  if (down.what == TouchControlsModel::Press::Button) {
    // The page button rebuilds the button list inside this call, so down.button may dangle
    // afterwards and must not be read again. Only button presses are accepted; joystick and tap
    // touches leave the event unhandled.
    _press(*down.button);
    event.accept();
  }
  if (_surface) _surface->queue_redraw();
}

void TouchControls::_touch_drag(int finger, Vector2 p) {
  // A finger that went down on a button stays with it until lifted; sliding off never starts the
  // joystick.
  if (TouchButton* b = _model.held_by(finger)) {
    auto* aim = engine::services::get<TouchAiming>();
    if (b->id.starts_with("skill") && aim && aim->is_targeting()) aim->update_touch_targeting(p);
    return;
  }
  if (_model.touch_drag(finger, p)) {
    _apply_moves();
    if (_surface) _surface->queue_redraw();
  }
}

void TouchControls::_touch_up(int finger, Vector2 p) {
  // The aim has to end before the model's touch_up, which clears the button's touch and would make
  // held_by return null. The flag is true when the finger lifts outside the padded circle: for a
  // radius of 32, more than 40 from the centre.
  if (TouchButton* held = _model.held_by(finger)) {
    auto* aim = engine::services::get<TouchAiming>();
    if (held->id.starts_with("skill") && aim && aim->is_targeting())
      aim->end_touch_targeting(p.distance_to(held->center) > held->r + TouchControlsModel::HIT_PAD);
  }
  const auto up = _model.touch_up(finger, p, _now());
  if (up.button) {
    _release(*up.button);
  } else {
    // One touch can be both: a short press on the joystick's half ends the joystick and still
    // counts as a tap on the world.
    if (up.joystick) _apply_moves();
    if (up.tap)
      if (auto* a = actions()) a->tap_world(p);
  }
  if (_surface) _surface->queue_redraw();
}

void TouchControls::_press(TouchButton& b) {
  TouchActions* a = actions();
  if (b.id.starts_with("skill")) {
    // Skills fire on press, not on release. accept_skill stands first, so an accepted press starts
    // the debounce even when there is no TouchActions to receive it.
    if (_model.accept_skill(_now()) && a) a->use_skill(_model.slot_of(b));
  } else if (b.id == "page") {
    _model.skill_page = (_model.skill_page + 1) % TouchControlsModel::SKILL_PAGES;
    // This frees the button b refers to, so b must not be used past this point. The new page
    // button has no touch, and lifting the finger does nothing.
    _relayout();
  } else if (b.id == "attack") {
    if (a) a->set_attack_held(true);
  } else if (b.id == "clear") {
    if (a) a->clear_target();
  } else if (b.id == "interact") {
    if (a) a->interact();
  }
}

void TouchControls::_release(TouchButton& b) {
  TouchActions* a = actions();
  if (b.id == "attack") {
    // Pairs with the press that set the attack held; without it the attack would stay on.
    if (a) a->set_attack_held(false);
  } else if (b.id == "next" && b.down_ms != 0) {
    // Stepping to the next target waits for the release, because a long press on the same button
    // means the nearest one. When that has fired, down_ms is 0 and the release is ignored.
    if (a) a->next_target();
  }
}

void TouchControls::_apply_moves() {
  const auto s = _model.strengths();
  engine::InputMap& map = engine::input_map();
  // Directions at zero are released on every pass, so swinging from left to right leaves no left
  // pressed.
  for (size_t i = 0; i < s.size(); ++i) {
    const char* action = TouchControlsModel::MOVE_ACTIONS[i];
    if (s[i] > 0)
      map.action_press(action, s[i], NODE_NAME);
    else
      map.action_release(action, NODE_NAME);
  }
  const Vector2 v = _model.move_vector();
  // Listeners get the direction only: a half-pushed stick and a full one emit the same unit
  // vector, and a centred one emits zero.
  move_vector_changed.emit(v.length() > 0 ? v.normalized() : Vector2{});
}

void TouchControls::_release_joystick() {
  // The model only clears its vector; _apply_moves then has to run for the input map to release
  // the actions.
  _model.release_joystick();
  _apply_moves();
}

void TouchControls::_process(double) {
  if (!is_visible()) return;
  bool modal = false;
  for (engine::Control* c : DraggableWindow::members(*get_tree()))
    if (c->is_visible_in_tree() && c->get_name() != CHAT_WINDOW) modal = true;
  // Acts only when the state flips. Opening a window lets the joystick go, so the move actions do
  // not stay pressed beneath it.
  if (modal != _modal) {
    _modal = modal;
    if (_surface) _surface->set_visible(!modal);
    if (modal) _release_joystick();
  }
  // The idle joystick gives way to an open chat, not to a minimised one.
  const ChatFace* chat_view = engine::services::get<ChatFace>();
  // The view interface is not itself a canvas item, so the cast finds the node whose visibility
  // can be asked. A chat outside the tree is treated as no chat.
  const auto* chat = dynamic_cast<const engine::CanvasItem*>(chat_view);
  if (chat && !chat->is_inside_tree()) chat = nullptr;
  const bool ghost = !(chat && chat->is_visible_in_tree() && !chat_view->chat_minimized());
  if (ghost != _ghost) {
    _ghost = ghost;
    if (_surface) _surface->queue_redraw();
  }
  // The model reports each long press once, so this can run every frame without repeating it.
  for (TouchButton* b : _model.long_presses(_now())) {
    if (b->id == "next") {
      if (auto* a = actions()) a->nearest_target();
    } else if (b->id == "attack") {
      // The attack stays held after this; it ends when the finger lifts.
      attack_style_pressed.emit();
    }
  }
}

// ---- drawing

void TouchControls::_draw(engine::DrawList& list) {
  const bool phone = _model.phone();
  // Scales strokes and the attack label with the width: 1 at 1300 wide, 0.5 at 650, where the
  // lower limits below keep thin lines visible. The user's scale is already in the button radii
  // and is not part of it.
  const float s = viewport_size().x / TouchControlsModel::PHONE_REF.x;
  const auto font = _surface ? _surface->get_theme_font("font") : nullptr;
  auto label = [&](const TouchButton& b, Color c, float drop = 0) {
    if (!font || b.label.empty()) return;
    std::vector<std::string> lines;
    std::stringstream in(b.label);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Labels of several lines use size 14. A single line follows the radius: 32 gives 17, and 58
    // would give 31 but stops at 26.
    const int size = lines.size() > 1 ? 14 : static_cast<int>(std::clamp(0.55f * b.r, 14.0f, 26.0f));
    const auto f = font->variant(size, 0);
    // Lines one line height apart, the block centred on the button.
    const float lh = f->line_height();
    // Text is placed by its baseline: from the block's top, go down half the spare line height and
    // then the ascent. With two lines of height 20, ascent 14 and descent 4, the baselines fall 5
    // above and 15 below the centre.
    float y = b.center.y - lh * static_cast<float>(lines.size()) / 2 + (lh - f->ascent() - f->descent()) / 2 +
              f->ascent() + drop;
    for (const auto& line : lines) {
      const float w = f->string_width_utf8(line);
      list.draw_text(f, {b.center.x - w / 2, y}, line, size, c, phone ? 0 : 4, Palette::BG_DEEPEST);
      y += lh;
    }
  };
  for (const TouchButton& b : _model.buttons()) {
    const bool held = b.touch >= 0;
    if (phone) {
      Color fill = held ? Color(1, 1, 1, 0.18f) : UITokens::HUD_PANEL.with_alpha(b.cooldown > 0 ? 0.92f : 0.82f);
      Color ring = Color(1, 1, 1, held ? 0.5f : 0.28f);
      float width = std::max(1.0f, 1.5f * s);
      if (b.id == "attack") {
        fill = Color(0.157f, 0.118f, 0.047f, 0.85f);
        ring = UITokens::GOLD_500;
        width = std::max(2.0f, 3 * s);
      }
      list.draw_circle(b.center, b.r, fill, 40);
      if (b.id == "interact") {
        // Every second one of 24 steps is drawn, giving a dashed ring of twelve 15-degree arcs.
        for (int i = 0; i < 24; i += 2) {
          const float a0 = i * 2 * PI / 24, a1 = (i + 1) * 2 * PI / 24;
          list.draw_arc(b.center, b.r, a0, a1, 3, UITokens::INFO, width);
        }
        list.draw_polyline(speech_bubble_icon(b.center, b.r), UITokens::INFO, std::max(1.5f, 2 * s), true);
        for (int i = -1; i <= 1; ++i)
          list.draw_circle(b.center + Vector2{0.2f * b.r * static_cast<float>(i), -0.08f * b.r}, 0.055f * b.r,
                           UITokens::INFO, 12);
      } else {
        list.draw_ring(b.center, b.r, ring, width, 40);
      }
      if (b.id == "attack") {
        // A sword held point up and to the right: blade with grip, crossguard.
        const float iw = std::max(2.0f, 2 * s);
        const Vector2 pommel = b.center + Vector2{-0.24f * b.r, -0.02f * b.r};
        const Vector2 tip = b.center + Vector2{0.24f * b.r, -0.5f * b.r};
        const Vector2 guard = pommel + (tip - pommel) * 0.3f;
        // The blade runs along (0.48, -0.48) times the radius, so (0.48, 0.48) is at right angles
        // to it. The guard reaches 0.16 of the radius to each side.
        const Vector2 across = Vector2{0.48f, 0.48f}.normalized() * (0.16f * b.r);
        list.draw_line(pommel, tip, UITokens::GOLD_500, iw, true);
        list.draw_line(guard - across, guard + across, UITokens::GOLD_500, iw, true);
        if (font) {
          const int size = static_cast<int>(std::clamp(20 * s, 14.0f, 30.0f));
          const auto f = font->variant(size, 0);
          const float w = f->string_width_utf8(b.label);
          list.draw_text(f, {b.center.x - w / 2, b.center.y + 0.28f * b.r + size * 0.35f}, b.label, size,
                         UITokens::GOLD_500);
        }
      } else if (b.id == "next") {
        list.draw_ring(b.center, 0.42f * b.r, UITokens::TEXT_100, width, 24);
        list.draw_circle(b.center, 0.1f * b.r, UITokens::TEXT_100);
      } else if (b.id != "interact") {
        // Reached by the skill and page buttons; the others have an icon or their own text above.
        label(b, UITokens::TEXT_100);
      }
    } else {
      Color fill = held ? Palette::GOLD.with_alpha(0.45f) : Palette::BG_BASE.with_alpha(0.55f);
      if (b.id == "attack") fill = Palette::HP_RED.with_alpha(held ? 0.95f : 0.55f);
      const Color ring = held ? Palette::GOLD.lightened(0.4f) : Palette::GOLD;
      const float width = held ? 4.0f : (b.id == "attack" ? 3.0f : 2.0f);
      list.draw_circle(b.center, b.r, fill, 40);
      list.draw_ring(b.center, b.r, ring, width, 40);
      if (held) list.draw_circle(b.center, 0.7f * b.r, Color(1, 1, 1, 0.2f));
      label(b, Palette::TEXT);
    }
    if (b.cooldown > 0) {
      // The sweep starts at the top and runs clockwise, as y grows downwards: a cooldown of 0.25
      // covers the quarter from twelve to three o'clock.
      const float start = -PI / 2;
      list.draw_arc(b.center, 0.8f * b.r, start, start + b.cooldown * 2 * PI, 32,
                    (phone ? UITokens::TEXT_100 : Palette::TEXT).with_alpha(0.7f), 0.35f * b.r);
    }
  }
  if (_joy_hidden) return;
  const auto& joy = _model.joystick();
  const bool active = _model.joy_active();
  // At rest the joystick is a faint hint that yields to an open chat; in use it is drawn
  // regardless.
  if (!active && !_ghost) return;
  const Vector2 base = active ? _model.joy_origin() : joy.rest;
  // The vector is at most 1 long, so the knob's rim stops at the base's rim: with radii 64 and 28
  // its centre moves at most 36.
  const Vector2 knob = active ? base + _model.move_vector() * (joy.r - joy.knob) : base;
  if (phone) {
    list.draw_circle(base, joy.r, UITokens::HUD_PANEL.with_alpha(0.28f), 48);
    list.draw_ring(base, joy.r, Color(1, 1, 1, 0.22f), 1.5f, 48);
    list.draw_circle(knob, joy.knob, UITokens::TEXT_100.with_alpha(0.28f), 32);
    list.draw_ring(knob, joy.knob, Color(1, 1, 1, 0.45f), 1.5f, 32);
  } else {
    list.draw_circle(base, joy.r, Palette::BG_BASE.with_alpha(active ? 0.35f : 0.18f), 48);
    list.draw_ring(base, joy.r, active ? Palette::GOLD : Palette::GOLD.with_alpha(0.35f), 2, 48);
    list.draw_circle(knob, joy.knob, Palette::GOLD.with_alpha(active ? 0.7f : 0.25f), 32);
  }
}

}  // namespace client
