#pragma once
// The touch pet screen's rules without widgets: the pet-name rule and the
// rename field's verdict, the fainted clock and notice, skill cooldown
// texts, the stable's free slots and context line, the width class, the
// food the bag holds for a pet, and the stance and mode choices shown
// before the server's list confirms them.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

// One pet as the screen reads it, with the server's defaults filled in.
struct PetShown {
  std::string id, name, species, species_name, stance, skill_mode;
  int level = 1, hunger = 0, loyalty = 0;
  int64_t hp = 0, max_hp = 1, sp = 0, max_sp = 1, xp = 0, xp_max = 1, fainted_ms = 0;
  bool fainted = false;
  static PetShown of(const engine::Dict& pet);
};

struct PetSkillShown {
  std::string id, name;
  bool unlocked = true;
  int sp = 0, unlock_level = 1;
  int64_t cooldown_ms = 0;
  static PetSkillShown of(const engine::Dict& skill);
};

// The stable's action bar for the selected pet.
struct StableBar {
  std::string text;
  bool store = false;   // "Guardar" shown
  bool summon = false;  // "Chamar" enabled
};

// A feed sent and not yet seen in a list.
struct PendingFeed {
  std::string pet_id, pet_name, item_name;
  int hunger_before = 0;
  bool fainted_before = false, revive = false;
};

struct RenameVerdict {
  std::string name;   // trimmed
  bool enabled = false;
  std::string error;  // empty when it passes, is unchanged or empty
};

// Stance and skill-mode choices laid over the server's pets until a list
// agrees, the pet leaves, or an error takes back the last one.
class PetOverrides {
 public:
  void set(const std::string& pet_id, const std::string& field, const std::string& value);
  // Drops what the list confirms (compared as text) and pets no longer listed.
  void reconcile(const engine::Dict& pets);
  // The last field set, taken back from the active pet.
  void take_back(const std::string& active_id);
  // The server's record with the choices laid over it.
  engine::Dict apply(const engine::Dict& pet) const;
  bool empty() const { return _by_pet.empty(); }

 private:
  std::map<std::string, std::map<std::string, std::string>> _by_pet;
  std::string _last_field;
};

class PetScreenModel {
 public:
  static constexpr int MAX_STABLE = 10, DEFAULT_STABLE = 6, SKILL_SLOTS = 3;
  static constexpr double LOAD_TIMEOUT_S = 8.0;
  static constexpr int64_t FAINT_DEFAULT_MS = 300000;
  static constexpr float WIDE_BP = 760, FOUR_COLUMNS_W = 600;
  static constexpr const char* FOOD_PREFIX = "pet_food_";
  static constexpr const char* REVIVE_PREFIX = "pet_revive_t";
  static constexpr const char* STABLE_SLOT_PREFIX = "pet_stable_slot";

  static constexpr const char* TAB_ACTIVE = "Pet ativo";
  static constexpr const char* TAB_STABLE = "Estábulo";
  static constexpr const char* NAME_ERROR = "3 a 16 caracteres, sem espaço, ' ou - nas pontas.";
  static constexpr const char* NAME_PLACEHOLDER = "3 a 16 letras ou números";
  static constexpr const char* RENAME_TITLE = "Novo nome do pet";
  static constexpr const char* ERROR_DEFAULT = "Não foi possível.";
  static constexpr const char* FREE_SLOT = "Vaga livre";
  static constexpr const char* EXTRA_SLOT = "Usar vaga extra";
  static constexpr const char* EXTRA_SLOT_MISSING = "Usar vaga extra · precisa de Vaga de Estábulo";
  static constexpr const char* NO_FOOD = "Sem ração na mochila";

  // 3 to 16 code points, no space, apostrophe or hyphen at either end.
  static bool name_ok(std::string_view name);
  static RenameVerdict judge_rename(std::string_view typed, std::string_view current);

  // "%d:%02d" of the whole seconds left.
  static std::string clock_text(int64_t ms);
  static std::string fainted_notice(const engine::Dict& payload);
  static std::string recalled_notice(const engine::Dict& payload);
  static std::string error_notice(const engine::Dict& payload);
  // Seconds to a tenth, without a trailing ".0".
  static std::string cooldown_text(int64_t ms);
  static std::string skill_line(int sp, int64_t cooldown_ms);

  static int free_slots(int stable_size, int pets) { return pets < stable_size ? stable_size - pets : 0; }
  static bool offers_extra_slot(int stable_size) { return stable_size < MAX_STABLE; }
  static std::string stable_context(int pets, int stable_size);
  static int width_class(float width);
  static int stance_columns(float width) { return width >= FOUR_COLUMNS_W ? 4 : 2; }

  // The bag's pet food, revive items only for a fainted pet.
  static std::vector<engine::Dict> usable_foods(const engine::Dict& bag, bool fainted);
  static int64_t food_total(const std::vector<engine::Dict>& foods);
  static std::string feed_label(int64_t total);

  static StableBar stable_bar(const PetShown& pet, bool active);
  // "%s comeu %s." when the list shows the feed took; empty otherwise.
  static std::string feed_notice(const PendingFeed& feed, const engine::Dict& pets);
};

}  // namespace client
