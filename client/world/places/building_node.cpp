/*
 * Finds a building's record in the parsed sheet data, turns it into a BuildingSpec and builds the
 * sprites and collision body from it. create looks up the sheet, find_spec checks and converts the
 * record, and the constructor needs only the finished spec. The parsed data, images and textures
 * sit in one shared cache, so many buildings from one sheet load it once. After construction only
 * the animated sprite's region changes, driven by _process.
 */
#include "client/world/places/building_node.h"

#include <algorithm>
#include <map>

#include "client/world/ground/res_image.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {

namespace {

struct Caches {
  std::optional<engine::Dict> sheets;  // the "sheets" object once parsed
  std::map<std::string, std::shared_ptr<engine::Texture>> textures;  // null = missing
  std::map<std::string, std::optional<engine::Image>> images;
};

// State of the tree: made on first use, gone with the tree.
Caches& caches() { return engine::services::state<Caches>(); }

const engine::Dict& sheets() {
  static const engine::Dict empty = engine::Dict::object();
  auto& c = caches();
  if (!c.sheets) {
    if (auto text = engine::vfs::read(BuildingNode::SHEETS_FILE)) {
      if (auto doc = engine::parse_object(*text)) c.sheets = engine::get_dict(*doc, "sheets");
    }
  }
  // A failed read or parse is not remembered, so the next call tries the file again; until then
  // callers get a lasting empty object, not a dangling reference.
  return c.sheets ? *c.sheets : empty;
}

// Four whole numbers (integers or integral reals), else nullopt.
std::optional<std::array<int, 4>> four_ints(const engine::Dict& v) {
  // One bad element rejects the whole list, so a rectangle is never half filled.
  if (!v.is_array() || v.size() != 4) return std::nullopt;
  std::array<int, 4> out{};
  for (size_t i = 0; i < 4; ++i) {
    auto n = engine::as_integral(v[i]);
    if (!n) return std::nullopt;
    out[i] = engine::clamp_to_int(*n);
  }
  return out;
}

const std::optional<engine::Image>& sheet_image(const std::string& source) {
  auto& c = caches();
  auto it = c.images.find(source);
  // A failed load is stored too, so a missing image is looked for once until reset_caches.
  // Returning a reference works because std::map doesn't move its entries on insertion.
  if (it == c.images.end())
    it = c.images.emplace(source, ResImage::load_image("assets/tilesets/" + source)).first;
  return it->second;
}

std::shared_ptr<engine::Texture> sheet_texture(const std::string& source) {
  auto& c = caches();
  auto it = c.textures.find(source);
  if (it != c.textures.end()) return it->second;
  std::shared_ptr<engine::Texture> tex;
  if (const auto& img = sheet_image(source)) tex = engine::Texture::create_from_image(*img, engine::TextureFilter::Nearest);
  // Null is stored as well, which is why the lookup above tests for the entry and not for a
  // texture.
  c.textures.emplace(source, tex);
  return tex;
}

}  // namespace

// Walks the objects twice: first for the building whose bbox equals the given one in all four
// numbers, then, if it has a baked animation, for the frame objects that share its name.
std::optional<BuildingSpec> BuildingNode::find_spec(const engine::Dict& sheet_record,
                                                    const std::array<int, 4>& bbox,
                                                    const std::string& file) {
  const engine::Dict& objects = engine::array_ref(sheet_record, "objects");
  const engine::Dict* found = nullptr;
  for (const auto& o : objects) {
    if (engine::get_str(o, "type") != "building") continue;
    const engine::Dict* b = engine::find(o, "bbox");
    if (!b) continue;
    auto box = four_ints(*b);
    if (!box || *box != bbox) continue;
    const engine::Dict* px = engine::find(o, "px");
    if (!px || !four_ints(*px)) {
      engine::log_warning_once("building-px:" + file,
                               engine::format("[BuildingNode] %s: edifício sem \"px\" ignorado", {file}));
      // The search goes on, so a later record with the same bbox and a valid "px" can still match.
      continue;
    }
    found = &o;
    break;
  }
  if (!found) return std::nullopt;

  BuildingSpec spec;
  spec.source = engine::get_str(sheet_record, "source");
  // The dereferences hold because the loop accepted only an object whose "px" passes four_ints.
  spec.px = *four_ints(*engine::find(*found, "px"));
  for (const auto& r : engine::array_ref(*found, "mask_out")) {
    if (auto rect = four_ints(r)) {
      spec.mask_out.push_back(*rect);
    } else {
      engine::log_warning_once("building-mask:" + file,
                               engine::format("[BuildingNode] %s: retângulo de mask_out inválido ignorado", {file}));
    }
  }
  const engine::Dict& baked = engine::dict_ref(*found, "baked_anim");
  if (!baked.empty()) {
    const std::string anim = engine::get_str(baked, "anim");
    const engine::Dict& size = engine::array_ref(baked, "frame_size");
    const engine::Dict& origin = engine::array_ref(baked, "frame_origin");
    // A size that isn't a pair gives 0 by 0 frames, though their positions are still collected.
    const int fw = size.size() == 2 ? int(engine::as_int64(size[0])) : 0;
    const int fh = size.size() == 2 ? int(engine::as_int64(size[1])) : 0;
    if (origin.size() == 2)
      spec.frame_origin = {float(engine::as_float(origin[0])), float(engine::as_float(origin[1]))};
    std::vector<std::pair<int64_t, PxRect>> frames;
    for (const auto& o : objects) {
      // The fallback for an object without "anim" is a control character, so such an object
      // doesn't match a baked animation whose own name is empty.
      if (engine::get_str(o, "anim", "\x01") != anim) continue;
      const engine::Dict* f = engine::find(o, "frame");
      if (!f || f->is_string()) continue;  // "off" frames (and any other text) are left out
      const engine::Dict* b = engine::find(o, "bbox");
      auto box = b ? four_ints(*b) : std::nullopt;
      if (!box) continue;
      // bbox counts tiles while the frame rectangle is in pixels: a bbox starting at 3, 2 gives
      // 48, 32. Width and height come from "frame_size", not from the bbox.
      frames.push_back({engine::as_int64(*f), PxRect{(*box)[0] * TILE, (*box)[1] * TILE, fw, fh}});
    }
    // Sheet order needn't be play order. A stable sort keeps frames with equal numbers in the
    // order they were listed.
    std::stable_sort(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& f : frames) spec.frames.push_back(f.second);
  }
  return spec;
}

std::unique_ptr<BuildingNode> BuildingNode::create(const std::string& sheet, const std::array<int, 4>& bbox) {
  const engine::Dict& record = engine::dict_ref(sheets(), sheet);
  auto spec = find_spec(record, bbox);
  if (!spec) {
    engine::log_warning(engine::format("BuildingNode: edifício %s [%d, %d, %d, %d] não encontrado",
                                       {sheet, bbox[0], bbox[1], bbox[2], bbox[3]}));
    return nullptr;
  }
  return std::make_unique<BuildingNode>(std::move(*spec));
}

// Ends the life of everything the cache holds, so references obtained earlier from sheets or
// sheet_image must not be used after it.
void BuildingNode::reset_caches() { caches() = Caches{}; }

BuildingNode::BuildingNode(BuildingSpec spec) : _spec(std::move(spec)) {
  set_name("BuildingNode");
  const auto [x, y, w, h] = _spec.px;
  std::shared_ptr<engine::Texture> sheet_tex = sheet_texture(_spec.source);
  std::shared_ptr<engine::Texture> tex = sheet_tex;
  if (!_spec.mask_out.empty()) {
    // If the image can't be loaded the sprite stays without a texture instead of showing the
    // unmasked sheet; the node and its body are still made.
    tex = nullptr;
    if (const auto& img = sheet_image(_spec.source)) {
      // A fresh identity: this cut must not share a cache slot with the sheet.
      engine::Image cut = engine::Image::made(img->width(), img->height());
      cut.blit(*img, 0, 0, img->width(), img->height(), 0, 0);
      // The copy has the full sheet's size, so mask rectangles and the region below can both stay
      // in sheet pixels. The cached image is left intact for other buildings.
      for (const auto& r : _spec.mask_out) cut.fill_rect(r[0], r[1], r[2], r[3], 0);
      tex = engine::Texture::create_from_image(std::move(cut), engine::TextureFilter::Nearest);
    }
  }
  _sprite = add_child<engine::Sprite2D>();
  _sprite->set_name("Sprite");
  if (tex) _sprite->set_texture(tex);
  _sprite->set_centered(false);
  _sprite->set_region_enabled(true);
  _sprite->set_region_rect({float(x), float(y), float(w), float(h)});
  // Puts the bottom-centre on the origin: a building 80 by 96 starts at (-40, -96).
  _sprite->set_position({-w / 2.0f, float(-h)});
  _sprite->set_texture_filter(engine::TextureFilter::Nearest);

  if (!_spec.frames.empty()) {
    const auto& f = _spec.frames.front();
    _anim = add_child<engine::Sprite2D>();
    _anim->set_name("Anim");
    // Uses the uncut sheet, so a mask that covers the frames' area doesn't blank the animation.
    if (sheet_tex) _anim->set_texture(sheet_tex);
    _anim->set_centered(false);
    _anim->set_region_enabled(true);
    _anim->set_region_rect({float(f[0]), float(f[1]), float(f[2]), float(f[3])});
    // frame_origin counts from the building's top-left: (8, 20) in that 80 by 96 building lands at
    // (-32, -76).
    _anim->set_position(engine::Vector2{-w / 2.0f, float(-h)} + _spec.frame_origin);
    _anim->set_texture_filter(engine::TextureFilter::Nearest);
  }
  set_process(_anim != nullptr);

  _body = add_child<engine::StaticBody2D>("Body");
  _body->set_collision_layer(1);
  // The strip is 90% of the width and 16 px high, ending at the base: a width of 80 gives 72, from
  // -36 to 36. The figure above it doesn't block movement.
  const float sw = 0.9f * float(w);
  _body->add_rect({-sw / 2.0f, -16.0f, sw, 16.0f});
}

void BuildingNode::_process(double delta) {
  if (!_anim || _spec.frames.empty()) return;
  _elapsed += delta;
  const int n = int(_spec.frames.size());
  // Time is turned into a frame and wrapped: 1.5 s at 6 per second is 9, which with 4 frames is
  // frame 1. Deriving it from total time lets a slow update skip frames and stay in time.
  const int frame = int(int64_t(_elapsed * ANIM_FPS) % n);
  // _frame starts at 0, the region the constructor already set, so nothing is written until the
  // frame really changes.
  if (frame == _frame) return;
  _frame = frame;
  const auto& f = _spec.frames[size_t(frame)];
  _anim->set_region_rect({float(f[0]), float(f[1]), float(f[2]), float(f[3])});
}

}  // namespace client
