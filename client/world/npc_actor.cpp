/*
 * Builds a person from a layered character and text labels, then animates it in relation to the
 * hero. setup makes the character and, for a main person, the name label; setup_outdoor adds home,
 * behaviour and radius on top. Each frame _process advances fades and wandering, and about every
 * 0.12 s it calls tick, which measures the distance to the hero and drives facing, prompt,
 * greeting and label opacity. Shop behaviour is read from node metadata at each tick, so it can be
 * switched on after setup. Prompt and bubble are created on first need and placed relative to the
 * name label.
 */
#include "client/world/npc_actor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "client/lpc/lpc_character.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/world/npc_looks.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Vector2;

namespace npc_actor {

namespace {
std::string lower(std::string s) {
  // The cast matters: tolower on a negative char, as bytes of accented UTF-8 letters can be, is
  // undefined.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::string display_name(const std::string& role) {
  std::string t(npc_looks::outdoor_label(role));
  // An empty role leaves here, so t[0] below has a character to change.
  if (!t.empty() || role.empty()) return t;
  t = role;
  t[0] = char(std::toupper(static_cast<unsigned char>(t[0])));
  return t;
}

std::string name_text(const std::string& person, const std::string& display) {
  // Person "Ana" with display "Vendedora Ana" gives just "Ana". An empty person is found in any
  // display and gives an empty text, which is why set_name_text returns early on one.
  if (lower(display).find(lower(person)) != std::string::npos) return person;
  return person + " · " + display;
}

std::string title_text(const std::string& person, const std::string& display, const std::string& title) {
  if (!person.empty()) return person + " · " + title;
  // With no person, a title that already contains "mercador" stands alone, which avoids naming the
  // trade twice; other titles get the display name in front.
  if (lower(title).find("mercador") != std::string::npos) return title;
  return display + " · " + title;
}

std::string compact_text(const std::string& person, const std::string& role_title) {
  return person + " · " + (role_title.empty() ? std::string("Mercador") : role_title);
}

float label_alpha(float distance, bool hovered, bool prompt) {
  if (hovered || prompt) return 1.0f;
  // The label is gone from 190 px outward and reaches its 0.9 ceiling at 130 px. At 160 px it is
  // (190 - 160) / 60 = 0.5, times 0.9 = 0.45. Only hovering or a prompt gives full opacity.
  return std::clamp((LABEL_PX - distance) / 60.0f, 0.0f, 1.0f) * 0.9f;
}

float prompt_alpha(double t, double pulse) {
  // The first factor fades in over 0.15 s; the second then swings between 0.76 and 1.0 with the
  // pulse.
  return float(std::clamp(t / PROMPT_FADE, 0.0, 1.0) * (0.88 + 0.12 * std::sin(5 * pulse)));
}
// Starts 8 px low and rises to 0 as the fade ends; halfway, at 0.075 s, it is 4 px.
float prompt_drop(double t) { return float(std::clamp(1.0 - t / PROMPT_FADE, 0.0, 1.0) * 8.0); }

std::string direction_of(float dx, float dy) {
  // Ties between the axes go to the vertical one: (3, 3) is "down" and (3, -3) is "up". Positive y
  // points down the screen.
  if (dy > 0 && std::abs(dy) >= std::abs(dx)) return "down";
  if (std::abs(dy) >= std::abs(dx)) return "up";
  return dx > 0 ? "right" : "left";
}

std::string facing_direction(const std::string& facing) {
  if (facing == "north" || facing == "up") return "up";
  if (facing == "west" || facing == "left") return "left";
  if (facing == "east" || facing == "right") return "right";
  return "down";
}

}  // namespace npc_actor

namespace na = npc_actor;

// Shared by all NPCs: whichever has a visible prompt pushes it forward in tick.
uint64_t NpcActor::prompt_until = 0;

namespace {

std::shared_ptr<engine::StyleBoxFlat> pill(float alpha, bool border) {
  auto box = std::make_shared<engine::StyleBoxFlat>();
  box->set_bg_color(engine::Color(0.05f, 0.03f, 0.02f, alpha));
  if (border) {
    box->set_border_width_all(1);
    box->set_border_color(engine::Color(0.78f, 0.62f, 0.3f, 0.7f));
  }
  box->set_corner_radius_all(4);
  box->set_content_margin(engine::SIDE_LEFT, 6);
  box->set_content_margin(engine::SIDE_RIGHT, 6);
  box->set_content_margin(engine::SIDE_TOP, 1);
  box->set_content_margin(engine::SIDE_BOTTOM, 1);
  return box;
}

engine::Label* world_label(engine::Node* owner, const char* name, int size, engine::Color colour, int outline, int z) {
  auto* l = owner->add_child<engine::Label>(name);
  l->set_theme(HudTheme::get());
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", colour);
  l->add_theme_color_override("font_outline_color", engine::Color::black());
  l->add_theme_constant_override("outline_size", outline);
  l->set_horizontal_alignment(engine::HAlignment::Center);
  // World labels let the mouse through, so they don't catch clicks meant for what lies under them.
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  l->set_z_index(z);
  return l;
}

}  // namespace

// Can be called again to change the look: the character and label are created once and then
// reused. A person who is not main stops before the label, so the other methods have to cope with
// a null _label.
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
  npc_looks::build(*_character, npc_looks::look_for(role, npc_id, village));
  _character->play("idle", _dir);
  if (!_main) return;
  _display = na::display_name(role);
  if (!_label) {
    _label = world_label(this, "NameLabel", 12, engine::Color(1.0f, 0.92f, 0.6f), 4, 60);
    _label->add_theme_stylebox_override("normal", pill(0.78f, false));
    // Starts invisible; tick raises the opacity according to the hero's distance.
    _label->set_modulate(engine::Color(1, 1, 1, 0));
  }
  _label->set_text(_display);
  place_label();
}

void NpcActor::setup_outdoor(const std::string& role, const std::string& npc_id, const std::string& village,
                             const std::string& facing, const std::string& behavior, float radius) {
  setup(role, npc_id, village, true, facing);
  _behavior = behavior;
  // Wandering is centred on the position held at this moment, so place the node before calling
  // this.
  _home = get_global_position();
  // Tiles become pixels at 32 each: a radius of 3 allows goals up to 96 px from home.
  _radius = radius * 32.0f;
  // A random first wait keeps patrollers created together from setting off in step.
  _wait = engine::global_rng().randf_range(0.5, 4.0);
  if (role == "crianca") {
    _character->set_scale({0.78f, 0.78f});
    // Scaling the offset by the same factor keeps the same point of the figure, its (32, 60), on
    // the node's origin; otherwise the smaller child would stand off its shadow.
    _character->set_position(LPC_OFFSET * 0.78f);
  }
  if (behavior == "sit") _character->set_position(_character->get_position() + Vector2(0, 5));
  // setup placed the label before the character was moved here, so it is placed again.
  place_label();
}

void NpcActor::place_label() {
  if (!_label) return;
  const Vector2 size = _label->get_minimum_size();
  _label->set_size(size);
  const float top = _character ? _character->get_position().y : LPC_OFFSET.y;
  // A head near the top of the screen puts the label under the feet.
  const float screen_y = get_last_canvas_transform().xform(get_global_position()).y;
  // With the usual top of -60 the label flips below when the origin is less than 250 px down the
  // screen. Outside a tree it stays above. tick repeats the test, so the side follows the camera.
  _below = get_tree() && screen_y + top - 60.0f < 130.0f;
  _label->set_position({-size.x / 2, _below ? 10.0f : top - 18 - size.y});
}

void NpcActor::set_name_text(const std::string& name) {
  // The name is kept even without a label. Call this before set_title: that one reads _person for
  // its text, whereas this one writes the label without the title.
  _person = name;
  if (!_label || name.empty()) return;
  _label->set_text(na::name_text(name, _display));
  place_label();
}

void NpcActor::set_title(const std::string& title) {
  if (title.empty() || !_label) return;
  _title = title;
  // "service" must be set on the node before this call. Without it the person counts as a
  // merchant, and _display is overwritten before title_text uses it.
  const bool service = has_meta("service");
  set_meta("role_title", service ? title : std::string("Mercador"));
  if (!service) _display = "Mercador";
  _label->set_text(na::title_text(_person, _display, title));
  _label->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  place_label();
}

engine::Node2D* NpcActor::hero() const {
  // Looked up on each tick instead of stored, so a player node that is replaced or freed leaves no
  // stale pointer here.
  return get_tree() && get_tree()->get_root() ? dynamic_cast<engine::Node2D*>(get_tree()->get_root()->get_node_or_null("World/Player"))
                                              : nullptr;
}

bool NpcActor::vendor() const {
  const engine::Dict v = get_meta("shop", false);
  // Only a real boolean true makes a vendor; a number or text in "shop" does not count.
  return v.is_boolean() && v.get<bool>();
}

void NpcActor::face(const std::string& dir, const std::string& anim) {
  // Playing again only on a change lets the walk cycle run on, since wander calls this every
  // frame.
  if (dir == _dir && _character && _character->current_anim() == anim) return;
  _dir = dir;
  if (_character) _character->play(anim, dir);
}

void NpcActor::_process(double delta) {
  _pulse += delta;
  if (_prompt && _prompt->is_visible()) {
    _prompt_t += delta;
    _prompt->set_modulate(engine::Color(1, 1, 1, na::prompt_alpha(_prompt_t, _pulse)));
  }
  // The bubble's clock advances only while it is visible, and hides it after 4 seconds.
  if (_bubble && _bubble->is_visible() && (_bubble_t += delta) > 4.0) _bubble->hide();
  if (_behavior == "patrol" && _radius > 0) {
    wander(delta);
    // A walking patroller skips tick, which would otherwise turn it to the hero and swap "walk"
    // for "idle" in mid-stride.
    if (_moving) return;
  }
  _tick_acc += delta;
  if (_tick_acc < na::TICK) return;
  // Reset to zero, not reduced by TICK, so one long frame causes a single tick and no burst.
  _tick_acc = 0;
  tick();
}

// Alternates between standing until _wait runs out and walking to _goal. When the wait ends, the
// first step is taken in the same call.
void NpcActor::wander(double delta) {
  if (!_moving) {
    _wait -= delta;
    if (_wait > 0) return;
    auto& rng = engine::global_rng();
    // The goal lies 0.3 to 1.0 radii from home, in any direction: for 96 px, 28.8 to 96 px.
    // Measuring from home, not from the current spot, keeps repeated walks from drifting away.
    const float a = float(rng.randf_range(0.0, 6.2831853)), d = float(rng.randf_range(0.3, 1.0)) * _radius;
    _goal = _home + Vector2(std::cos(a), std::sin(a)) * d;
    _moving = true;
  }
  const Vector2 to = _goal - get_global_position();
  if (to.length() <= 2.0f) {
    _moving = false;
    face(_dir, "idle");
    _wait = engine::global_rng().randf_range(2.0, 6.0);
    return;
  }
  // Capped at the remaining distance so a long frame can't overshoot. At 26 px per second, a 0.1 s
  // frame moves 2.6 px.
  const float step = std::min(to.length(), na::SPEED * float(delta));
  set_global_position(get_global_position() + to.normalized() * step);
  face(na::direction_of(to.x, to.y), "walk");
}

void NpcActor::tick() {
  engine::Node2D* h = hero();
  if (!h) return;
  const Vector2 to = h->get_global_position() - get_global_position();
  const float distance = to.length();
  // Within 110 px the person turns to the hero. Beyond that a patroller keeps its last walking
  // direction, and the others turn back to the facing given at setup.
  face(distance < na::NEAR_PX ? na::direction_of(to.x, to.y) : (_behavior == "patrol" ? _dir : _home_dir));
  // Must come before update_prompt, which reads the label's position and _below to place the
  // prompt and bubble.
  if (_label) place_label();
  update_prompt(distance);
  const bool prompting = _prompt && _prompt->is_visible();
  // The 400 ms outlast several 0.12 s ticks, so the mark doesn't lapse between renewals, and it
  // runs out by itself after the last prompt hides.
  if (prompting) prompt_until = engine::clock().ticks_msec() + 400;
  if (_label) {
    const float a = na::label_alpha(distance, false, prompting);
    // The comparison is with the opacity on screen, so skipped small changes add up until they
    // pass 0.02 and are applied.
    if (std::abs(_label->get_modulate().a - a) > 0.02f) _label->set_modulate(engine::Color(1, 1, 1, a));
  }
}

void NpcActor::update_prompt(float distance) {
  // The greeting normally comes first, at 150 px, before the prompt's default 96 px.
  if (vendor() && distance < na::GREET_PX) greet();
  const engine::Dict range_v = get_meta("shop_range", na::PROMPT_PX);
  const float range = range_v.is_number() ? float(range_v.get<double>()) : na::PROMPT_PX;
  if (!vendor() || distance >= range) {
    if (_prompt) _prompt->hide();
    return;
  }
  // Text and touch mode are read once, when the prompt is made; a later change of "shop_prompt"
  // doesn't reach an existing prompt.
  if (!_prompt) {
    _prompt = world_label(this, "ShopPrompt", 13, Palette::GOLD_BRIGHT, 5, 61);
    _prompt->set_theme_type_variation("SmallLabel");
    _prompt->add_theme_stylebox_override("normal", pill(0.8f, true));
    const engine::Dict text = get_meta("shop_prompt", "[F] Comprar");
    const bool touch = get_tree() && UiKit::touch_active(*get_tree());
    _prompt->set_text(touch ? "Toque para comprar" : (text.is_string() ? text.get<std::string>() : "[F] Comprar"));
    _prompt->hide();
  }
  const Vector2 size = _prompt->get_minimum_size();
  _prompt->set_size(size);
  // Below the feet the prompt goes under the label: label at y 10, 16 high, and a prompt 18 high
  // give 10 + 16 + 20 - 18 = 28. Otherwise it starts 20 px above the label's top, or at -94 with
  // no label.
  const float anchor = _label && _below ? _label->get_position().y + _label->get_size().y + 20.0f - size.y
                                        : (_label ? _label->get_position().y : -74.0f) - 20.0f;
  _prompt->set_position({-size.x / 2, anchor + na::prompt_drop(_prompt_t)});
  // Only the step from hidden to visible restarts the fade. The greeting here matters when
  // "shop_range" exceeds 150 px; otherwise the pause in greet usually swallows it.
  if (!_prompt->is_visible()) {
    _prompt_t = 0;
    _prompt->set_modulate(engine::Color(1, 1, 1, 0));
    greet();
    _prompt->show();
  }
}

void NpcActor::greet() {
  const uint64_t now = engine::clock().ticks_msec();
  // _greeted lets the first greeting through early in a run: with the clock at 10000 ms and
  // _last_greet still 0, the 45000 ms pause alone would block it.
  if (!vendor() || (_greeted && now - _last_greet < na::GREET_PAUSE_MS)) return;
  _greeted = true;
  _last_greet = now;
  if (!_bubble) {
    // The speech bubble's stand-in: a line over the name.
    _bubble = world_label(this, "Bubble", 12, engine::Color::white(), 4, 62);
    _bubble->add_theme_stylebox_override("normal", pill(0.85f, false));
  }
  // 0 and 3 are the first and last index of GREETINGS, so they must change along with that array.
  _bubble->set_text(na::GREETINGS[engine::global_rng().randi_range(0, 3)]);
  const Vector2 size = _bubble->get_minimum_size();
  _bubble->set_size(size);
  const float y = _label ? _label->get_position().y - 30.0f : -104.0f;
  _bubble->set_position({-size.x / 2, y - size.y});
  _bubble_t = 0;
  _bubble->show();
}

void NpcActor::_draw(engine::DrawList& list) {
  std::vector<Vector2> shadow;
  for (int i = 0; i < 20; ++i) {
    const float a = float(i) * 6.2831853f / 20.0f;
    // Twenty points of a flat ellipse 2 px below the origin, 11 px to each side and 4.95 px up and
    // down; i = 5 gives its lowest point, about (0, 6.95).
    shadow.push_back({11.0f * std::cos(a), 2.0f + 11.0f * 0.45f * std::sin(a)});
  }
  list.draw_colored_polygon(shadow, engine::Color(0, 0, 0, 0.32f));
}

}  // namespace client
