/*
 * Paints the ground, places the objects and animates the cauldron of one map. Tiles, path, trees
 * and scattered props draw from a single random generator, so the order of the draws is part of
 * the layout: an added, removed or moved draw changes what comes after it. The dark ground masks
 * are different, as they come from noise over the seed and from the finished path. paint_ground
 * drops the cauldron pointer, place_objects collects the frames and sets it again, and _process
 * changes the sprite's region while both are present.
 */
#include "client/dev/world/village_biome_test.h"

#include <algorithm>
#include <cmath>

#include "client/dev/world/village_row_test.h"
#include "engine/core/simplex_noise.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"

namespace client::dev {
namespace village {

Mask winding_path(engine::Rng& rng) {
  Mask path;
  double y = 22.0;
  // Each step marks its column and the next, so neighbouring steps overlap and the path stays
  // joined when y jumps. The last step reaches column 104.
  for (int x = 60; x <= 103; ++x) {
    // At x 60 the sine part is about −0.74, so with a draw of 0 y falls from 22 to 21.26 and rows
    // 19 to 23 are marked.
    y += std::sin(x * 0.19) * 0.8 + rng.randf_range(-0.35, 0.35);
    // Clamps the running value itself, so the path turns back as soon as the steps change sign.
    // With two rows either side the marks stay within rows 6 to 37.
    y = std::clamp(y, 8.0, 35.0);
    for (int dx = 0; dx <= 1; ++dx)
      for (int dy = -2; dy <= 2; ++dy) path.insert({x + dx, int(std::floor(y)) + dy});
  }
  return path;
}

DarkMasks dark_masks(int64_t seed, const Mask& path) {
  // Each field adds its own offset to the seed so that the three patterns differ: seed 100 gives
  // 131, 111 and 123.
  auto field = [seed](NoiseField f) {
    engine::SimplexNoise::Settings s;
    s.seed = seed + f.offset;
    s.frequency = f.frequency;
    s.octaves = 3;
    return engine::SimplexNoise(s);
  };
  const engine::SimplexNoise clearing = field(CLEARING), deep = field(DEEP), light = field(LIGHT);
  DarkMasks m;
  // Leaves the map's top and bottom rows, its last column and the first two dark columns without
  // dark ground.
  for (int y = 1; y <= 42; ++y)
    for (int x = 64; x <= 110; ++x)
      if (!path.count({x, y}) && clearing.fbm(x, y) <= CLEARING_MAX) m.ground.insert({x, y});
  // Must come before the split below, so that deep and light are chosen from the final ground
  // cells.
  clean_mask(m.ground);
  for (engine::Vector2i c : m.ground) {
    // The two fields are independent and a cell can pass both tests; deep then wins, which keeps
    // the parts apart.
    if (deep.fbm(c.x, c.y) > DEEP_ABOVE) m.deep.insert(c);
    else if (light.fbm(c.x, c.y) < LIGHT_BELOW) m.light.insert(c);
  }
  // Tests neighbours against the ground mask, not the part being trimmed, so the result does not
  // depend on the order of cells or of the two calls. Kept cells go into a new set because the old
  // one is being walked.
  auto inside = [&](Mask& part) {
    Mask kept;
    for (engine::Vector2i c : part) {
      bool all = true;
      for (int dy = -1; dy <= 1 && all; ++dy)
        for (int dx = -1; dx <= 1 && all; ++dx) all = m.ground.count({c.x + dx, c.y + dy}) != 0;
      if (all) kept.insert(c);
    }
    part = std::move(kept);
  };
  inside(m.deep);
  inside(m.light);
  return m;
}

int cauldron_frame(double t, size_t count) {
  // Avoids a remainder by zero. The 0 is no valid index then, so callers check for an empty list
  // first.
  if (count == 0) return 0;
  // At t = 1.3 with 4 frames: 1.3 × 5 = 6.5, floor 6, and 6 % 4 shows frame 2. Negative times
  // count as 0.
  return int(int64_t(std::floor(std::max(t, 0.0) * CAULDRON_FPS)) % int64_t(count));
}

}  // namespace village

namespace {
using engine::Vector2;
using engine::Vector2i;
using village::Mask;

// The repeats are weights: {12, 1} comes up three times in four, {13, 1} once.
constexpr Vector2i PLAZA_PIECES[4] = {{12, 1}, {12, 1}, {12, 1}, {13, 1}};
constexpr const char* ITEMS = "tiles_and_exterior_items";

// Only changes the number type; the value stays in tiles.
Vector2 at(Vector2i tile) { return {float(tile.x), float(tile.y)}; }
}  // namespace

VillageBiomeTest::VillageBiomeTest()
    : VillageMap("VillageBiomeTest", village::BIOME_SIZE,
                 {"tileset", "trees_stuff", "halloween", "tiles_and_exterior_items", "market_assets"}) {}

void VillageBiomeTest::paint_ground() {
  _cauldron = nullptr;  // went with the old world
  engine::Rng& r = rng();
  // Grass fills columns 0 to 61 and the dark half 62 to 111, both on layer 0, so they meet without
  // overlapping.
  set_cells(0, "tileset", village::fill_rect({0, 0, village::DARK_FROM, village::BIOME_SIZE.y}, pieces("tileset", "grass"), r));
  std::vector<std::pair<Vector2i, Vector2i>> plaza;
  for (int y = 8; y <= 33; ++y)
    for (int x = 10; x <= 49; ++x) plaza.push_back({{x, y}, PLAZA_PIECES[r.randi_range(0, 3)]});
  set_cells(1, ITEMS, plaza);
  set_cells(0, "halloween",
            village::fill_rect({village::DARK_FROM, 0, village::BIOME_SIZE.x - village::DARK_FROM, village::BIOME_SIZE.y},
                               pieces("halloween", "dark_path"), r));
  // The path is not painted itself. Its cells are kept out of the dark ground, so the dark_path
  // tiles on layer 0 stay visible there.
  const Mask path = village::winding_path(r);
  const village::DarkMasks dark = village::dark_masks(seed(), path);
  set_cells(3, "halloween", village::paint_mask(dark.ground, pieces("halloween", "dark_ground"), r));
  set_cells(4, "halloween", village::paint_mask(dark.deep, pieces("halloween", "dark_ground_deep"), r));
  set_cells(5, "halloween", village::paint_mask(dark.light, pieces("halloween", "dark_ground_light"), r));
}

void VillageBiomeTest::place_objects() {
  engine::Rng& r = rng();
  // The list must not be empty, or the range would be 0 to −1; callers check first. The result
  // refers into the list, which has to outlive its use.
  auto any = [&r](const std::vector<engine::Dict>& list) -> const engine::Dict& {
    return list[size_t(r.randi_range(0, int64_t(list.size()) - 1))];
  };
  for (const village::BuildingRow& b : village::BUILDINGS) place_building(b.sheet, b.bbox, at(b.biome_tile));
  const auto stalls = objects("market_assets", "market_stall");
  // Stops at the shorter list, so extra stalls are left out and missing ones leave their places
  // free.
  for (size_t i = 0; i < std::min(stalls.size(), village::STALLS_AT.size()); ++i)
    place_prop("market_assets", stalls[i], at(village::STALLS_AT[i]));
  if (const auto wells = objects(ITEMS, "well"); !wells.empty()) place_prop(ITEMS, wells.front(), {28, 22});
  for (const engine::Dict& lamp : objects(ITEMS, "lamp_post")) {
    const engine::Dict& box = engine::array_ref(lamp, "bbox");
    // Picks the side by the first number of the lamp's box: 13 goes west, anything else, a
    // malformed box included, goes east.
    const bool west = box.size() == 4 && box[0].is_number() && int(box[0].get<double>()) == 13;
    place_prop(ITEMS, lamp, west ? Vector2{20, 22} : Vector2{38, 22});
  }
  for (const engine::Dict& bench : objects(ITEMS, "bench")) place_prop(ITEMS, bench, {25, 23});
  const auto crates = objects(ITEMS, "crate"), barrels = objects(ITEMS, "barrel");
  // Five of each at columns 21, 23 … 29. The remainder reuses a short list: two crates give 0, 1,
  // 0, 1, 0.
  for (int i = 0; i < 5; ++i) {
    if (!crates.empty()) place_prop(ITEMS, crates[size_t(i) % crates.size()], {float(21 + 2 * i), 30});
    if (!barrels.empty()) place_prop(ITEMS, barrels[size_t(i) % barrels.size()], {float(21 + 2 * i), 12});
  }
  if (const auto trees = objects("trees_stuff", "tree"); !trees.empty())
    for (const village::TreeArea& a : village::TREE_AREAS)
      for (int k = 0; k < a.count; ++k) {
        // Tree, column and row are drawn in separate statements, which fixes their order. Rows
        // start three below the area's top, so the area {10, 0, 40, 7} gives columns 10 to 49 and
        // rows 3 to 6.
        const engine::Dict& tree = any(trees);
        const int x = int(r.randi_range(a.x, a.x + a.w - 1));
        const int y = int(r.randi_range(a.y + 3, a.y + a.h - 1));
        place_prop("trees_stuff", tree, {float(x), float(y)});
      }
  place_building("halloween", village::WITCH_HOUSE_BBOX, at(village::WITCH_HOUSE_AT));
  // xs and ys are inclusive ranges, lowest and highest, not points. A type without objects returns
  // before drawing any number.
  auto scatter = [&](const char* sheet, const char* type, int count, Vector2i xs, Vector2i ys) {
    const auto list = objects(sheet, type);
    if (list.empty()) return;
    for (int k = 0; k < count; ++k) {
      const engine::Dict& o = any(list);
      const int x = int(r.randi_range(xs.x, xs.y)), y = int(r.randi_range(ys.x, ys.y));
      place_prop(sheet, o, {float(x), float(y)});
    }
  };
  scatter("halloween", "grave", 34, {66, 109}, {4, 42});
  scatter("halloween", "pumpkin", 14, {68, 109}, {4, 42});
  if (const auto lamps = objects("halloween", "lamp_post"); !lamps.empty())
    for (int k = 0; k < 6; ++k) {
      const int x = int(r.randi_range(68, 109)), y = int(r.randi_range(6, 42));
      place_prop("halloween", lamps.front(), {float(x), float(y)});
    }
  if (const auto dead = objects("trees_stuff", "dead_tree"); !dead.empty())
    for (int k = 0; k < 30; ++k) {
      // The place is drawn before the tree, the reverse of the living trees; swapping them would
      // change the layout.
      const int x = int(r.randi_range(65, 110)), y = int(r.randi_range(4, 43));
      place_prop("trees_stuff", any(dead), {float(x), float(y)});
    }
  // Cleared first so that building the world again does not append to the old frames.
  _frames.clear();
  _cauldron = nullptr;
  for (const engine::Dict& o : objects("halloween", "cauldron"))
    if (auto region = village::prop_region(o)) _frames.push_back(*region);
  // With no usable frame the pointer stays null and _process leaves the cauldron alone.
  if (!_frames.empty()) _cauldron = place_region("halloween", _frames.front(), at(village::CAULDRON_AT));
}

void VillageBiomeTest::_process(double delta) {
  VillageMap::_process(delta);
  _t += delta;
  if (!_cauldron || _frames.empty()) return;
  const engine::Rect2i f = _frames[size_t(village::cauldron_frame(_t, _frames.size()))];
  if (auto* sprite = dynamic_cast<engine::Sprite2D*>(_cauldron->get_child(0))) {
    const engine::Rect2 want{float(f.position.x), float(f.position.y), float(f.size.x), float(f.size.y)};
    // Frames change five times a second, so at 60 updates a second about eleven in twelve find the
    // region already right and touch nothing.
    if (sprite->get_region_rect() != want) {
      sprite->set_region_rect(want);
      // Worked out anew for each frame, because the offset depends on the frame's own rectangle.
      sprite->set_position(village::prop_offset(f));
    }
  }
}

}  // namespace client::dev
