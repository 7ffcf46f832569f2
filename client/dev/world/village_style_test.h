#pragma once
// Six fenced building lots on two winding roads joined by two cross roads
// and a round plaza with a statue and the respawn point, street lamps,
// garden props, flowers and trees along the edges.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "client/dev/world/village_map.h"

namespace client::dev {

inline constexpr const char* VILLAGE_STYLE_SCENE = "scripts/world/village_style_test";

namespace village {
inline constexpr engine::Vector2i STYLE_SIZE{64, 46};
inline constexpr int DEFAULT_BUILDING_WIDTH = 96;

struct Lot {
  const char* sheet;
  std::array<int, 4> bbox;
  engine::Vector2i foot;
};
inline constexpr std::array<Lot, 6> LOTS = {{
    {"tavern", {1, 1, 12, 7}, {10, 17}},
    {"blacksmith_forge", {3, 2, 9, 7}, {35, 17}},
    {"houses", {0, 0, 7, 6}, {55, 17}},
    {"houses", {0, 12, 5, 7}, {10, 36}},
    {"houses", {27, 12, 8, 8}, {34, 36}},
    {"houses", {18, 20, 7, 8}, {55, 36}},
}};
inline constexpr std::array<int, 2> ROAD_ROWS = {22, 41};
inline constexpr std::array<int, 7> LAMP_COLUMNS = {5, 13, 21, 29, 37, 45, 53};

// The "px" width of the sheet's building whose bbox begins at the lot's
// column and row; DEFAULT_BUILDING_WIDTH when there is none.
int building_width(const engine::Dict& sheet_record, const std::array<int, 4>& bbox);
// The roads: the two winding rows, the two cross roads, the plaza and a
// lane from each lot's foot to its road.
Mask style_roads();

struct Fence {
  std::vector<std::pair<engine::Vector2i, std::string_view>> cells;  // cell, role
  Mask blocked;
};
// The lot's fence, a gate of five cells open around the foot column on the
// bottom row, and every cell of the fenced rectangle grown by one blocked.
Fence lot_fence(engine::Vector2i foot, int building_width);
// Where the street lamps stand, in placing order.
std::vector<engine::Vector2i> lamp_spots(const Mask& roads, const Mask& blocked);
}  // namespace village

class VillageStyleTest : public VillageMap {
 public:
  VillageStyleTest();
  const village::Mask& roads() const { return _roads; }
  const village::Mask& blocked() const { return _blocked; }

 protected:
  void paint_ground() override;
  void place_objects() override;

 private:
  village::Mask _roads, _blocked;
  std::vector<std::pair<engine::Vector2i, std::string_view>> _fences;
  std::array<int, village::LOTS.size()> _widths{};
};

}  // namespace client::dev
