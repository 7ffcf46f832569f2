#include "client/lpc/lpc_character.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "client/lpc/figure_composite.h"
#include "client/lpc/packed_cells.h"
#include "client/lpc/texel_ties.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/core/scene_tree.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/texture_budget.h"

namespace client {

using engine::Vector2;

// One texture per sheet for the run (state of the tree), by the sheet's
// identity: many characters share sheets. A sheet its recipe makes again
// is let go once its texture holds it, and the texture's own hold goes
// after the upload (the driver keeps a copy): a shown figure's pixels live
// once, in the driver, and come back from the recipe when asked. Each
// frame's box of pixels is found once, every cell's as the texture is made.
struct SheetSlot {
  Sheet sheet;  // the recipe, and what keeps a sheet without one
  std::string key;  // in the sheets' table
  std::shared_ptr<engine::Texture> texture;
  std::unordered_map<uint64_t, engine::Rect2> boxes;  // by frame rect
  // The cells' boxes side by side (packed_cells.h), what a plain layer
  // draws from: the driver keeps these rather than the whole sheet, which
  // is uploaded only for what draws whole frames (a material, a mirror, a
  // portrait). Null when no cell holds pixels.
  std::shared_ptr<engine::Texture> packed;
  std::unordered_map<uint64_t, engine::Vector2> packed_at;  // by frame rect: its box's top-left in `packed`

  static uint64_t key_of(int x, int y, int w, int h) {
    return uint64_t(uint16_t(x)) | uint64_t(uint16_t(y)) << 16 | uint64_t(uint16_t(w)) << 32 |
           uint64_t(uint16_t(h)) << 48;
  }
  static engine::Rect2 measure(const engine::Image& img, int x, int y, int w, int h) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, img.width()), y1 = std::min(y + h, img.height());
    int min_x = x1, min_y = y1, max_x = -1, max_y = -1;
    for (int py = y0; py < y1; ++py) {
      const uint8_t* row = img.data() + size_t(py) * size_t(img.width()) * 4;
      for (int px = x0; px < x1; ++px) {
        if (row[px * 4 + 3] == 0) continue;
        min_x = std::min(min_x, px), max_x = std::max(max_x, px);
        min_y = std::min(min_y, py), max_y = std::max(max_y, py);
      }
    }
    if (max_x < 0) return {};
    return engine::Rect2(float(min_x - x), float(min_y - y), float(max_x - min_x + 1), float(max_y - min_y + 1));
  }
  // Every whole cell of `cell` pixels, while the pixels are at hand; what
  // packs their boxes.
  PackedCells measure_cells(const engine::Image& img, int cell) {
    std::vector<engine::Rect2i> cells;
    std::vector<uint64_t> keys;
    if (cell > 0)
      for (int y = 0; y + cell <= img.height(); y += cell)
        for (int x = 0; x + cell <= img.width(); x += cell) {
          const engine::Rect2 box = measure(img, x, y, cell, cell);
          boxes.emplace(key_of(x, y, cell, cell), box);
          if (!box.has_area()) continue;
          cells.emplace_back(x + int(box.position.x), y + int(box.position.y), int(box.size.x), int(box.size.y));
          keys.push_back(key_of(x, y, cell, cell));
        }
    PackedCells packed = PackedCells::lay_out(cells, img.width());
    for (size_t i = 0, k = 0; i < cells.size() && k < packed.places.size(); ++i)
      if (packed.places[k].box == cells[i]) packed_at.emplace(keys[i], packed.places[k++].at.to_float());
    return packed;
  }
  // Where a plain layer draws `frame`'s box from: the packed texture at its
  // place (when `packable`), or the sheet itself for a rect off the cells.
  std::pair<const std::shared_ptr<engine::Texture>*, engine::Rect2> source_of(engine::Rect2 frame, engine::Rect2 box,
                                                                             bool packable) const {
    const auto x = int(frame.position.x), y = int(frame.position.y), w = int(frame.size.x), h = int(frame.size.y);
    if (packed && packable)
      if (auto it = packed_at.find(key_of(x, y, w, h)); it != packed_at.end())
        return {&packed, engine::Rect2(it->second, box.size)};
    return {&texture, engine::Rect2(frame.position + box.position, box.size)};
  }

  engine::Rect2 box(engine::Rect2 frame) {
    const auto x = int(frame.position.x), y = int(frame.position.y), w = int(frame.size.x), h = int(frame.size.y);
    const auto [it, fresh] = boxes.try_emplace(key_of(x, y, w, h));
    engine::Rect2& found = it->second;
    if (!fresh) return found;
    // A rect off the cells: read once, the pixels left free to go again.
    texture->read_once([&](const engine::Image& img) { found = measure(img, x, y, w, h); });
    return found;
  }
};

namespace {

// What the figures' sheets may keep in textures before the ones nothing
// shows go, the least recently drawn first: a walk over the same ground
// finds its sheets again, a long trip does not keep every look it met.
constexpr size_t SHEET_TEXTURE_BUDGET = size_t(96) << 20;

struct SheetTextures {
  std::unordered_map<std::string, std::shared_ptr<SheetSlot>> by_key;
  size_t bytes = 0;
  uint64_t made = 0;
  engine::TextureBudget budget{"figure sheets", SHEET_TEXTURE_BUDGET};

  // Held: a layer shows the slot, or something else (a sprite, a portrait,
  // a draw list kept for the next frame) holds its texture.
  static bool held(const std::shared_ptr<SheetSlot>& slot) {
    return slot.use_count() > 1 || slot->texture.use_count() > 1;
  }
  void trim() {
    std::vector<const std::string*> keys;
    std::vector<engine::TextureBudget::Entry> entries;
    for (const auto& [key, slot] : by_key) {
      keys.push_back(&key);
      entries.push_back({slot->texture->byte_size(), slot->texture->last_drawn(), held(slot)});
    }
    std::vector<std::string> gone;
    for (size_t i : budget.pick(entries)) {
      bytes -= entries[i].bytes;
      gone.push_back(*keys[i]);
    }
    for (const std::string& key : gone) by_key.erase(key);
  }
};
SheetTextures& sheet_textures() { return engine::services::state<SheetTextures>(); }

// A sheet its recipe makes again is found by identity, so a figure of the
// same look finds the texture without making anything; any other by its
// image, which its slot then keeps.
bool remade_by_identity(const Sheet& sheet) { return sheet.remakeable() && !sheet.identity().empty(); }
std::string image_key(const engine::Image* image) {
  char text[32];
  std::snprintf(text, sizeof text, "@%p", static_cast<const void*>(image));
  return text;
}

// True when a texture made from another figure's sheet of this identity
// shows this one too.
bool shown_elsewhere(const Sheet& sheet) {
  return remade_by_identity(sheet) && sheet_textures().by_key.contains(sheet.identity());
}

const std::shared_ptr<SheetSlot>& slot_of(const Sheet& sheet, int cell) {
  static const std::shared_ptr<SheetSlot> none;
  SheetTextures& all = sheet_textures();
  if (remade_by_identity(sheet))
    if (auto it = all.by_key.find(sheet.identity()); it != all.by_key.end()) {
      sheet.let_go();
      return it->second;
    }
  const SheetImage image = sheet.get();
  if (!image) return none;
  const bool remade = remade_by_identity(sheet);
  const std::string key = remade ? sheet.identity() : image_key(image.get());
  if (auto it = all.by_key.find(key); it != all.by_key.end()) {
    if (remade) sheet.let_go();
    return it->second;
  }
  auto slot = std::make_shared<SheetSlot>();
  slot->sheet = sheet;
  slot->key = key;
  const PackedCells packed = slot->measure_cells(*image, cell);
  engine::Texture::SharedRemake remake;
  if (remade)
    remake = [sheet, key] {
      SheetImage again = sheet.get();
      made_sheets().hand_over(key);
      return again;
    };
  slot->texture = engine::Texture::create_shared(image, engine::TextureFilter::Nearest, std::move(remake));
  if (packed.size.x > 0) {
    engine::Image boxes = packed.copy_from(*image);
    boxes.set_identity(slot->texture->identity() + " (boxes)");
    // Made again the same from the sheet's recipe (or the sheet the slot keeps).
    auto again = [sheet, key, remade, places = packed]() -> std::optional<engine::Image> {
      const SheetImage source = sheet.get();
      if (remade) made_sheets().hand_over(key);
      if (!source) return std::nullopt;
      return places.copy_from(*source);
    };
    slot->packed = engine::Texture::create_remakeable(std::move(boxes), std::move(again), engine::TextureFilter::Nearest);
  }
  if (remade) {
    sheet.let_go();
    // Plain layers draw the boxes: once those are in the driver the whole
    // sheet waits in its recipe, for what draws whole frames.
    if (slot->packed) slot->packed->release_along(slot->texture);
  }
  all.bytes += slot->texture->byte_size();
  ++all.made;
  // Weighed with the rest, held (about to be shown) so it stays.
  auto& placed = all.by_key.emplace(key, slot).first->second;
  if (all.bytes > all.budget.limit()) all.trim();
  return placed;
}

// A run's picture for one facing of one animation: every column's boxes
// laid into one, side by side with a clear texel round each, made when the
// run first shows in that facing. Figures of one look share it. The recipe
// holds the sheets it lays, so a picture made again on a new context finds
// them; a picture goes (by its budget, or unshown) before they can.
struct CompositeRecipe {
  struct Part {
    size_t slot;
    engine::Rect2i from;  // in the slot's boxes
    engine::Vector2i at;  // in the picture
  };
  std::vector<std::shared_ptr<SheetSlot>> slots;
  std::vector<std::vector<Part>> columns;
  std::vector<engine::Rect2i> places;  // each column's picture in the sheet; empty: nothing drawn
  engine::Vector2i size;
};

}  // namespace

struct CompositeSheet {
  std::shared_ptr<engine::Texture> texture;  // null when no column holds pixels
  std::vector<engine::Rect2i> boxes;         // each column's, from the run's first layer's rect
  std::vector<engine::Vector2i> at;          // each column's top-left in the texture
  std::vector<bool> laid;                    // false: that column's layers draw one by one
};

namespace {

// The recipe's pictures over the slots' boxes, read once each; which
// columns could be laid.
std::optional<engine::Image> compose_recipe(const CompositeRecipe& r, std::vector<bool>* laid) {
  std::vector<const engine::Image*> images(r.slots.size(), nullptr);
  std::optional<engine::Image> out;
  std::function<void(size_t)> read = [&](size_t k) {
    if (k < r.slots.size()) {
      if (r.slots[k] && r.slots[k]->packed)
        r.slots[k]->packed->read_once([&](const engine::Image& img) {
          images[k] = &img;
          read(k + 1);
        });
      return;
    }
    engine::Image sheet(r.size.x, r.size.y);
    if (laid) laid->assign(r.columns.size(), false);
    std::vector<CompositePart> parts;
    for (size_t c = 0; c < r.columns.size(); ++c) {
      const engine::Rect2i& place = r.places[c];
      if (place.size.x <= 0) {
        if (laid) (*laid)[c] = true;
        continue;
      }
      parts.clear();
      for (const CompositeRecipe::Part& p : r.columns[c]) parts.push_back({images[p.slot], p.from, p.at});
      const std::optional<engine::Image> one = compose_parts(parts, place.size);
      if (!one) continue;
      sheet.blit(*one, 0, 0, place.size.x, place.size.y, place.position.x, place.position.y);
      if (laid) (*laid)[c] = true;
    }
    out = std::move(sheet);
  };
  read(0);
  return out;
}

// The runs' pictures for the run (state of the tree), by what they lay.
constexpr size_t COMPOSITE_BUDGET = size_t(24) << 20;

struct Composites {
  std::unordered_map<std::string, std::shared_ptr<CompositeSheet>> by_key;
  size_t bytes = 0;
  uint64_t made = 0;
  uint64_t made_in_frame = ~uint64_t(0);
  bool laid = true;
  uint64_t switched = 0;
  engine::TextureBudget budget{"figure runs", COMPOSITE_BUDGET};

  static bool held(const std::shared_ptr<CompositeSheet>& c) {
    return c.use_count() > 1 || (c->texture && c->texture.use_count() > 1);
  }
  static size_t bytes_of(const CompositeSheet& c) { return c.texture ? c.texture->byte_size() : 0; }
  void trim() {
    std::vector<const std::string*> keys;
    std::vector<engine::TextureBudget::Entry> entries;
    for (const auto& [key, c] : by_key) {
      keys.push_back(&key);
      entries.push_back({bytes_of(*c), c->texture ? c->texture->last_drawn() : 0, held(c)});
    }
    std::vector<std::string> gone;
    for (size_t i : budget.pick(entries)) {
      bytes -= entries[i].bytes;
      gone.push_back(*keys[i]);
    }
    for (const std::string& key : gone) by_key.erase(key);
  }
  size_t release_unheld() {
    size_t freed = 0;
    for (auto it = by_key.begin(); it != by_key.end();) {
      if (held(it->second)) {
        ++it;
        continue;
      }
      freed += bytes_of(*it->second);
      it = by_key.erase(it);
    }
    bytes -= freed;
    return freed;
  }
};
Composites& composites() { return engine::services::state<Composites>(); }

std::shared_ptr<CompositeSheet> make_composite(CompositeRecipe recipe, const std::vector<engine::Rect2i>& boxes,
                                               const std::string& key) {
  auto sheet = std::make_shared<CompositeSheet>();
  sheet->boxes = boxes;
  for (const engine::Rect2i& p : recipe.places) sheet->at.push_back(p.position);
  bool any = false;
  for (const engine::Rect2i& p : recipe.places) any |= p.size.x > 0;
  if (!any) {
    sheet->laid.assign(boxes.size(), true);
    return sheet;
  }
  std::optional<engine::Image> image = compose_recipe(recipe, &sheet->laid);
  if (!image) {
    sheet->laid.assign(boxes.size(), false);
    return sheet;
  }
  image->set_identity("figure run " + std::to_string(std::hash<std::string>{}(key)));
  auto shared = std::make_shared<const CompositeRecipe>(std::move(recipe));
  sheet->texture = engine::Texture::create_remakeable(
      std::move(*image), [shared] { return compose_recipe(*shared, nullptr); }, engine::TextureFilter::Nearest);
  return sheet;
}

bool side(std::string_view dir) { return dir == "left" || dir == "right"; }

Vector2 facing(std::string_view dir) {
  if (dir == "up") return {0, -1};
  if (dir == "left") return {-1, 0};
  if (dir == "right") return {1, 0};
  return {0, 1};
}

// Body alias: a layer without the tool sheet shows this one.
std::string_view alias_of(std::string_view anim) {
  if (anim == "tool_axe") return "slash";
  if (anim == "tool_rod") return "thrust";
  return {};
}

bool is_tool_anim(std::string_view anim) { return anim == "tool_axe" || anim == "tool_rod"; }

int tool_column(std::string_view anim, int frame) {
  auto pick = [frame](const auto& map) { return map[std::min<size_t>(frame, map.size() - 1)]; };
  return anim == "tool_axe" ? pick(LPCCharacter::TOOL_AXE_FRAMES) : pick(LPCCharacter::TOOL_ROD_FRAMES);
}

}  // namespace

// ---- layers

LPCLayer::LPCLayer(std::string name, ImageSet images, int z_order) : Sprite2D(std::move(name)), _z(z_order) {
  set_centered(false);
  set_region_enabled(true);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_textures(std::move(images));
}

void LPCLayer::set_textures(ImageSet images) {
  _images = std::move(images);
  if (_owner) _owner->apply_frame();
}

engine::Rect2 LPCLayer::drawn_box() const {
  const engine::Rect2 frame = get_source_rect();
  if (!_slot || _slot->texture != get_texture()) return engine::Rect2(Vector2(), frame.size);
  return _slot->box(frame);
}

bool LPCLayer::_composable() const {
  if (get_material() || is_flipped_h() || is_flipped_v() || !_slot || !_slot->packed || _slot->texture != get_texture())
    return false;
  if (!(get_modulate() == engine::Color::white()) || !(get_self_modulate() == engine::Color::white()) ||
      get_rotation() != 0 || get_z_index() != 0 || is_set_as_top_level() ||
      get_blend_mode() != engine::BlendMode::Mix || get_texture_filter() != engine::TextureFilter::Nearest)
    return false;
  return get_source_rect().has_area();
}

void LPCLayer::_draw(engine::DrawList& list) {
  if (_owner && !_owner->_plan_dirty && _role != Role::Self) {
    if (_role == Role::Leads && _composite && _composite->texture)
      list.draw_texture_rect_region(_composite->texture, _composite_rect, _composite_source);
    return;
  }
  const engine::Rect2 frame = get_source_rect();
  if (get_material() || is_flipped_h() || is_flipped_v() || !_slot || _slot->texture != get_texture() ||
      !frame.has_area()) {
    Sprite2D::_draw(list);
    return;
  }
  const engine::Rect2 box = _slot->box(frame);
  if (!box.has_area()) return;
  const engine::Rect2 at = get_rect();
  // A figure blown up on a screen of its own (a preview, a portrait) may
  // put pixel centres right on its texels' edges, where which texel is
  // sampled rests on the rounding of the texture's coordinates: there it
  // keeps drawing from its sheet, so it looks as it always did. At the
  // world's own scale the boxes serve.
  const bool packable = !_owner || _owner->get_global_transform().get_scale() == Vector2(1, 1);
  const auto [texture, source] = _slot->source_of(frame, box, packable);
  list.draw_texture_rect_region(*texture, engine::Rect2(at.position + box.position, box.size), source);
}

bool LPCLayer::has_sheet(std::string_view anim) const {
  const Sheet* sheet = _images.sheet(anim);
  if (!sheet) return false;
  // Made once, a sheet's having an image stays known when its pixels went;
  // one that another figure's texture shows has one, and is not made.
  if (sheet->settled()) return sheet->made();
  return shown_elsewhere(*sheet) || sheet->get() != nullptr;
}

void LPCLayer::make_sheet(std::string_view anim) const {
  const Sheet* sheet = _images.sheet(anim);
  if (!sheet || !has_sheet(anim)) return;
  // Made ahead as its texture, which this layer holds until it is shown:
  // the boxes wait for their upload, not the whole sheet.
  const std::shared_ptr<SheetSlot>& slot = slot_of(*sheet, frame_size(anim));
  if (!slot || std::find(_ahead.begin(), _ahead.end(), slot) != _ahead.end()) return;
  _ahead.push_back(slot);
  // Not shown yet: nothing needs the whole sheet at hand.
  if (slot->packed) slot->texture->release_pixels();
}

int LPCLayer::frame_size(std::string_view anim) const {
  if (!has_sheet(anim)) return LPCCharacter::FRAME_SIZE;
  const AnimDef* def = LPCCharacter::anim_def(anim);
  const Sheet& sheet = *_images.sheet(anim);
  const int height = sheet.made() ? sheet.height() : sheet_textures().by_key.at(sheet.identity())->texture->height();
  return LPCCharacter::frame_size_for(height, def ? def->rows : 4);
}

std::shared_ptr<engine::Texture> LPCLayer::texture_for(std::string_view anim) const {
  if (!has_sheet(anim)) return nullptr;
  const std::shared_ptr<SheetSlot>& slot = slot_of(*_images.sheet(anim), frame_size(anim));
  return slot ? slot->texture : nullptr;
}

bool LPCLayer::shows_own_sheet() const { return _slot && _slot->texture == get_texture(); }

// ---- the node

uint64_t LPCCharacter::sheet_textures_made() { return sheet_textures().made; }
size_t LPCCharacter::sheet_texture_bytes() { return sheet_textures().bytes; }
void LPCCharacter::set_sheet_texture_budget(size_t bytes) {
  sheet_textures().budget.set_limit(bytes);
  if (sheet_textures().bytes > bytes) sheet_textures().trim();
}

uint64_t LPCCharacter::composites_made() { return composites().made; }
size_t LPCCharacter::composite_bytes() { return composites().bytes; }
void LPCCharacter::set_runs_laid(bool on) {
  composites().laid = on;
  ++composites().switched;
}

void LPCCharacter::set_composite_budget(size_t bytes) {
  composites().budget.set_limit(bytes);
  if (composites().bytes > bytes) composites().trim();
}

int LPCCharacter::composed_layers() const {
  if (_plan_dirty) return 0;
  int n = 0;
  for (const LPCLayer* l : layers()) n += l->_role != LPCLayer::Role::Self;
  return n;
}

size_t LPCCharacter::release_unshown_sheets() {
  // The runs' pictures first: they hold the sheets they were laid from.
  size_t freed = composites().release_unheld();
  SheetTextures& all = sheet_textures();
  for (auto it = all.by_key.begin(); it != all.by_key.end();) {
    if (SheetTextures::held(it->second)) {
      ++it;
      continue;
    }
    freed += it->second->texture->byte_size();
    it = all.by_key.erase(it);
  }
  all.bytes -= freed;
  return freed;
}

int LPCCharacter::dir_row(std::string_view dir) {
  if (dir == "up") return 0;
  if (dir == "left") return 1;
  if (dir == "right") return 3;
  return 2;
}

const AnimDef* LPCCharacter::anim_def(std::string_view anim) {
  for (const AnimDef& d : ANIM_DEFS)
    if (d.name == anim) return &d;
  return nullptr;
}

int LPCCharacter::frame_size_for(int height, int rows) {
  const int size = height / (rows > 0 ? rows : 4);
  return size <= 64 ? 64 : size <= 128 ? 128 : 192;
}

void LPCCharacter::play(const std::string& anim, const std::string& dir_in) {
  if (_tool_lock) return;
  const std::string dir = dir_in.empty() ? _dir : dir_in;
  if (anim == _anim && dir == _dir && _playing) return;
  const AnimDef* def = anim_def(anim);
  if (!def) {
    engine::log_warning("LPCCharacter: unknown animation '" + anim + "'");
    return;
  }
  if (anim == _anim && def->loops && _playing) {
    _dir = dir;
    apply_frame();
    animation_changed.emit(_anim, _dir);
    return;
  }
  const bool from_idle_to_walk = _anim == "idle" && anim == "walk";
  _anim = anim;
  _dir = dir;
  _frame = from_idle_to_walk ? 1 : 0;
  elapsed = from_idle_to_walk ? 1.0 / 8 + 0.0001 : 0.0;
  _hit = false;
  _playing = true;
  // A figure's first step makes its walking sheets (a first swing its
  // swing's): how long the slowest such frame waited is said once it passes
  // what a frame can spare, and again each time it doubles.
  bool unmade = false;
  for (LPCLayer* l : layers())
    for (const auto& [name, sheet] : l->textures().images) unmade |= name == anim && !sheet.settled();
  const auto start = std::chrono::steady_clock::now();
  apply_frame();
  if (unmade) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    static double said = 2.0;
    if (ms > said) {
      said = 2 * ms;
      char text[128];
      std::snprintf(text, sizeof text, "[LPC] folhas de \"%s\" feitas ao tocar: %.1f ms num quadro", anim.c_str(), ms);
      engine::log_line(text);
    }
  }
  animation_changed.emit(_anim, _dir);
}

void LPCCharacter::step(double delta) {
  const AnimDef* def = anim_def(_anim);
  if (!def) def = anim_def("idle");
  elapsed += delta;
  int candidate = static_cast<int>(std::floor(elapsed * def->rate));
  if (candidate >= def->columns) {
    if (def->loops) {
      elapsed = std::fmod(elapsed, static_cast<double>(def->columns) / def->rate);
      candidate = static_cast<int>(std::floor(elapsed * def->rate));
    } else {
      _playing = false;
      animation_finished.emit(_anim);
      return;
    }
  }
  if (candidate == _frame) return;
  _frame = candidate;
  {
    // A loop's next frame (the idle breath, a walk's stride) is animation,
    // drawn at its pace: a square of standing villagers, each breathing on
    // its own clock, would otherwise ask for a frame at every loop. A one-off
    // (a swing, a hit) shows the frame it lands.
    std::optional<engine::AnimationStep> paced;
    if (def->loops) paced.emplace();
    apply_frame();
  }
  frame_changed.emit(_anim, _dir, _frame);
  if (def->hit_frame >= 0 && _frame == def->hit_frame && !_hit) {
    _hit = true;
    attack_hit.emit(_anim);
  }
}

bool LPCCharacter::_screen_tie_free() const {
  // The window's view now (the camera moves without redrawing the figure);
  // without an app, as last gathered.
  engine::App* app = engine::App::current();
  const engine::Transform2D to_screen =
      (app ? app->viewport().get_final_transform() : get_last_canvas_transform()) * get_global_transform();
  return texel_ties::tie_free(to_screen, Vector2());
}

void LPCCharacter::_process(double delta) {
  if (_planned_whole && _screen_tie_free() != _planned_free) {
    _plan_dirty = true;
    queue_redraw();
  }
  if (_plan_waits) {
    // Planned again at the next gathering, which a redraw brings.
    _plan_waits = false;
    _plan_dirty = true;
    queue_redraw();
  }
  if (_playing) step(delta);
}

void LPCCharacter::_gathered(engine::CanvasFrame&, engine::CanvasLayerRecord&, const engine::Transform2D&) {
  // A figure seen through any alpha shows its lower layers through its upper
  // ones, and one blown up may sample texels on their edges: either way its
  // layers draw one by one.
  float alpha = 1;
  for (const engine::Node* n = this; n; n = n->get_parent()) {
    const auto* item = dynamic_cast<const engine::CanvasItem*>(n);
    if (!item) break;
    alpha *= item->get_modulate().a;
    if (item->is_set_as_top_level()) break;
  }
  const bool whole = alpha == 1.0f && !get_material() && get_global_transform().get_scale() == Vector2(1, 1) &&
                     composites().laid;
  if (_planned_switch != composites().switched) {
    _planned_switch = composites().switched;
    _plan_dirty = true;
  }
  const bool free = whole && _screen_tie_free();
  if (whole != _planned_whole || free != _planned_free) {
    _planned_whole = whole;
    _planned_free = free;
    _plan_dirty = true;
  }
  if (_plan_dirty) _plan_runs();
}

void LPCCharacter::_plan_runs() {
  _plan_dirty = false;
  const std::vector<LPCLayer*> all = layers();
  struct Next {
    LPCLayer::Role role = LPCLayer::Role::Self;
    std::shared_ptr<CompositeSheet> sheet;
    engine::Rect2 rect, source;
  };
  std::vector<Next> next(all.size());
  const AnimDef* def = anim_def(_anim);
  const int cols = def ? def->columns : 1;
  if (_planned_whole && _planned_free && !is_tool_anim(_anim) && _frame >= 0 && _frame < cols) {
    Composites& known = composites();
    const uint64_t frame_no = get_tree() ? get_tree()->process_frames() : ~uint64_t(0) - 1;
    std::vector<size_t> run;
    for (size_t i = 0; i < all.size();) {
      LPCLayer* lead = all[i];
      // Its texel lines where the figure's are: unscaled, whole texels off.
      const Vector2 corner = lead->get_position() + lead->get_rect().position;
      if (!lead->is_visible() || !lead->_composable() || lead->get_scale() != Vector2(1, 1) ||
          corner.x != std::floor(corner.x) || corner.y != std::floor(corner.y)) {
        ++i;
        continue;
      }
      // The layers after it in the same place and scale, whole texels
      // apart; hidden ones draw nothing and are passed by.
      const engine::Rect2 lead_rect = lead->get_rect();
      run.assign(1, i);
      size_t j = i + 1;
      for (; j < all.size(); ++j) {
        LPCLayer* l = all[j];
        if (!l->is_visible()) continue;
        if (!l->_composable() || l->get_position() != lead->get_position() || l->get_scale() != lead->get_scale())
          break;
        const Vector2 d = l->get_rect().position - lead_rect.position;
        if (d.x != std::floor(d.x) || d.y != std::floor(d.y)) break;
        run.push_back(j);
      }
      const size_t after = j;
      if (run.size() < 2) {
        i = after;
        continue;
      }
      // What the run lays, in every column of this facing: each layer's
      // sheet, frame size and row, its column (following the figure's frame
      // or fixed) and its place from the first.
      std::string key;
      for (size_t k : run) {
        const LPCLayer* l = all[k];
        const engine::Rect2 f = l->get_source_rect();
        const int size = int(f.size.x), col = size > 0 ? int(f.position.x) / size : 0;
        const Vector2 d = l->get_rect().position - lead_rect.position;
        char part[96];
        std::snprintf(part, sizeof part, "|%d,%d,%d,%c%d@%d,%d;", size, int(f.size.y), int(f.position.y),
                      l->_follows ? 's' : 'f', l->_follows ? ((col - _frame) % cols + cols) % cols : col, int(d.x),
                      int(d.y));
        key += l->_slot->key;
        key += part;
      }
      key += "#" + std::to_string(cols);
      std::shared_ptr<CompositeSheet> sheet;
      if (auto it = known.by_key.find(key); it != known.by_key.end()) {
        sheet = it->second;
      } else if (get_tree() && known.made_in_frame == frame_no) {
        // One picture a frame: a crowd met at once is laid over a few
        // frames, its figures drawn layer by layer meanwhile.
        _plan_waits = true;
      } else {
        known.made_in_frame = frame_no;
        CompositeRecipe recipe;
        std::vector<engine::Rect2i> boxes;
        bool whole_cells = true;
        int x = 1, tallest = 0;
        for (int c = 0; c < cols && whole_cells; ++c) {
          std::vector<CompositeRecipe::Part> parts;
          engine::Rect2i u;
          bool any = false;
          for (size_t k : run) {
            const LPCLayer* l = all[k];
            const engine::Rect2 f = l->get_source_rect();
            const int size = int(f.size.x), col = size > 0 ? int(f.position.x) / size : 0;
            const int shown = l->_follows ? (col + c - _frame % cols + cols) % cols : col;
            const engine::Rect2 frame(float(shown * size), f.position.y, f.size.x, f.size.y);
            const engine::Rect2 box = l->_slot->box(frame);
            if (!box.has_area()) continue;
            const auto fx = int(frame.position.x), fy = int(frame.position.y), fw = int(frame.size.x),
                       fh = int(frame.size.y);
            const auto at = l->_slot->packed_at.find(SheetSlot::key_of(fx, fy, fw, fh));
            if (at == l->_slot->packed_at.end()) {
              whole_cells = false;
              break;
            }
            const Vector2 d = l->get_rect().position - lead_rect.position;
            const engine::Vector2i to(int(d.x + box.position.x), int(d.y + box.position.y));
            const engine::Vector2i bs(int(box.size.x), int(box.size.y));
            size_t slot = 0;
            while (slot < recipe.slots.size() && recipe.slots[slot] != l->_slot) ++slot;
            if (slot == recipe.slots.size()) recipe.slots.push_back(l->_slot);
            parts.push_back({slot, engine::Rect2i(int(at->second.x), int(at->second.y), bs.x, bs.y), to});
            if (!any) {
              u = engine::Rect2i(to.x, to.y, bs.x, bs.y);
              any = true;
            } else {
              const engine::Vector2i lo(std::min(u.position.x, to.x), std::min(u.position.y, to.y));
              const engine::Vector2i hi(std::max(u.end().x, to.x + bs.x), std::max(u.end().y, to.y + bs.y));
              u = engine::Rect2i(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
            }
          }
          for (CompositeRecipe::Part& p : parts) p.at = p.at - u.position;
          boxes.push_back(u);
          recipe.places.push_back(any ? engine::Rect2i(x, 1, u.size.x, u.size.y) : engine::Rect2i());
          recipe.columns.push_back(std::move(parts));
          if (any) x += u.size.x + 1, tallest = std::max(tallest, u.size.y);
        }
        if (whole_cells) {
          recipe.size = engine::Vector2i(x, tallest + 2);
          sheet = make_composite(std::move(recipe), boxes, key);
        } else {
          // A frame off the sheet's cells: this run draws layer by layer.
          sheet = std::make_shared<CompositeSheet>();
          sheet->boxes.assign(size_t(cols), engine::Rect2i());
          sheet->at.assign(size_t(cols), engine::Vector2i());
          sheet->laid.assign(size_t(cols), false);
        }
        ++known.made;
        known.bytes += Composites::bytes_of(*sheet);
        known.by_key.emplace(key, sheet);
        if (known.bytes > known.budget.limit()) known.trim();
      }
      const auto c = size_t(_frame);
      if (sheet && c < sheet->laid.size() && sheet->laid[c]) {
        const engine::Rect2i& b = sheet->boxes[c];
        next[run[0]] = {LPCLayer::Role::Leads, sheet,
                        engine::Rect2(lead_rect.position + b.position.to_float(), b.size.to_float()),
                        engine::Rect2(sheet->at[c].to_float(), b.size.to_float())};
        for (size_t k = 1; k < run.size(); ++k) next[run[k]].role = LPCLayer::Role::Joined;
      }
      i = after;
    }
  }
  for (size_t k = 0; k < all.size(); ++k) {
    LPCLayer* l = all[k];
    Next& n = next[k];
    if (l->_role == n.role && l->_composite == n.sheet && l->_composite_rect == n.rect &&
        l->_composite_source == n.source)
      continue;
    l->_role = n.role;
    l->_composite = std::move(n.sheet);
    l->_composite_rect = n.rect;
    l->_composite_source = n.source;
    l->queue_redraw();
  }
}

void LPCCharacter::_enter_tree() {
  _sort_layers();
  apply_frame();
}

LPCLayer* LPCCharacter::add_layer(const std::string& name, ImageSet images, int z_order) {
  auto* layer = add_child(std::make_unique<LPCLayer>(name, std::move(images), z_order));
  layer->_owner = this;
  _sort_layers();
  apply_frame();
  return layer;
}

void LPCCharacter::remove_layer(std::string_view name) {
  for (LPCLayer* layer : layers()) {
    if (layer->get_name() != name) continue;
    layer->_removed = true;
    layer->hide();
    if (is_inside_tree())
      layer->queue_free();
    else
      remove_child(layer);
  }
  _sort_layers();
  apply_frame();
}

namespace {
class FallbackFigure : public engine::Node2D {
 public:
  FallbackFigure() : Node2D(NAME) {}
  static constexpr const char* NAME = "FallbackFigure";

 protected:
  // Head, tunic and legs inside the 64 px frame, feet where a sheet's are.
  void _draw(engine::DrawList& list) override {
    const engine::Color skin(0.87f, 0.69f, 0.55f), tunic(0.36f, 0.42f, 0.62f), legs(0.28f, 0.22f, 0.17f);
    constexpr float legs_h = LPCCharacter::FALLBACK_BOTTOM - 44, head_r = 7;
    list.draw_rect(engine::Rect2(26, 44, 5, legs_h), legs);
    list.draw_rect(engine::Rect2(33, 44, 5, legs_h), legs);
    list.draw_rect(engine::Rect2(24, 28, 16, 18), tunic);
    list.draw_rect(engine::Rect2(21, 30, 3, 12), skin);
    list.draw_rect(engine::Rect2(40, 30, 3, 12), skin);
    list.draw_circle(engine::Vector2(32, LPCCharacter::FALLBACK_TOP + head_r), head_r, skin);
  }
};
}  // namespace

void LPCCharacter::set_fallback_figure(bool shown) {
  if (shown && !_fallback) {
    engine::Node2D* f = add_child<FallbackFigure>();
    f->set_z_index(0);
    _fallback = f;
  } else if (!shown && _fallback) {
    remove_child(_fallback.get());
    _fallback.reset();
  }
}

engine::Node2D* LPCCharacter::fallback_figure() const { return _fallback.get(); }

void LPCCharacter::clear_layers() {
  for (LPCLayer* layer : layers()) {
    layer->set_texture(nullptr);
    layer->_images = {};
    layer->_owner = nullptr;
    layer->_slot = nullptr;
    layer->_ahead.clear();
    layer->_role = LPCLayer::Role::Self;
    layer->_composite.reset();
    remove_child(layer);
  }
}

LPCLayer* LPCCharacter::get_layer(std::string_view name) const {
  for (LPCLayer* layer : layers())
    if (layer->get_name() == name) return layer;
  return nullptr;
}

std::vector<LPCLayer*> LPCCharacter::layers() const {
  std::vector<LPCLayer*> out;
  for (engine::Node* child : get_children())
    if (auto* layer = dynamic_cast<LPCLayer*>(child); layer && !layer->_removed) out.push_back(layer);
  return out;
}

void LPCCharacter::_sort_layers() {
  std::vector<LPCLayer*> sorted = layers();
  std::stable_sort(sorted.begin(), sorted.end(), [](LPCLayer* a, LPCLayer* b) { return a->_z < b->_z; });
  // Layers go in z order; other children (an aura) keep their places after.
  for (size_t i = 0; i < sorted.size(); ++i) move_child(sorted[i], static_cast<int>(i));
}

Vector2 LPCCharacter::_lunge() const {
  if (!two_handed || _anim != "slash") return {};
  static constexpr float BACK[] = {1, 1, 0.5f, 0, 0, 0};
  static constexpr float FORWARD[] = {0, 0, 0, 1, 1, 0.5f};
  const int c = std::min(_frame, 5);
  const Vector2 f = facing(_dir);
  const float amount = 3 * FORWARD[c] - 2 * BACK[c];
  return Vector2(f.x * amount, f.y * amount + BACK[c]);
}

void LPCCharacter::apply_frame() {
  const AnimDef* def = anim_def(_anim);
  const int rows = def ? def->rows : 4;
  const int cols = def ? def->columns : 1;
  const int row = rows == 1 ? 0 : dir_row(_dir);
  const bool idle_side = _anim == "idle" && side(_dir);
  const bool tool_anim = is_tool_anim(_anim);
  const bool tool_shown = tool_anim || get_layer("tool_fg") != nullptr;
  const Vector2 lunge = _lunge();
  for (LPCLayer* layer : layers()) {
    if (idle_side && layer->hide_on_idle_side) {
      layer->hide();
      continue;
    }
    std::string key = _anim;
    bool aliased = false;
    if (!layer->has_sheet(key) && !alias_of(key).empty() && layer->has_sheet(alias_of(key))) {
      key = std::string(alias_of(key));
      aliased = true;
    }
    const std::string& name = layer->get_name();
    if (tool_shown && (name.starts_with("weapon") || name.starts_with("arrow") || name.starts_with("quiver") ||
                       name.starts_with("eq_weapon") || name.starts_with("eq_offhand"))) {
      layer->hide();
      continue;
    }
    const bool own = layer->has_sheet(key);
    const std::string_view shown = own ? std::string_view(key) : std::string_view("walk");
    if (!own && !layer->has_sheet(shown)) {
      layer->hide();
      continue;
    }
    const std::shared_ptr<SheetSlot>& slot = slot_of(*layer->_images.sheet(shown), layer->frame_size(shown));
    if (!slot) {
      layer->hide();
      continue;
    }
    if (layer->_slot != slot) {
      layer->_slot = slot;
      layer->queue_redraw();
    }
    layer->set_texture(slot->texture);
    layer->show();
    int size = layer->frame_size(key);
    int column = _frame;
    if (tool_anim && (aliased || (_anim == "tool_axe" && name.starts_with("tool_")))) column = tool_column(_anim, _frame);
    if (layer->frame_shift > 0 && cols > 1) {
      const int k = static_cast<int>(std::round(cols * layer->frame_shift));
      column = (column + k) % cols;
    }
    if (!own) {
      size = layer->frame_size("walk");
      column = 0;
      if (idle_side && layer->idle_column) column = *layer->idle_column;
    }
    layer->_follows = own && !tool_anim;
    layer->set_region_rect(engine::Rect2(column * size, row * size, size, size));
    Vector2 offset(-(size - 64) / 2.0f, -(size - 64) / 2.0f);
    if (idle_side) offset = offset + layer->idle_shift[_dir == "left" ? 0 : 1];
    if (side(_dir) && std::find(layer->hold_side_anims.begin(), layer->hold_side_anims.end(), _anim) !=
                          layer->hold_side_anims.end())
      offset = offset + (_dir == "left" ? Vector2(5, 3) : Vector2(-5, 3));
    if (layer->thrust_boost != 0 && _anim == "thrust") {
      const float p = THRUST_PROFILE[std::min(_frame, 7)] * layer->thrust_boost;
      const Vector2 f = facing(_dir);
      offset = offset + Vector2(f.x * p, f.y * p);
    }
    layer->set_offset(offset);
    const float scale = layer->head_scale ? *layer->head_scale : layer->visual_scale;
    const Vector2 pivot = layer->head_scale ? HEAD_PIVOT : BODY_PIVOT;
    layer->set_scale({scale, scale});
    layer->set_position(Vector2(pivot.x * (1 - scale), pivot.y * (1 - scale)) + lunge);
  }
  _plan_dirty = true;
}

void LPCCharacter::play_tool(std::string_view node_kind, const std::string& dir) {
  const ToolKind* kind = nullptr;
  for (const ToolKind& k : TOOL_KINDS)
    if (k.kind == node_kind) kind = &k;
  if (!kind) return;
  remove_layer("tool_bg");
  remove_layer("tool_fg");
  const std::string base = std::string(LPC_ROOT) + "weapon/tool/" + std::string(kind->tool) + "/";
  const bool hoe = kind->tool == "hoe";
  for (const auto& [layer, part, z] : {std::tuple{"tool_bg", "bg", 9}, std::tuple{"tool_fg", "fg", 150}}) {
    const std::string path = hoe ? base + part + "/thrust.png" : base + part + ".png";
    if (SheetImage sheet = load_sheet(path)) add_layer(layer, ImageSet{{{std::string(kind->anim), sheet}}}, z);
  }
  _tool_lock = false;
  play(std::string(kind->anim), dir);
  _tool_lock = true;
  if (_tool_pending) return;
  _tool_pending = true;
  animation_finished.connect(
      this,
      [this](const std::string&) {
        _tool_pending = false;
        _tool_lock = false;
        remove_layer("tool_bg");
        remove_layer("tool_fg");
        play("idle", _dir);
      },
      engine::CONNECT_ONE_SHOT);
}

}  // namespace client
