#pragma once
// The audio manager's child "Hooks": game events become sounds without the
// rest of the client knowing about audio. It listens to the network client,
// the HUD hub and the combat-feedback hub, and every half second looks for
// the day-and-night and weather nodes, the hero's class, a village and a
// boss nearby.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/audio/audio_manager.h"
#include "client/net/net_dispatch.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"

namespace client {

class NightSource;
class WeatherSource;

class AudioHooks : public engine::Node {
 public:
  static constexpr const char* NAME = "Hooks";
  static constexpr float NEAR_PX = 700;
  static constexpr float VILLAGE_PX = 1100;
  static constexpr float BOSS_PX = 650;
  static constexpr double POLL_S = 0.5;

  // What the hooks read of the scene; the defaults read the world scene.
  struct Actor {
    engine::Vector2 pos;
    bool monster = false;
  };
  struct Monster {
    engine::Vector2 pos;
    std::string rank, state;
  };
  struct World {
    std::function<std::optional<engine::Vector2>()> player_pos;
    std::function<std::optional<Actor>(const std::string& name)> actor;
    std::function<std::vector<engine::Vector2>()> villages;  // markers of kind "vila"
    std::function<std::vector<Monster>()> monsters;
    std::function<NightSource*()> day_night;
    std::function<WeatherSource*()> weather;
    std::function<std::string()> hero_class;
    std::function<std::vector<std::string>()> my_names;  // the hero's name in the session and HUD hubs
  };
  static World scene_world(engine::Node& self);

  explicit AudioHooks(AudioManager* manager);
  // The hooks the manager holds, or null before they are added.
  static AudioHooks* of(AudioManager& manager);
  std::string_view get_class() const override { return "AudioHooks"; }
  void set_world(World w) { _w = std::move(w); }

  void _enter_tree() override;
  void _process(double delta) override;
  void poll();

  void on_damage(const Damage& d);
  void on_feedback(const std::string& event, engine::Vector2 pos, const engine::Dict& info);
  void on_craft(const std::string& type, const engine::Dict& d);
  void on_moved(const std::string& user, double x, double y, const std::string& animation);
  void on_gold(int64_t gold);
  void on_quest();
  void on_equip();
  void on_cast(int cast_ms);
  void on_weather_biome(const std::string& biome);

  // For tests: the village the hero is in.
  std::optional<engine::Vector2> village() const { return _village; }
  // For the developer checks: the next poll in a village sounds at once.
  void reset_village_wait() { _village_left = 0; }

 private:
  bool _mine(const std::string& name) const;
  bool _near(std::optional<engine::Vector2> pos) const;
  AudioManager* _m() const { return _manager.get(); }

  engine::Ref<AudioManager> _manager;
  World _w;
  int64_t _gold = -1;
  bool _quest_seen = false, _equip_seen = false;
  std::string _minigame_kind;
  NightSource* _night = nullptr;
  engine::Ref<engine::Node> _night_node;
  WeatherSource* _weather = nullptr;
  engine::Ref<engine::Node> _weather_node;
  std::optional<engine::Vector2> _village;
  double _village_left = 0;
  double _poll_left = 0;
  std::map<std::string, int64_t> _last_step, _last_swing;
};

}  // namespace client
