#include "client/windows/rift/rift_programs.h"

#include "engine/render/shader_registry.h"

namespace client::rift_programs {
namespace {

// A quad around the portal, uv 0..1. `open_ratio` grows the swirl from a
// crack to a full gate; the colour comes in as the vertex colour. No
// implicit int -> float in GLSL ES: literals keep their decimal points.
const char* PORTAL_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform float u_time;
uniform float open_ratio;
out vec4 frag_color;
void main() {
  // In portal radii: the quad reaches 1.15 of them, room for the glow.
  vec2 p = (v_uv * 2.0 - 1.0) * 1.15;
  float r = length(p);
  float open = clamp(open_ratio, 0.0, 1.0);
  float size = 0.25 + 0.75 * open;
  float q = r / size;
  if (r > 1.14) { discard; }
  float ang = atan(p.y, p.x);
  // Three arms turning inwards, faster near the eye.
  float swirl = sin(ang * 3.0 + q * 9.0 - u_time * (2.0 + 2.0 * open));
  float arms = smoothstep(0.2, 0.9, swirl) * (1.0 - smoothstep(0.55, 1.0, q));
  float rim = 1.0 - smoothstep(0.0, 0.12, abs(q - 1.0));
  float glow = (1.0 - smoothstep(0.95, 1.12, q)) * (0.18 * open + 0.05);
  float eye = 1.0 - smoothstep(0.0, 0.6, q);
  vec3 dark = vec3(0.05, 0.0, 0.08);
  vec3 c = mix(dark, v_color.rgb, max(arms, rim));
  c = mix(c, vec3(1.0, 0.9, 1.0), eye * eye * 0.35 * open);
  float a = max(max(rim * 0.9, arms * 0.8), max(glow, (0.55 + 0.3 * open) * step(q, 0.8)));
  frag_color = vec4(c, a * v_color.a);
}
)";

// The whole screen while inside: the picture behind loses its colour towards
// violet and breathes slowly, darker at the edges. The rect's alpha is how
// far the shift has faded in.
const char* SHIFT_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D screen;
uniform float has_screen;
uniform vec2 u_screen_size;
uniform float u_time;
out vec4 frag_color;
void main() {
  vec2 uv = gl_FragCoord.xy / max(u_screen_size, vec2(1.0));
  float k = clamp(v_color.a / 0.35, 0.0, 1.0);
  vec2 d = uv - 0.5;
  float wave = sin(u_time * 1.3 + d.y * 12.0) * 0.002 * k;
  vec3 c = has_screen > 0.5 ? texture(screen, uv + vec2(wave, 0.0)).rgb : vec3(0.0);
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  vec3 violet = vec3(0.55 * y + 0.08, 0.35 * y, 0.75 * y + 0.12);
  float edge = smoothstep(0.25, 0.75, length(d * vec2(1.2, 1.0)));
  vec3 shifted = mix(violet, v_color.rgb * 0.4, edge * 0.6);
  frag_color = vec4(mix(c, shifted, 0.85 * k), 1.0);
}
)";

}  // namespace

void ensure() {
  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(PORTAL)) shaders.add(PORTAL, PORTAL_FRAGMENT);
  if (!shaders.has(SHIFT)) shaders.add(SHIFT, SHIFT_FRAGMENT);
}

std::vector<std::string> paths() { return {PORTAL, SHIFT}; }

}  // namespace client::rift_programs
