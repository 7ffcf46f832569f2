/*
 * Runs one person of the world: the sprite, the name label, the shop prompt and greeting, hover
 * feedback and, for patrollers, a walk around home. setup builds the sprite and label, and
 * setup_outdoor calls it before adding behaviour. _process advances animation and walking on each
 * frame, then hands over to tick at a slower pace for what depends on the hero's distance or the
 * pointer. Metadata such as "shop" and "role_title" is read while running, so it can be set after
 * setup. Actors share the pointer shape, the hero's name label and prompt_until, and record who
 * holds the first two so that one actor does not undo another's change.
 */
#include "client/world/places/npc_actor.h"

#include <algorithm>
#include <cmath>

#include "client/faces/hero_face.h"
#include "client/faces/world_tint_view.h"
#include "client/hud/ui_scale_manager.h"
#include "client/hud/world/world_labels.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/sprite_top.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/node_cache.h"
#include "client/world/ground/place_host.h"
#include "client/world/places/npc_looks.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Color;
using engine::Vector2;
namespace na = npc_actor;

// Clock time in milliseconds, shared by all actors and pushed forward on each tick that finds a
// prompt showing.
uint64_t NpcActor::prompt_until = 0;
// The actor that last set the hand cursor. It is compared with this and never followed, and it
// does not own the actor.
const NpcActor* NpcActor::_cursor_owner = nullptr;

namespace {

std::shared_ptr<engine::StyleBoxFlat> pill(float alpha, bool border) {
  auto box = std::make_shared<engine::StyleBoxFlat>();
  box->set_bg_color(Color(0.05f, 0.03f, 0.02f, alpha));
  if (border) {
    box->set_border_width_all(1);
    box->set_border_color(Color(0.78f, 0.62f, 0.3f, 0.7f));
  }
  box->set_corner_radius_all(4);
  box->set_content_margin(engine::SIDE_LEFT, 6);
  box->set_content_margin(engine::SIDE_RIGHT, 6);
  box->set_content_margin(engine::SIDE_TOP, 1);
  box->set_content_margin(engine::SIDE_BOTTOM, 1);
  return box;
}

// The label becomes a child of owner, so the returned pointer is for use, not for deletion. It
// ignores the mouse, so it does not take clicks meant for what lies beneath.
engine::Label* world_label(engine::Node* owner, const char* name, int size, Color colour, int outline, int z) {
  auto* l = owner->add_child<engine::Label>(name);
  l->set_theme(HudTheme::get());
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", colour);
  l->add_theme_color_override("font_outline_color", Color::black());
  l->add_theme_constant_override("outline_size", outline);
  l->set_horizontal_alignment(engine::HAlignment::Center);
  l->set_max_width(HudTheme::WORLD_LABEL_MAX_W);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  l->set_z_as_relative(false);  // above the whole world, not only this person
  l->set_z_index(z);
  return l;
}

// The points run once round without repeating the first: a filled polygon can use them as they
// are, but an outline has to add the first point again.
std::vector<Vector2> ellipse(Vector2 centre, float radius, float y_scale, int segments) {
  std::vector<Vector2> pts;
  for (int i = 0; i < segments; ++i) {
    const float a = float(i) * 6.2831853f / float(segments);
    pts.push_back(centre + Vector2(radius * std::cos(a), radius * y_scale * std::sin(a)));
  }
  return pts;
}

}  // namespace

// Clears the shared pointer so that it does not outlive the actor. The cursor shape itself is put
// back in _exit_tree.
NpcActor::~NpcActor() {
  if (_cursor_owner == this) _cursor_owner = nullptr;
}

// May be called again to change role or look: the sprite and label are created once and then
// reused. Someone who is not main gets no label, and the label code elsewhere tests for that. A
// repeated call puts the role's display name back on the label, so set_name_text and set_title
// belong after it.
void NpcActor::setup(const std::string& role, const std::string& npc_id, const std::string& village, bool main,
                     const std::string& facing) {
  _role = role;
  _npc_id = npc_id;
  _village = village;
  _main = main;
  _dir = _home_dir = na::facing_direction(facing);
  if (!_character) {
    _character = add_child<LPCCharacter>();
    _character->set_position(LPC_OFFSET);
  }
  const NpcLook look = npc_looks::look_for(role, npc_id, village);
  _icon = look.icon;
  npc_looks::build(*_character, look);
  _character->play("idle", _dir);
  // The top has to be known before fit_label below, which places the label from it.
  refresh_top();
  if (!_main) return;
  _display = na::display_name(role);
  if (!_label) {
    _label = world_label(this, "NameLabel", 12, na::LABEL_COLOR, 4, 60);
    world_labels::join(*_label, world_labels::Rank::Npc);
    _mobile = UIRouterLink::new_mobile_hud();
    if (_mobile)
      places::style_for_mobile(*_label, "npc");  // the world text's own look, no pill
    else
      _label->add_theme_stylebox_override("normal", pill(0.78f, false));
    // Starts transparent; tick sets the alpha from the hero's distance.
    _label->set_modulate(Color(1, 1, 1, 0));
  }
  _label->set_text(_display);
  fit_label();
}

// The actor must already stand at its place in the world, because its current global position
// becomes the centre of its walks. The radius is given in tiles, so 3 becomes 96 px.
void NpcActor::setup_outdoor(const std::string& role, const std::string& npc_id, const std::string& village,
                             const std::string& facing, const std::string& behavior, float radius) {
  setup(role, npc_id, village, true, facing);
  _behavior = behavior;
  _home = get_global_position();
  _radius = radius * 32.0f;
  // A random first pause keeps people who are created together from setting off together.
  _wait = engine::global_rng().randf_range(0.5, 4.0);
  if (role == "crianca") {
    _character->set_scale({na::CHILD_SCALE, na::CHILD_SCALE});
    // The offset shrinks by the same factor as the sprite, so the smaller figure keeps its
    // alignment with the actor's origin.
    _character->set_position(LPC_OFFSET * na::CHILD_SCALE);
  }
  // Added to the current position, so it has to follow the child scaling, which sets the position
  // outright.
  if (behavior == "sit") _character->set_position(_character->get_position() + Vector2(0, na::SIT_DROP));
  // setup measured the head before the scale and the drop were applied, so the top and the label
  // are worked out again.
  refresh_top();
  fit_label();
}

float NpcActor::top() const { return _top; }

void NpcActor::refresh_top() {
  _top = _character ? sprite_top::lpc_top(*_character) : LPC_OFFSET.y;
}

// Sized to its text and centred where the head puts it (no clamp yet).
void NpcActor::fit_label() {
  if (!_label) return;
  const Vector2 size = _label->get_minimum_size();
  _label->set_size(size);
  _label->set_position({-size.x / 2, na::label_y(_top, _below, _mobile, size.y)});
}

// The name is remembered even when there is no label. An empty name clears the remembered one but
// leaves the text on the label alone.
void NpcActor::set_name_text(const std::string& name) {
  _person = name;
  if (!_label || name.empty()) return;
  _label->set_text(na::name_text(name, _display));
  fit_label();
}

// Needs the label from setup, and the "service" metadata must be set beforehand. With it, the
// title itself is stored as the role; without it, the stored role and the display name become
// "Mercador". place_label reads "role_title" later for the compact touch text.
void NpcActor::set_title(const std::string& title) {
  if (title.empty() || !_label) return;
  _title = title;
  const bool service = has_meta("service");
  set_meta("role_title", service ? title : std::string("Mercador"));
  if (!service) _display = "Mercador";
  _label->set_text(na::title_text(_person, _display, title));
  _label->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  fit_label();
}

engine::Node2D* NpcActor::hero() const {
  return local_hero();
}

// Only a real boolean true counts; a missing value, a number or a string does not. The metadata is
// read on each call, so a shop can open or close at any time.
bool NpcActor::vendor() const {
  const engine::Dict v = get_meta("shop", false);
  return v.is_boolean() && v.get<bool>();
}

void NpcActor::face(const std::string& dir, const std::string& anim) {
  // Leaves an animation that already runs in this direction alone, as wander asks for the same
  // walk again on each step.
  if (dir == _dir && _character && _character->current_anim() == anim) return;
  _dir = dir;
  if (_character) _character->play(anim, dir);
}

std::optional<float> NpcActor::bubble_sprite_top() const {
  if (!_character || !_character->is_visible()) return std::nullopt;
  return sprite_top::lpc_top(*_character);
}

// The anchor is created by the first greeting, so there is no value before then.
std::optional<float> NpcActor::bubble_name_y() const {
  if (!_name_anchor || !_name_anchor->is_visible()) return std::nullopt;
  return _name_anchor->get_position().y;
}

// Applied from right to left: actor to world, then world to canvas. Its inverse brings the pointer
// and the clamped label position back into the actor's own space.
engine::Transform2D NpcActor::to_screen() const { return get_last_canvas_transform() * get_global_transform(); }

void NpcActor::_process(double delta) {
  _pulse += delta;
  const bool shop = vendor();
  {
    // The sign's glow and the prompt's bob are animation: drawn at its pace.
    engine::AnimationStep step;
    // People who are neither vendors nor hovered have nothing moving in _draw, so they ask for no
    // periodic redraw. Hovering takes precedence over the shop's interval.
    if (shop || _hovered) {
      _redraw_acc += delta;
      if (_redraw_acc >= (_hovered ? na::HOVER_REDRAW : na::SHOP_REDRAW)) {
        _redraw_acc = 0;
        queue_redraw();
      }
    }
    if (_prompt && _prompt->is_visible()) {
      _prompt_t += delta;
      // The time is added on each frame, but the prompt changes only on due steps, so a skipped
      // step loses none of its motion.
      if (engine::AnimationStep::due()) {
        _prompt->set_modulate(Color(1, 1, 1, na::prompt_alpha(_prompt_t, _pulse)));
        _prompt->set_position(
            {_anchor.x - _prompt->get_size().x / 2, _anchor.y + na::prompt_drop(_prompt_t)});
      }
    }
  }
  if (_behavior == "patrol" && _radius > 0) {
    const engine::Gui* gui = get_tree() ? engine::Gui::find(get_tree()) : nullptr;
    const Vector2 viewport = gui ? gui->viewport_rect().size : Vector2(1280, 720);
    const bool hidden = na::unseen(to_screen().xform(Vector2()), viewport);
    // The two flags are equal exactly when the sprite is in the wrong state, running while hidden
    // or stopped while seen, so set_process is called only on a change.
    if (_character && _character->is_processing() == hidden) _character->set_process(!hidden);
    _unseen_time += delta;
    // Out of sight, time is saved up and spent in one larger step. wander receives the whole sum,
    // so a hidden patroller covers its ground with fewer calls.
    if (!hidden || _unseen_time >= na::UNSEEN_STEP) {
      wander(_unseen_time);
      _unseen_time = 0;
    }
    // Someone walking skips the tick, so they do not turn to the hero on the way, and label, hover
    // and prompt wait until they stop.
    if (_moving) return;
  }
  _tick_acc += delta;
  if (_tick_acc < na::TICK) return;
  _tick_acc = 0;
  tick();
}

// Alternates between a pause and a straight walk to a random goal. Goals are measured from home,
// not from the last stop, so the walks do not drift away: with a radius of 96 px each goal lies
// 28.8 to 96 px from home. When the pause runs out, the first step is taken in the same call.
void NpcActor::wander(double delta) {
  if (!_moving) {
    _wait -= delta;
    if (_wait > 0) return;
    auto& rng = engine::global_rng();
    const float a = float(rng.randf_range(0.0, 6.2831853)), d = float(rng.randf_range(0.3, 1.0)) * _radius;
    _goal = _home + Vector2(std::cos(a), std::sin(a)) * d;
    _moving = true;
  }
  const Vector2 to = _goal - get_global_position();
  // Within 2 px counts as arrived; the person keeps the last direction and rests for 2 to 6
  // seconds.
  if (to.length() <= 2.0f) {
    _moving = false;
    face(_dir, "idle");
    _wait = engine::global_rng().randf_range(2.0, 6.0);
    return;
  }
  // Limited to the distance left, so a long step for an unseen patroller ends on the goal instead
  // of beyond it.
  const float step = std::min(to.length(), na::SPEED * float(delta));
  set_global_position(get_global_position() + to.normalized() * step);
  face(na::direction_of(to.x, to.y), "walk");
}

// The order matters. Facing can change the sprite's top, hover and prompt decide whether the label
// is in focus, and the label is placed once those are known. Without a hero the state stays as it
// was.
void NpcActor::tick() {
  engine::Node2D* h = hero();
  if (!h) return;
  const Vector2 to = h->get_global_position() - get_global_position();
  const float distance = to.length();
  // Near the hero the person turns to them. Otherwise a patroller keeps the direction of the last
  // walk, and others return to the one given in setup.
  face(distance < na::NEAR_PX ? na::direction_of(to.x, to.y) : (_behavior == "patrol" ? _dir : _home_dir));
  refresh_top();
  update_hover();
  update_prompt(distance);
  const bool prompting = _prompt && _prompt->is_visible();
  // A label that is almost transparent is not placed, which spares the clamping and the search
  // through the neighbours. A showing prompt forces it, since its anchor comes from the label.
  if (_label && (_label->get_modulate().a >= 0.05f || prompting)) place_label();
  hide_hero_name(prompting);
  if (prompting) prompt_until = engine::clock().ticks_msec() + na::PROMPT_HOLD_MS;
  if (_label) {
    // The one the hero talks to or points at keeps its name in a crowd.
    const bool focus = prompting || _hovered;
    if (focus != _label_focus) {
      _label_focus = focus;
      world_labels::set_rank(*_label, focus ? world_labels::Rank::Focus : world_labels::Rank::Npc);
    }
    const float a = na::label_alpha(distance, _hovered, prompting);
    // Small differences are ignored: going from 0.50 to 0.51 changes nothing and causes no redraw.
    if (std::abs(_label->get_modulate().a - a) > 0.02f) {
      _label->set_modulate(Color(1, 1, 1, a));
      queue_redraw();  // the icon dot follows the label
    }
  }
}

void NpcActor::update_hover() {
  if (!_main || !_label || !get_tree()) return;
  const engine::Gui* gui = engine::Gui::find(get_tree());
  if (!gui) return;
  // The hit test works in the actor's own space, so camera movement and zoom need no handling
  // there.
  const Vector2 local = to_screen().affine_inverse().xform(gui->pointer_position());
  set_hovered(na::hovered_at(local));
}

// Acts on changes only. When the pointer passes from one person to another, the new one may take
// the cursor before the old one lets go; the owner check in release_cursor then keeps the hand in
// place.
void NpcActor::set_hovered(bool on) {
  if (on == _hovered) return;
  _hovered = on;
  queue_redraw();
  if (on) {
    _cursor_owner = this;
    if (engine::Gui* gui = get_tree() ? engine::Gui::find(get_tree()) : nullptr)
      gui->set_world_cursor(engine::CursorShape::PointingHand);
  } else {
    release_cursor();
  }
}

void NpcActor::release_cursor() {
  if (_cursor_owner != this) return;
  _cursor_owner = nullptr;
  if (engine::Gui* gui = get_tree() ? engine::Gui::find(get_tree()) : nullptr)
    gui->set_world_cursor(engine::CursorShape::Arrow);
}

// An actor that leaves while hovered or prompting would otherwise leave the hand cursor set and
// the hero's name hidden.
void NpcActor::_exit_tree() {
  release_cursor();
  if (_hid_hero_name) hide_hero_name(false);
}

// Expects the distance in world pixels. The prompt shows for a vendor closer than "shop_range", or
// than PROMPT_PX when that value is missing or not a number; the greeting has its own distance.
void NpcActor::update_prompt(float distance) {
  if (vendor() && distance < na::GREET_PX) greet();
  const engine::Dict range_v = get_meta("shop_range", na::PROMPT_PX);
  const float range = range_v.is_number() ? float(range_v.get<double>()) : na::PROMPT_PX;
  if (!vendor() || distance >= range) {
    if (_prompt) _prompt->hide();
    return;
  }
  // Created on first need and kept. The wording, including the choice between the touch text and
  // "shop_prompt", is settled here once and not read again.
  if (!_prompt) {
    _prompt = world_label(this, "ShopPrompt", 13, Palette::GOLD_BRIGHT, 5, 61);
    _prompt->set_theme_type_variation("SmallLabel");
    _prompt->add_theme_stylebox_override("normal", pill(0.8f, true));
    _prompt->set_size({140, 16});
    const engine::Dict text = get_meta("shop_prompt", na::DEFAULT_PROMPT);
    const bool touch = get_tree() && UiKit::touch_active(*get_tree());
    _prompt->set_text(touch ? na::TOUCH_PROMPT : (text.is_string() ? text.get<std::string>() : na::DEFAULT_PROMPT));
    // Hidden at first, so the first showing goes through the branch below with its sound and
    // greeting.
    _prompt->hide();
  }
  _prompt->set_size(_prompt->get_minimum_size());
  const float label_y = _label ? _label->get_position().y : na::NO_LABEL_Y;
  _anchor = {_label ? _label->get_position().x + _label->get_size().x / 2 : 0.0f,
             na::prompt_anchor_y(label_y, _label && _below)};
  // Runs only as the prompt goes from hidden to shown: the animation restarts from transparent,
  // and sound and greeting come once per approach, not on each tick.
  if (!_prompt->is_visible()) {
    _prompt_t = 0;
    _prompt->set_modulate(Color(1, 1, 1, 0));
    if (auto* audio = engine::services::get<AudioEvents>()) audio->ui(na::NOTIFY_SOUND);
    greet();
  }
  _prompt->set_position({_anchor.x - _prompt->get_size().x / 2, _anchor.y + na::prompt_drop(_prompt_t)});
  _prompt->show();
}

// Called from two places in update_prompt, so the pause is enforced here. _greeted lets the first
// greeting through whatever the clock reads.
void NpcActor::greet() {
  const uint64_t now = engine::clock().ticks_msec();
  if (!vendor() || (_greeted && now - _last_greet < na::GREET_PAUSE_MS)) return;
  _greeted = true;
  _last_greet = now;
  if (!_bubble) {
    _name_anchor = add_child<engine::Control>("NameAnchor");
    _name_anchor->set_mouse_filter(engine::MouseFilter::Ignore);
    _bubble = add_child<SpeechBubble>();
  }
  // Set again at each greeting, since the label may have moved since the last one. bubble_name_y
  // reports this height.
  _name_anchor->set_position(
      {0, _label ? _label->get_position().y - na::BUBBLE_ABOVE_LABEL : na::NO_LABEL_BUBBLE_Y});
  _bubble->show_message(na::GREETINGS[engine::global_rng().randi_range(0, 3)]);
}

// Needs a label, which tick checks. The position is worked out in steps: above or below the
// person, clamped on screen, then moved off other labels. _anchor follows the result, so the
// prompt stays with the label.
void NpcActor::place_label() {
  // The compact touch form is applied again at each placement.
  if (vendor() && !_person.empty() && UIScaleManager::is_touch_compact()) {
    const engine::Dict t = get_meta("role_title", "");
    const std::string want = na::compact_text(_person, t.is_string() ? t.get<std::string>() : "");
    // Compared first, so that an unchanged text is not set again on each tick.
    if (_label->get_text() != want) _label->set_text(want);
  }
  const engine::Transform2D screen = to_screen();
  _below = na::label_below(screen.xform(Vector2()).y, _top);
  // Placed in full before it is set: a label set on its way (unclamped,
  // then clamped, then shifted) marks the frame changed though it ends
  // where it was.
  const Vector2 size = _label->get_minimum_size();
  _label->set_size(size);
  Vector2 pos(-size.x / 2, na::label_y(_top, _below, _mobile, size.y));
  // Clamped into the screen's safe area.
  const Vector2 top_centre = pos + Vector2(size.x / 2, 0);
  const engine::Gui* gui = get_tree() ? engine::Gui::find(get_tree()) : nullptr;
  const Vector2 viewport = gui ? gui->viewport_rect().size : Vector2(1280, 720);
  std::optional<float> minimap_left;
  // A visible minimap passes its left edge to the safe area; otherwise that limit stays empty.
  if (get_tree())
    if (auto* minimap = dynamic_cast<engine::Control*>(NodeCache::find(*get_tree(), "MinimapPanel")))
      if (minimap->is_visible_in_tree()) minimap_left = minimap->get_global_rect().position.x;
  const Vector2 on_screen = screen.xform(top_centre);
  const Vector2 kept = na::clamp_top_centre(on_screen, size.x / 2, na::safe_area(viewport, minimap_left));
  // The clamp works on screen, so its result is brought back to the actor's space and turned into
  // a shift before it is added to the position.
  const Vector2 moved = screen.affine_inverse().xform(kept) - top_centre;
  pos += moved;
  const bool prompting = _prompt && _prompt->is_visible();
  _anchor = {pos.x + size.x / 2, na::prompt_anchor_y(pos.y, _below || std::abs(moved.y) > 0.01f)};
  // Clear of the labels of the people placed before this one.
  if (get_tree() && is_in_group(na::DECLUTTER_GROUP)) {
    for (engine::Node* n : get_tree()->get_nodes_in_group(na::DECLUTTER_GROUP)) {
      auto* other = dynamic_cast<NpcActor*>(n);
      // Only labels with a lower instance id push this one. Of two overlapping labels one yields
      // and the other stays, instead of both moving back and forth.
      if (!other || other == this || other->instance_id() > instance_id()) continue;
      const engine::Label* ol = other->label();
      if (!ol || !ol->is_visible() || ol->get_modulate().a < 0.05f) continue;
      const Vector2 theirs = other->to_screen().xform(ol->get_position() + ol->get_size() / 2);
      // Computed again for each neighbour, because an earlier shift may already have moved this
      // label.
      const Vector2 mine = screen.xform(pos + size / 2);
      const float shift = na::declutter_shift(mine, theirs, prompting);
      if (shift == 0) continue;
      pos.y += shift;
      _anchor.y += shift;
    }
  }
  _label->set_position(pos);
}

// "hid_by" on the hero holds the id of the last actor to hide the name. If A and then B hide it
// and A stops, the id is still B's, so the name stays hidden until B stops. An actor that still
// prompts hides the name again on its next tick.
void NpcActor::hide_hero_name(bool prompting) {
  engine::Node2D* player = hero();
  auto* name = player ? dynamic_cast<engine::CanvasItem*>(player->get_node_or_null("NameLabel")) : nullptr;
  if (!name) return;
  const int64_t me = int64_t(instance_id());
  if (prompting) {
    name->hide();
    player->set_meta("hid_by", me);
    _hid_hero_name = true;
    return;
  }
  if (!_hid_hero_name) return;
  _hid_hero_name = false;
  const engine::Dict by = player->get_meta("hid_by", int64_t(0));
  // Another actor may have taken over since; then the name is that actor's to show again.
  if (by.is_number() && by.get<int64_t>() == me) {
    name->show();
    player->set_meta("hid_by", int64_t(0));
  }
}

// Coordinates are the actor's own, with the origin at its position and negative y upwards. The
// order is the paint order: hover ring, shop sign, ground shadow, then the icon dot.
void NpcActor::_draw(engine::DrawList& list) {
  if (_hovered) {
    const float h = na::hover_pulse(_pulse);
    Color ring = na::HOVER_COLOR;
    ring.a = 0.85f * h;
    list.draw_arc({0, -na::HOVER_LIFT}, 24, 0, 6.2831853f, 28, ring, 2);
    auto ground = ellipse({0, 2}, 14, 0.45f, 20);
    // Repeats the first point to close the ring, as the polyline does not join its ends here.
    ground.push_back(ground.front());
    ring.a = h;
    list.draw_polyline(ground, ring, 2.5f);
  }
  if (_label && vendor()) {
    // The sign hangs from the measured top and moves with _pulse, which is why _process keeps
    // redrawing vendors.
    const Vector2 c = na::sign_centre(_top, _pulse);
    const WorldTintView* view = engine::services::has<WorldTintView>() ? engine::services::get<WorldTintView>() : nullptr;
    const std::optional<Color> tint = view ? view->world_tint() : std::nullopt;
    const Color gold = na::coin_color(tint);
    list.draw_circle(c, 12, Color(1, 0.96f, 0.8f));
    list.draw_circle(c + Vector2(0, 2), 10, Color(0.55f, 0.36f, 0.16f));
    list.draw_rect(engine::Rect2(c + Vector2(-5, -11), {10, 5}), Color(0.35f, 0.22f, 0.1f));
    list.draw_circle(c + Vector2(0, 2), 5, gold);
    // The post runs from the sign down to the actor's origin, so it follows the sign's movement.
    list.draw_line({0, c.y + 14}, {0, 0}, Color(gold.r, gold.g, gold.b, 0.6f), 1);
  }
  list.draw_colored_polygon(ellipse({0, 2}, 11, 0.45f, 20), Color(0, 0, 0, 0.32f));
  if (_main && !_icon.empty() && _label && _label->get_modulate().a > 0.05f) {
    float w = 0;
    // Measured at 12, the font size setup passes for the label, to put the dot 8 px left of the
    // centred text: a width of 60 gives x -38. Without a font the width counts as 0.
    if (auto font = _label->get_theme_font("font")) w = font->variant(12, 0)->string_width_utf8(_label->get_text());
    Color dot = na::icon_color(_icon);
    // The dot fades with the label; tick asks for a redraw when that alpha changes.
    dot.a = _label->get_modulate().a;
    const Vector2 at{-w / 2 - 8, na::ICON_DOT_Y};
    list.draw_circle(at, 3.5f, dot, 12);
    list.draw_arc(at, 3.5f, 0, 6.2831853f, 12, Color(0, 0, 0, dot.a), 1);
  }
}

}  // namespace client
