#pragma once
// The rules that dress the terrain, without nodes: reading the objects,
// decor, props and animation files; the landmark reserves that clear trees
// and clutter around landmarks (and note what they remove, so collision
// leaves it out); wild clutter removed, lamp posts turned torches, village
// pads; where an object, a flat plant or a decor sprite stands and sorts;
// how an animation's frames last and when it runs.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/world/ground/chunk_collision.h"
#include "client/world/ground/world_grid.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::world {

inline constexpr const char* ANCHOR_PREFIX[] = {"wild.desert_pyramid", "fac.mage_tower",         "wild.temple_ruin",
                                                "wild.witch_hut",      "wild.summer_ruin_tower", "wild.swamp_house"};
inline constexpr int PAD_LEFT = 2, PAD_TOP = 2, PAD_RIGHT = 2, PAD_BOTTOM = 5;
inline constexpr const char* CLEAR_ID_PARTS[] = {"deadtree", "cactus", "desert_ruin", "dead_tree", ".tree",
                                                 "_tree_",   ".bush",  "_bush_",      "stump",     ".log"};
inline constexpr const char* URBAN_IN_WILD[] = {"stall.", "bench.", "planter."};
inline constexpr const char* VARIANT_VILLAGES[] = {"autumn", "winter", "dark"};
inline constexpr const char* CLEAR_DECOR_TYPES[] = {"tree", "dead_tree", "bush", "stump", "log"};
inline constexpr const char* FLAT_TYPES[] = {"flower", "mushroom", "plant"};
inline constexpr const char* BIOME_PROPS_DIR = "assets/tilesets/generated/biome_props/";
inline constexpr const char* TORCH_ID = "wild.torch_post";
inline constexpr const char* LIGHT_GROUP = "light_source";
inline constexpr float SORT_SLACK = 14.0f, SORT_STALL_EXTRA = 18.0f;
inline constexpr int TREE_MAX_H = 4;
inline constexpr int ART_TILE = 16;
inline constexpr int64_t DECOR_BUDGET_US = 4000;
inline constexpr const char* DECOR_ASKER = "decor";
inline constexpr const char* ANIM_DIR = "data/world/anim/";
inline constexpr float ANIM_RADIUS = 1300.0f, DOOR_RADIUS = 72.0f;
inline constexpr double ANIM_TICK = 0.25;
inline constexpr int64_t FREE_BUDGET_US = 2000;

bool starts_with_any(std::string_view s, const char* const* list, size_t n);
template <size_t N>
bool starts_with_any(std::string_view s, const char* const (&list)[N]) {
  return starts_with_any(s, list, N);
}
// The stall variant letter of an id, "" when it has none.
std::string_view stall_variant(std::string_view id);
bool variant_village(std::string_view village);

using Block = std::array<float, 4>;  // x, y, w, h in tiles

// ---- objects

struct ObjectRecord {
  std::string id, sheet, village;
  std::array<float, 4> src{};  // sheet tiles; w, h are the footprint too
  int x = 0, y = 0;            // world tile of the footprint's top-left
  std::optional<Block> block;
  bool flip = false;
  bool swapped = false;  // a lamp post turned torch
  int w() const { return int(src[2]); }
  int h() const { return int(src[3]); }
};
// A record, nothing when a required field is missing or of the wrong form.
std::optional<ObjectRecord> read_object(const engine::Dict& rec);

// The sort bias of objects and decor, in world pixels.
float sort_bias(float h, const std::optional<Block>& block, std::string_view id = {});

// The landmark's reserve: its footprint grown by the pad margin.
engine::Rect2i reserve_of(int x, int y, int w, int h);
// Every chunk a tile rectangle overlaps (bottom and right edges exclusive).
std::vector<ChunkKey> chunks_of(const engine::Rect2i& tiles);
// Overlap that excludes shared edges.
bool overlaps(const engine::Rect2i& a, const engine::Rect2i& b);

// The footprint of a removed item, in art pixels: the block, else the
// sprite's bottom row.
ArtRect dropped_rect(int x, int y, int w, int h, const std::optional<Block>& block);

struct CollectedObject {
  ObjectRecord rec;
  int table = 0;  // its file's sheet table; COMBINED for a swapped torch
};
inline constexpr int COMBINED = -1;

struct ObjectPlan {
  std::map<ChunkKey, std::vector<CollectedObject>> by_chunk;
  std::map<ChunkKey, std::vector<engine::Rect2i>> reserves;
  std::vector<ArtRect> dropped;
  std::vector<engine::Rect2i> pads;
  std::optional<ObjectRecord> torch;
};
// Both passes over the collected objects, in order.
ObjectPlan plan_objects(const std::vector<CollectedObject>& objects);
// One object through the rules: kept (maybe replaced) or removed.
std::optional<ObjectRecord> apply_object_rules(const ObjectRecord& o, ObjectPlan& plan);

// Where a placed object stands: the bottom-left of its footprint raised by
// the bias; the sprite's offset in sheet pixels keeps its bottom edge on the
// footprint's bottom line.
struct ObjectPlacement {
  engine::Rect2 region;  // sheet pixels
  engine::Vector2 base, sort_point, offset;
  float bias = 0;
};
ObjectPlacement place_object(const ObjectRecord& o);
bool is_light(std::string_view id);

// ---- decor

struct DecorDef {
  int id = 0;
  std::array<float, 4> src{};
  std::string type = "decor";
  std::optional<Block> block;
  int w() const { return int(src[2]); }
  int h() const { return int(src[3]); }
};
struct DecorSet {
  std::string sheet;
  std::map<int, DecorDef> defs;
};
// Definitions by id; malformed ones skipped and counted.
DecorSet parse_decor_defs(const engine::Dict& file, int* skipped = nullptr);

struct DecorEntry {
  int def = 0, tx = 0, ty = 0;
  std::string tag;
};
std::vector<DecorEntry> parse_decor_chunk(const engine::Dict& file, int* skipped = nullptr);
// Ore records by world tile; a later one replaces an earlier one.
using OreTable = std::map<std::pair<int, int>, engine::Dict>;
void read_ore(const engine::Dict& file, OreTable& into, int* skipped = nullptr);

bool clears_near_landmarks(std::string_view type);
// A cleared entry overlaps a reserve of its chunk (shared edges excluded).
bool decor_cleared(const DecorDef& d, const DecorEntry& e, const std::vector<engine::Rect2i>& reserves);
bool mirrored(int tx, int ty, int def_id);
bool is_ore(const DecorEntry& e);
bool is_flat(const DecorDef& d, const DecorEntry& e);

struct FlatItem {
  engine::Rect2 src, dest;  // dest in the chunk's own coordinates
};
FlatItem flat_item(const DecorDef& d, const DecorEntry& e, engine::Vector2 chunk_pos);

struct DecorPlacement {
  engine::Vector2 position, offset, scale{2, 2};
  float bias = 0;
  bool flip = false, foliage = false;
  std::string name;
};
DecorPlacement place_decor(const DecorDef& d, const DecorEntry& e);

// ---- props

struct PropRecord {
  std::string id, kind, sheet, text, name, village = "capital";
  std::array<float, 4> src_px{};
  std::array<float, 2> pos_px{};
  int level = 0;
  std::optional<std::array<int, 2>> entrance;
  std::string node_name() const { return !id.empty() ? id : !kind.empty() ? kind : "prop"; }
  engine::Vector2 holder_position() const { return {pos_px[0] * 2, (pos_px[1] + src_px[3]) * 2}; }
};
std::optional<PropRecord> parse_prop(const engine::Dict& rec);

// ---- animations

struct AnimDef {
  std::string sheet;
  int w = 0, h = 0, frames = 0;
  std::vector<int> ms;
  bool loop = true;
};
std::optional<AnimDef> parse_anim_def(const engine::Dict& def);
// Frames per second of the base rate, and each frame's duration relative to
// the first, so frame i lasts ms[min(i, last)] milliseconds.
float anim_fps(const AnimDef& d);
std::vector<float> anim_durations(const AnimDef& d);

struct AnimInstance {
  std::string anim;
  std::array<float, 2> pos_px{};
  std::array<int, 2> object_pos{};
  bool flip = false, door = false;
};
std::optional<AnimInstance> parse_anim_instance(const engine::Dict& rec);
// Object "pos" → the tile row of its bottom edge.
using BaseLines = std::map<std::pair<int, int>, int>;
BaseLines base_lines(const engine::Dict& objects_file);
// The instance's base line in art pixels.
float anim_base_line(const AnimInstance& a, const AnimDef& d, const BaseLines& lines);

// Distance from the focus to a sprite's rectangle as the visibility rule
// measures it, and to its nearest point as a door's trigger does.
float anim_distance(engine::Vector2 focus, const engine::Rect2& r);
float door_distance(engine::Vector2 focus, const engine::Rect2& r);

}  // namespace client::world
