#include "client/hud/hud_placeholders.h"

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

BuffBar::BuffBar() : engine::Control("BuffBar") {
  // Ignoring the mouse lets clicks in the row's 200 × 28 area reach what lies beneath it.
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_custom_minimum_size({200, 28});
}

QuestTracker::QuestTracker() : engine::PanelContainer("QuestTracker") {
  set_visible(false);
  add_theme_stylebox_override("panel", gold_box(engine::Color(0.05f, 0.04f, 0.03f, 0.6f)));
  set_custom_minimum_size({220, 60});
  add_label(this, "Title", "Missões", 14);
}

// Only the minimum size and the flag change: 24 high when compact, 60 otherwise, with the title
// label kept in both states.
void QuestTracker::set_compact(bool on, float width) {
  _compact = on;
  set_custom_minimum_size({width, on ? 24.0f : 60.0f});
}

MinimapDots::MinimapDots() : engine::Control("MinimapDots") {
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  set_mouse_filter(engine::MouseFilter::Ignore);
}

// The caller owns the panel until it hands it to a parent; the children already belong to the
// panel.
std::unique_ptr<engine::PanelContainer> make_minimap_panel() {
  auto p = std::make_unique<engine::PanelContainer>("MinimapPanel");
  p->set_custom_minimum_size({160, 160});
  p->add_theme_stylebox_override("panel", gold_box(engine::Color(0.05f, 0.08f, 0.05f, 0.8f)));
  auto* bg = p->add_child<engine::Control>("MinimapBG");
  bg->set_clip_contents(true);
  add_label(p.get(), "MinimapTitle", "Mapa", 12);
  return p;
}

}  // namespace client
