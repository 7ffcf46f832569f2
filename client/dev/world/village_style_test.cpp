/*
 * Lays out a fixed village of roads, fenced lots and a round square, and decorates it from the
 * scene's generator. The geometry comes from pure functions; paint_ground stores their roads,
 * fences, blocked cells and building widths, and place_objects reads these to keep scattered props
 * off them, so it must run second. Roads are not painted themselves: they are the gaps in the
 * cobble layer through which the ground layer shows.
 */
#include "client/dev/world/village_style_test.h"

#include <cmath>
#include <cstdlib>

#include "engine/io/dict.h"

namespace client::dev {
namespace village {
namespace {
// Stamps a 3 × 3 block, so a line of neighbouring centres becomes a road three cells wide; the set
// absorbs the overlap.
void thick(Mask& m, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) m.insert({x + dx, y + dy});
}
// Half a pixel width in tiles, rounded up: 100 pixels give 3.125, hence 4. place_objects uses the
// same formula, and the two must agree for the decorations to fit inside the fence.
int half_of(int width) { return int(std::ceil(width / 32.0)); }
}  // namespace

int building_width(const engine::Dict& sheet, const std::array<int, 4>& bbox) {
  for (const engine::Dict& o : engine::array_ref(sheet, "objects")) {
    if (!o.is_object() || o.value("type", "") != "building") continue;
    const engine::Dict& box = engine::array_ref(o, "bbox");
    const engine::Dict& px = engine::array_ref(o, "px");
    if (box.size() != 4 || px.size() != 4 || !box[0].is_number() || !box[1].is_number() || !px[2].is_number()) continue;
    // A record matches by the left column and top row of its box alone; the width is then taken
    // from "px", in pixels.
    if (int(box[0].get<double>()) == bbox[0] && int(box[1].get<double>()) == bbox[1]) return int(px[2].get<double>());
  }
  return DEFAULT_BUILDING_WIDTH;
}

Mask style_roads() {
  Mask m;
  for (int x = -2; x <= 66; ++x) {
    // The rounded sine shifts the street by at most one row, so its centre stays within rows 21 to
    // 23 and neighbouring stamps always overlap.
    thick(m, x, 22 + int(std::round(std::sin(x * 0.17) * 1.3)));
    thick(m, x, 41 + int(std::round(std::sin(x * 0.13 + 1.0) * 1.2)));
  }
  // Two lanes join the streets; adding the column to the phase makes them wobble differently.
  for (int column : {24, 46})
    for (int y = 17; y <= 42; ++y) thick(m, column + int(std::round(std::sin(y * 0.2 + column) * 1.2)), y);
  for (int y = -6; y <= 6; ++y)
    for (int x = -6; x <= 6; ++x)
      if (x * x + y * y <= 30) m.insert({24 + x, 22 + y});
  for (const Lot& lot : LOTS) {
    const int to = lot.foot.y < 30 ? ROAD_ROWS[0] : ROAD_ROWS[1];
    for (int y = lot.foot.y - 1; y <= to; ++y) thick(m, lot.foot.x, y);
  }
  return m;
}

Fence lot_fence(engine::Vector2i foot, int width) {
  Fence f;
  // One tile wider than the building on each side. For foot (31, 17) and width 192, half is 7 and
  // the fence spans columns 24 to 38 and rows 13 to 19.
  const int half = half_of(width) + 1;
  const int x0 = foot.x - half, x1 = foot.x + half, y0 = foot.y - 4, y1 = foot.y + 2;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool top = y == y0, bottom = y == y1, left = x == x0, right = x == x1;
      if (!(top || bottom || left || right)) continue;
      // Leaves five cells open around the foot column, 29 to 33 in that example.
      if (bottom && std::abs(x - foot.x) <= 2) continue;  // the gate
      // Corners are matched first, since a corner cell also lies on two edges.
      std::string_view role = top && left      ? "outer_nw"
                              : top && right   ? "outer_ne"
                              : bottom && left ? "outer_sw"
                              : bottom && right ? "outer_se"
                              : top            ? "edge_n"
                              : bottom         ? "edge_s"
                              : left           ? "edge_w"
                                               : "edge_e";
      f.cells.push_back({{x, y}, role});
    }
  // Blocks the inside of the lot and a margin of one cell around the fence, not just the fence
  // itself.
  for (int y = y0 - 1; y <= y1 + 1; ++y)
    for (int x = x0 - 1; x <= x1 + 1; ++x) f.blocked.insert({x, y});
  return f;
}

std::vector<engine::Vector2i> lamp_spots(const Mask& roads, const Mask& blocked) {
  std::vector<engine::Vector2i> out;
  for (int row : ROAD_ROWS)
    for (int column : LAMP_COLUMNS) {
      int last = INT32_MIN;
      for (int y = row - 3; y <= row + 3; ++y)
        if (roads.count({column, y})) last = y;
      // Skipped where no road lies within three rows, where the road runs on below the window, as
      // at a crossing lane, or where the cell beneath it is blocked.
      if (last == INT32_MIN || roads.count({column, last + 1}) || blocked.count({column, last + 1})) continue;
      // A foot point is the bottom edge of a cell: with the last road cell at 24, the lamp stands
      // in cell 25 and its foot is at 26.
      out.push_back({column, last + 2});
    }
  return out;
}

}  // namespace village

namespace {
using engine::Vector2;
using engine::Vector2i;
constexpr const char* ITEMS = "tiles_and_exterior_items";
// The repeated entry is a weight: {12, 1} comes up three times as often as {13, 1}.
constexpr Vector2i GROUND_PIECES[4] = {{12, 1}, {12, 1}, {12, 1}, {13, 1}};
constexpr engine::Rect2i COBBLE_FILLS{7, 1, 5, 5};
constexpr engine::Rect2i STATUE_REGION{0, 0, 26, 44};
}  // namespace

VillageStyleTest::VillageStyleTest()
    : VillageMap("VillageStyleTest", village::STYLE_SIZE,
                 {"tileset", "trees_stuff", "halloween", "tiles_and_exterior_items", "statue", "market_assets"}) {}

void VillageStyleTest::paint_ground() {
  engine::Rng& r = rng();
  _roads = village::style_roads();
  _blocked.clear();
  _fences.clear();
  for (size_t i = 0; i < village::LOTS.size(); ++i) {
    const village::Lot& lot = village::LOTS[i];
    _widths[i] = village::building_width(sheet_record(lot.sheet), lot.bbox);
    village::Fence f = village::lot_fence(lot.foot, _widths[i]);
    _fences.insert(_fences.end(), f.cells.begin(), f.cells.end());
    _blocked.insert(f.blocked.begin(), f.blocked.end());
  }
  std::vector<std::pair<Vector2i, Vector2i>> ground;
  village::Mask off_road;
  for (int y = -3; y <= 48; ++y)
    for (int x = -3; x <= 66; ++x) {
      // One draw for each cell, row by row; an added or removed draw changes everything placed
      // after it.
      ground.push_back({{x, y}, GROUND_PIECES[r.randi_range(0, 3)]});
      if (!_roads.count({x, y})) off_road.insert({x, y});
    }
  set_cells(0, ITEMS, ground);
  // Starting at -3 puts the left and top rim of the cobble, with its edge pieces, off the map.
  // Cleaning also drops cobble strips too thin to have a border, which leaves ground visible
  // there.
  set_cells(1, ITEMS, village::paint_mask(std::move(off_road), pieces(ITEMS, "cobble", COBBLE_FILLS), r));
  const village::Pieces& fence = pieces(ITEMS, "fence");
  std::vector<std::pair<Vector2i, Vector2i>> fences;
  for (const auto& [cell, role] : _fences)
    if (auto piece = village::pick(fence, role, r)) fences.push_back({cell, *piece});
  set_cells(2, ITEMS, fences);
}

void VillageStyleTest::place_objects() {
  engine::Rng& r = rng();
  // The list must not be empty, or the range would be 0 to -1; callers check first.
  auto any = [&r](const std::vector<engine::Dict>& list) -> const engine::Dict& {
    return list[size_t(r.randi_range(0, int64_t(list.size()) - 1))];
  };
  auto free_cell = [this](Vector2i c) { return !_roads.count(c) && !_blocked.count(c); };
  for (const village::Lot& lot : village::LOTS)
    place_building(lot.sheet, lot.bbox, {float(lot.foot.x) + 0.5f, float(lot.foot.y)});
  if (const auto wells = objects(ITEMS, "well"); !wells.empty()) place_prop(ITEMS, wells.front(), {17.5f, 25.0f}, 2);
  place_region("statue", STATUE_REGION, {24.5f, 24.4f}, 2);
  // Placed under the world root, so it goes with each rebuild and takes no part in y-sorting.
  auto* respawn = world()->add_child<engine::Node2D>("RespawnPoint");
  respawn->add_to_group("respawn_point");
  respawn->set_position(Vector2{24.5f, 25.0f} * float(village::TILE));
  for (const engine::Dict& bench : objects(ITEMS, "bench")) place_prop(ITEMS, bench, {28, 25});
  if (const auto lamps = objects(ITEMS, "lamp_post"); !lamps.empty()) {
    size_t n = 0;
    for (Vector2i spot : village::lamp_spots(_roads, _blocked))
      place_prop(ITEMS, lamps[n++ % lamps.size()], {float(spot.x), float(spot.y)});
  }
  std::vector<engine::Dict> pots = objects(ITEMS, "pot");
  for (auto& p : objects(ITEMS, "potted_plant")) pots.push_back(std::move(p));
  std::vector<engine::Dict> boxes = objects(ITEMS, "crate");
  for (auto& b : objects(ITEMS, "barrel")) boxes.push_back(std::move(b));
  const auto flowers = objects("trees_stuff", "flower"), bushes = objects("trees_stuff", "bush");
  const auto stumps = objects("trees_stuff", "stump"), trees = objects("trees_stuff", "tree");
  for (size_t i = 0; i < village::LOTS.size(); ++i) {
    const Vector2i foot = village::LOTS[i].foot;
    const int half = int(std::ceil(_widths[i] / 32.0));
    for (int k = 0; k < 4; ++k) {
      const int dx = int(r.randi_range(-half + 1, half - 1)), dy = int(r.randi_range(0, 1));
      // Keeps the way to the door clear. The offsets are drawn before this test, so a skipped prop
      // still uses two draws but not the one that picks its kind.
      if (std::abs(dx) <= 2 || pots.empty()) continue;
      place_prop(ITEMS, any(pots), {float(foot.x + dx), float(foot.y + dy)});
    }
    for (int k = 0; k < 6; ++k) {
      const int dx = int(r.randi_range(-half, half)), dy = int(r.randi_range(-2, 1));
      const auto& kind = k % 2 == 0 ? flowers : bushes;
      if (std::abs(dx) <= 2 || kind.empty()) continue;
      place_prop("trees_stuff", any(kind), {float(foot.x + dx), float(foot.y + dy)});
    }
    if (!stumps.empty()) place_prop("trees_stuff", any(stumps), {float(foot.x - half + 2), float(foot.y + 1)});
    if (!boxes.empty()) place_prop(ITEMS, any(boxes), {float(foot.x + half - 1), float(foot.y + 1)});
  }
  for (int k = 0; k < 90; ++k) {
    // Braces evaluate from left to right, which fixes that x is drawn before y. The loop makes 90
    // attempts, and those on roads or lots place nothing.
    const Vector2i c{int(r.randi_range(0, village::STYLE_SIZE.x - 1)), int(r.randi_range(0, village::STYLE_SIZE.y - 1))};
    if (!free_cell(c)) continue;
    const auto& kind = r.randf() < 0.6 ? flowers : bushes;
    if (!kind.empty()) place_prop("trees_stuff", any(kind), {float(c.x) + 0.5f, float(c.y) + 1.0f});
  }
  for (int k = 0; k < 80; ++k) {
    const Vector2i c{int(r.randi_range(0, village::STYLE_SIZE.x - 1)), int(r.randi_range(0, village::STYLE_SIZE.y - 1))};
    // Trees stay in a border band: columns 0 to 3 and from 60, rows 0 to 4 and from 44. These
    // limits are plain numbers and do not follow STYLE_SIZE.
    const bool edge = c.x < 4 || c.x > 59 || c.y < 5 || c.y > 43;
    if (!edge || !free_cell(c) || trees.empty()) continue;
    place_prop("trees_stuff", any(trees), {float(c.x), float(c.y)});
  }
}

}  // namespace client::dev
