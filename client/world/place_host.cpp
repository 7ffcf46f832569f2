/*
 * Helpers for putting places into the world: they compute a building's geometry, choose a parent
 * for a holder node, load textures and apply mobile label styling. Texture loading reports failure
 * with null, and styling does nothing without the new mobile HUD or a registered style service.
 */
#include "client/world/place_host.h"

#include "client/ui_kit/ui_router_link.h"
#include "client/world/res_image.h"
#include "engine/core/services.h"
#include "engine/os/platform.h"
#include "engine/render/texture.h"

#include <cmath>

#include "client/world/sort_bias.h"

namespace client::places {

BuildingPlacement building_placement(float x, float y, float h, const std::optional<std::array<float, 4>>& block) {
  BuildingPlacement p;
  // y and h are floored but x is not: y 3.7 and h 4.2 put the base at tile row 3 + 4 = 7.
  const float wy = std::floor(y), wh = std::floor(h);
  std::vector<std::array<float, 4>> blocks;
  if (block) blocks.push_back(*block);
  p.bias = SortBias::px(wh, blocks);
  p.holder = {x * TILE, (wy + wh) * TILE - p.bias};
  p.sprite_offset = {0.0f, -wh * 16.0f + p.bias / 2.0f};
  if (block) {
    const auto& [bx, by, bw, bh] = *block;
    p.has_body = true;
    // Gives back the bias taken from the holder, so shifting the sort position leaves the
    // collision rectangle where the block lies.
    p.body = {0.0f, p.bias};
    const engine::Vector2 centre{(bx + bw / 2.0f) * TILE, (by + bh / 2.0f - wh) * TILE};
    p.rect = engine::Rect2(centre.x - bw * TILE / 2.0f, centre.y - bh * TILE / 2.0f, bw * TILE, bh * TILE);
  }
  return p;
}

PlaceHost* host_of(engine::Node* n) { return n ? dynamic_cast<PlaceHost*>(n->get_parent()) : nullptr; }

engine::Node2D* place_holder(engine::Node* place, PlaceHost* host, std::unique_ptr<engine::Node2D> holder) {
  // The pointer is taken before ownership moves to the host or place; afterwards the unique_ptr is
  // empty.
  engine::Node2D* raw = holder.get();
  if (host)
    host->_add_holder(std::move(holder));
  else
    place->add_child(std::move(holder));
  return raw;
}

std::shared_ptr<engine::Texture> load_texture(const std::string& path) {
  auto img = ResImage::load_image(path);
  if (!img || img->empty()) return nullptr;
  return engine::Texture::create_from_image(*img, engine::TextureFilter::Nearest);
}

bool touch_device() { return engine::platform().has_touch_screen(); }

void style_for_mobile(engine::Label& label, const std::string& role) {
  if (!UIRouterLink::new_mobile_hud()) return;
  if (auto* style = engine::services::get<MobileNameplateStyle>()) style->style_label(label, role);
}

}  // namespace client::places
