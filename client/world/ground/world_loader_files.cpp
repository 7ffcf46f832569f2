/*
 * Takes record documents from the prepared data and turns their sheet names into image paths, from
 * which the loader gets the textures that sprites are built on. Malformed input yields an empty
 * result or a warning count, so one bad file does not stop the others.
 */
#include "client/world/ground/world_loader_files.h"

#include "client/world/ground/world_data.h"
#include "client/world/ground/world_grid.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client::world {

std::optional<engine::Dict> read_object_file(const std::string& rel_to_tiles, const PreparedWorldData* prepared) {
  auto d = prepared_tiles_json(prepared, rel_to_tiles);
  if (!d || !d->is_object()) return std::nullopt;
  return d;
}

void warn_skipped(const std::string& file, int skipped) {
  if (skipped > 0)
    engine::log_warning(
        engine::format("[WorldLoaderTiles] %s: %d registro(s) malformado(s) ignorado(s)", {file, skipped}));
}

std::map<std::string, std::string> sheet_table(const engine::Dict& file) {
  std::map<std::string, std::string> out;
  // Entries whose path is not a string are dropped, so a record naming such a sheet later finds no
  // texture.
  for (const auto& [k, v] : engine::dict_ref(file, "sheets").items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

engine::Sprite2D* make_sprite(engine::Node* parent, const std::string& name, std::shared_ptr<engine::Texture> tex) {
  auto* s = parent->add_child<engine::Sprite2D>(name);
  s->set_texture(std::move(tex));
  s->set_centered(false);
  s->set_scale({ART_SCALE, ART_SCALE});
  s->set_texture_filter(engine::TextureFilter::Nearest);
  return s;
}

}  // namespace client::world
