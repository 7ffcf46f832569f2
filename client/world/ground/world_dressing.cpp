/*
 * Turns JSON records for placed objects, decor, props and animations into checked plain values,
 * and works out where and in what order they draw. Parsing comes first: a malformed record yields
 * nullopt or is counted in `skipped`, so the placement functions can rely on positive sizes.
 * Objects then pass through plan_objects, whose ObjectPlan carries reserves, the torch and dropped
 * areas between its two passes. Tile positions become world pixels through TILE_PX, while source
 * regions and picture offsets count art pixels through ART_TILE.
 */
#include "client/world/ground/world_dressing.h"

#include <algorithm>
#include <cmath>

#include "client/world/ground/place_host.h"
#include "engine/io/dict.h"

namespace client::world {

namespace {

// An optional block: absent or null is none; a list of at least four
// numbers is a block; anything else makes the record malformed.
bool read_block(const engine::Dict& rec, std::optional<Block>& out) {
  const engine::Dict* b = engine::find(rec, "block");
  if (!b || b->is_null()) return true;
  if (!b->is_array() || b->size() < 4) return false;
  Block v{};
  // `out` is assigned only after all four values prove to be numbers, so a failed read leaves it
  // untouched.
  for (size_t i = 0; i < 4; ++i) {
    if (!(*b)[i].is_number()) return false;
    v[i] = float(engine::as_float((*b)[i]));
  }
  out = v;
  return true;
}

bool positive_size(const std::array<float, 4>& r) { return r[2] > 0 && r[3] > 0; }

}  // namespace

bool starts_with_any(std::string_view s, const char* const* list, size_t n) {
  // rfind with position 0 can match only at the start, which makes it a prefix test without
  // scanning the rest of the string.
  for (size_t i = 0; i < n; ++i)
    if (s.rfind(list[i], 0) == 0) return true;
  return false;
}

std::string_view stall_variant(std::string_view id) {
  if (id == "stall.4") return "a";
  if (id == "stall.1" || id == "stall.6") return "b";
  return {};
}

bool variant_village(std::string_view village) {
  for (const char* v : VARIANT_VILLAGES)
    if (village == v) return true;
  return false;
}

// The id, source rectangle and position are required, and a malformed block rejects the whole
// record rather than leaving an object without collision data.
std::optional<ObjectRecord> read_object(const engine::Dict& rec) {
  if (!rec.is_object()) return std::nullopt;
  const engine::Dict* id = engine::find(rec, "id");
  const auto src = places::numbers<4>(engine::find(rec, "src"));
  const auto pos = places::numbers<2>(engine::find(rec, "pos"));
  if (!id || !id->is_string() || !src || !pos || !positive_size(*src)) return std::nullopt;
  ObjectRecord o;
  o.id = engine::get_str(rec, "id");
  o.sheet = engine::get_str(rec, "sheet");
  o.village = engine::get_str(rec, "village");
  o.src = *src;
  // Floor, not truncation, keeps negative positions consistent: -0.5 belongs to tile -1, not tile
  // 0.
  o.x = int(std::floor((*pos)[0]));
  o.y = int(std::floor((*pos)[1]));
  o.flip = engine::get_bool(rec, "flip");
  if (!read_block(rec, o.block)) return std::nullopt;
  return o;
}

// Measures how far the block's lower edge lies above the picture's foot. With height 5 and a block
// at row 3 that is 1 high, 5 - (3 + 1) leaves one row, so the bias is TILE_PX + SORT_SLACK. A
// block reaching the foot or beyond still gets the slack; no block means no bias at all.
float sort_bias(float h, const std::optional<Block>& block, std::string_view id) {
  if (!block) return 0.0f;
  float bias = std::max(0.0f, h - ((*block)[1] + (*block)[3])) * float(TILE_PX) + SORT_SLACK;
  if (id.rfind("stall.", 0) == 0) bias += SORT_STALL_EXTRA;
  return bias;
}

engine::Rect2i reserve_of(int x, int y, int w, int h) {
  return {x - PAD_LEFT, y - PAD_TOP, w + PAD_LEFT + PAD_RIGHT, h + PAD_TOP + PAD_BOTTOM};
}

std::vector<ChunkKey> chunks_of(const engine::Rect2i& r) {
  std::vector<ChunkKey> out;
  if (r.size.x <= 0 || r.size.y <= 0) return out;
  // The end is exclusive, so 1 is taken off before dividing. A rectangle at x 60 with width 4 ends
  // at 64 but covers tiles 60 to 63, and stays in chunk 0.
  const int x0 = floor_div(float(r.position.x), CHUNK_TILES), x1 = floor_div(float(r.end().x - 1), CHUNK_TILES);
  const int y0 = floor_div(float(r.position.y), CHUNK_TILES), y1 = floor_div(float(r.end().y - 1), CHUNK_TILES);
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) out.push_back({cx, cy});
  return out;
}

bool overlaps(const engine::Rect2i& a, const engine::Rect2i& b) {
  // Strict comparisons mean rectangles that only share an edge do not overlap: tiles 0 to 3 and 4
  // to 7 are apart.
  return a.position.x < b.end().x && b.position.x < a.end().x && a.position.y < b.end().y && b.position.y < a.end().y;
}

ArtRect dropped_rect(int x, int y, int w, int h, const std::optional<Block>& block) {
  // Without a block the bottom row of the picture stands in. A 3 by 4 object at (10, 20) gives the
  // 3 by 1 tile strip at (10, 23), returned in art pixels.
  const Block b = block ? *block : Block{0, float(h - 1), float(w), 1};
  const float t = float(ART_TILE);
  return {(float(x) + b[0]) * t, (float(y) + b[1]) * t, b[2] * t, b[3] * t};
}

// Needs a plan whose reserves and torch are already complete. The order matters: the wild rules
// return first, so a swapped torch is never tested against reserves, and only objects that survive
// every drop can add a pad.
std::optional<ObjectRecord> apply_object_rules(const ObjectRecord& o, ObjectPlan& plan) {
  const auto drop = [&] {
    plan.dropped.push_back(dropped_rect(o.x, o.y, o.w(), o.h(), o.block));
    return std::nullopt;
  };
  if (o.village == "wild") {
    if (starts_with_any(o.id, URBAN_IN_WILD)) return drop();
    if (o.id.rfind("lamp_post", 0) == 0 && plan.torch) {
      // The copy keeps the torch's own picture and block, and its foot is put on the lamp's foot
      // row: a lamp at y 10 with height 3 and a torch of height 2 give y 11, both ending at row
      // 13. When no torch was found the lamp carries on as an ordinary object.
      ObjectRecord t = *plan.torch;
      t.x = o.x;
      t.y = o.y + o.h() - plan.torch->h();
      t.village = "wild";
      t.flip = o.flip;
      t.swapped = true;
      return t;
    }
  }
  // Only the chunk of the object's top-left tile is looked up, which is why plan_objects lists a
  // reserve under each chunk it touches.
  auto res = plan.reserves.find(ChunkKey{floor_div(float(o.x), CHUNK_TILES), floor_div(float(o.y), CHUNK_TILES)});
  if (res != plan.reserves.end()) {
    bool clears = false;
    for (const char* part : CLEAR_ID_PARTS)
      if (o.id.find(part) != std::string::npos) {
        clears = true;
        break;
      }
    if (clears) {
      const engine::Rect2i fp{o.x, o.y, o.w(), o.h()};
      for (const auto& r : res->second)
        if (overlaps(fp, r)) return drop();
    }
  }
  // Pads are only noted here; the stall, well or planter itself is still kept.
  if (!o.village.empty() && o.village != "wild" &&
      (o.id.rfind("stall.", 0) == 0 || o.id.rfind("well.", 0) == 0 || o.id.rfind("planter.", 0) == 0))
    plan.pads.push_back({o.x, o.y, o.w(), o.h()});
  return o;
}

ObjectPlan plan_objects(const std::vector<CollectedObject>& objects) {
  ObjectPlan plan;
  // This pass must finish before any rule is applied, since an object may come earlier in the list
  // than the anchor or torch that affects it. The first torch found is the one used.
  for (const auto& c : objects) {
    if (!plan.torch && c.rec.id == TORCH_ID) plan.torch = c.rec;
    if (!starts_with_any(c.rec.id, ANCHOR_PREFIX)) continue;
    const engine::Rect2i r = reserve_of(c.rec.x, c.rec.y, c.rec.w(), c.rec.h());
    for (ChunkKey k : chunks_of(r)) plan.reserves[k].push_back(r);
  }
  for (const auto& c : objects) {
    auto kept = apply_object_rules(c.rec, plan);
    if (!kept) continue;
    // The chunk comes from the kept record, not the collected one, because a swap can change y and
    // so move the object across a chunk border.
    const ChunkKey k{floor_div(float(kept->x), CHUNK_TILES), floor_div(float(kept->y), CHUNK_TILES)};
    plan.by_chunk[k].push_back({*kept, kept->swapped ? COMBINED : c.table});
  }
  return plan;
}

ObjectPlacement place_object(const ObjectRecord& o) {
  ObjectPlacement p;
  const float t = float(ART_TILE);
  p.region = engine::Rect2(o.src[0] * t, o.src[1] * t, o.src[2] * t, o.src[3] * t);
  // The base is the picture's bottom-left corner in world pixels. Sorting uses a point `bias`
  // pixels higher, and the offset pushes the picture back down by the same amount; it is halved
  // because the offset is in art pixels, shown at double size. A bias of 40 becomes 20 there.
  p.base = {float(o.x * TILE_PX), float((o.y + o.h()) * TILE_PX)};
  p.bias = sort_bias(float(o.h()), o.block, o.id);
  p.sort_point = p.base - engine::Vector2{0, p.bias};
  p.offset = {0, -float(o.h()) * t + p.bias / 2.0f};
  return p;
}

bool is_light(std::string_view id) { return id.rfind("lamp_post", 0) == 0 || id == TORCH_ID; }

DecorSet parse_decor_defs(const engine::Dict& file, int* skipped) {
  DecorSet set;
  set.sheet = engine::get_str(file, "sheet");
  for (const auto& d : engine::array_ref(file, "defs")) {
    const auto id = d.is_object() ? engine::get_integral(d, "id") : std::nullopt;
    const auto src = d.is_object() ? places::numbers<4>(engine::find(d, "src")) : std::nullopt;
    DecorDef def;
    // read_block runs last and fills `def` directly; `def` is new for each entry, so no block
    // carries over from the one before. `skipped` may be null and is added to, never reset.
    if (!id || !src || !positive_size(*src) || !read_block(d, def.block)) {
      if (skipped) ++*skipped;
      continue;
    }
    def.id = int(*id);
    def.src = *src;
    def.type = engine::get_str(d, "type", "decor");
    // A repeated id replaces the earlier definition.
    set.defs[def.id] = def;
  }
  return set;
}

std::vector<DecorEntry> parse_decor_chunk(const engine::Dict& file, int* skipped) {
  std::vector<DecorEntry> out;
  for (const auto& e : engine::array_ref(file, "o")) {
    // An entry is [definition, x, y] with an optional string tag. Further elements are ignored,
    // but a fourth that is not a string rejects the entry.
    if (!e.is_array() || e.size() < 3 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
        !e[2].is_number_integer() || (e.size() > 3 && !e[3].is_string())) {
      if (skipped) ++*skipped;
      continue;
    }
    DecorEntry d;
    d.def = int(engine::as_int64(e[0]));
    d.tx = int(engine::as_int64(e[1]));
    d.ty = int(engine::as_int64(e[2]));
    if (e.size() > 3) d.tag = e[3].get<std::string>();
    out.push_back(std::move(d));
  }
  return out;
}

void read_ore(const engine::Dict& file, OreTable& into, int* skipped) {
  for (const auto& r : engine::array_ref(file, "ore")) {
    const auto x = r.is_object() ? engine::get_integral(r, "x") : std::nullopt;
    const auto y = r.is_object() ? engine::get_integral(r, "y") : std::nullopt;
    if (!x || !y) {
      if (skipped) ++*skipped;
      continue;
    }
    // Adds to what `into` already holds; a later record on the same tile replaces the earlier one.
    // The whole record is kept, not just its position.
    into[{int(*x), int(*y)}] = r;
  }
}

bool clears_near_landmarks(std::string_view type) {
  for (const char* t : CLEAR_DECOR_TYPES)
    if (type == t) return true;
  return false;
}

bool decor_cleared(const DecorDef& d, const DecorEntry& e, const std::vector<engine::Rect2i>& reserves) {
  if (!clears_near_landmarks(d.type)) return false;
  // The footprint is the full picture in tiles, not the block, so a tall picture is cleared even
  // if only its upper part reaches into a reserve.
  const engine::Rect2i fp{e.tx, e.ty, d.w(), d.h()};
  return std::any_of(reserves.begin(), reserves.end(), [&](const engine::Rect2i& r) { return overlaps(fp, r); });
}

bool mirrored(int tx, int ty, int def_id) {
  // Both factors are odd, so the low bit is the parity of tx + ty + def_id: the choice is the same
  // on every load and alternates between neighbouring tiles. For (3, 4) and id 2 the sum is 9,
  // which mirrors. The 64-bit products avoid overflow.
  const int64_t v = (int64_t(tx) * 1337 + int64_t(ty) * 8191) ^ int64_t(def_id);
  return (v & 1) != 0;
}

bool is_ore(const DecorEntry& e) { return e.tag.rfind("ore:", 0) == 0; }

bool is_flat(const DecorDef& d, const DecorEntry& e) {
  bool flat_type = false;
  for (const char* t : FLAT_TYPES) flat_type |= d.type == t;
  // Ore is excluded even when its picture would qualify, as is anything with a block or larger
  // than one tile.
  return flat_type && !d.block && d.w() == 1 && d.h() == 1 && !is_ore(e);
}

FlatItem flat_item(const DecorDef& d, const DecorEntry& e, engine::Vector2 chunk_pos) {
  FlatItem it;
  const float t = float(ART_TILE);
  it.src = engine::Rect2(d.src[0] * t, d.src[1] * t, t, t);
  // Destinations are relative to the chunk's position, unlike place_decor, which gives world
  // positions.
  engine::Vector2 at{float(e.tx * TILE_PX) - chunk_pos.x, float(e.ty * TILE_PX) - chunk_pos.y};
  float w = float(TILE_PX);
  // A mirrored item starts at its right edge and has a negative width, so it covers the same
  // square as an unmirrored one.
  if (mirrored(e.tx, e.ty, d.id)) {
    at.x += float(TILE_PX);
    w = -w;
  }
  it.dest = engine::Rect2(at.x, at.y, w, float(TILE_PX));
  return it;
}

DecorPlacement place_decor(const DecorDef& d, const DecorEntry& e) {
  DecorPlacement p;
  const float t = float(ART_TILE);
  p.name = d.type + "_" + std::to_string(e.tx) + "_" + std::to_string(e.ty);
  p.position = {float(e.tx * TILE_PX), float((e.ty + d.h()) * TILE_PX)};
  p.offset = {0, -float(d.h()) * t};
  // Trees above TREE_MAX_H shrink to that height. At twice the limit ts is 0.5, so a tree 4 tiles
  // wide loses half its width, and moving it right by half of that loss keeps it centred over its
  // tiles.
  if (d.type == "tree" && d.h() > TREE_MAX_H) {
    const float ts = float(TREE_MAX_H) / float(d.h());
    p.scale = {2 * ts, 2 * ts};
    p.position.x += float(d.w()) * t * 2 * (1 - ts) / 2;
  }
  p.bias = sort_bias(float(d.h()), d.block);
  // Must come after the scale is final: the position moves up by the bias in world pixels, and
  // dividing by the scale gives the art pixels that bring the picture back to where it was.
  if (p.bias > 0) {
    p.position.y -= p.bias;
    p.offset.y += p.bias / p.scale.y;
  }
  const bool foliage = d.type == "tree" || d.type == "bush" || d.type == "dead_tree";
  const bool mirrors = foliage || d.type == "flower" || d.type == "mushroom" || d.type == "plant";
  p.flip = mirrors && mirrored(e.tx, e.ty, d.id);
  p.foliage = foliage;
  return p;
}

std::optional<PropRecord> parse_prop(const engine::Dict& rec) {
  if (!rec.is_object()) return std::nullopt;
  const auto src = places::numbers<4>(engine::find(rec, "src_px"));
  const auto pos = places::numbers<2>(engine::find(rec, "pos_px"));
  if (!src || !pos || !positive_size(*src)) return std::nullopt;
  PropRecord p;
  p.id = engine::get_str(rec, "id");
  p.kind = engine::get_str(rec, "kind");
  p.sheet = engine::get_str(rec, "sheet");
  p.text = engine::get_str(rec, "text");
  p.name = engine::get_str(rec, "name");
  p.village = engine::get_str(rec, "village", "capital");
  p.level = engine::get_int(rec, "level", 0);
  p.src_px = *src;
  p.pos_px = *pos;
  // A cave entrance needs both an id and an entrance tile; other kinds may lack either.
  if (p.kind == "cave_entrance") {
    const auto ent = places::numbers<2, int>(engine::find(rec, "entrance"));
    if (!ent || p.id.empty()) return std::nullopt;
    p.entrance = *ent;
  }
  return p;
}

std::optional<AnimDef> parse_anim_def(const engine::Dict& def) {
  if (!def.is_object()) return std::nullopt;
  const auto size = places::numbers<2, int>(engine::find(def, "frame_size"));
  const auto frames = engine::get_integral(def, "frames");
  AnimDef d;
  // Entries that are not positive numbers are left out, so the list can be shorter than the frame
  // count. The front() test below also catches a fraction that became 0 as an integer, since
  // anim_fps and anim_durations divide by that first value.
  for (const auto& v : engine::array_ref(def, "ms"))
    if (v.is_number() && engine::as_float(v) > 0) d.ms.push_back(int(engine::as_int64(v)));
  d.sheet = engine::get_str(def, "sheet");
  if (!size || (*size)[0] <= 0 || (*size)[1] <= 0 || !frames || *frames <= 0 || d.ms.empty() || d.sheet.empty() ||
      d.ms.front() <= 0)
    return std::nullopt;
  d.w = (*size)[0];
  d.h = (*size)[1];
  // The count is capped before it is narrowed, so 300 frames become 256.
  d.frames = int(std::min<int64_t>(*frames, 256));
  // An animated door never loops, whatever its record says.
  d.loop = engine::get_str(def, "class") != "animated_door" && engine::get_bool(def, "loop", true);
  return d;
}

float anim_fps(const AnimDef& d) { return d.ms.empty() ? 0.0f : 1000.0f / float(d.ms.front()); }

std::vector<float> anim_durations(const AnimDef& d) {
  std::vector<float> out;
  if (d.ms.empty()) return out;
  // Durations are multiples of the first frame's time, matching the rate from anim_fps. With ms
  // 100, 200 and three frames the rate is 10 and the durations are 1, 2, 2: the last value repeats
  // for missing ones.
  for (int i = 0; i < d.frames; ++i)
    out.push_back(float(d.ms[std::min(size_t(i), d.ms.size() - 1)]) / float(d.ms.front()));
  return out;
}

std::optional<AnimInstance> parse_anim_instance(const engine::Dict& rec) {
  if (!rec.is_object()) return std::nullopt;
  const engine::Dict* anim = engine::find(rec, "anim");
  const auto pos = places::numbers<2>(engine::find(rec, "pos_px"));
  if (!anim || !anim->is_string() || !pos) return std::nullopt;
  AnimInstance a;
  a.anim = engine::get_str(rec, "anim");
  a.pos_px = *pos;
  // An absent or null object_pos keeps the default, but a present one that is malformed rejects
  // the instance.
  if (const engine::Dict* op = engine::find(rec, "object_pos"); op && !op->is_null()) {
    const auto v = places::numbers<2, int>(op);
    if (!v) return std::nullopt;
    a.object_pos = *v;
  }
  a.flip = engine::get_bool(rec, "flip");
  a.door = engine::get_str(rec, "trigger") == "door_proximity";
  return a;
}

BaseLines base_lines(const engine::Dict& objects_file) {
  BaseLines out;
  for (const auto& r : engine::array_ref(objects_file, "objects")) {
    // Keyed by the object's top-left tile, with the row just below its foot as the value; on a
    // shared corner the later object wins.
    if (auto o = read_object(r)) out[{o->x, o->y}] = o->y + o->h();
  }
  return out;
}

float anim_base_line(const AnimInstance& a, const AnimDef& d, const BaseLines& lines) {
  // An animation tied to a known object sorts at that object's foot, in art pixels. Otherwise its
  // own frame's lower edge is used.
  auto it = lines.find({a.object_pos[0], a.object_pos[1]});
  if (it != lines.end()) return float(it->second * ART_TILE);
  return a.pos_px[1] + float(d.h);
}

float anim_distance(engine::Vector2 f, const engine::Rect2& r) {
  const engine::Vector2 c = r.position + r.size / 2.0f;
  // Treats the rectangle as the circle through its corners: a 60 by 80 one has radius 50, so a
  // point 150 from its centre is 100 away. Inside the circle the result is negative.
  return (f - c).length() - r.size.length() / 2.0f;
}

float door_distance(engine::Vector2 f, const engine::Rect2& r) {
  // Clamping finds the nearest point of the rectangle, so the distance is 0 anywhere inside. The
  // size must not be negative, as std::clamp needs ordered bounds.
  const float nx = std::clamp(f.x, r.position.x, r.position.x + r.size.x);
  const float ny = std::clamp(f.y, r.position.y, r.position.y + r.size.y);
  return (f - engine::Vector2{nx, ny}).length();
}

}  // namespace client::world
