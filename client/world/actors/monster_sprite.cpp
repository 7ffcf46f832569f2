#include "client/world/actors/monster_sprite.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "client/lpc/sprite_top.h"
#include "engine/core/services.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"

namespace client {

using engine::Rect2;
using engine::Rect2i;
using engine::Vector2;

namespace monster_sprite {
namespace {

struct Sheet {
  std::weak_ptr<engine::Texture> texture;
  int cell_w = 0, cell_h = 0, cols = 0, rows = 0;
  std::vector<Rect2> boxes;  // row by row; unmeasured: empty
};

// The tree's own, keyed by texture and cell size; an entry whose texture
// went (an address used again) is measured afresh.
struct Sheets {
  std::unordered_map<uint64_t, Sheet> by_key;
  size_t measured = 0;
};

Sheets& sheets() { return engine::services::state<Sheets>(); }

uint64_t key_of(const engine::Texture* t, int w, int h) {
  return uint64_t(reinterpret_cast<uintptr_t>(t)) * 0x9e3779b97f4a7c15ull ^ (uint64_t(uint32_t(w)) << 32 | uint32_t(h));
}

// Past this many sheets the table starts afresh: a world shows a few dozen.
constexpr size_t SHEETS_LIMIT = 256;

const Sheet& measured(const std::shared_ptr<engine::Texture>& t, int w, int h) {
  Sheets& all = sheets();
  const uint64_t key = key_of(t.get(), w, h);
  auto it = all.by_key.find(key);
  if (it != all.by_key.end() && it->second.texture.lock() == t && it->second.cell_w == w && it->second.cell_h == h)
    return it->second;
  if (it == all.by_key.end() && all.by_key.size() >= SHEETS_LIMIT) all.by_key.clear();
  Sheet s;
  s.texture = t;
  s.cell_w = w;
  s.cell_h = h;
  // Read once: a sheet its file gives again stays free to let its pixels go.
  t->read_once([&](const engine::Image& img) {
    if (img.empty()) return;
    ++all.measured;
    s.cols = img.width() / w;
    s.rows = img.height() / h;
    s.boxes.reserve(size_t(s.cols) * size_t(s.rows));
    for (int r = 0; r < s.rows; ++r)
      for (int c = 0; c < s.cols; ++c) {
        const Rect2 used = sprite_top::used_rect(img, Rect2i(c * w, r * h, w, h));
        if (!used.has_area()) {
          s.boxes.push_back(Rect2());
          continue;
        }
        // A texel more on each side: whatever rounding or filtering reaches
        // past the edge of the box finds only clear texels there.
        const float x0 = std::max(0.0f, used.position.x - 1), y0 = std::max(0.0f, used.position.y - 1);
        const float x1 = std::min(float(w), used.end().x + 1), y1 = std::min(float(h), used.end().y + 1);
        s.boxes.push_back(Rect2(x0, y0, x1 - x0, y1 - y0));
      }
  });
  return all.by_key.insert_or_assign(key, std::move(s)).first->second;
}

}  // namespace

Rect2 drawn_box(const std::shared_ptr<engine::Texture>& texture, Rect2 frame) {
  const Rect2 whole(Vector2(), frame.size);
  if (!texture || texture->gpu_only() || texture->root() != texture.get()) return whole;
  const int x = int(frame.position.x), y = int(frame.position.y), w = int(frame.size.x), h = int(frame.size.y);
  if (w <= 0 || h <= 0 || float(x) != frame.position.x || float(y) != frame.position.y || float(w) != frame.size.x ||
      float(h) != frame.size.y || x % w != 0 || y % h != 0)
    return whole;
  const Sheet& s = measured(texture, w, h);
  const int c = x / w, r = y / h;
  if (s.boxes.empty() || c >= s.cols || r >= s.rows) return whole;
  return s.boxes[size_t(r) * size_t(s.cols) + size_t(c)];
}

size_t sheets_measured() { return sheets().measured; }

}  // namespace monster_sprite

MonsterSprite::MonsterSprite(std::string name) : engine::Sprite2D(std::move(name)) {}

void MonsterSprite::set_clear_keeping(std::shared_ptr<engine::Material> material) {
  _keeps_clear = material;
  queue_redraw();
}

void MonsterSprite::set_cut(bool on) {
  if (on == _cut) return;
  _cut = on;
  queue_redraw();
}

bool MonsterSprite::_trims() const {
  // Filtered texels would blend with weights a hair apart on a smaller quad.
  return _cut && get_texture() && !is_flipped_h() && !is_flipped_v() &&
         get_effective_texture_filter() == engine::TextureFilter::Nearest &&
         (!get_material() || get_material() == _keeps_clear.lock());
}

Rect2 MonsterSprite::drawn_box() const {
  const Rect2 frame = get_source_rect();
  if (!_trims()) return Rect2(Vector2(), frame.size);
  return monster_sprite::drawn_box(get_texture(), frame);
}

void MonsterSprite::_draw(engine::DrawList& list) {
  const Rect2 frame = get_source_rect();
  if (!_trims() || !frame.has_area()) {
    Sprite2D::_draw(list);
    return;
  }
  const Rect2 box = monster_sprite::drawn_box(get_texture(), frame);
  if (!box.has_area()) return;
  const Rect2 at = get_rect();
  list.draw_texture_rect_region(get_texture(), Rect2(at.position + box.position, box.size),
                                Rect2(frame.position + box.position, box.size));
}

}  // namespace client
