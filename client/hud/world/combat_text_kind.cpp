/*
 * Sorts a combat text into a kind by its wording alone, testing the more specific patterns first.
 */
#include "client/hud/world/combat_text_kind.h"

#include "engine/core/text.h"

namespace client {

bool CombatTextKind::is_whole_number(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // Catches a lone sign as well as an empty text.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The order decides the overlaps: "+25!" is "crit" because the exclamation mark is tested before
// the plus, and "+25" is "heal" although it is also a whole number. "-7" falls through to "dmg".
std::string CombatTextKind::infer(std::string_view text) {
  if (text == "Errou!") return "status";
  if (engine::ends_with(text, "!") && is_whole_number(text.substr(0, text.size() - 1))) return "crit";
  if (engine::starts_with(text, "+")) return engine::ends_with(text, "MP") ? "mana" : "heal";
  if (is_whole_number(text)) return "dmg";
  return "status";
}

}  // namespace client
