#pragma once
// The rules of the ability bar's eight skill slots: bar entries made from
// skill records, key texts, which record lands on which position, the
// cooldown sweep, the long press, mana and look states, sizes and the
// bar's fit on screen. No widgets here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/skill_use_rule.h"
#include "engine/core/math.h"

namespace client {

class SkillDataClient;

// The display data of one skill on one slot.
struct AbilityData {
  std::string id;
  std::string display_name = "Habilidade";
  std::string description;
  std::string icon_key;  // the record's icon key; the view turns id + key into an image
  int mana_cost = 0;
  double cooldown = 1.0;
  std::string key = "Q";
  std::string element = "none";
  std::string category = "magic";
  int required_level = 1;
  int awakening_level = 0;

  static AbilityData from_skill_data(const SkillDataClient& record);
};

class AbilityBarModel {
 public:
  static constexpr int COLS = 8, ROWS = 1, SLOTS = COLS * ROWS;
  static constexpr int64_t LONG_PRESS_MS = 450;
  static constexpr float EMPTY_SLOT_OPACITY = 0.55f, EMPTY_ROW_OPACITY = 0.45f;
  static constexpr float TOUCH_CHECK_S = 0.5f;

  using Entries = std::array<std::optional<AbilityData>, COLS>;

  // "", "S" or "C" by bar (position / 8, clamped to 0..2), then
  // (position mod 8) + 1; a position below 0 therefore ends in "0".
  static std::string key_text(int position);
  static bool on_bar(int position) { return position >= 0 && position < SLOTS; }

  // Every record in list order goes to its slot clamped to 0..7; a later
  // record replaces an earlier one there.
  static Entries fill(const std::vector<SkillDataClient>& records);
  // Once the skill tree's hotbar is known it decides the layout: every
  // record's slot becomes -1, then column i takes the first record with the
  // column's id that is not placed yet. Columns without one stay empty.
  static Entries apply_hotbar(std::vector<SkillDataClient>& records, const std::array<std::string, COLS>& hotbar);

  // A slot may be used: it holds an entry, is not cooling and is available.
  static bool can_use(bool has_entry, double cooldown_remaining, bool available) {
    return has_entry && cooldown_remaining <= 0 && available;
  }
  static bool short_of_mana(const AbilityData& entry, int current_mana) { return entry.mana_cost > current_mana; }
  static std::string style_variation(bool empty, bool selected, bool active, bool hovered);
  // "%s · Mana %d · %.1fs"; the name falls back to "Skill".
  static std::string tip_text(std::string_view name, int mana, double cooldown_s);
  // The sweep over a cooling slot: its seconds as "%.1f" and a black veil
  // at half the share still to run.
  static std::string cooldown_label(const SkillCooldown& cooldown);
  static float cooldown_overlay_alpha(const SkillCooldown& cooldown) {
    return static_cast<float>(0.5 * cooldown.fraction());
  }

  struct Fonts {
    int cooldown, key;
  };
  static Fonts fonts(float side);
  // 8 px at least on a short screen.
  static float gap(float separation, float viewport_height);
  static float desired_width(float side, float gap) { return COLS * side + (COLS - 1) * gap; }
  static float fit_scale(float viewport_width, float side, float gap);

  struct TouchLayer {
    float hotbar_left, buttons_left;
  };
  struct Placement {
    engine::Vector2 position, size;
    float scale;
  };
  // The bar squeezed between the joystick and the touch buttons.
  static Placement touch_place(const TouchLayer& touch, engine::Vector2 viewport, engine::Vector2 current_size,
                               float min_height, float side, float gap);
  // Whether the bar has been moved off its touch placement.
  static bool moved_off(float top, float placed_top, float screen_top, float placed_screen_top);
};

// A press that becomes a long press after 450 ms; a wait that ends after its
// press was released, or after a later press, is recognised and dropped.
class LongPress {
 public:
  int64_t press(int64_t now_ms);
  // The wait bound to `token` ended: true when the tip is to show.
  bool wait_ended(int64_t token, bool has_entry);
  // True when the release uses the slot.
  bool release();

 private:
  int64_t pressed_at_ = -1;
  bool fired_ = false;
};

}  // namespace client
