/*
 * Turns the state of the game services into signals and plain records for the screens, and sends
 * item requests the other way. HudPresenter keeps one target that has two sources, the world's
 * target face and a choice made here; _from_feed remembers which one owns it and decides who may
 * update or clear it. InventoryPresenter keeps no item data: it reads the services on demand and
 * reshapes the equipped list by slot. Each start() connects once to the services present at that
 * moment, so they have to be registered before it runs.
 */
#include "client/ui/shared/presenters/hud_presenters.h"

#include <cinttypes>
#include <cstdio>

#include "client/hud/hud_manager.h"
#include "client/mail/mail_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/bag_count.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/faces/party_face.h"
#include "client/faces/pet_face.h"
#include "client/faces/world_target_face.h"
#include "client/ui/shared/presenters/world_views.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

using engine::services::get;

// ---- HudPresenter

void HudPresenter::_set_target(engine::Dict record) {
  _target = std::move(record);
  target_changed.emit(_target);
}

// Empty fields mean the world has no target. They clear the target only if it came from the world;
// any other fields replace the current target, even one chosen here.
void HudPresenter::_follow_feed(const engine::Dict& fields) {
  if (fields.empty()) {
    // The world let its target go; an ally chosen here stays.
    if (_from_feed) clear_target();
    return;
  }
  _from_feed = true;
  _set_target(fields);
}

// Ownership passes to this side before the signal goes out, so the world's later hp changes or an
// empty feed do not touch this target. Hp values left at their default of -1 are stored as they
// are.
void HudPresenter::select_entity(const std::string& id, const std::string& name, int level,
                                 const std::string& kind, int hp, int max_hp) {
  _from_feed = false;
  _set_target(engine::Dict{{"id", id},
                           {"name", name},
                           {"level", level},
                           {"kind", kind},
                           {"rank", ""},
                           {"elite", false},
                           {"hp", hp},
                           {"max_hp", max_hp}});
}

// The flag is reset even when there is no target, but the signal is emitted only if there was one,
// so repeated calls stay silent.
void HudPresenter::clear_target() {
  _from_feed = false;
  if (_target.empty()) return;
  _target = engine::Dict::object();
  target_changed.emit(_target);
}

// Changes the record in place and emits only target_hp_changed, so a listener of target_changed is
// not told. An update for another id is dropped, which keeps a late one from landing on the new
// target.
void HudPresenter::update_hp(const std::string& id, int hp, int max_hp) {
  if (_target.empty() || engine::get_str(_target, "id") != id) return;
  _target["hp"] = hp;
  _target["max_hp"] = max_hp;
  target_hp_changed.emit(hp, max_hp);
}

void HudPresenter::release_target() {
  // Read before clear_target(), which resets the flag. With the flag already down, empty fields
  // coming back from the face find nothing to clear in _follow_feed. target_released is emitted
  // even when no target was set.
  const bool world_target = _from_feed;
  clear_target();
  if (auto* world = world_target ? get<WorldTargetFace>() : nullptr) world->release_target();
  target_released.emit();
}

void HudPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* world = get<WorldTargetFace>()) {
    world->fields_changed.connect(this, [this](const engine::Dict& fields) { _follow_feed(fields); });
    world->hp_changed.connect(this, [this, world](const int& hp, const int& max) {
      // The face goes on reporting its own target while one chosen here is shown; the flag keeps
      // those numbers out, even if both ids are equal.
      if (_from_feed) update_hp(engine::get_str(world->target_fields(), "id"), hp, max);
    });
    // Picks up a target the world set before start(), for which no change signal would come.
    _follow_feed(world->target_fields());
  }
  if (auto* auth = get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const engine::Dict& bag) {
      // Stored before the emit, so a handler reading bag_used sees the same number it was passed.
      bag_used = bag_slots_used(bag, BAG_CAPACITY);
      bag_changed.emit(bag_used, BAG_CAPACITY);
    });
  }
  if (auto* mail = get<MailManager>()) mail->changed.connect(this, [this] { mail_changed.emit(mail_unread()); });
}

int HudPresenter::mail_unread() const {
  auto* mail = get<MailManager>();
  return mail ? mail->unread_total : 0;
}

int HudPresenter::ping_ms() const {
  auto* net = get<NetworkClient>();
  if (!net || net->rtt_ms < 0) return -1;
  // A link gone silent (two heartbeats unanswered) or down measures nothing:
  // the last round trip would read as a live one.
  if (net->missed_pongs >= 2 || !net->is_connected_to_server()) return -1;
  return static_cast<int>(net->rtt_ms);
}

int HudPresenter::net_quality() const {
  auto* net = get<NetworkClient>();
  return net ? net->quality() : -1;
}

// Builds fresh records on each call, so a caller may change them without touching active_quests.
// Without HUDManager the array is empty.
engine::Dict HudPresenter::quests() const {
  engine::Dict out = engine::Dict::array();
  auto* hud = get<HUDManager>();
  if (!hud) return out;
  for (const auto& q : hud->active_quests) {
    out.push_back(engine::Dict{{"id", q.id},
                               {"title", q.title},
                               {"objective", q.objective},
                               {"progress", q.progress},
                               {"current", q.current},
                               {"max", q.max},
                               {"status", q.status}});
  }
  return out;
}

PartyFace* HudPresenter::party() const { return get<PartyFace>(); }
PetFace* HudPresenter::pet_controller() const { return get<PetFace>(); }

// ---- InventoryPresenter

const std::array<const char*, 21> InventoryPresenter::SLOTS = {
    "helmet", "earring", "amulet", "shoulders", "cape",         "chest",        "gloves",
    "ring_left", "eyewear", "wings", "legs",   "boots",        "ring_right",   "shield",
    "quiver", "weapon",  "offhand", "tool_pickaxe", "tool_hatchet", "tool_sickle", "tool_rod"};

engine::Dict InventoryPresenter::items() const {
  auto* auth = get<AuthManager>();
  return auth ? auth->get_inventory() : engine::Dict::array();
}

// Takes the first non-empty of three keys as the slot. A plain "ring" goes to ring_left if that is
// free, else to ring_right: two plain rings A and B give ring_left A and ring_right B, and a third
// would replace B. In general a later item replaces an earlier one in the same slot, so the order
// of the list matters.
engine::Dict InventoryPresenter::by_slot(const engine::Dict& equipped_list) {
  engine::Dict out = engine::Dict::object();
  if (!equipped_list.is_array()) return out;
  for (const auto& item : equipped_list) {
    if (!item.is_object()) continue;
    std::string slot = engine::get_str(item, "equipSlotStr");
    if (slot.empty()) slot = engine::get_str(item, "equipSlot");
    if (slot.empty()) slot = engine::get_str(item, "equip_slot");
    if (slot == "ring") slot = out.contains("ring_left") ? "ring_right" : "ring_left";
    out[slot] = item;
  }
  return out;
}

engine::Dict InventoryPresenter::equipped() const {
  auto* auth = get<AuthManager>();
  return by_slot(auth ? auth->get_equipped() : engine::Dict::array());
}

int64_t InventoryPresenter::gold() const {
  auto* hud = get<HUDManager>();
  return hud ? hud->gold : 0;
}

int InventoryPresenter::level() const {
  auto* hud = get<HUDManager>();
  return hud ? hud->player_level : 1;
}

void InventoryPresenter::equip(const std::string& item_id, const std::string& slot) {
  if (auto* auth = get<AuthManager>()) auth->equip_item(item_id, slot);
}

void InventoryPresenter::unequip(const std::string& slot) {
  if (auto* auth = get<AuthManager>()) auth->unequip_item(slot);
}

void InventoryPresenter::use(const std::string& item_id) {
  if (auto* auth = get<AuthManager>()) auth->use_item(item_id);
}

void InventoryPresenter::link(const std::string& item_id) {
  if (auto* hud = get<HUDManager>()) hud->chat_link_requested.emit(item_id);
}

std::string InventoryPresenter::make_discard_id() {
  // The longest id is "d", 16 digits for the 64-bit time, 8 for the random number and the closing
  // zero: 26 bytes, well within the buffer.
  char buf[48];
  std::snprintf(buf, sizeof buf, "d%" PRIx64 "%" PRIx32, static_cast<uint64_t>(engine::clock().ticks_usec()),
                engine::global_rng().randi());
  return buf;
}

// A caller that passes its own request_id can repeat a request under the same id; an empty one
// gets a new id per call. The id used is returned even when there is no client to send it.
std::string InventoryPresenter::discard(const std::string& item_id, int qty, const std::string& request_id) {
  const std::string id = request_id.empty() ? make_discard_id() : request_id;
  if (auto* net = get<NetworkClient>()) net->send_item_discard(item_id, qty, id);
  return id;
}

std::string InventoryPresenter::discard_reason_text(std::string_view reason) {
  if (reason.empty()) return "";
  if (reason == "no_character") return "Escolha um herói antes de descartar.";
  if (reason == "not_found") return "Esse item não está mais na mochila.";
  if (reason == "equipped") return "Tire o item do corpo antes de descartar.";
  if (reason == "bad_quantity") return "Quantidade inválida.";
  if (reason == "duplicate") return "Esse descarte já foi feito.";
  if (reason == "server_error") return "Não deu para descartar agora. Tente de novo.";
  // A reason not listed above still gets a general text, so only an empty reason yields an empty
  // string.
  return "Não foi possível descartar.";
}

// The bar is fetched on each call and may be null, in which case nothing can be assigned. An item
// qualifies when the bar gives it a non-empty kind.
bool InventoryPresenter::can_quick(const engine::Dict& item) const {
  auto* bar = _host.actions_presenter().quick_bar_view();
  return bar && !bar->quick_kind(item).empty();
}

bool InventoryPresenter::assign_quick(int slot, const engine::Dict& item) {
  auto* bar = _host.actions_presenter().quick_bar_view();
  return bar && bar->assign(slot, item);
}

void InventoryPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* auth = get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const engine::Dict& bag) { inventory_changed.emit(bag); });
    // Passed through by_slot, so listeners get the same shape as from equipped().
    auth->equip_updated.connect(this, [this](const engine::Dict& list) { equipped_changed.emit(by_slot(list)); });
  }
  if (auto* hud = get<HUDManager>()) hud->gold_changed.connect(this, [this](int64_t g) { gold_changed.emit(g); });
  if (auto* net = get<NetworkClient>()) {
    net->item_discard_result.connect(this, [this](const engine::Dict& d) {
      // Missing fields read as a failure with quantity 0, so an incomplete answer is not taken for
      // a successful discard.
      discard_result.emit(engine::get_bool(d, "ok", false), engine::get_str(d, "reason"),
                          engine::get_id_str(d, "itemId"), engine::get_int(d, "qty", 0));
    });
  }
}

}  // namespace client
