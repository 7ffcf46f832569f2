#pragma once
// The crafting screen's recipe list without widgets: how many can be made,
// which chip the list opens on, the filter and sort, each row's status, the
// rail's threshold and the result line of a finished craft.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/windows/crafting/craft_records.h"
#include "engine/core/dict_value.h"

namespace client {

struct MaterialCardText {
  std::string line, ratio, sources;  // sources empty unless short and known
  bool short_of = false;
};

struct CraftBar {
  std::string label, hint;
  bool enabled = false;
};

struct CraftChip {
  std::string key, label;
  bool on = false;
};

class CraftListRules {
 public:
  static constexpr int MAX_COUNT = 50;
  static constexpr int RAIL_FROM = 3;

  // The most one press can make: 50, bounded by each material and the fee.
  static int64_t max_count(const RecipeRecord& r, int64_t gold);
  // "auto" reads "avail" when anything can be made, else "all".
  static std::string resolve_group(const std::string& group, const std::vector<RecipeRecord>& recipes);
  // Craftable first, then level reached, then too low; by level, then name.
  static std::vector<RecipeRecord> filtered(const std::string& group, const std::vector<RecipeRecord>& recipes);
  static std::string status(const RecipeRecord& r, const std::string& craft_name);
  // The crafting groups in chip order, without the pets' own.
  static std::vector<GroupInfo> groups();
  // "Posso criar", "Todas", then each group that has recipes; `group` is
  // the current key ("auto" lights what it resolves to).
  static std::vector<CraftChip> chips(const std::string& group, const std::vector<RecipeRecord>& recipes);
  // The key a chip's toggle leaves: its own when on, "all" when the active one goes off.
  static std::string toggled(const std::string& chip, bool on) { return on ? chip : "all"; }
  // A craft's name, else its id with a capital first letter.
  static std::string craft_name(const CraftRecord& c);
  // "%s · Nv %d · XP %d/%d" inside the level; the station's title when it is the one in use.
  static std::string context_line(const CraftRecord& c, const std::string& station);
  static bool rail_shown(const std::vector<CraftRecord>& crafts);
  static std::string path_key(const std::string& recipe_id, int count);
  // The line after "craft_result"; `ok` when all requested were made.
  static std::string result_text(const engine::Dict& data, bool& ok);
  // One material's card for `count` presses; `craft_name` names a craft id.
  static MaterialCardText material_card(const RecipeMaterialRecord& m, int count, const StashMap& stash,
                                        const std::map<std::string, MaterialSourceRecord>& sources,
                                        const std::function<std::string(const std::string&)>& craft_name);
  static std::string sources_text(const MaterialSourceRecord& s,
                                  const std::function<std::string(const std::string&)>& craft_name);
  static std::string capitalised(std::string text);
  // The create button, first match; `craft_name` and `station_title` name
  // the recipe's craft, `sync` is the re-read text shown (empty for none).
  static CraftBar create_bar(const RecipeRecord& r, const std::string& station, const std::string& craft_name,
                             const std::string& station_title, int64_t max_count, bool busy,
                             const std::string& sync, int count);
};

}  // namespace client
