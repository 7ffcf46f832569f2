/*
 * Builds a water layout in `ensure` and then answers per-cell questions from it. `plain` or
 * `level` fills lists of rectangles and cells, and `finish_mask` flattens these into one byte per
 * map cell, so `is_river_cell` is a single lookup inside the map. The draws within a layout come
 * from one generator in a fixed sequence, so adding, dropping or reordering one changes what is
 * drawn after it. `ensure` has to run before the queries, because it sizes the masks they index.
 */
#include "client/world/mapgen/water_layout.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/random.h"
#include "engine/core/simplex_noise.h"

namespace client::mapgen {

using engine::Rect2i;
using engine::Vector2i;

namespace {

bool inside(const Rect2i& r, Vector2i c) {
  return c.x >= r.position.x && c.y >= r.position.y && c.x < r.position.x + r.size.x &&
         c.y < r.position.y + r.size.y;
}

Rect2i grown(const Rect2i& r, int by) {
  return {r.position.x - by, r.position.y - by, r.size.x + 2 * by, r.size.y + 2 * by};
}

// Edges that merely touch do not count: spans 0 to 3 and 4 to 7 are apart. Testing against a
// rectangle grown by 8 therefore demands at least 8 free cells between the two.
bool overlaps(const Rect2i& a, const Rect2i& b) {
  return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
         a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// Every maximal run of equal rows shorter than 3 columns takes the row west
// of it, or at the west edge the row east of it (looked at again, since the
// merged run may still be short).
void smooth(std::vector<int>& t) {
  const int n = int(t.size());
  int i = 0;
  while (i < n) {
    int j = i;
    while (j < n && t[size_t(j)] == t[size_t(i)]) ++j;
    if (j - i >= 3) {
      i = j;
      continue;
    }
    // The run to the west is already settled, so its value is final: 5 5 5 3 3 7 7 7 becomes 5 5 5
    // 5 5 7 7 7.
    if (i > 0) {
      for (int k = i; k < j; ++k) t[size_t(k)] = t[size_t(i - 1)];
      i = j;
    } else if (j < n) {
      // `i` stays at 0 so the merged run is measured again. It gains at least one column each
      // time, which ends the loop.
      for (int k = i; k < j; ++k) t[size_t(k)] = t[size_t(j)];
    } else {
      break;  // the whole table is one short run
    }
  }
}

}  // namespace

bool WaterLayout::ensure(const WaterLayoutParams& p) {
  if (_computed && p == _p && !_segments.empty()) return false;
  _p = p;
  // `clear` sizes the masks from `_p`, so the new parameters must be stored first.
  clear();
  if (p.height_levels) level();
  else plain();
  finish_mask();
  _computed = true;
  return true;
}

void WaterLayout::clear() {
  _segments.clear();
  _lakes.clear();
  _pond_rects.clear();
  _diagonal.clear();
  _islands.clear();
  _ponds.clear();
  for (int k = 0; k < 2; ++k) {
    _bounds[size_t(k)].clear();
    _smoothed[size_t(k)].clear();
    _river_cols[size_t(k)].clear();
  }
  _ledge_rows = {-1, -1};
  _path_x = -1;
  _trunks.clear();
  // A negative dimension would turn into a huge size once cast to `size_t`, hence the clamp to 0.
  const size_t n = size_t(std::max(0, _p.map_width)) * size_t(std::max(0, _p.map_height));
  _island_mask.assign(n, 0);
  _pond_mask.assign(n, 0);
  _diag_mask.assign(n, 0);
  _water.assign(n, 0);
}

// Cells beyond the map are dropped here but stay in their lists, where `raw_water` still finds
// them.
void WaterLayout::mark(std::vector<uint8_t>& mask, Vector2i c) const {
  if (c.x < 0 || c.y < 0 || c.x >= _p.map_width || c.y >= _p.map_height) return;
  mask[size_t(c.y) * size_t(_p.map_width) + size_t(c.x)] = 1;
}

// One river winds down from the middle of the north edge, alternating southward runs with sideways
// runs that go east, then west. Only southward runs advance `y`, by at least 10 unless the map
// ends first, so the loop finishes.
void WaterLayout::plain() {
  const int W = _p.map_width, H = _p.map_height, w = _p.river_width;
  engine::Rng rng(uint64_t(_p.seed + LAYOUT_SEED_OFFSET));
  int x = W / 2, y = 0, turns = 0;
  bool south = true;
  while (y < H) {
    const int L = int(rng.randi_range(10, 20));
    if (south) {
      const int end = std::min(y + L, H);
      _segments.push_back({x - w / 2, y, w, end - y});
      y = end;
    } else {
      // The inner `max` keeps the upper bound from falling below the lower one on a narrow map,
      // which `clamp` does not allow.
      const int to = std::clamp(turns % 2 == 0 ? x + L : x - L, w, std::max(w, W - w));
      // The extra `w` makes the bend cover both vertical runs it joins. With `w` 4, `x` 40 and
      // `to` 55 it spans columns 38 to 56, and the next run takes 53 to 56.
      _segments.push_back({std::min(x, to) - w / 2, y - w / 2, std::abs(to - x) + w, w});
      x = to;
      ++turns;
    }
    south = !south;
  }
  // A fixed staircase east of the starting column, independent of the seed: seven steps, each two
  // columns wide, `w` cells tall and one row lower than the last.
  const int sx = W / 2 + w / 2;
  for (int s = 0; s <= 6; ++s)
    for (int r = 0; r <= 1; ++r)
      for (int t = 0; t < w; ++t) _diagonal.push_back({sx + 2 * s + r, 7 + s + t});
}

void WaterLayout::level() {
  const int W = _p.map_width, H = _p.map_height, w = _p.river_width;
  engine::Rng rng(uint64_t(_p.seed + LAYOUT_SEED_OFFSET));
  // Ledge rows and the river turns below them: a height of 80 gives ledges at 24 and 46 and turns
  // at 32 and 55, so rivers cross a ledge on a straight stretch.
  const int D[2] = {int(0.3 * H), int(0.58 * H)};
  const int T[2] = {D[0] + 8, D[1] + 9};
  _ledge_rows = {D[0], D[1]};

  // Three rivers, each from a lake on the north edge.
  for (double f : {0.17, 0.5, 0.83}) {
    int x = int(W * f) + int(rng.randi_range(-10, 10));
    const int lw = int(rng.randi_range(22, 30));
    const Rect2i a{x - lw / 2, 0, lw, 7}, b{x - lw / 2 + 3, 7, lw - 6, 3};
    _lakes.push_back(a);
    _lakes.push_back(b);
    _segments.push_back(a);
    _segments.push_back(b);
    // The 5 by 3 island goes in only if it fits between the river's line and the lake's east bank.
    // With `w` 4 that takes a lake at least 24 wide.
    if (x + w / 2 + 3 + 5 < x + lw / 2 - 1)
      for (int ix = x + w / 2 + 3; ix < x + w / 2 + 3 + 5; ++ix)
        for (int iy = 2; iy <= 4; ++iy) _islands.push_back({ix, iy});
    int y = 0;
    for (int i = 0; i < 2; ++i) {
      // Recorded before the turn moves `x`, so this is the column where the river meets ledge `i`.
      _river_cols[size_t(i)].push_back(x);
      _segments.push_back({x - w / 2, y, w, T[i] - y});
      const bool east = rng.randf() < 0.5;
      const int shift = int(rng.randi_range(8, 16));
      const int to = std::clamp(east ? x + shift : x - shift, 10, std::max(10, W - 10));
      _segments.push_back({std::min(x, to) - w / 2, T[i] - w / 2, std::abs(to - x) + w, w});
      x = to;
      y = T[i];
    }
    _segments.push_back({x - w / 2, y, w, H - y});
  }

  // Bank notches on the tall river segments.
  const size_t laid = _segments.size();
  for (size_t s = 0; s < laid; ++s) {
    const Rect2i seg = _segments[s];
    // Lakes and sideways bends get no notches.
    if (std::find(_lakes.begin(), _lakes.end(), seg) != _lakes.end() || seg.size.y <= seg.size.x) continue;
    const int bottom = seg.position.y + seg.size.y;
    int row = seg.position.y + 3;
    while (row < bottom - 3) {
      const int run = int(rng.randi_range(3, 6));
      if (rng.randf() < 0.55) {
        const int col = rng.randf() < 0.5 ? seg.position.x - 1 : seg.position.x + seg.size.x;
        // Notches keep 3 rows away from the segment's ends and from both nominal ledge rows, so
        // the bank is straight where a ledge meets it.
        for (int r = row; r < row + run; ++r)
          if (r < bottom - 3 && std::abs(r - D[0]) > 3 && std::abs(r - D[1]) > 3) _diagonal.push_back({col, r});
      }
      row += run + int(rng.randi_range(1, 3));
    }
  }

  // Ledge tables: runs of a drawn offset, exact at the river columns.
  for (int k = 0; k < 2; ++k) {
    auto& t = _bounds[size_t(k)];
    t.assign(size_t(std::max(0, W)), D[k]);
    int x = 0;
    while (x < W) {
      const int len = int(rng.randi_range(4, 8));
      static constexpr int OFFSETS[3] = {-2, 0, 2};
      const int off = OFFSETS[rng.randi_range(0, 2)];
      for (int c = x; c < std::min(x + len, W); ++c) {
        bool near_river = false;
        for (int rc : _river_cols[size_t(k)]) near_river = near_river || std::abs(c - rc) <= w / 2 + 3;
        t[size_t(c)] = near_river ? D[k] : D[k] + off;
      }
      x += len;
    }
    // Forcing the river columns to the exact row can cut a drawn run down to one or two columns,
    // so smoothing comes after it.
    smooth(t);
    // Copied now because the trunk code below rewrites `_bounds`.
    _smoothed[size_t(k)] = t;
  }

  // Ponds, at most one per fraction, clear of rivers and of each other.
  const engine::SimplexNoise noise({.seed = _p.seed + POND_NOISE_OFFSET,
                                    .frequency = POND_NOISE_FREQUENCY,
                                    .octaves = 5,
                                    .lacunarity = 2.0,
                                    .gain = 0.5});
  for (double f : {0.12, 0.24, 0.42, 0.58, 0.76, 0.9}) {
    for (int attempt = 0; attempt < 15; ++attempt) {
      const int rx = int(rng.randi_range(5, 9)), ry = int(rng.randi_range(4, 7));
      const int cx = int(W * f) + int(rng.randi_range(-10, 10));
      const int k = int(rng.randi_range(0, 2));
      // The three bands lie above, between and below the ledges. At height 80 they are rows 5 to
      // 19, 30 to 41 and 52 to 75.
      const int top = k == 0 ? 5 : D[k - 1] + 6;
      const int bottom = k < 2 ? D[k] - 5 : H - 5;
      // Also guarantees a non-empty range for `cy`. The middle band at height 80 is 11 rows deep,
      // so `ry` 4 passes (needs 10) and `ry` 5 fails (needs 12).
      if (bottom - top < 2 * ry + 2) continue;
      const int cy = int(rng.randi_range(top + ry, bottom - ry));
      const Rect2i box{cx - rx - 1, cy - ry - 1, 2 * rx + 3, 2 * ry + 3};
      if (box.position.x <= 2 || box.position.x + box.size.x >= W - 2) continue;
      bool clash = false;
      for (const auto& s : _segments) clash = clash || overlaps(grown(s, 8), box);
      for (const auto& p : _pond_rects) clash = clash || overlaps(grown(p, 6), box);
      if (clash) continue;
      // The pond on a box-sized grid, then eroded twice.
      const int bw = box.size.x, bh = box.size.y;
      std::vector<uint8_t> cell(size_t(bw) * size_t(bh), 0);
      auto at = [&](int x, int y) -> uint8_t {
        return x < 0 || y < 0 || x >= bw || y >= bh ? 0 : cell[size_t(y) * size_t(bw) + size_t(x)];
      };
      for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
          const int gx = box.position.x + x, gy = box.position.y + y;
          const double dx = double(gx - cx) / rx, dy = double(gy - cy) / ry;
          // An ellipse whose rim is pushed in or out by noise sampled at map coordinates. The box
          // leaves one spare cell around the radii, and whatever would bulge past it is cut off.
          if (dx * dx + dy * dy < 1.0 + 0.35 * noise.fbm(gx, gy)) cell[size_t(y) * size_t(bw) + size_t(x)] = 1;
        }
      // Larger ponds get a dry centre: a 5 by 5 block without its four corners, 21 cells. It is
      // cut before the erosion, which then trims thin water left around it.
      if (rx >= 7 && ry >= 6)
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx)
            if (std::abs(dx) + std::abs(dy) <= 3)
              cell[size_t(cy - box.position.y + dy) * size_t(bw) + size_t(cx - box.position.x + dx)] = 0;
      for (int pass = 0; pass < 2; ++pass) {
        // Removals go into a copy so that a pass judges every cell by the same state, whatever the
        // scan order. A cell goes when both its horizontal or both its vertical neighbours are
        // dry.
        std::vector<uint8_t> next = cell;
        for (int y = 0; y < bh; ++y)
          for (int x = 0; x < bw; ++x)
            if (at(x, y) && ((!at(x + 1, y) && !at(x - 1, y)) || (!at(x, y - 1) && !at(x, y + 1))))
              next[size_t(y) * size_t(bw) + size_t(x)] = 0;
        cell = std::move(next);
      }
      for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
          if (at(x, y)) _ponds.push_back({box.position.x + x, box.position.y + y});
      _pond_rects.push_back(box);
      break;
    }
  }

  // Trunk candidates: columns far from every river and clear of the ponds.
  std::vector<int> candidates;
  // Rows are ignored: a segment or pond anywhere in the map's height rules out the columns near
  // it.
  for (int c = 18; c <= W - 19; ++c) {
    bool ok = true;
    for (const auto& s : _segments)
      ok = ok && !(s.position.x + s.size.x > c - 18 && s.position.x < c + 18);
    for (const auto& p : _pond_rects)
      ok = ok && !(p.position.x + p.size.x > c - 6 && p.position.x < c + 6);
    if (ok) candidates.push_back(c);
  }
  // Without a candidate, `_path_x` stays -1, `_trunks` stays empty and the ledges keep their
  // smoothed rows.
  if (candidates.empty()) return;
  _path_x = candidates[size_t(rng.randi_range(0, int64_t(candidates.size()) - 1))];
  _trunks.push_back(_path_x);
  std::vector<int> rivers = _river_cols[0];
  std::sort(rivers.begin(), rivers.end());
  std::vector<int> edges;
  edges.push_back(0);
  edges.insert(edges.end(), rivers.begin(), rivers.end());
  edges.push_back(W);
  auto set_row = [&](std::vector<int>& t, int c, int row) {
    if (c >= 0 && c < int(t.size())) t[size_t(c)] = row;
  };
  for (size_t g = 0; g + 1 < edges.size(); ++g) {
    const int a = edges[g], b = edges[g + 1];
    // The gap between rivers that holds the main path already has its trunk.
    if (a < _path_x && _path_x < b) continue;
    std::vector<int> inner;
    for (int c : candidates)
      if (a < c && c < b) inner.push_back(c);
    if (inner.empty()) continue;
    const int trunk = inner[size_t(rng.randi_range(0, int64_t(inner.size()) - 1))];
    _trunks.push_back(trunk);
    for (auto& t : _bounds) {
      // Both ledges are levelled over seven columns at the trunk's own row.
      const int row = t[size_t(trunk)];
      for (int c = trunk - 3; c <= trunk + 3; ++c) set_row(t, c, row);
    }
  }
  // After sorting, the main trunk is no longer first; `_path_x` identifies it.
  std::sort(_trunks.begin(), _trunks.end());
  // The main trunk's flat stretch with a tongue on each side for the stairs.
  for (auto& t : _bounds) {
    // With `_path_x` 60 and `B` 46, columns 55 to 65 stay at 46, 49 to 54 and 66 to 71 drop to 52,
    // and 46 to 48 and 72 to 74 return to 46.
    const int B = t[size_t(_path_x)];
    for (int d = -5; d <= 5; ++d) set_row(t, _path_x + d, B);
    for (int d = 6; d <= 11; ++d) {
      set_row(t, _path_x - d, B + 6);
      set_row(t, _path_x + d, B + 6);
    }
    for (int d = 12; d <= 14; ++d) {
      set_row(t, _path_x - d, B);
      set_row(t, _path_x + d, B);
    }
  }
}

// Searches the lists for cells outside the map, which the masks do not cover. Islands come first
// so they stay dry within a lake; `finish_mask` must keep the same precedence.
bool WaterLayout::raw_water(Vector2i c) const {
  for (const auto& i : _islands)
    if (i == c) return false;
  for (const auto& p : _ponds)
    if (p == c) return true;
  for (const auto& s : _segments)
    if (inside(s, c)) return true;
  for (const auto& d : _diagonal)
    if (d == c) return true;
  return false;
}

void WaterLayout::finish_mask() {
  const int W = _p.map_width, H = _p.map_height;
  for (auto c : _islands) mark(_island_mask, c);
  for (auto c : _ponds) mark(_pond_mask, c);
  for (auto c : _diagonal) mark(_diag_mask, c);
  // Segments painted into the mask once; then the order of the rules.
  std::vector<uint8_t> seg(_water.size(), 0);
  for (const auto& s : _segments)
    for (int y = std::max(0, s.position.y); y < std::min(H, s.position.y + s.size.y); ++y)
      for (int x = std::max(0, s.position.x); x < std::min(W, s.position.x + s.size.x); ++x)
        seg[size_t(y) * size_t(W) + size_t(x)] = 1;
  for (size_t i = 0; i < _water.size(); ++i)
    _water[i] = _island_mask[i] ? 0 : (_pond_mask[i] || seg[i] || _diag_mask[i]) ? 1 : 0;
}

bool WaterLayout::is_river_cell(Vector2i c) const {
  if (c.x >= 0 && c.y >= 0 && c.x < _p.map_width && c.y < _p.map_height)
    return _water[size_t(c.y) * size_t(_p.map_width) + size_t(c.x)] != 0;
  return raw_water(c);
}

// With ledges at 24 and 46, row 24 gives 2, row 25 gives 1 and row 47 gives 0. On a plain map the
// tables are empty, so map cells get 0.
int WaterLayout::level_at(Vector2i c) const {
  int level = 0;
  for (const auto& t : _bounds) {
    const int row = c.x >= 0 && c.x < int(t.size()) ? t[size_t(c.x)] : -1;
    if (c.y <= row) ++level;
  }
  return level;
}

}  // namespace client::mapgen
