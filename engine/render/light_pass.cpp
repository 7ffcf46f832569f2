/*
 * Pairs each visible, non-empty layer with the lights whose range includes it and records their
 * quads in that layer's draw list. A layer gets an entry only when its first light matches.
 */
#include "engine/render/light_pass.h"

namespace engine {

void LightPass::plan(const CanvasFrame& frame) {
  _count = 0;
  if (frame.lights.empty()) return;
  for (size_t li = 0; li < frame.layer_count(); ++li) {
    const CanvasLayerRecord& layer = frame.layer(li);
    if (!layer.visible || layer.items.empty()) continue;
    LitLayer* out = nullptr;
    for (const LightRecord& light : frame.lights) {
      if (layer.layer < light.layer_min || layer.layer > light.layer_max) continue;
      if (!out) {
        // Entries past _count are left from earlier frames and are reused before the vector grows.
        // Growth happens only while out is null, so out stays valid for the layer's remaining
        // lights.
        if (_count == _lit.size()) _lit.emplace_back();
        out = &_lit[_count++];
        out->layer_index = li;
        out->layer = layer.layer;
        out->tint = layer.modulate;
        out->light_count = 0;
        out->lights.clear();
        out->lights.set_blend_mode(BlendMode::Add);
      }
      out->lights.set_transform(light.transform);
      out->lights.draw_texture_rect(light.texture, Rect2(light.size * -0.5f, light.size), false, light.color);
      ++out->light_count;
    }
  }
}

const LightPass::LitLayer* LightPass::find(int layer) const {
  for (size_t i = 0; i < _count; ++i)
    if (_lit[i].layer == layer) return &_lit[i];
  return nullptr;
}

}  // namespace engine
