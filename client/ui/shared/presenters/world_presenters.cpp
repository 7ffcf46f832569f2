/*
 * Feeds the mobile world screens from the world overview, the quest and player views, the HUD and
 * the network client. Map calls go straight to the shared overview; the quest getters read the
 * quest face afresh each time. Requests for pets, dialogue, bestiary and rankings are sent as
 * messages, and the replies return on network signals that each start method sorts by type into
 * the presenter's own signals. Start methods connect once, at the first call, so the services must
 * be installed by then. Without a service, commands send nothing and getters return empty values.
 */
#include "client/ui/shared/presenters/world_presenters.h"

#include <cstdio>

#include "client/faces/quest_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/net/network_client.h"
#include "client/util/settings_store.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/presenters/world_views.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

using engine::services::get;

// ---- MapPresenter

engine::Dict MapPresenter::map(const std::string& id) const { return WorldOverview::get_map(id); }

engine::Dict MapPresenter::markers(const std::string& id) const { return WorldOverview::markers(id); }
engine::Dict MapPresenter::services() const { return WorldOverview::services(); }
engine::Dict MapPresenter::categories() const { return WorldOverview::categories(); }
std::string MapPresenter::category_label(const std::string& id) const { return WorldOverview::category_label(id); }
engine::Color MapPresenter::category_color(const std::string& id) const { return WorldOverview::category_color(id); }

bool MapPresenter::cat_enabled(const std::string& id) const { return WorldOverview::cat_enabled(id); }
// The switch is kept by the overview, not by this object, so a category turned off stays off for
// any other reader of the overview.
void MapPresenter::set_cat_enabled(const std::string& id, bool on) { WorldOverview::set_cat_enabled(id, on); }

// The category's label is handed over along with the query, so the overview has the displayed name
// of the service's kind at hand and not just its id.
bool MapPresenter::service_matches(const engine::Dict& service, std::string_view query) const {
  return WorldOverview::service_matches(service, query, category_label(engine::get_str(service, "kind")));
}

engine::Dict MapPresenter::party_positions() const { return WorldOverview::member_pos(); }

// Turns the raw member positions into tiles with a display name, keyed by user. Members on another
// map are left out, so the result may be smaller than party_positions().
engine::Dict MapPresenter::party_tiles() const {
  engine::Dict out = engine::Dict::object();
  const auto& names = WorldOverview::member_names();
  // Kept in a local for the whole loop: items() refers to the object it is called on, and a
  // temporary could be gone before the first step.
  const engine::Dict positions = party_positions();
  for (const auto& [user, pos] : positions.items()) {
    // A position without a map counts as the world map and is kept; one with "map" set to "cave",
    // say, is skipped.
    if (engine::get_str(pos, "map", "world") != "world") continue;
    const auto tile = WorldOverview::to_tile(
        {float(engine::get_float(pos, "x", 0.0)), float(engine::get_float(pos, "y", 0.0))});
    auto it = names.find(user);
    // Falls back to the user name when the overview has no character name for the member or has a
    // blank one, so a marker always gets the best label known.
    const std::string name = it != names.end() && !it->second.empty() ? it->second : user;
    out[user] = engine::Dict{{"tile", engine::Dict::array({tile.x, tile.y})}, {"name", name}};
  }
  return out;
}

engine::Vector2 MapPresenter::player_tile() const {
  auto* player = engine::services::get<PlayerView>();
  // Without a player view the answer is tile (0, 0), which looks like an ordinary tile to the
  // caller.
  return player ? WorldOverview::to_tile(player->position()) : engine::Vector2{0, 0};
}

int MapPresenter::map_pad() const { return WorldOverview::PAD; }

double MapPresenter::heading() const {
  auto* player = engine::services::get<PlayerView>();
  // Both velocity and direction are passed, and the overview works out the angle from them; 0
  // without a player.
  return player ? WorldOverview::heading(player->velocity(), player->direction()) : 0.0;
}

// ---- QuestsPresenter

engine::Dict QuestsPresenter::list() const {
  auto* q = get<QuestFace>();
  return q ? q->quests() : engine::Dict::array();
}
// Separates "no quests" from "not received yet": true once an update has arrived, even an empty
// one, or when the face already has quests from before start().
bool QuestsPresenter::loaded() const {
  const engine::Dict l = list();
  return _loaded || (l.is_array() && !l.empty());
}
std::string QuestsPresenter::npc_name(const std::string& npc_id) const {
  auto* q = get<QuestFace>();
  return q ? q->npc_name(npc_id) : "";
}
engine::Dict QuestsPresenter::completed() const {
  auto* q = get<QuestFace>();
  return q ? q->completed() : engine::Dict::array();
}
engine::Dict QuestsPresenter::tracked() const {
  auto* q = get<QuestFace>();
  return q ? q->tracked() : engine::Dict::array();
}
// Ids are brought to their text form before comparing, because the tracked list may hold them as
// something other than strings.
bool QuestsPresenter::is_tracked(const std::string& quest_id) const {
  for (const auto& id : tracked())
    if (engine::id_text(id) == quest_id) return true;
  return false;
}
// Only asks the server; the tracked list is not changed here, and the outcome arrives as
// tracked_changed or track_failed.
void QuestsPresenter::track(const std::string& quest_id, bool on) {
  if (auto* net = get<NetworkClient>()) net->send_quest_track(quest_id, on);
  // Stored for tracking and untracking alike, and also when no network client was there to send
  // the request.
  SettingsStore::set_value("ui", "quest_track_used", engine::ConfigValue(true));
}
// Turns a server code into the Portuguese text a screen can show; a code not listed gets the
// general message at the end.
std::string QuestsPresenter::track_reason_text(std::string_view reason) {
  if (reason == "unknown_quest") return "Missão desconhecida.";
  if (reason == "not_active") return "Só dá para acompanhar missões em andamento.";
  if (reason == "max_tracked") {
    // Large enough for the text: with the limit at 3 it takes 31 bytes in UTF-8 plus the
    // terminator, and snprintf would cut a longer one instead of overrunning.
    char buf[64];
    std::snprintf(buf, sizeof buf, "Você já acompanha %d missões.", MAX_TRACKED);
    return buf;
  }
  return "Não foi possível acompanhar a missão.";
}
void QuestsPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* hud = get<HUDManager>()) {
    hud->quest_list_updated.connect(this, [this](const std::vector<QuestListEntry>&) {
      // Set before changed is emitted, so a listener that calls loaded() gets true. The entries in
      // the signal are ignored and the list is read from the quest face.
      _loaded = true;
      changed.emit(list());
    });
  }
  if (auto* q = get<QuestFace>()) {
    q->tracked_changed.connect(this, [this](const engine::Dict& ids) { tracked_changed.emit(ids); });
    // Only the readable text goes on; the quest id that comes with the failure is dropped.
    q->track_failed.connect(this,
                            [this](const std::string& reason, const std::string&) { track_failed.emit(track_reason_text(reason)); });
  }
}

// ---- PetsPresenter

void PetsPresenter::refresh() {
  if (auto* net = get<NetworkClient>()) net->send_pet_list_request();
}
void PetsPresenter::summon(const std::string& pet_id) {
  if (auto* net = get<NetworkClient>()) net->send_pet_summon(pet_id);
}
void PetsPresenter::dismiss() {
  if (auto* net = get<NetworkClient>()) net->send_pet_dismiss();
}
void PetsPresenter::rename(const std::string& pet_id, const std::string& name, const std::string& item_id) {
  if (auto* net = get<NetworkClient>()) net->send_pet_rename(pet_id, name, item_id);
}
void PetsPresenter::feed(const std::string& pet_id, const std::string& item_id) {
  if (auto* net = get<NetworkClient>()) net->send_pet_feed(pet_id, item_id);
}
void PetsPresenter::stance(const std::string& s) {
  if (auto* net = get<NetworkClient>()) net->send_pet_stance(s);
}
void PetsPresenter::skill_mode(const std::string& mode) {
  if (auto* net = get<NetworkClient>()) net->send_pet_skill_mode(mode);
}
void PetsPresenter::use_skill(const std::string& skill_id) {
  if (auto* net = get<NetworkClient>()) net->send_pet_use_skill(skill_id);
}
void PetsPresenter::use_stable_slot(const std::string& item_id) {
  if (auto* net = get<NetworkClient>()) net->send_pet_use_stable_slot(item_id);
}

// Keeps the local copy of the pets in step with the server. A full list replaces everything, a
// single update replaces one record, and any other type is passed on through message without
// touching the state.
void PetsPresenter::_on_message(const std::string& type, const engine::Dict& msg) {
  if (type == "pet_list") {
    loaded = true;
    pets = engine::get_array(msg, "pets");
    active_id = engine::get_id_str(msg, "activePetId");
    // A list without "maxPets" resets the limit to 6, even if an earlier one had given another
    // number.
    max_pets = engine::get_int(msg, "maxPets", DEFAULT_MAX_PETS);
    changed.emit(pets, active_id, max_pets);
  } else if (type == "pet_update") {
    // Both references point into msg, not into pets, so they stay valid while the loop overwrites
    // records.
    const engine::Dict& pet = engine::dict_ref(msg, "pet");
    const engine::Dict* id = engine::find(pet, "id");
    if (id) {
      // The whole record is replaced, not merged, so fields missing from the update are lost. With
      // pets 4 and 7, an update for 7 replaces the second, and one for 9 changes nothing and adds
      // nothing.
      for (auto& p : pets)
        if (p.is_object() && engine::find(p, "id") && engine::same_id(p["id"], *id)) p = pet;
    }
    // Sent even when no record matched; the active pet and the limit stay as the last full list
    // set them.
    changed.emit(pets, active_id, max_pets);
  } else {
    message.emit(type, msg);
  }
}

void PetsPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>()) net->pet_message_received.connect(this, &PetsPresenter::_on_message);
}

// ---- DialogPresenter

void DialogPresenter::talk(const std::string& npc_id) {
  if (auto* net = get<NetworkClient>()) net->send_npc_talk(npc_id);
}
void DialogPresenter::bind_town(const std::string& town) {
  if (auto* net = get<NetworkClient>()) net->send_bind_town(town);
}
void DialogPresenter::start() {
  if (_started) return;
  _started = true;
  auto* net = get<NetworkClient>();
  if (!net) return;
  net->quest_message_received.connect(this, [this](const std::string& type, const engine::Dict& msg) {
    // The quest signal carries several message types and only the NPC dialogue is used here; the
    // others pass by unseen.
    if (type == "npc_dialog") npc_dialog.emit(engine::get_str(msg, "name"), engine::get_array(msg, "lines"));
  });
  net->bind_town_result_received.connect(this, [this](const engine::Dict& d) {
    // A reply without "success" is reported as a failure.
    bind_result.emit(engine::get_bool(d, "success", false), engine::get_str(d, "town"), engine::get_str(d, "message"));
  });
}

// ---- BestiaryPresenter

void BestiaryPresenter::request_list() {
  if (auto* net = get<NetworkClient>()) net->send_bestiary(engine::Dict{{"type", "bestiary_list"}});
}
void BestiaryPresenter::request_entry(const std::string& species_id) {
  if (auto* net = get<NetworkClient>())
    net->send_bestiary(engine::Dict{{"type", "bestiary_entry"}, {"speciesId", species_id}});
}
void BestiaryPresenter::claim(const std::string& species_id) {
  if (auto* net = get<NetworkClient>())
    net->send_bestiary(engine::Dict{{"type", "bestiary_claim"}, {"speciesId", species_id}});
}
// Sorts one shared message signal into five, by the type text. A type not listed is ignored, and
// replies are not matched to the request that caused them.
void BestiaryPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>()) {
    net->bestiary_message.connect(this, [this](const std::string& type, const engine::Dict& msg) {
      if (type == "bestiary_list_result") {
        // The two parts are split here so the list screen gets entries and totals separately; the
        // other results go out as the whole message.
        list_received.emit(engine::get_array(msg, "entries"), engine::get_dict(msg, "totals"));
      } else if (type == "bestiary_entry_result") {
        entry_received.emit(msg);
      } else if (type == "bestiary_progress") {
        progress.emit(msg);
      } else if (type == "bestiary_claim_result") {
        claimed.emit(msg);
      } else if (type == "bestiary_error") {
        error.emit(engine::get_str(msg, "reason"));
      }
    });
  }
}

// ---- RankingPresenter

void RankingPresenter::request(const std::string& category, const std::string& sub, const std::string& period,
                               int page, const std::string& class_filter) {
  // All six fields are sent every time, also those left at their defaults. The page is passed
  // unchanged, with 0 as the default.
  if (auto* net = get<NetworkClient>())
    net->send_ranking(engine::Dict{{"type", "ranking_list"},
                                   {"category", category},
                                   {"sub", sub},
                                   {"period", period},
                                   {"page", page},
                                   {"classFilter", class_filter}});
}
void RankingPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>()) {
    net->ranking_message.connect(this, [this](const std::string& type, const engine::Dict& msg) {
      // Whatever ranking arrives is passed on, in order of arrival. After quick changes of
      // category a screen must look in the message to see which list it got.
      if (type == "ranking_result")
        result.emit(msg);
      else if (type == "ranking_error")
        error.emit(engine::get_str(msg, "reason"));
    });
  }
}

}  // namespace client
