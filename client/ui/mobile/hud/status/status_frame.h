#pragma once
// The player's own frame at the top left: portrait, name, level and the HP
// and MP bars. The party frames share its look (FrameLines).
#include <cstdint>
#include <string>
#include <string_view>

#include "client/tokens/ui_tokens.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Label;
}

namespace client {

class MBar;
class MPortrait;

// Portrait, then name and level over the HP and MP bars, in `parent`.
struct FrameLines {
  MPortrait* portrait = nullptr;
  engine::Label* name = nullptr;
  engine::Label* level = nullptr;
  MBar* hp = nullptr;
  MBar* mp = nullptr;
  static constexpr float PAD_Y = 2;
  static FrameLines build(engine::Control& parent);
  // The glass with PAD_Y above and below, once the theme is known.
  static void pad(engine::PanelContainer& frame);
  // Never taller than the frame's height: the lines' overflow is clipped.
  static engine::Vector2 held(engine::Vector2 content) { return {content.x, float(HUD_H)}; }
  static constexpr int HUD_H = UITokens::HUD_STATUS_H;
};

class MStatusFrame : public engine::PanelContainer {
 public:
  MStatusFrame();
  std::string_view get_class() const override { return "MStatusFrame"; }

  void set_identity(std::string_view name, int level, std::string_view class_id);
  void set_hp(int64_t current, int64_t maximum, bool animate = true);
  void set_mp(int64_t current, int64_t maximum, bool animate = true);

  MPortrait& portrait() const { return *_lines.portrait; }
  const FrameLines& lines() const { return _lines; }

  void _theme_changed() override { FrameLines::pad(*this); }
  engine::Vector2 _get_minimum_size() const override { return FrameLines::held(PanelContainer::_get_minimum_size()); }

 private:
  FrameLines _lines;
};

}  // namespace client
