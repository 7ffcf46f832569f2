/*
 * Cuts textures into grids of tiles and keeps what each tile carries: alternatives, animation,
 * custom values and solid bits. A set finds a source by id, the source finds a tile by packed
 * coordinates, and the tile finds its data by alternative id, with 0 as the base tile. Pixel
 * rectangles are computed from the grid on demand, while the bordered texture copy is built at the
 * first draw that wants it and dropped when the texture or grid changes. Sources and sets each
 * count their changes, and the set's version folds in those of its sources, so a user can detect a
 * change by comparing numbers.
 */
#include "engine/render/tile_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace {
// Holds the empty alternative (monostate) and lives as long as the program, so lookups that return
// a reference can hand it out when there is no value.
const TileValue NO_VALUE;

std::string cell_text(Vector2i c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

// A layer of -1, as custom_data_layer_by_name gives for an unknown name, ends up here and yields
// the empty value.
const TileValue& TileData::custom_value(int layer) const {
  if (layer < 0 || size_t(layer) >= custom.size()) return NO_VALUE;
  return custom[size_t(layer)];
}

// ---- TileAtlasSource

TileAtlasSource::TileAtlasSource(std::shared_ptr<Texture> texture, Vector2i region) : _texture(std::move(texture)) {
  // A refused region leaves the member's default of 16 x 16, so the source always has a usable
  // grid.
  set_region_size(region);
}

void TileAtlasSource::set_texture(std::shared_ptr<Texture> t) {
  _texture = std::move(t);
  regrid();
}

void TileAtlasSource::set_region_size(Vector2i size) {
  if (size.x < 1 || size.y < 1) {
    _bad.warn(BadInput::TileSize, "TileSet", "atlas region size " + cell_text(size) + " refused");
    return;
  }
  _region = size;
  regrid();
}

void TileAtlasSource::set_separation(Vector2i s) {
  if (s.x < 0 || s.y < 0) _bad.warn(BadInput::Value, "TileSet", "negative atlas separation clamped to 0");
  // With the region at least 1 and the separation at least 0, the step between cells is at least
  // 1; grid_size and draw_region divide by it.
  _separation = Vector2i(std::max(0, s.x), std::max(0, s.y));
  regrid();
}

void TileAtlasSource::set_bleed_guard(bool on) {
  // Returning early keeps the cached copy and spares the layers a needless redraw.
  if (on == _bleed_guard) return;
  _bleed_guard = on;
  regrid();
}

Vector2i TileAtlasSource::grid_size() const {
  if (!_texture) return {};
  // n cells need n * region + (n - 1) * separation pixels.
  auto count = [](int px, int region, int sep) { return px < region ? 0 : (px + sep) / (region + sep); };
  // The separation is added once because the last cell needs none after it: 50 pixels with region
  // 16 and separation 1 give 51 / 17 = 3 cells, where 50 / 17 would lose one.
  return {count(_texture->width(), _region.x, _separation.x), count(_texture->height(), _region.y, _separation.y)};
}

bool TileAtlasSource::cell_on_texture(Vector2i c) const {
  Vector2i g = grid_size();
  return c.x >= 0 && c.y >= 0 && c.x < g.x && c.y < g.y;
}

bool TileAtlasSource::create_tile(Vector2i coords) {
  if (!cell_on_texture(coords)) {
    _bad.warn(BadInput::MissingTile, "TileSet", "tile " + cell_text(coords) + " is outside the atlas texture");
    return false;
  }
  auto [it, fresh] = _tiles.try_emplace(key(coords));
  if (!fresh) return false;
  // Indexing creates the base entry 0. Alternatives are copied from it, and
  // remove_alternative_tile refuses to erase it, so it exists as long as the tile does.
  it->second.alternatives[0].custom.resize(_custom_layers);
  touch();
  return true;
}

void TileAtlasSource::remove_tile(Vector2i coords) {
  if (_tiles.erase(key(coords))) touch();
}

std::vector<Vector2i> TileAtlasSource::tile_ids() const {
  std::vector<Vector2i> out;
  out.reserve(_tiles.size());
  // Undoes key(): x sits in the low 32 bits and goes back through int32_t to recover its sign, y
  // is the high half. The sort is needed because the hash map has no useful order.
  for (const auto& [k, t] : _tiles) out.emplace_back(int(int32_t(uint32_t(k))), int(k >> 32));
  std::sort(out.begin(), out.end(), [](Vector2i a, Vector2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return out;
}

int TileAtlasSource::create_alternative_tile(Vector2i coords, int id, uint8_t transform) {
  auto it = _tiles.find(key(coords));
  if (it == _tiles.end()) {
    _bad.warn(BadInput::MissingTile, "TileSet", "alternative of the missing tile " + cell_text(coords) + " refused");
    return -1;
  }
  auto& alts = it->second.alternatives;
  // Automatic ids take the lowest free number from 1: with 0, 1 and 3 present the new one is 2. An
  // explicit id must be unused and not 0.
  if (id < 0) {
    id = 1;
    while (alts.count(id)) ++id;
  } else if (id == 0 || alts.count(id)) {
    return -1;
  }
  // A copy, so later edits of the base tile's data do not reach this alternative. The transform is
  // set outright rather than combined with the base's.
  TileData data = alts[0];
  data.transform = transform & (TILE_FLIP_H | TILE_FLIP_V | TILE_TRANSPOSE);
  alts.emplace(id, std::move(data));
  touch();
  return id;
}

bool TileAtlasSource::has_alternative_tile(Vector2i coords, int id) const {
  auto it = _tiles.find(key(coords));
  return it != _tiles.end() && it->second.alternatives.count(id) != 0;
}

void TileAtlasSource::remove_alternative_tile(Vector2i coords, int id) {
  auto it = _tiles.find(key(coords));
  if (it == _tiles.end() || id == 0) return;
  if (it->second.alternatives.erase(id)) touch();
}

// Ascending and starting with 0, the base tile; empty when the tile is missing.
std::vector<int> TileAtlasSource::alternative_ids(Vector2i coords) const {
  std::vector<int> out;
  auto it = _tiles.find(key(coords));
  if (it != _tiles.end())
    for (const auto& [id, d] : it->second.alternatives) out.push_back(id);
  return out;
}

// The offset is in cells, not pixels: from (2, 5) along a row with stride 2, frame 3 is cell (8,
// 5).
Vector2i TileAtlasSource::frame_cell(const Tile& t, Vector2i coords, int frame) const {
  int step = frame * t.stride;
  return t.axis == TileAnimationAxis::Row ? Vector2i(coords.x + step, coords.y) : Vector2i(coords.x, coords.y + step);
}

bool TileAtlasSource::set_tile_animation(Vector2i coords, int frames, float fps, TileAnimationAxis axis, int stride) {
  auto it = _tiles.find(key(coords));
  if (it == _tiles.end()) {
    _bad.warn(BadInput::MissingTile, "TileSet", "animation of the missing tile " + cell_text(coords) + " refused");
    return false;
  }
  // Changes go to a copy, so a refused animation leaves the tile exactly as it was.
  Tile probe = it->second;
  probe.frames = frames;
  probe.fps = fps;
  probe.axis = axis;
  probe.stride = stride;
  bool ok = frames >= 1 && stride >= 1 && std::isfinite(fps) && fps >= 0;
  if (ok) {
    // The last frame's cell, computed wide so that huge counts cannot wrap.
    Vector2i g = grid_size();
    int64_t reach = int64_t(frames - 1) * int64_t(stride);
    // On a grid 8 cells wide, a tile at x = 2 with 3 frames and stride 2 ends at cell 6 and fits;
    // a fourth frame would need cell 8 and is refused.
    int64_t last = (axis == TileAnimationAxis::Row ? coords.x : coords.y) + reach;
    ok = last < int64_t(axis == TileAnimationAxis::Row ? g.x : g.y);
  }
  if (!ok) {
    _bad.warn(BadInput::Animation, "TileSet",
              "animation of tile " + cell_text(coords) + " (" + std::to_string(frames) +
                  " frames) does not fit the atlas texture; the tile stays still");
    return false;
  }
  // The copied alternatives replace the old ones, so TileData pointers taken from this tile before
  // the call are no longer valid.
  it->second = std::move(probe);
  touch();
  return true;
}

int TileAtlasSource::get_tile_animation_frames(Vector2i coords) const {
  auto it = _tiles.find(key(coords));
  return it == _tiles.end() ? 0 : it->second.frames;
}

TileAtlasSource::Animation TileAtlasSource::get_tile_animation(Vector2i coords) const {
  auto it = _tiles.find(key(coords));
  if (it == _tiles.end()) return {};
  return {it->second.frames, it->second.fps, it->second.axis, it->second.stride};
}

int TileAtlasSource::frame_at(Vector2i coords, double time) const {
  auto it = _tiles.find(key(coords));
  if (it == _tiles.end()) return 0;
  const Tile& t = it->second;
  // Written as !(time > 0) so that a NaN time gives frame 0 too, along with zero and negative
  // times.
  if (t.frames <= 1 || t.fps <= 0 || !(time > 0)) return 0;
  double n = std::floor(time * double(t.fps));
  // The remainder is taken in double, because the running count may exceed an int on a long clock.
  // At 8 fps, time 1.3 gives count 10, which is frame 2 of 4.
  return int(std::fmod(n, double(t.frames)));
}

double TileAtlasSource::next_frame_time(Vector2i coords, double time) const {
  auto it = _tiles.find(key(coords));
  if (it == _tiles.end() || it->second.frames <= 1 || it->second.fps <= 0) return std::numeric_limits<double>::infinity();
  double fps = double(it->second.fps);
  // Pairs with frame_at by using the same floor: at 8 fps, time 1.3 lies in step 10, so the next
  // change is at 11 / 8 = 1.375. A time exactly on a step gives the following one.
  return (std::floor(std::max(0.0, time) * fps) + 1.0) / fps;
}

// Both maps keep their elements in place as others are added, so the pointer stays good until this
// tile or alternative is removed or the tile's animation is set. Edits through it do not bump the
// version.
TileData* TileAtlasSource::tile_data(Vector2i coords, int alternative, int* frames) {
  auto it = _tiles.find(key(coords));
  if (it == _tiles.end()) return nullptr;
  auto a = it->second.alternatives.find(alternative);
  if (a == it->second.alternatives.end()) return nullptr;
  if (frames) *frames = it->second.frames;
  return &a->second;
}

const TileData* TileAtlasSource::tile_data(Vector2i coords, int alternative, int* frames) const {
  // The cast is sound because the other overload only looks things up and changes nothing.
  return const_cast<TileAtlasSource*>(this)->tile_data(coords, alternative, frames);
}

Rect2 TileAtlasSource::region_of(Vector2i coords, int frame) const {
  Vector2i c = coords;
  if (frame > 0) {
    auto it = _tiles.find(key(coords));
    // Frame numbers past the end wrap round. A frame of 0 skips the lookup, so the rect of any
    // grid cell can be asked for, tile or not.
    if (it != _tiles.end()) c = frame_cell(it->second, coords, frame % std::max(1, it->second.frames));
  }
  return Rect2(float(c.x * (_region.x + _separation.x)), float(c.y * (_region.y + _separation.y)), float(_region.x),
               float(_region.y));
}

const std::shared_ptr<Texture>& TileAtlasSource::draw_texture() const {
  // draw_region tests the same condition; the two must agree, or rects laid out for one texture
  // would sample the other.
  if (!_bleed_guard || !_texture || !_texture->image()) return _texture;
  if (_guarded) return _guarded;
  // Every cell gets a slot one pixel larger on each side, filled by its own
  // edge pixels.
  const Image& src = *_texture->image();
  Vector2i g = grid_size();
  int sw = _region.x + 2, sh = _region.y + 2;
  // At least 1 x 1, even when no cell fits the texture.
  Image out(std::max(1, g.x * sw), std::max(1, g.y * sh));
  for (int cy = 0; cy < g.y; ++cy)
    for (int cx = 0; cx < g.x; ++cx) {
      Rect2 r = region_of({cx, cy});
      int x0 = int(r.position.x), y0 = int(r.position.y);
      for (int y = -1; y <= _region.y; ++y)
        for (int x = -1; x <= _region.x; ++x) {
          // Clamping repeats the nearest edge pixel in the border: with a region of 16, x = -1
          // reads column 0 and x = 16 reads column 15. Corners come out the same way.
          int sx = x0 + std::clamp(x, 0, _region.x - 1), sy = y0 + std::clamp(y, 0, _region.y - 1);
          out.set_pixel(cx * sw + x + 1, cy * sh + y + 1, src.get_pixel(sx, sy));
        }
    }
  _guarded = Texture::create_from_image(std::move(out), _texture->filter());
  _guarded->set_identity(_texture->identity() + "#guarded");
  return _guarded;
}

Rect2 TileAtlasSource::draw_region(Vector2i coords, int frame) const {
  Rect2 r = region_of(coords, frame);
  if (!_bleed_guard || !_texture || !_texture->image()) return r;
  // Recovers the grid cell from the pixel position, frame offset included, then places it in the
  // guarded layout. With region 16 and separation 1, cell 3 starts at 51; 51 / 17 = 3, and its art
  // in the copy starts at 3 * 18 + 1 = 55.
  int cx = int(r.position.x) / (_region.x + _separation.x), cy = int(r.position.y) / (_region.y + _separation.y);
  return Rect2(float(cx * (_region.x + 2) + 1), float(cy * (_region.y + 2) + 1), float(_region.x), float(_region.y));
}

void TileAtlasSource::set_custom_layer_count(size_t n) {
  _custom_layers = n;
  // Existing values keep their index, added layers start empty, and values beyond the new count
  // are dropped.
  for (auto& [k, t] : _tiles)
    for (auto& [id, d] : t.alternatives) d.custom.resize(n);
}

// ---- TileSet

TileSet::TileSet(Vector2i tile_size) { set_tile_size(tile_size); }

void TileSet::set_tile_size(Vector2i size) {
  if (size.x < 1 || size.y < 1) {
    _bad.warn(BadInput::TileSize, "TileSet",
              "tile size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ") refused");
    // Serves the constructor, where a refused size has no earlier valid one to fall back on.
    if (_tile_size.x < 1 || _tile_size.y < 1) _tile_size = {16, 16};
    return;
  }
  _tile_size = size;
  ++_version;
}

int TileSet::add_source(std::shared_ptr<TileAtlasSource> source, int id) {
  if (!source) return -1;
  if (id < 0) {
    id = 0;
    while (_sources.count(id)) ++id;
  } else if (_sources.count(id)) {
    _bad.warn(BadInput::MissingSource, "TileSet", "source id " + std::to_string(id) + " is taken");
    return -1;
  }
  // Must come before the move below, which empties the pointer.
  source->set_custom_layer_count(_custom.size());
  _sources.emplace(id, std::move(source));
  ++_version;
  return id;
}

void TileSet::remove_source(int id) {
  if (_sources.erase(id)) ++_version;
}

// The set keeps ownership; the raw pointer is for use while the source is still held.
TileAtlasSource* TileSet::get_source(int id) const {
  auto it = _sources.find(id);
  return it == _sources.end() ? nullptr : it->second.get();
}

std::vector<int> TileSet::source_ids() const {
  std::vector<int> out;
  for (const auto& [id, s] : _sources) out.push_back(id);
  return out;
}

bool TileSet::has_tile(int source, Vector2i coords, int alternative) const {
  const TileAtlasSource* s = get_source(source);
  return s && s->has_alternative_tile(coords, alternative);
}

int TileSet::add_custom_data_layer(std::string name, TileValueKind kind) {
  _custom.push_back({std::move(name), kind});
  for (auto& [id, s] : _sources) s->set_custom_layer_count(_custom.size());
  return int(_custom.size()) - 1;
}

// Names are not checked for duplicates when added, so the first match wins.
int TileSet::custom_data_layer_by_name(std::string_view name) const {
  for (size_t i = 0; i < _custom.size(); ++i)
    if (_custom[i].name == name) return int(i);
  return -1;
}

bool TileSet::set_custom_data(int source, Vector2i coords, int alternative, std::string_view layer, TileValue value) {
  int li = custom_data_layer_by_name(layer);
  TileAtlasSource* s = get_source(source);
  TileData* d = s ? s->tile_data(coords, alternative) : nullptr;
  // Kinds are numbered as indices into TileValue, so one comparison checks the type. The empty
  // value has index 0, which no named kind uses, so it is refused.
  if (li < 0 || !d || value.index() != size_t(_custom[size_t(li)].kind)) return false;
  d->custom[size_t(li)] = std::move(value);
  return true;
}

const TileValue& TileSet::get_custom_data(int source, Vector2i coords, int alternative, std::string_view layer) const {
  const TileAtlasSource* s = get_source(source);
  const TileData* d = s ? s->tile_data(coords, alternative) : nullptr;
  return d ? d->custom_value(custom_data_layer_by_name(layer)) : NO_VALUE;
}

int TileSet::add_physics_layer(uint32_t collision_layer, uint32_t collision_mask) {
  // A tile's solid_layers has 32 bits, one per physics layer. The cap also keeps the shift in
  // set_tile_solid within range.
  if (_physics.size() >= 32) return -1;
  _physics.push_back({collision_layer, collision_mask});
  return int(_physics.size()) - 1;
}

bool TileSet::set_tile_solid(int source, Vector2i coords, int alternative, int physics_layer, bool solid) {
  TileAtlasSource* s = get_source(source);
  TileData* d = s ? s->tile_data(coords, alternative) : nullptr;
  if (!d || physics_layer < 0 || size_t(physics_layer) >= _physics.size()) return false;
  uint32_t bit = 1u << unsigned(physics_layer);
  // Other layers' bits are untouched: for physics layer 3 the bit is 8, and solid_layers 5 becomes
  // 13 when set.
  d->solid_layers = solid ? (d->solid_layers | bit) : (d->solid_layers & ~bit);
  ++_version;
  return true;
}

int TileSet::add_terrain_set(TerrainMode mode) {
  _terrain_sets.push_back({mode, {}});
  return int(_terrain_sets.size()) - 1;
}

// Terrains are numbered within their own set, so the returned index means something only together
// with terrain_set.
int TileSet::add_terrain(int terrain_set, std::string name, Color color) {
  if (terrain_set < 0 || size_t(terrain_set) >= _terrain_sets.size()) return -1;
  auto& t = _terrain_sets[size_t(terrain_set)].terrains;
  t.emplace_back(std::move(name), color);
  return int(t.size()) - 1;
}

// Computed on each call, so edits made directly on a source show up without the source knowing its
// sets.
uint64_t TileSet::version() const {
  uint64_t v = _version;
  for (const auto& [id, s] : _sources) v += s->version() * 31 + uint64_t(id);
  return v;
}

}  // namespace engine
