#include "client/windows/skills/skill_icon_frame.h"

#include <cmath>
#include <numbers>

#include "client/tokens/palette.h"
#include "client/windows/skills/skill_icons.h"
#include "client/windows/skills/skill_records.h"
#include "engine/core/format.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace client {

using engine::Color;
using engine::Rect2;
using engine::Vector2;

namespace {

constexpr const char* GRAY_FRAGMENT = R"(in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  frag_color = vec4(vec3(g * 0.8), c.a);
}
)";

// State of the tree: made on first use, shared by every frame.
struct GrayMaterial {
  std::shared_ptr<engine::Material> material;
};

// The rectangle shrunk by `inset`, its corners cut by `cut`.
std::vector<Vector2> outline(Vector2 size, float inset, float cut) {
  const float x0 = inset, y0 = inset, x1 = size.x - inset, y1 = size.y - inset;
  if (cut <= 0) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  return {{x0 + cut, y0}, {x1 - cut, y0}, {x1, y0 + cut}, {x1, y1 - cut}, {x1 - cut, y1},
          {x0 + cut, y1}, {x0, y1 - cut}, {x0, y0 + cut}, {x0 + cut, y0}};
}

// The same without its closing point, for a filled shape.
std::vector<Vector2> area(Vector2 size, float inset, float cut) {
  auto pts = outline(size, inset, cut);
  pts.pop_back();
  return pts;
}

}  // namespace

FrameLook frame_look(const FrameInput& in) {
  FrameLook l;
  const bool passive = in.kind == "passive", ultimate = in.kind == "ultimate";
  const bool blocked = in.state == "blocked", available = in.state == "available";
  l.cut = passive ? SkillIconFrame::CUT : 0;
  l.edge = Palette::element_color(in.element);
  if (blocked)
    l.edge = Palette::TEXT_FAINT;
  else if (in.learned_gold && in.state == "learned")
    l.edge = in.rank_max ? Palette::GOLD_BRIGHT : Palette::GOLD;
  l.grey_icon = blocked;
  if (passive) l.corners = Palette::BG_DEEPEST;
  if (blocked) l.blocked_veil = Color(0, 0, 0, 0.45f);
  if (in.no_mana) l.mana_tint = Palette::MP_BLUE.with_alpha(0.4f);
  if (ultimate && in.glow > 0) l.glow_outline = l.edge.with_alpha(0.65f * in.glow);
  l.outer = Color(0, 0, 0, 0.9f);
  if (available) l.outer = Palette::GOLD_BRIGHT;
  if (in.selected) l.outer = Palette::TEXT;
  l.inner = l.edge;
  if (ultimate) {
    l.ultimate_line = blocked ? Palette::STONE : Palette::GOLD;
    l.studs = blocked ? Palette::TEXT_FAINT : Palette::GOLD_BRIGHT;
  }
  if (!in.rank_text.empty()) {
    FrameLook::Seal s;
    const float w = in.seal_text_width;
    s.box = Rect2(in.size.x - w - 3, in.size.y - 12, w + 6, 16);
    s.border = in.rank_max ? Palette::GOLD_BRIGHT : Palette::GOLD_DARK;
    s.text = (in.rank_max || available) ? Palette::GOLD_BRIGHT : blocked ? Palette::TEXT_DIM : Palette::TEXT;
    s.text_at = s.box.position + Vector2(3, 13);
    l.seal = s;
  }
  return l;
}

SkillIconFrame::SkillIconFrame() : engine::Control("IconFrame") { set_mouse_filter(engine::MouseFilter::Ignore); }

std::string SkillIconFrame::kind_of(std::string_view id, std::string_view type, double cooldown_ms) {
  if (engine::to_lower_ascii(type) == "passive") return "passive";
  for (std::string_view end : {"_ultimate", "_ascended", "_awakened"})
    if (engine::ends_with(id, end)) return "ultimate";
  return cooldown_ms >= 60000 ? "ultimate" : "active";
}

std::string SkillIconFrame::seal_text(const SkillTreeEntry& s, const std::string& state) {
  if (state == "blocked") return engine::format("Nv%d", {s.required_level});
  if (s.max_rank <= 1) return "";
  if (state == "available") return engine::format("0/%d", {s.max_rank});
  return engine::format("%d/%d", {s.rank, s.max_rank});
}

std::shared_ptr<engine::Material> SkillIconFrame::gray_material() {
  auto& slot = engine::services::state<GrayMaterial>().material;
  if (slot) return slot;
  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(GRAY_SHADER)) shaders.add(GRAY_SHADER, GRAY_FRAGMENT);
  slot = engine::Material::make(GRAY_SHADER);
  return slot;
}

void SkillIconFrame::setup(const SkillTreeEntry& s, const std::string& state) {
  set_icon(SkillIcons::get_texture(s.id, s.icon));
  _in.rank_text = seal_text(s, state);
  _in.rank_max = s.learned && s.rank >= s.max_rank;
  set_look(s.element, kind_of(s.id, s.type, s.cooldown_ms), state);
}

void SkillIconFrame::set_look(std::string element, std::string kind, std::string state) {
  _in.element = std::move(element);
  _in.kind = std::move(kind);
  _in.state = std::move(state);
  if (is_inside_tree()) _restart_glow();
  queue_redraw();
}

void SkillIconFrame::set_no_mana(bool on) {
  if (_in.no_mana == on) return;
  _in.no_mana = on;
  queue_redraw();
}

void SkillIconFrame::set_icon(std::shared_ptr<engine::Texture> icon) {
  _icon = std::move(icon);
  queue_redraw();
}

void SkillIconFrame::set_selected(bool on) {
  _in.selected = on;
  queue_redraw();
}

void SkillIconFrame::clear_rank_text() {
  _in.rank_text.clear();
  queue_redraw();
}

void SkillIconFrame::set_glow(float g) {
  _in.glow = g;
  queue_redraw();
}

void SkillIconFrame::_enter_tree() { _restart_glow(); }

void SkillIconFrame::_restart_glow() {
  _glow_t = 0;
  _in.glow = 0;
  _glow_on = _in.kind == "ultimate" && _in.state != "blocked";
  set_process(_glow_on);
}

void SkillIconFrame::_process(double dt) {
  if (!_glow_on) return;
  // Up over 0.8 s and down over 0.8 s, eased on a sine curve, for ever.
  _glow_t = std::fmod(_glow_t + dt, 2 * GLOW_HALF_S);
  const double phase = _glow_t < GLOW_HALF_S ? _glow_t / GLOW_HALF_S : 2 - _glow_t / GLOW_HALF_S;
  set_glow(float(0.5 - 0.5 * std::cos(std::numbers::pi * phase)));
}

FrameLook SkillIconFrame::look() const {
  FrameInput in = _in;
  in.size = get_size();
  if (!in.rank_text.empty())
    if (auto font = get_theme_font("font", "Label")) in.seal_text_width = float(font->variant(14, 0)->string_width_utf8(in.rank_text));
  return frame_look(in);
}

void SkillIconFrame::paint(engine::DrawList& list, Vector2 at, const FrameLook& l, const FrameInput& in) {
  const Vector2 size = in.size;
  const auto shift = [at](std::vector<Vector2> pts) {
    for (Vector2& p : pts) p = p + at;
    return pts;
  };
  const float c = l.cut;
  if (l.corners) {
    const float k = c + 1;
    for (const auto& tri : {std::vector<Vector2>{{0, 0}, {k, 0}, {0, k}},
                            std::vector<Vector2>{{size.x, 0}, {size.x - k, 0}, {size.x, k}},
                            std::vector<Vector2>{{0, size.y}, {k, size.y}, {0, size.y - k}},
                            std::vector<Vector2>{{size.x, size.y}, {size.x - k, size.y}, {size.x, size.y - k}}})
      list.draw_colored_polygon(shift(tri), *l.corners);
  }
  if (l.blocked_veil) {
    list.draw_colored_polygon(shift(area(size, 2, c)), *l.blocked_veil);
    const Vector2 p = at + Vector2(size.x / 2, size.y * 0.42f);
    list.draw_arc(p + Vector2(0, -3), 5, std::numbers::pi_v<float>, 2 * std::numbers::pi_v<float>, 12,
                  Palette::TEXT_DIM, 2);
    list.draw_rect(Rect2(p.x - 7, p.y - 3, 14, 11), Palette::TEXT_DIM);
    list.draw_rect(Rect2(p.x - 1, p.y + 1, 2, 4), Palette::BG_DEEPEST);
  }
  if (l.mana_tint) list.draw_colored_polygon(shift(area(size, 2, c)), *l.mana_tint);
  if (l.glow_outline) list.draw_polyline(shift(outline(size, -2, 0)), *l.glow_outline, 2);
  list.draw_polyline(shift(outline(size, 1, c)), l.outer, 2);
  list.draw_polyline(shift(outline(size, 3, std::max(c - 1, 0.0f))), l.inner, 2);
  if (l.ultimate_line) {
    list.draw_polyline(shift(outline(size, 5, 0)), *l.ultimate_line, 2);
    for (Vector2 s : {Vector2(2, 2), Vector2(size.x - 6, 2), Vector2(2, size.y - 6), Vector2(size.x - 6, size.y - 6)})
      list.draw_rect(Rect2(at + s, {4, 4}), *l.studs);
  }
}

void SkillIconFrame::_draw(engine::DrawList& list) {
  const Vector2 size = get_size();
  const FrameLook l = look();
  if (_icon) {
    // The image fills the frame, aspect kept and centred.
    const Vector2 t = _icon->size();
    const float scale = t.x > 0 && t.y > 0 ? std::min(size.x / t.x, size.y / t.y) : 1;
    const Vector2 drawn = t * scale;
    if (l.grey_icon) list.set_material(gray_material());
    list.draw_texture_rect(_icon, Rect2((size - drawn) / 2, drawn));
    list.set_material(nullptr);
  }
  FrameInput in = _in;
  in.size = size;
  paint(list, {0, 0}, l, in);
  if (l.seal) {
    engine::FlatBox box;
    box.bg_color = Palette::BG_DEEPEST.with_alpha(0.92f);
    box.border_color = l.seal->border;
    box.border_left = box.border_top = box.border_right = box.border_bottom = 1;
    box.shadow_size = 0;
    list.draw_flat_box(l.seal->box, box);
    if (auto font = get_theme_font("font", "Label"))
      list.draw_text(font->variant(14, 0), l.seal->text_at, _in.rank_text, 14, l.seal->text);
  }
}

}  // namespace client
