/*
 * Gathers the colours, sizes, durations and thresholds of the mobile interface as compile-time
 * constants. Screens read them directly, so a change takes effect when the code using them is
 * rebuilt. The one function, hp_color, combines the health thresholds with the health colours.
 * Many tokens repeat a value under another role, and except for HUD_GLASS each colour is written
 * as its own literal, so related tokens have to be changed together by hand.
 */
#pragma once
// Design tokens of the mobile interface (the desktop interface uses Palette).
// Read-only for the whole run and reached by name; only hp_color computes.
#include "engine/core/color.h"

namespace client {

// Colours come in two notations: packed hex with one byte per channel, or braces with fractions
// from 0 to 1. Byte 0xE0 is 224, and 224 / 255 gives 0.878, which is how a hex token and a braced
// one can describe the same tone.
class UITokens {
 public:
  using Color = engine::Color;

  UITokens() = delete;

  // Hex tokens are opaque RRGGBB (the trailing FF is the alpha).

  // Surfaces and borders
  static constexpr Color INK_900 = Color::hex(0x0A0D0BFF);
  // Read in byte pairs: red 0x14 (20), green 0x19 (25), blue 0x15 (21), alpha 0xFF. The surfaces
  // get lighter as their number rises from 100 to 400.
  static constexpr Color SURFACE_100 = Color::hex(0x141915FF);
  static constexpr Color SURFACE_200 = Color::hex(0x1B221DFF);
  static constexpr Color SURFACE_300 = Color::hex(0x232B25FF);
  static constexpr Color SURFACE_400 = Color::hex(0x2F3A32FF);
  static constexpr Color HUD_PANEL{0.055f, 0.067f, 0.059f};
  // Derived from HUD_PANEL, so a new panel tone carries over and only the alpha is set here.
  static constexpr Color HUD_GLASS = HUD_PANEL.with_alpha(0.78f);
  // At 0.72 alpha, 28 percent of what lies beneath still shows through.
  static constexpr Color SCRIM{0.024f, 0.031f, 0.027f, 0.72f};
  static constexpr Color BORDER_200 = Color::hex(0x2C362FFF);
  static constexpr Color BORDER_300 = Color::hex(0x66766AFF);
  // White at 16 percent lightens whatever it is drawn over instead of imposing a tone of its own.
  static constexpr Color HUD_LINE{1, 1, 1, 0.16f};
  static constexpr Color HUD_RIM{0.153f, 0.196f, 0.169f};
  static constexpr Color HUD_GRID_PANEL{0.102f, 0.125f, 0.11f};
  static constexpr Color HUD_ICON_BOX{0.227f, 0.275f, 0.243f};
  static constexpr Color HUD_PORTRAIT_FILL{0.29f, 0.353f, 0.31f};
  static constexpr Color HUD_MINIMAP_FILL{0.239f, 0.361f, 0.271f};

  // Text
  static constexpr Color TEXT_100 = Color::hex(0xECEAE3FF);
  static constexpr Color TEXT_200 = Color::hex(0xC9D6CDFF);
  static constexpr Color TEXT_300 = Color::hex(0x8FA396FF);
  static constexpr Color HUD_MUTED{0.663f, 0.761f, 0.69f};  // the phone overlay's captions

  // Gold and bronze
  static constexpr Color GOLD_300 = Color::hex(0xF2CC63FF);
  // EXP_500 and COIN_GOLD repeat this value as literals of their own.
  static constexpr Color GOLD_500 = Color::hex(0xE0B13AFF);
  static constexpr Color GOLD_700 = Color::hex(0x8A6516FF);
  // GOLD_500 written as fractions, at 12 percent alpha; a new GOLD_500 has to be converted by hand
  // here.
  static constexpr Color GOLD_TINT{0.878f, 0.694f, 0.227f, 0.12f};
  static constexpr Color ON_GOLD = Color::hex(0x1A1F1CFF);
  static constexpr Color BRONZE_300 = Color::hex(0xE8C27AFF);
  static constexpr Color BRONZE_500 = Color::hex(0xB8893CFF);
  static constexpr Color BRONZE_700 = Color::hex(0x6E4A1CFF);
  // The same value as GOLD_300, under a name of its own so that the ring can change without the
  // gold.
  static constexpr Color TARGET_RING = Color::hex(0xF2CC63FF);

  // Bars: 500 is the fill, 900 the track.
  static constexpr Color HP_500 = Color::hex(0xD23C32FF);
  static constexpr Color HP_900 = Color::hex(0x3A1D1BFF);
  // The high band of hp_color. The normal set runs from this through HP_MID to HP_500, so the bar
  // fill token also serves as the low band.
  static constexpr Color HP_HIGH = Color::hex(0x4DBA3FFF);
  static constexpr Color HP_MID = Color::hex(0xE3B52CFF);
  // The colour-blind set replaces green with blue and red with orange, so telling high from low
  // does not rest on red against green.
  static constexpr Color CB_HP_HIGH = Color::hex(0x4A9BE0FF);
  // Equal to HP_MID: only the two outer bands differ between the sets.
  static constexpr Color CB_HP_MID = Color::hex(0xE3B52CFF);
  static constexpr Color CB_HP_LOW = Color::hex(0xE8732CFF);
  static constexpr Color CB_PARTY = Color::hex(0x6FD8E8FF);
  static constexpr Color MP_500 = Color::hex(0x3C7BD8FF);
  static constexpr Color MP_900 = Color::hex(0x16273DFF);
  // The phone HUD's own bar fills, a shade deeper than the desktop kit's.
  static constexpr Color HUD_HP{0.788f, 0.267f, 0.231f};
  // Differs from MP_500 in the blue channel alone: 0.784 here against 0xD8, which is 0.847.
  static constexpr Color HUD_MP{0.235f, 0.482f, 0.784f};
  static constexpr Color EXP_500 = Color::hex(0xE0B13AFF);
  static constexpr Color EXP_900 = Color::hex(0x2C2A1EFF);
  static constexpr Color SP_500 = Color::hex(0x2FB3A6FF);
  static constexpr Color SP_900 = Color::hex(0x0F3834FF);
  // White and black overlays with low alpha, which lighten or darken a fill without needing a
  // variant for each bar colour.
  static constexpr Color FILL_LIGHT{1.0f, 1.0f, 1.0f, 0.38f};
  static constexpr Color FILL_SHADE{0.0f, 0.0f, 0.0f, 0.3f};

  // Combat text
  static constexpr Color FX_DMG_SHADE = Color::hex(0x6B6B6BFF);
  // The one colour in this group that is not a shade; its darker partner is FX_CRIT_SHADE.
  static constexpr Color FX_CRIT = Color::hex(0xFFD84AFF);
  static constexpr Color FX_CRIT_SHADE = Color::hex(0x7A4A10FF);
  static constexpr Color FX_HEAL_SHADE = Color::hex(0x1F5A1AFF);
  static constexpr Color FX_TAKEN_SHADE = Color::hex(0x6A1A14FF);

  // States
  static constexpr Color SUCCESS = Color::hex(0x7FC28EFF);
  static constexpr Color DANGER = Color::hex(0xF07A6EFF);
  // The same dark red as HP_900, kept as a separate literal.
  static constexpr Color DANGER_900 = Color::hex(0x3A1D1BFF);
  static constexpr Color WARNING = Color::hex(0xE8954AFF);
  static constexpr Color INFO = Color::hex(0x8FB8E8FF);
  static constexpr Color ALERT{0.878f, 0.353f, 0.306f};  // a bad ping, unread mail
  static constexpr Color INFO_BORDER{0.357f, 0.561f, 0.839f};
  static constexpr Color INFO_TEXT{0.863f, 0.902f, 0.969f};

  // Nameplates and chat
  static constexpr Color NP_SELF = Color::hex(0xFFFFFFFF);
  static constexpr Color NP_PLAYER = Color::hex(0xE9E2D0FF);
  static constexpr Color NP_PARTY = Color::hex(0x8FE0A6FF);
  static constexpr Color NP_PET = Color::hex(0x8FC4FFFF);
  static constexpr Color NP_GUILD = Color::hex(0xE8C66AFF);
  static constexpr Color NP_NPC = Color::hex(0xF2E2B8FF);
  static constexpr Color NP_ENEMY = Color::hex(0xFF6A5CFF);
  static constexpr Color NP_ELITE = Color::hex(0xC98BFFFF);
  static constexpr Color NP_BOSS = Color::hex(0xFF9F1CFF);
  static constexpr Color CHAT_WHISPER = Color::hex(0xE89BE0FF);

  // Coins and rarities
  static constexpr Color COIN_GOLD = Color::hex(0xE0B13AFF);
  static constexpr Color COIN_SILVER = Color::hex(0xB9BEC4FF);
  static constexpr Color COIN_COPPER = Color::hex(0xB8794AFF);
  // The mobile rarities do not match Palette's: common is a warm tone here, while
  // Palette::RARITY_COMMON is an even grey. The same item therefore has a different colour in each
  // interface.
  static constexpr Color RAR_COMMON = Color::hex(0xCFC6B2FF);
  static constexpr Color RAR_UNCOMMON = Color::hex(0x6CC45EFF);
  static constexpr Color RAR_RARE = Color::hex(0x5AA2EEFF);
  static constexpr Color RAR_EPIC = Color::hex(0xB585F5FF);
  static constexpr Color RAR_LEGENDARY = Color::hex(0xF0A23AFF);

  // Seasons
  static constexpr Color SEASON_SPRING = Color::hex(0x7CC461FF);
  // Each season pairs a bright tone with a dark 900 one, so a new season needs both.
  static constexpr Color SEASON_SPRING_900 = Color::hex(0x24401FFF);
  static constexpr Color SEASON_SUMMER = Color::hex(0xF2C14EFF);
  static constexpr Color SEASON_SUMMER_900 = Color::hex(0x4A3510FF);
  static constexpr Color SEASON_AUTUMN = Color::hex(0xE07B3EFF);
  static constexpr Color SEASON_AUTUMN_900 = Color::hex(0x4A2210FF);
  static constexpr Color SEASON_WINTER = Color::hex(0x9CCBEAFF);
  static constexpr Color SEASON_WINTER_900 = Color::hex(0x1C3346FF);

  // Spacing (interface pixels)
  static constexpr int SPACE_0 = 2;
  // The number is a step, not a multiplier: SPACE_4 is 16 but SPACE_5 is 24, so code should not
  // compute one step from another.
  static constexpr int SPACE_1 = 4;
  static constexpr int SPACE_2 = 8;
  static constexpr int SPACE_3 = 12;
  static constexpr int SPACE_4 = 16;
  static constexpr int SPACE_5 = 24;

  // Corner radii
  static constexpr int RADIUS_SM = 3;
  static constexpr int RADIUS_MD = 5;
  static constexpr int RADIUS_LG = 8;

  // Controls
  static constexpr int TOUCH_MIN = 44;  // smallest touch target
  // This and BTN_MD are smaller than TOUCH_MIN (32 and 36 against 44). A control drawn at these
  // heights needs a larger hit area to meet that minimum; BTN_LG meets it exactly.
  static constexpr int BTN_SM = 32;
  static constexpr int BTN_MD = 36;
  static constexpr int BTN_LG = 44;
  static constexpr int TOPBAR_H = 44;
  static constexpr int RAIL_W = 112;
  static constexpr int RAIL_ITEM_H = 40;
  static constexpr int ROW_1 = 40;  // one-line row
  // 12 pixels more than ROW_1, the room for the second line.
  static constexpr int ROW_2 = 52;  // two-line row
  static constexpr int SLOT_SM = 36;
  static constexpr int SLOT_MD = 40;
  static constexpr int ICON_SM = 16;
  static constexpr int ICON_MD = 32;
  static constexpr int CHECKBOX = 16;
  static constexpr int SWITCH_W = 32;
  static constexpr int SWITCH_H = 18;

  // Bar heights
  static constexpr int BAR_LG = 16;
  static constexpr int BAR_MD = 10;
  static constexpr int BAR_SM = 3;

  // Touch HUD
  static constexpr int HUD_MARGIN = 12;  // inset from the screen edges
  static constexpr int HUD_STATUS_W = 148;
  static constexpr int HUD_STATUS_H = 46;
  static constexpr int HUD_FRAME_H = 24;
  static constexpr int HUD_TARGET_W = 168;
  static constexpr int HUD_MINIMAP = 76;
  static constexpr int HUD_JOY = 88;  // joystick diameter
  static constexpr int HUD_JOY_KNOB = 36;
  static constexpr int HUD_ATQ = 64;  // attack button
  static constexpr int HUD_SKILL = 40;
  static constexpr int HUD_SKILL_ARC = 84;
  static constexpr int HUD_SMALL = 32;
  static constexpr int HUD_ITEM = 36;
  static constexpr int HUD_INTERACT_W = 72;
  static constexpr int TOAST_W = 232;
  // Equal to HUD_TARGET_W, and GATHER_BAR_H equals BAR_MD, but neither is derived from the other.
  static constexpr int GATHER_W = 168;
  static constexpr int GATHER_BAR_H = 10;

  // Durations (seconds)
  static constexpr double DUR_INSTANT = 0.0;
  // At 60 frames a second 0.06 is fewer than four frames, so a much smaller value could pass
  // without being seen.
  static constexpr double DUR_PRESS = 0.06;
  static constexpr double DUR_FAST = 0.12;
  static constexpr double DUR_PANEL = 0.18;
  static constexpr double DUR_TOAST = 0.2;
  static constexpr double DUR_FLOAT = 0.6;  // life of a floating number
  static constexpr double DUR_BANNER = 2.5;
  static constexpr double DUR_LOOT = 3.0;

  // Fractions
  static constexpr double HP_THRESHOLD_HIGH = 0.75;
  // The two thresholds are tested differently: 0.75 itself falls in the middle band because high
  // needs more, while 0.4 itself is still middle. A fraction of 0.6 is middle here but in the top
  // band on the desktop, which starts above 0.5.
  static constexpr double HP_THRESHOLD_LOW = 0.4;
  static constexpr float OPACITY_DISABLED = 0.45f;  // alpha of a disabled control or slot
  static constexpr float OPACITY_FAR = 0.5f;        // alpha of something out of reach

  // Health fill of a mobile bar: above 0.75 high, from 0.4 middle, else low.
  // Not the desktop bands (Palette::hp_color_for_pct).
  static Color hp_color(double frac, bool colorblind = false);
};

}  // namespace client
