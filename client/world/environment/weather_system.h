#pragma once
// "Weather": the biome's particle layers around the camera, cross-faded
// between biomes under one particle budget, and the rift's pull on the
// wind. Its rules are weather_model.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/world/vignette.h"
#include "client/world/environment/environment_sources.h"
#include "client/world/environment/weather_model.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/render/camera_2d.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/material.h"
#include "engine/render/node_2d.h"
#include "engine/ui/color_rect.h"

namespace client {

class EnvironmentLoader;
class WorldLoader;

class WeatherSystem : public engine::Node2D, public WeatherView, public WeatherSource {
 public:
  static constexpr const char* NAME = "Weather";
  WeatherSystem();
  std::string_view get_class() const override { return "WeatherSystem"; }

  engine::Signal<std::string> biome_changed;
  engine::Ref<engine::Camera2D> camera;
  bool enabled = true;
  float rift_proximity = 0;
  float wind_speed = 2;
  // Seams: the settings (ui/weather and the quality), the visible area,
  // the open rifts, the data.
  std::function<bool()> setting_on;
  std::function<int()> quality;
  std::function<engine::Vector2()> view_size;
  std::function<std::vector<engine::Vector2>()> rifts;
  std::string data_path = weather::DATA_PATH;

  void attach_loader(WorldLoader* loader);
  // Follows the view's biome; the view's node must outlive this one or
  // free it first.
  void attach(EnvironmentLoader& loader);
  void set_biome(std::string_view id);
  // Layers built from now on take their phases from `seed`, and the sway's
  // clock starts again: pictures that must come out the same on every run.
  void reseed(uint64_t seed) {
    _rng.seed(seed);
    _time = 0;
  }
  std::string current_biome() const override { return _model ? _model->current() : ""; }
  std::vector<std::string> biome_ids() const;
  const weather::WeatherModel* model() const { return _model.get(); }
  // The emitters in build order (the model's layers).
  const std::vector<engine::Ref<engine::ParticleEmitter2D>>& emitters() const { return _emitters; }
  // The rift's full-screen distortion on screen layer 35.
  engine::CanvasLayer* overlay_layer() const { return _overlay_layer.get(); }
  engine::ColorRect* overlay() const { return _overlay.get(); }
  const std::shared_ptr<engine::Material>& overlay_material() const { return _overlay_material; }
  static constexpr int OVERLAY_LAYER = 35;

  engine::Signal<std::string>& biome_changed_signal() override { return biome_changed; }
  std::string weather_biome() const override { return current_biome(); }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void _build_missing();
  void _build_overlay();
  void _still_foliage();
  void _tint(double delta);
  engine::Rng _rng{0};  // the layers' phases, apart from the game's draws
  weather::Data _d;
  std::unique_ptr<weather::WeatherModel> _model;
  std::vector<engine::Ref<engine::ParticleEmitter2D>> _emitters;
  std::vector<float> _phase;
  engine::Ref<engine::CanvasLayer> _overlay_layer;
  engine::Ref<engine::ColorRect> _overlay;
  std::shared_ptr<engine::Material> _overlay_material;
  engine::Ref<engine::CanvasTint> _mod;  // only with apply_tint
  double _time = 0;
};

}  // namespace client
