#pragma once
// The kind of a floating combat text read from its wording, for the mobile
// combat text when the caller named none.
#include <string>
#include <string_view>

namespace client {

class CombatTextKind {
 public:
  // "status" for "Errou!", "crit" for "123!", "mana"/"heal" for "+…",
  // "dmg" for a whole number, else "status".
  static std::string infer(std::string_view text);
  static bool is_whole_number(std::string_view text);
};

}  // namespace client
