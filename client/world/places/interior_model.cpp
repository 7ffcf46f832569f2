/*
 * Turns interior data into values that can be used without a scene: ids, cell and pixel positions,
 * floors, wall rectangles, trigger sizes and marker shapes. The functions keep no state, and
 * animated tiles take the clock as an argument. parse_floor carries most of the load, passing
 * coordinates through cell_of and number lists through ints, and filling gaps with defaults
 * instead of dropping the floor when a detail is wrong. Its w, h and walk are in the form
 * wall_rects takes, and its anims in the form tile_of looks up.
 */
#include "client/world/places/interior_model.h"

#include <cctype>
#include <cmath>

#include "engine/io/dict.h"

namespace client::interior {

using engine::Dict;
using engine::Vector2;

// An id of exactly MAX_ID characters still passes. Dots and slashes are refused, so an accepted id
// cannot carry a path or an extension. The loop uses unsigned char because std::isalnum is
// undefined for negative values, which bytes of accented text can be.
bool plain_id(const std::string& id) {
  if (id.empty() || id.size() > MAX_ID) return false;
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  return true;
}

// The 16 is half a 32 px cell. Cell (2, 1) gives 2 * 32 + 16 = 80 and 1 * 32 + 16 = 48, added to
// INTERIOR_ORIGIN.
Vector2 cell_center(Cell c) { return INTERIOR_ORIGIN + Vector2(float(c.x) * CELL_PX + 16, float(c.y) * CELL_PX + 16); }
Vector2 tile_center(Cell t) { return {float(t.x) * WORLD_TILE_PX + 16, float(t.y) * WORLD_TILE_PX + 16}; }

Cell local_cell(double x, double y) {
  return {int(std::floor(x / double(CELL_PX))), int(std::floor(y / double(CELL_PX)))};
}

// Accepts null, so the result of engine::find can be passed straight in. Fractions round down, so
// [2.7, -0.5] becomes cell (2, -1), and elements after the second are ignored.
std::optional<Cell> cell_of(const Dict* value) {
  if (!value || !value->is_array() || value->size() < 2) return std::nullopt;
  const Dict& a = (*value)[0];
  const Dict& b = (*value)[1];
  if (!a.is_number() || !b.is_number()) return std::nullopt;
  const double x = a.get<double>(), y = b.get<double>();
  // Must come before the casts: converting NaN or infinity to int is undefined.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return Cell{int(std::floor(x)), int(std::floor(y))};
}

// The clock wraps at total, then each frame's duration is taken off until the rest goes negative.
// With frames {5, 6}, ms {100, 200} and total 300, clock 450 leaves 150; minus 100 is 50, minus
// 200 is negative, so frame 6 shows. An empty frame list gives -1, which tile_of turns back into
// the plain tile.
int anim_frame(const Anim& a, uint64_t clock_ms) {
  if (a.frames.empty()) return -1;
  int64_t t = int64_t(clock_ms % uint64_t(a.total < 1 ? 1 : a.total));
  for (size_t i = 0; i < a.frames.size(); ++i) {
    // A frame without a duration counts as 0 ms, so the loop passes over it.
    t -= i < a.ms.size() ? a.ms[i] : 0;
    if (t < 0) return a.frames[i];
  }
  return a.frames.front();
}

// Cell values count from 1 so that 0 can mean empty, while anims is keyed by the tile counted from
// 0. Value 5 therefore looks up tile 4.
int tile_of(int value, const std::map<int, Anim>& anims, uint64_t clock_ms) {
  if (value <= 0) return -1;
  const int t = value - 1;
  auto it = anims.find(t);
  if (it == anims.end()) return t;
  const int f = anim_frame(it->second, clock_ms);
  return f < 0 ? t : f;
}

namespace {

// Each element yields one entry, with 0 as the fallback value, so later columns keep their
// positions in a row.
std::vector<int> ints(const Dict& list) {
  std::vector<int> out;
  if (!list.is_array()) return out;
  for (const Dict& v : list) out.push_back(engine::clamp_to_int(engine::as_int64(v, 0)));
  return out;
}

}  // namespace

std::optional<Floor> parse_floor(const Dict& doc) {
  if (!doc.is_object()) return std::nullopt;
  Floor f;
  f.id = engine::get_str(doc, "id");
  const auto size = cell_of(engine::find(doc, "size"));
  const auto spawn = cell_of(engine::find(doc, "spawn"));
  const Dict& walk = engine::array_ref(doc, "walk");
  // A zero width or height passes; negative ones are refused. This is the last point at which the
  // floor as a whole can be rejected.
  if (f.id.empty() || !size || !spawn || !walk.is_array() || size->x < 0 || size->y < 0) return std::nullopt;
  f.w = size->x;
  f.h = size->y;
  f.spawn = *spawn;
  // A row that is not a string is kept as an empty one, so the rows after it keep their y.
  // wall_rects then treats that row as blocked.
  for (const Dict& row : walk) f.walk.push_back(row.is_string() ? row.get<std::string>() : std::string());
  f.dungeon = engine::get_bool(doc, "dungeon");
  f.instance = engine::get_bool(doc, "instance");
  f.title = engine::get_str(doc, "title");
  f.atlas = engine::get_str(doc, "atlas");
  f.atlas_columns = engine::get_int(doc, "atlas_columns", 32);
  if (f.atlas_columns < 1) f.atlas_columns = 32;
  int i = 0;
  for (const Dict& l : engine::array_ref(doc, "layers")) {
    Layer layer;
    layer.name = l.is_object() ? engine::get_str(l, "name", "L" + std::to_string(i)) : "L" + std::to_string(i);
    if (l.is_object()) {
      for (const Dict& row : engine::array_ref(l, "cells")) layer.cells.push_back(ints(row));
      layer.above = engine::get_bool(l, "above");
    }
    // An entry that is not an object still adds an empty layer, which keeps the layer order and
    // the numbering of the default names.
    f.layers.push_back(std::move(layer));
    ++i;
  }
  for (const auto& [key, entry] : engine::dict_ref(doc, "anims").items()) {
    char* end = nullptr;
    const long t = std::strtol(key.c_str(), &end, 10);
    // The whole key has to be a number: "12" is taken, "12a" is skipped. The empty key needs its
    // own test, since strtol stops at its terminator just as it does after a complete number.
    if (key.empty() || *end != '\0' || !entry.is_object()) continue;
    Anim a;
    a.frames = ints(engine::array_ref(entry, "frames"));
    a.ms = ints(engine::array_ref(entry, "ms"));
    int total = 0;
    for (int m : a.ms) total += m;
    // anim_frame divides by this, so it stays at 1 or more even when there are no durations.
    a.total = total < 1 ? 1 : total;
    f.anims[int(t)] = std::move(a);
  }
  for (const Dict& l : engine::array_ref(doc, "links")) {
    if (!l.is_object()) continue;
    Link link;
    link.cell = cell_of(engine::find(l, "cell")).value_or(Cell{});
    // A missing target becomes NO_CELL, not (0, 0), because (0, 0) is a real cell of a floor.
    link.to_cell = cell_of(engine::find(l, "to_cell")).value_or(NO_CELL);
    link.to = engine::get_str(l, "to");
    link.kind = engine::get_str(l, "kind", "stairs");
    f.links.push_back(std::move(link));
  }
  for (const Dict& n : engine::array_ref(doc, "npcs")) {
    if (!n.is_object()) continue;
    Npc npc;
    npc.cell = cell_of(engine::find(n, "cell")).value_or(Cell{});
    npc.role = engine::get_str(n, "role");
    npc.kind = engine::get_str(n, "kind");
    npc.facing = engine::get_str(n, "facing", "south");
    npc.services = engine::get_array(n, "services");
    f.npcs.push_back(std::move(npc));
  }
  const Dict* door = engine::find(doc, "door");
  const bool door_object = door && door->is_object();
  const std::optional<Cell> cell = door_object ? cell_of(engine::find(*door, "cell")) : std::nullopt;
  // The door has to lie on the floor itself: at width 10, x runs from 0 to 9, so a door at x 10
  // counts as unusable and falls to the branches below.
  if (cell && cell->x >= 0 && cell->y >= 0 && cell->x < f.w && cell->y < f.h) {
    f.door = cell;
  } else if (!f.links.empty()) {
    // Such a floor is left by its links (an upper storey, a lower cave level).
    if (door_object) f.door_fault = "porta sem célula válida; o piso sai pelas passagens";
  } else {
    // A plain interior leaves where it is entered; so does any other floor
    // with no way on, rather than trap the hero.
    f.door = f.spawn;
    // A plain interior without a door entry is normal and leaves door_fault empty. A bad entry, or
    // a dungeon with neither door nor links, is reported.
    if (door_object || f.dungeon) f.door_fault = "piso sem porta válida; saída no ponto de chegada";
  }
  return f;
}

// Scans row by row, opening a run at the first blocked cell and writing one rectangle when it
// ends; runs are not merged between rows. For w 3, h 1 and walk {"101"}, the rows above and below
// give one five-cell wall each, and the middle row gives three single cells at x -1, 1 and 3.
std::vector<engine::Rect2> wall_rects(int w, int h, const std::vector<std::string>& walk) {
  std::vector<engine::Rect2> out;
  auto blocked = [&](int x, int y) {
    // Column w + 1 is open in all rows, border rows included. It closes the run that the right
    // border leaves open, so this test has to come before the border test.
    if (x > w) return false;
    if (x == -1 || x == w || y == -1 || y == h) return true;
    if (y < 0 || y >= int(walk.size())) return true;
    const std::string& row = walk[size_t(y)];
    // The length test comes first, so a short row is never read past its end. Any character other
    // than '1' blocks.
    return x >= int(row.size()) || row[size_t(x)] != '1';
  };
  for (int y = -1; y <= h; ++y) {
    int start = 0;
    bool run = false;
    for (int x = -1; x <= w + 1; ++x) {
      const bool b = blocked(x, y);
      if (b && !run) {
        start = x;
        run = true;
      } else if (!b && run) {
        const int n = x - start;
        out.push_back(engine::Rect2(float(start) * CELL_PX, float(y) * CELL_PX, float(n) * CELL_PX, CELL_PX));
        run = false;
      }
    }
  }
  return out;
}

namespace {

Cell cell_or_zero(const Dict& d, std::string_view key) { return cell_of(engine::find(d, key)).value_or(Cell{}); }

// The tile gives the centre, then the first px number, in art pixels, replaces x alone: a px of
// [100, 50] puts x at 200 and leaves y at the tile's centre. Without a valid tile the point starts
// from tile (0, 0).
Vector2 point_with_px(const Dict& facade, std::string_view tile_key, std::string_view px_key) {
  Vector2 p = tile_center(cell_or_zero(facade, tile_key));
  const Dict* px = engine::find(facade, px_key);
  if (px && px->is_array() && px->size() >= 2 && (*px)[0].is_number()) p.x = float((*px)[0].get<double>()) * SCALE;
  return p;
}

}  // namespace

Vector2 door_point(const Dict& facade) { return point_with_px(facade, "door_tile", "door_px"); }
Vector2 exit_point(const Dict& facade) { return point_with_px(facade, "exit_tile", "exit_px"); }
Vector2 door_trigger_size(const Dict& facade) {
  return engine::get_str(facade, "kind") == "trapdoor" ? Vector2(32, 32) : Vector2(48, 32);
}
// A leading "fac." is cut from the object, so village "v" and object "fac.inn" give "Door_v_inn".
std::string door_name(const Dict& facade) {
  std::string obj = engine::get_str(facade, "object");
  if (obj.rfind("fac.", 0) == 0) obj = obj.substr(4);
  return "Door_" + engine::get_str(facade, "village") + "_" + obj;
}

Vector2 exit_trigger_size(bool dungeon) { return dungeon ? Vector2(96, 48) : Vector2(57.6f, 48); }

// An empty result means the interior gets no instance of its own. The dungeon flag wins over both
// instance flags; otherwise either one is enough.
std::string instance_id(const std::string& interior, int counter, bool dungeon, bool floor_instance,
                        bool facade_instance) {
  if (dungeon || !(floor_instance || facade_instance)) return "";
  return interior + "#" + std::to_string(counter);
}

// Four bars, 4 px high and 5 px apart, narrow downwards from 22 to 13 px. The shade is subtracted
// from the colour, so "stairs_up" darkens towards the bottom (0.25 rising to 0.61), while other
// kinds lighten slightly (0.25 falling to 0.19).
std::vector<MarkerBar> stair_bars(const std::string& kind) {
  std::vector<MarkerBar> out;
  const float k = kind == "stairs_up" ? 0.12f : -0.02f;
  for (int i = 0; i < 4; ++i) {
    const float y = -10.0f + 5.0f * float(i);
    const float w = 22.0f - 3.0f * float(i);
    const float shade = 0.25f + k * (y + 10.0f) / 5.0f;
    out.push_back({engine::Rect2(-w / 2, y, w, 4), engine::Color(0.5f - 0.3f * shade, 0.42f - 0.3f * shade, 0.35f - 0.3f * shade)});
  }
  return out;
}

}  // namespace client::interior
