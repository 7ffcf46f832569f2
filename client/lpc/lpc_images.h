#pragma once
// The images of one layer of a layered character: animation name → sheet
// image, in the order the layer was given them, and the animation table
// that says how each sheet is cut into frames.
#include <array>
#include <cstddef>
#include <functional>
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

// One animation's sheet, made the first time it is asked for: a figure
// holds sheets for every animation it can play (a swing, a cast, a shot, a
// hit, each in every layer), and most figures only ever stand and walk.
// Copies share the making, so a sheet is made once however many sets carry
// it. Asking (get, ->, *, a test for null) makes it.
class Sheet {
 public:
  using Make = std::function<SheetImage()>;
  Sheet() = default;
  Sheet(std::nullptr_t) {}
  Sheet(SheetImage image);
  // Made by `make` when first asked for; its result (null: none) is kept
  // and `make` let go. `identity`, when known, is the identity the image
  // will have, so caches of what is made from it need not make it.
  static Sheet later(Make make, std::string identity = {});

  SheetImage get() const;
  operator SheetImage() const { return get(); }
  const engine::Image* operator->() const { return get().get(); }
  const engine::Image& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True once the image exists (or was given), without making it.
  bool made() const;
  // True when asking makes nothing: made, or known to have no image.
  bool settled() const { return !_node || !_node->make; }
  // The image's identity, without making it when it is known beforehand;
  // "" when unknown (then caches keyed by it are passed by).
  std::string identity() const;
  // The same making, or the same images once made (which makes both).
  bool operator==(const Sheet& other) const;

 private:
  struct Node {
    Make make;
    SheetImage image;
    std::string identity;
  };
  std::shared_ptr<Node> _node;
};

struct ImageSet {
  // An entry may hold no image; it is carried over as it is.
  std::vector<std::pair<std::string, Sheet>> images;

  bool empty() const { return images.empty(); }
  size_t size() const { return images.size(); }
  // Makes that animation's sheet when it was not yet.
  SheetImage get(std::string_view anim) const;
  // True once that animation's sheet exists, without making it.
  bool made(std::string_view anim) const;
  void set(const std::string& anim, Sheet image);
  bool operator==(const ImageSet&) const = default;
};

// The animations every figure shows from its first frame: their sheets are
// made when the figure is built; the others (the walk too: most villagers
// only ever stand) are made when first played.
inline constexpr std::array<std::string_view, 1> EAGER_ANIMS{"idle"};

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

// The sheet at `path` through the file system, decoded once and shared
// while anything holds it; null when missing or undecodable (the decoder
// logs that once).
SheetImage load_sheet(const std::string& path);
// Bytes of sheet pixels made this run (decoded from files, or made from
// others by a recolouring): each 32 MiB more says so in the log, so a
// run's log tells what its figures hold.
enum class SheetBytes { Decoded, Made };
void count_sheet_bytes(SheetBytes kind, size_t bytes);
// The bytes counted so far this run.
size_t sheet_bytes(SheetBytes kind);
// Every sheet of a probed set, keeping only `only` when that is not empty;
// each is read and decoded when first asked for (through load_sheet).
ImageSet load_sheets(const SheetSet& set, std::span<const std::string> only = {});
// Each sheet of `set` turned by `turn`: one already made at once (left out
// when the turn gives none), one not yet made when first asked for (then
// giving none). An entry without an image is kept as it is or left out.
// `turn` gets the source unmade, so a cached result keyed by its identity
// needs no decoding; it gives null when the source has no image.
enum class Imageless { Kept, LeftOut };
using Turn = std::function<SheetImage(const std::string& anim, const Sheet& source)>;
ImageSet turned(const ImageSet& set, Turn turn, Imageless imageless = Imageless::LeftOut);

// A new image with a fresh identity holding the pixels of `src`.
engine::Image made_copy(const engine::Image& src);

}  // namespace client
