/*
 * Runs the hero one physics step at a time: input becomes a state and a velocity, the world's
 * walkability limits that velocity, the body slides, a pending correction is blended in and the
 * result is offered to the position sender. Server messages arrive through signals connected on
 * the first tree entry and can cut into that path by moving the body, starting a leap or
 * rebuilding the sprite. While a leap runs it replaces the whole step, and local death stops it.
 * Services are looked up where they are used and checked for null, so a missing HUD, session or
 * connection only drops its own part.
 */
#include "client/player/player.h"

#include <algorithm>
#include <cmath>

#include "client/hud/hud_manager.h"
#include "client/hud/world/world_labels.h"
#include "client/hud/loading/loading_screen.h"
#include "client/hud/ui_scale_manager.h"
#include "client/input/input_actions.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_class.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/sprite_top.h"
#include "client/net/network_client.h"
#include "client/player/combat_components.h"
#include "client/player/leap_fx.h"
#include "client/player/player_neighbours.h"
#include "client/player/world_walkability.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui_kit/hud_theme.h"
#include "client/util/touch_font.h"
#include "client/util/touch_mode.h"
#include "engine/core/deferred.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/label.h"

namespace client {

using engine::Vector2;
using player::Frame;

namespace {

// Guards the file name built in arrow_path: with ASCII letters, digits and underscore alone, a
// tier cannot bring a slash or a dot into the path. An empty name fails too, since all_of would
// accept it.
bool plain_name(const std::string& s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool vfs_exists(const std::string& path) { return engine::vfs::exists(path); }

}  // namespace

// The children are made here, not on tree entry, so the accessors and the methods below use these
// pointers without a null check. _bubble is the exception: it stays null until the first
// _enter_tree.
Player::Player() : engine::CharacterBody2D(NODE_NAME) {
  _lpc = add_child<LPCCharacter>();
  // The frame cell's top rests 60 px above the feet.
  _lpc->set_position(LPC_REST);
  _health = add_child<HealthComponent>("HealthComponent");
  _hitbox = add_child<HitboxComponent>("HitboxComponent");
  auto* reach = _hitbox->add_child<engine::CollisionShape2D>("CollisionShape2D");
  reach->set_rect_size({28, 28});
  reach->set_position({0, -14});
  _name_label = add_child<engine::Label>("NameLabel");
  _name_label->set_max_width(HudTheme::WORLD_LABEL_MAX_W);
  world_labels::join(*_name_label, world_labels::Rank::Hero);
  auto* feet = add_child<engine::CollisionShape2D>("CollisionShape2D");
  feet->set_rect_size(FEET_SIZE);
  // Moved up by half its height, so a box centred on its node spans y from -8 to 0 and the body's
  // origin is the point where the feet touch the ground.
  feet->set_position({0, -FEET_SIZE.y * 0.5f});
  _camera = add_child<engine::Camera2D>("Camera2D");
}

Player::~Player() = default;

void Player::_enter_tree() {
  engine::CharacterBody2D::_enter_tree();
  engine::services::install<Player>(this);
  // A hero taken out and placed again registers itself anew above, but must stop here: running the
  // rest twice would connect the signals twice and add a second bubble.
  if (_started) return;
  _started = true;
  add_to_group(GROUP);
  _bubble = add_child<SpeechBubble>();
  _camera->make_current();
  auto* net = engine::services::get<NetworkClient>();
  if (net) {
    // The flag follows `cancels`, not the cast itself: a cast that movement does not cancel leaves
    // it false, and the hero walks on as usual.
    net->player_cast_started.connect(this, [this](const std::string&, int, bool cancels) { casting = cancels; });
    net->player_cast_ended.connect(this, [this](const std::string&, bool, const std::string&, int) { casting = false; });
  }
  auto* session = engine::services::get<GameSession>();
  _class = session && session->selected_class ? session->selected_class : LPCRegistry::get_lpc_class("Archer");
  if (auto* auth = engine::services::get<AuthManager>()) {
    _equip = LPCEquipmentVisuals::from_items(auth->get_equipped());
    _enchant = LPCEquipmentVisuals::levels_from_items(auth->get_equipped());
  } else {
    _equip = engine::Dict::object();
    _enchant = engine::Dict::object();
  }
  _build_sprite();
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->equip_updated.connect(this, [this](const engine::Dict& items) { _on_equip_updated(items); });
    // New definitions need not change the derived equipment or levels. The forced call rebuilds
    // the sprite even when both compare equal, where the plain one would return early.
    auth->item_definitions_received.connect(this, [this](const engine::Dict&) {
      if (auto* a = engine::services::get<AuthManager>()) _on_equip_updated(a->get_equipped(), true);
    });
  }
  _is_ranged = _class && _class->is_ranged();
  _class_attack_anim = _attack_anim = _class ? _class->attack_anim : std::string("slash");
  // Remembered as the ground height of the sprite: _leap_step lifts it from this value and puts it
  // back on landing.
  _lpc_rest_y = _lpc->get_position().y;
  _lpc->animation_finished.connect(this, &Player::_on_animation_finished);
  _health->died.connect(this, &Player::_on_died);
  _health->damaged.connect(this, &Player::_on_damaged);
  _lpc->play("idle", "down");
  if (net) {
    net->pos_corrected.connect(this, &Player::_on_pos_corrected);
    net->skill_used.connect(this, &Player::_on_skill_used);
    net->world_rejoined.connect(this, &Player::_on_world_rejoined);
  }
  _name_label->set_text(session ? session->player_name : std::string(GameSession::DEFAULT_PLAYER_NAME));
  // On compact touch screens the name stays readable at the camera's zoom.
  int name_px = static_cast<int>(NAME_FONT);
  if (auto* touch = engine::services::get<TouchMode>(); touch && touch->touch_compact())
    name_px = TouchFont::px_for_scale(name_px, touch->canvas_scale_x(*_name_label) * _camera->get_zoom().x);
  _name_label->add_theme_font_size_override("font_size", name_px);
  _name_label->set_z_as_relative(false);
  _name_label->set_z_index(NAME_Z);
}

void Player::_ready() {
  engine::Ref<Player> self(this);
  // The Ref turns null if the hero is freed before the deferred call runs, so the lambda checks it
  // before touching any member.
  engine::call_deferred([self] {
    if (!self) return;
    self->_fit_name();
    // The server's position may have come before this scene did; it wins
    // over the loader's placement at the capital.
    auto* net = engine::services::get<NetworkClient>();
    if (net && net->entry_position && !self->_server_placed) {
      // The bindings hold a copy, so the stored position can be cleared before it is applied.
      // Clearing it also means that it is used once.
      const auto [x, y] = *net->entry_position;
      net->entry_position.reset();
      self->_on_pos_corrected(x, y);
    }
  });
}

void Player::_build_sprite() {
  auto* session = engine::services::get<GameSession>();
  auto race = session && session->selected_race ? session->selected_race : LPCRegistry::get_race("Human");
  // Without a race or a class the sprite is left as it was; _class is also null-checked where the
  // attack animation is chosen.
  if (!race || !_class) return;
  LPCBuilder::build(*_lpc, *race, *_class, session ? session->selected_sex : std::string("male"),
                    session ? session->selected_customization : std::nullopt, _equip, _enchant);
  LPCBuilder::apply_enchant_aura(*_lpc, _enchant);
  LPCBuilder::make_sheets(*_lpc, "walk");
}

void Player::_fit_name() {
  // Centred over the hero, its bottom 2 px above the drawn top of the
  // sprite; not refitted later.
  const Vector2 size = _name_label->get_combined_minimum_size();
  _name_label->set_size(size);
  // With a name 80 px wide and 14 px high and a sprite top at -50, the label goes to (-40, -66)
  // and ends at -52.
  _name_label->set_position({-size.x * 0.5f, sprite_top::lpc_top(*_lpc) - size.y - 2.0f});
}

std::optional<float> Player::bubble_sprite_top() const {
  if (!_lpc->is_visible()) return std::nullopt;
  return sprite_top::lpc_top(*_lpc);
}

std::optional<float> Player::bubble_name_y() const {
  if (!_name_label->is_visible()) return std::nullopt;
  return _name_label->get_position().y;
}

// ---- neighbours

bool Player::_typing() const {
  auto* scale = engine::services::get<UIScaleManager>();
  return scale && scale->typing();
}

double Player::_walk_speed() const {
  auto* hud = engine::services::get<HUDManager>();
  return player::SPEED * (hud ? hud->move_speed_mult : 1.0);
}

// The identity check matters when a new hero enters before the old one leaves: the old one must
// not wipe the newer registration.
void Player::_exit_tree() {
  // One taken out to be placed again must not answer for the tree meanwhile.
  if (engine::services::has<Player>() && engine::services::get<Player>() == this) engine::services::install<Player>(nullptr);
  engine::CharacterBody2D::_exit_tree();
}

Player* Player::of(engine::SceneTree* tree) {
  Player* p = tree && engine::services::has<Player>() ? engine::services::get<Player>() : nullptr;
  return p && p->get_tree() == tree && !p->is_queued_for_deletion() ? p : nullptr;
}

// The first provider answers for the world. With none, or outside the tree, the hero counts as
// outdoors, has no map offset and is held back by collisions alone.
WorldWalkability* Player::_provider() const {
  if (!is_inside_tree()) return nullptr;
  const std::vector<WorldWalkability*> providers = WorldWalkability::all(*get_tree());
  return providers.empty() ? nullptr : providers.front();
}

bool Player::_inside_interior() const {
  const WorldWalkability* w = _provider();
  const InteriorState* in = w ? w->interiors() : nullptr;
  return in && in->is_inside();
}

bool Player::_interior_server_mode() const {
  const WorldWalkability* w = _provider();
  const InteriorState* in = w ? w->interiors() : nullptr;
  return in && !in->auto_enter();
}

// An interior with auto_enter gives InsideLocal, where _send_pose stays silent; one without it
// gives InsideServer, where poses go out but _on_pos_corrected ignores corrections.
Frame Player::_frame() const {
  if (!_inside_interior()) return Frame::Outside;
  return _interior_server_mode() ? Frame::InsideServer : Frame::InsideLocal;
}

Vector2 Player::_map_offset() const {
  const WorldWalkability* w = _provider();
  const InteriorState* in = w ? w->interiors() : nullptr;
  return in ? in->current() : Vector2{};
}

Vector2 Player::_move_vec() const {
  // Typing reads as released keys, so letters bound to movement neither walk the hero nor cancel a
  // cast.
  if (_typing()) return {};
  float x = 0, y = 0;
  engine::input_map().get_vector(InputActions::MOVE_LEFT, InputActions::MOVE_RIGHT, InputActions::MOVE_UP,
                                 InputActions::MOVE_DOWN, x, y);
  return player::deadzoned({x, y});
}

void Player::_update_direction(Vector2 v) { direction = player::facing(v); }

// ---- the physics step

void Player::_physics_process(double dt) {
  // Tested before death, so a leap already under way still reaches its landing, which restores the
  // sprite's height, alpha and scale.
  if (_leaping) {
    _leap_step(dt);
    return;
  }
  if (_dead) return;
  auto* net = engine::services::get<NetworkClient>();
  // This is the connection's own death flag, separate from _dead: the hero stands still while it
  // is set and moves again once it drops.
  if (net && net->player_dead) {
    casting = false;
    set_velocity({});
    return;
  }
  const Vector2 input = _move_vec();
  // Without movement input the cast pins the hero, and the step ends before the action timer, the
  // correction and the sending. With input the cast is dropped locally at once, without waiting
  // for the server's answer, and this same step already walks.
  if (casting) {
    if (input.length() > 0) {
      if (net) net->send_cancel_cast();
      casting = false;
      if (auto* fb = engine::services::get<SkillFeedbackView>()) fb->cancel_predicted_cast();
    } else {
      set_velocity({});
      _gate_and_move(dt);
      return;
    }
  }
  // The order counts: the body moves, the action timer may end the state, the correction is added,
  // and only then is the position offered, so a message carries all of this step's changes.
  _state_step(dt, input);
  _action_step(dt);
  const Vector2 shift = _corr.advance(dt);
  // Added straight to the position, past the walkability gate and the slide, because the server's
  // place wins over local obstacles.
  if (shift.x != 0.0f || shift.y != 0.0f) set_position(get_position() + shift);
  _send_position(dt);
}

void Player::_state_step(double dt, Vector2 input) {
  const bool has_input = input.length() > 0;
  const Vector2 dirv = has_input ? input.normalized() : Vector2{};
  const float speed = static_cast<float>(_walk_speed());
  // Several steps may run in one frame; a press starts one action.
  bool attack_pressed = !_typing() && engine::input_map().is_action_just_pressed(InputActions::ATTACK) &&
                        engine::input_map().frame() != _attack_frame;
  // The frame is noted only in states that can use the press. One made during an attack stays
  // open, so if the attack ends in this step, a second step of the same frame can still take it.
  if (attack_pressed && (state == State::IDLE || state == State::WALK)) _attack_frame = engine::input_map().frame();
  switch (state) {
    case State::IDLE:
      if (has_input) {
        _update_direction(dirv);
        state = State::WALK;
        _play("walk", direction);
        set_velocity(player::steer(get_velocity(), dirv * speed, dt));
      } else {
        set_velocity({});
        _play("idle", direction);
      }
      // Comes after the walking branch, so the attack starts with the direction just pressed;
      // _start_action then replaces the WALK state if it goes ahead.
      if (attack_pressed) _start_action();
      break;
    case State::WALK:
      if (!has_input) {
        set_velocity({});
        _stop_t += dt;
        // The body halts at once, but the walk animation lasts through a short gap between key
        // presses. The 1e-9 absorbs rounding in the summed steps, which could otherwise cost one
        // more step.
        if (_stop_t >= player::WALK_GRACE_S - 1e-9) {
          state = State::IDLE;
          _play("idle", direction);
        }
      } else {
        _stop_t = 0;
        _update_direction(dirv);
        _play("walk", direction);
        set_velocity(player::steer(get_velocity(), dirv * speed, dt));
        // Counts down only while walking with input, so a stop keeps the remainder and quick taps
        // do not sound a step each.
        _step_t -= dt;
        if (_step_t <= 0) {
          _step_t = player::FOOTSTEP_S;
          _sound_step();
        }
      }
      if (attack_pressed) _start_action();
      break;
    case State::ATTACK:
    case State::SHOOT:
      // The hero may move during an attack at reduced speed. It keeps facing a selected target,
      // unless that is absent or within the deadzone, when the movement sets the direction.
      // Nothing is replayed here, so the sprite shows the new direction with its next animation.
      if (has_input) {
        Vector2 target = player::infinite_point();
        if (auto* fb = engine::services::get<SkillFeedbackView>()) target = fb->selected_target_pos();
        if (!player::is_infinite(target) && (target - get_position()).length() > player::FACE_DEADZONE_PX)
          face_towards(target);
        else
          _update_direction(dirv);
        set_velocity(player::steer(get_velocity(), dirv * (speed * player::ATTACK_MOVE_FACTOR), dt));
      } else {
        set_velocity({});
      }
      break;
    case State::HURT: {
      const Vector2 v = get_velocity();
      const float len = v.length();
      const float drop = player::HURT_DECAY * static_cast<float>(dt);
      // Takes a fixed amount off the speed and keeps its direction: 100 px/s with a drop of 10 is
      // scaled by 0.9. A speed at or below the drop becomes zero, which also keeps a zero length
      // out of the division.
      set_velocity(len <= drop ? Vector2{} : v * ((len - drop) / len));
      break;
    }
  }
  _gate_and_move(dt);
}

void Player::_gate_and_move(double dt) {
  if (WorldWalkability* w = _provider()) {
    const Vector2 pos = get_global_position();
    // The gate must change the velocity before the slide, since move_and_slide acts on whatever
    // velocity is stored.
    set_velocity(player::gate(pos, get_velocity(), dt, [w](Vector2 p) { return w->can_walk_world(p); }));
  }
  move_and_slide();
}

// ---- position messages

bool Player::position_known() const { return _server_placed || !LoadingScreen::blocking(); }

void Player::_send(const player::Move& m) {
  if (auto* net = engine::services::get<NetworkClient>()) net->send_player_move(m.at.x, m.at.y, m.anim, m.dir);
}

std::string Player::_sprite_anim() const { return _lpc->current_anim(); }
std::string Player::_sprite_dir() const { return _lpc->current_dir(); }

void Player::_send_position(double dt) {
  // The loader's placement at the capital is never reported as a move.
  if (!position_known()) return;
  // The sender gets what the sprite shows, not the state, and decides whether a message is due; an
  // empty result sends nothing.
  if (auto m = _sender.step(dt, _frame(), get_global_position(), _sprite_anim(), _sprite_dir(),
                            engine::clock().ticks_usec()))
    _send(*m);
}

// Reports a pose at once instead of waiting for _send_position. The sender is told of the message,
// so its memory of the last one sent stays true.
void Player::_send_pose(const std::string& anim) {
  const Frame f = _frame();
  if (f == Frame::InsideLocal || _dead || !position_known()) return;
  const player::Move m{player::to_server_frame(get_global_position(), f), anim, direction};
  _sender.mark_sent(m, engine::clock().ticks_usec());
  _send(m);
}

void Player::_on_world_rejoined(const engine::Dict& record) {
  std::optional<Vector2> at;
  const auto x = engine::find_float_or_numeric_string(record, "x");
  const auto y = engine::find_float_or_numeric_string(record, "y");
  // A record with only one readable coordinate counts as having none; the sender then gets an
  // empty position beside the hero's current one.
  if (x && y) at = Vector2(float(*x), float(*y));
  _sender.rejoined(at, player::to_server_frame(get_global_position(), _frame()));
}

// ---- corrections

void Player::_on_pos_corrected(double x, double y) {
  // A NaN or infinity would end up in the body's position and spread into each later step and
  // message.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::log_warning("[Player] pos_correct sem coordenadas válidas; ignorado");
    return;
  }
  if (_dead) return;
  // A leap sets the body's position itself on each step, so a correction taken in the middle would
  // be overwritten.
  if (_leaping || (_inside_interior() && _interior_server_mode())) return;
  const Vector2 target{static_cast<float>(x), static_cast<float>(y)};
  const Vector2 here = get_global_position();
  if (auto* net = engine::services::get<NetworkClient>()) {
    const int64_t now = static_cast<int64_t>(engine::clock().ticks_msec());
    // A correction soon after this skill is shown as its leap. Used 900 ms ago with the target 120
    // px away, it leaps; after 1600 ms, or at 30 px, it goes on as a plain correction.
    if (engine::get_str(net->last_use_skill, "skillId") == JAVELIN_LEAP &&
        now - net->last_use_skill_ms < JAVELIN_WINDOW_MS && (target - here).length() > LEAP_MIN_PX) {
      _server_placed = true;
      _start_leap(target);
      return;
    }
  }
  // Opens position_known even while the loading overlay is up, and keeps the deferred part of
  // _ready from applying an entry position over this one.
  _server_placed = true;
  if (auto* net = engine::services::get<NetworkClient>()) net->entry_position.reset();
  // A snap drops any shift still pending, which belonged to the old place and would push the hero
  // off the target. It also records the target as sent, so it is not reported back as a move.
  // Other corrections go to _corr, which _physics_process works off through advance().
  if (player::correction_snaps(here, target)) {
    set_global_position(target);
    _corr.clear();
    _sender.mark_sent_position(player::to_server_frame(target, _frame()));
    if (is_inside_tree())
      for (WorldWalkability* w : WorldWalkability::all(*get_tree())) w->notify_teleport(target);
    if (_camera) _camera->reset_smoothing();
  } else {
    _corr.set(target - here);
  }
}

// ---- actions

void Player::_play(const std::string& anim, const std::string& dir) { _lpc->play(anim, dir); }

void Player::_start_action() {
  if (casting) return;
  if (auto* hud = engine::services::get<HUDManager>(); hud && hud->action_locked()) return;
  // On ground the world does not accept, no action starts; without a provider this test is passed
  // over.
  if (WorldWalkability* w = _provider(); w && !w->can_walk_world(get_global_position())) return;
  if (auto* fb = engine::services::get<SkillFeedbackView>()) {
    const Vector2 t = fb->selected_target_pos();
    // Turned before the action starts, so its animation and pose message carry the new direction.
    // From IDLE, a real turn sends an idle pose first.
    if (!player::is_infinite(t)) face_towards(t);
  }
  if (_is_ranged)
    _start_shoot();
  else
    _start_attack();
}

// The HUD's cooldown sets how long the action state lasts: 450 ms gives 0.45 s. Zero, a negative
// value or no HUD gives the fallback.
static double cooldown_or(double fallback) {
  auto* hud = engine::services::get<HUDManager>();
  return hud && hud->attack_cooldown_ms > 0 ? hud->attack_cooldown_ms / 1000.0 : fallback;
}

void Player::_start_attack() {
  state = State::ATTACK;
  _action_timer = cooldown_or(ATTACK_DURATION);
  _play(_attack_anim, direction);
  _sound_swing("");
  // Opened for the swing and closed again by its timer, the end of its animation, a hit taken or a
  // skill animation.
  _hitbox->enable();
  _send_pose(_attack_anim);
}

void Player::_start_shoot() {
  state = State::SHOOT;
  _action_timer = cooldown_or(SHOOT_DURATION);
  _arrow_spawned = false;
  _play("shoot", direction);
  // The shot starts 0.65 s into its animation. The time is set after _play, on the animation just
  // chosen, and apply_frame puts the matching frame on screen.
  _lpc->elapsed = SHOOT_SKIP_S;
  _lpc->apply_frame();
  _send_pose("shoot");
}

void Player::_action_step(double dt) {
  switch (state) {
    case State::ATTACK:
      _action_timer -= dt;
      if (_action_timer <= 0) {
        _hitbox->disable();
        state = State::IDLE;
        _play("idle", direction);
        _send_pose("idle");
      }
      break;
    case State::SHOOT:
      _action_timer -= dt;
      // Uses >= because a long step can pass frame 8, and the flag because later frames match as
      // well. The name check keeps another animation's frame number from releasing the shot.
      if (!_arrow_spawned && _lpc->current_anim() == "shoot" && _lpc->current_frame() >= SHOT_RELEASE_FRAME) {
        _arrow_spawned = true;
        _sound_swing("bow");
      }
      if (_action_timer <= 0) {
        state = State::IDLE;
        _play("idle", direction);
        _send_pose("idle");
      }
      break;
    case State::HURT:
      _action_timer -= dt;
      if (_action_timer <= 0) {
        state = State::IDLE;
        _play("idle", direction);
      }
      break;
    default: break;
  }
}

// Ends the action even with time left on _action_timer. The name must match because
// play_skill_anim also uses ATTACK: a skill with a different animation runs until its timer ends.
// No pose is sent here; _send_position reads the new animation from the sprite.
void Player::_on_animation_finished(const std::string& anim) {
  if (state == State::ATTACK && anim == _attack_anim) {
    _hitbox->disable();
    state = State::IDLE;
    _play("idle", direction);
  } else if (state == State::SHOOT && anim == "shoot") {
    state = State::IDLE;
    _play("idle", direction);
  }
}

// Borrows the ATTACK state for its slower movement and its timer, but closes the hitbox, so a
// swing in progress stops hitting. "melee" stands for the current weapon's animation. An infinite
// or very near face_pos leaves the direction alone, and a hurt hero ignores the call.
void Player::play_skill_anim(const std::string& anim, double dur, Vector2 face_pos, double skip) {
  if (state == State::HURT) return;
  if (!player::is_infinite(face_pos) && (face_pos - get_global_position()).length() > player::FACE_DEADZONE_PX)
    direction = player::facing(face_pos - get_global_position());
  const std::string name = anim == "melee" ? _attack_anim : anim;
  state = State::ATTACK;
  _action_timer = dur;
  _hitbox->disable();
  _play(name, direction);
  _send_pose(name);
  if (skip > 0) {
    _lpc->elapsed = skip;
    _lpc->apply_frame();
  }
}

void Player::face_towards(Vector2 pos) {
  const Vector2 d = pos - get_global_position();
  if (d.length() <= player::FACE_DEADZONE_PX) return;
  const std::string before = direction;
  direction = player::facing(d);
  // Only an idle hero is redrawn at once; in other states the new direction waits for the next
  // animation.
  if (state == State::IDLE) {
    _play("idle", direction);
    if (direction != before) _send_pose("idle");
  }
}

void Player::_on_damaged(const DamageData& d) {
  if (state == State::ATTACK) _hitbox->disable();
  state = State::HURT;
  _action_timer = HURT_SECONDS;
  // Always played facing down, while `direction` is kept, so the idle that follows turns back to
  // the old side.
  _play("hurt", "down");
  // The knockback is only the starting speed; the HURT branch of _state_step wears it down.
  set_velocity(d.knockback);
}

void Player::_on_died() {
  // Stays set for the life of this object: from here on steps, corrections and poses stop at their
  // _dead checks.
  _dead = true;
  set_velocity({});
  _play("hurt", "down");
}

// ---- leap

void Player::_on_skill_used(const engine::Dict& msg) {
  if (_leaping) return;
  static constexpr const char* KEYS[] = {"casterFromX", "casterFromY", "casterToX", "casterToY"};
  double v[4];
  for (int i = 0; i < 4; ++i) {
    // A missing or null coordinate means that the skill is no leap, so it returns quietly; one
    // that is present but unreadable is logged.
    if (!msg.is_object() || !msg.contains(KEYS[i])) return;
    const engine::Dict& f = msg[KEYS[i]];
    if (f.is_null()) return;
    const auto n = engine::find_float_or_numeric_string(msg, KEYS[i]);
    if (!n || !std::isfinite(*n)) {
      engine::log_warning("[Player] eco de salto com coordenadas inválidas; ignorado");
      return;
    }
    v[i] = *n;
  }
  // The message uses map coordinates and the offset moves both ends into the world: with an offset
  // of (1000, 0), an x of 250 becomes 1250.
  const Vector2 off = _map_offset();
  const Vector2 from = Vector2{static_cast<float>(v[0]), static_cast<float>(v[1])} + off;
  const Vector2 to = Vector2{static_cast<float>(v[2]), static_cast<float>(v[3])} + off;
  if ((to - from).length() < LEAP_MIN_PX) return;
  // Must come before _start_leap, which takes its starting point from the body's position.
  set_global_position(from);
  _start_leap(to);
}

void Player::_start_leap(Vector2 to) {
  _leaping = true;
  _leap_t = 0;
  _leap_from = get_global_position();
  _leap_to = to;
  casting = false;
  set_velocity({});
  direction = player::leap_facing(to - _leap_from);
  _play("walk", direction);
  auto* fx = add_child<LeapFx>();
  fx->set_as_top_level(true);
  fx->set_z_index(-1);
  fx->setup(_leap_from, _leap_to, LEAP_SECONDS);
  // Held as a Ref because the effect frees itself some time after finish().
  _leap_fx = engine::Ref<LeapFx>(fx);
  leap_started.emit(_leap_from, _leap_to);
}

void Player::_leap_step(double dt) {
  _leap_t += dt;
  const float k = static_cast<float>(std::clamp(_leap_t / LEAP_SECONDS, 0.0, 1.0));
  // Landing undoes the lift, fade and stretch, then sets the exact target, so no rounding remains.
  // The place is marked as sent, and leap_landed comes last so that listeners find the hero idle
  // and in place.
  if (k >= 1.0f) {
    _leaping = false;
    _lpc->set_position({_lpc->get_position().x, _lpc_rest_y});
    _lpc->set_modulate(engine::Color(1, 1, 1, 1));
    _lpc->set_scale({1, 1});
    set_global_position(_leap_to);
    _sender.mark_sent_position(player::to_server_frame(_leap_to, _frame()));
    state = State::IDLE;
    _play("idle", direction);
    if (_leap_fx) _leap_fx->finish();
    _leap_fx = nullptr;
    leap_landed.emit(_leap_to);
    return;
  }
  set_global_position(_leap_from + (_leap_to - _leap_from) * k);
  // The body travels straight along the ground and only the sprite rises: at k = 0.25 the arc is
  // 0.75, which lifts it 58.5 px and stretches it to 1.09.
  const float arc = 4.0f * k * (1.0f - k);
  _lpc->set_position({_lpc->get_position().x, _lpc_rest_y - arc * LEAP_HEIGHT});
  // Hidden from k = 0.28 to 0.62, about 0.14 s to 0.31 s into the leap, while the shadow and trail
  // go on showing the path.
  _lpc->set_modulate(engine::Color(1, 1, 1, (k < 0.28f || k > 0.62f) ? 1.0f : 0.0f));
  _lpc->set_scale({1, 1 + 0.12f * arc});
  if (_leap_fx) _leap_fx->update_t(k);
}

// ---- equipment

void Player::_on_equip_updated(const engine::Dict& items, bool force) {
  engine::Dict equip = LPCEquipmentVisuals::from_items(items);
  engine::Dict enchant = LPCEquipmentVisuals::levels_from_items(items);
  if (!force && equip == _equip && enchant == _enchant) return;
  _equip = std::move(equip);
  _enchant = std::move(enchant);
  const std::string weapon_anim = LPCEquipmentVisuals::attack_anim(_equip);
  _attack_anim = weapon_anim.empty() ? _class_attack_anim : weapon_anim;
  // Read before the rebuild and played again after it, so a change of gear in mid-walk does not
  // alter what the sprite shows.
  const std::string anim = _lpc->current_anim(), dir = _lpc->current_dir();
  _build_sprite();
  _lpc->play(anim, dir);
}

// "quiver_t3" gives arrow_t3.png if `exists` finds it, otherwise an empty string. An id without
// that prefix, the empty one included, gives the t1 picture unchecked, which is why _arrow_texture
// tests the path again.
std::string Player::arrow_path(const std::string& quiver_id, bool (*exists)(const std::string&)) {
  static constexpr std::string_view TIER = "quiver_t";
  if (quiver_id.rfind(TIER, 0) != 0) return "assets/lpc/quiver/arrow_t1.png";
  const std::string tier = quiver_id.substr(std::string_view("quiver_").size());
  if (!plain_name(tier)) return {};
  const std::string path = "assets/lpc/quiver/arrow_" + tier + ".png";
  return exists(path) ? path : std::string();
}

std::shared_ptr<engine::Texture> Player::_arrow_texture() const {
  const std::string path = arrow_path(engine::get_str(_equip, "quiver"), &vfs_exists);
  if (path.empty() || !engine::vfs::exists(path)) return nullptr;
  return engine::texture_cache().get(path);
}

// ---- sounds

void Player::_sound_step() {
  if (auto* s = engine::services::get<PlayerSounds>()) s->step(get_global_position());
}

void Player::_sound_swing(const std::string& kind) {
  if (auto* s = engine::services::get<PlayerSounds>()) s->swing(kind, get_global_position());
}

}  // namespace client
