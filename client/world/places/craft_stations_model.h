#pragma once
// The rules of the villages' crafting workbenches and guild halls, without
// nodes: the craft tables, the services file's station, hall and interior
// sections, the paved runs, and what a craft message means.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::craft_stations {

inline constexpr float USE_RANGE = 96.0f;
inline constexpr engine::Vector2 INTERIOR_ORIGIN{-16384.0f, -16384.0f};
inline constexpr int FLOOR_Z = -9;
inline constexpr int INTERIOR_FLOOR_Z = -40;
inline constexpr float FX_RANGE = 700.0f;
inline constexpr double FRAME_MS = 160.0;
inline constexpr const char* DIR = "assets/tilesets/generated/services/";
inline constexpr const char* HALL_SHEET = "assets/tilesets/generated/houses_clean.png";
inline constexpr const char* POST_IMAGE = "guild_post.png";
inline constexpr const char* SIGN_DIR = "assets/tilesets/generated/signs/ground/";

struct Craft {
  const char* id;
  const char* name;
  engine::Color color;
};
inline constexpr Craft CRAFTS[] = {
    {"ferraria", "Ferraria", engine::Color::hex(0xff9a3cff)},
    {"alquimia", "Alquimia", engine::Color::hex(0x7be07bff)},
    {"culinaria", "Culinária", engine::Color::hex(0xffd27aff)},
    {"marcenaria", "Marcenaria", engine::Color::hex(0xd9a066ff)},
    {"joalharia", "Joalheria", engine::Color::hex(0x6fd0ffff)},
    {"alfaiataria", "Alfaiataria", engine::Color::hex(0xff7aa8ff)},
    {"encantamento", "Encantamento", engine::Color::hex(0xb57bffff)},
    {"mineracao", "Mineração", engine::Color::hex(0xc9d3ddff)},
    {"lenhador", "Lenhador", engine::Color::hex(0x8fd65aff)},
    {"colheita", "Colheita", engine::Color::hex(0xf0a8dcff)},
    {"pesca", "Pesca", engine::Color::hex(0x6fd0ffff)},
};
const Craft* find_craft(std::string_view id);

using Block = std::array<float, 4>;  // x, y, w, h in tiles

struct Station {
  std::string id, craft, name, sprite;
  float x = 0, y = 0, w = 0, h = 0;
  std::optional<Block> block;
  std::array<float, 2> use{};
  int frames = 0;                              // interior: an animated strip
  std::optional<std::array<float, 2>> sign;    // interior: the craft sign's cell
};
struct Hall {
  std::string village, id;
  std::array<int, 4> src{};  // cells of 16 px in the hall sheet
  bool open = false, floor_ground = false;
  float x = 0, y = 0, h = 0;
  std::vector<Block> blocks;
  std::optional<std::array<float, 2>> post;
  std::vector<std::array<int, 3>> floor;  // row, x0, x1 (exclusive)
};
struct Prop {
  std::string id, atlas;
  engine::Rect2 src;
  float x = 0, y = 0, h = 0;
  bool floor = false;
};
struct Sections {
  std::vector<Station> stations;  // outdoors, villages in file order
  std::vector<Hall> halls;
  std::vector<engine::Dict> open_halls;
  std::vector<std::pair<std::string, std::vector<Station>>> interior_stations;  // by floor id
  std::vector<std::pair<std::string, std::vector<Prop>>> interior_props;
  int skipped = 0;  // malformed entries
};
Sections parse(const engine::Dict& file);

// The centre of the use tile, and the middle of the top edge 6 px above it,
// moved by `origin` inside an interior.
engine::Vector2 use_point(const Station& s, engine::Vector2 origin = {});
engine::Vector2 top_anchor(const Station& s, engine::Vector2 origin = {});

// The 32 px squares of a hall's paving and the 16 px cell of the 2 × 2
// pattern each one takes.
struct PaverTile {
  engine::Rect2 dest, src;
};
std::vector<PaverTile> paving(const std::vector<std::array<int, 3>>& runs);

// What a craft message asks of the stations; nothing for other types.
struct CraftEvent {
  std::string craft;
  bool station_fx = false;
  bool level_up = false;
  int level = 0;
};
std::optional<CraftEvent> interpret(std::string_view type, const engine::Dict& data);

// The notice and floating text of a craft's level-up, its colour, and the
// tint of its effect sprite.
std::string level_up_text(std::string_view craft, int level);
engine::Color level_up_color(std::string_view craft);
engine::Color level_up_tint(std::string_view craft);

}  // namespace client::craft_stations
