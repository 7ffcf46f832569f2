/*
 * Turns a spawn record into a Drop and answers questions about it: label text, label visibility,
 * blink opacity and refusal text. The record gives durations, which drop_of turns into deadlines
 * on the caller's clock, so later calls must pass times from that same clock. RequestGate keeps
 * the one state that lasts between calls, the time of the last granted request per drop id.
 */
#include "client/world/actors/ground_drops_model.h"

#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client::ground_drops {

std::optional<Drop> drop_of(const engine::Dict& r, int64_t now, engine::Vector2 offset) {
  Drop d;
  d.id = engine::get_id_str(r, "dropId");
  if (d.id.empty()) return std::nullopt;
  d.item = engine::get_dict(r, "item");
  d.name = engine::get_str(d.item, "name", "?");
  d.quantity = engine::get_int(d.item, "quantity", 1);
  d.rarity = engine::get_str(d.item, "rarity", "common");
  d.owner = engine::get_str(r, "ownerName");
  d.pos = engine::Vector2{float(engine::get_float(r, "x")), float(engine::get_float(r, "y"))} + offset;
  const int64_t expires = engine::get_int64(r, "expiresInMs", 0), prot = engine::get_int64(r, "protectedMs", 0);
  // A duration of zero or less leaves the deadline at 0, which blink reads as no expiry.
  if (expires > 0) d.expires_at = now + expires;
  if (prot > 0) d.protected_until = now + prot;
  return d;
}

std::string label_text(const Drop& d, int64_t now) {
  std::string text = d.name;
  if (d.quantity > 1) text += engine::format(" x%d", {d.quantity});
  if (d.protected_until > now) {
    // With 2001 ms left this gives 3, with 1 ms left 1, so the countdown never shows 0.
    const int64_t secs = (d.protected_until - now + 999) / 1000;  // whole seconds, rounded up
    text += engine::format("\n[%s (%ds)]", {d.owner.empty() ? std::string("Dono") : d.owner, secs});
  }
  return text;
}

bool label_visible(const Drop& d, engine::Vector2 pointer, engine::Vector2 player) {
  return pointer.distance_to(d.pos) <= LABEL_POINTER_PX || player.distance_to(d.pos) <= LABEL_PLAYER_PX;
}

float blink(const Drop& d, int64_t now) {
  if (d.expires_at <= 0 || d.expires_at - now >= BLINK_MS) return 1.0f;
  return (now / 250) % 2 == 0 ? 1.0f : 0.55f;
}

std::string_view refusal_notice(std::string_view reason) {
  if (reason == "inventory_full") return "Inventário cheio.";
  if (reason == "too_far") return "Chegue mais perto do item.";
  if (reason == "protected" || reason == "not_owner") return "Este item pertence temporariamente a outro jogador.";
  return {};
}

bool RequestGate::allow(const std::string& id, int64_t now) {
  auto it = _last.find(id);
  // A refusal leaves the stored time alone: granted at 0, refused at 899, granted again at 900.
  if (it != _last.end() && now - it->second < RETRY_MS) return false;
  _last[id] = now;
  return true;
}

}  // namespace client::ground_drops
