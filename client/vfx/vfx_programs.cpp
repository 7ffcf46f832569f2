/*
 * Supplies the fragment shader sources of the visual effects and puts them in the shared shader
 * registry. Each table entry pairs a registry path with a GLSL body, and registration glues one
 * common preamble in front of it. Most bodies work alike: they snap the quad's coordinates to a
 * coarse cell grid for a pixel look, cut shapes out of it with step functions, blend two or more
 * colours by which shape a cell falls in, and hand the result to the preamble's emit function.
 * Animation comes from uniforms such as progress, u_time and grow, so no state is kept between
 * frames.
 */
#include "client/vfx/vfx_programs.h"

#include <utility>

#include "client/vfx/vfx_shaders.h"
#include "engine/render/shader_registry.h"

namespace client::vfx_programs {
namespace {

// Shared by every program. No implicit int -> float in GLSL ES: literals
// keep their decimal points.
const char* COMMON = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform float fade;
uniform float seed;
out vec4 frag_color;
const float PI = 3.14159265;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7)) + seed * 17.13) * 43758.5453); }
float hash1(float x) { return fract(sin(x * 91.37 + seed * 7.31) * 43758.5453); }
vec2 cell(vec2 uv, vec2 n) { n = max(n, vec2(1.0)); return (floor(uv * n) + 0.5) / n; }
// The quad as -1..1 on the cell grid, y up.
vec2 grid_p(float n) { vec2 c = cell(v_uv, vec2(n)); return vec2(c.x * 2.0 - 1.0, 1.0 - c.y * 2.0); }
void emit(vec3 c, float a) { frag_color = vec4(c, clamp(a, 0.0, 1.0) * clamp(fade, 0.0, 1.0)) * v_color; }
)";

// A body is the second half of a shader. It must declare its own uniforms and define main, and
// must not declare again what COMMON holds, such as v_uv, u_texture, u_time, fade, seed or PI.
// Calling emit clamps alpha and applies fade and the vertex colour. A body that writes frag_color
// itself has to do this on its own: the shock and arrow bodies multiply by fade, while the meteor,
// sanctuary and projectile body ones do not read it. Uniform names are looked up by text, so
// renaming one here means renaming it wherever it is set.
struct Source {
  const char* path;
  const char* body;
};

// Sizes are in quad units, where the edge is 1 from the centre. The ring at progress 0.5 and
// thickness 0.2 covers radius 0.4 to 0.5; mode 1 also fills its inside, and mode 2 keeps a wedge
// of 0.7 rad either side of +x. The arc and blade wrap their angle difference into -PI..PI, so an
// arc may cross the seam: direction 3 and angle -3 differ by 0.28, not -6. Bolt segments hash
// shared end points, which joins them. The cuts and claw loops stop at 8 and 6, whatever count is
// asked. The max calls mostly keep divisors above zero.
const Source SOURCES[] = {
    {vfx_shaders::GLOW, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float pixels; uniform float flicker; uniform float energy;
void main() {
  vec2 p = grid_p(max(pixels, 4.0));
  float r = length(p);
  float f = 1.0 - flicker * 0.4 * hash(vec2(floor(u_time * 12.0), 0.0));
  float core = smoothstep(0.5, 0.1, r);
  float halo = max(0.0, 1.0 - r);
  float a = (halo * 0.8 + core) * energy * f;
  a = floor(a * 4.0 + 0.5) / 4.0;
  emit(mix(color_a.rgb, color_b.rgb, core), a * color_a.a);
})"},
    {vfx_shaders::RING, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float mode; uniform float thickness; uniform float pixels;
uniform float noise_amt; uniform float progress;
void main() {
  vec2 p = grid_p(max(pixels, 8.0));
  float r = length(p);
  float rad = max(progress, 0.02);
  float th = max(thickness, 0.02) * rad;
  float n = noise_amt * (hash(floor((p + 1.0) * 6.0)) - 0.5) * 0.3;
  float d = abs(r + n - rad + th * 0.5);
  float a = step(d, th * 0.5);
  float hot = step(d, th * 0.18);
  if (mode > 0.5 && mode < 1.5) { a = max(a, step(r, rad) * 0.45); }
  if (mode > 1.5 && mode < 2.5) { a *= step(abs(atan(p.y, p.x)), 0.7); }
  emit(mix(color_a.rgb, color_b.rgb, hot), a * mix(color_a.a, color_b.a, hot));
})"},
    {vfx_shaders::ARC, R"(
uniform float dir; uniform float half_arc; uniform float width; uniform vec4 color_a; uniform vec4 color_b;
uniform float pixels; uniform float progress;
void main() {
  vec2 p = grid_p(max(pixels, 8.0));
  p.y = -p.y;
  float r = length(p) / 0.85;
  float ang = atan(p.y, p.x) - dir;
  ang = mod(ang + PI, 2.0 * PI) - PI;
  float sweep = -half_arc + 2.0 * half_arc * progress;
  float inside = step(-half_arc, ang) * step(ang, sweep);
  float band = step(1.0 - width, r) * step(r, 1.0);
  float edge = step(1.0 - width * 0.35, r) * step(r, 1.0);
  float tail = clamp((ang + half_arc) / max(sweep + half_arc, 0.001), 0.0, 1.0);
  emit(mix(color_a.rgb, color_b.rgb, edge), inside * band * (0.35 + 0.65 * tail));
})"},
    {vfx_shaders::BEAM, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float px_x; uniform float px_y; uniform float width;
uniform float jag; uniform float grow;
void main() {
  vec2 c = cell(v_uv, vec2(max(px_x, 2.0), max(px_y, 2.0)));
  float x = c.x;
  float y = c.y * 2.0 - 1.0;
  float off = jag * (hash(vec2(floor(x * px_x * 0.5), 1.0)) - 0.5) * 0.8;
  float d = abs(y - off);
  float a = step(x, grow) * step(d, width);
  float core = step(d, width * 0.35);
  emit(mix(color_a.rgb, color_b.rgb, core), a);
})"},
    {vfx_shaders::PILLAR, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float px; uniform float scroll;
void main() {
  vec2 c = cell(v_uv, vec2(max(px, 4.0), max(px, 4.0) * 3.0));
  float x = abs(c.x * 2.0 - 1.0);
  float band = step(x, 0.8 - 0.4 * c.y * 0.0);
  float stripes = step(0.5, fract(c.y * 6.0 + scroll * 3.0));
  float core = step(x, 0.3);
  float a = band * (0.5 + 0.5 * stripes) * (0.4 + 0.6 * c.y);
  emit(mix(color_a.rgb, color_b.rgb, core), a);
})"},
    {vfx_shaders::SHOCK, R"(
uniform float strength; uniform float progress; uniform sampler2D screen; uniform float has_screen;
uniform vec2 u_screen_size;
void main() {
  vec2 p = grid_p(48.0);
  float r = length(p);
  float d = r - progress;
  float w = 0.18;
  float wave = (1.0 - smoothstep(0.0, w, abs(d))) * step(r, 1.0);
  vec2 sc = gl_FragCoord.xy / max(u_screen_size, vec2(1.0));
  vec2 dirv = r > 0.001 ? p / r : vec2(0.0);
  vec3 behind = texture(screen, sc - dirv * strength * wave * 2.0).rgb;
  float ring = step(abs(d), 0.04) * step(r, 1.0);
  // The bent picture replaces what lies beneath (a blend would only grey it).
  float a = has_screen > 0.5 ? step(0.05, wave) : ring * 0.5;
  frag_color = vec4(mix(behind, vec3(1.0), ring * 0.25), a * clamp(fade, 0.0, 1.0)) * v_color;
})"},
    {vfx_shaders::BOLT, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float amp; uniform float grow;
void main() {
  vec2 c = cell(v_uv, vec2(40.0, 16.0));
  float x = c.x;
  float y = c.y * 2.0 - 1.0;
  float seg = floor(x * 8.0);
  float t = fract(x * 8.0);
  float a0 = (hash1(seg) - 0.5) * 2.0 * amp * 2.0;
  float a1 = (hash1(seg + 1.0) - 0.5) * 2.0 * amp * 2.0;
  if (seg < 0.5) a0 = 0.0;
  if (seg > 6.5) a1 = 0.0;
  float path = mix(a0, a1, t);
  float d = abs(y - path);
  float a = step(x, grow) * step(d, 0.22);
  float core = step(d, 0.08);
  emit(mix(color_a.rgb, color_b.rgb, core), a);
})"},
    {vfx_shaders::CUTS, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float count; uniform float spread; uniform float progress;
void main() {
  vec2 p = grid_p(40.0);
  float a = 0.0; float core = 0.0;
  for (int i = 0; i < 8; i++) {
    if (float(i) >= count) break;
    float fi = float(i);
    float ang = (hash1(fi) - 0.5) * PI * spread + PI * 0.25;
    vec2 d = vec2(cos(ang), sin(ang));
    vec2 n = vec2(-d.y, d.x);
    vec2 o = n * (hash1(fi + 11.0) - 0.5) * 0.9;
    float along = dot(p - o, d);
    float across = abs(dot(p - o, n));
    float len = 0.85 * clamp(progress * 1.3 - fi * 0.08, 0.0, 1.0);
    float on = step(abs(along), len) * step(across, 0.06 * (1.0 - abs(along) / max(len, 0.01)) + 0.02);
    a = max(a, on);
    core = max(core, on * step(across, 0.025));
  }
  emit(mix(color_a.rgb, color_b.rgb, core), a);
})"},
    {vfx_shaders::SMEAR, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float curve; uniform float progress;
void main() {
  vec2 c = cell(v_uv, vec2(36.0, 10.0));
  float x = c.x;
  float y = c.y * 2.0 - 1.0 + curve * (x - 0.5) * (x - 0.5) * 4.0 - curve;
  float head = progress;
  float w = (1.0 - abs(x - head * 0.8 - 0.1) * 1.6) ;
  float a = step(abs(y), max(w, 0.0)) * step(x, head + 0.1);
  float core = step(abs(y), max(w, 0.0) * 0.35);
  emit(mix(color_a.rgb, color_b.rgb, core), a * (0.5 + 0.5 * x));
})"},
    {vfx_shaders::RAYS, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float n; uniform float progress;
void main() {
  vec2 p = grid_p(64.0);
  float r = length(p);
  float ang = atan(p.y, p.x);
  float k = floor((ang + PI) / (2.0 * PI) * max(n, 1.0));
  float len = 0.35 + 0.65 * hash1(k);
  float mid = (k + 0.5) / max(n, 1.0) * 2.0 * PI - PI;
  float thin = abs(ang - mid) * r;
  float reach = len * progress;
  float a = step(thin, 0.035) * step(r, reach) * step(0.12, r);
  float core = step(r, 0.18) * step(0.001, progress);
  emit(mix(color_a.rgb, color_b.rgb, max(core, 1.0 - r)), max(a * (1.0 - r * 0.6), core));
})"},
    {vfx_shaders::BLADE, R"(
uniform float dir; uniform float span; uniform float thickness; uniform float radius; uniform float trail;
uniform float flip; uniform vec4 color_a; uniform vec4 color_b; uniform float progress;
void main() {
  vec2 p = grid_p(48.0);
  p.y = -p.y;
  float r = length(p);
  float ang = atan(p.y, p.x) - dir;
  ang = mod(ang + PI, 2.0 * PI) - PI;
  ang *= (flip < 0.0 ? -1.0 : 1.0);
  float head = -span * 0.5 + span * progress;
  float behind = head - ang;
  float on = step(0.0, behind) * step(behind, span * trail) * step(-span * 0.5, ang);
  float outer = radius;
  float inner = radius * (1.0 - thickness * (1.0 - behind / max(span * trail, 0.001)));
  float band = step(inner, r) * step(r, outer);
  float edge = step(outer - 0.06, r) * band;
  emit(mix(color_a.rgb, color_b.rgb, edge), on * band);
})"},
    {vfx_shaders::THRUST, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float body; uniform float progress;
void main() {
  vec2 c = cell(v_uv, vec2(36.0, 8.0));
  float x = c.x; float y = abs(c.y * 2.0 - 1.0);
  float tip = progress;
  float w = x < tip * body ? 0.55 : 0.55 * (1.0 - (x - tip * body) / max(tip * (1.0 - body), 0.01));
  float a = step(x, tip) * step(y, max(w, 0.0)) * (0.4 + 0.6 * x);
  emit(mix(color_a.rgb, color_b.rgb, step(y, 0.2)), a);
})"},
    {vfx_shaders::CLAW, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float claws; uniform float angle; uniform float progress;
void main() {
  vec2 p = grid_p(44.0);
  vec2 d = vec2(cos(angle), -sin(angle));
  vec2 nrm = vec2(-d.y, d.x);
  float a = 0.0; float core = 0.0;
  float cnt = max(claws, 1.0);
  for (int i = 0; i < 6; i++) {
    if (float(i) >= cnt) break;
    float o = (float(i) - (cnt - 1.0) * 0.5) * 0.34;
    float along = dot(p, d) + 0.85;
    float across = abs(dot(p, nrm) - o - 0.12 * sin(along * 2.0));
    float len = 1.7 * progress;
    float t = along / 1.7;
    float w = 0.09 * sin(clamp(t, 0.0, 1.0) * PI);
    float on = step(0.0, along) * step(along, len) * step(across, w);
    a = max(a, on);
    core = max(core, on * step(across, w * 0.4));
  }
  emit(mix(color_a.rgb, color_b.rgb, core), a);
})"},
    {vfx_shaders::HALO, R"(
uniform float style; uniform vec4 color_a; uniform vec4 color_b; uniform float progress;
void main() {
  vec2 p = grid_p(40.0);
  float r = length(p);
  float rad = 0.3 + 0.6 * progress;
  float ring = step(abs(r - rad), 0.08);
  float glow = max(0.0, 1.0 - abs(r - rad) * 4.0) * 0.5;
  float spokes = style > 0.5 ? step(0.8, fract(atan(p.y, p.x) / (2.0 * PI) * 12.0 + u_time * 0.2)) * step(r, rad) * 0.5 : 0.0;
  emit(mix(color_a.rgb, color_b.rgb, ring), max(ring, max(glow, spokes)) * progress);
})"},
    {vfx_shaders::LIGHTCOL, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float progress;
void main() {
  vec2 c = cell(v_uv, vec2(20.0, 50.0));
  float x = abs(c.x * 2.0 - 1.0);
  float y = 1.0 - c.y;
  float h = progress;
  float w = 0.5 + 0.3 * sin(y * 12.0 - u_time * 6.0 + seed);
  float on = step(x, w) * step(y, h);
  float core = step(x, w * 0.35);
  float spark = step(0.93, hash(floor(vec2(c.x * 20.0, c.y * 50.0 + u_time * 20.0))));
  emit(mix(color_a.rgb, color_b.rgb, max(core, spark)), on * (0.35 + 0.65 * (1.0 - y)) + spark * on);
})"},
    {vfx_shaders::FISSURE, R"(
uniform vec4 color_glow; uniform vec4 color_hot; uniform vec4 color_dark; uniform float glow; uniform float branches;
uniform float progress;
void main() {
  vec2 p = grid_p(64.0);
  float r = length(p);
  float ang = atan(p.y, p.x);
  float nb = max(branches, 1.0);
  float k = floor((ang + PI) / (2.0 * PI) * nb);
  float mid = (k + 0.5) / nb * 2.0 * PI - PI + (hash1(k) - 0.5) * 0.5;
  float wig = (hash(floor(vec2(r * 10.0, k))) - 0.5) * 0.25;
  float d = abs(ang - mid - wig) * r;
  float reach = (0.5 + 0.5 * hash1(k + 3.0)) * progress;
  float crack = step(d, 0.045) * step(r, reach);
  float hot = step(d, 0.02) * crack;
  float lit = max(0.0, 1.0 - d * 8.0) * step(r, reach) * glow * 0.5;
  vec3 col = mix(color_dark.rgb, color_glow.rgb, crack);
  col = mix(col, color_hot.rgb, hot);
  emit(col, max(crack, lit));
})"},
    {vfx_shaders::SIGIL, R"(
uniform float style; uniform vec4 color_a; uniform vec4 color_b; uniform float spin; uniform float progress;
void main() {
  vec2 p = grid_p(64.0);
  float r = length(p);
  float ang = atan(p.y, p.x) + u_time * spin;
  float outer = step(abs(r - 0.9), 0.05);
  float inner = step(abs(r - 0.6), 0.035);
  float sides = style > 0.5 ? 6.0 : 5.0;
  float seg = PI / sides;
  float a2 = mod(ang, 2.0 * seg) - seg;
  float star = step(abs(r * cos(a2) - 0.6 * cos(seg)), 0.04) * step(r, 0.9);
  float tick = step(0.7, fract(ang / (2.0 * PI) * 24.0)) * step(abs(r - 0.75), 0.06);
  float shown = step(fract((ang) / (2.0 * PI) + 0.5), progress + 0.001);
  float a = max(max(outer, inner), max(star, tick)) * shown;
  emit(mix(color_a.rgb, color_b.rgb, outer + tick), a);
})"},
    {vfx_shaders::MARKER, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float progress;
void main() {
  vec2 p = grid_p(48.0);
  float r = length(p);
  float ring = step(abs(r - 0.88), 0.07);
  float pulse = step(abs(r - (1.0 - progress) * 0.85), 0.05) * step(r, 0.9);
  float cross = (step(abs(p.x), 0.05) + step(abs(p.y), 0.08)) * step(r, 0.3);
  float fill = step(r, 0.9) * 0.18;
  float hot = max(pulse, cross);
  emit(mix(color_a.rgb, color_b.rgb, hot), max(max(ring, hot), fill));
})"},
    {vfx_shaders::DECAL, R"(
uniform sampler2D runes; uniform sampler2D noise; uniform sampler2D streak;
uniform vec4 color_a; uniform vec4 color_b; uniform vec4 color_c; uniform float fill_amt; uniform float rune_amt;
uniform float spin_outer; uniform float spin_mid; uniform float spin_inner; uniform float t; uniform float intro;
vec2 turn(vec2 p, float a) { float c = cos(a), s = sin(a); return vec2(c * p.x - s * p.y, s * p.x + c * p.y); }
float band(vec2 p, float r0, float r1, float a) {
  vec2 q = turn(p, a);
  float r = length(q);
  float u = (atan(q.y, q.x) + PI) / (2.0 * PI);
  float v = clamp((r - r0) / (r1 - r0), 0.0, 1.0);
  return step(r0, r) * step(r, r1) * texture(runes, vec2(fract(u * 4.0), v)).a;
}
void main() {
  vec2 p = grid_p(64.0);
  float r = length(p);
  float grow = intro;
  if (r > grow) { frag_color = vec4(0.0); return; }
  float n = texture(noise, cell(v_uv, vec2(64.0)) + vec2(t * 0.02, 0.0)).r;
  float s = texture(streak, vec2(atan(p.y, p.x) / (2.0 * PI) + 0.5, r + t * 0.1)).r;
  float disc = fill_amt * (0.35 + 0.4 * n) * smoothstep(1.0, 0.6, r);
  float rings = band(p, 0.78, 0.95, t * spin_outer) + band(p, 0.52, 0.68, t * spin_mid) + band(p, 0.28, 0.42, t * spin_inner);
  float lines = step(abs(r - 0.97), 0.025) + step(abs(r - 0.72), 0.015);
  float rune = clamp(rings * rune_amt, 0.0, 1.0);
  vec3 col = mix(color_a.rgb, color_b.rgb, clamp(disc + s * 0.3, 0.0, 1.0));
  col = mix(col, color_c.rgb, max(rune, lines));
  emit(col, max(disc, max(rune, lines * 0.9)));
})"},
    {vfx_shaders::AURA, R"(
uniform float pattern; uniform vec4 color_a; uniform vec4 color_b; uniform float speed;
void main() {
  vec2 p = grid_p(48.0);
  float r = length(p);
  float w = step(abs(r - 0.8 - 0.06 * sin(atan(p.y, p.x) * (3.0 + pattern) + u_time * speed)), 0.07);
  emit(mix(color_a.rgb, color_b.rgb, w), w + 0.2 * step(r, 0.8));
})"},
    {vfx_shaders::ARROW, R"(
uniform vec4 glow; uniform float glow_amt; uniform float dissolve;
void main() {
  vec4 tex = texture(u_texture, v_uv);
  float gone = step(hash(floor(v_uv * 64.0)), dissolve);
  vec3 col = mix(tex.rgb, glow.rgb, glow_amt * 0.35);
  frag_color = vec4(col, tex.a * (1.0 - gone) * clamp(fade, 0.0, 1.0)) * v_color;
})"},
    {vfx_shaders::METEOR, R"(
uniform vec4 glow_color; uniform float glow_intensity;
void main() {
  vec4 tex = texture(u_texture, v_uv);
  float flick = 0.8 + 0.2 * step(0.5, fract(u_time * 10.0));
  vec3 col = tex.rgb + glow_color.rgb * glow_intensity * 0.15 * flick * tex.a;
  frag_color = vec4(min(col, vec3(1.0)), tex.a) * v_color;
})"},
    {vfx_shaders::SANCTUARY, R"(
uniform vec4 holy_color; uniform float pulse_speed;
void main() {
  vec4 tex = texture(u_texture, v_uv);
  float pulse = 0.75 + 0.25 * sin(u_time * pulse_speed);
  frag_color = vec4(mix(tex.rgb, holy_color.rgb, 0.5) * pulse + 0.1, tex.a) * v_color;
})"},
    {vfx_shaders::TRAIL, R"(
uniform vec4 core; uniform vec4 edge; uniform float speed;
void main() {
  vec2 c = cell(v_uv, vec2(24.0, 6.0));
  float across = abs(c.y * 2.0 - 1.0);
  float flow = step(0.35, fract(c.x * 5.0 - u_time * speed * 0.3 + seed));
  float inner = step(across, 0.35);
  vec3 col = mix(edge.rgb, core.rgb, inner);
  emit(col, c.x * (inner + (1.0 - inner) * flow * 0.7));
})"},
    {vfx_shaders::ORB, R"(
uniform float style; uniform vec4 color_dark; uniform vec4 color_mid; uniform vec4 color_light; uniform vec4 color_core;
uniform float va; uniform float vb; uniform float vc; uniform float vd;
void main() {
  vec2 p = grid_p(24.0);
  float r = length(p) / max(va, 0.1);
  float swirl = hash(floor((p + vec2(u_time * 0.5, 0.0)) * 6.0)) * vb;
  float body = step(r, 0.55 + swirl * 0.3);
  float mid = step(r, 0.4);
  float core = step(r, 0.2 + vc * 0.1);
  vec3 col = mix(color_dark.rgb, color_mid.rgb, body);
  col = mix(col, color_light.rgb, mid);
  col = mix(col, color_core.rgb, core);
  float halo = step(r, 0.8) * 0.35 * (1.0 + vd);
  emit(col, max(body, halo));
})"},
    {FLAME, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform vec4 color_c; uniform float pixels;
// The head sits at x 0.72 of the quad (the body's centre); the flame trails back from it.
void main() {
  vec2 c = cell(v_uv, vec2(max(pixels, 8.0), max(pixels, 8.0) * 0.625));
  float x = c.x; float y = abs(c.y * 2.0 - 1.0);
  float t = clamp(x / 0.72, 0.0, 1.0);
  float flick = hash(floor(vec2(x * pixels, u_time * 14.0))) * 0.2;
  float w = pow(t, 1.5) * (0.55 - flick) * step(x, 0.76);
  float on = step(y, w);
  float mid = step(y, w * 0.55) * step(0.5, t);
  float hot = step(y, w * 0.25) * step(0.8, t);
  vec3 col = mix(color_a.rgb, color_b.rgb, mid);
  col = mix(col, color_c.rgb, hot);
  emit(col, on * t * 0.9);
})"},
    {PROJECTILE_GLOW, R"(
uniform vec4 color_a; uniform vec4 color_b; uniform float style;
void main() {
  vec2 p = grid_p(24.0);
  float r = length(p);
  float wob = 0.08 * sin(atan(p.y, p.x) * (2.0 + style) + u_time * 8.0 + seed);
  float a = max(0.0, 1.0 - (r + wob)) ;
  a = floor(a * 4.0 + 0.5) / 4.0;
  emit(mix(color_a.rgb, color_b.rgb, step(0.6, a)), a * 0.8);
})"},
    {PROJECTILE_BODY, R"(
uniform float style; uniform vec4 glow;
void main() {
  vec4 tex = texture(u_texture, v_uv);
  float shimmer = step(0.5, fract(u_time * (4.0 + style) + seed));
  vec3 col = mix(tex.rgb, glow.rgb, 0.15 + 0.1 * shimmer);
  frag_color = vec4(col, tex.a) * v_color;
})"},
};

}  // namespace

// Asks the registry about each path first, so calling this again adds nothing, and a source
// already registered under a path stays in place instead of being replaced by the one in the
// table. COMMON must come before the body because GLSL needs its functions and uniforms declared
// ahead of their use. The joined text is a new string for each entry, so the table's literals stay
// as they are.
void ensure() {
  auto& registry = engine::ShaderRegistry::shared();
  for (const Source& s : SOURCES)
    if (!registry.has(s.path)) registry.add(s.path, std::string(COMMON) + s.body);
}

// Reads the table rather than the registry, so the list is complete even before ensure has run,
// and it follows the table's order. The strings are copies that the caller owns.
std::vector<std::string> paths() {
  std::vector<std::string> out;
  for (const Source& s : SOURCES) out.emplace_back(s.path);
  return out;
}

}  // namespace client::vfx_programs
