#include "client/ui_kit/staff_tag.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture_cache.h"

namespace client {
namespace {

// The name's own glyphs in the level's colour, with a glow band sweeping
// along them (mode 0 a calm band, 1 a brighter pulse, 2 a pulse edged by the
// halo colour); still when not animated. The label draws its fill white and
// its outline black, so the vertex colour keeps the outline dark.
const char* STAFF_NAME_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform int mode;
uniform vec4 base_color;
uniform vec4 glow_color;
uniform vec4 halo_color;
uniform float speed;
uniform float intensity;
uniform float animated;
out vec4 frag_color;
void main() {
  float a = texture(u_texture, v_uv).a * v_color.a;
  float band = animated > 0.5 ? 0.5 + 0.5 * sin(u_time * speed * 4.0 - gl_FragCoord.x * 0.08) : 0.0;
  float glow = clamp(band * intensity * (1.0 + float(mode) * 0.5), 0.0, 1.0);
  vec3 c = mix(base_color.rgb, glow_color.rgb, glow);
  if (mode == 2) c = mix(c, halo_color.rgb, 0.15 * (1.0 - band));
  frag_color = vec4(c * v_color.rgb, a);
}
)";

}  // namespace

int StaffTags::clamp_tag(int level) { return std::clamp(level, 0, 3); }

std::string StaffTags::hex(int level) {
  const std::string html = color(level).to_html(false);
  return html;
}

std::shared_ptr<engine::Texture> StaffTags::icon(int level) {
  const auto& l = LEVELS[size_t(clamp_tag(level))];
  if (l.icon.empty()) return nullptr;
  return engine::texture_cache().get(engine::format(ICON_PATH, {std::string(l.icon)}), engine::TextureFilter::Nearest);
}

std::shared_ptr<engine::Material> StaffTags::material(int level) {
  level = clamp_tag(level);
  if (level == 0) return nullptr;
  auto& slot = _materials[size_t(level)];
  if (slot) return slot;
  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(SHADER)) shaders.add(SHADER, STAFF_NAME_FRAGMENT);
  const StaffLevel& l = LEVELS[size_t(level)];
  slot = engine::Material::make(SHADER);
  slot->set_uniform("mode", level - 1);
  slot->set_uniform("base_color", l.base);
  slot->set_uniform("glow_color", l.glow);
  slot->set_uniform("halo_color", l.halo);
  slot->set_uniform("speed", l.speed);
  slot->set_uniform("intensity", l.intensity);
  slot->set_uniform("animated", _animated ? 1.0f : 0.0f);
  return slot;
}

void StaffTags::set_animated(bool on) {
  _animated = on;
  for (auto& m : _materials)
    if (m) m->set_uniform("animated", on ? 1.0f : 0.0f);
}

}  // namespace client
