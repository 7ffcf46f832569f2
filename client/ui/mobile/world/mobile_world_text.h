#pragma once
// The one service node of text over the world under the touch HUD: the
// world-text style the labels and plates ask for, and the floating combat
// numbers the combat feedback hands over, which draw in that style's unit.
#include <memory>
#include <string>
#include <string_view>

#include "client/hud/world/mobile_combat_text.h"
#include "client/ui/mobile/world/combat_numbers.h"
#include "client/ui/mobile/world/world_text_style.h"
#include "client/world/ground/nameplate_style.h"
#include "engine/core/node.h"

namespace client {

class MobileWorldText final : public engine::Node, public MobileNameplateStyle, public MobileCombatText {
 public:
  // `view` null: the app's viewport.
  explicit MobileWorldText(engine::Viewport* view = nullptr);
  std::string_view get_class() const override { return "MobileWorldText"; }

  WorldTextStyle& style() { return _style; }
  CombatNumbers& numbers() { return _numbers; }

  // ---- MobileNameplateStyle
  void style_label(engine::Label& label, const std::string& role, bool sub_line = false) override {
    _style.style_label(label, role, sub_line);
  }
  void draw_line(engine::DrawList& list, std::string_view text, const std::string& role,
                 engine::Vector2 top_centre) override {
    _style.draw_line(list, text, role, top_centre);
  }
  float line_height() const override { return _style.line_height(); }
  float line_width(std::string_view text) const override { return _style.line_width(text); }
  float bp_world() const override { return _style.bp_world(); }

  // ---- MobileCombatText
  engine::Node* spawn(engine::Node* parent, engine::Vector2 global_pos, const std::string& text,
                      const std::string& kind, const std::string& target_key) override {
    return _numbers.spawn(parent, global_pos, text, kind, target_key);
  }

 protected:
  void _enter_tree() override;

 private:
  WorldTextStyle _style;
  CombatNumbers _numbers;
  bool _watching = false;
};

}  // namespace client
