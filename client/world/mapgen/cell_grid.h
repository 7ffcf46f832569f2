#pragma once
// Dense per-cell tables of one generated map, sized to it and reset at each
// generation (a 540 × 300 map is 162 000 cells: no hash maps per cell).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client::mapgen {

inline std::string cell_text(engine::Vector2i c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// A biome tag; None is a cell no step has tagged.
enum class Biome : uint8_t { None, Grass, Water, Cliff, Stairs, Path, Forest };
inline std::string_view biome_text(Biome b) {
  constexpr std::array<std::string_view, 7> names = {"", "grass", "water", "cliff", "stairs", "path", "forest"};
  return names[size_t(b)];
}

// Walkability of a cell; None is a cell without an entry.
enum class Walk : int8_t { None = -1, No = 0, Yes = 1 };

template <class T>
class CellTable {
 public:
  void reset(int w, int h, T fill) {
    _w = std::max(0, w);
    _h = std::max(0, h);
    _cells.assign(size_t(_w) * size_t(_h), fill);
    _fill = fill;
  }
  int width() const { return _w; }
  int height() const { return _h; }
  bool contains(engine::Vector2i c) const { return c.x >= 0 && c.y >= 0 && c.x < _w && c.y < _h; }
  // The fill value outside the table.
  T get(engine::Vector2i c) const { return contains(c) ? _cells[index(c)] : _fill; }
  void set(engine::Vector2i c, T v) {
    if (contains(c)) _cells[index(c)] = v;
  }
  const std::vector<T>& cells() const { return _cells; }

 private:
  size_t index(engine::Vector2i c) const { return size_t(c.y) * size_t(_w) + size_t(c.x); }
  int _w = 0, _h = 0;
  T _fill{};
  std::vector<T> _cells;
};

struct CellGrid {
  CellTable<Biome> biome;
  CellTable<Walk> walkable;
  // What took a cell: an index into `occupant_names` (0 is free).
  CellTable<uint16_t> recipe_occupancy;
  std::vector<std::string> occupant_names{""};
  CellTable<uint8_t> reserved;
  CellTable<uint8_t> object_cells;

  void reset(int w, int h) {
    biome.reset(w, h, Biome::None);
    walkable.reset(w, h, Walk::None);
    recipe_occupancy.reset(w, h, 0);
    occupant_names.assign(1, "");
    reserved.reset(w, h, 0);
    object_cells.reset(w, h, 0);
  }
  int width() const { return biome.width(); }
  int height() const { return biome.height(); }

  // Occupant text of a cell; empty when free.
  std::string_view occupant(engine::Vector2i c) const { return occupant_names[recipe_occupancy.get(c)]; }
  void occupy(engine::Vector2i c, std::string_view by) {
    uint16_t id = 0;
    for (size_t i = 1; i < occupant_names.size(); ++i)
      if (occupant_names[i] == by) id = uint16_t(i);
    if (id == 0 && occupant_names.size() < 65535) {
      occupant_names.emplace_back(by);
      id = uint16_t(occupant_names.size() - 1);
    }
    recipe_occupancy.set(c, id);
  }
};

}  // namespace client::mapgen
