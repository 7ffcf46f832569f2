/*
 * Draws and styles text over the world with the sizes and colours of the world_text rules. Each
 * call reads the viewport afresh through bp_world(), picks the font for the resulting pixel size
 * and works from there, so measuring and drawing agree as long as the zoom and window stay the
 * same. The one piece of state passed between calls is _drawn: draw() sets it, and resized() reads
 * and clears it.
 */
#include "client/ui/mobile/world/world_text_style.h"

#include <cmath>

#include "client/hud/world/world_labels.h"
#include "client/ui/mobile/world/world_text_rules.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/tokens/ui_tokens.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_item.h"
#include "engine/render/draw_list.h"
#include "engine/render/viewport.h"
#include "engine/text/font.h"
#include "engine/text/font_cache.h"
#include "engine/ui/label.h"

namespace client {

using engine::Color;
using engine::Vector2;

engine::Viewport* WorldTextStyle::viewport() const {
  if (_view) return _view;
  engine::App* app = engine::App::current();
  return app ? &app->viewport() : nullptr;
}

std::shared_ptr<engine::text::Font> WorldTextStyle::font(int px) {
  return engine::text::font_cache().get(MobileTheme::FONT_BOLD, px);
}

float WorldTextStyle::bp_world() const {
  const engine::Viewport* vp = viewport();
  if (!vp) return 1.0f;
  // The x scale alone stands for the camera's zoom, and the visible width alone for the stretch of
  // the window.
  return world_text::unit(vp->get_window_size(), vp->get_visible_size().x, vp->get_canvas_transform().get_scale().x);
}

float WorldTextStyle::line_height(bool sub_line) const {
  return font(world_text::line_metrics(bp_world(), sub_line).px)->line_height();
}

float WorldTextStyle::line_width(std::string_view text) const {
  // Measures at the name size; a second line is drawn with a smaller base size, so this is not its
  // width.
  return font(world_text::line_metrics(bp_world(), false).px)->string_width_utf8(text);
}

// The labels drew at the old size's unit: one redraw each takes the new
// one, and then they draw only when they change again.
void WorldTextStyle::resized(engine::SceneTree& tree) {
  if (!_drawn) return;
  // Cleared before the redraws are queued, because draw() sets the flag again when a label really
  // draws; a later resize then finds it set.
  _drawn = false;
  for (engine::CanvasItem* item : world_labels::members(tree)) item->queue_redraw();
}

void WorldTextStyle::draw_line(engine::DrawList& list, std::string_view text, const std::string& role,
                               Vector2 top_centre) {
  draw(list, text, role, top_centre, false);
}

float WorldTextStyle::draw(engine::DrawList& list, std::string_view text, std::string_view role, Vector2 top_centre,
                           bool sub_line) {
  const float u = bp_world();
  // Set even for an empty text, since the height returned below also depends on the current unit.
  _drawn = true;
  const world_text::LineMetrics m = world_text::line_metrics(u, sub_line);
  auto f = font(m.px);
  const float w = f->string_width_utf8(text), h = f->line_height();
  if (text.empty()) return h;
  // The caller gives the top of the line, while the glyphs are placed from the baseline, hence the
  // ascent. Rounding keeps the text on whole units after halving an odd width.
  const Vector2 at{std::round(top_centre.x - w / 2), std::round(top_centre.y + f->ascent())};
  const Color ink = UITokens::INK_900;
  // Painting goes from back to front. At u = 1 the shadow lands 3 lower, the ink copies 2 and then
  // 1 lower, and the coloured line at 0 comes last; in another order the ink would cover the
  // colour.
  list.draw_text(f, at + Vector2(0, float(m.shadow)), text, m.px, ink.with_alpha(world_text::SHADOW_A));
  // The underside: outlined ink copies stepping up to the line itself.
  for (int off = m.depth; off > 0; --off) list.draw_text(f, at + Vector2(0, float(off)), text, m.px, ink, m.outline, ink);
  list.draw_text(f, at, text, m.px, world_text::role_color(role, sub_line), m.outline, ink);
  if (world_text::has_frame(role, sub_line)) {
    const float pad = float(m.pad);
    // The room is the full pad at the sides but half of it above and below: with a pad of 4 the
    // frame is 8 wider and 4 taller than the text.
    list.draw_rect({{at.x - pad, top_centre.y - pad / 2}, {w + 2 * pad, h + pad}},
                   world_text::frame_color(role, sub_line), false, float(m.frame_w));
  }
  return h;
}

void WorldTextStyle::style_label(engine::Label& label, const std::string& role, bool sub_line) {
  // The overrides are fixed numbers taken from the unit at this moment. resized() only queues
  // redraws, so a label takes a new unit when this is called again.
  const world_text::LabelStyle s = world_text::label_style(bp_world(), role, sub_line);
  label.add_theme_font_override("font", font(s.size));
  label.add_theme_font_size_override("font_size", s.size);
  label.add_theme_color_override("font_color", s.color);
  label.add_theme_color_override("font_outline_color", UITokens::INK_900);
  label.add_theme_constant_override("outline_size", s.outline);
  label.add_theme_color_override("font_shadow_color", UITokens::INK_900);
  label.add_theme_constant_override("shadow_offset_x", 0);
  label.add_theme_constant_override("shadow_offset_y", s.shadow_y);
}

}  // namespace client
