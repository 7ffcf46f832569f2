#pragma once
// What the world loader's dressing units share: its record files read from
// what was prepared, the warning for skipped records, a file's sheet table
// and the sprite every placed picture starts from.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/dict_value.h"

namespace engine {
class Node;
class Sprite2D;
class Texture;
}  // namespace engine

namespace client::world {

struct PreparedWorldData;

// A record file that is a JSON object, else nothing (silently).
std::optional<engine::Dict> read_object_file(const std::string& rel_to_tiles, const PreparedWorldData* prepared);
// One warning per file that skipped malformed records; none for zero.
void warn_skipped(const std::string& file, int skipped);
// The file's "sheets": sheet name to image path.
std::map<std::string, std::string> sheet_table(const engine::Dict& file);
// A sprite under `parent`, top-left placed, at the art's scale, unfiltered.
engine::Sprite2D* make_sprite(engine::Node* parent, const std::string& name, std::shared_ptr<engine::Texture> tex);

}  // namespace client::world
