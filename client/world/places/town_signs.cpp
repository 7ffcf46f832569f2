/*
 * Builds the village signs from the signs file once, then names the one nearest to the hero. Wall
 * signs become child sprites with a texture shared per kind, while ground signs are handed to the
 * place host code as separate holders. Both kinds leave an entry, and _process uses the entries'
 * positions to move a single shared label. The label gives way while a crafting or city service
 * prompt is visible.
 */
#include "client/world/places/town_signs.h"

#include "client/hud/world/world_labels.h"

#include "client/world/ground/place_host.h"
#include "client/ui_kit/hud_theme.h"
#include "client/world/ground/res_image.h"
#include "engine/core/log.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"

namespace client {

using engine::Vector2;

void TownSigns::_enter_tree() {
  if (_loaded) return;
  // Set before the file is read, so a missing or unreadable file is not tried again on a later
  // entry.
  _loaded = true;
  set_z_index(30);
  set_texture_filter(engine::TextureFilter::Nearest);
  add_to_group(places::EXTERIOR_GROUP);
  const auto text = engine::vfs::read(town_signs::FILE);
  if (!text) return;
  const auto doc = engine::parse_json(*text);
  if (!doc) return;
  int skipped = 0;
  const auto records = town_signs::parse(*doc, &skipped);
  if (skipped)
    engine::log_warning(engine::format("[TownSigns] %d placas sem kind, tile ou name ignoradas em %s", {skipped, town_signs::FILE}));
  // Chosen once, before any sign is made, because sprite sizes, label drops and the font size all
  // derive from it.
  _sc = town_signs::scale(places::touch_device());
  for (const auto& r : records) {
    if (r.ground) {
      place_ground(r);
      continue;
    }
    auto tex = wall_texture(r.kind);
    // A sign without a texture gets no entry either, so its name never shows over an empty spot.
    if (!tex) continue;
    auto* sprite = add_child<engine::Sprite2D>();
    sprite->set_texture(tex);
    sprite->set_scale({_sc, _sc});
    sprite->set_position(town_signs::position(r));
    _entries.push_back({town_signs::position(r), r.name, town_signs::label_drop(r, _sc)});
  }
  // Filled after all entries exist, one point for each in the same order: the index found in
  // _points is used directly on _entries. Adding or removing an entry later must change both.
  for (const auto& e : _entries) _points.push_back(e.pos);
  _label = add_child<engine::Label>("SignName");
  world_labels::join(*_label, world_labels::Rank::Place);
  _label->set_theme(HudTheme::get());  // a world node: no control above lends it a font
  _label->add_theme_font_size_override("font_size", town_signs::label_font_size(_sc));
  _label->add_theme_color_override("font_color", engine::Color(1.0f, 0.92f, 0.6f));
  _label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  _label->add_theme_constant_override("outline_size", 4);
  _label->set_horizontal_alignment(engine::HAlignment::Center);
  _label->set_vertical_alignment(engine::VAlignment::Center);
  _label->set_size({200, 18});
  _label->set_mouse_filter(engine::MouseFilter::Ignore);
  _label->set_z_index(10);
  _label->hide();
  places::style_for_mobile(*_label, "npc");
}

void TownSigns::place_ground(const town_signs::SignRecord& r) {
  auto tex = places::load_texture(std::string(town_signs::DIR) + "ground/" + r.kind + ".png");
  if (!tex) return;
  auto holder = std::make_unique<engine::Node2D>();
  holder->set_position(town_signs::position(r));
  holder->add_to_group("town_sign_ground");
  auto* sprite = holder->add_child<engine::Sprite2D>();
  sprite->set_texture(tex);
  sprite->set_centered(false);
  // Puts the bottom centre of the image on the holder's origin, so scaling grows the sign up from
  // its foot point. A 32 by 48 texture gets the offset (-16, -48).
  sprite->set_offset({-float(tex->width()) / 2.0f, -float(tex->height())});
  const float gs = town_signs::ground_scale(_sc);
  sprite->set_scale({gs, gs});
  sprite->set_texture_filter(engine::TextureFilter::Nearest);
  // The holder is moved away here, so everything on it has to be set before this call.
  places::place_holder(this, places::host_of(this), std::move(holder));
  _entries.push_back({town_signs::position(r), r.name, town_signs::label_drop(r, _sc)});
}

std::shared_ptr<engine::Texture> TownSigns::wall_texture(const std::string& kind) {
  // Signs of one kind share a composed texture; the images are loaded and blended only for the
  // first.
  if (auto it = _walls.find(kind); it != _walls.end()) return it->second;
  const auto plank = ResImage::load_image(std::string(town_signs::DIR) + "plank.png");
  const auto icon = ResImage::load_image(std::string(town_signs::DIR) + kind + ".png");
  if (!plank || !icon) return nullptr;  // not cached: a later sign of the kind tries again
  auto tex = engine::Texture::create_from_image(town_signs::compose_wall(*plank, *icon), engine::TextureFilter::Nearest);
  _walls[kind] = tex;
  return tex;
}

// Looks for the two places as siblings by node name. One that is absent, has another type or has
// no prompt counts as not busy.
bool TownSigns::prompt_busy() const {
  engine::Node* parent = get_parent();
  if (!parent) return false;
  for (const char* name : {"CraftStations", "CityServices"}) {
    auto* place = dynamic_cast<PlacePrompt*>(parent->get_node_or_null(name));
    const engine::Control* prompt = place ? place->prompt() : nullptr;
    if (prompt && prompt->is_visible()) return true;
  }
  return false;
}

void TownSigns::_process(double delta) {
  _clock += delta;
  if (!_player)
    if (auto* host = places::host_of(this)) _player = host->get_player();
  // The clock is not reset while the hero is missing, so the first check runs as soon as one is
  // found, not a tick later.
  if (_clock < town_signs::TICK || !_player || !_label) return;
  _clock = 0;
  engine::Node2D* hero = _player.get();
  if (!hero) return;
  const int i = town_signs::nearest(_points, hero->get_global_position());
  // A visible prompt hides the label, but the text and position below are still updated, so it is
  // right when it returns.
  _label->set_visible(i >= 0 && !prompt_busy());
  if (i < 0) return;
  const Entry& e = _entries[size_t(i)];
  _label->set_text(e.name);
  _label->set_position(town_signs::label_position(e.pos, e.drop));
}

}  // namespace client
