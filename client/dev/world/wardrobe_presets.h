#pragma once
// Wardrobe presets: a catalogue of wearable pieces, five outfits per hero
// class and the townsfolk's outfits, and make(), which dresses a standing
// layered character in an outfit. Keeps nothing between calls: each call
// leaves the shared equipment-visual table holding that call's pieces only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {
class LPCCharacter;
}

namespace client::dev {

struct WardrobePiece {
  const char* key;
  const char* slot;
  const char* male;    // sheet below the layered-sprite root
  const char* female;  // the same as male when equal
};
extern const std::array<WardrobePiece, 30> WARDROBE_PIECES;
const WardrobePiece* wardrobe_piece(std::string_view key);

// [piece key, material] pairs, in wearing order.
using WardrobePieces = std::vector<std::pair<std::string, std::string>>;
struct WardrobeOutfit {
  std::string who;    // the class (class outfits) or the body's sex (townsfolk)
  std::string label;  // shown to the developer
  WardrobePieces pieces;
};
const std::vector<WardrobeOutfit>& class_outfits();      // 35, five per class
const std::vector<WardrobeOutfit>& townsfolk_outfits();  // 16

inline constexpr const char* CAPE_BACK = "cape/solid/bg";
// The layers an unarmed figure goes without.
inline constexpr std::array<const char*, 4> ARMS_LAYERS = {"weapon", "weapon_behind", "quiver", "arrow"};

struct WardrobeDress {
  engine::Dict definitions = engine::Dict::array();  // "wr_%d" records
  engine::Dict equip = engine::Dict::object();       // slot → id, the last piece of a slot winning
};
// An unknown piece key is skipped with one warning (its index still counts).
WardrobeDress wardrobe_dress(const WardrobePieces& pieces);

// Where the definitions go: the shared equipment-visual table unless a test
// records them.
using DefinitionsTable = std::function<void(const engine::Dict& definitions)>;
std::unique_ptr<LPCCharacter> make(const std::string& cls, const std::string& race, const std::string& sex,
                                   const WardrobePieces& pieces, const std::string& hair, const std::string& hair_col,
                                   bool armed = false, const DefinitionsTable& table = {});

}  // namespace client::dev
