/*
 * Lays a tint over the full screen whose colour and strength follow the boss bar, interiors, night
 * and biome. The first entry into the tree takes its target at once; from then on _process lets
 * the model ease towards the latest choice and pushes the result to the material as uniforms. The
 * material is shared between the rect that draws with it and this class, which writes to it.
 */
#include "client/hud/vignette.h"

#include "client/hud/ui_layers.h"
#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "engine/core/scene_tree.h"
#include "engine/render/material.h"
#include "engine/ui/color_rect.h"

namespace client {

Vignette::Vignette() : engine::CanvasLayer("Vignette") {
  set_layer(UiLayers::WORLD_FX);
  auto* rect = add_child<engine::ColorRect>("Rect", engine::Color::white());
  rect->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  rect->set_mouse_filter(engine::MouseFilter::Ignore);
  _material = std::make_shared<engine::Material>(SHADER);
  rect->set_material(_material);
  _rect = rect;
}

// Each lookup that finds nothing, or a node of another type, leaves its field at the default, so
// the tint also works in a scene without these nodes.
VignetteSituation Vignette::situation() const {
  VignetteSituation s;
  engine::SceneTree* tree = get_tree();
  if (!tree) return s;
  if (auto* boss = dynamic_cast<engine::CanvasItem*>(NodeCache::find(*tree, "BossBar")))
    s.boss_bar_visible = boss->is_visible_in_tree();
  if (engine::Node* scene = tree->current_scene())
    if (auto* loader = dynamic_cast<const InteriorsHolder*>(scene->get_node_or_null("WorldLoader")))
      if (const InteriorsView* in = loader->interiors()) s.inside = in->is_inside();
  if (auto* dn = dynamic_cast<const DayNightView*>(NodeCache::find(*tree, "DayNight"))) s.night = dn->is_night();
  if (auto* w = dynamic_cast<const WeatherView*>(NodeCache::find(*tree, "Weather"))) s.biome = w->current_biome();
  return s;
}

void Vignette::_enter_tree() {
  engine::CanvasLayer::_enter_tree();
  set_name("Vignette");
  set_layer(UiLayers::WORLD_FX);
  // Only the first entry starts the model. Starting it on a later entry would make the tint jump
  // to its target instead of easing on from the colour it holds.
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
  // The percentage is read on each push, so a changed setting shows even while the model's own
  // target stays the same.
  _material->set_uniform("strength", VignetteModel::strength(c.opacity, SettingsStore::get_float("ui", "vignette_pct")));
  // A settled vignette sets the values it holds: nothing to draw again.
  if (_material->version() == before) return;
  if (auto* r = _rect.get()) r->queue_redraw();
}

void Vignette::_process(double delta) {
  const bool on = SettingsStore::get_bool("ui", "vignette");
  if (is_visible() != on) set_visible(on);
  // While switched off the model stands still, and it resumes from the tint it held.
  if (!on) return;
  // The choice is handed over as a function so that the lookups in situation() run only when the
  // model asks for them, not on every frame.
  _model.step(delta, [this] { return VignetteModel::choose(situation()); });
  _push_uniforms();
}

}  // namespace client
