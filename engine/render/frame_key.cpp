#include "engine/render/frame_key.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

bool FrameKey::changed(const CanvasFrame& frame, Vector2i size) {
  bool same = _valid && _size == size && _textures == Texture::content_generation() &&
              _materials == Material::generation() && _layers.size() == frame.layer_count() &&
              _lights.size() == frame.lights.size();
  _valid = true;
  _size = size;
  _textures = Texture::content_generation();
  _materials = Material::generation();
  _layers.resize(frame.layer_count());
  for (size_t i = 0; i < frame.layer_count(); ++i) {
    const CanvasLayerRecord& l = frame.layer(i);
    const Layer now{l.owner, l.revision, l.layer, l.visible, l.tinted, l.transform, l.modulate, l.view};
    same = same && l.revision != 0 && _layers[i] == now;
    _layers[i] = now;
  }
  _lights.resize(frame.lights.size());
  for (size_t i = 0; i < frame.lights.size(); ++i) {
    const LightRecord& l = frame.lights[i];
    const Light now{l.texture.get(), l.transform, l.size, l.color, l.layer_min, l.layer_max};
    same = same && _lights[i] == now;
    _lights[i] = now;
  }
  return !same;
}

}  // namespace engine
