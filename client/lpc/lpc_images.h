#pragma once
// The images of one layer of a layered character: animation name → sheet
// image, in the order the layer was given them, and the animation table
// that says how each sheet is cut into frames.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/lpc/lpc_sheets.h"
#include "engine/io/image.h"

namespace client {

using SheetImage = std::shared_ptr<const engine::Image>;

struct ImageSet {
  // An entry may hold no image; it is carried over as it is.
  std::vector<std::pair<std::string, SheetImage>> images;

  bool empty() const { return images.empty(); }
  size_t size() const { return images.size(); }
  SheetImage get(std::string_view anim) const;
  void set(const std::string& anim, SheetImage image);
  bool operator==(const ImageSet&) const = default;
};

struct AnimDef {
  std::string_view name;
  int columns;  // frames per direction
  int rows;     // direction rows in the sheet
  int rate;     // frames per second
  bool loops;
  int hit_frame;  // -1: none
};
inline constexpr std::array<AnimDef, 9> ANIM_DEFS{{
    {"walk", 9, 4, 8, true, -1},
    {"idle", 2, 4, 3, true, -1},
    {"slash", 6, 4, 10, false, 3},
    {"thrust", 8, 4, 10, false, 4},
    {"shoot", 13, 4, 10, false, 8},
    {"spellcast", 7, 4, 10, false, 4},
    {"hurt", 6, 1, 10, false, -1},
    {"tool_axe", 10, 4, 12, false, 4},
    {"tool_rod", 13, 4, 10, false, -1},
}};

// Rows of an animation's sheet: 4 for a name outside the table or a row
// count that is not positive.
int anim_rows(std::string_view anim, std::span<const AnimDef> table = ANIM_DEFS);

// A cache key for an image: its identity, which loaders set to the file
// path and Image::made to a fresh id. Images without one are not cached.
inline const std::string& image_key(const engine::Image& image) { return image.identity(); }

// The sheet at `path` through the file system, decoded once for the run and
// shared; null when missing or undecodable (the decoder logs that once).
SheetImage load_sheet(const std::string& path);
// Bytes of sheet pixels made this run (decoded from files, or made from
// others by a recolouring): each 32 MiB more says so in the log, so a
// run's log tells what its figures hold.
enum class SheetBytes { Decoded, Made };
void count_sheet_bytes(SheetBytes kind, size_t bytes);
// Every sheet of a probed set, as images, keeping only `only` when that is
// not empty.
ImageSet load_sheets(const SheetSet& set, std::span<const std::string> only = {});

// A new image with a fresh identity holding the pixels of `src`.
engine::Image made_copy(const engine::Image& src);

}  // namespace client
