#pragma once
// A monster's overhead plate: its health bar with a shield strip and its
// name line, below the monster on a desktop and above it with the new
// mobile HUD, in the grouped form (" x3") the monster's decluttering picks.
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "client/hud/world/world_labels.h"
#include "engine/render/node_2d.h"

namespace engine::text {
class Font;
}

namespace client {

class Nameplate : public engine::Node2D, public DrawnLabel {
 public:
  static constexpr float BAR_W = 44, BAR_H = 5, GAP = 3, NAME_GAP = 2;
  static constexpr int FONT_SIZE = 12;
  static constexpr size_t GROUP_NAME_MAX = 18, GROUP_NAME_CUT = 17;

  Nameplate();
  std::string_view get_class() const override { return "Nameplate"; }

  std::string text;
  engine::Color name_color = engine::Color(1, 1, 1);
  engine::Color fill_color = engine::Color(0.22f, 0.75f, 0.32f);
  float hp_ratio = 1.0f, shield_ratio = 0.0f;
  bool show_bar = true;
  float top_y = -32.0f, bottom_y = 0.0f;
  std::shared_ptr<engine::text::Font> font;  // the HUD theme's default when null
  bool name_hidden = false;
  std::string suffix;
  engine::Vector2 group_off;
  std::string role;

  void setup(const std::string& text, engine::Color name_color, engine::Color fill_color);
  void set_state(float hp_ratio, bool show_bar, float top, float shield_ratio = 0.0f, float bottom = 0.0f);
  void set_group(bool name_hidden, const std::string& suffix, engine::Vector2 offset);

  // The grouped line: the name without its level part, cut to 17 characters
  // and "…" past 18, then the suffix.
  static std::string grouped_line(const std::string& text, const std::string& suffix);

  void _draw(engine::DrawList& list) override;

  bool drawn_label_box(size_t i, engine::Rect2& out, world_labels::Rank& rank) const override;
  void set_drawn_label_hidden(size_t i, bool hidden) override;
  // A targeted monster's name keeps its place in a crowd.
  void set_focus(bool on) { _focus = on; }
  bool label_crowded() const { return _crowded; }

 private:
  engine::Rect2 _name_box;
  bool _name_drawn = false;
  bool _crowded = false;  // another kind's label sits where the name would
  bool _focus = false;
};

}  // namespace client
