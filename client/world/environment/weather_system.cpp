/*
 * Draws the weather: each frame it advances the model, copies the layers' state onto particle
 * emitters around the camera, then updates the rift's pull, the wind, the distortion overlay, the
 * foliage and the tint. _emitters and _phase run parallel to the model's layers, so entry i of
 * each belongs to the same layer. The data must be loaded before a biome is set, which set_biome
 * sees to itself. Biomes come from the environment loader's signal or from direct calls, and
 * listeners hear of a change once its emitters exist.
 */
#include "client/world/environment/weather_system.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "client/util/settings_store.h"
#include "client/world/environment/environment_programs.h"
#include "client/world/environment/environment_loader.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/image.h"
#include "engine/render/gradient.h"
#include "engine/render/texture.h"

namespace client {

using engine::Vector2;

namespace {
// The world loader's foliage sprites, drawn through the wind's program.
constexpr const char* FOLIAGE_GROUP = "wind_foliage";

// "bubble" is a 3 × 4 ring, "ray" a 2 × 30 bar; other shapes a 2 × 2 speck
// until the particle presets' shapes are shared.
std::shared_ptr<engine::Texture> shape_texture(const std::string& shape) {
  if (shape == "bubble") {
    engine::Image img(3, 4);
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}, {1, 3}}) img.set_pixel(x, y, 0xffffffffu);
    return engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
  }
  if (shape == "ray") return engine::Texture::create_from_image(engine::Image(2, 30, 0xffffffffu), engine::TextureFilter::Nearest);
  return engine::Texture::create_from_image(engine::Image(2, 2, 0xffffffffu), engine::TextureFilter::Nearest);
}
}  // namespace

// Fills the replaceable functions with their defaults. They run anew at each call, so a changed
// setting or camera counts from the next frame.
WeatherSystem::WeatherSystem() : engine::Node2D(NAME) {
  _rng.randomize();
  setting_on = [] { return SettingsStore::get_bool("ui", "weather") && SettingsStore::quality() >= 1; };
  quality = [] { return SettingsStore::quality(); };
  view_size = [this] {
    // The visible area shrinks as the zoom grows: zoom 2 gives 640 × 360. The 0.01 floor prevents
    // a division by zero.
    const Vector2 zoom = camera ? camera->get_zoom() : Vector2{1, 1};
    return Vector2{1280.0f / std::max(zoom.x, 0.01f), 720.0f / std::max(zoom.y, 0.01f)};
  };
  // With no rifts listed the nearest distance stays far out of range, so the pull can only hold or
  // fall.
  rifts = [] { return std::vector<Vector2>{}; };
}

void WeatherSystem::_enter_tree() {
  // The sounds and the vignette read the weather typed.
  engine::services::install<WeatherSource>(this);
  engine::services::install<WeatherView>(this);
  // Loaded data is kept when the node enters the tree again; a failed load is tried again. The
  // model is made even after a failure, so set_biome can rely on it; with no biomes each id
  // resolves to "".
  if (!_d.loaded) {
    _d = weather::load(data_path);
    // The model refers to _d itself, so _d has to be filled in place and not moved elsewhere while
    // the model lives.
    _model = std::make_unique<weather::WeatherModel>(_d);
    set_z_index(_d.z_index);
  }
  if (_d.loaded && !_overlay) _build_overlay();
}

// Runs once, after the data has loaded, as apply_tint decides whether the tint node exists. The
// rectangle covers the whole screen, so it ignores the mouse to let clicks through, and it stays
// hidden until _process finds a pull above 0.01.
void WeatherSystem::_build_overlay() {
  weather::register_environment_programs();
  auto* layer = add_child<engine::CanvasLayer>("RiftOverlay");
  layer->set_layer(OVERLAY_LAYER);
  auto* rect = layer->add_child<engine::ColorRect>("Distortion", engine::Color(1, 1, 1));
  rect->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  rect->set_mouse_filter(engine::MouseFilter::Ignore);
  _overlay_material = engine::Material::make(weather::RIFT_DISTORTION_SHADER);
  _overlay_material->set_reads_screen(true);
  _overlay_material->set_fallback(engine::MaterialFallback::Nothing);
  _overlay_material->set_uniform("wind_dir", weather::WIND_DIR);
  rect->set_material(_overlay_material);
  layer->set_visible(false);
  _overlay_layer = layer;
  _overlay = rect;
  if (_d.apply_tint) _mod = add_child<engine::CanvasTint>("WeatherModulate");
}

void WeatherSystem::_still_foliage() {
  engine::SceneTree* tree = get_tree();
  // Only sprites not yet stilled stay in the group: a frame checks what the
  // last chunks brought, not the whole sorted group.
  if (!tree || !tree->get_first_node_in_group(FOLIAGE_GROUP)) return;
  for (engine::Node* n : tree->get_nodes_in_group(FOLIAGE_GROUP)) {
    if (auto* item = dynamic_cast<engine::CanvasItem*>(n)) {
      if (const std::shared_ptr<engine::Material>& m = item->get_material())
        for (const char* k : {"wind_strength", "wind_gust_strength", "rift_distortion"}) {
          // Sprites may share one material, so a value that is already zero is not written again.
          const engine::UniformValue* v = m->uniform(k);
          if (!v || !std::holds_alternative<float>(*v) || std::get<float>(*v) != 0.0f) m->set_uniform(k, 0.0f);
        }
      // Still, the program draws the plain sprite texel for texel, but it
      // reads the clock: every animation step would redraw all the foliage
      // in view for nothing. The plain draw reads none.
      item->set_material(nullptr);
    }
    // Nodes that are not canvas items leave the group too; otherwise the early return above would
    // not be reached again.
    n->remove_from_group(FOLIAGE_GROUP);
  }
}

// Eases the screen colour towards the biome's tint, or back to white when the weather is off. A
// rift mixes in up to 75% of its own tint, so this must run after _process has updated
// rift_proximity.
void WeatherSystem::_tint(double delta) {
  if (!_mod) return;
  const bool on = enabled && setting_on();
  engine::Color target(1, 1, 1);
  if (on) {
    auto b = _d.biomes.find(current_biome());
    if (b != _d.biomes.end()) target = b->second.tint;
    if (rift_proximity > 0.05f) target = target.lerp(weather::RIFT_TINT, rift_proximity * 0.75f);
  }
  // The share of the remaining distance covered this frame: 0.025 s with a blend time of 2.5 is
  // 0.025 / 1.25, or 2%. The clamp stops a long frame from overshooting.
  const double k = std::clamp(delta / std::max(_d.blend_time * 0.5, 0.05), 0.0, 1.0);
  _mod->set_color(_mod->get_color().lerp(target, static_cast<float>(k)));
}

void WeatherSystem::attach_loader(WorldLoader* loader) {
  if (!loader) return;
  attach(*world_environment(*loader));
}

// Connects first and then takes the current biome, because the signal reports only later changes.
// An index with no id gives "", which fades the weather out.
void WeatherSystem::attach(EnvironmentLoader& loader) {
  loader.biome_changed_signal().connect(this, [this](const int& b) { set_biome(weather::loader_id(b)); });
  set_biome(weather::loader_id(loader.current_biome_id()));
}

std::vector<std::string> WeatherSystem::biome_ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, b] : _d.biomes) ids.push_back(id);
  return ids;
}

// Works before the node is in the tree by doing the loading step itself. Emitters are built before
// the signal goes out, and setting the same biome again emits nothing.
void WeatherSystem::set_biome(std::string_view id) {
  if (!_model) _enter_tree();
  if (!_model->set_biome(id)) return;
  _build_missing();
  biome_changed.emit(_model->current());
}

// Continues where the last call stopped: with 3 emitters and 5 layers it builds layers 3 and 4.
// Existing emitters are kept, so a biome that returns reuses its own.
void WeatherSystem::_build_missing() {
  const auto& layers = _model->layers();
  engine::Rng& rng = _rng;
  while (_emitters.size() < layers.size()) {
    const auto& st = layers[_emitters.size()];
    const weather::Layer& l = _d.biomes.at(st.biome).layers[static_cast<size_t>(st.index)];
    auto* e = add_child<engine::ParticleEmitter2D>(st.biome + "_" + std::to_string(st.index));
    e->set_amount(st.base);
    e->set_lifetime(static_cast<float>(l.life));
    // Particles live in world space: the emitter follows the camera, but those already in the air
    // must not be dragged along.
    e->set_local_coords(false);
    e->set_emission_shape(engine::ParticleEmitter2D::Shape::Rect);
    e->set_direction(l.dir);
    e->set_spread(l.spread);
    e->set_initial_velocity(l.vel.x, l.vel.y);
    e->set_gravity(l.grav);
    e->set_angular_velocity(-l.spin, l.spin);
    e->set_scale_amount(static_cast<float>(l.size), static_cast<float>(l.size));
    e->set_random_colors(l.cols);
    e->set_texture(shape_texture(l.shape));
    // Weather drifts across the whole view: drawn every frame it made one
    // small rectangle per particle to draw again at every loop. A slow
    // drift (leaves, snow, dust: a few pixels a step) looks the same at the
    // animation pace and costs a quarter; rain and fast dust would step.
    constexpr float SLOW_PX_S = 60.0f;
    e->set_drawn_at_animation_pace(std::max(std::abs(l.vel.x), std::abs(l.vel.y)) <= SLOW_PX_S);
    engine::Gradient ramp;
    ramp.mode = engine::Gradient::Mode::Stepped;
    // The layer's alpha is the peak: at alpha 0.6 a factor of 0.33 gives about 0.2. The biome's
    // fade is multiplied in later through the modulate colour.
    for (const weather::Step& s : weather::opacity_steps(l.blink)) ramp.add(s.at, engine::Color(1, 1, 1, s.factor * l.alpha));
    e->set_color_ramp(std::move(ramp));
    // Simulates one full lifetime ahead, so the layer starts with its particles spread out, not
    // with an empty view.
    e->set_preprocess(static_cast<float>(l.life));
    e->set_emitting(false);
    e->set_visible(false);
    _emitters.emplace_back(e);
    // One draw per layer, in build order, so the same seed and the same order of biomes give the
    // same phases.
    _phase.push_back(static_cast<float>(rng.randf_range(0, 6.283185307179586)));
  }
}

// Without a camera nothing moves, not even the clock. Switching the weather off does not stop this
// pass: the weights must still run down to 0 for the layers to fade out.
void WeatherSystem::_process(double delta) {
  if (!_model || !_d.loaded || !camera) return;
  _time += delta;
  _model->advance(delta, enabled && setting_on());
  const Vector2 cam = camera->get_global_position();
  const Vector2 view = view_size();
  const auto& layers = _model->layers();
  for (size_t i = 0; i < layers.size() && i < _emitters.size(); ++i) {
    engine::ParticleEmitter2D* e = _emitters[i].get();
    if (!e) continue;
    const auto& st = layers[i];
    const weather::Layer& l = _d.biomes.at(st.biome).layers[static_cast<size_t>(st.index)];
    e->set_visible(st.active);
    if (e->is_emitting() != st.active) e->set_emitting(st.active);
    if (!st.active) continue;
    e->set_modulate(engine::Color(1, 1, 1, st.opacity));
    // Amounts are passed on only when they differ; the model's quarter steps keep such changes few
    // during a fade.
    if (e->get_amount() != st.amount) e->set_amount(st.amount);
    const weather::Emission em = weather::place(l.area, cam, view);
    e->set_global_position(em.pos);
    e->set_emission_rect_extents(em.half);
    // Sway swings the sideways gravity by up to ±sway about every 9 seconds. Each layer's own
    // phase keeps them from swinging in step.
    if (l.sway > 0) e->set_gravity({l.grav.x + std::sin(0.7f * static_cast<float>(_time) + _phase[i]) * l.sway, l.grav.y});
  }
  float nearest = 999999;
  for (Vector2 r : rifts()) nearest = std::min(nearest, r.distance_to(cam));
  // Last frame's value goes back in, as the fade and the "rift" biome's hold both depend on it.
  rift_proximity = weather::rift_proximity(rift_proximity, nearest, current_biome());
  wind_speed = weather::wind_speed(_time, rift_proximity);
  if (_overlay_layer) {
    // Quality 0 hides only the distortion; the pull and the wind speed are still kept up to date.
    const bool shown = rift_proximity > 0.01f && quality() >= 1;
    _overlay_layer->set_visible(shown);
    if (shown) {
      _overlay_material->set_uniform("distortion_intensity", rift_proximity * 0.65f);
      _overlay_material->set_uniform("wind_time_scale", wind_speed);
      _overlay_material->set_uniform("wind_time", static_cast<float>(_time));
    }
  }
  _still_foliage();
  _tint(delta);
}

}  // namespace client
