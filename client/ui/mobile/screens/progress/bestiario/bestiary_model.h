#pragma once
// The touch bestiary without widgets: species records with their defaults,
// loading and its time-out, the entry request rule, search, quick filter,
// filters and the eight sorts, paging, the context, info and empty-state
// texts, row texts, and what progress, claim answers and errors change.
// Time comes from engine::clock(); poll() ends a load past its time-out.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct BestiarySpecies {
  std::string id, name = "???", visual;
  int level = 1, level_max = 1;
  std::string rank = "normal", biome;
  int kills = 0, meta = 1, stage = 0;
  bool claimed = false;

  static BestiarySpecies read(const engine::Dict& d);
};

struct BestiaryNoticeLine {
  std::string text;
  engine::Color color;
};

class BestiaryScreenModel {
 public:
  static constexpr int PAGE = 60;
  static constexpr double LOAD_TIMEOUT_S = 8.0;
  static constexpr const char* TITLE = "Bestiário";
  static constexpr const char* SEARCH_HINT = "Buscar por nome...";
  static constexpr const char* QUICK[3] = {"Todas", "Descobertas", "Prontas"};
  static constexpr const char* ERROR_TITLE = "Não deu para carregar o bestiário";
  static constexpr const char* ERROR_TEXT = "Verifique a conexão e tente de novo.";
  static constexpr const char* LOADING_WHAT = "bestiário";
  static constexpr const char* BACK = "Voltar à lista";
  static constexpr const char* BACK_ICON = "assets/ui/mobile/icons/back.png";

  enum class SortKey { NAME, LEVEL, RANK, PROGRESS };
  struct Sort {
    SortKey key;
    bool descending;
    const char* label;
  };
  static const Sort SORTS[8];
  enum class Quick { ALL, DISCOVERED, READY };
  enum class Tone { TEXT, DIM, SUCCESS, GOLD, DANGER };

  // ---- loading
  void begin_load();  // the list is to be asked for now
  bool loaded() const { return _loaded; }
  bool failed() const { return _failed; }
  bool poll();  // true when the load timed out now
  // A forced entry request for the kept selection, when there is one.
  std::optional<std::string> set_list(const engine::Dict& entries, const engine::Dict& totals);
  // The id to ask for, or none (empty, pending, or cached unless forced).
  std::optional<std::string> request_entry(const std::string& id, bool forced);
  // True when the screen rebuilds (the selected species' detail arrived).
  bool set_entry(const engine::Dict& detail);
  const engine::Dict* detail_of(const std::string& id) const;
  const std::string& pending() const { return _pending; }

  // ---- the list
  const std::vector<BestiarySpecies>& entries() const { return _entries; }
  const BestiarySpecies* find(const std::string& id) const;
  void set_query(const std::string& text);
  const std::string& query() const { return _query; }
  void set_quick(Quick q);
  Quick quick() const { return _quick; }
  void set_filters(const BestiaryFilterState& s);
  const BestiaryFilterState& filters() const { return _filters; }
  bool is_visible(const BestiarySpecies& s) const;
  static bool sorts_before(const BestiarySpecies& a, const BestiarySpecies& b, int sort);
  // Indices into entries(), in the chosen order.
  std::vector<int> visible() const;
  int shown() const { return _shown; }
  void show_more() { _shown += PAGE; }
  static std::string more_text(int remaining);
  // The biomes the entries name, by id, with their totals' names.
  std::vector<std::pair<std::string, std::string>> biomes() const;
  static std::vector<std::string> sort_labels();

  // ---- texts
  std::string context() const;
  std::string info(int visible_count) const;
  std::string filters_button() const;
  bool filters_primary() const { return BestiaryFilters::count_active(_filters) > 0; }
  std::pair<std::string, std::string> empty_state() const;
  static std::string rank_name(const std::string& rank);
  static std::string level_text(const BestiarySpecies& s);
  static std::string row_title(const BestiarySpecies& s);
  static std::string row_line(const BestiarySpecies& s);
  static std::pair<std::string, Tone> row_status(const BestiarySpecies& s);

  // ---- selection
  const std::string& selected() const { return _selected; }
  bool in_detail() const { return _in_detail; }
  // Selects (narrow: into the detail); the entry to ask for, if any.
  std::optional<std::string> select(const std::string& id, bool wide);
  void back_to_list() { _in_detail = false; }
  // Wide, with no listed selection: the first visible is chosen.
  std::optional<std::string> auto_select(bool wide);

  // ---- server answers
  struct ProgressEffect {
    bool ignored = true;
    bool rebuild = false;
    bool replace_row = false;
    bool live_detail = false;             // the open detail's kill and next-step texts
    std::optional<std::string> request;   // a forced entry request
    std::string id;
  };
  ProgressEffect on_progress(const engine::Dict& p, bool list_shown);
  // Every answer rebuilds.
  void on_claim(const engine::Dict& c);
  // True when the screen rebuilds; `claim_disabled` is the state of the
  // open detail's claim button.
  bool on_error(const std::string& reason, bool claim_disabled);
  const std::optional<BestiaryNoticeLine>& notice() const { return _notice; }

 private:
  void _index();

  std::vector<BestiarySpecies> _entries;
  std::unordered_map<std::string, size_t> _by_id;
  engine::Dict _totals = engine::Dict::object();
  std::unordered_map<std::string, engine::Dict> _details;
  bool _loaded = false, _failed = false;
  uint64_t _deadline = 0;
  std::string _pending;
  Quick _quick = Quick::ALL;
  std::string _query;
  BestiaryFilterState _filters;
  std::string _selected;
  bool _in_detail = false;
  int _shown = PAGE;
  std::optional<BestiaryNoticeLine> _notice;
};

}  // namespace client
