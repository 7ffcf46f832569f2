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

engine::ProgressBar* add_bar(engine::Node* parent, const char* name, const char* label, engine::Color fill) {
  auto* bar = parent->add_child<engine::ProgressBar>(name);
  bar->set_custom_minimum_size({150, 14});
  bar->set_show_percentage(false);
  bar->set_max(100);
  bar->set_value(100);
  bar->add_theme_stylebox_override("fill", gold_box(fill));
  bar->add_theme_stylebox_override("background", gold_box(engine::Color(0, 0, 0, 0.5f)));
  add_label(bar, label, "", 11)->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  return bar;
}

}  // namespace

std::unique_ptr<engine::PanelContainer> make_player_profile() {
  auto p = std::make_unique<engine::PanelContainer>("PlayerProfile");
  p->add_theme_stylebox_override("panel", gold_box(engine::Color(0.05f, 0.04f, 0.03f, 0.7f)));
  auto* h = p->add_child<engine::HBoxContainer>("HBox");
  h->add_theme_constant_override("separation", 6);
  auto* frame = h->add_child<engine::PanelContainer>("PortraitFrame");
  frame->set_custom_minimum_size({64, 64});
  frame->add_theme_stylebox_override("panel", gold_box(engine::Color(0, 0, 0, 0.5f)));
  auto* clip = frame->add_child<engine::Control>("PortraitClip");
  clip->set_clip_contents(true);
  clip->add_child<engine::Control>("PortraitPlaceholder");
  auto* info = h->add_child<engine::VBoxContainer>("InfoVBox");
  info->add_theme_constant_override("separation", 2);
  auto* name_row = info->add_child<engine::HBoxContainer>("NameRow");
  add_label(name_row, "NameLabel", "Herói", 14);
  add_label(name_row, "LevelLabel", "Nv. 1", 12);
  add_label(name_row, "StatusLabel", "", 11);
  add_bar(info, "HealthBar", "HealthLabel", engine::Color(0.75f, 0.2f, 0.2f));
  add_bar(info, "ManaBar", "ManaLabel", engine::Color(0.2f, 0.35f, 0.8f));
  add_bar(info, "XPBar", "XPLabel", Palette::XP_GOLD);
  return p;
}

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
