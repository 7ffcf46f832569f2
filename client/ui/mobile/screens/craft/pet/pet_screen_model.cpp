/*
 * Turns raw pet, skill, bag and message dictionaries into the values and Portuguese texts that the
 * pet screen shows, and holds the choices that are laid over the data before the game confirms
 * them. PetOverrides is the only stateful part: set records a choice, apply lays it over a copy of
 * the pet, and reconcile or take_back removes it. PetShown and PetSkillShown read loosely shaped
 * entries, with fallbacks for alternative keys. The PetScreenModel functions keep no state and
 * derive notices, labels and rules from their arguments.
 */
#include "client/ui/mobile/screens/craft/pet/pet_screen_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

// A second choice for the same field replaces the first, so one value per field waits for
// confirmation. The field name is also kept, for take_back.
void PetOverrides::set(const std::string& pet_id, const std::string& field, const std::string& value) {
  _by_pet[pet_id][field] = value;
  _last_field = field;
}

// Drops each override that the new list already agrees with; one that still differs stays, so an
// older list can't make the shown choice flicker back. Overrides of a pet absent from the list go
// too, and a value that isn't an array counts as listing no pets, which clears them all.
void PetOverrides::reconcile(const Dict& pets) {
  for (auto it = _by_pet.begin(); it != _by_pet.end();) {
    const Dict* listed = nullptr;
    if (pets.is_array())
      for (const Dict& p : pets)
        if (p.is_object() && engine::get_str(p, "id") == it->first) listed = &p;
    auto& fields = it->second;
    for (auto f = fields.begin(); f != fields.end();) {
      // erase returns the next iterator, so the loop advances by hand only when it keeps the
      // entry.
      if (!listed || engine::get_str(*listed, f->first) == f->second)
        f = fields.erase(f);
      else
        ++f;
    }
    it = fields.empty() ? _by_pet.erase(it) : std::next(it);
  }
}

// Undoes only the most recently set field of this pet; its other choices stay until reconcile. A
// repeated call without a new set finds nothing more to erase.
void PetOverrides::take_back(const std::string& active_id) {
  auto it = _by_pet.find(active_id);
  if (it == _by_pet.end()) return;
  it->second.erase(_last_field);
  if (it->second.empty()) _by_pet.erase(it);
}

Dict PetOverrides::apply(const Dict& pet) const {
  Dict out = pet;
  auto it = _by_pet.find(engine::get_str(pet, "id"));
  if (it != _by_pet.end())
    for (const auto& [field, value] : it->second) out[field] = value;
  return out;
}

PetShown PetShown::of(const Dict& p) {
  PetShown s;
  s.id = engine::get_str(p, "id");
  s.name = engine::get_str(p, "name");
  s.species = engine::get_str(p, "speciesId");
  if (s.species.empty()) s.species = engine::get_str(p, "species");
  s.species_name = engine::get_str(p, "speciesName");
  s.level = engine::get_int(p, "level", 1);
  s.hp = engine::get_int64(p, "hp");
  // The maximums are held at 1 or more, so a fill ratio such as hp / max_hp can't divide by zero.
  s.max_hp = std::max<int64_t>(1, engine::get_int64(p, "maxHp", 1));
  s.sp = engine::get_int64(p, "sp");
  s.max_sp = std::max<int64_t>(1, engine::get_int64(p, "maxSp", 1));
  s.xp = engine::get_int64(p, "xp");
  s.xp_max = std::max<int64_t>(
      1, p.contains("xpToNext") ? engine::get_int64(p, "xpToNext") : engine::get_int64(p, "xpMax", 1));
  s.hunger = engine::get_int(p, "hunger");
  s.loyalty = engine::get_int(p, "loyalty");
  s.stance = engine::get_str(p, "stance", "follow");
  s.skill_mode = engine::get_str(p, "skillMode", "auto");
  const auto f = p.find("fainted");
  s.fainted = f != p.end() && f->is_boolean() && f->get<bool>();
  // Milliseconds win when both keys are present; otherwise seconds are scaled, so faintedSecs 90
  // gives 90000.
  s.fainted_ms = p.contains("faintedRemainingMs") ? engine::get_int64(p, "faintedRemainingMs")
                                                   : engine::get_int64(p, "faintedSecs") * 1000;
  return s;
}

PetSkillShown PetSkillShown::of(const Dict& k) {
  PetSkillShown s;
  s.id = engine::get_str(k, "id");
  s.name = engine::get_str(k, "name", "?");
  const auto u = k.find("unlocked");
  // Only an explicit boolean false locks a skill; a missing or non-boolean value leaves it
  // unlocked.
  s.unlocked = u == k.end() || !u->is_boolean() || u->get<bool>();
  s.sp = k.contains("sp") ? engine::get_int(k, "sp") : engine::get_int(k, "spCost");
  s.cooldown_ms = engine::get_int64(k, "cooldownMs");
  s.unlock_level = k.contains("unlockLevel") ? engine::get_int(k, "unlockLevel") : engine::get_int(k, "level", 1);
  return s;
}

// The active test comes first, so an active pet that has fainted still gets the "com você" text.
// Only the last case sets the final flag.
StableBar PetScreenModel::stable_bar(const PetShown& pet, bool active) {
  const std::string name = pet.name.empty() ? "?" : pet.name;
  if (active) return {name + " já está com você", true, false};
  if (pet.fainted) return {name + " está desmaiado", false, false};
  return {"Chamar " + name + " (guarda o ativo)", false, true};
}

// Judges a feeding by comparing the new list with the state saved in the pending feed: hunger
// going from 40 to 65 counts as eaten, and so does a revive item after which the pet is no longer
// fainted. An empty string means no proof yet, or that the pet isn't listed.
std::string PetScreenModel::feed_notice(const PendingFeed& feed, const Dict& pets) {
  if (!pets.is_array()) return {};
  for (const Dict& p : pets) {
    if (!p.is_object() || engine::get_str(p, "id") != feed.pet_id) continue;
    const PetShown now = PetShown::of(p);
    const bool took = now.hunger > feed.hunger_before || (feed.revive && feed.fainted_before && !now.fainted);
    return took ? feed.pet_name + " comeu " + feed.item_name + "." : std::string();
  }
  return {};
}

static bool bad_end(char32_t c) { return c == U' ' || c == U'\'' || c == U'-'; }

bool PetScreenModel::name_ok(std::string_view name) {
  // Length is counted in code points, not bytes, so accented letters count once. The size check
  // must precede front() and back(), which are undefined on an empty string.
  const std::u32string cps = engine::utf8_decode(name);
  if (cps.size() < 3 || cps.size() > 16) return false;
  return !bad_end(cps.front()) && !bad_end(cps.back());
}

RenameVerdict PetScreenModel::judge_rename(std::string_view typed, std::string_view current) {
  RenameVerdict v;
  v.name = engine::trim(typed);
  const bool ok = name_ok(v.name);
  v.enabled = ok && v.name != current;
  // The error appears only for a non-empty invalid name that differs from the current one. An
  // empty field or the unchanged name just disables the button.
  if (!ok && !v.name.empty() && v.name != current) v.error = NAME_ERROR;
  return v;
}

// Whole seconds, rounded down and floored at zero: 125000 ms gives "2:05". Minutes don't roll over
// into hours, so 3600000 ms gives "60:00".
std::string PetScreenModel::clock_text(int64_t ms) {
  const int64_t secs = std::max<int64_t>(0, ms / 1000);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02d", static_cast<long long>(secs / 60), static_cast<int>(secs % 60));
  return buf;
}

std::string PetScreenModel::fainted_notice(const Dict& payload) {
  const int64_t ms = payload.contains("remainingMs") ? engine::get_int64(payload, "remainingMs") : FAINT_DEFAULT_MS;
  // Minutes are rounded down but shown as at least 1: 150000 ms reads 2 min, 30000 ms reads 1 min.
  return "Seu pet desmaiou. Volta em " + std::to_string(std::max<int64_t>(1, ms / 60000)) + " min.";
}

std::string PetScreenModel::recalled_notice(const Dict& payload) {
  // Any reason other than "owner_dead", including a missing one, is reported as a map change.
  const bool died = engine::get_str(payload, "reason") == "owner_dead";
  return std::string("Pet recolhido ao estábulo (") + (died ? "você morreu" : "mudança de mapa") + ").";
}

std::string PetScreenModel::error_notice(const Dict& payload) {
  const std::string reason = engine::get_str(payload, "reason");
  return reason.empty() ? ERROR_DEFAULT : reason;
}

std::string PetScreenModel::cooldown_text(int64_t ms) {
  // Rounds to tenths of a second, and a zero tenth is left out: 1500 gives "1.5", 2000 gives "2"
  // and 1250 rounds up to "1.3".
  const int64_t tenths = static_cast<int64_t>(std::llround(static_cast<double>(ms) / 100.0));
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "." + std::to_string(std::abs(tenths % 10));
  return out;
}

std::string PetScreenModel::skill_line(int sp, int64_t cooldown_ms) {
  return "SP " + std::to_string(sp) + " · recarga " + cooldown_text(cooldown_ms) + " s";
}

std::string PetScreenModel::stable_context(int pets, int stable_size) {
  return "Estábulo " + std::to_string(pets) + "/" + std::to_string(stable_size);
}

// Packs two breakpoint tests into one number from 0 to 3, so comparing it with the previous value
// shows whether either threshold was crossed.
int PetScreenModel::width_class(float width) {
  return (width >= WIDE_BP ? 2 : 0) + (width >= FOUR_COLUMNS_W ? 1 : 0);
}

std::vector<Dict> PetScreenModel::usable_foods(const Dict& bag, bool fainted) {
  std::vector<Dict> out;
  if (!bag.is_array()) return out;
  for (const Dict& item : bag) {
    if (!item.is_object()) continue;
    std::string t = engine::get_str(item, "templateId");
    if (t.empty()) t = engine::get_str(item, "id");
    // Revive items are offered only while the pet is fainted; ordinary food is offered in both
    // states.
    if (engine::starts_with(t, FOOD_PREFIX) || (fainted && engine::starts_with(t, REVIVE_PREFIX)))
      out.push_back(item);
  }
  return out;
}

int64_t PetScreenModel::food_total(const std::vector<Dict>& foods) {
  int64_t q = 0;
  // An entry without a quantity counts as one item, so a stack of 3 plus such an entry totals 4.
  for (const Dict& f : foods) q += engine::get_int64(f, "quantity", 1);
  return q;
}

std::string PetScreenModel::feed_label(int64_t total) {
  return total > 0 ? "Alimentar · Ração x" + std::to_string(total) : NO_FOOD;
}

}  // namespace client
