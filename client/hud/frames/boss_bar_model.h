#pragma once
// The boss bar's rules with no widget: the boss data of the two monster
// files, which monsters are bosses, the phase shown, compact amounts, the
// tick marks and the cast line's timers by name.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct BossPhase {
  double hp_from = 1.0;
  double hp_to = 0.0;
};

class BossData {
 public:
  static constexpr double DEFAULT_ENRAGE = 0.25;
  static constexpr const char* AI_SKILLS_FILE = "data/monsters/monster_ai_skills.json";
  static constexpr const char* BOSSES_FILE = "data/monsters/bosses.json";

  // From the parsed files (null when missing or unreadable); one warning per
  // kind of fault.
  static BossData parse(const engine::Dict* ai_skills, const engine::Dict* bosses);
  // Reads both files (through the engine's file access).
  static BossData load();

  bool has_kit(std::string_view template_id) const { return _kits.count(std::string(template_id)) > 0; }
  std::vector<BossPhase> phases(std::string_view template_id) const;
  double enrage(std::string_view template_id) const;

 private:
  std::map<std::string, std::vector<BossPhase>, std::less<>> _kits;
  std::map<std::string, double, std::less<>> _enrage;
};

// The fields of a monster node the bar reads.
struct BossTarget {
  std::string id;
  std::string template_id;
  std::string monster_name;
  int level = 1;
  std::string rank;
  std::string state;
  int64_t current_hp = 0, max_hp = 1, shield_hp = 0;
};

class BossBarModel {
 public:
  static constexpr double MIN_CAST_S = 0.6;

  struct Tick {
    double fraction;
    engine::Color color;
    float width;
  };
  struct View {
    bool visible = false;
    int64_t hp = 0, max = 1, shield = 0;
    bool shield_visible = false;
    std::string hp_text;
    std::string phase_text;
    bool enraged = false;
  };

  static bool is_boss(const BossTarget* m, const BossData& data);
  static std::string compact(int64_t amount);

  // Follows `m` when it is a living boss; false (bar hidden, cast line
  // cleared) otherwise.
  bool bind(const BossTarget* m, const BossData& data);
  bool bound() const { return !_id.empty(); }
  const std::string& bound_id() const { return _id; }
  std::string name_line(const BossTarget& m) const;
  engine::Color fill(const BossTarget& m) const;
  std::vector<Tick> ticks() const;
  // The bar's state for the bound monster as it is now (null: gone).
  View refresh(const BossTarget* m);
  size_t phase_index(double p) const;

  // The cast messages of the bound monster: "mob_cast_start" gives the
  // delay after which `cast_timer_done` with the same name runs.
  std::optional<double> on_cast(std::string_view type, const engine::Dict& msg);
  void cast_timer_done(const std::string& name);
  const std::string& cast_line() const { return _cast; }

 private:
  std::string _id;
  std::vector<BossPhase> _phases;
  double _enrage = BossData::DEFAULT_ENRAGE;
  std::string _cast;
  bool _visible = false;
};

}  // namespace client
