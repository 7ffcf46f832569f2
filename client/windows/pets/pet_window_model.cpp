/*
 * Turns a PetRecord into the strings and skill cards the pet window shows, putting a fallback
 * wherever a field is empty. Nothing is stored between calls. The cards take their mode through
 * mode_of, so a record without one is treated as automatic. For typed names, clip_name applies the
 * upper length limit and rename trims and applies the lower one, both counting code points instead
 * of bytes.
 */
#include "client/windows/pets/pet_window_model.h"

#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/utf8.h"

namespace client {

std::string PetWindowModel::name_text(const PetRecord& p) { return p.name.empty() ? "-" : p.name; }

std::string PetWindowModel::head_line(const PetRecord& p) {
  return engine::format("%s  •  Nível %d", {p.species_name, p.level});
}

std::string PetWindowModel::faint_line(const PetRecord& p) {
  return "Desmaiado: volta em " + faint_clock(p.fainted_remaining_ms);
}

std::string PetWindowModel::percent_text(int value) { return engine::format("%d%%", {value}); }

std::string PetWindowModel::species_of(const PetRecord& p) {
  return p.species_id.empty() ? std::string(DEFAULT_SPECIES) : p.species_id;
}

// The view points into the record's own string unless the literal is used, so the record must
// outlive the result.
std::string_view PetWindowModel::stance_of(const PetRecord& p) {
  return p.stance.empty() ? std::string_view("follow") : std::string_view(p.stance);
}

std::string_view PetWindowModel::mode_of(const PetRecord& p) {
  return p.skill_mode.empty() ? std::string_view("auto") : std::string_view(p.skill_mode);
}

std::vector<PetSkillCard> PetWindowModel::cards(const PetRecord& p) {
  const bool manual = mode_of(p) == "manual";
  // The result has SKILL_SLOTS cards whatever the record holds: missing skills leave empty cards,
  // and skills past the third are ignored.
  std::vector<PetSkillCard> out(SKILL_SLOTS);
  for (int i = 0; i < SKILL_SLOTS; ++i) {
    PetSkillCard& c = out[size_t(i)];
    if (size_t(i) >= p.skills.size()) {
      c.name = "Slot Vazio";
      c.name_color = Palette::TEXT_FAINT;
      continue;
    }
    const PetSkillRecord& s = p.skills[size_t(i)];
    c.empty = false;
    c.unlocked = s.unlocked;
    c.skill_id = s.id;
    c.name = s.name.empty() ? "?" : s.name;
    c.selected_style = s.unlocked && manual;
    c.hand_cursor = s.unlocked && manual;
    c.name_color = s.unlocked ? Palette::GOLD_BRIGHT : Palette::TEXT_DIM;
    if (s.unlocked) {
      // std::round takes halves away from zero, so 2500 ms becomes 2.5 and shows as 3s.
      c.detail = engine::format("SP %d  •  %.0fs", {s.sp, std::round(s.cooldown_ms / 1000.0)});
      c.detail_color = Palette::TEXT;
    } else {
      // An unlock level of zero or less is shown as 1.
      c.detail = engine::format("🔒 Nível %d", {s.unlock_level > 0 ? s.unlock_level : 1});
      c.detail_color = Palette::HP_YELLOW;
    }
  }
  return out;
}

std::string PetWindowModel::clip_name(std::string_view typed) {
  std::u32string cps = engine::utf8_decode(typed);
  if (cps.size() > size_t(MAX_NAME_CHARS)) cps.resize(size_t(MAX_NAME_CHARS));
  return engine::utf8_encode(cps);
}

std::optional<std::string> PetWindowModel::rename(std::string_view typed) {
  std::u32string cps = engine::utf8_decode(typed);
  auto space = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0; };
  size_t a = 0, b = cps.size();
  while (a < b && space(cps[a])) ++a;
  while (b > a && space(cps[b - 1])) --b;
  // Both loops stop where a meets b, so the unsigned difference cannot wrap; blank input gives 0
  // and is refused.
  if (b - a < size_t(MIN_NAME_CHARS)) return std::nullopt;
  return engine::utf8_encode(std::u32string_view(cps).substr(a, b - a));
}

}  // namespace client
