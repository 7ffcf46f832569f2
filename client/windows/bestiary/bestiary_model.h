#pragma once
// The bestiary as rules and texts: the species in server order with their
// index, the totals, the detail cache, the filters and the eight sorts, the
// biome choices, what a row and the detail page show, and what each server
// message changes. No widgets: the window binds rows and builds the detail
// page from these results and forwards its input.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct BestiaryEntry {
  std::string id;
  std::string name;  // "" while hidden
  std::string visual;
  int level = 1;
  int level_max = 1;
  std::string rank = "normal";
  std::string biome;
  int kills = 0;
  int meta = 1;
  int stage = 0;
  bool claimed = false;
  std::string name_lower;  // for the search, kept with `name`

  const std::string& shown_name() const;
};

struct BestiaryRank {
  std::string_view id;
  std::string_view name;
  engine::Color color;
};

struct BestiarySort {
  std::string_view label;
  enum Key { Name, Level, Rank, Progress } key;
  bool ascending;
};

// One row's texts and colours.
struct BestiaryRow {
  std::string id;
  std::string visual;
  int stage = 0;
  bool pressed = false;
  std::string name;
  engine::Color name_color;
  std::string line;
  int bar_max = 1;
  int bar_value = 0;
  std::string status;
  engine::Color status_color;
};

// One piece of the detail page, top to bottom.
struct DetailItem {
  enum Kind { Back, Head, Header, Text, Bar, Separator, ClaimButton } kind;
  std::string text;
  engine::Color color;
  // Head: portrait key and stage, name colour in `color`, sub line in `sub`.
  std::string visual;
  int stage = 0;
  std::string sub;
  // Bar: value against maximum with its text in `sub`.
  int value = 0;
  int max = 1;
  bool enabled = true;  // ClaimButton
};

struct BestiaryNotice {
  std::string text;  // escaped for rich text
  engine::Color color;
};

// What a message or an input asks of the window.
struct BestiaryEffects {
  std::vector<engine::Dict> sends;
  std::vector<BestiaryNotice> notices;
  bool refiltered = false;  // the list changed: scroll to the top, lay out
  bool relayout = false;    // rows re-bound in place
  bool render = false;      // the detail page again
  bool header = false;
  bool biomes = false;
};

class BestiaryModel {
 public:
  static const std::array<BestiaryRank, 5> RANKS;
  static const std::array<BestiarySort, 8> SORTS;
  static const std::array<std::pair<std::string_view, std::string_view>, 10> ELEMENTS;
  static const std::array<std::pair<std::string_view, std::string_view>, 3> DAMAGE_TYPES;
  static const std::array<std::pair<std::string_view, std::string_view>, 5> ERRORS;
  static constexpr const char* TITLE = "Bestiário";
  static constexpr const char* FIRST_HINT = "Abata monstros para revelar o bestiário e resgatar bônus permanentes.";
  static constexpr const char* ALL_BIOMES = "Todos os biomas";

  explicit BestiaryModel(bool mobile = false) : _mobile(mobile) {}

  // Underscores as blanks, lower-cased, each blank-separated word capitalised.
  static std::string title_case(std::string_view text);
  static std::string bonus_text(const engine::Dict& buff);
  static std::string error_text(std::string_view reason);  // "" when not in ERRORS
  static std::string rank_name(std::string_view rank);
  static engine::Color rank_color(std::string_view rank);
  static int rank_index(std::string_view rank);  // -1 when unknown
  static std::string element_name(std::string_view id);
  // Does a go before b under the sort (the tie-breaks follow its direction)?
  static bool sorts_before(const BestiaryEntry& a, const BestiaryEntry& b, const BestiarySort& sort);
  static std::optional<BestiaryEntry> parse_entry(const engine::Dict& e);

  // ---- messages and requests
  BestiaryEffects on_message(std::string_view type, const engine::Dict& msg);
  engine::Dict list_request() const { return engine::Dict{{"type", "bestiary_list"}}; }
  BestiaryEffects choose(const std::string& id);
  BestiaryEffects claim() const;

  // ---- filters (each filters again)
  void set_search(std::string_view text);
  void set_sort(int index);
  void set_level_range(int min_level, int max_level);
  void set_ranks(std::set<std::string> ranks);
  void set_biome(const std::string& id);
  // A state toggle pressed or released; the other one is released (the
  // window sets it without its handler). Returns the state filter.
  const std::string& toggle_state(const std::string& key, bool pressed);
  void filter();

  // ---- what the window shows
  std::string header_text() const;
  int header_max() const;
  int header_done() const;
  const std::string& hint() const { return _hint; }
  std::string count_text() const;
  const std::vector<std::pair<std::string, std::string>>& biome_choices() const { return _biomes; }
  int biome_index() const;
  size_t filtered_count() const { return _filtered.size(); }
  BestiaryRow row(size_t position) const;
  std::vector<DetailItem> detail() const;
  int row_height() const { return _mobile ? 56 : 48; }
  int claim_button_height() const { return _mobile ? 48 : 40; }

  bool mobile() const { return _mobile; }
  bool detail_view() const { return _detail_view; }
  void show_list_view() { _detail_view = false; }
  const std::string& chosen() const { return _chosen; }
  const std::string& state_filter() const { return _state; }
  const std::string& biome() const { return _biome; }
  int sort_index() const { return _sort; }
  const std::vector<BestiaryEntry>& entries() const { return _entries; }
  const BestiaryEntry* entry(const std::string& id) const;
  const engine::Dict* cached_detail(const std::string& id) const;
  const engine::Dict& totals() const { return _totals; }

 private:
  BestiaryEntry* _entry(const std::string& id);
  void _rebuild_biomes();
  void _header();

  bool _mobile;
  std::vector<BestiaryEntry> _entries;
  std::unordered_map<std::string, size_t> _index;
  engine::Dict _totals = engine::Dict::object();
  std::unordered_map<std::string, engine::Dict> _details;
  std::vector<size_t> _filtered;
  std::string _chosen;
  std::string _search;
  int _min_level = 0;
  int _max_level = 100;
  std::set<std::string> _ranks;
  std::string _biome;
  std::string _state;
  int _sort = 0;
  bool _detail_view = false;
  std::string _hint = FIRST_HINT;
  std::vector<std::pair<std::string, std::string>> _biomes{{"", ALL_BIOMES}};
};

}  // namespace client
