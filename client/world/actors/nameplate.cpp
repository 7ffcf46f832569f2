/*
 * Draws a monster's health bar, shield strip and name, and remembers where the name went. The
 * setters store values and ask for a redraw only on a real change; _draw then places everything
 * from the stored values. As it draws, it records the name's box and whether there was a name at
 * all, and drawn_label_box hands these out, so its answer dates from the last draw.
 * set_drawn_label_hidden brings the verdict back, and the next draw leaves out the name but keeps
 * the bar.
 */
#include "client/world/actors/nameplate.h"

#include <algorithm>
#include <cmath>

#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/touch_font.h"
#include "client/world/ground/nameplate_style.h"
#include "engine/core/services.h"
#include "engine/core/utf8.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/text_fit.h"
#include "engine/ui/theme.h"

namespace client {

using engine::Color;
using engine::Vector2;

namespace {
bool near(float a, float b) { return std::abs(a - b) < 1e-4f; }
}  // namespace

Nameplate::Nameplate() : Node2D("Nameplate") {
  set_z_index(20);
  set_texture_filter(engine::TextureFilter::Nearest);
  add_to_group(world_labels::GROUP);
}

bool Nameplate::drawn_label_box(size_t, engine::Rect2& out, world_labels::Rank& rank) const {
  if (!_name_drawn) return false;
  out = _name_box;
  rank = _focus ? world_labels::Rank::Focus : world_labels::Rank::Monster;
  return true;
}

void Nameplate::set_drawn_label_hidden(size_t, bool hidden) {
  if (hidden == _crowded) return;
  _crowded = hidden;
  queue_redraw();
}

void Nameplate::setup(const std::string& t, Color name, Color fill) {
  text = t;
  name_color = name;
  fill_color = fill;
  queue_redraw();
}

void Nameplate::set_state(float ratio, bool bar, float top, float shield, float bottom) {
  if (near(ratio, hp_ratio) && bar == show_bar && near(top, top_y) && near(shield, shield_ratio) && near(bottom, bottom_y)) return;
  hp_ratio = ratio;
  show_bar = bar;
  top_y = top;
  shield_ratio = shield;
  bottom_y = bottom;
  queue_redraw();
}

void Nameplate::set_group(bool hidden, const std::string& suf, Vector2 offset) {
  // The 6 px are measured from the last offset taken, not the last one offered, so a slow drift
  // still adds up: starting at 0, an offset of 4 is ignored and a following 7 redraws.
  if (hidden == name_hidden && suf == suffix && offset.distance_to(group_off) < 6.0f) return;
  name_hidden = hidden;
  suffix = suf;
  group_off = offset;
  queue_redraw();
}

std::string Nameplate::grouped_line(const std::string& t, const std::string& suf) {
  // The level part ends at the first double space: "Lv 3  Wolf" gives "Wolf", and a text without
  // one is used whole. Lengths count characters, not bytes, so the cut never splits a multi-byte
  // character.
  const size_t sep = t.find("  ");
  std::string name = sep == std::string::npos ? t : t.substr(sep + 2);
  if (engine::utf8_length(name) > GROUP_NAME_MAX) name = engine::utf8_substr(name, 0, GROUP_NAME_CUT) + "…";
  return name + suf;
}

void Nameplate::_draw(engine::DrawList& list) {
  const bool mobile = UIRouterLink::new_mobile_hud();
  const int size = TouchFont::px(this, FONT_SIZE);
  float y = mobile ? top_y - GAP - BAR_H : bottom_y + GAP;
  if (show_bar) {
    list.draw_rect({-BAR_W / 2, y, BAR_W, BAR_H}, Color(0.02f, 0.02f, 0.03f, 0.95f));
    const float inner = BAR_W - 2;
    list.draw_rect({-inner / 2, y + 1, inner, BAR_H - 2}, Color(0.16f, 0.06f, 0.06f, 0.9f));
    const float fill = inner * std::clamp(hp_ratio, 0.0f, 1.0f);
    if (fill > 0) list.draw_rect({-inner / 2, y + 1, fill, BAR_H - 2}, fill_color);
    // The strip lies just under the bar and is not counted in y. NAME_GAP equals its 2 px, so on a
    // desktop an ungrouped name's box begins where the strip ends.
    if (shield_ratio > 0)
      list.draw_rect({-inner / 2, y + BAR_H, inner * std::clamp(shield_ratio, 0.0f, 1.0f), 2}, Color(0.45f, 0.8f, 1.0f));
    y += BAR_H;
  }
  // Cleared before the early returns, so a plate left without a name or a font reports no box.
  _name_drawn = false;
  if (text.empty() || name_hidden) return;
  const bool grouped = !suffix.empty();
  const std::string line = grouped ? grouped_line(text, suffix) : text;
  // Over the head on the mobile HUD: the name line sits on the bar (or on
  // the head without one).
  const float over_head = top_y - GAP - (show_bar ? BAR_H + NAME_GAP : 0.0f) + (grouped ? group_off.y : 0.0f);
  // With top_y at -32, a bar and no group, over_head is -32 - 3 - 7 = -42, which is 2 px above the
  // bar's top edge at -40.
  const float centre_x = grouped ? group_off.x : 0.0f;
  if (mobile) {
    if (auto* style = engine::services::get<MobileNameplateStyle>()) {
      const float h = style->line_height(), w = style->line_width(line), top = over_head - h;
      _name_box = engine::Rect2({centre_x - w / 2, top}, {w, h});
      _name_drawn = true;
      if (!_crowded) style->draw_line(list, line, role, {centre_x, top});
      return;
    }
  }
  auto base = font;
  if (!base)
    if (auto theme = HudTheme::get()) base = theme->default_font();
  if (!base) return;
  auto f = base->variant(size, 0);
  float w = f->string_width_utf8(line);
  std::string cut;
  if (w > HudTheme::WORLD_LABEL_MAX_W)
    cut = engine::fit_text_line(*f, engine::utf8_decode(line), HudTheme::WORLD_LABEL_MAX_W, engine::TextOverrun::Ellipsis, &w);
  Vector2 at;
  if (mobile)  // no mobile style yet: the desktop look in the mobile place
    at = {centre_x - w / 2, over_head - 4};
  else if (grouped)
    at = {group_off.x - w / 2, group_off.y + bottom_y + GAP + float(size)};
  else
    at = {-w / 2, (show_bar ? y : bottom_y + GAP) + NAME_GAP + float(size)};
  // The text hangs on its baseline, so the box reaches one font size above it and 4 px below. In
  // the mobile fallback those 4 px cancel the -4 above, and the box ends exactly at over_head.
  _name_box = engine::Rect2({at.x, at.y - float(size)}, {w, float(size) + 4});
  _name_drawn = true;
  // The box is recorded before this exit, so a crowded name still reports the place it would take.
  if (_crowded) return;
  list.draw_text(f, at, cut.empty() ? line : cut, size, name_color, 5, Color(0.04f, 0.03f, 0.02f));
}

}  // namespace client
