#pragma once
// One monster as the world shows it: its look (manifest sheet, older sprite
// tables, the layered skeleton, the hero's clone, an elemental), smoothed
// movement and facing, its overhead plate, the aggro marker, the hit flash,
// the elite aura and the target ring, and its click area. The server decides
// everything; the entity only shows it. Built in code as the monster
// entity scene, with the children "Body", "LPCCharacter", "MonsterSprite",
// "StateLabel" and "ClickArea".
#include <memory>
#include <string>
#include <vector>

#include "client/hud/frames/target_model.h"
#include "client/world/actors/monster_entity_model.h"
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class Area2D;
class CollisionShape2D;
class Label;
class Sprite2D;
class Texture;
}  // namespace engine

namespace client {

class LPCCharacter;
class MonsterSprite;
class Nameplate;
class ElementalNode;

class MonsterEntity : public engine::Node2D {
 public:
  static constexpr const char* SCENE = "scenes/game/monster_entity";
  static constexpr int DIR_DOWN = monster::DIR_DOWN, DIR_UP = monster::DIR_UP, DIR_LEFT = monster::DIR_LEFT,
                       DIR_RIGHT = monster::DIR_RIGHT;

  MonsterEntity();
  ~MonsterEntity() override;
  std::string_view get_class() const override { return "MonsterEntity"; }

  // The record (see monster::Record for the keys and defaults).
  std::string id, template_id, visual_id, monster_name = "Monstro";
  int level = 1;
  std::string rank = "normal";
  int max_hp = 30, current_hp = 30;
  std::string state = "idle", aggro_target;
  float scale_factor = 1.0f;
  bool is_elite = false, summoned = false;
  std::vector<std::string> affixes;
  int shield_hp = 0;
  std::string element_name = "water";

  // A left press or a touch on the click area, not over the HUD; the world
  // point pressed.
  engine::Signal<engine::Vector2> clicked;

  // A whole record: the first spawn and every later one of the same id.
  void setup(const engine::Dict& record);
  // A new server position (offset already added).
  void update_position(float x, float y);
  // The look is refreshed only when the state or the aggro target changed.
  void update_state(const std::string& new_state, const std::string& new_aggro_target = "");
  void update_shield(int value);
  // A drop while alive flashes the sprite.
  void update_hp(int health, int maximum);

  bool is_targeted() const { return _targeted; }
  // Updates the plate and redraws.
  void set_targeted(bool on);
  bool is_dead() const { return state == "dead"; }

  // The click rectangle in world coordinates, grown by `extra` on every side.
  engine::Rect2 hit_rect_global(float extra = 0.0f) const;
  // The top of the visible look relative to the origin (negative is above).
  float _visual_top() const;

  // What the target frame shows of it.
  TargetMonster as_target() const;

  // Frame-level state other code and tests read.
  int dir_row() const { return _dir_row; }
  double est_speed() const { return _est_speed; }
  engine::Vector2 target_position() const { return _target_pos; }
  bool has_target_position() const { return _has_target; }
  bool on_screen() const { return _on_screen; }
  bool name_near() const { return _name_near; }
  bool declutter_hidden() const { return _dc_hidden; }
  float shield_max() const { return _shield_max; }
  const std::string& visual_signature() const { return _signature; }
  engine::Rect2 hit_rect() const { return _hit_rect; }
  // Which look is shown: "manifest", "legacy", "skeleton", "clone", "elemental", "body".
  const std::string& look() const { return _look; }
  int sprite_frame() const { return _frame; }
  int sprite_frames() const { return _frame_count; }
  const std::vector<std::string>& imported_frames() const { return _imported; }
  const std::string& sprite_path() const { return _sprite_path; }

  engine::Node2D* body() const { return _body; }
  LPCCharacter* character() const { return _lpc; }
  engine::Sprite2D* sprite() const;
  engine::Label* state_label() const { return _state_label; }
  engine::Area2D* click_area() const { return _click; }
  Nameplate* plate() const { return _plate; }
  ElementalNode* elemental() const { return _elemental; }

  // One visibility and nearness check (run every 0.25 s by _process).
  void _check_on_screen();
  void _declutter_name();
  void _update_plate();
  void _refresh_visual();
  // Whether the sprite's frame may be cut to its box this frame.
  void _sprite_cut();

  void _ready() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  void _apply_record(const monster::Record& r);
  // The look of manifest entry `id` (the monster's own, or its family's).
  bool _apply_manifest_visual(const std::string& id);
  void _apply_legacy_visual();
  void _apply_clone_visual();
  void _apply_elemental_visual();
  void _release_elemental();
  void _apply_layered(const std::string& race, const std::string& lpc_class, const std::string& sex);
  void _show_only(engine::CanvasItem* which);
  void _apply_monster_frame();
  void _advance_frames(double delta);
  void _face_aggro_target();
  void _flash_hit();
  void _fit_click_area();
  void _on_click_input(engine::InputEvent* event, engine::Vector2 at);
  engine::Node2D* _local_player() const;

  engine::Node2D* _body = nullptr;
  LPCCharacter* _lpc = nullptr;
  MonsterSprite* _sprite = nullptr;
  engine::Label* _state_label = nullptr;
  engine::Area2D* _click = nullptr;
  engine::CollisionShape2D* _click_shape = nullptr;
  Nameplate* _plate = nullptr;
  ElementalNode* _elemental = nullptr;

  engine::Vector2 _target_pos;
  bool _has_target = false;
  double _est_speed = 0;
  uint64_t _last_upd_ms = 0;
  int _dir_row = DIR_DOWN;
  float _shield_max = 0;
  bool _targeted = false;
  std::string _signature, _look = "body";

  // The sprite's sheet.
  int _frame_size = 64, _frame_count = 1, _frame = 0, _imported_frame = 0;
  bool _manifest = false;
  std::vector<std::string> _imported;
  std::vector<std::shared_ptr<engine::Texture>> _imported_tex;
  std::string _sprite_path;

  double _frame_t = 0, _face_t = 0, _pulse_t = 0, _check_t = 0, _flash_t = -1;
  bool _on_screen = true, _name_near = true, _dc_hidden = false;
  bool _refresh_pending = false;
  engine::Rect2 _hit_rect{-20, -20, 40, 40};
};

}  // namespace client
