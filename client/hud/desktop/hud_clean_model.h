#pragma once
// The rules of the HUD restyling and the top band without widgets: panel
// looks, the sizes per mode, the band between the profile and the minimap,
// where each top-band item goes, and the place names shown inside
// interiors. HudClean finds the widgets and applies what these give.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client {

class HudCleanModel {
 public:
  static constexpr engine::Color LINE{0.75f, 0.78f, 0.82f, 0.22f};
  static constexpr engine::Color GOLD_LINE{0.65f, 0.55f, 0.35f, 0.45f};
  static constexpr engine::Color BASE{0.025f, 0.028f, 0.035f, 1.0f};
  static constexpr engine::Color TARGET_BORDER{0.75f, 0.25f, 0.2f, 0.6f};
  static constexpr engine::Color PLACE_GOLD{0.95f, 0.82f, 0.29f, 1.0f};
  static constexpr float MIN_BAND = 100;
  static constexpr float MARGIN = 12;
  static constexpr float NO_PROFILE_RIGHT = 232;
  static constexpr float NO_PROFILE_HEIGHT = 96;
  static constexpr float RIGHT_ITEM_TOP_LIMIT = 200;
  static constexpr float TARGET_MIN_W = 300;
  static constexpr float BOSS_MAX_W = 520;
  static constexpr float BOSS_Y = 88;
  static constexpr float BOSS_H = 64;
  static constexpr float SLOT_Y_DESKTOP = 140;
  static constexpr float SLOT_Y_TOUCH = 66;
  static constexpr double ZOOM_RETRY_S = 1.0;
  static constexpr float RING_BASE = 160;
  static constexpr const char* RING_IMAGE = "assets/ui/ornate/ring_minimap.png";

  // The flat translucent panel: base colour at `alpha`, 1 px border,
  // `radius` corners, 6 px inner margins.
  struct Box {
    float alpha = 0.58f;
    engine::Color border = LINE;
    int radius = 4;
    int border_width = 1;
  };

  // Sizes set on every placement pass; -1 keeps what the widget has.
  struct ModeSizes {
    float chat_alpha;
    float profile_min_w;
    float portrait;
    float health_h, mana_h, xp_h;
    int info_separation, row_separation;
    int name_size, level_size;
    float minimap;
  };
  static ModeSizes mode_sizes(bool touch_compact);

  // The minimap panel d × d, its top kept, 12 px in from its area's right
  // edge; the zoom buttons left of it.
  static engine::Rect2 minimap_rect(engine::Rect2 panel, float area_right, bool touch_compact);
  static engine::Rect2 zoom_rect(engine::Rect2 panel, bool touch_compact);

  // Where the quest tracker goes under the profile (its height, or none).
  static engine::Vector2 quest_at(std::optional<float> profile_height);

  struct BandInput {
    engine::Vector2 viewport;
    std::optional<engine::Rect2> profile;
    // Visible "MinimapZoom", "MinimapPanel", "GoldPanel" rectangles.
    std::vector<engine::Rect2> right_items;
    // The visible right dock (ignored in touch-compact mode).
    std::optional<engine::Rect2> dock;
    bool touch_compact = false;
  };
  // (left x, right x), at least 100 wide.
  static std::pair<float, float> band(const BandInput& in);

  // The top of `r` moved under each obstacle it overlaps (positive area),
  // 4 px below; at most twelve passes.
  static engine::Rect2 below(engine::Rect2 r, const std::vector<engine::Rect2>& obstacles);

  // The centred spot of `size` at height `y`, moved below `used`.
  static engine::Vector2 slot(engine::Vector2 size, float y, engine::Vector2 viewport, std::pair<float, float> band,
                              bool touch_compact, const std::vector<engine::Rect2>& used);

  // One item of the band: its minimum size and whether it shows.
  struct Item {
    engine::Vector2 size;
    bool visible = false;
  };
  struct TopInput {
    engine::Vector2 viewport;
    std::vector<engine::Rect2> obstacles;
    engine::Rect2 profile;
    Item target;  // its size already at least 300 wide
    std::optional<Item> tot, target_row, player_row, boss;
    std::pair<float, float> band;
  };
  struct TopResult {
    engine::Rect2 target;
    std::optional<engine::Rect2> tot;
    std::optional<engine::Vector2> target_row_at, player_row_at;
    float target_row_max_w = 0, player_row_max_w = 0;
    std::optional<engine::Rect2> boss;
    std::vector<engine::Rect2> used;
  };
  static TopResult place_top(const TopInput& in);

  // "Taverna (2º andar)" from "capital_tavern_2f"; unknown ids title-cased.
  static std::string place_name(std::string_view interior_id);
  static std::string cave_name(std::string_view cave_id);
  // The label shown on entering a floor: the floor's own "title" when it
  // has one, else the place name, or the dungeon line from the floor's data. A level range without two numbers leaves
  // the level part out.
  static std::string place_label(std::string_view interior_id, const engine::Dict& floor, bool touch_compact);

  struct LabelLayout {
    int font_size;
    float top;
    float right_margin;  // touch-compact: right-aligned this far from the edge
    bool centred;
  };
  static LabelLayout label_layout(bool touch_compact);
};

}  // namespace client
