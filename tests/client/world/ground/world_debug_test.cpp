/*
 * Checks the debug label built from a focus position in pixels, the world's masks and a list of
 * markers. One test paints a single mask cell and compares the whole label; the other asks only
 * for the nearest marker's text. Both are tables, so a new case is one more row.
 */
#include "client/world/ground/world_debug.h"

#include <gtest/gtest.h>

namespace client::world {
namespace {

WorldMasks masks_with(int gx, int gy, uint8_t terrain, uint8_t biome, uint8_t road) {
  WorldMasks m;
  m.terrain.assign(MASK_BYTES, 0);
  m.biome.assign(MASK_BYTES, 0);
  m.road.assign(MASK_BYTES, 0);
  m.height.assign(MASK_BYTES, 128);
  // The arrays must have their size before this index is used. Terrain, biome and road stay 0
  // elsewhere, so reading a wrong cell fails the rows with non-zero values.
  const size_t i = size_t(WorldMasks::index(gx, gy));
  m.terrain[i] = terrain;
  m.biome[i] = biome;
  m.road[i] = road;
  return m;
}

TEST(DebugLabel, TextAtCellsInsideAndBeyondTheWorld) {
  struct Case {
    const char* name;
    engine::Vector2 focus;
    int gx, gy;
    uint8_t terrain, biome, road;
    const char* first_lines;
  } cases[] = {
      {"the capital", {32912, 32912}, 128, 128, 0, 0, 0,
       "tile 1028,1028 | chunk 16,16\nbioma: primavera | terreno: terra | estrada: 0"},
      {"a bridge", {100 * 256 + 10, 7 * 256}, 100, 7, 3, 4, 1,
       "tile 800,56 | chunk 12,0\nbioma: verão | terreno: rio | estrada: 1"},
      // Left of the world: the tile truncates toward zero, the cell clamps.
      {"beyond the edge", {-300, 70000}, 0, 255, 5, 2, 0,
       "tile -9,2187 | chunk 0,34\nbioma: inverno | terreno: paredão | estrada: 0"},
      {"values above the tables", {10, 10}, 0, 0, 9, 12, 7,
       "tile 0,0 | chunk 0,0\nbioma: deserto | terreno: portão | estrada: 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = debug_label_text(c.focus, masks_with(c.gx, c.gy, c.terrain, c.biome, c.road), {}, 9, 4);
    EXPECT_EQ(text, std::string(c.first_lines) + "\nchunks: 9 (fila 4)\nperto: -");
  }
}

TEST(DebugLabel, NearestMarkerWithin1400Px) {
  const std::vector<WorldMarkerRecord> markers = {
      {"vila", "Vila Brisa", 0, {1000, 0}, ""},
      {"boss", "Senhor do Rio", 20, {0, 900}, ""},
      {"caverna", "gruta", 5, {0, 1500}, ""},
  };
  // The distance is cut, not rounded: from x = 900.5 the village is 99.5 px away and prints 99.
  // The limit is exclusive: 1399 px still names the cave, exactly 1400 gives "-".
  struct Case {
    engine::Vector2 focus;
    const char* text;
  } cases[] = {
      {{0, 0}, "boss Senhor do Rio (Lv 20) a 900 px"},
      {{900.5f, 0}, "vila Vila Brisa (Lv 0) a 99 px"},
      {{-2000, -2000}, "-"},
      {{0, 2899}, "caverna gruta (Lv 5) a 1399 px"},
      {{0, 2900}, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(nearest_marker_text(c.focus, markers), c.text);
  }
}

}  // namespace
}  // namespace client::world
