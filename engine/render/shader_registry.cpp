#include "engine/render/shader_registry.h"

#include <algorithm>

namespace engine {

namespace {

const char* DEFAULT_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  vec2 ndc = vec2(a_position.x / u_screen_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen_size.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* DEFAULT_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  frag_color = texture(u_texture, v_uv) * v_color;
}
)";

// Batches whose every vertex is opaque white: the colour would multiply by
// one, and a software rasteriser interpolates and multiplies it per pixel
// all the same.
const char* SAMPLING_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
uniform vec2 u_screen_size;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  vec2 ndc = vec2(a_position.x / u_screen_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen_size.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* SAMPLING_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  frag_color = texture(u_texture, v_uv);
}
)";

// Darkens towards `tint` near the edges of the rect it is drawn on.
// strength: 0..1 opacity at the corners; softness: width of the fade (0 = 0.6).
const char* VIGNETTE_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform vec3 tint;
uniform float strength;
uniform float softness;
out vec4 frag_color;
void main() {
  float dist = length(v_uv - vec2(0.5)) * 1.41421356;
  float soft = softness > 0.0 ? clamp(softness, 0.01, 1.0) : 0.6;
  float edge = smoothstep(1.0 - soft, 1.0, dist);
  frag_color = vec4(tint, edge * clamp(strength, 0.0, 1.0)) * v_color;
}
)";

// Replaces every texel within `tolerance` (RGB distance) of source_colors[i]
// by target_colors[i], for the first palette_size entries (at most 16).
const char* PALETTE_SWAP_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 source_colors[16];
uniform vec4 target_colors[16];
uniform int palette_size;
uniform float tolerance;
out vec4 frag_color;
void main() {
  vec4 c = texture(u_texture, v_uv);
  int n = clamp(palette_size, 0, 16);
  float tol = max(tolerance, 0.004);
  for (int i = 0; i < 16; ++i) {
    if (i >= n) break;
    if (distance(c.rgb, source_colors[i].rgb) <= tol) {
      c = vec4(target_colors[i].rgb, c.a * target_colors[i].a);
      break;
    }
  }
  frag_color = c * v_color;
}
)";

// A layer drawn into its own target, multiplied by its light target (the
// tint plus every light reaching it) sampled at the same place.
const char* LIT_LAYER_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_light;
out vec4 frag_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  frag_color = vec4(c.rgb * texture(u_light, v_uv).rgb, c.a);
}
)";

}  // namespace

ShaderRegistry& ShaderRegistry::shared() {
  static ShaderRegistry reg = [] {
    ShaderRegistry r;
    r.add("shaders/hud/vignette", VIGNETTE_FRAGMENT);
    r.add("shaders/lpc/palette_swap", PALETTE_SWAP_FRAGMENT);
    r.add("shaders/engine/lit_layer", LIT_LAYER_FRAGMENT);
    return r;
  }();
  return reg;
}

void ShaderRegistry::add(std::string path, std::string fragment, std::string vertex) {
  _programs[std::move(path)] = Program{std::move(vertex), std::move(fragment)};
  ++_version;
}

bool ShaderRegistry::has(std::string_view path) const { return find(path) != nullptr; }

const ShaderRegistry::Program* ShaderRegistry::find(std::string_view path) const {
  auto it = _programs.find(std::string(path));
  return it == _programs.end() ? nullptr : &it->second;
}

void ShaderRegistry::remove(std::string_view path) {
  if (_programs.erase(std::string(path))) ++_version;
}

std::vector<std::string> ShaderRegistry::paths() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : _programs) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

std::string ShaderRegistry::default_vertex_source() { return DEFAULT_VERTEX; }
std::string ShaderRegistry::default_fragment_source() { return DEFAULT_FRAGMENT; }
std::string ShaderRegistry::sampling_vertex_source() { return SAMPLING_VERTEX; }
std::string ShaderRegistry::sampling_fragment_source() { return SAMPLING_FRAGMENT; }

std::string ShaderRegistry::version_header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

}  // namespace engine
