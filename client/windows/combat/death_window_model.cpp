/*
 * Holds what is known of a death, from the message that reports it to the respawn that ends it. A
 * death fills the texts, the earliest respawn time and the MODAL state; waiting turns MODAL into
 * WAITING, and both count as open. Button texts and the grey are worked out from the stored times
 * at each call, so every now_ms must come from the same clock and the caller has to ask again as
 * time passes. A refusal moves that time, sets a message or closes the window.
 */
#include "client/windows/combat/death_window_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "client/hud/hud_format.h"
#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {

// Separators are dropped at the start, folded into one blank in a run and trimmed at the end:
// "__vale__sombrio_" gives "Vale Sombrio".
std::string DeathWindowModel::village_name(std::string_view raw) {
  std::string out;
  bool word_start = true;
  bool prev_lower = false;
  for (char ch : raw) {
    // The character functions need an unsigned char's value: a negative char would be undefined
    // behaviour.
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '_' || ch == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      word_start = true;
      prev_lower = false;
      continue;
    }
    // A capital after a small letter starts a new word ("valeSombrio").
    if (prev_lower && std::isupper(c)) {
      out += ' ';
      word_start = true;
    }
    out += static_cast<char>(word_start ? std::toupper(c) : std::tolower(c));
    // Looks at the raw letter, not the written one, so "VALE" stays one word and becomes "Vale".
    prev_lower = std::islower(c) != 0;
    word_start = false;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

engine::Dict DeathWindowModel::respawn_request() { return engine::Dict{{"type", "respawn"}, {"mode", "village"}}; }

void DeathWindowModel::on_died(const engine::Dict& msg, int64_t now_ms) {
  const std::string killer = engine::get_str(msg, "killer");
  _cause = killer.empty() ? "Você foi derrotado." : engine::format("Você foi derrotado por %s.", {killer});
  std::string penalty;
  const int64_t xp = engine::get_int64(msg, "xpLost");
  const int64_t gold = engine::get_int64(msg, "goldLost");
  if (xp > 0) penalty = engine::format("Você perdeu %d de experiência.", {xp});
  if (gold > 0) penalty += (penalty.empty() ? "" : "\n") + engine::format("Você perdeu %s.", {HudFormat::coins(gold)});
  _penalty = penalty.empty() ? "Nenhuma penalidade." : penalty;
  // Cleared first, so a death that offers no village does not show the previous one's. With
  // several village options the last wins.
  _village.clear();
  for (const engine::Dict& opt : engine::array_ref(msg, "options")) {
    if (opt.is_object() && engine::get_str(opt, "mode") == "village") _village = engine::get_str(opt, "village");
  }
  _allowed_at_ms = now_ms + engine::get_int64(msg, "respawnDelayMs", DEFAULT_DELAY_MS);
  _message.clear();
  _shown_at_ms = now_ms;
  _state = State::MODAL;
}

void DeathWindowModel::wait() {
  if (_state == State::MODAL) _state = State::WAITING;
}

DeathWindowModel::Buttons DeathWindowModel::buttons(int64_t now_ms) const {
  const int64_t left = _allowed_at_ms - now_ms;
  if (left > 0) {
    // Rounds up: 2001 ms left shows 3s and 1 ms still shows 1s, so the count does not reach 0
    // while the button is disabled.
    const std::string t = engine::format("Ressuscitar em %ds", {(left + 999) / 1000});
    return {t, t, false};
  }
  std::string respawn = "Ressuscitar na estátua";
  if (!_village.empty()) respawn += "\n" + engine::format("(vila %s)", {village_name(_village)});
  return {respawn, "Ressuscitar na estátua", true};
}

double DeathWindowModel::grey(int64_t now_ms) const {
  if (_state != State::MODAL) return 0;
  // 400 ms after the death gives 400 / 800 = 0.5; the clamp holds 1 once the fade is over.
  return std::clamp((now_ms - _shown_at_ms) / (GREY_FADE_S * 1000.0), 0.0, 1.0);
}

bool DeathWindowModel::on_error(const engine::Dict& msg, int64_t now_ms) {
  const std::string reason = engine::get_str(msg, "reason");
  if (reason == "too_soon") {
    _allowed_at_ms = now_ms + engine::get_int64(msg, "remainingMs", DEFAULT_TOO_SOON_MS);
    return false;
  }
  if (reason == "not_dead") {
    close();
    return true;
  }
  _message = REFUSED;
  return false;
}

DeathWindowModel::Respawned DeathWindowModel::on_respawn(const engine::Dict& msg, bool inside_interior,
                                                         engine::Vector2 hero_at) {
  // Closing comes before the message is looked at, so an empty one closes the window too.
  close();
  Respawned out;
  if (!msg.is_object() || msg.empty()) return out;  // a reconnection while dead
  if (engine::get_str(msg, "mode") == "revive") {
    // The floor of 1 keeps a zero maxHp from dividing by zero; 45 of 60 gives 75.
    const double max_hp = std::max<double>(1.0, engine::get_float(msg, "maxHp", 1.0));
    const auto pct = static_cast<int64_t>(std::llround(100.0 * engine::get_float(msg, "hp") / max_hp));
    std::string text = engine::format("Você foi ressuscitado por %s (vida %d%%)",
                                      {engine::text::escape_bbcode(engine::get_str(msg, "by", "um aliado")), pct});
    if (engine::get_float(msg, "xpRestored") > 0 || engine::get_float(msg, "goldRestored") > 0)
      text += " — XP e ouro devolvidos";
    out.notice = Notice{text, Palette::HP_YELLOW, true};
    return out;
  }
  // A missing coordinate keeps the hero's present one.
  if (!inside_interior)
    out.move_to = engine::Vector2(static_cast<float>(engine::get_float(msg, "x", hero_at.x)),
                                  static_cast<float>(engine::get_float(msg, "y", hero_at.y)));
  const std::string village = engine::get_str(msg, "village");
  if (!village.empty())
    out.notice = Notice{engine::format("Você ressuscitou em %s.", {engine::text::escape_bbcode(village_name(village))}),
                        Palette::TEXT, false};
  return out;
}

}  // namespace client
