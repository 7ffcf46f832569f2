/*
 * Places village buildings in the y-sorted world and loads their textures. The placement
 * arithmetic yields a sort point plus offsets that undo its shift, the holder is built from those
 * numbers, and it is then handed to the host or to the place itself. The offsets only fit the
 * scale of 2 and the uncentred sprite set up with them, so these must change together.
 */
#include "client/world/ground/place_host.h"

#include "client/ui_kit/ui_router_link.h"
#include "client/world/ground/nameplate_style.h"
#include "client/world/ground/res_image.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/platform.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

#include <cmath>

#include "client/world/ground/sort_bias.h"
#include "engine/io/dict.h"

namespace client::places {

std::optional<float> number(const engine::Dict& record, std::string_view key) {
  const engine::Dict* v = engine::find(record, key);
  // A missing key and a value of another type look the same to the caller.
  if (!v || !v->is_number()) return std::nullopt;
  return static_cast<float>(v->get<double>());
}

// Any dot is refused, so "forge.png" fails as well as "../forge".
bool plain_name(const std::string& stem) { return stem.find_first_of("/\\:.") == std::string::npos; }

BuildingPlacement building_placement(float x, float y, float h, const std::vector<std::array<float, 4>>& blocks) {
  BuildingPlacement p;
  const float wy = std::floor(y), wh = std::floor(h);
  p.bias = SortBias::px(wh, blocks);
  // With y 10, h 5 and one block [0, 3, 4, 1], the bias is 46 and the holder sits at 15 * 32 - 46
  // = 434.
  p.holder = {x * TILE, (wy + wh) * TILE - p.bias};
  // In image pixels, doubled by the sprite's scale: -80 + 23 = -57 becomes -114, which puts the
  // image top at 320, tile row 10.
  p.sprite_offset = {0.0f, -wh * 16.0f + p.bias / 2.0f};
  // Moves the body back down by the bias to the building's bottom edge, from which the block
  // rectangles are measured.
  p.body = {0.0f, p.bias};
  for (const auto& [bx, by, bw, bh] : blocks) {
    const engine::Vector2 centre{(bx + bw / 2.0f) * TILE, (by + bh / 2.0f - wh) * TILE};
    p.rects.emplace_back(centre.x - bw * TILE / 2.0f, centre.y - bh * TILE / 2.0f, bw * TILE, bh * TILE);
  }
  return p;
}

std::unique_ptr<engine::Node2D> building_holder(const std::string& name, const std::shared_ptr<engine::Texture>& image,
                                                const BuildingPlacement& at) {
  auto holder = std::make_unique<engine::Node2D>(name);
  holder->set_position(at.holder);
  auto* sprite = holder->add_child<engine::Sprite2D>();
  sprite->set_texture(image);
  sprite->set_centered(false);
  sprite->set_scale({2, 2});
  sprite->set_texture_filter(engine::TextureFilter::Nearest);
  sprite->set_offset(at.sprite_offset);
  if (!at.rects.empty()) {
    auto* body = holder->add_child<engine::StaticBody2D>("Body");
    body->set_position(at.body);
    for (const auto& r : at.rects) body->add_rect(r);
  }
  return holder;
}

PlaceHost* host_of(engine::Node* n) { return n ? dynamic_cast<PlaceHost*>(n->get_parent()) : nullptr; }

engine::Node2D* place_holder(engine::Node* place, PlaceHost* host, std::unique_ptr<engine::Node2D> holder) {
  // Taken before the move, which leaves `holder` empty.
  engine::Node2D* raw = holder.get();
  if (host)
    host->_add_holder(std::move(holder));
  else
    place->add_child(std::move(holder));
  return raw;
}

std::shared_ptr<engine::Texture> load_texture(const std::string& path) {
  auto img = ResImage::load_image(path);
  // Returning here keeps an empty image from becoming a texture.
  if (!img || img->empty()) return nullptr;
  // Mostly only drawn: the file gives the pixels again to a reader.
  auto tex = engine::Texture::create_remakeable(std::move(*img), [path] { return ResImage::load_image(path); },
                                                engine::TextureFilter::Nearest);
  // Drawn, the upload lets the pixels go. One out of view (a monster's sheet
  // across the map) would hold them until it shows: a while after loading
  // they go all the same, and the file gives them again when it is drawn.
  if (engine::SceneTree* tree = engine::SceneTree::main())
    tree->create_timer(UNDRAWN_HOLD_S, true)->timeout.connect([held = std::weak_ptr<engine::Texture>(tex)] {
      // The weak reference lets the texture die before the timer fires; then there is nothing to
      // release.
      if (auto t = held.lock()) t->release_pixels();
    });
  return tex;
}

bool touch_device() { return engine::platform().has_touch_screen(); }

void style_for_mobile(engine::Label& label, const std::string& role) {
  if (!UIRouterLink::new_mobile_hud()) return;
  // With no style registered the label keeps its look.
  if (auto* style = engine::services::get<MobileNameplateStyle>()) style->style_label(label, role);
}

}  // namespace client::places
