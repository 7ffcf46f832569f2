/*
 * Decides the colours and tap test of the target frame and keeps the request toast's state. Each
 * new list is compared with the remembered signature: a changed one ends the busy spell, an
 * unchanged one leaves it running. answer() starts that spell, and busy() measures it against the
 * engine clock, so no timer has to be stepped.
 */
#include "client/ui/mobile/hud/topo/target_toast_rules.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "engine/core/clock.h"

namespace client {

engine::Color TargetRules::kind_color(std::string_view kind) {
  if (kind == "hostile") return UITokens::NP_ENEMY;
  if (kind == "ally") return UITokens::NP_PARTY;
  if (kind == "player") return UITokens::NP_PLAYER;
  return UITokens::NP_NPC;
}

engine::Color TargetRules::ring_color(bool elite, std::string_view rank, std::string_view kind) {
  if (elite) return UITokens::NP_ELITE;
  if (rank == "boss") return UITokens::NP_BOSS;
  if (kind == "hostile") return UITokens::NP_ENEMY;
  return UITokens::BRONZE_500;
}

std::string TargetRules::level_text(int level) { return level > 0 ? "Nv " + std::to_string(level) : ""; }

bool TargetRules::inspect_tap(engine::Vector2 press, engine::Vector2 release) {
  const engine::Vector2 d = release - press;
  // Comparing squares avoids a root. With TAP_MOVE at 8 the limit is 64: a move of (5, 6) gives 61
  // and counts, (6, 6) gives 72 and does not.
  return d.x * d.x + d.y * d.y <= TAP_MOVE * TAP_MOVE;
}

std::string RequestToastModel::type_label(std::string_view kind, size_t pending) {
  std::string label = kind == "trade"    ? "TROCA"
                      : kind == "party"  ? "GRUPO"
                      : kind == "guild"  ? "GUILDA"
                      : kind == "friend" ? "AMIZADE"
                                         : "PEDIDO";
  // The count leaves out the request on show: three pending trades read "TROCA  +2 pedido".
  if (pending > 1) label += "  +" + std::to_string(pending - 1) + " pedido";
  return label;
}

float RequestToastModel::time_ratio(double left, double ttl) {
  // The floor of 0.01 keeps a zero or negative total from dividing by zero or flipping the sign. 5
  // left of 20 gives 0.25.
  return float(std::clamp(left / std::max(ttl, 0.01), 0.0, 1.0));
}

RequestToastModel::Update RequestToastModel::set_requests(const std::vector<SocialRequest>& list) {
  Update u;
  const bool was = _visible;
  _visible = !list.empty();
  if (_visible) {
    const SocialRequest& first = list.front();
    // Time left is kept out of the signature, so a refreshed countdown does not free the buttons
    // early. The list's length is in it, so a request added or removed behind the first does free
    // them.
    const std::string sig = first.kind + "|" + first.text + "|" + std::to_string(list.size());
    if (sig != _signature) {
      _signature = sig;
      _busy = false;
    }
    _label = type_label(first.kind, list.size());
    _text = first.text;
    _ratio = time_ratio(first.left, first.ttl);
  } else {
    _signature.clear();
    _busy = false;
  }
  u.visible = _visible;
  u.visibility_changed = was != _visible;
  u.fade_in = !was && _visible;
  return u;
}

bool RequestToastModel::answer() {
  if (busy()) return false;
  _busy = true;
  _busy_usec = engine::clock().ticks_usec();
  return true;
}

bool RequestToastModel::busy() const {
  // BUSY_RESET_S of 3.0 becomes 3,000,000 microseconds. _busy itself stays set after that; the
  // elapsed time alone makes this false.
  return _busy && engine::clock().ticks_usec() - _busy_usec < uint64_t(BUSY_RESET_S * 1e6);
}

}  // namespace client
