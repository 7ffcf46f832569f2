#pragma once
// "DayNight": tints the world by the game hour, lights lamps, torches and
// the hero at night and torches in caves. Its rules are day_night_model.h.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/faces/world_tint_view.h"
#include "client/hud/world/vignette.h"
#include "client/world/environment/day_night_model.h"
#include "client/world/environment/environment_loader.h"
#include "client/world/environment/environment_sources.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/light_2d.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"

namespace client {

class WorldLoader;

class DayNight : public engine::Node2D, public DayNightView, public NightSource, public WorldTintView {
 public:
  static constexpr const char* NAME = "DayNight";
  DayNight();
  std::string_view get_class() const override { return "DayNight"; }

  engine::Signal<int> hour_changed;
  engine::Signal<bool> night_changed;
  engine::Ref<engine::Camera2D> camera;
  bool enabled = true;
  double override_hour = -1;
  // Seams: the settings, the visible area, the frame rate, the data.
  std::function<daynight::Conditions()> conditions;
  std::function<engine::Vector2()> view_size;
  std::function<double()> fps;
  // Phones take the phone's cap and leave weak light types dark.
  std::function<bool()> phone;
  std::string data_path = daynight::DATA_PATH;

  // Over the world loader (null detaches).
  void attach_loader(WorldLoader* loader);
  // Over any loader view; it must live until its loader_node() is freed.
  void attach(EnvironmentLoader& loader);
  // A floor entered (its record) or left (empty): the cave's torches.
  void set_floor(const engine::Dict& floor);
  void refresh_lights();
  // The flicker, the flames' phases and the node's clock start again from
  // `seed`: pictures that must come out the same on every run.
  void reseed(uint64_t seed);

  double hour() const { return _hour; }
  bool is_night() const override { return _night > 0.5f; }
  float night_amount() const { return _night; }
  engine::CanvasTint* modulator() const { return _mod.get(); }
  int active_light_count() const { return static_cast<int>(_active.size()); }
  int light_cap() const { return _cap; }
  const daynight::LightDefs& definitions() const { return _defs; }
  engine::Light2D* hero_light() const { return _hero_light.get(); }
  const daynight::Data& data() const { return _d; }

  engine::Signal<bool>& night_changed_signal() override { return night_changed; }
  bool night_now() const override { return is_night(); }
  std::optional<engine::Color> world_tint() const override;

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  struct Active {
    engine::Ref<engine::Node2D> node;
    engine::Ref<engine::Light2D> light;
    engine::Ref<engine::Sprite2D> flame;
    std::vector<engine::Ref<engine::Sprite2D>> halos;
    float energy = 1, flicker = 0;
    float level = 0;
    double next_change = 0;
    double phase = 0;
    int frames = 1;
    double fps = 12;
  };
  void _load();
  void _register_props();
  void _add_marker_lights();
  void _update_lights(float v);
  Active _make_light(engine::Node* parent, engine::Vector2 pos, const daynight::LightType& t, bool prop,
                     const std::vector<float>& halos);

  engine::Rng _rng{0};  // the flicker's own: it never shifts the game's draws
  daynight::Data _d;
  daynight::LightDefs _defs;
  engine::Ref<engine::CanvasTint> _mod;
  // The loader while its node lives (_env() checks); the world loader's
  // view is owned here.
  EnvironmentLoader* _env() const { return _loader_node ? _loader : nullptr; }
  void _detach();
  EnvironmentLoader* _loader = nullptr;
  engine::Ref<engine::Node> _loader_node;
  std::unique_ptr<EnvironmentLoader> _world_view;
  std::map<std::string, Active> _active;  // by definition key ("g:" attached ones too)
  std::map<const engine::Node*, engine::Ref<engine::Node>> _props_seen;
  engine::Ref<engine::Light2D> _hero_light;
  std::shared_ptr<engine::Texture> _texture, _logs, _flame;
  double _hour = 0, _time = 0, _sample_left = 0;
  int _last_hour = -1;
  float _night = 0;
  bool _was_night = false;
  bool _dungeon = false;
  bool _markers_done = false;
  bool _tried_load = false;
  int _biome = -1;
  int _cap = 28;
};

}  // namespace client
