#pragma once
// The bestiary's filter state and the rules of its filters modal without
// widgets: the defaults, how many filters are active, the level counters
// that push each other on a step, the single-choice chips that always keep
// one pressed, and loading a state into the controls and reading it back.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

struct BestiaryFilterState {
  int lo = 0, hi = 100;
  std::vector<std::string> ranks;  // in RANKS order; empty: all
  std::string biome;               // "": all
  int sort = 0;
  bool operator==(const BestiaryFilterState&) const = default;
};

class BestiaryFilters {
 public:
  static constexpr int LV_MIN = 0, LV_MAX = 100, LV_STEP = 1;
  static constexpr const char* TITLE = "Filtros";
  static constexpr const char* ALL = "Todos";
  static constexpr const char* CLEAR = "Limpar";
  static constexpr const char* APPLY = "Aplicar";
  static constexpr const char* CAPTIONS[4] = {"Nível", "Dificuldade", "Bioma", "Ordem"};
  static constexpr const char* LEVEL_JOIN = "a";

  static BestiaryFilterState defaults() { return {}; }
  static int count_active(const BestiaryFilterState& s);
  // A record's keys over the defaults; missing or mistyped keys keep them.
  static BestiaryFilterState from_dict(const engine::Dict& d);
  static std::vector<std::string> ranks();

  // ---- the controls
  void set_offers(std::vector<std::pair<std::string, std::string>> biomes, int sort_count);
  void load(const BestiaryFilterState& s);
  BestiaryFilterState read() const;

  int lo() const { return _lo; }
  int hi() const { return _hi; }
  // A counter's step: the other follows so the range never turns over.
  void step_lo(int value);
  void step_hi(int value);
  bool rank_on(int i) const { return _ranks[size_t(i)]; }
  void set_rank(int i, bool on);
  // Chip 0 is "Todos"; chip i > 0 the biome i − 1.
  int biome_chip() const { return _biome; }
  void press_biome(int chip, bool on) { _single(_biome, chip, on, int(_biomes.size()) + 1); }
  int sort_chip() const { return _sort; }
  void press_sort(int chip, bool on) { _single(_sort, chip, on, _sort_count); }
  const std::vector<std::pair<std::string, std::string>>& biomes() const { return _biomes; }

 private:
  static void _single(int& chosen, int chip, bool on, int count);

  std::vector<std::pair<std::string, std::string>> _biomes;
  int _sort_count = 1;
  int _lo = LV_MIN, _hi = LV_MAX;
  std::vector<bool> _ranks = std::vector<bool>(5, false);
  int _biome = 0, _sort = 0;
};

}  // namespace client
