/*
 * Builds the guild hall's nodes from its data the first time it enters the tree: wall and floor
 * parts, props cut from atlases, and glow points. Parts and props go through place, which lays
 * floor pieces flat and puts the others under a holder positioned at their base. Torches and glows
 * carry a prop_id and join the light group. Entries with a bad path or a texture that does not
 * load are skipped, and the rest still appear.
 */
#include "client/world/places/open_guild_hall.h"

#include "client/world/ground/place_host.h"
#include "client/world/ground/res_image.h"
#include "client/world/ground/sort_bias.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {
namespace {

// A path piece of the data may only name a file under its folder.
bool safe_path(const std::string& p) {
  return !p.empty() && p.find("..") == std::string::npos && p.front() != '/' && p.find(':') == std::string::npos &&
         p.find('\\') == std::string::npos;
}

}  // namespace

void OpenGuildHall::_enter_tree() {
  add_to_group(places::EXTERIOR_GROUP);
  // The group is joined on each entry, but the children stay after the first, so building again
  // would double them.
  if (_built) return;
  _built = true;
  for (const auto& part : engine::array_ref(data, "parts")) {
    const std::string tex = engine::get_str(part, "tex");
    if (!safe_path(tex)) continue;
    if (auto t = places::load_texture(TEX_DIR + tex)) place(t, nullptr, part, nullptr);
  }
  for (const auto& prop : engine::array_ref(data, "props")) {
    const std::string atlas = engine::get_str(prop, "atlas");
    const engine::Dict& src = engine::array_ref(prop, "src");
    // Stricter than for parts: an atlas is a bare file name without subfolders, and src needs
    // exactly four numbers because all four are indexed below.
    if (!safe_path(atlas) || atlas.find('/') != std::string::npos || src.size() != 4) continue;
    auto t = places::load_texture(ATLAS_DIR + atlas + ".png");
    if (!t) continue;
    const engine::Rect2 region(float(engine::as_float(src[0])), float(engine::as_float(src[1])), float(engine::as_float(src[2])),
                               float(engine::as_float(src[3])));
    const bool torch = engine::get_str(prop, "id").find("torch") != std::string::npos;
    place(t, &region, prop, torch ? TORCH_ID : nullptr);
  }
  // Created at the first valid glow and shared by the later ones; a hall without glows makes no
  // texture.
  std::shared_ptr<engine::Texture> clear;
  bool made = false;
  for (const auto& glow : engine::array_ref(data, "glows")) {
    if (!glow.is_array() || glow.size() < 2) continue;
    if (!made) {
      clear = engine::Texture::create_from_image(engine::Image(1, 1), engine::TextureFilter::Nearest);
      made = true;
    }
    auto* holder = add_child<engine::Node2D>();
    holder->set_position({float(engine::as_float(glow[0])) * TILE, float(engine::as_float(glow[1])) * TILE});
    auto* sprite = holder->add_child<engine::Sprite2D>();
    sprite->set_texture(clear);
    sprite->set_centered(false);
    holder->set_meta("prop_id", GLOW_ID);
    holder->add_to_group(LIGHT_GROUP);
  }
}

void OpenGuildHall::place(const std::shared_ptr<engine::Texture>& tex, const engine::Rect2* region, const engine::Dict& piece,
                          const char* light_id) {
  const float x = float(engine::get_float(piece, "x")), y = float(engine::get_float(piece, "y"));
  const float h = float(engine::get_float(piece, "h"));
  auto sprite = std::make_unique<engine::Sprite2D>();
  sprite->set_texture(tex);
  sprite->set_centered(false);
  sprite->set_scale({2, 2});
  sprite->set_texture_filter(engine::TextureFilter::Nearest);
  if (region) {
    sprite->set_region_enabled(true);
    sprite->set_region_rect(*region);
  }
  // Floor pieces return here with a fixed z and no holder, so a light_id given for one has no
  // effect.
  if (engine::get_str(piece, "layer") == "floor") {
    sprite->set_position({x * TILE, y * TILE});
    sprite->set_z_index(FLOOR_Z);
    add_child(std::move(sprite));
    return;
  }
  auto holder = std::make_unique<engine::Node2D>();
  // The holder sits at the piece's bottom edge, y + h, less SLACK, and the sprite is shifted back
  // up from there. The offset is in unscaled units that the scale of 2 doubles, hence SLACK / 2:
  // for h = 3 the -48 becomes -96 px, and the two SLACK terms cancel.
  holder->set_position({x * TILE, (y + h) * TILE - SortBias::SLACK});
  sprite->set_offset({0.0f, -h * 16.0f + SortBias::SLACK / 2.0f});
  holder->add_child(std::move(sprite));
  // Tagging comes before the hand-over below, since the move leaves holder empty.
  if (light_id) {
    holder->set_meta("prop_id", light_id);
    holder->add_to_group(LIGHT_GROUP);
  }
  places::place_holder(this, host, std::move(holder));
}

}  // namespace client
