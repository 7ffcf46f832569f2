#pragma once
// The one theme of the touch interface: the named looks its controls ask
// for (MPrimary, MCard, MLabel ...) as flat frames from the design tokens,
// the kit's shared sizes and gesture rules, and an optional skin file that
// puts nine-slice images in place of some frames. Built once per run (per
// scene tree) and shared by every mobile root; screens that need another
// look override their own controls, never this theme.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace client {

class MobileTheme {
 public:
  // ---- text sizes (base pixels)
  static constexpr int SIZE_LOGO = 36;
  static constexpr int SIZE_DISPLAY = 28;
  static constexpr int SIZE_TITLE = 20;
  static constexpr int SIZE_HEADING = 16;
  static constexpr int SIZE_BODY = 14;
  static constexpr int SIZE_BUTTON = 14;
  static constexpr int SIZE_LABEL = 12;
  static constexpr int SIZE_NUM = 12;
  static constexpr int SIZE_SECTION = 11;
  static constexpr int SIZE_MICRO = 11;
  static constexpr int SIZE_HUD_NAME = 12;
  static constexpr int SIZE_HUD_SUB = 11;

  // ---- faces
  static constexpr const char* FONT_MEDIUM = "assets/fonts/wire/ChakraPetch-Medium.woff2";
  static constexpr const char* FONT_SEMIBOLD = "assets/fonts/wire/ChakraPetch-SemiBold.woff2";
  static constexpr const char* FONT_BOLD = "assets/fonts/wire/ChakraPetch-Bold.woff2";
  static constexpr const char* FONT_NUM = "assets/fonts/wire/IBMPlexMono-Medium.woff2";

  // ---- shadows: size 1, never sideways
  static constexpr engine::Color SHADOW_DROP{6 / 255.0f, 8 / 255.0f, 7 / 255.0f, 0.55f};
  static constexpr engine::Color SHADOW_DROP_LG{6 / 255.0f, 8 / 255.0f, 7 / 255.0f, 0.6f};
  static constexpr int SHADOW_DROP_Y = 2;
  static constexpr int SHADOW_DROP_LG_Y = 3;

  // ---- component sizes, breakpoints, gesture rules
  static constexpr int CHIP_H = 28;
  static constexpr int ACTION_BAR_H = 52;
  static constexpr int WIDE_BP = 760;
  static constexpr int HUD_FRAME_W = 120;
  static constexpr int SELECT_RING_W = 2;
  static constexpr float TAP_MOVE_CANCEL = 8;  // inclusive: a release 8 away is still a tap
  static constexpr double LONG_PRESS_S = 0.45;
  static constexpr float MANA_LOW = 0.2f;
  static constexpr int CONFIRM_W_MIN = 220;
  static constexpr int CONFIRM_W_MAX = 280;
  static constexpr int QUANTITY_W = 240;
  static constexpr int STATE_MIN_W = 140;
  static constexpr int SKELETON_LINE_H = 6;
  static constexpr int BADGE_H = 14;

  // ---- the optional skin
  static constexpr const char* ASSETS_JSON = "assets/ui/mobile/ui_assets.json";
  static constexpr const char* ASSETS_DIR = "assets/ui/mobile/";

  // The base kinds the variants extend, as the engine's classes name them.
  static constexpr const char* LABEL = "Label";
  static constexpr const char* PANEL = "PanelContainer";
  static constexpr const char* BUTTON = "Button";
  static constexpr const char* BAR = "ProgressBar";
  static constexpr const char* FIELD = "LineEdit";
  static constexpr const char* SLIDER = "HSlider";

  static constexpr std::array<const char*, 12> LABEL_VARIANTS = {
      "MLogo", "MDisplay", "MTitle", "MHeading", "MBodyStrong", "MLabel",
      "MSection", "MNum", "MMicro", "MHudName", "MHudSub", "MBadgeText"};
  static constexpr std::array<const char*, 15> PANEL_VARIANTS = {
      "MPanel", "MCard", "MCardSelected", "MHudGlass", "MToast", "MTopBar", "MActionBar", "MSlotEmpty",
      "MSlotFilled", "MSlotSelected", "MSlotError", "MBadge", "MRow", "MRowSelected", "MSegmentFrame"};
  static constexpr std::array<const char*, 7> BUTTON_VARIANTS = {"MPrimary", "MDanger", "MIcon", "MChip",
                                                                 "MRailTab", "MSegment", "MToggle"};
  static constexpr std::array<const char*, 3> BAR_VARIANTS = {"MBarLg", "MBarMd", "MBarSm"};
  static constexpr std::array<const char*, 1> FIELD_VARIANTS = {"MFieldError"};
  // The six style states of every button look.
  static constexpr std::array<const char*, 6> BUTTON_STATES = {"normal",   "hover",    "pressed",
                                                               "hover_pressed", "disabled", "focus"};

  // One row of the skin table: the image named `key` replaces the style
  // `style` of `type`.
  struct SkinRow {
    const char* type;
    const char* style;
    const char* key;
  };
  static const std::array<SkinRow, 44> SKIN;

  // A usable skin entry: the image's path under ASSETS_DIR and its slice
  // margins (left, top, right, bottom).
  struct SkinEntry {
    std::string path;
    std::array<float, 4> margins{0, 0, 0, 0};
  };
  using Skin = std::map<std::string, SkinEntry, std::less<>>;

  // The shared theme of this tree, built on first use.
  static engine::ThemePtr get_theme();
  // A new, independent theme (with the skin as the files are now).
  static engine::ThemePtr build();

  // The one frame routine: no edge antialiasing, 3 segments per corner,
  // `shadow_y` > 0 gives a shadow of size 1 that far straight down.
  static std::shared_ptr<engine::StyleBoxFlat> frame(engine::Color fill, engine::Color ring, float ring_w,
                                                     float radius, float pad, float shadow_y = 0,
                                                     engine::Color shadow = SHADOW_DROP);
  // GOLD_TINT laid over an opaque surface (source over).
  static engine::Color selected_tint(engine::Color surface);

  // The entries of a skin file's text that a row may use. Not JSON, not an
  // object, or "assets" not an object: none. An entry that is not an
  // object, or empty, or whose "file" is not a plain file name inside
  // ASSETS_DIR (see skin_path), or whose "margins" is present but not four
  // numbers, is left out; negative margins read 0.
  static Skin parse_skin(std::string_view json);
  // ASSETS_DIR + `file`, or "" when the name would leave the folder: an
  // absolute name, a "..", a backslash or a drive letter (a skin may come
  // with an update pack).
  static std::string skin_path(std::string_view file);
  // Puts a nine-slice of each usable row's image in place of its style,
  // keeping the replaced style's paddings. `load` gives the image of a path,
  // or null when it is missing (the row is skipped).
  using ImageLoader = std::function<std::shared_ptr<engine::Texture>(const std::string&)>;
  static void apply_skin(engine::Theme& theme, const Skin& skin, const ImageLoader& load);
};

}  // namespace client
