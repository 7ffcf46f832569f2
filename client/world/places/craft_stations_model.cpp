/*
 * Turns the services file's crafting sections into checked records and holds the rules for where a
 * bench is used, how paving is laid and what a craft message means. Station, hall and prop records
 * each go through a reader that returns nothing when a needed field is absent; parse counts those
 * in skipped and goes on, so one bad record does not lose the others. Open halls are passed on as
 * raw objects. Positions stay in tiles until use_point, top_anchor and paving turn them into
 * pixels, at 32 per tile.
 */
#include "client/world/places/craft_stations_model.h"

#include <cmath>

#include "client/tokens/palette.h"
#include "client/world/ground/place_host.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client::craft_stations {
namespace {

using places::number;
using places::numbers;

// A workbench: an id, a craft, a name, a position and a use tile; a sprite,
// when given, must be a plain file stem.
std::optional<Station> station_of(const engine::Dict& rec, bool interior) {
  Station s;
  s.id = engine::get_str(rec, "id");
  s.craft = engine::get_str(rec, "craft");
  s.name = engine::get_str(rec, "name");
  s.sprite = engine::get_str(rec, "sprite");
  const auto x = number(rec, "x"), y = number(rec, "y");
  const auto use = numbers<2>(engine::find(rec, "use"));
  // A missing craft or name does not reject the record; the id, position, use tile and a plain
  // sprite name decide.
  if (s.id.empty() || !x || !y || !use || !places::plain_name(s.sprite)) return std::nullopt;
  // Outdoors a station needs an image and a height to be placed. Indoors both may be absent, which
  // leaves a bench that is only a use point and a prompt.
  if (!interior && (s.sprite.empty() || !number(rec, "h"))) return std::nullopt;
  s.x = *x;
  s.y = *y;
  s.w = number(rec, "w").value_or(0.0f);
  s.h = number(rec, "h").value_or(0.0f);
  s.use = *use;
  s.block = numbers<4>(engine::find(rec, "block"));
  s.frames = engine::get_int(rec, "frames", 0);
  s.sign = numbers<2>(engine::find(rec, "sign"));
  return s;
}

std::optional<Hall> hall_of(const std::string& village, const engine::Dict& rec) {
  Hall h;
  h.village = village;
  h.id = engine::get_str(rec, "id");
  const auto src = numbers<4, int>(engine::find(rec, "src"));
  const auto x = number(rec, "x"), y = number(rec, "y"), ht = number(rec, "h");
  const auto block = numbers<4>(engine::find(rec, "block"));
  if (h.id.empty() || !src || !x || !y || !ht || !block) return std::nullopt;
  h.src = *src;
  h.x = *x;
  h.y = *y;
  h.h = *ht;
  h.open = engine::get_bool(rec, "open");
  h.floor_ground = engine::get_bool(rec, "floor_ground");
  // A blocks array replaces the single block, even when it is empty, though block must be present
  // either way. Malformed items in it are dropped without being counted.
  if (const engine::Dict* blocks = engine::find(rec, "blocks"); blocks && blocks->is_array()) {
    for (const auto& b : *blocks)
      if (auto v = numbers<4>(&b)) h.blocks.push_back(*v);
  } else {
    h.blocks.push_back(*block);
  }
  h.post = numbers<2>(engine::find(rec, "post"));
  // Each run is a row, a first column and an end column. A malformed run is left out and the hall
  // stays.
  for (const auto& run : engine::array_ref(rec, "floor"))
    if (auto v = numbers<3, int>(&run)) h.floor.push_back(*v);
  return h;
}

std::optional<Prop> prop_of(const engine::Dict& rec) {
  Prop p;
  p.id = engine::get_str(rec, "id");
  p.atlas = engine::get_str(rec, "atlas");
  const auto src = numbers<4>(engine::find(rec, "src"));
  const auto x = number(rec, "x"), y = number(rec, "y"), h = number(rec, "h");
  if (p.id.empty() || p.atlas.empty() || !places::plain_name(p.atlas) || !src || !x || !y || !h) return std::nullopt;
  p.src = engine::Rect2((*src)[0], (*src)[1], (*src)[2], (*src)[3]);
  // Props snap to whole tiles, always downward: 3.7 becomes 3 and -0.5 becomes -1. The source
  // rectangle is not rounded.
  p.x = std::floor(*x);
  p.y = std::floor(*y);
  p.h = std::floor(*h);
  p.floor = engine::get_str(rec, "layer") == "floor";
  return p;
}

}  // namespace

// Null means an unknown craft; the level-up helpers then fall back to a general name, colour or
// tint.
const Craft* find_craft(std::string_view id) {
  for (const auto& c : CRAFTS)
    if (id == c.id) return &c;
  return nullptr;
}

Sections parse(const engine::Dict& file) {
  Sections out;
  // A village whose value is not an array reads as an empty list and adds nothing to skipped.
  for (const auto& [village, list] : engine::dict_ref(file, "stations").items())
    for (const auto& rec : list.is_array() ? list : engine::Dict::array()) {
      if (auto s = station_of(rec, false))
        out.stations.push_back(std::move(*s));
      else
        ++out.skipped;
    }
  for (const auto& [village, list] : engine::dict_ref(file, "halls").items())
    for (const auto& rec : list.is_array() ? list : engine::Dict::array()) {
      if (auto h = hall_of(village, rec))
        out.halls.push_back(std::move(*h));
      else
        ++out.skipped;
    }
  for (const auto& [key, hall] : engine::dict_ref(file, "open_guild").items())
    if (hall.is_object()) out.open_halls.push_back(hall);
  for (const auto& [floor, list] : engine::dict_ref(file, "interior_stations").items()) {
    std::vector<Station> stations;
    for (const auto& rec : list.is_array() ? list : engine::Dict::array()) {
      if (auto s = station_of(rec, true))
        stations.push_back(std::move(*s));
      else
        ++out.skipped;
    }
    // A floor is listed even when none of its stations were accepted. CraftStations looks a floor
    // up here before it places props, so dropping an empty one would lose its props too.
    out.interior_stations.emplace_back(floor, std::move(stations));
  }
  for (const auto& [floor, list] : engine::dict_ref(file, "interior_props").items()) {
    std::vector<Prop> props;
    for (const auto& rec : list.is_array() ? list : engine::Dict::array()) {
      if (auto p = prop_of(rec))
        props.push_back(std::move(*p));
      else
        ++out.skipped;
    }
    out.interior_props.emplace_back(floor, std::move(props));
  }
  return out;
}

// The centre of the use tile: tile 4, 7 gives 144, 240 before the origin is added.
engine::Vector2 use_point(const Station& s, engine::Vector2 origin) {
  return origin + engine::Vector2{s.use[0] * 32.0f + 16.0f, s.use[1] * 32.0f + 16.0f};
}

// 6 px above the middle of the top edge: a station at x 5, y 3 and 2 wide gives 192, 90.
engine::Vector2 top_anchor(const Station& s, engine::Vector2 origin) {
  return origin + engine::Vector2{(s.x + s.w / 2.0f) * 32.0f, s.y * 32.0f - 6.0f};
}

std::vector<PaverTile> paving(const std::vector<std::array<int, 3>>& runs) {
  std::vector<PaverTile> out;
  // The end column is left out: row 4 from 2 to 5 paves columns 2, 3 and 4, and an end not beyond
  // the start paves nothing. The double remainder keeps the parity 0 or 1 for negative tiles,
  // where a plain one gives -1: column -3 gives 1, so its source starts at x 16.
  for (const auto& [row, x0, x1] : runs)
    for (int x = x0; x < x1; ++x) {
      // The image holds a 2 × 2 pattern chosen by column and row parity.
      const float sx = float(((x % 2) + 2) % 2) * 16.0f, sy = float(((row % 2) + 2) % 2) * 16.0f;
      out.push_back({engine::Rect2(float(x) * 32.0f, float(row) * 32.0f, 32.0f, 32.0f), engine::Rect2(sx, sy, 16.0f, 16.0f)});
    }
  return out;
}

std::optional<CraftEvent> interpret(std::string_view type, const engine::Dict& data) {
  const bool enchanting = type == "enchant_result" || type == "imbue_result" || type == "disassemble_result";
  if (!enchanting && type != "craft_result" && type != "gather_result" && type != "gather_minigame_result")
    return std::nullopt;
  CraftEvent e;
  // These three results are credited to one fixed craft, whatever craft the message may carry.
  e.craft = enchanting ? "encantamento" : engine::get_str(data, "craft");
  // Only a finished craft plays at the station; the other types matter only when levels were
  // gained. An event is still returned with both flags false.
  e.station_fx = type == "craft_result";
  e.level_up = engine::get_int(data, "levelsGained", 0) > 0;
  e.level = engine::get_int(data, "craftLevel", 0);
  return e;
}

std::string level_up_text(std::string_view craft, int level) {
  const Craft* c = find_craft(craft);
  const std::string name = c ? c->name : "Ofício";
  // A level of 0, also the value when the message has none, gives the wording without a number.
  return level > 0 ? engine::format("%s Nv %d!", {name, level}) : engine::format("%s subiu de nível!", {name});
}

engine::Color level_up_color(std::string_view craft) {
  const Craft* c = find_craft(craft);
  return c ? c->color : Palette::GOLD_BRIGHT;
}

engine::Color level_up_tint(std::string_view craft) {
  const Craft* c = find_craft(craft);
  // The craft's colour is moved 45% towards white, so a channel of 0.2 becomes 0.56. An unknown
  // craft gets plain white.
  return c ? c->color.lerp(engine::Color(1, 1, 1), 0.45f) : engine::Color(1, 1, 1);
}

}  // namespace client::craft_stations
