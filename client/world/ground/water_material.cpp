#include "client/world/ground/water_material.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"
#include "engine/render/tile_set.h"

namespace client::world {

namespace {

// Ripples run over atlas pixels (the screen position would slide under a
// moving camera); a texel counts as water by how much blue leads.
const char* WATER_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform float shimmer;
out vec4 frag_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  vec2 p = v_uv * vec2(textureSize(u_texture, 0));
  float water = smoothstep(0.05, 0.25, c.b - max(c.r, c.g));
  float wave = sin(p.x * 0.8 + p.y * 0.35 + u_time * 2.2) * 0.6 + sin(p.y * 1.1 - p.x * 0.25 - u_time * 1.7) * 0.4;
  c.rgb = clamp(c.rgb + vec3(0.85, 0.95, 1.0) * (wave * shimmer * 3.0 * water), 0.0, 1.0);
  frag_color = c;
}
)";

}  // namespace

float water_shimmer(std::string_view biome) {
  if (biome == "swamp") return 0.0f;
  if (biome == "winter") return 0.03f;
  return 0.05f;
}

const char* water_fragment_source() { return WATER_FRAGMENT; }

bool has_water_texels(const engine::TileAtlasSource& source, engine::Vector2i atlas, int frame) {
  // The texture drawn from (the sheet with its cells' guard borders), whose
  // pixels are kept for its upload anyway: the sheet as loaded may be a
  // deferred one that would be decoded, and kept, for this alone.
  const auto& texture = source.draw_texture();
  const engine::Image* image = texture ? texture->image() : nullptr;
  // Pixels out of reach: the program runs, as it always did.
  if (!image || image->empty()) return true;
  const engine::Rect2 r = source.draw_region(atlas, frame);
  const int x0 = int(r.position.x), y0 = int(r.position.y), x1 = int(r.end().x), y1 = int(r.end().y);
  // The program's smoothstep starts at 0.05; a step below it in bytes (12)
  // keeps rounding on the side of running it.
  constexpr int FIRST_STEP = 12;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = image->get_pixel(x, y);
      const int red = int(p >> 24), green = int((p >> 16) & 0xff), blue = int((p >> 8) & 0xff);
      if (blue - std::max(red, green) >= FIRST_STEP) return true;
    }
  return false;
}

std::shared_ptr<engine::Material> WaterMaterials::for_biome(const std::string& biome) {
  if (auto it = _by_biome.find(biome); it != _by_biome.end()) return it->second;
  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(WATER_SHADER)) shaders.add(WATER_SHADER, WATER_FRAGMENT);
  auto m = engine::Material::make(WATER_SHADER);
  m->set_fallback(engine::MaterialFallback::Plain);
  m->set_uniform("shimmer", water_shimmer(biome));
  _by_biome.emplace(biome, m);
  return m;
}

}  // namespace client::world
