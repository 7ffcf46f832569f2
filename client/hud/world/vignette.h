#pragma once
// The screen-edge tint under the HUD that follows the place and the
// situation: boss, interior, night, biome.
#include <memory>
#include <string>

#include "client/faces/interiors_view.h"
#include "client/hud/world/vignette_model.h"
#include "engine/core/object.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class ColorRect;
class Material;
}  // namespace engine

namespace client {

// What the vignette asks of the world's day and night and its weather, which
// install themselves for these views while in the tree, and of its
// interiors, from the service the world's interior manager installs for
// InteriorsView (client/faces/interiors_view.h). An absent one is skipped.
class DayNightView {
 public:
  virtual ~DayNightView() = default;
  virtual bool is_night() const = 0;
};
class WeatherView {
 public:
  virtual ~WeatherView() = default;
  virtual std::string current_biome() const = 0;
};

class Vignette : public engine::CanvasLayer {
 public:
  static constexpr const char* SHADER = "shaders/hud/vignette";
  Vignette();
  std::string_view get_class() const override { return "Vignette"; }

  VignetteSituation situation() const;
  const VignetteModel& model() const { return _model; }
  engine::ColorRect* rect() const { return _rect.get(); }
  const std::shared_ptr<engine::Material>& material() const { return _material; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void _push_uniforms();

  VignetteModel _model;
  engine::Ref<engine::ColorRect> _rect;
  std::shared_ptr<engine::Material> _material;
  bool _started = false;
};

}  // namespace client
