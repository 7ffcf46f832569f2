#pragma once
// The HUD theme: every control kind's fonts, colours and looks from the
// interface kit's nine-slices, and the named looks the interface asks for
// (PrimaryButton … TooltipLabel). A texture or font that is missing leaves
// a flat look in the palette's colours, so every window stays readable
// without art. Built once per run and shared by everyone who loads it by
// its path.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace client {

class HudTheme {
 public:
  static constexpr const char* THEME_PATH = "resources/hud/ui_theme";
  static constexpr const char* KIT_DIR = "assets/ui/kit/";
  static constexpr const char* BODY_FONT = "assets/fonts/Inter-Variable.ttf";
  static constexpr const char* PIXEL_FONT = "assets/fonts/PressStart2P-Regular.ttf";
  static constexpr const char* MARGINS_FILE = "kit_margins.json";
  static constexpr int PX = 2;
  static constexpr int GAP = 8;
  static constexpr int DEFAULT_KIT_MARGIN = 4;
  // The widest a name or line over an actor in the world draws before it ends
  // in "…": those texts come from the server and can be any length.
  static constexpr float WORLD_LABEL_MAX_W = 200;

  // The theme at `path` (only THEME_PATH exists); built on first use.
  static engine::ThemePtr load(std::string_view path = THEME_PATH);
  static engine::ThemePtr get() { return load(THEME_PATH); }
  // Builds a fresh theme from the kit as it is now.
  static engine::ThemePtr build();
  // Forgets the built theme and the margins (tests, art reloaded).
  static void reset();

  // Nine-slice border of a kit texture in screen px (kit margin × PX).
  static int border_px(std::string_view texture);
  // Margins read from a margins-file text; a bad text gives none.
  static std::map<std::string, int, std::less<>> parse_margins(std::string_view json);

  // The look of kit texture `name`: its nine-slice, or a flat box in the
  // palette colours of that look when the art is missing. Content
  // margins (x, y) when given (x ≥ 0), else the border.
  static engine::StyleBoxPtr kit_style(std::string_view name, float content_x = -1, float content_y = -1);
  // The focus ring: outline only, 2 px, GOLD_BRIGHT, radius 5.
  static engine::StyleBoxPtr focus_ring();
};

}  // namespace client
