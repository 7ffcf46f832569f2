#pragma once
// Another player in the world: a layered character built from its looks, a
// name, a speech bubble and a click area, drawn a short adaptive delay in
// the past so its irregular position updates read as smooth movement
// (RemoteMotion). Created, fed and freed by the RemotePlayerManager.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/lpc/lpc_customization.h"
#include "client/player/speech_bubble.h"
#include "client/world/actors/remote_player_model.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class Area2D;
class ColorRect;
struct InputEvent;
class Label;
}  // namespace engine

namespace client {

class GuildPlate;
class LPCCharacter;
class LeapFx;


namespace remote_player {
inline constexpr const char* SCENE = "scenes/game/remote_player_entity";
inline constexpr double LEAP_SECONDS = 0.5;
inline constexpr float LEAP_HEIGHT = 78.0f;
inline constexpr float LPC_REST_Y = -60.0f;
inline constexpr engine::Vector2 LPC_REST{-32.0f, -60.0f};
inline constexpr float BODY_PX = 28.0f;
inline constexpr float IDLE_ALPHA = 0.85f;
inline constexpr double CULL_EVERY_S = 0.3;
inline constexpr float CULL_MARGIN_PX = 200.0f;
inline constexpr int BOW_FRAME = 8;
inline constexpr int NAME_FONT = 12;
inline constexpr engine::Vector2 NAME_SIZE{120.0f, 16.0f};
// The fallback figure's colour for a facing.
engine::Color dir_color(const std::string& dir);
// The name shown: the character's, else the account's.
std::string shown_name(const std::string& char_name, const std::string& username);
// The leap at progress k (0..1): the character's lift above rest and
// whether it shows (it vanishes in mid-air).
float leap_lift(float k);
bool leap_visible(float k);
}  // namespace remote_player

class RemotePlayerEntity : public engine::Node2D, public BubbleHost {
 public:
  RemotePlayerEntity();
  ~RemotePlayerEntity() override;
  std::string_view get_class() const override { return "RemotePlayerEntity"; }

  // The entity's scene, built in code: Body, LPCCharacter, NameLabel and
  // ClickArea.
  static std::unique_ptr<RemotePlayerEntity> instantiate();

  // Identity and look, read by the world scene, party frames and effects.
  std::string username;
  std::string char_name;
  std::string char_class;
  int level = 1;
  std::string subclass_id, subclass_name;
  std::string current_anim = "idle";
  std::string current_dir = "down";
  std::string race_name = "Human";
  std::string sex = "male";
  std::optional<LPCCustomization> customization;
  engine::Dict equip = engine::Dict::object();
  engine::Dict equip_level = engine::Dict::object();
  engine::Label* name_label = nullptr;
  LPCCharacter* lpc = nullptr;
  SpeechBubble* speech_bubble = nullptr;
  // Held by the manager: the plate it attached, the stone of a dead player.
  engine::Ref<GuildPlate> guild_plate;
  engine::Ref<engine::Label> tomb;

  engine::Signal<RemotePlayerEntity*> right_clicked;
  engine::Signal<RemotePlayerEntity*> left_clicked;

  void setup(const std::string& user, const std::string& character, double x, double y,
             const std::string& klass = "", int lvl = 1);
  // A look record ("race", "sex", "appearance", "equip", "equip_level");
  // the next setup rebuilds the sprite.
  void set_look(const engine::Dict& look);
  // Already in world coordinates.
  void update_position(double x, double y);
  void update_anim(const std::string& anim, const std::string& dir);
  void leap(engine::Vector2 from, engine::Vector2 to);
  void _refresh_visual();

  bool leaping() const { return _leap_t >= 0; }
  const RemoteMotion& motion() const { return _motion; }
  const std::string& last_key() const { return _last_key; }
  engine::ColorRect* body() const { return _body; }
  // A dead player lies down: only the figure turns, so the name, the guild
  // plate and the bars above it stay upright and readable.
  void set_lying(bool on);
  static constexpr float LYING_TOP = -22.0f;
  bool lying() const { return _lying; }
  engine::Area2D* click_area() const { return _click; }
  LeapFx* leap_trail() const;
  bool party_member() const { return _party_member; }
  // Whether the layered character animates (off when culled off-screen).
  bool animating() const;
  // Tests: the visible size the culling tests against, world positions
  // taken as screen ones; zero: the window's view.
  engine::Vector2 cull_view;

  std::optional<float> bubble_sprite_top() const override;
  std::optional<float> bubble_name_y() const override;

  void _enter_tree() override;
  void _ready() override;
  void _process(double delta) override;
  void _on_click(engine::InputEvent* event);

 private:
  uint64_t _now() const;
  void _apply_anim(const std::string& anim, const std::string& dir);
  void _one_shot_end();
  void _bow_sound();
  void _cull(double delta);
  void _leap_step(double delta);
  void _fit_name();
  void _style_name();
  void _watch_party();
  void _update_party_member();

  RemoteMotion _motion;
  std::string _last_key, _key_anim, _key_dir;
  engine::ColorRect* _body = nullptr;
  bool _lying = false;
  float _standing_top = 0;  // the name's top while lying: where it goes back
  engine::Area2D* _click = nullptr;
  double _leap_t = -1;
  engine::Vector2 _leap_from, _leap_to;
  engine::Ref<LeapFx> _trail;
  double _cull_acc = 0;
  bool _bow_played = false;
  bool _bubble_made = false;
  bool _party_watched = false;
  bool _party_member = false;
  bool _fit_pending = false;
  bool _refresh_pending = false;
  bool _click_connected = false;
  float _name_top = remote_player::LPC_REST_Y;
};

}  // namespace client
