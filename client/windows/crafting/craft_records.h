#pragma once
// The crafting messages' records, read once per message with the never-
// throwing getters, and the crafting tables every page shares: stations,
// gathering cells, tools, recipe groups and counts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

struct CraftRecord {
  std::string id, name, kind;
  int level = 1;
  int64_t xp = 0, xp_current_level = 0, xp_next_level = 1;
  bool is_gather() const { return kind == "gather"; }
};

struct RecipeMaterialRecord {
  std::string id, name;
  int need = 1, have = 0;
  // The name, else the id, else "?".
  std::string label() const;
};

struct RecipeRecord {
  std::string id, output, name, group, craft;
  int level = 1, tier = 1, xp = 0, yield = 1;
  int64_t fee = 0;
  bool level_ok = true, can_craft = false;
  std::vector<RecipeMaterialRecord> materials;
  // The item the icon shows: the output, else the id.
  const std::string& icon_id() const { return output.empty() ? id : output; }
};

struct GatherSource {
  std::string craft, biome;
  int count = 0;
};

struct MaterialSourceRecord {
  std::vector<GatherSource> gather;
  std::vector<std::string> factions, shops;
  // The entry named any of its lists: an entry that names none is one the
  // server has not filled yet.
  bool answered = false;
  bool empty() const { return gather.empty() && factions.empty() && shops.empty(); }
};

using ToolMap = std::map<std::string, int>;   // tool kind → tier (0: none)
using StashMap = std::map<std::string, int>;  // item id → count in the bank
using SourceMap = std::map<std::string, MaterialSourceRecord>;

// What a "craft_recipes" or "craft_result" holds; an absent field stays unset
// so the held value is kept.
struct CraftData {
  std::optional<std::vector<CraftRecord>> crafts;
  std::optional<std::vector<RecipeRecord>> recipes;
  std::optional<int64_t> gold;
  std::optional<ToolMap> tools;
};

struct CraftPathData {
  StashMap stash;
  SourceMap sources;
};

// Reading logs one warning line per kind of fault per message and applies
// the rest: list entries that are not records are skipped, a wrong-typed
// field takes its default, a tool or stash value that is no number reads 0.
CraftData read_craft_data(const engine::Dict& msg);
CraftPathData read_craft_path(const engine::Dict& msg);
CraftRecord read_craft(const engine::Dict& d);
RecipeRecord read_recipe(const engine::Dict& d);

struct StationInfo {
  const char* craft;
  const char* title;
  const char* description;
};

struct ToolInfo {
  const char* kind;
  const char* label;  // the short label of the tools row
  const char* name;
  const char* gathers;
  const char* made_at;
};

struct GroupInfo {
  const char* id;
  const char* label;
};

class CraftTables {
 public:
  static constexpr double CRAFT_TIME = 0.6;
  static constexpr int COUNTS[] = {1, 5, 10, 50};
  static const std::vector<std::string>& craft_ids();
  static const std::vector<std::string>& gather_ids();
  static bool has_icon(std::string_view craft);
  static const std::vector<StationInfo>& stations();
  static const StationInfo* station(std::string_view craft);
  // The station's title, else the id in title case.
  static std::string station_title(std::string_view craft);
  static std::string station_description(std::string_view craft);
  // The gathering cells of a station's header.
  static std::vector<std::string> gather_at(std::string_view station);
  static const std::vector<ToolInfo>& tools();
  static const ToolInfo* tool(std::string_view kind);
  static const std::vector<GroupInfo>& groups();
  static bool is_group(std::string_view id);
  static std::string icon_path(std::string_view craft);
};

// Underscores become blanks and each word is capitalised.
std::string craft_title_case(std::string_view id);
std::string prettify(std::string_view id);

struct CraftXpBar {
  int64_t max = 1, value = 0;
};
// max(next − current, 1) and the experience above the level's start, held
// to 0..max.
CraftXpBar craft_xp_bar(const CraftRecord& c);

}  // namespace client
