#pragma once
// A light village on the west (plaza, the seven buildings, market, well,
// lamps, benches, crates, barrels and trees) beside a dark graveyard on the
// east (a winding path, three layers of dark ground from noise, graves,
// pumpkins, lamps, dead trees, a witch house and a bubbling cauldron).
#include <array>
#include <vector>

#include "client/dev/world/village_map.h"

namespace client::dev {

inline constexpr const char* VILLAGE_BIOME_SCENE = "scripts/world/village_biome_test";

namespace village {
inline constexpr engine::Vector2i BIOME_SIZE{112, 44};
inline constexpr int DARK_FROM = 62;  // the first column of the dark half
inline constexpr double CAULDRON_FPS = 5;

// Columns 60 … 103 from y 22.0 stepping by sin(x × 0.19) × 0.8 plus a draw
// in −0.35 … 0.35, clamped to 8 … 35; each step marks two columns and five
// rows around floor(y).
Mask winding_path(engine::Rng& rng);

struct NoiseField {
  int offset;
  double frequency;
};
inline constexpr NoiseField CLEARING{31, 0.05}, DEEP{11, 0.06}, LIGHT{23, 0.07};
inline constexpr double CLEARING_MAX = 0.28, DEEP_ABOVE = 0.12, LIGHT_BELOW = -0.18;

struct DarkMasks {
  Mask ground, deep, light;
};
// The dark-ground mask (cleaned) and its deep and light parts, each kept
// only where all eight neighbours are dark ground.
DarkMasks dark_masks(int64_t seed, const Mask& path);

struct TreeArea {
  int x, y, w, h, count;
};
inline constexpr std::array<TreeArea, 4> TREE_AREAS = {{
    {0, 0, 10, 44, 26},
    {50, 0, 12, 44, 20},
    {10, 0, 40, 7, 22},
    {10, 35, 40, 9, 22},
}};
inline constexpr std::array<engine::Vector2i, 3> STALLS_AT = {{{22, 26}, {28, 26}, {34, 26}}};
inline constexpr std::array<int, 4> WITCH_HOUSE_BBOX = {22, 1, 5, 8};
inline constexpr engine::Vector2i WITCH_HOUSE_AT{100, 22}, CAULDRON_AT{92, 27};
// Frame shown `t` seconds after the scene started, of `count` frames.
int cauldron_frame(double t, size_t count);
}  // namespace village

class VillageBiomeTest : public VillageMap {
 public:
  VillageBiomeTest();
  void _process(double delta) override;
  engine::Node2D* cauldron() const { return _cauldron; }
  const std::vector<engine::Rect2i>& cauldron_frames() const { return _frames; }

 protected:
  void paint_ground() override;
  void place_objects() override;
  void before_reseed() override { _frames.clear(); }

 private:
  engine::Node2D* _cauldron = nullptr;
  std::vector<engine::Rect2i> _frames;
  double _t = 0;
};

}  // namespace client::dev
