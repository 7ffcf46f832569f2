#pragma once
// The hero the person at the keyboard or screen controls: the kinematic body
// "Player" of the world scene, first of the group "player". It moves at once
// from local input, tells the server where it stands and what it shows
// (player_move), takes the server's corrections (which win), and shows
// attacks, shots, skill animations, local hurt and death and the leap.
// The rules without a node live in player_motion.h.
#include <memory>
#include <optional>
#include <string>

#include "client/faces/hero_face.h"
#include "client/player/player_motion.h"
#include "client/player/speech_bubble.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/physics/collision_object_2d.h"

namespace engine {
class Camera2D;
class Label;
class Texture;
}  // namespace engine

namespace client {

class HealthComponent;
class HitboxComponent;
class LeapFx;
class LPCCharacter;
struct LPCClass;
class WorldWalkability;
struct DamageData;

class Player : public engine::CharacterBody2D, public BubbleHost, public HeroFace {
 public:
  static constexpr const char* NODE_NAME = "Player";
  static constexpr const char* GROUP = "player";
  static constexpr int NAME_Z = 95;
  static constexpr const char* DEFAULT_RACE = "resources/lpc/races/human";
  static constexpr const char* DEFAULT_CLASS = "resources/lpc/classes/archer";
  static constexpr double ATTACK_DURATION = 0.6;
  static constexpr double SHOOT_DURATION = 0.8;
  static constexpr double SHOOT_SKIP_S = 0.65;
  static constexpr double LEAP_SECONDS = 0.5;
  static constexpr float LEAP_HEIGHT = 78.0f;
  static constexpr float LEAP_MIN_PX = 40.0f;
  static constexpr double HURT_SECONDS = 0.3;
  static constexpr int SHOT_RELEASE_FRAME = 8;
  static constexpr const char* ARROW_SCENE = "scenes/combat/arrow";
  static constexpr const char* JAVELIN_LEAP = "lancer_javelin_leap";
  static constexpr int64_t JAVELIN_WINDOW_MS = 1500;
  static constexpr float NAME_FONT = 12;
  static constexpr engine::Vector2 FEET_SIZE{14, 8};
  static constexpr engine::Vector2 LPC_REST{-32, -60};

  enum class State { IDLE, WALK, ATTACK, SHOOT, HURT };

  Player();
  ~Player() override;
  std::string_view get_class() const override { return "Player"; }
  engine::Node2D* hero_node() override { return this; }
  // The hero of `tree`, not one on its way out: the one that entered it
  // last (it serves itself while it is in the tree).
  static Player* of(engine::SceneTree* tree);

  State state = State::IDLE;
  std::string direction = "down";
  bool casting = false;
  double _action_timer = 0;

  engine::Signal<engine::Vector2, engine::Vector2> leap_started;
  engine::Signal<engine::Vector2> leap_landed;

  LPCCharacter* lpc() const { return _lpc; }
  HealthComponent* health() const { return _health; }
  HitboxComponent* hitbox() const { return _hitbox; }
  engine::Label* name_label() const { return _name_label; }
  engine::Camera2D* camera() const { return _camera; }
  SpeechBubble* speech_bubble() const { return _bubble; }

  // BubbleHost: the bubble sits over the drawn head, or over the name.
  std::optional<float> bubble_sprite_top() const override;
  std::optional<float> bubble_name_y() const override;

  // Where the hero stands as the server counts it.
  bool _inside_interior() const;
  bool _interior_server_mode() const;

  // Actions (the hero's own attack input and the auto-attack loop).
  void _start_action();
  void face_towards(engine::Vector2 pos);
  void play_skill_anim(const std::string& anim, double dur, engine::Vector2 face_pos = player::infinite_point(),
                       double skip = 0);
  const std::string& skill_attack_anim() const { return _attack_anim; }
  bool is_leaping() const { return _leaping; }
  bool is_dead_locally() const { return _dead; }
  // The arrow picture of the equipped quiver's tier, or null.
  std::shared_ptr<engine::Texture> _arrow_texture() const;
  static std::string arrow_path(const std::string& quiver_id, bool (*exists)(const std::string&));
  const engine::Dict& equip() const { return _equip; }

  // Entry points of the server's messages (connected at start; tests call
  // them directly).
  void _on_pos_corrected(double x, double y);
  void _on_skill_used(const engine::Dict& msg);
  void _on_equip_updated(const engine::Dict& items, bool force = false);
  void _on_world_rejoined(const engine::Dict& record);

  // The sending memory (tests read it).
  const player::PositionSender& sender() const { return _sender; }
  engine::Vector2 correction_left() const { return _corr.left(); }
  // Whether position messages may leave: after the server's first position
  // or the end of the loading overlay.
  bool position_known() const;

  void _enter_tree() override;
  void _exit_tree() override;
  void _ready() override;
  void _physics_process(double delta) override;

 private:
  engine::Vector2 _move_vec() const;
  bool _typing() const;
  double _walk_speed() const;
  WorldWalkability* _provider() const;
  player::Frame _frame() const;
  engine::Vector2 _map_offset() const;
  void _update_direction(engine::Vector2 v);
  void _state_step(double dt, engine::Vector2 input);
  void _gate_and_move(double dt);
  void _send_position(double dt);
  void _send_pose(const std::string& anim);
  void _send(const player::Move& m);
  void _play(const std::string& anim, const std::string& dir = "");
  std::string _sprite_anim() const;
  std::string _sprite_dir() const;
  void _start_attack();
  void _start_shoot();
  void _action_step(double dt);
  void _on_animation_finished(const std::string& anim);
  void _on_damaged(const DamageData& d);
  void _on_died();
  void _start_leap(engine::Vector2 to);
  void _leap_step(double dt);
  void _build_sprite();
  void _fit_name();
  void _sound_step();
  void _sound_swing(const std::string& kind);

  LPCCharacter* _lpc = nullptr;
  HealthComponent* _health = nullptr;
  HitboxComponent* _hitbox = nullptr;
  engine::Label* _name_label = nullptr;
  engine::Camera2D* _camera = nullptr;
  SpeechBubble* _bubble = nullptr;
  engine::Ref<LeapFx> _leap_fx;

  player::PositionSender _sender;
  player::CorrectionSmoother _corr;
  double _step_t = 0, _stop_t = 0;
  engine::Dict _equip, _enchant;
  bool _is_ranged = false;
  std::string _class_attack_anim = "slash", _attack_anim = "slash";
  float _lpc_rest_y = 0;
  bool _arrow_spawned = false;
  bool _leaping = false;
  double _leap_t = 0;
  engine::Vector2 _leap_from, _leap_to;
  bool _dead = false;
  bool _started = false;
  bool _server_placed = false;
  uint64_t _attack_frame = 0;
  // The chosen race and class, or the defaults.
  std::shared_ptr<const LPCClass> _class;
};

}  // namespace client
