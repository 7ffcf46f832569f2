/*
 * Judges a hero name by its trimmed form, words the message for it, and works out how far the
 * screen must rise above the keyboard, all without state.
 */
#include "client/ui/mobile/entry/criar_heroi/name_rules.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "engine/core/format.h"

namespace client {

std::string NameRules::trimmed(std::string_view name) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const size_t a = name.find_first_not_of(blanks);
  if (a == std::string_view::npos) return {};
  // Both positions are inclusive, hence the + 1: "  Ana " starts at 2 and ends at 4, giving 3
  // characters.
  return std::string(name.substr(a, name.find_last_not_of(blanks) - a + 1));
}

bool NameRules::valid(std::string_view name) { return EntryPresenter::name_ok(trimmed(name)); }

std::string NameRules::message(Moment when, std::string_view name) {
  const std::string t = trimmed(name);
  if (EntryPresenter::name_ok(t)) return {};
  if (t.empty()) {
    // An emptied field is not scolded while typing; the same empty name gets the longer message on
    // submit.
    if (when == Moment::TYPING) return {};
    return engine::format("Digite um nome: 3 a %d letras ou números, sem símbolos.", {MAX_CHARS});
  }
  return engine::format("3 a %d letras ou números, sem símbolos.", {MAX_CHARS});
}

float NameRules::root_lift(int keyboard_px, int bp_k, float field_bottom, float root_h) {
  if (keyboard_px <= 0) return 0;
  // Turns pixels into the root's units, with the divisor kept at 1 or more. With 600 px and bp_k 2
  // the keyboard takes 300; in a root 400 high, a field ending at 150 rises 50 plus SPACE_2.
  const float k = float(keyboard_px) / float(std::max(1, bp_k));
  return std::max(0.0f, field_bottom + float(UITokens::SPACE_2) - (root_h - k));
}

}  // namespace client
