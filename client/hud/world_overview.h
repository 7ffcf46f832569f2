#pragma once
// The world overview's map data and settings as the map windows and the
// map presenter read them. Class-wide, for the run.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/dict_value.h"
#include "engine/core/types.h"

namespace client {

class WorldOverview {
 public:
  static constexpr int PAD = 64;
  static constexpr double TILE = 32.0;
  static constexpr const char* CATS_OFF_KEY = "map_cats_off";
  static constexpr const char* DIR = "data/world/overview/";

  // The parsed "<id>.json" of the overview folder, read once; {} when the
  // file is missing or unreadable, or the id is not a plain name.
  static engine::Dict get_map(std::string_view id);
  // "services" and "categories" of "services.json" in the same folder.
  static engine::Dict services();
  static engine::Dict categories();
  // The category's "label", else the id itself.
  static std::string category_label(std::string_view id);
  // Its "color" as an HTML colour, else white.
  static engine::Color category_color(std::string_view id);

  // A party member's user name → that member's character name. Refilled
  // from each party update; emptied when the party is disbanded. State of
  // the tree, as the position below.
  static std::map<std::string, std::string>& member_names();
  // A party member's user name → {"x", "y", "map"}, the last known position.
  static engine::Dict& member_pos();

  static engine::Vector2 to_tile(engine::Vector2 world_px) { return {float(world_px.x / TILE), float(world_px.y / TILE)}; }
  // The map arrow's angle: the velocity's plus a quarter turn while moving
  // faster than 1, else by the facing ("up" 0, "right", "down", "left").
  static double heading(engine::Vector2 velocity, std::string_view direction);
  // Every word of the lower-cased query occurs in the service's "name",
  // "search", "village" and its category's label; an empty query matches.
  static bool service_matches(const engine::Dict& service, std::string_view query, std::string_view category_label);
  // Hidden categories are the comma-separated list of the ui setting.
  static bool cat_enabled(std::string_view id);
  // Saved at once.
  static void set_cat_enabled(std::string_view id, bool on);
};

}  // namespace client
