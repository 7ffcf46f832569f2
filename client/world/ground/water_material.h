#pragma once
// The water look of the ground and patch layers: water-coloured texels
// (blue above red and green) brighten and darken in slow ripples, scaled by
// "shimmer". Other texels draw as they are, and without the program (or on
// the lowest quality) the layers draw plainly.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class TileAtlasSource;
struct Vector2i;
}

namespace client::world {

inline constexpr const char* WATER_SHADER = "shaders/water";
// "swamp" 0.0, "winter" 0.03, every other biome 0.05.
float water_shimmer(std::string_view biome);
const char* water_fragment_source();
// Whether a tile frame holds a texel the water program changes (blue
// leading red and green past the program's first step): the others draw
// plainly, the same pixels without the program.
bool has_water_texels(const engine::TileAtlasSource& source, engine::Vector2i atlas, int frame);

// One material per biome, made on first need and kept while the owner lives.
class WaterMaterials {
 public:
  std::shared_ptr<engine::Material> for_biome(const std::string& biome);
  size_t size() const { return _by_biome.size(); }

 private:
  std::map<std::string, std::shared_ptr<engine::Material>> _by_biome;
};

}  // namespace client::world
