#include "client/world/environment/environment_programs.h"

#include "engine/render/shader_registry.h"

namespace client::weather {

namespace {

// The sway moves samples sideways by at most one texel, rippling up the
// picture with the screen row, so a leaf never reads a neighbour's art in
// the atlas. At zero wind and no rift it is the plain draw, texel for texel.
const char* WIND_FOLIAGE = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform float wind_strength;
uniform float wind_speed;
uniform float wind_gust_strength;
uniform float rift_distortion;
out vec4 frag_color;
void main() {
  vec2 texel = 1.0 / vec2(textureSize(u_texture, 0));
  float row = gl_FragCoord.y;
  float wave = sin(u_time * wind_speed + row * 0.21) + wind_gust_strength * sin(u_time * wind_speed * 0.37 + row * 0.05);
  float push = clamp(wind_strength * 0.5 * wave + rift_distortion * sin(u_time * 9.0 + row * 0.6), -1.0, 1.0);
  vec2 uv = v_uv + vec2(floor(push + 0.5) * texel.x, 0.0);
  frag_color = texture(u_texture, uv) * v_color;
}
)";

// The frame drawn so far, sampled through wind-blown bands along `wind_dir`
// and pulled toward violet at the edges; its strength is
// `distortion_intensity` (0 leaves the frame as it was). The bands run on
// the weather's own clock (`wind_time`), so a picture depends on how long
// the rift has pulled, not on how long the program has run.
const char* RIFT_DISTORTION = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D screen;
uniform float has_screen;
uniform vec2 u_screen_size;
uniform float wind_time;
uniform float distortion_intensity;
uniform float wind_time_scale;
uniform vec2 wind_dir;
out vec4 frag_color;
void main() {
  vec2 uv = gl_FragCoord.xy / u_screen_size;
  float k = clamp(distortion_intensity, 0.0, 1.0);
  vec2 dir = length(wind_dir) > 0.0 ? normalize(wind_dir) : vec2(1.0, 0.0);
  vec2 across = vec2(-dir.y, dir.x);
  // Coarse bands, 8 px tall, so the distortion keeps the pixel-art grid.
  float band = floor(dot(gl_FragCoord.xy, across) / 8.0);
  float phase = wind_time * wind_time_scale * 0.9 + band * 0.7;
  float shift = (sin(phase) + 0.5 * sin(phase * 2.3 + 1.7)) * 10.0 * k;
  vec2 moved = uv + dir * floor(shift) / u_screen_size;
  vec3 c = has_screen > 0.5 ? texture(screen, moved).rgb : vec3(0.0);
  float edge = smoothstep(0.35, 0.75, length(v_uv - vec2(0.5)));
  vec3 violet = vec3(0.70, 0.50, 0.85);
  c = mix(c, c * violet + violet * 0.15, edge * k * 0.8);
  frag_color = vec4(c, has_screen > 0.5 ? 1.0 : 0.0);
}
)";

}  // namespace

const char* wind_foliage_fragment() { return WIND_FOLIAGE; }
const char* rift_distortion_fragment() { return RIFT_DISTORTION; }

void register_environment_programs() {
  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(WIND_FOLIAGE_SHADER)) shaders.add(WIND_FOLIAGE_SHADER, WIND_FOLIAGE);
  if (!shaders.has(RIFT_DISTORTION_SHADER)) shaders.add(RIFT_DISTORTION_SHADER, RIFT_DISTORTION);
}

}  // namespace client::weather
