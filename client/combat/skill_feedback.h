#pragma once
// The combat-feedback hub, a service that runs while the game is paused:
// it carries the hero's skill requests through the reticle and the
// prediction to the server, and turns the server's casts, damage, ticks,
// pet and level messages into effects, tags, numbers, shakes and sound
// events. The rules live in the widget-free parts beside it; this node
// finds the actors, builds the effect context and carries the answers out.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/combat/cast_display.h"
#include "client/combat/cast_prediction.h"
#include "client/combat/mob_feedback.h"
#include "client/faces/skill_feedback_face.h"
#include "client/player/player_neighbours.h"
#include "client/vfx/feedback_sink.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/tween.h"

namespace engine {
class Camera2D;
class ColorRect;
class PanelContainer;
class Texture;
class CanvasLayer;
class Node2D;
class Tween;
}  // namespace engine

namespace client {

class AbilitySlot;
class CastTag;
class CombatActors;
class CombatRecipes;
class NetworkClient;
class Player;
class SkillReticle;
struct Damage;
struct VfxContext;

class SkillFeedback : public engine::Node, public SkillFeedbackFace, public SkillFeedbackView, public FeedbackSink {
 public:
  static constexpr const char* NODE_NAME = "SkillFeedback";
  static constexpr const char* LAYER_NAME = "SkillVfxLayer";
  static constexpr int LAYER_Z = 40;
  static constexpr int MAX_TAGS = 8, MAX_TAGS_FAR = 5;
  static constexpr float TAG_FAR_PX = 360;
  static constexpr int FX_BUDGET = 60, FX_BUDGET_LOW = 36;
  static constexpr float VIEW_MARGIN = 96;
  static constexpr size_t AURAS_MAX = 128;
  static constexpr const char* LEAP_SKILL = "lancer_javelin_leap";
  static constexpr const char* NO_TARGET = "Sem alvo selecionado";
  static constexpr const char* OUT_OF_RANGE = "Fora de alcance";
  static constexpr const char* AIM_HINT = "Toque no chão";
  static constexpr engine::Color REFUSAL_COLOR{1.0f, 0.48f, 0.29f};
  static constexpr engine::Color CANCEL_COLOR{0.9f, 0.6f, 0.3f};
  static constexpr const char* SCREEN_SHADER = "shaders/vfx/vfx_screen";

  // Rules the node's operations follow.
  static std::string class_anim(const std::string& klass);
  static std::optional<engine::Vector2> dir_vector(const std::string& name);
  static engine::Color tag_color(const std::string& element);
  // May one more tag show beside `live` others?
  static bool tag_admitted(int live, bool far, bool priority);
  // Right, left, down or up for the dominant axis (x only when strictly larger).
  static std::string dir_name(engine::Vector2 d);
  // The metadata record from the skill table's entry (null: none), the
  // fallback and the chosen hero's class.
  static engine::Dict build_meta(const std::string& skill_id, const engine::Dict* entry,
                                 const std::string& hero_class);

  SkillFeedback();
  std::string_view get_class() const override { return "SkillFeedback"; }

  // Switches.
  bool enabled() const override { return _enabled; }
  void set_enabled(bool on) { _enabled = on; }
  bool low_detail = false;
  double shake_scale = 1.0;

  // Sound events (name, world point, info) and the hit reactions' events.
  engine::Signal<std::string, engine::Vector2, engine::Dict> audio_event;
  engine::Signal<std::string, engine::Vector2, engine::Dict> impact_event_signal;

  // The skill road.
  bool request_use(const std::string& skill_id, const std::string& target_id) override;
  bool is_targeting() const override;
  void cancel_targeting() override;
  void begin_touch_targeting(const std::string& skill_id) { request_use(skill_id, ""); }
  void update_touch_targeting(engine::Vector2 screen_pos) override;
  void end_touch_targeting(bool confirm) override;
  SkillReticle* reticle() const;
  const std::string& reticle_skill() const { return _reticle_skill; }
  void confirm_ground(const std::string& skill_id, engine::Vector2 point);
  engine::Vector2 selected_target_pos() const override;
  void cancel_predicted_cast() override;
  CastPrediction& prediction() { return _pred; }

  // Nodes.
  engine::Node* target_node_of(const std::string& target_name, const std::string& target_id) override;
  Player* player() const;
  engine::Node2D* named_node(const std::string& name) const;
  bool is_own(const std::string& name) const;
  engine::Camera2D* camera() const;
  engine::Node2D* layer();
  // The effect layer as last placed, without placing one; null when none.
  engine::Node2D* placed_layer() const { return _layer.get(); }

  // Effects.
  engine::Dict meta(const std::string& skill_id) const;
  // The skill's icon as the skill bar finds it (by id, then the skill
  // list's icon key), its generated glyph where no file fits; null for an
  // empty id or without the icon service.
  std::shared_ptr<engine::Texture> skill_icon(const std::string& skill_id) const;
  struct PlayOptions {
    bool basic = false, anim = true, local = false, ground = false;
    std::string face;
    std::optional<engine::Vector2> target_pos;
    std::optional<double> hit_t, pscale, area_radius;
    int debuff_ms = 0, buff_ms = 0, dot_ms = 0;
    double intensity = 0.4;
  };
  void play_skill(const engine::Dict& meta, engine::Node2D* caster, engine::Node2D* target, const PlayOptions& o);
  void play_at(const std::string& skill_id, engine::Node2D* caster, engine::Vector2 at);
  // A named template of the effect data with element "none" unless given.
  void spawn_named(const std::string& name, engine::Node2D* caster, engine::Node2D* target, VfxContext extra);
  CastTag* show_cast(engine::Node2D* entity, const std::string& text, engine::Color color, int64_t bar_ms,
                     const std::string& kind, int64_t start_ms = -1);
  void hit_number(const std::string& kind, engine::Vector2 position, const std::string& text, engine::Color color,
                  const std::string& attacker, bool on_me) override;
  void hit_number_sized(const std::string& kind, engine::Vector2 position, const std::string& text,
                        engine::Color color, const std::string& attacker, bool on_me, double size,
                        engine::Node* target);
  void deny_puff(engine::Vector2 at, engine::Color color);
  int live_tags();
  size_t auras() const { return _auras.size(); }
  // Entries of the map that keeps a cast from showing twice (the benches' leak count).
  size_t recent_casts() const { return _recent.size(); }

  // FeedbackSink.
  void shake(double amplitude, double seconds) override;
  void screen_pulse(engine::Color color, double strength, double seconds) override;
  void pulse(double strength, engine::Color color = engine::Color::white()) { screen_pulse(color, strength, 0.28); }
  void hitstop(double seconds) override;
  void register_aura(const std::string& key, engine::Node* holder) override;
  void spawn_template(const std::string& name, const VfxContext& ctx) override;
  void impact_event(const engine::Dict& layer, const VfxContext& ctx) override;
  bool hitstop_running() const { return _hitstop; }
  bool shaking() const { return _shake_running; }

  // Casts shown (own: the server's record of mine; predicted: made here).
  void handle_cast(const engine::Dict& record, bool own, bool made_here = false);
  void play_basic(const std::string& monster_id);
  void play_level_up(engine::Node2D* node, int level, bool remote = false);
  void warmup();

  // Network handlers, connected once in this order.
  void _on_skill_list(const engine::Dict& skills);
  void _on_basic_attack_list(const engine::Dict& data);
  void _on_skill_error(const std::string& skill_id, const std::string& reason);
  void _on_skill_error_unlock(const std::string& skill_id, const std::string& reason);
  void _on_cast_ended(const std::string& skill_id, bool ok, const std::string& reason, int cooldown_ms);
  void _on_cast_ended_lock(const std::string& skill_id, bool ok, const std::string& reason, int cooldown_ms);
  void _on_attack_blocked(const std::string& reason, int remaining_ms);
  void _on_mob_cast(const std::string& type, const engine::Dict& data);
  void _on_unit_cast(const std::string& type, const engine::Dict& data);
  void _on_damage(const Damage& d);
  void _on_dot_tick(const engine::Dict& data);
  void _on_pet_message(const std::string& type, const engine::Dict& data);
  void _on_level_up(int level, int stat_points, int max_hp, int max_mp, int skill_points);
  void _on_player_level(const std::string& username, int level);
  // The 1 s attachment round.
  void _attach_tick();
  void _on_leap_started(engine::Vector2 from, engine::Vector2 to);
  void _on_leap_landed(engine::Vector2 at);

  const std::unordered_map<std::string, engine::Dict>& skills() const { return _skills; }

 protected:
  void _enter_tree() override;

 private:
  bool _predict_cast(const std::string& skill_id, const std::string& target_id,
                     std::optional<engine::Vector2> point);
  void _release_cast(const std::string& skill_id, int mana_cost, int gcd_ms, engine::Dict record);
  void _skill_error_path(const std::string& skill_id, const std::string& reason);
  void _roll_back(const std::string& skill_id);
  void _end_local_cast(const std::string& skill_id);
  void _slot_cooldown(const std::string& skill_id, int ms);
  void _flash_slot(const std::string& skill_id, bool cut);
  void _refusal_tag(const std::string& skill_id, engine::Color color);
  void _restore_cooldowns();
  void _show_aim_hint();
  void _passive_marks(const std::unordered_map<std::string, engine::Dict>& before, const engine::Dict& list);
  bool _fx_allowed(engine::Node2D* caster, engine::Node2D* target);
  void _spawn(const engine::Dict& tmpl, const std::string& element, engine::Node2D* caster, engine::Node2D* target,
              VfxContext ctx);
  void _notify(const std::string& text, engine::Color color);
  void _lock(int64_t ms);
  void _unlock();
  void _record_dot_mark(engine::Node2D* target, const std::string& name, const std::string& element);
  void _mob_skill_effect(const engine::Dict& entry, const engine::Dict& data, engine::Node2D* mob,
                         engine::Vector2 origin, double scale);
  engine::Node2D* _cast_target(const cast_display::CastRecord& r, engine::Node2D* caster);
  CombatActors* actors() const;
  CombatRecipes* recipes() const;
  NetworkClient* net() const;
  int64_t now_ms() const;

  bool _enabled = true;
  // Made on the first entry; it stays a child across re-entries.
  bool _timer_made = false;
  CastPrediction _pred;
  std::unordered_map<std::string, engine::Dict> _skills;
  engine::Dict _skill_list = engine::Dict::array();
  bool _had_skills = false;
  engine::Ref<engine::Node2D> _layer;
  engine::Ref<engine::Node> _layer_scene;
  // Tags are held as 2D nodes: CastTag's own `_life` hides the one a Ref reads.
  static CastTag* tag_of(const engine::Ref<engine::Node2D>& ref);
  std::unordered_map<uint64_t, engine::Ref<engine::Node2D>> _tags;
  std::unordered_map<std::string, engine::Ref<engine::Node>> _auras;
  std::unordered_map<std::string, engine::Ref<engine::Node2D>> _mob_bars, _unit_bars;
  cast_display::RecentCasts _recent;
  std::map<std::string, engine::Dict> _basic_styles;
  std::string _basic_selected, _basic_first;
  int64_t _last_basic_ms = -1'000'000;
  struct DotMark {
    engine::Ref<engine::Node2D> node;
    std::string element;
  };
  std::unordered_map<std::string, DotMark> _dot_marks;
  mob_feedback::DotTicks _ticks;
  engine::Ref<SkillReticle> _reticle;
  std::string _reticle_skill;
  struct Pending {
    engine::Vector2 pos;
    int64_t ms = 0;
  };
  std::unordered_map<std::string, Pending> _pending_ground;
  engine::Ref<engine::PanelContainer> _hint;
  engine::Ref<engine::Tween> _hint_tween;
  // Shake.
  engine::Ref<engine::Camera2D> _shake_cam;
  engine::Vector2 _shake_base;
  bool _shake_running = false;
  engine::Ref<engine::Tween> _shake_tween;
  bool _hitstop = false;
  engine::Ref<engine::ColorRect> _screen_rect;
  engine::Ref<engine::Tween> _pulse_tween;
  std::vector<engine::Ref<AbilitySlot>> _slots;
  std::string _capture_monster;
  bool _warmed = false;
  engine::Ref<engine::Node> _leap_bound;
  // The day-night and weather nodes made beside the world's loader, in the
  // order of their factories' names.
  std::array<engine::Ref<engine::Node>, 2> _env_made;
  bool _connected = false;
};

}  // namespace client
