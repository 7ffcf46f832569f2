#include "client/hud/world/vignette.h"

#include <vector>

#include "client/faces/hud_place_views.h"
#include "client/hud/ui_layers.h"
#include "client/util/settings_store.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/ui/color_rect.h"

namespace client {

namespace {

// The tint is clear inside a circle of the screen's middle, and so inside the
// square that circle holds: drawn as a frame around that square, the middle
// (where the hero and most changes are) costs no pass that shows nothing.
class VignetteRect final : public engine::ColorRect {
 public:
  VignetteRect() : engine::ColorRect("Rect", engine::Color::white()) {}

 protected:
  void _draw(engine::DrawList& list) override {
    const engine::Vector2 s = get_size();
    // Half the square's side is (1 - softness) / 2 of the screen; a hair
    // smaller keeps its border pixels, where rounding may tint them.
    const float m = VignetteModel::SOFTNESS / 2 + 0.01f;
    const float uo[2] = {0, 1}, ui[2] = {m, 1 - m};
    const engine::Color c = get_color();
    std::vector<engine::Vertex> v;
    v.reserve(8);
    for (const float* u : {uo, ui}) {
      v.push_back({{s.x * u[0], s.y * u[0]}, {u[0], u[0]}, c});
      v.push_back({{s.x * u[1], s.y * u[0]}, {u[1], u[0]}, c});
      v.push_back({{s.x * u[1], s.y * u[1]}, {u[1], u[1]}, c});
      v.push_back({{s.x * u[0], s.y * u[1]}, {u[0], u[1]}, c});
    }
    // Four bands between the outer corners 0-3 and the inner ones 4-7,
    // each a command of its own: what keeps the HUD's picture lays it over
    // the world only where they reach, not over the clear middle as well.
    static const uint32_t bands[4][6] = {{0, 1, 5, 0, 5, 4}, {1, 2, 6, 1, 6, 5}, {2, 3, 7, 2, 7, 6}, {3, 0, 4, 3, 4, 7}};
    std::vector<engine::Vertex> band;
    const std::vector<uint32_t> quad = {0, 1, 2, 3, 4, 5};
    for (const auto& b : bands) {
      band.clear();
      for (uint32_t i : b) band.push_back(v[i]);
      list.draw_triangles(band, quad);
    }
  }
};

}  // namespace

Vignette::Vignette() : engine::CanvasLayer("Vignette") {
  set_layer(UiLayers::WORLD_FX);
  auto* rect = add_child(std::make_unique<VignetteRect>());
  rect->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  rect->set_mouse_filter(engine::MouseFilter::Ignore);
  _material = std::make_shared<engine::Material>(SHADER);
  _material->set_uniform("softness", VignetteModel::SOFTNESS);
  rect->set_material(_material);
  _rect = rect;
}

VignetteSituation Vignette::situation() const {
  VignetteSituation s;
  engine::SceneTree* tree = get_tree();
  if (!tree) return s;
  if (const auto* boss = engine::services::get<BossBarView>()) s.boss_bar_visible = boss->boss_bar_shown();
  if (const auto* in = engine::services::get<InteriorsView>()) s.inside = in->is_inside();
  // Asked by type: by name, "Weather" met the sound's weather player first and
  // the biome's tint never showed.
  if (const auto* dn = engine::services::get<DayNightView>()) s.night = dn->is_night();
  if (const auto* w = engine::services::get<WeatherView>()) s.biome = w->current_biome();
  return s;
}

void Vignette::_enter_tree() {
  engine::CanvasLayer::_enter_tree();
  set_name("Vignette");
  set_layer(UiLayers::WORLD_FX);
  if (!_started) {
    _started = true;
    _model.start(VignetteModel::choose(situation()));
    _push_uniforms();
  }
  set_process(true);
}

void Vignette::_push_uniforms() {
  const auto& c = _model.current();
  const uint64_t before = _material->version();
  _material->set_uniform("tint", engine::Vector3(c.color.r, c.color.g, c.color.b));
  _material->set_uniform("strength", VignetteModel::strength(c.opacity, SettingsStore::get_float("ui", "vignette_pct")));
  // A settled vignette sets the values it holds: nothing to draw again.
  if (_material->version() == before) return;
  if (auto* r = _rect.get()) r->queue_redraw();
}

void Vignette::_process(double delta) {
  const bool on = SettingsStore::get_bool("ui", "vignette");
  if (is_visible() != on) set_visible(on);
  if (!on) return;
  _model.step(delta, [this] { return VignetteModel::choose(situation()); });
  _push_uniforms();
}

}  // namespace client
