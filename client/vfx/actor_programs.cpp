/*
 * Holds the fragment shaders of the actor effects as GLSL text and registers them in the shared
 * ShaderRegistry under their paths. ensure() joins each body to one common head, and paths() lists
 * the names from the same table, so a new row in SOURCES reaches both.
 */
#include "client/vfx/actor_programs.h"

#include "engine/render/shader_registry.h"

namespace client::actor_programs {
namespace {

// Stands before every body, so a body must not declare these names again. A body cannot bring its
// own #version line either, as GLSL wants that ahead of all other code.
const char* COMMON = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
out vec4 frag_color;
)";

// A registry path and a body with main() and its own uniforms. The silhouette body samples 12
// neighbours 30 degrees apart and rounds the edge to thirds: 0.5 gives floor(2.0) / 3, about 0.67.
// In the palette body a grey of 0.5 lies between 0.375 and 0.625 and takes c_body.
struct Source {
  const char* path;
  const char* body;
};

// The elemental sheet is drawn in four grey levels (shadow, body, light,
// core, darkest first); the palette replaces them.
const Source SOURCES[] = {
    {PALETTE_ELEM, R"(
uniform vec4 c_shadow; uniform vec4 c_body; uniform vec4 c_light; uniform vec4 c_core; uniform float flash;
void main() {
  vec4 t = texture(u_texture, v_uv);
  float g = t.r;
  vec3 c = g < 0.375 ? c_shadow.rgb : g < 0.625 ? c_body.rgb : g < 0.875 ? c_light.rgb : c_core.rgb;
  c = mix(c, vec3(1.0), clamp(flash, 0.0, 1.0) * 0.6);
  frag_color = vec4(c, t.a) * v_color;
})"},
    {SILHOUETTE, R"(
uniform vec4 col_core; uniform vec4 col_edge; uniform float radius; uniform float rise; uniform float alpha;
uniform float speed; uniform float fade;
void main() {
  vec2 px = 1.0 / vec2(textureSize(u_texture, 0));
  float inside = texture(u_texture, v_uv).a;
  float near = 0.0;
  float r = max(radius, 1.0);
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * 0.5235988;
    vec2 o = vec2(cos(a), sin(a)) * r * px;
    near = max(near, texture(u_texture, v_uv + o).a);
    // Flames lick upward: the edge also reads from below.
    float up = rise * (0.5 + 0.5 * sin(u_time * speed + v_uv.x * 40.0)) * 0.25;
    near = max(near, texture(u_texture, v_uv + vec2(o.x, o.y + up * px.y)).a * 0.8);
  }
  float edge = clamp(near - inside, 0.0, 1.0);
  float a = floor(edge * 3.0 + 0.5) / 3.0;
  vec3 c = mix(col_edge.rgb, col_core.rgb, step(0.6, near) * (1.0 - inside) * 0.6);
  // The render target is drawn premultiplied: so is this.
  vec4 o = vec4(c, a * alpha * clamp(fade, 0.0, 1.0)) * v_color;
  frag_color = vec4(o.rgb * o.a, o.a);
})"},
    {LEVELUP_FLASH, R"(
uniform float flash_intensity;
void main() {
  vec4 t = texture(u_texture, v_uv);
  frag_color = vec4(mix(t.rgb, vec3(1.0, 0.97, 0.8), clamp(flash_intensity, 0.0, 1.0)), t.a) * v_color;
})"},
    {LEVELUP_RING, R"(
uniform float progress;
void main() {
  vec2 p = v_uv * 2.0 - 1.0;
  float r = length(p);
  float rad = 0.1 + 0.85 * progress;
  float w = 0.12 * (1.0 - progress) + 0.03;
  float a = smoothstep(w, 0.0, abs(r - rad)) * (1.0 - progress);
  frag_color = vec4(vec3(1.0, 0.86, 0.4), a) * v_color;
})"},
    {LEVELUP_VIGNETTE, R"(
uniform float intensity;
void main() {
  vec2 p = v_uv * 2.0 - 1.0;
  float d = clamp(length(p) / 1.41421, 0.0, 1.0);
  float a = smoothstep(0.35, 1.0, d) * intensity;
  frag_color = vec4(vec3(0.957, 0.816, 0.247), a) * v_color;
})"},
};

}  // namespace

void ensure() {
  auto& registry = engine::ShaderRegistry::shared();
  // A path already registered is left as it is, so repeated calls add nothing and the first
  // program under a path stays.
  for (const Source& s : SOURCES)
    if (!registry.has(s.path)) registry.add(s.path, std::string(COMMON) + s.body);
}

// Names come in table order; calling this registers nothing.
std::vector<std::string> paths() {
  std::vector<std::string> out;
  for (const Source& s : SOURCES) out.emplace_back(s.path);
  return out;
}

}  // namespace client::actor_programs
