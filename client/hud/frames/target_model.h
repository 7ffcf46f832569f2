#pragma once
// The target frame's and the target extras' rules without widgets: the
// words and colours of ranks and kinds, what the frame shows for a record,
// and the per-monster cache of effects and target-of-target names.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

// What the frame reads of a monster entity.
struct TargetMonster {
  std::string id;
  std::string monster_name;
  int level = 1;
  std::string rank = "normal";
  bool is_elite = false;
  std::string state;
  int current_hp = -1, max_hp = -1;
};

// What the frame shows.
struct TargetLook {
  std::string id;
  std::string name;
  std::string level_text;  // empty at level 0 or below
  std::string word;
  engine::Color color;
  bool elite_bar = false;  // "EliteBar" style, else "HPBar"
  bool bar_visible = false;
  int hp = -1, max_hp = -1;
};

class TargetModel {
 public:
  static constexpr double FADE_S = 0.18;
  static constexpr float MIN_WIDTH = 300;

  static engine::Color rank_color(std::string_view rank);
  // "alpha" → "Alpha", "mini_boss" → "Mini Boss", "" → "Normal".
  static std::string rank_word(std::string_view rank);
  static engine::Color kind_color(std::string_view kind);
  static std::string kind_word(std::string_view kind);
  static std::string level_text(int level);

  // Nothing for a missing or dead monster (the frame hides).
  static std::optional<TargetLook> monster_look(const TargetMonster* m);
  static TargetLook entity_look(const std::string& id, const std::string& name, int level, const std::string& kind,
                                int hp = -1, int max_hp = -1);
  static TargetLook generic(const std::string& id, const std::string& name, int level, const std::string& word,
                            engine::Color color, int hp, int max_hp, bool elite_bar = false);
  // A record of the presenter without its monster: missing fields take the
  // unknown values (level 0, health -1, kind "hostile").
  static TargetLook record_look(const engine::Dict& record);
};

// The monster cache of the target extras, and what they show for the
// current monster target.
class TargetExtrasModel {
 public:
  static constexpr const char* KEEP_TOT = "#keep";
  static constexpr const char* TOT_CAPTION = "Alvo do alvo";

  struct Entry {
    engine::Dict effects = engine::Dict::array();
    std::string tot;
  };
  struct Shown {
    engine::Dict target_effects = engine::Dict::array();
    bool tot_visible = false;
    std::string tot_name;
    bool tot_bar = false;
    int tot_hp = 0, tot_max = 1;
  };

  // Extra data; true when it concerns the current target (apply again).
  bool on_extra(const std::string& id, const engine::Dict& effects, const std::string& aggro, bool has_effects);
  void on_despawned(const std::string& id) { _cache.erase(id); }
  // Drops every entry whose id `gone` says is gone.
  template <class Gone>
  void drop_if(Gone gone) {
    for (auto it = _cache.begin(); it != _cache.end();) it = gone(it->first) ? _cache.erase(it) : std::next(it);
  }
  void set_target(const std::string& id) { _target = id; }
  const std::string& target() const { return _target; }
  const Entry* entry(const std::string& id) const;

  // The hero's name and health at the time of asking.
  Shown shown(bool touch_compact, const std::string& hero_name, int hero_hp, int hero_max) const;

 private:
  std::map<std::string, Entry> _cache;
  std::string _target;
};

}  // namespace client
