#pragma once
// The status area's rules without widgets: the tap frame's touch band, the
// party and pet frame texts, the mana blink, the far rule, which quests feed
// the chips and how the chips read and fit, and the member menu's entries
// and place.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hud/quest_list_entry.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/math.h"

namespace client {

struct StatusRules {
  // ---- tap frame
  // Grown above and below to TOUCH_MIN; the width is never grown.
  static engine::Rect2 touch_area(engine::Rect2 frame);

  // ---- own, party and pet frames
  static std::string level_text(int level);  // "" for 0 and below
  // The portrait's corner mark: the class's first letter in upper case.
  static std::string class_initial(std::string_view class_id);
  static bool mana_low(int64_t current, int64_t maximum);
  struct BlinkStep {
    float to;
    double seconds;
  };
  static constexpr std::array<BlinkStep, 4> MANA_BLINK{{{1.0f, UITokens::DUR_FAST},
                                                        {UITokens::OPACITY_DISABLED, UITokens::DUR_FAST},
                                                        {1.0f, UITokens::DUR_FAST},
                                                        {UITokens::OPACITY_DISABLED, UITokens::DUR_PANEL}}};
  // The MP bar's opacity `t` seconds into the blink that started at `from`;
  // after its last step it stays dimmed.
  static float mana_blink_alpha(float from, double t);
  static std::string pet_name(std::string_view name) { return name.empty() ? "Pet" : std::string(name); }
  static float pet_opacity(bool fainted) { return fainted ? UITokens::OPACITY_DISABLED : 1.0f; }
  // Far: no position, another map than the open world, or beyond `range`
  // of the local player (never far without a player to measure from).
  static bool far(const std::optional<engine::Vector2>& pos, std::string_view map,
                  const std::optional<engine::Vector2>& player, float range);

  // ---- quest chips
  static constexpr size_t CHIPS_MAX = 3;
  static constexpr float CHIP_W_MAX = 180;
  // The tracked active quests in tracked order; none tracked: every active
  // quest unless the player has ever tracked; none of the tracked active: all.
  static std::vector<QuestListEntry> chip_quests(const std::vector<QuestListEntry>& active,
                                                 const std::vector<std::string>& tracked, bool track_used);
  // "%d/%d" from current and max when there is a max, else the text without blanks.
  static std::string progress_text(const QuestListEntry& q);
  static size_t chips_shown(size_t quests, bool compact);
  // "· 3/8", in compact mode followed by "  +%d" for the quests left out.
  static std::string chip_progress(const QuestListEntry& q, bool compact, size_t extra);
  // The title's least width: its need within what the chip's rest leaves of 180.
  static float title_width(float need, float rest);
  static float objective_width(float need) { return std::min(need, CHIP_W_MAX - UITokens::SPACE_3); }

  // ---- member menu
  static constexpr float MENU_GAP = 4;
  static constexpr float MENU_W = 112;
  struct MenuEntry {
    std::string_view id, label;
    bool danger;
  };
  static std::vector<MenuEntry> menu_entries(bool can_kick);
  // Right of the frame at its top, clamped inside `limit` (pushed back from
  // the right edge, moved up when taller than the room below).
  static engine::Vector2 menu_position(engine::Rect2 frame, engine::Rect2 limit, engine::Vector2 panel);
};

}  // namespace client
