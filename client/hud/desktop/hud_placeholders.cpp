/*
 * Builds the minimap panel: a gold-edged container holding a clipped control to draw the map in
 * and a title label, returned together with direct pointers to both.
 */
#include "client/hud/desktop/hud_placeholders.h"

#include "client/tokens/palette.h"
#include "client/ui_kit/flat_box.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {
namespace {

std::shared_ptr<engine::StyleBoxFlat> gold_box(engine::Color bg) {
  auto box = flat_box(bg, Palette::GOLD, 4);
  box->set_content_margin_all(6);
  return box;
}

engine::Label* add_label(engine::Node* parent, const char* name, const std::string& text, int size = 13) {
  auto* l = parent->add_child<engine::Label>(name, text);
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", Palette::TEXT);
  return l;
}

}  // namespace

// The caller owns the panel through `panel`; `bg` and `title` are its children, so they are valid
// only while it lives.
MinimapPanel make_minimap_panel() {
  auto p = std::make_unique<engine::PanelContainer>("MinimapPanel");
  p->set_custom_minimum_size({160, 160});
  p->add_theme_stylebox_override("panel", gold_box(engine::Color(0.05f, 0.08f, 0.05f, 0.8f)));
  auto* bg = p->add_child<engine::Control>("MinimapBG");
  bg->set_clip_contents(true);
  engine::Label* title = add_label(p.get(), "MinimapTitle", "Mapa", 12);
  // Moving the pointer leaves the node where it is, so `bg` and `title` stay valid.
  return {std::move(p), bg, title};
}

}  // namespace client
