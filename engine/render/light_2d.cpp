/*
 * Turns a light node's settings into one LightRecord per gather, which LightPass later matches
 * against the layers. Setters report a change only when the stored value differs, so repeating a
 * value costs no redraw.
 */
#include "engine/render/light_2d.h"

#include <utility>

#include "engine/render/canvas_frame.h"
#include "engine/render/gather_hook.h"

namespace engine {

void Light2D::set_texture_scale(float s) {
  const float was = _scale;
  _scale = clamp_at_least(_bad, BadInput::Scale, "Light2D", "texture scale", s, 0, 0);
  // Compared after clamping: setting -1 on a scale that is already 0 reports nothing.
  if (_scale != was) note_drawn_change();
}

void Light2D::set_energy(float e) {
  const float was = _energy;
  _energy = clamp_at_least(_bad, BadInput::Energy, "Light2D", "energy", e, 0, 0);
  if (_energy != was) note_drawn_change();
}

void Light2D::set_layer_range(int min_layer, int max_layer) {
  if (min_layer > max_layer) std::swap(min_layer, max_layer);
  if (min_layer != _layer_min || max_layer != _layer_max) note_drawn_change();
  _layer_min = min_layer;
  _layer_max = max_layer;
}

void Light2D::_gathered(CanvasFrame& frame, CanvasLayerRecord& layer, const Transform2D& to_layer) {
  note_gather_hook();
  if (!_enabled || !_texture || _energy <= 0 || _scale <= 0) return;
  LightRecord rec;
  rec.texture = _texture;
  rec.transform = layer.transform * to_layer;
  rec.size = _texture->size() * _scale;
  // Energy scales only the colour channels and may push them above 1; alpha stays as set.
  rec.color = Color(_color.r * _energy, _color.g * _energy, _color.b * _energy, _color.a);
  rec.layer_min = _layer_min;
  rec.layer_max = _layer_max;
  frame.lights.push_back(std::move(rec));
}

}  // namespace engine
