/*
 * Shows another player: a layered character, or a coloured square when its race or class is
 * unknown, with a name label, a speech bubble and a click area. Received positions and animations
 * go into _motion, and _process plays them back at a render time taken from it, so most updates
 * show only on a later frame. A leap takes over the position until it lands and then restarts
 * _motion there. Every change of looks ends in _refresh_visual, which waits until the node is in
 * the tree and ready, and which leaves the fitting of the name to a deferred call.
 */
#include "client/world/actors/remote_player_entity.h"

#include <algorithm>
#include <cmath>

#include "client/faces/party_face.h"
#include "client/hud/ui_blocker.h"
#include "client/hud/world/world_labels.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/player_look.h"
#include "client/lpc/sprite_top.h"
#include "client/player/leap_fx.h"
#include "client/player/player_neighbours.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/touch_font.h"
#include "client/world/ground/nameplate_style.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace client {

using engine::Color;
using engine::Vector2;
namespace rp = remote_player;

namespace remote_player {

Color dir_color(const std::string& dir) {
  if (dir == "up") return Color(0.4f, 0.7f, 1.0f);
  if (dir == "down") return Color(0.4f, 0.9f, 0.5f);
  if (dir == "left") return Color(0.9f, 0.7f, 0.3f);
  if (dir == "right") return Color(0.9f, 0.5f, 0.7f);
  return Color(0.7f, 0.7f, 0.9f);
}

std::string shown_name(const std::string& char_name, const std::string& username) {
  return char_name.empty() ? username : char_name;
}

// A parabola that is 0 at both ends and LEAP_HEIGHT at k = 0.5; at k = 0.25 it gives 4 * 0.25 *
// 0.75, three quarters of the height.
float leap_lift(float k) { return 4.0f * k * (1.0f - k) * LEAP_HEIGHT; }
// The figure is hidden from 0.28 to 0.62, both included, so it is out of sight at the top of the
// arc and reappears on the way down.
bool leap_visible(float k) { return k < 0.28f || k > 0.62f; }

}  // namespace remote_player

namespace {

// True for a known animation that does not loop and lasts longer than zero: 6 columns at a rate of
// 12 make 500 ms. The rate is raised to at least 1 to keep the division valid, and an animation
// without columns does not count.
bool one_shot(const std::string& anim) {
  const AnimDef* def = LPCCharacter::anim_def(anim);
  if (!def || def->loops) return false;
  return 1000.0 * def->columns / std::max(1, def->rate) > 0.0;
}

float idle_alpha(const std::string& anim) { return anim == "idle" ? rp::IDLE_ALPHA : 1.0f; }

}  // namespace

RemotePlayerEntity::RemotePlayerEntity() : Node2D("RemotePlayerEntity") {}
RemotePlayerEntity::~RemotePlayerEntity() = default;

// Builds the node with its children but without a player: setup must follow to give it a name, a
// place and a look. The square body starts hidden and appears only when _refresh_visual cannot
// build the character.
std::unique_ptr<RemotePlayerEntity> RemotePlayerEntity::instantiate() {
  auto e = std::make_unique<RemotePlayerEntity>();
  e->_body = e->add_child<engine::ColorRect>("Body");
  e->_body->set_size({rp::BODY_PX, rp::BODY_PX});
  e->_body->set_position({-rp::BODY_PX * 0.5f, -rp::BODY_PX * 0.5f});
  e->_body->set_mouse_filter(engine::MouseFilter::Ignore);
  e->_body->set_color(rp::dir_color("down"));
  e->_body->hide();
  e->lpc = e->add_child<LPCCharacter>();
  e->lpc->set_position(rp::LPC_REST);
  e->name_label = e->add_child<engine::Label>("NameLabel");
  e->name_label->set_mouse_filter(engine::MouseFilter::Ignore);
  e->name_label->set_horizontal_alignment(engine::HAlignment::Center);
  e->name_label->set_max_width(HudTheme::WORLD_LABEL_MAX_W);
  world_labels::join(*e->name_label, world_labels::Rank::Player);
  e->_click = e->add_child<engine::Area2D>("ClickArea");
  e->_click->set_monitoring(false);
  e->_click->set_input_pickable(true);
  // The origin is at the feet, so this covers 16 px to each side, 56 px up and 2 px below the
  // ground point.
  e->_click->add_rect(engine::Rect2(-16, -56, 32, 58));
  return e;
}

uint64_t RemotePlayerEntity::_now() const { return engine::clock().ticks_msec(); }

LeapFx* RemotePlayerEntity::leap_trail() const { return _trail.get(); }

bool RemotePlayerEntity::animating() const { return lpc && lpc->is_processing(); }

void RemotePlayerEntity::_enter_tree() {
  // Entering the tree can happen more than once; the flag keeps a second connection from emitting
  // each click twice.
  if (_click && !_click_connected) {
    _click_connected = true;
    _click->input_event.connect(this, [this](engine::InputEvent* e, Vector2) { _on_click(e); });
  }
}

void RemotePlayerEntity::_ready() {
  // Catches up on a refresh that was asked for before the node was ready, as when setup runs ahead
  // of adding it to the tree.
  if (_refresh_pending) _refresh_visual();
}

void RemotePlayerEntity::setup(const std::string& user, const std::string& character, double x, double y,
                               const std::string& klass, int lvl) {
  username = user;
  char_name = character;
  char_class = klass;
  level = lvl;
  const Vector2 p{float(x), float(y)};
  set_global_position(p);
  // The playback restarts from the same point the node was just put on, so the next _process does
  // not work from positions received before this call.
  _motion.reset(_now(), p, current_anim, current_dir);
  if (!_bubble_made) {
    _bubble_made = true;
    speech_bubble = add_child<SpeechBubble>();
  }
  _refresh_visual();
}

// Only stores the look and redraws nothing. It shows at the next _refresh_visual, so call it
// before setup, which runs one.
void RemotePlayerEntity::set_look(const engine::Dict& look) {
  // Race and sex are carried into the fresh PlayerLook, so they survive a record that leaves them
  // untouched; customization and equipment are not, and fall back to the defaults of PlayerLook.
  PlayerLook held;
  held.race = race_name;
  held.sex = sex;
  held.apply(look);
  race_name = std::move(held.race);
  sex = std::move(held.sex);
  customization = std::move(held.customization);
  equip = std::move(held.equip);
  equip_level = std::move(held.equip_level);
}

void RemotePlayerEntity::update_position(double x, double y) {
  const Vector2 p{float(x), float(y)};
  // A true answer means the point is to be shown at once; otherwise the node stays put and
  // _process moves it there.
  if (_motion.receive_position(_now(), p)) set_global_position(p);
}

void RemotePlayerEntity::update_anim(const std::string& anim, const std::string& dir) {
  _motion.receive_anim(_now(), anim, dir);
}

void RemotePlayerEntity::_process(double delta) {
  if (leaping()) {
    _leap_step(delta);
  } else {
    const uint64_t now = _now();
    const int64_t rt = _motion.render_time(now);
    // The animation is applied before the move because advance is told whether the player is
    // walking, and that must match the snapshot of this same render time.
    if (const RemoteSnapshot* s = _motion.snapshot_at(rt)) _apply_anim(s->anim, s->dir);
    set_global_position(_motion.advance(rt, get_global_position(), current_anim == "walk"));
    _motion.stale_idle(now);
    _one_shot_end();
    _bow_sound();
  }
  _cull(delta);
}

void RemotePlayerEntity::_apply_anim(const std::string& anim, const std::string& dir) {
  // Compared with the last received key, not with current_anim, which _one_shot_end changes by
  // itself. After a finished "shoot" has turned into "idle", the same "shoot" snapshot would
  // otherwise start it again on the next frame.
  if (anim == _key_anim && dir == _key_dir) return;
  _key_anim = anim;
  _key_dir = dir;
  _last_key = anim_key(anim, dir);
  current_anim = anim;
  current_dir = dir;
  if (is_node_ready() && lpc && lpc->is_visible()) {
    lpc->play(anim, dir);
    Color m = get_modulate();
    m.a = idle_alpha(anim);
    set_modulate(m);
  } else {
    // Without a ready, visible character there is nothing to play, so the full refresh tries to
    // build one, or notes that it is still due.
    _refresh_visual();
  }
}

void RemotePlayerEntity::_one_shot_end() {
  if (!lpc || !lpc->is_visible() || lpc->playing() || !one_shot(current_anim)) return;
  // The received key stays: the one-shot shows again only when the server
  // sends another animation or facing.
  current_anim = _motion.moving(_now()) ? "walk" : "idle";
  lpc->play(current_anim, current_dir);
}

void RemotePlayerEntity::_bow_sound() {
  if (current_anim != "shoot") {
    _bow_played = false;
    return;
  }
  // At or past the frame rather than exactly on it, so a long frame that skips BOW_FRAME still
  // sounds. The flag allows one sound per shot and is cleared as soon as another animation is
  // current.
  if (_bow_played || !lpc || lpc->current_frame() < rp::BOW_FRAME) return;
  _bow_played = true;
  if (auto* sounds = engine::services::get<PlayerSounds>()) sounds->swing("bow", get_global_position());
}

void RemotePlayerEntity::_cull(double delta) {
  _cull_acc += delta;
  if (_cull_acc < rp::CULL_EVERY_S || !lpc) return;
  _cull_acc = 0;
  // The camera's view now, not this item's last drawing: an entity culled
  // out of the drawing would otherwise keep an old camera.
  Vector2 view = cull_view;
  Vector2 screen = get_global_position();
  // A positive cull_view replaces the camera: the global position is then compared with it
  // directly, without the canvas transform.
  if (view.x <= 0 || view.y <= 0) {
    engine::App* app = engine::App::current();
    if (!app) return;
    view = app->viewport().get_visible_size();
    screen = app->viewport().get_canvas_transform().xform(screen);
  }
  const float m = rp::CULL_MARGIN_PX;
  const bool on = screen.x >= -m && screen.y >= -m && screen.x <= view.x + m && screen.y <= view.y + m;
  // Only the layers' frames stop: the path and the rest keep running.
  lpc->set_process(on);
}

void RemotePlayerEntity::leap(Vector2 from, Vector2 to) {
  // A leap that arrives during another is dropped, so the running one always ends at its own
  // target.
  if (leaping()) return;
  _leap_t = 0;
  _leap_from = from;
  _leap_to = to;
  set_global_position(from);
  auto* fx = add_child<LeapFx>();
  // Top level, so the trail stays where it was set up instead of moving along with the leaping
  // entity.
  fx->set_as_top_level(true);
  fx->set_z_index(-1);
  fx->setup(from, to, rp::LEAP_SECONDS);
  _trail = engine::Ref<LeapFx>(fx);
}

void RemotePlayerEntity::_leap_step(double delta) {
  _leap_t += delta;
  const float k = float(std::clamp(_leap_t / rp::LEAP_SECONDS, 0.0, 1.0));
  if (k >= 1.0f) {
    _leap_t = -1;
    if (lpc) {
      lpc->set_position({lpc->get_position().x, rp::LPC_REST_Y});
      Color m = lpc->get_modulate();
      m.a = 1;
      lpc->set_modulate(m);
    }
    set_global_position(_leap_to);
    // Restarted at the landing point, so the next frame goes on from there and not from where the
    // player stood before the leap.
    _motion.reset(_now(), _leap_to, current_anim, current_dir);
    if (_trail) _trail->finish();
    _trail = nullptr;
    return;
  }
  set_global_position(_leap_from + (_leap_to - _leap_from) * k);
  if (lpc) {
    // Up is negative y, so the lift is subtracted. Only the character rises; the entity, with its
    // label and click area, follows the straight line on the ground.
    lpc->set_position({lpc->get_position().x, rp::LPC_REST_Y - rp::leap_lift(k)});
    // The hiding uses the character's own modulate, which leaves the idle alpha on the entity's
    // modulate as it was.
    Color m = lpc->get_modulate();
    m.a = rp::leap_visible(k) ? 1.0f : 0.0f;
    lpc->set_modulate(m);
  }
  if (_trail) _trail->update_t(k);
}

void RemotePlayerEntity::_refresh_visual() {
  if (!is_inside_tree() || !is_node_ready()) {
    _refresh_pending = true;
    return;
  }
  _refresh_pending = false;
  // An empty race or class falls back to "Human" or "Warrior". A name the registry does not know
  // gives nothing, and the branch below then shows the square.
  auto race = LPCRegistry::get_race(race_name.empty() ? std::string_view("Human") : std::string_view(race_name));
  auto klass = LPCRegistry::get_lpc_class(char_class.empty() ? std::string_view("Warrior") : std::string_view(char_class));
  if (lpc && race && klass) {
    if (_body) _body->hide();
    lpc->show();
    LPCBuilder::build(*lpc, *race, *klass, sex, customization, equip, equip_level);
    LPCBuilder::apply_enchant_aura(*lpc, equip_level);
    LPCBuilder::make_sheets(*lpc, "walk");
    lpc->play(current_anim, current_dir);
    // Several refreshes before the deferred call share one fitting. It runs after the label below
    // has its text and size, which _fit_name needs, and the Ref covers an entity that is gone by
    // then.
    if (!_fit_pending) {
      _fit_pending = true;
      engine::Ref<RemotePlayerEntity> self(this);
      engine::call_deferred([self] {
        if (!self) return;
        self->_fit_pending = false;
        self->_fit_name();
      });
    }
  } else {
    if (lpc) lpc->hide();
    if (_body) _body->show();
  }
  if (_body) _body->set_color(rp::dir_color(current_dir));
  if (name_label) {
    name_label->set_text(rp::shown_name(char_name, username));
    // A provisional place based on the last measured top; the deferred _fit_name corrects it when
    // the character is shown.
    name_label->set_position({-rp::NAME_SIZE.x * 0.5f, _name_top - 18.0f});
    name_label->set_size(rp::NAME_SIZE);
    name_label->set_horizontal_alignment(engine::HAlignment::Center);
    name_label->add_theme_color_override("font_color", Color(1, 1, 1));
    name_label->add_theme_color_override("font_outline_color", Color(0, 0, 0, 0.8f));
    name_label->add_theme_constant_override("outline_size", 4);
    name_label->add_theme_font_size_override("font_size", TouchFont::px(name_label, rp::NAME_FONT));
    _style_name();
  }
  Color m = get_modulate();
  m.a = idle_alpha(current_anim);
  set_modulate(m);
}

void RemotePlayerEntity::_style_name() {
  if (!UIRouterLink::new_mobile_hud()) return;
  _watch_party();
  if (auto* style = engine::services::get<MobileNameplateStyle>())
    style->style_label(*name_label, _party_member ? "party" : "player");
}

void RemotePlayerEntity::_watch_party() {
  // The party service may not exist yet, so each refresh on the mobile HUD tries again until one
  // connection is made. The flag also stops the refresh inside the handler from connecting once
  // more.
  if (_party_watched) return;
  auto* party = engine::services::get<PartyFace>();
  if (!party) return;
  _party_watched = true;
  party->party_changed.connect(this, [this](const engine::Dict&) {
    _update_party_member();
    _refresh_visual();
  });
  _update_party_member();
}

void RemotePlayerEntity::_update_party_member() {
  auto* party = engine::services::get<PartyFace>();
  if (!party) {
    _party_member = false;
    return;
  }
  // Looked up by username, not by the character name the label prefers.
  const engine::Dict member = party->get_member(username);
  _party_member = !member.is_null() && !member.empty();
}

void RemotePlayerEntity::_fit_name() {
  if (!lpc || !lpc->is_visible() || !name_label) return;
  if (_lying) return;  // its top is not measured in the turned frame
  _name_top = sprite_top::lpc_top(*lpc);
  // Puts the label's lower edge 2 px above the figure: with a top of -50 and a label 18 px high, y
  // becomes -70 and the label ends at -52.
  name_label->set_position({name_label->get_position().x, _name_top - name_label->get_size().y - 2.0f});
}

void RemotePlayerEntity::_on_click(engine::InputEvent* event) {
  // Releases are ignored, and so are presses while the pointer is over the UI, so a click on a
  // window does not also pick the player behind it.
  if (!event || !event->pressed) return;
  if (get_tree() && UiBlocker::over_ui(*get_tree())) return;
  if (event->type == engine::InputType::Touch) {
    left_clicked.emit(this);
  } else if (event->is_mouse_press(engine::MOUSE_LEFT)) {
    left_clicked.emit(this);
  } else if (event->is_mouse_press(engine::MOUSE_RIGHT)) {
    event->accept();
    right_clicked.emit(this);
  }
}

std::optional<float> RemotePlayerEntity::bubble_sprite_top() const {
  // No value while the square is shown, since there is no figure to measure.
  if (!lpc || !lpc->is_visible()) return std::nullopt;
  return sprite_top::lpc_top(*lpc);
}

std::optional<float> RemotePlayerEntity::bubble_name_y() const {
  if (!name_label || !name_label->is_visible()) return std::nullopt;
  return name_label->get_position().y;
}

void RemotePlayerEntity::set_lying(bool on) {
  if (on == _lying) return;
  _lying = on;
  // Turned about the entity's origin (its feet), as if the whole entity lay
  // down: a quarter turn takes (x, y) to (-y, x).
  auto turn = [on](auto* node) {
    if (!node) return;
    const Vector2 at = node->get_position();
    // The second form undoes the first: (0, -24) becomes (24, 0) when lying down and (0, -24)
    // again on getting up. This relies on the early return above, because turning twice the same
    // way would move the parts off their places.
    node->set_position(on ? Vector2{-at.y, at.x} : Vector2{at.y, -at.x});
    node->set_rotation_degrees(on ? 90.0f : 0.0f);
  };
  turn(_body);
  turn(lpc);
  // A lying figure is about as tall as a standing one is wide.
  std::swap(_name_top, _standing_top);
  // The swap has just saved the standing top, and this sets the lying one. On getting up the swap
  // alone brings the saved top back, so the label is right even if _fit_name below finds no
  // visible character to measure.
  if (on) _name_top = LYING_TOP;
  if (name_label) name_label->set_position({name_label->get_position().x, _name_top - 18.0f});
  _fit_name();
}

}  // namespace client
