#pragma once
// Writes the world's data files (masks, level-design files, tile index,
// atlases, chunk, flag and collider files) into a folder, for test
// fixtures and for the generated demo world that ships.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/image.h"
#include "tests/support/scoped_temp_dir.h"

namespace engine::test {

class WorldWriter {
 public:
  explicit WorldWriter(std::string root) : _root(std::move(root)) {}
  bool write(const std::string& rel, const std::string& bytes) const;
  bool write_png(const std::string& rel, const Image& img) const;
  // A 256 × 256 grey mask from one byte per cell.
  bool write_mask(const std::string& rel, const std::vector<uint8_t>& cells) const;
  // WTC1: layers[i] empty means absent; else 4096 ids.
  static std::string chunk_file(const std::vector<std::vector<uint16_t>>& layers);
  const std::string& root() const { return _root; }

 private:
  std::string _root;
};

// The demo world around the capital, written under `root` (a data folder
// holding data/world/...). Deterministic: the same bytes every run.
bool write_demo_world(const std::string& root);
// Its interiors, facades and caves (part of the demo world).
bool write_demo_interiors(const WorldWriter& w);
// The map generator's registry files, placeholder sheets and approved
// tiles (merged into the approved_tiles.json already written).
bool write_demo_mapgen(const WorldWriter& w);
// Its gathering atlases under assets/world/gather/ (part of the demo world).
bool write_demo_gathering(const WorldWriter& w);
// Its monster sheets and manifest under assets/monsters/sprites/.
bool write_demo_monsters(const WorldWriter& w);
// Its overview (data/world/overview/: pictures, markers, services) and the
// map's category icons, from the masks' cells (256 × 256, row by row).
bool write_demo_overview(const WorldWriter& w, const std::vector<uint8_t>& terrain, const std::vector<uint8_t>& road,
                         const std::vector<uint8_t>& biome);
// The chat's emoji table (data/emoji.json) and its pictures under assets/ui/emoji/.
bool write_demo_emoji(const WorldWriter& w);
// The camp boss's phases and enrage threshold under data/monsters/.
bool write_demo_bosses(const WorldWriter& w);
// The skill file the effect previews list (docs/skills_ids.json), from the
// stand-in server's skill tree, so they play the skills its world plays.
bool write_demo_skills(const WorldWriter& w);

// The demo world written to a fresh temp folder and mounted as the file
// system's root for the object's life.
struct MountedDemoWorld {
  explicit MountedDemoWorld(std::string_view prefix);
  ~MountedDemoWorld();
  ScopedTempDir dir;
};

}  // namespace engine::test
