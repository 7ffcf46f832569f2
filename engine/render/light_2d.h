#pragma once
#include <memory>

#include "engine/core/color.h"
#include "engine/render/bad_input.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// A point light: its texture, centred on the node and scaled by the texture
// scale, is added (colour x energy) into the light of every canvas layer
// whose number lies in [layer_min, layer_max]. A lit layer is drawn as
// colour x (tint + light), so lights brighten what a CanvasTint darkened.
// No texture, disabled, hidden or zero energy: it adds nothing.
class Light2D : public Node2D {
 public:
  explicit Light2D(std::string name = {}) : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "Light2D"; }

  void set_texture(std::shared_ptr<Texture> t) {
    if (t != _texture) note_drawn_change();
    _texture = std::move(t);
  }
  const std::shared_ptr<Texture>& get_texture() const { return _texture; }
  // Negative or not finite: clamped to 0 (one warning per kind).
  void set_texture_scale(float s);
  float get_texture_scale() const { return _scale; }
  void set_energy(float e);
  float get_energy() const { return _energy; }
  void set_color(Color c) {
    if (c != _color) note_drawn_change();
    _color = c;
  }
  Color get_color() const { return _color; }
  void set_enabled(bool on) {
    if (on != _enabled) note_drawn_change();
    _enabled = on;
  }
  bool is_enabled() const { return _enabled; }
  // Both ends included; a reversed range is put in order.
  void set_layer_range(int min_layer, int max_layer);
  int get_layer_range_min() const { return _layer_min; }
  int get_layer_range_max() const { return _layer_max; }

 protected:
  void _gathered(CanvasFrame& frame, CanvasLayerRecord& layer, const Transform2D& to_layer) override;

 private:
  std::shared_ptr<Texture> _texture;
  float _scale = 1, _energy = 1;
  Color _color = Color::white();
  bool _enabled = true;
  int _layer_min = 0, _layer_max = 0;
  BadInputLog _bad;
};

}  // namespace engine
