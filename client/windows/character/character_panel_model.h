#pragma once
// The rules of the character panel with no widget: the doll's slots and
// their placeholders, the worn map (the general ring shared out between the
// two ring slots), the bag's filters and footer, the bonus summary as
// coloured runs, the doll's signature and the layout for the screen.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct DollSlot {
  std::string_view key;
  std::string_view label;
  std::string_view placeholder;
};

class CharacterPanelModel {
 public:
  static constexpr int GRID_COLS = 6;
  static constexpr int GRID_ROWS = 6;
  static constexpr int BAG_SLOTS = GRID_COLS * GRID_ROWS;
  static constexpr int HEAL_CHIP_CAP = 50;
  // The doll: a 64-pixel frame drawn 3.5 times as large, its top-left corner
  // this far up and left of the doll area's middle (centred across, 18 px high).
  static constexpr float DOLL_SCALE = 3.5f;
  static constexpr float DOLL_ANCHOR_X = 112, DOLL_ANCHOR_Y = 130;

  static const std::array<DollSlot, 8> DOLL_LEFT;
  static const std::array<DollSlot, 7> DOLL_RIGHT;
  static const std::array<DollSlot, 2> DOLL_BOTTOM;
  static const std::array<DollSlot, 4> DOLL_TOOLS;
  // Every slot of the doll, in the four groups' order.
  static std::vector<DollSlot> all_slots();
  // The placeholder picture of each slot key (the mobile bag reads it too).
  static std::string_view placeholder_icon(std::string_view key);

  struct Run {
    std::string text;
    engine::Color color;
  };
  using Line = std::vector<Run>;

  struct Footer {
    std::string space;
    engine::Color space_color;
  };

  struct Layout {
    bool headings = true;
    bool summary = true;
    bool hint = true;
    int tab_font = 0;  // 0: the theme's
    float equip_slot = 44, bag_slot = 48;
    float doll_w = 148, doll_h = 200;
    float min_w = 0, min_h = 0, left_w = 0, bag_min_h = 0;
  };
  static Layout layout_for(bool touch_compact, float screen_h);

  // The worn map from an equipment list: slot key → record, in list order.
  // Entries that are not records are skipped.
  static std::vector<std::pair<std::string, engine::Dict>> equipped_map(const engine::Dict& list);
  // The bag list's records under a filter ("all", "equip", "consum", "mat").
  static std::vector<engine::Dict> filtered(const engine::Dict& bag, std::string_view filter);
  static Footer footer(const engine::Dict& bag);
  static std::vector<Line> bonus_summary(const engine::Dict& character,
                                         const std::vector<std::pair<std::string, engine::Dict>>& equipped);
  // What the doll was built from: the hero's name and a hash of the worn records.
  static std::string doll_signature(const engine::Dict& character,
                                    const std::vector<std::pair<std::string, engine::Dict>>& equipped);
  // The placeholder an empty slot shows for this hero.
  static std::string_view placeholder_for(std::string_view key, const engine::Dict& character);
  static std::string name_line(const engine::Dict& character, int level);
};

}  // namespace client
