#include "client/ui/mobile/world/text_programs.h"

#include "engine/render/shader_registry.h"

namespace client::text_programs {
namespace {

// The renderer's vertex stage, plus the target position for the fill's
// split (the fragment stage knows no item space).
const char* METAL_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_pos;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_pos = a_position;
  vec2 ndc = vec2(a_position.x / u_screen_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen_size.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// The upper tone above the split, the lower one below, with a bright
// one-pixel seam on top of the lower tone, as cast metal catches the light.
// Glyph pages may be premultiplied: the sample multiplies the colour, so
// both kinds blend as they came.
const char* METAL_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_pos;
uniform sampler2D u_texture;
uniform vec4 top_color;
uniform vec4 base_color;
uniform float split_y;
out vec4 frag_color;
void main() {
  float below = step(split_y, v_pos.y);
  float seam = below * (1.0 - step(split_y + 1.0, v_pos.y));
  vec3 c = mix(top_color.rgb, base_color.rgb, below);
  c = mix(c, top_color.rgb, 0.5 * seam);
  frag_color = texture(u_texture, v_uv) * vec4(c, 1.0) * v_color;
}
)";

// Over the critical's own picture: a halo where the picture's coverage
// within `glow_radius` texels spreads past it, and a white flash over the
// glyphs. The picture is premultiplied, so is the result.
const char* GLOW_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 glow_color;
uniform float glow_radius;
uniform float intensity;
uniform float flash;
out vec4 frag_color;
void main() {
  vec2 texel = 1.0 / vec2(textureSize(u_texture, 0));
  float own = texture(u_texture, v_uv).a;
  float r = max(glow_radius, 1.0);
  float near = 0.0;
  for (int i = 0; i < 12; ++i) {
    float a = 6.2831853 * float(i) / 12.0;
    vec2 d = vec2(cos(a), sin(a)) * texel;
    near = max(near, texture(u_texture, v_uv + d * r).a);
    near = max(near, texture(u_texture, v_uv + d * r * 0.5).a * 0.8);
  }
  float halo = clamp(near - own, 0.0, 1.0) * 0.75 * clamp(intensity, 0.0, 1.0);
  float white = own * clamp(flash, 0.0, 1.0) * 0.7;
  vec3 c = glow_color.rgb * halo + vec3(1.0) * white;
  float alpha = max(halo, white);
  frag_color = vec4(c, alpha) * v_color.a;
}
)";

}  // namespace

void ensure() {
  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(METAL)) shaders.add(METAL, METAL_FRAGMENT, METAL_VERTEX);
  if (!shaders.has(GLOW)) shaders.add(GLOW, GLOW_FRAGMENT);
}

std::vector<std::string> paths() { return {METAL, GLOW}; }

}  // namespace client::text_programs
