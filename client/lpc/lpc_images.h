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
#include <unordered_map>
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
// A sheet made by a recipe keeps the recipe: once a texture has taken its
// pixels (and the driver holds its own copy) it lets them go, and asking
// again makes them anew, the same. Its identity, size and whether it has an
// image stay known without them.
class Sheet {
 public:
  using Make = std::function<SheetImage()>;
  Sheet() = default;
  Sheet(std::nullptr_t) {}
  Sheet(SheetImage image);
  // Made by `make` when first asked for; its result (null: none) is kept
  // until let go. `identity`, when known, is the identity the image will
  // have, so caches of what is made from it need not make it.
  static Sheet later(Make make, std::string identity = {});
  // An image made already, with the recipe that makes it again.
  static Sheet made_by(SheetImage image, Make make);

  SheetImage get() const;
  operator SheetImage() const { return get(); }
  const engine::Image* operator->() const { return get().get(); }
  const engine::Image& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True once the image exists (or was given), without making it.
  bool made() const;
  // True when asking makes nothing new: made (perhaps let go since), or
  // known to have no image.
  bool settled() const { return !_node || _node->state != State::Unmade; }
  // The image's identity, without making it when it is known beforehand;
  // "" when unknown (then caches keyed by it are passed by).
  std::string identity() const;
  // The image's size once made (let go or not); zero before.
  int width() const { return _node ? _node->width : 0; }
  int height() const { return _node ? _node->height : 0; }
  // Stops holding the pixels when the recipe can make them again, and hands
  // them over in the cache of made sheets (what else holds them keeps
  // them); a sheet given as an image keeps its own.
  void let_go() const;
  // True when a recipe makes it (again).
  bool remakeable() const { return _node && _node->make != nullptr; }
  // True while this sheet itself holds its pixels.
  bool holds() const { return _node && _node->image != nullptr; }
  // The same making, or the same images once made (which makes both).
  bool operator==(const Sheet& other) const;

 private:
  enum class State : uint8_t { Unmade, None, Made };
  struct Node {
    Make make;
    SheetImage image;
    std::weak_ptr<const engine::Image> seen;  // let go, while something else holds it
    std::string identity;
    int width = 0, height = 0;
    State state = State::Unmade;
    bool making = false;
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
  // That animation's entry, unmade; null when the set has none.
  const Sheet* sheet(std::string_view anim) const;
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
// A turned sheet keeps the turn as its recipe, and its source is let go
// once turned (its own recipe makes it again if it is wanted). `name`, when
// given, is the identity `turn` gives what it makes from a source of a
// known identity, so a turned sheet's identity is known unmade.
enum class Imageless { Kept, LeftOut };
using Turn = std::function<SheetImage(const std::string& anim, const Sheet& source)>;
using Name = std::function<std::string(const std::string& source_identity)>;
ImageSet turned(const ImageSet& set, Turn turn, Imageless imageless = Imageless::LeftOut, Name name = {});

// Sheets made from others (recoloured, mirrored, a mouth drawn from the
// eyes), by identity, so another figure of the same look finds them made.
// Each is kept until a texture takes it over (which makes it again when it
// is needed), then shared while anything still holds it; or, held by
// nothing else, kept until a screen left behind lets go.
class MadeSheets {
 public:
  SheetImage find(const std::string& identity) const;
  // Kept under its own identity; an image without one is not kept.
  void keep(const SheetImage& image);
  void hand_over(const std::string& identity);
  // Lets go of what nothing else holds; the bytes let go.
  size_t release_unheld();
  // Entries kept (not handed over).
  size_t kept() const;

 private:
  struct Entry {
    SheetImage kept;
    std::weak_ptr<const engine::Image> shared;
  };
  std::unordered_map<std::string, Entry> _by_identity;
};
// The run's (state of the tree).
MadeSheets& made_sheets();

// A new image with a fresh identity holding the pixels of `src`.
engine::Image made_copy(const engine::Image& src);

}  // namespace client
