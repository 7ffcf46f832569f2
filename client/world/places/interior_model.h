#pragma once
// The rules of interiors without nodes: floor and facade records, the wall
// merge, animated tile frames, trigger sizes, return points and instance ids.
// Floors are grids of 32 px cells laid out from INTERIOR_ORIGIN, far to the
// left of the outdoor world.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::interior {

inline constexpr float WORLD_TILE_PX = 32.0f;
inline constexpr int ART_PX = 16;
inline constexpr int SCALE = 2;
inline constexpr float CELL_PX = float(ART_PX * SCALE);
inline constexpr engine::Vector2 INTERIOR_ORIGIN{-16384.0f, -16384.0f};
inline constexpr const char* INTERIOR_DIR = "data/world/interiors/";
inline constexpr const char* FACADES_JSON = "data/world/interiors/facades.json";
inline constexpr const char* CAVES_JSON = "data/world/tiles/caves.json";
inline constexpr int Z_BELOW = -50;
inline constexpr int Z_ABOVE = 20;
inline constexpr double ANIM_STEP = 0.075;
inline constexpr uint64_t FACADE_COOLDOWN_MS = 1200;
inline constexpr uint64_t CAVE_COOLDOWN_MS = 2500;
inline constexpr uint64_t GRACE_STEPS = 3;
inline constexpr size_t MAX_ID = 64;

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Cell& o) const { return !(*this == o); }
  bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y < o.y; }
};
inline constexpr Cell LOCK_NONE{-9999, -9999};
inline constexpr Cell NO_CELL{-1, -1};

// A floor or interior id names a data file only when it is a plain name:
// letters, digits, "_" and "-", at most 64 characters.
bool plain_id(const std::string& id);

// Centre of an interior cell in world pixels; of a world tile.
engine::Vector2 cell_center(Cell c);
engine::Vector2 tile_center(Cell t);
// The cell holding an interior-local pixel (floor, so -1 px is cell -1).
Cell local_cell(double x, double y);
// [x, y] of two numbers or more, else nothing.
std::optional<Cell> cell_of(const engine::Dict* value);

struct Anim {
  std::vector<int> frames, ms;
  int total = 1;  // sum of ms, at least 1
};
// The frame the shared clock selects: the first after which the time left
// drops below zero; the first frame when none does.
int anim_frame(const Anim& a, uint64_t clock_ms);
// The tile a cell value shows: v - 1 (or its animation frame), -1 for none.
int tile_of(int value, const std::map<int, Anim>& anims, uint64_t clock_ms);

struct Layer {
  std::string name;
  std::vector<std::vector<int>> cells;
  bool above = false;
};
struct Link {
  Cell cell, to_cell;
  std::string to, kind = "stairs";
};
struct Npc {
  Cell cell;
  std::string role, kind, facing = "south";
  engine::Dict services = engine::Dict::array();
};

struct Floor {
  std::string id, title, atlas;
  int w = 0, h = 0;
  Cell spawn;
  bool dungeon = false, instance = false;
  int atlas_columns = 32;
  std::vector<Layer> layers;
  std::map<int, Anim> anims;
  std::vector<std::string> walk;
  std::optional<Cell> door;  // the exit cell, after the plain-interior rule
  std::string door_fault;    // what was wrong with the door; empty when sound
  std::vector<Link> links;
  std::vector<Npc> npcs;
};
// Nothing when a required key (id, size, spawn, walk) is missing or wrong.
// A floor with links and no usable door leaves by its links; any other
// floor gets an exit, at its spawn cell when its door is missing or unusable.
std::optional<Floor> parse_floor(const engine::Dict& doc);

// Walls as merged horizontal runs, in floor-root pixels, with a ring of
// border cells around the floor; a missing walk cell is blocked.
std::vector<engine::Rect2> wall_rects(int w, int h, const std::vector<std::string>& walk);

// Facade entries: the door trigger's centre and size, the exit point.
engine::Vector2 door_point(const engine::Dict& facade);
engine::Vector2 exit_point(const engine::Dict& facade);
engine::Vector2 door_trigger_size(const engine::Dict& facade);
std::string door_name(const engine::Dict& facade);

// Exit and link triggers of a floor.
engine::Vector2 exit_trigger_size(bool dungeon);
inline constexpr engine::Vector2 LINK_TRIGGER{38.4f, 38.4f};
inline constexpr engine::Vector2 CAVE_TRIGGER{96.0f, 96.0f};

// "I#n" for the n-th entry of the run into an instanced ordinary floor.
std::string instance_id(const std::string& interior, int counter, bool dungeon, bool floor_instance,
                        bool facade_instance);

// A link marker's shapes by kind (drawn once).
struct MarkerBar {
  engine::Rect2 rect;
  engine::Color color;
};
std::vector<MarkerBar> stair_bars(const std::string& kind);

}  // namespace client::interior
