#pragma once
// The rules and texts of the first hero-creation screen (race, class and
// sex), without widgets: the choices and what each selection shows, the
// values text in both layouts, the race lore and the compact threshold.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/lpc/lpc_class.h"
#include "client/lpc/lpc_race.h"

namespace client {

class GameSession;

class CharacterSelectModel {
 public:
  static constexpr const char* SCENE = "scenes/ui/character_select";
  static constexpr const char* NEXT_SCENE = "scenes/ui/character_customize";
  static constexpr const char* LORE_FILE = "data/races_lore.json";
  static constexpr int COMPACT_BELOW = 560;  // visible height

  struct LoreEntry {
    std::string nome, lore, bonus, bom_em, ruim_em, diferencial;
  };

  // The shipped races and classes in screen order (records from the
  // registry), first of each selected, "male".
  CharacterSelectModel();

  const std::vector<std::shared_ptr<const LPCRace>>& races() const { return _races; }
  const std::vector<std::shared_ptr<const LPCClass>>& classes() const { return _classes; }
  std::vector<std::string> race_captions() const;
  std::vector<std::string> class_captions() const;

  void select_race(size_t index);
  void select_class(size_t index);
  void select_sex(const std::string& sex);  // "male" or "female"
  size_t race_index() const { return _race; }
  size_t class_index() const { return _class; }
  const LPCRace& race() const { return *_races[_race]; }
  const LPCClass& klass() const { return *_classes[_class]; }
  const std::string& sex() const { return _sex; }
  bool sex_buttons_visible() const { return race().has_gender; }

  std::string race_description() const;
  std::string class_description() const;
  // "Vida: %d\nFOR: %d   DES: %d   INT: %d\nVelocidade: %.0f", or the one
  // line of the compact layout.
  std::string values_text(bool compact) const;
  static bool compact_for(int visible_height) { return visible_height < COMPACT_BELOW; }

  // Reads the lore file; a missing or damaged file leaves the lore empty
  // with one warning. Later entries of an id replace earlier ones.
  void load_lore();
  const std::map<std::string, LoreEntry>& lore() const { return _lore; }
  // The selected race's lore as rich text; "" without an entry.
  std::string lore_text() const;

  // Confirm: the choice goes into the hero holder.
  void confirm(GameSession& session) const;

 private:
  std::vector<std::shared_ptr<const LPCRace>> _races;
  std::vector<std::shared_ptr<const LPCClass>> _classes;
  size_t _race = 0, _class = 0;
  std::string _sex = "male";
  std::map<std::string, LoreEntry> _lore;
};

}  // namespace client
