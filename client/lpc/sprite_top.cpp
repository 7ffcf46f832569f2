/*
 * Measures visible pixels by their alpha and turns the result into positions in the parent's
 * space. The sheet functions look at all the cells of a texture and keep one answer per texture
 * and cell size; the sprite functions build on them. The character functions instead walk the
 * layers shown now, taking each frame's box from the layer itself where it knows it, otherwise
 * from the frame table. Both tables and the scan counter live in one Cache reached through
 * cache().
 */
#include "client/lpc/sprite_top.h"

#include <algorithm>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "client/lpc/lpc_character.h"
#include "engine/core/services.h"
#include "engine/io/image.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client::sprite_top {

using engine::Rect2;
using engine::Rect2i;
using engine::Vector2;
using engine::Vector2i;

namespace {

// One sheet answer. The texture is held weakly: a hit whose texture has
// gone (and whose address a new texture may now have) is a miss.
struct Entry {
  std::weak_ptr<engine::Texture> texture;
  float top = 0;
  Rect2 used;
  // The two answers are filled by different functions, so each has its own flag: sheet_top() and
  // then sheet_used() on one sheet share this entry but scan once each.
  bool has_top = false, has_used = false;
};
using Key = std::tuple<const engine::Texture*, int, int>;

// One frame of a layer: the texture and the region inside its image.
struct FrameKey {
  const engine::Texture* texture;
  int x, y, w, h;
  bool operator==(const FrameKey&) const = default;
};
// Multiplying before each mix makes the order of the fields count, so frames at (64, 0) and (0,
// 64) do not collide through mere symmetry.
struct FrameHash {
  size_t operator()(const FrameKey& k) const {
    size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
  }
};
struct FrameEntry {
  std::weak_ptr<engine::Texture> texture;
  Rect2 used;
};

// `order` and `entries` hold the same keys and must change together. Each entry keeps the iterator
// of its own key, so a hit or a removal needs no search through the list.
struct Cache {
  std::list<Key> order;  // most recent first
  std::map<Key, std::pair<Entry, std::list<Key>::iterator>> entries;
  std::unordered_map<FrameKey, FrameEntry, FrameHash> frames;
  size_t scans = 0;

  // Read once on a miss, so a sheet its source gives again stays free to
  // let its pixels go.
  Rect2 frame(const std::shared_ptr<engine::Texture>& t, Rect2i region) {
    const FrameKey key{t.get(), region.position.x, region.position.y, region.size.x, region.size.y};
    auto it = frames.find(key);
    if (it != frames.end() && it->second.texture.lock() == t) return it->second.used;
    // Starting afresh keeps the bound without a recency list on every hit.
    if (it == frames.end() && frames.size() >= FRAME_CACHE_LIMIT) frames.clear();
    ++scans;
    Rect2 u;
    t->read_once([&](const engine::Image& img) { u = used_rect(img, region); });
    // A plain insert would keep a stale entry found under the same address, and the frame would
    // then be measured again on every call.
    frames.insert_or_assign(key, FrameEntry{t, u});
    return u;
  }

  // The returned reference outlives the scan that fills it, as std::map does not move its
  // elements, but a later get() may evict the entry.
  Entry& get(const std::shared_ptr<engine::Texture>& t, Vector2i cell) {
    const Key key{t.get(), cell.x, cell.y};
    auto it = entries.find(key);
    if (it != entries.end() && it->second.first.texture.lock() == t) {
      // Splicing moves the list node itself, so the iterator stored in the entry stays valid.
      order.splice(order.begin(), order, it->second.second);
      return it->second.first;
    }
    // Here the address matches but the texture is another one. Both halves go, or the key pushed
    // below would stand twice in `order`.
    if (it != entries.end()) {
      order.erase(it->second.second);
      entries.erase(it);
    }
    while (entries.size() >= CACHE_LIMIT && !order.empty()) {
      entries.erase(order.back());
      order.pop_back();
    }
    order.push_front(key);
    Entry e;
    e.texture = t;
    return entries.emplace(key, std::make_pair(e, order.begin())).first->second.first;
  }
};

// The tree's own, so one run's measurements never answer another's.
Cache& cache() { return engine::services::state<Cache>(); }

// The whole cells of the sheet, a smaller sheet counting as one.
template <class Fn>
void each_cell(const engine::Image& img, Vector2i cell, Fn fn) {
  // With cells of 64, a sheet 832 wide has 13 columns and one 100 wide has 1, its last 36 pixels
  // unread. One 40 wide also counts as 1, and used_rect() clips the cell to the image.
  const int cols = std::max(img.width() / cell.x, 1), rows = std::max(img.height() / cell.y, 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) fn(used_rect(img, Rect2i(c * cell.x, r * cell.y, cell.x, cell.y)));
}

// Each whole cell's used rect of the sheet, read without keeping its
// pixels: a picture its file gives again may let them go once uploaded,
// the answer being cached here.
template <class Fn>
void scan_cells(const engine::Texture& t, Vector2i cell, Fn fn) {
  // Keeps each_cell() from dividing by zero; the caller's starting value then stands as the
  // answer.
  if (cell.x <= 0 || cell.y <= 0) return;
  t.read_once([&](const engine::Image& img) {
    if (img.empty()) return;
    ++cache().scans;
    each_cell(img, cell, fn);
  });
}

// Needs a sprite with a texture. Fractions of a region's size are cut off.
Vector2i cell_of(const engine::Sprite2D& s) {
  if (s.is_region_enabled()) {
    const Rect2 r = s.get_region_rect();
    return {static_cast<int>(r.size.x), static_cast<int>(r.size.y)};
  }
  return {s.get_texture()->width(), s.get_texture()->height()};
}

bool skipped(std::string_view name) { return std::find(SKIP.begin(), SKIP.end(), name) != SKIP.end(); }

// The used rect of each counted layer's current frame, in layer pixels.
template <class Fn>
void each_layer(const LPCCharacter& ch, Fn fn) {
  for (engine::Node* n : ch.get_children()) {
    auto* s = dynamic_cast<engine::Sprite2D*>(n);
    if (!s || !s->get_texture() || !s->is_visible() || skipped(s->get_name())) continue;
    const Vector2i cell = cell_of(*s);
    if (cell.x <= 0) continue;
    const engine::Texture& t = *s->get_texture();
    if (t.gpu_only()) continue;
    // A figure's own layer knows its frames' boxes (found as its sheet was
    // made), reading no pixels.
    const auto* layer = dynamic_cast<const LPCLayer*>(s);
    // The layer's own box is used only for a region of its own sheet, and not when that texture is
    // itself a part of a larger one; otherwise the pixels are measured.
    const bool own = layer && layer->shows_own_sheet() && s->is_region_enabled() && !t.is_region();
    // A region texture's own rect inside its sheet.
    const Vector2 base = t.region().position;
    Rect2 region = s->is_region_enabled() ? Rect2(s->get_region_rect().position + base, cell.to_float())
                                          : Rect2(base, cell.to_float());
    // A frame hanging over the sheet's right or bottom edge comes out smaller than the cell, fails
    // the size comparison below and is measured instead of taken from drawn_box().
    region = region.intersection(Rect2(0, 0, static_cast<float>(t.root()->width()), static_cast<float>(t.root()->height())));
    if (region.size.x <= 0) continue;
    const Rect2 u = own && region.size == cell.to_float()
                        ? layer->drawn_box()
                        : cache().frame(s->get_texture(),
                                        Rect2i(static_cast<int>(region.position.x), static_cast<int>(region.position.y),
                                               static_cast<int>(region.size.x), static_cast<int>(region.size.y)));
    // An empty frame has its position at 0 and would pass for one drawn right at the cell's top.
    if (u.size.y <= 0) continue;
    fn(*s, u);
  }
}

}  // namespace

Rect2 used_rect(const engine::Image& img, Rect2i region) {
  const int x0 = std::max(region.position.x, 0), y0 = std::max(region.position.y, 0);
  const int x1 = std::min(region.position.x + region.size.x, img.width());
  const int y1 = std::min(region.position.y + region.size.y, img.height());
  // The starting values are reversed on purpose: if no pixel is visible, or the region misses the
  // image, max_x stays at -1 and the result is empty.
  int min_x = x1, min_y = y1, max_x = -1, max_y = -1;
  const uint8_t* px = img.data();
  for (int y = y0; y < y1; ++y) {
    const uint8_t* row = px + (static_cast<size_t>(y) * img.width()) * 4;
    for (int x = x0; x < x1; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      min_x = std::min(min_x, x), max_x = std::max(max_x, x);
      min_y = std::min(min_y, y), max_y = std::max(max_y, y);
    }
  }
  if (max_x < 0) return Rect2(0, 0, 0, 0);
  // The answer is relative to the region, and the bounds are inclusive, hence the + 1. For a
  // region at (64, 128) with visible pixels at x 80 to 95 and y 140 to 180 it is position (16,
  // 12), size (16, 41).
  return Rect2(static_cast<float>(min_x - region.position.x), static_cast<float>(min_y - region.position.y),
               static_cast<float>(max_x - min_x + 1), static_cast<float>(max_y - min_y + 1));
}

float sheet_top(const std::shared_ptr<engine::Texture>& texture, Vector2i cell) {
  if (!texture) return 0.0f;
  Entry& e = cache().get(texture, cell);
  if (e.has_top) return e.top;
  // Starting at the cell height gives that value for a sheet with nothing visible. Tops of 20 and
  // 14 beside an empty cell give 14, the empty one being passed over.
  float best = static_cast<float>(cell.y);
  scan_cells(*texture, cell, [&](Rect2 u) {
    if (u.size.y > 0) best = std::min(best, u.position.y);
  });
  e.top = best;
  e.has_top = true;
  return best;
}

Rect2 sheet_used(const std::shared_ptr<engine::Texture>& texture, Vector2i cell) {
  const Rect2 whole(0, 0, static_cast<float>(cell.x), static_cast<float>(cell.y));
  if (!texture) return whole;
  Entry& e = cache().get(texture, cell);
  if (e.has_used) return e.used;
  // Starts without a value because merging into a zero rect would stretch the union to the cell's
  // corner. Boxes (10, 12, 20, 40) and (16, 8, 30, 30) merge to (10, 8, 36, 44).
  std::optional<Rect2> acc;
  scan_cells(*texture, cell, [&](Rect2 u) {
    if (u.size.x > 0) acc = acc ? acc->merge(u) : u;
  });
  e.used = acc.value_or(whole);
  e.has_used = true;
  return e.used;
}

namespace {

// The cell's top-left corner before scaling: a centred 64 × 64 cell without offset starts at (-32,
// -32).
Vector2 cell_origin(const engine::Sprite2D& s, Vector2i cell) {
  const Vector2 half = s.is_centered() ? cell.to_float() * -0.5f : Vector2{};
  return half + s.get_offset();
}

}  // namespace

// A mirrored sprite has a negative scale and so a negative width, which abs() turns round: a
// centred 64 cell used from x 10 for 20 pixels, at scale -1, runs from 22 back to 2 and becomes
// position 2, width 20.
Rect2 sprite_rect(const engine::Sprite2D* s) {
  if (!s || !s->get_texture()) return Rect2();
  const Vector2i cell = cell_of(*s);
  const Rect2 u = sheet_used(s->get_texture(), cell);
  const Vector2 sc = s->get_scale();
  const Vector2 o = cell_origin(*s, cell) + u.position;
  return Rect2(s->get_position() + Vector2{o.x * sc.x, o.y * sc.y}, Vector2{u.size.x * sc.x, u.size.y * sc.y}).abs();
}

// At y 100 with scale 2, a centred 64 cell whose highest pixel is in row 14 gives 100 + (-32 + 14)
// × 2 = 64.
float sprite_top(const engine::Sprite2D* s) {
  if (!s || !s->get_texture()) return 0.0f;
  const Vector2i cell = cell_of(*s);
  return s->get_position().y + (cell_origin(*s, cell).y + sheet_top(s->get_texture(), cell)) * s->get_scale().y;
}

// When no layer counts, the character's own y is the answer; lpc_drawn_top() returns nothing
// there, so a caller can tell the cases apart.
float lpc_top(const LPCCharacter& ch) {
  const float y = ch.get_position().y, sy = ch.get_scale().y;
  std::optional<float> best;
  each_layer(ch, [&](const engine::Sprite2D& layer, Rect2 u) {
    const float top = y + layer.get_position().y + u.position.y * sy;
    best = best ? std::min(*best, top) : top;
  });
  return best.value_or(y);
}

std::optional<float> lpc_drawn_top(const LPCCharacter& ch) {
  const float y = ch.get_position().y, sy = ch.get_scale().y;
  std::optional<float> best;
  each_layer(ch, [&](const engine::Sprite2D& layer, Rect2 u) {
    const float top = y + layer.get_position().y + u.position.y * sy;
    best = best ? std::min(*best, top) : top;
  });
  // The fallback figure is not measured: its top comes from a constant and competes with those of
  // the layers.
  if (const engine::Node2D* f = ch.fallback_figure(); f && f->is_visible()) {
    const float top = y + (f->get_position().y + LPCCharacter::FALLBACK_TOP) * sy;
    best = best ? std::min(*best, top) : top;
  }
  return best;
}

// Position plus height is the edge just below the last visible row, and the lowest layer wins.
// Without a counted layer the answer is 56 below the character's y, whatever its scale.
float lpc_bottom(const LPCCharacter& ch) {
  const float y = ch.get_position().y, sy = ch.get_scale().y;
  std::optional<float> best;
  each_layer(ch, [&](const engine::Sprite2D& layer, Rect2 u) {
    const float bottom = y + layer.get_position().y + (u.position.y + u.size.y) * sy;
    best = best ? std::max(*best, bottom) : bottom;
  });
  return best.value_or(y + NO_BOTTOM_DROP);
}

size_t cache_size() { return cache().entries.size(); }
size_t frame_cache_size() { return cache().frames.size(); }
size_t scans() { return cache().scans; }
void clear_cache() {
  cache().entries.clear();
  cache().order.clear();
  cache().frames.clear();
  cache().scans = 0;
}

}  // namespace client::sprite_top
