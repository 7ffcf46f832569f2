#include "client/net/net_dispatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "client/net/net_fields.h"
#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace client {
using namespace netf;
using engine::Dict;

namespace {
using engine::JsonView;

// The handlers that only read fields are written once for both forms of a
// message: its record, and its line read in place. These few helpers are
// what the two forms spell differently.
const Dict& owned(const Dict& v) { return v; }
Dict owned(const JsonView& v) { return engine::to_dict(v); }
bool is_text(const Dict& v) { return v.is_string(); }
std::string_view text_of(const Dict& v) { return v.get_ref<const std::string&>(); }
std::string_view text_of(const JsonView& v) { return v.text(); }
bool is_text(const JsonView& v) { return v.kind() == JsonView::Kind::String; }
bool is_scalar(const Dict& v) { return v.is_number() || v.is_boolean(); }
bool is_scalar(const JsonView& v) { return v.kind() == JsonView::Kind::Number || v.kind() == JsonView::Kind::Bool; }
template <class F>
void each_item(const Dict& v, F&& fn) {
  if (v.is_array())
    for (const auto& item : v) fn(item);
}
template <class F>
void each_item(const JsonView& v, F&& fn) {
  v.for_each_item(fn);
}

// The kept records' slots (NetDispatcher::_lend_record): the parts handed
// on first, then one per type of the table.
enum Part : size_t { MONSTER_EFFECTS, PLAYER_LOOK, GUILD_INFO, MEMBER_BUFFS, PARTS };
constexpr size_t NO_SLOT = SIZE_MAX;
// A longer line's record is not kept: a type's rare large message does not
// stay in memory.
constexpr size_t KEEP_MAX_TEXT = 4096;

// A record refilled in place: the dispatcher's kept one for its slot, or
// its own (freed leaf-first) while that one is lent or there is none.
class Lent {
 public:
  Lent(NetDispatcher& n, size_t slot)
      : _n(n), _slot(slot), _kept(slot == NO_SLOT ? nullptr : n._lend_record(slot)) {}
  template <class Fill>
  Lent(NetDispatcher& n, size_t slot, Fill&& fill) : Lent(n, slot) {
    fill(**this);
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  ~Lent() {
    if (_kept)
      _n._return_record(_slot, _keep);
    else
      engine::release(_own);
  }
  Dict& operator*() { return _kept ? *_kept : _own; }
  operator const Dict&() const { return _kept ? *_kept : _own; }
  void keep_not() { _keep = false; }

 private:
  NetDispatcher& _n;
  size_t _slot;
  Dict* _kept;
  Dict _own;
  bool _keep = true;
};

void assign_value(Dict& out, const Dict& v) { out = v; }
void assign_value(Dict& out, const JsonView& v) { engine::assign(out, v); }

// A key as each form looks it up: a record by its text, a view by its
// print too (made at compile time for a literal).
std::string_view key_for(const Dict&, const engine::JsonKey& key) { return key.text; }
const engine::JsonKey& key_for(const JsonView&, const engine::JsonKey& key) { return key; }

// get_str's answer, as a view into the message.
std::string_view text_or(const Dict& m, std::string_view key, std::string_view def = "") {
  const Dict* v = engine::find(m, key);
  return v && v->is_string() ? std::string_view(v->get_ref<const std::string&>()) : def;
}
std::string_view text_or(const JsonView& m, const engine::JsonKey& key, std::string_view def = "") {
  const auto v = engine::find(m, key);
  return v && v->kind() == JsonView::Kind::String ? v->text() : def;
}

// dict_ref's / array_ref's answer, into `out`.
template <class M>
void assign_part(Dict& out, const M& m, const engine::JsonKey& key, bool array) {
  const auto v = engine::find(m, key_for(m, key));
  if (v && (array ? v->is_array() : v->is_object())) {
    assign_value(out, *v);
  } else if (array ? out.is_array() : out.is_object()) {
    out.clear();
  } else {
    out = array ? Dict::array() : Dict::object();
  }
}

// The array under `key` as the handler hands it on: a reference into a
// record, or a view's refilled into the part's kept record.
const Dict& part_array(NetDispatcher&, const Dict& m, std::string_view key, size_t) { return engine::array_ref(m, key); }
Lent part_array(NetDispatcher& n, const JsonView& m, const engine::JsonKey& key, size_t slot) {
  return Lent(n, slot, [&m, &key](Dict& out) { assign_part(out, m, key, true); });
}

// Writes an object's fields in order, in the fields already there while
// their keys agree; the rest are dropped at the end.
class FieldWriter {
 public:
  explicit FieldWriter(Dict& d) {
    if (!d.is_object()) d = Dict::object();
    _fields = d.get_ptr<Dict::object_t*>();
  }
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;
  ~FieldWriter() { drop_from(_at); }
  Dict& next(std::string_view key) {
    if (_at < _fields->size() && _fields->data()[_at].first == key) return _fields->data()[_at++].second;
    drop_from(_at);
    _fields->emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
    return _fields->data()[_at++].second;
  }

 private:
  void drop_from(size_t at) {
    while (_fields->size() > at) _fields->pop_back();
  }
  Dict::object_t* _fields;
  size_t _at = 0;
};

// The guild and party fields of a player message, each as text, into `info`.
template <class M>
void guild_info_into(Dict& info, const M& d) {
  FieldWriter fields(info);
  static constexpr engine::JsonKey KEYS[] = {"guildName", "guildEmblem", "guildRank", "partyName", "partyRole"};
  for (const engine::JsonKey& key : KEYS) {
    const auto v = engine::find(d, key_for(d, key));
    if (!v) continue;
    Dict& slot = fields.next(key.text);
    if (is_text(*v))
      engine::assign_text(slot, text_of(*v));
    else if (is_scalar(*v))
      engine::assign_text(slot, to_compact(owned(*v)));
    else
      engine::assign_text(slot, "");
  }
}
template <class M>
Dict guild_info_of(const M& d) {
  Dict info = Dict::object();
  guild_info_into(info, d);
  return info;
}

// A map id names its map by the part before the first "#".
template <class M>
std::string map_id_of(const M& d) {
  std::string id = get_str(d, "mapId", "world");
  auto hash = id.find('#');
  if (hash != std::string::npos) id.resize(hash);
  return id;
}

// Null counts as empty, whatever the field's default elsewhere.
template <class M>
std::string str_or_empty(const M& d, const engine::JsonKey& key) {
  return get_str(d, key_for(d, key), "");
}

ChestCell cell_of(const Dict& d) {
  const Dict* c = field(d, "cell");
  if (!c || !c->is_array() || c->size() < 2) return {};
  const auto x = engine::value_int64((*c)[0]);
  const auto y = engine::value_int64((*c)[1]);
  if (!x || !y) return {};
  return {engine::clamp_to_int(*x), engine::clamp_to_int(*y)};
}

using H = void (*)(NetDispatcher&, const std::string&, const Dict&);
using InPlace = void (*)(NetDispatcher&, const JsonView&);

// The types the link reads first (NetworkClient::_connection_message).
constexpr const char* CONNECTION_TYPES[] = {"pong", "login_response", "register_response", "world_selected",
                                            "select_character_response", "character_list", "session_kicked",
                                            "update_required", "update_available"};

// Relays a whole message with its type through one family signal.
#define FAMILY(sig) [](NetDispatcher& n, const std::string& t, const Dict& m) { n.sig.emit(t, m); }
// Relays the whole message.
#define WHOLE(sig) [](NetDispatcher& n, const std::string&, const Dict& m) { n.sig.emit(m); }
// One string field.
#define STR1(sig, key) [](NetDispatcher& n, const std::string&, const Dict& m) { n.sig.emit(get_str(m, key)); }
// One array field.
#define ARR1(sig, key) [](NetDispatcher& n, const std::string&, const Dict& m) { n.sig.emit(engine::array_ref(m, key)); }

template <class M>
void monster_shield(NetDispatcher& n, const M& m) {
  if (has(m, "shieldHp")) n.monster_shield_changed.emit(get_str(m, "monsterId"), get_int(m, "shieldHp"));
}

struct Entries {
  std::vector<std::pair<std::string, H>> whole;
  // The handlers that only read fields, for the lines read in place.
  std::vector<std::pair<std::string, InPlace>> in_place;
};

Entries build_entries() {
  Entries e;
  auto add = [&e](const char* type, H h) { e.whole.emplace_back(type, h); };
  // `fn` is a captureless generic lambda: one body for both forms.
  auto add_read = [&e](const char* type, auto fn) {
    using Fn = decltype(fn);
    e.whole.emplace_back(type, [](NetDispatcher& n, const std::string&, const Dict& m) { Fn{}(n, m); });
    e.in_place.emplace_back(type, [](NetDispatcher& n, const JsonView& m) { Fn{}(n, m); });
  };

  // Accounts, worlds and characters.
  add("login_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.login_result.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "username"));
  });
  add("register_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.register_result.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "username"));
  });
  add("world_list", ARR1(world_list_received, "worlds"));
  add("world_selected", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.world_selected.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "worldId"));
  });
  add("character_list", ARR1(characters_received, "characters"));
  add("create_character_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.character_created.emit(get_bool(m, "success"), get_str(m, "reason"));
  });
  add("delete_character_response",
      [](NetDispatcher& n, const std::string&, const Dict& m) { n.character_deleted.emit(get_bool(m, "success")); });
  add("select_character_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    bool ok = get_bool(m, "success");
    n.entry_position.reset();
    n.character_selected.emit(ok, engine::dict_ref(m, "character"));
    if (!ok) n.character_select_failed.emit(get_str(m, "reason"));
  });

  // Other players.
  add_read("player_spawn", [](NetDispatcher& n, const auto& m) {
    const std::string user = get_str(m, "username");
    n._set_staff(user, get_int64(m, "staffTag"));
    // What no one hears is not built.
    if (n.player_spawned.has_listeners()) {
      // The look is refilled in place from spawn to spawn.
      Lent look(n, PLAYER_LOOK);
      {
        FieldWriter fields(*look);
        engine::assign_text(fields.next("race"), text_or(m, "race"));
        engine::assign_text(fields.next("sex"), text_or(m, "sex"));
        // The look's appearance comes as JSON text or as an object.
        const auto appearance = engine::find(m, "appearance");
        Dict& shown = fields.next("appearance");
        if (appearance && appearance->is_object())
          assign_value(shown, *appearance);
        else
          engine::assign_text(shown, text_or(m, "appearance"));
        assign_part(fields.next("equip"), m, "equip", false);
        assign_part(fields.next("equip_level"), m, "equipLevel", false);
      }
      PlayerSpawn spawn{user, get_str(m, "charName"), get_float(m, "x"), get_float(m, "y"), get_str(m, "class"),
                        get_int(m, "level", 1), get_str(m, "subclassId"), Dict()};
      {
        // The spawn holds the look for its emission only.
        struct Held {
          Dict& a;
          Dict& b;
          Held(Dict& x, Dict& y) : a(x), b(y) { std::swap(a, b); }
          ~Held() { std::swap(a, b); }
        } held(spawn.look, *look);
        n.player_spawned.emit(spawn);
      }
    }
    if ((has(m, "guildName") || has(m, "partyName")) && n.player_guild_changed.has_listeners())
      n.player_guild_changed.emit(user, Lent(n, GUILD_INFO, [&m](Dict& info) { guild_info_into(info, m); }));
    if (get_bool(m, "dead")) n.remote_dead_changed.emit(user, true);
  });
  add_read("player_move", [](NetDispatcher& n, const auto& m) {
    n.player_moved.emit(get_str(m, "username"), get_float(m, "x"), get_float(m, "y"), get_str(m, "anim", "idle"),
                        get_str(m, "dir", "down"));
  });
  add("player_despawn", STR1(player_despawned, "username"));
  add_read("player_state", [](NetDispatcher& n, const auto& m) {
    if (has(m, "dead")) n.remote_dead_changed.emit(get_str(m, "username"), get_bool(m, "dead"));
  });
  H guild_update = [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.player_guild_changed.emit(get_str(m, "username"), NetDispatcher::_guild_info(m));
  };
  add("player_party_update", guild_update);
  add("player_guild_update", guild_update);
  add("player_staff_update", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n._set_staff(get_str(m, "username"), get_int64(m, "staffTag"));
  });
  add_read("player_level_update", [](NetDispatcher& n, const auto& m) {
    n.player_level_updated.emit(get_str(m, "username"), get_int(m, "newLevel", 1));
  });
  add("subclass_notify", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.subclass_notify_received.emit(get_str(m, "username"), get_str(m, "subclassId"), get_str(m, "subclassName"));
  });

  // The own character.
  add_read("pos_correct", [](NetDispatcher& n, const auto& m) {
    // Missing or non-numeric coordinates stay NaN: the hero ignores them.
    constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
    const double x = get_float(m, "x", NONE), y = get_float(m, "y", NONE);
    if (std::isfinite(x) && std::isfinite(y)) n.entry_position = std::make_pair(x, y);
    n.pos_corrected.emit(x, y);
  });
  add("stats_update", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n._set_staff(n._own_username_for_dispatch(), get_int64(m, "staffTag"));
    n.stats_update_received.emit(m);
    if (has(m, "effects") && n.player_effects_received.has_listeners())
      n.player_effects_received.emit(engine::array_ref(m, "effects"));
  });
  add_read("level_up", [](NetDispatcher& n, const auto& m) {
    n.level_up_received.emit(get_int(m, "newLevel", 1), get_int(m, "statPointsGained"), get_int(m, "newMaxHp"),
                             get_int(m, "newMaxMp"), get_int(m, "skillPointsGained"));
  });
  add_read("xp_reward", [](NetDispatcher& n, const auto& m) {
    n.xp_rewarded.emit(get_int64(m, "amount"), get_str(m, "monsterName"));
  });
  add("combat_stats", WHOLE(combat_stats_received));
  add("player_died", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.player_dead = true;
    n.player_died_received.emit(m);
  });
  add("player_respawn", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.player_dead = false;
    n.player_respawned_received.emit(m);
  });
  add("respawn_error", WHOLE(respawn_error_received));
  add("error", STR1(error_received, "reason"));

  // Monsters.
  add("monster_spawn", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // A "monster" that is no record counts as missing: the message is the record.
    const Dict* rec = field(m, "monster");
    n.monster_spawned.emit(rec && rec->is_object() ? *rec : m);
  });
  add("monster_despawn", STR1(monster_despawned, "monsterId"));
  add_read("monster_move", [](NetDispatcher& n, const auto& m) {
    n.monster_moved.emit(get_str(m, "monsterId"), get_float(m, "x"), get_float(m, "y"), get_str(m, "state", "idle"));
  });
  add_read("monster_state", [](NetDispatcher& n, const auto& m) {
    const std::string id = get_str(m, "monsterId");
    n.monster_state_changed.emit(id, get_str(m, "state", "idle"), str_or_empty(m, "aggroTarget"));
    monster_shield(n, m);
    if (n.monster_extra_received.has_listeners())
      n.monster_extra_received.emit(id, part_array(n, m, "effects", MONSTER_EFFECTS),
                                    str_or_empty(m, "aggroTargetName"), has(m, "effects"));
  });
  add_read("monster_hp", [](NetDispatcher& n, const auto& m) {
    const std::string id = get_str(m, "monsterId");
    n.monster_hp_changed.emit(id, get_int(m, "currentHp"), get_int(m, "maxHp"));
    monster_shield(n, m);
    if (has(m, "effects") && n.monster_extra_received.has_listeners())
      n.monster_extra_received.emit(id, part_array(n, m, "effects", MONSTER_EFFECTS), NetDispatcher::KEEP_TOT, true);
  });
  for (const char* t : {"mob_cast_start", "mob_cast_lock", "mob_cast_end", "mob_cast_cancel"})
    add(t, FAMILY(mob_cast_received));
  for (const char* t : {"unit_cast", "unit_cast_end"}) add(t, FAMILY(unit_cast_received));

  // Combat.
  add_read("damage", [](NetDispatcher& n, const auto& m) {
    n.damage_received.emit(Damage{get_str(m, "target"), get_str(m, "attacker"), get_int(m, "amount"),
                                  get_str(m, "damageType", "physical"), get_bool(m, "isCritical"),
                                  get_bool(m, "evaded"), get_int(m, "targetHp"), get_int(m, "targetMaxHp"),
                                  get_str(m, "targetId")});
  });
  add("dot_tick", WHOLE(dot_tick_received));
  add_read("attack_result", [](NetDispatcher& n, const auto& m) {
    if (!get_bool(m, "ok")) n.attack_rejected.emit(get_str(m, "code"));
  });
  add_read("attack_blocked", [](NetDispatcher& n, const auto& m) {
    n.attack_blocked.emit(get_str(m, "reason"), get_int(m, "remainingMs"));
  });

  // Skills, casts and subclasses.
  add("skill_list", ARR1(skill_list_received, "skills"));
  add("skill_tree", WHOLE(skill_tree_received));
  add("skill_unlocked", WHOLE(skill_unlocked_received));
  add("skill_used", WHOLE(skill_used));
  add("skill_cast", WHOLE(skill_cast_received));
  add("skill_error", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.skill_error.emit(get_str(m, "skillId"), get_str(m, "reason"));
  });
  add("basic_attack_list", WHOLE(basic_attack_list_received));
  add_read("cast_start", [](NetDispatcher& n, const auto& m) {
    const std::string skill = get_str(m, "skillId");
    if (!n.local_cast_skill.empty() && skill == n.local_cast_skill) {
      n.local_cast_skill.clear();  // already on screen by prediction
      return;
    }
    n.player_cast_started.emit(skill, get_int(m, "castMs"), get_bool(m, "moveCancels", true));
  });
  add_read("cast_end", [](NetDispatcher& n, const auto& m) {
    n.player_cast_ended.emit(get_str(m, "skillId"), get_bool(m, "ok"), get_str(m, "reason"),
                             get_int(m, "cooldownRemainingMs"));
  });
  add("subclass_list", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.subclass_reset_cost = get_int(m, "resetCost");
    n.subclass_list_received.emit(engine::array_ref(m, "subclasses"), get_str(m, "currentSubclass"));
  });
  add("choose_subclass_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.choose_subclass_response.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "subclassId"),
                                    get_str(m, "subclassName"));
  });
  add("reset_subclass_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.reset_subclass_response.emit(get_bool(m, "success"), get_str(m, "reason"), get_int(m, "cost"),
                                   get_str(m, "subclassId"));
  });
  add("subclass_pending", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.subclass_pending = m;
    n.subclass_pending_changed.emit(m);
  });

  // Items, loot and inventory.
  add("item_definitions", [](NetDispatcher& n, const std::string&, const Dict& m) { n._item_definitions(m); });
  add("inventory_update", ARR1(inventory_received, "items"));
  add("equip_update", ARR1(equip_received, "equipped"));
  add_read("loot_received", [](NetDispatcher& n, const auto& m) {
    n.loot_received.emit(get_str(m, "itemName"), get_int(m, "quantity", 1), get_str(m, "rarity", "common"),
                         get_str(m, "itemIcon"));
  });
  add("loot_item", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.loot_item_received.emit(engine::dict_ref(m, "item"));
  });
  add("drop_spawn", WHOLE(drop_spawned));
  add_read("drop_despawn", [](NetDispatcher& n, const auto& m) {
    n.drop_despawned.emit(get_str(m, "dropId"), get_str(m, "reason"));
  });
  add_read("loot_pickup_error", [](NetDispatcher& n, const auto& m) {
    n.loot_pickup_failed.emit(get_str(m, "dropId"), get_str(m, "reason"));
  });
  add("item_used", WHOLE(item_used_received));
  add("item_error", WHOLE(item_error_received));
  add("item_discard_result", WHOLE(item_discard_result));

  // Chat and whispers.
  add_read("chat", [](NetDispatcher& n, const auto& m) {
    const std::string user = get_str(m, "username");
    n._set_staff(user, get_int64(m, "staffTag"));
    if (const auto links = engine::find(m, "links"))
      each_item(*links, [&n](const auto& link) {
        // 7 and "7" name one link.
        if (link.is_object()) n.remember_item_link(engine::get_id_str(link, "id"), owned(link));
      });
    const std::string text = get_str(m, "text");
    const std::string channel = get_str(m, "channel", "all");
    n.chat_received.emit(user, text, channel);
    n.chat_message.emit(user, get_str(m, "charName"), text, channel);
  });
  add("chat_whisper_message", WHOLE(whisper_received));
  add("chat_whisper_error", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.whisper_error.emit(get_str(m, "target"), get_str(m, "reason"));
  });

  // Party.
  add("party_invite", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_invite_received.emit(get_str(m, "fromUsername"), get_str(m, "fromCharName"));
  });
  add("party_update", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_name_received.emit(get_str(m, "partyName"));
    n.party_update_received.emit(get_str(m, "partyId"), get_str(m, "leader"), engine::array_ref(m, "members"),
                                 get_bool(m, "expShare", true), get_bool(m, "itemShare", false));
  });
  add("party_member_joined", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_member_joined.emit(engine::dict_ref(m, "member"));
  });
  add("party_member_left", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_member_left.emit(get_str(m, "memberId"), get_str(m, "reason", "left"), get_str(m, "newLeader"));
  });
  add_read("party_member_hp", [](NetDispatcher& n, const auto& m) {
    n.party_member_hp_changed.emit(get_str(m, "memberId"), get_int(m, "currentHp"), get_int(m, "maxHp"),
                                   get_int(m, "currentMp"), get_int(m, "maxMp"));
  });
  add_read("party_member_move", [](NetDispatcher& n, const auto& m) {
    n.party_member_moved.emit(get_str(m, "memberId"), get_float(m, "x"), get_float(m, "y"),
                              get_str(m, "anim", "idle"), get_str(m, "dir", "down"));
  });
  add_read("party_member_pos", [](NetDispatcher& n, const auto& m) {
    n.party_member_pos_received.emit(get_str(m, "member"), get_float(m, "x"), get_float(m, "y"), map_id_of(m));
  });
  add_read("party_member_buffs", [](NetDispatcher& n, const auto& m) {
    n.party_member_buffs_received.emit(get_str(m, "member"), part_array(n, m, "buffs", MEMBER_BUFFS));
  });
  add("party_disbanded", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_disbanded.emit(get_str(m, "reason", "disbanded"));
  });
  add("party_error", STR1(party_error, "reason"));

  // Friends.
  add("friend_list", ARR1(friend_list_received, "friends"));
  add("friend_added",
      [](NetDispatcher& n, const std::string&, const Dict& m) { n.friend_added.emit(engine::dict_ref(m, "friend")); });
  add("friend_removed", STR1(friend_removed, "username"));
  add("friend_online", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.friend_online_changed.emit(get_str(m, "username"), get_bool(m, "online"));
  });
  add("friend_request_sent", [](NetDispatcher& n, const std::string&, const Dict& m) {
    const std::string target = get_str(m, "target");
    const bool ok = get_bool(m, "ok");
    const bool added = get_bool(m, "added");
    n.friend_request_sent.emit(target, ok, get_str(m, "reason"), added);
    if (ok && !added) n._notify_for_dispatch(fmt::format("Pedido de amizade enviado a {}.", target), Palette::SUCCESS_GREEN);
    if (!ok) n.friend_error.emit(get_str(m, "reason"));
  });
  add("friend_request_received", WHOLE(friend_request_received));
  add("friend_request_result", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.friend_request_result.emit(get_str(m, "to"), get_bool(m, "ok"), get_str(m, "reason"));
  });
  add("friend_error", STR1(friend_error, "reason"));

  // Trade and the personal stash.
  add("trade_invite", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.trade_invite_received.emit(get_str(m, "fromUsername"), get_str(m, "fromCharName"));
  });
  add("trade_start", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.trade_start_received.emit(get_str(m, "partnerUsername"), get_str(m, "partnerCharName"));
  });
  add("trade_state", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.trade_state_received.emit(engine::array_ref(m, "myItems"), engine::array_ref(m, "partnerItems"), get_bool(m, "myAccepted"),
                                get_bool(m, "partnerAccepted"));
    n.trade_gold_received.emit(get_int64(m, "myGold"), get_int64(m, "partnerGold"));
  });
  add("trade_completed", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.trade_completed.emit(engine::array_ref(m, "receivedItems"));
    n.trade_gold_completed.emit(get_int64(m, "receivedGold"), get_int64(m, "sentGold"));
  });
  add("trade_cancelled", STR1(trade_cancelled, "reason"));
  add("trade_error", STR1(trade_error, "reason"));
  add("stash_update", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.stash_update_received.emit(engine::array_ref(m, "items"));
    if (has(m, "gold")) n.stash_gold_received.emit(get_int64(m, "gold"), get_int64(m, "characterGold"));
  });
  add("stash_error", STR1(stash_error, "reason"));
  add("inspect_response", WHOLE(inspect_response_received));

  // Shops, bank and auction house.
  add("shop_state", WHOLE(shop_state_received));
  add("shop_result", WHOLE(shop_result_received));
  for (const char* t : {"bank_state", "bank_result"}) add(t, FAMILY(bank_message_received));
  for (const char* t : {"auction_results", "auction_result", "auction_mine"}) add(t, FAMILY(auction_message_received));

  // Crafting, gathering, enchanting, imbuing and disassembly.
  for (const char* t : {"craft_recipes", "craft_path", "craft_result", "craft_error", "gather_nodes", "gather_result",
                        "gather_error", "gather_minigame_start", "gather_minigame_result", "enchant_result",
                        "enchant_error", "imbue_result", "imbue_error", "disassemble_result", "disassemble_error"})
    add(t, FAMILY(craft_message_received));

  // Pets.
  for (const char* t : {"pet_list", "pet_update", "pet_capture_result", "pet_capture_zone", "pet_error",
                        "pet_recalled", "pet_fainted"})
    add(t, FAMILY(pet_message_received));

  // Quests.
  for (const char* t : {"quest_list", "quest_accepted", "quest_progress", "quest_complete", "npc_dialog", "quest_error"})
    add(t, FAMILY(quest_message_received));
  add("quest_tracked", WHOLE(quest_tracked));

  // Rift events.
  for (const char* t : {"rift_opened", "rift_state", "rift_closed", "rift_result", "rift_error"})
    add(t, [](NetDispatcher& n, const std::string& t, const Dict& m) {
      n._note_rift(t, m);
      n.rift_message.emit(t, m);
    });

  // Places of the world.
  add("interior_state", WHOLE(interior_state_received));
  add("interior_exit", WHOLE(interior_exit_received));
  add("interior_error", STR1(interior_error_received, "reason"));
  add("world_gates", ARR1(world_gates_received, "gates"));
  add("gate_warning", WHOLE(gate_warning_received));
  add("world_markers", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.world_markers_received.emit(map_id_of(m), engine::array_ref(m, "markers"));
  });
  add("chest_opened", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.chest_opened.emit(cell_of(m), get_str(m, "table"));
  });
  add("outdoor_npcs", [](NetDispatcher& n, const std::string&, const Dict& m) {
    const int seq = get_int(n.last_outdoor_npcs, "seq") + 1;
    // The signal reads the message, not the cache: a listener may empty the cache mid-emission.
    const std::string village = get_str(m, "village");
    const Dict& respawn = engine::array_ref(m, "respawn");
    const Dict& npcs = engine::array_ref(m, "npcs");
    Dict cache = Dict::object();
    cache["village"] = village;
    cache["respawn"] = respawn;
    cache["npcs"] = npcs;
    cache["seq"] = seq;
    n.last_outdoor_npcs = std::move(cache);
    n.outdoor_npcs_received.emit(village, respawn, npcs);
  });
  add("bind_town_result", WHOLE(bind_town_result_received));

  // Notices and staff results.
  add("global_notice", WHOLE(global_notice_received));
  add("global_notice_clear", STR1(global_notice_cleared, "id"));
  add("server_notice", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.server_notice.emit(get_str(m, "text"), get_int(m, "shutdownInSec"), get_str(m, "reason"));
  });
  add("admin_result", [](NetDispatcher& n, const std::string&, const Dict& m) {
    const std::string text = has(m, "text") ? get_str(m, "text") : get_str(m, "reason");
    n.admin_result_received.emit(get_bool(m, "ok"), text);
  });
  add("report_result", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.report_result_received.emit(get_bool(m, "ok"), get_str(m, "text"));
  });
  add("debug_result", WHOLE(debug_result_received));
  return e;
}

#undef FAMILY
#undef WHOLE
#undef STR1
#undef ARR1
}  // namespace

NetDispatcher::NetDispatcher() : _kept(_table().size() + PARTS) {}

Dict* NetDispatcher::_lend_record(size_t slot) {
  if (slot >= _kept.size() || _kept[slot].lent) return nullptr;
  _kept[slot].lent = true;
  return &_kept[slot].record;
}

void NetDispatcher::_return_record(size_t slot, bool keep) {
  _kept[slot].lent = false;
  if (!keep) engine::release(_kept[slot].record);
}

const NetDispatcher::Table& NetDispatcher::_table() {
  static const Table table = [] {
    Table t;
    const Entries entries = build_entries();
    for (auto& [type, h] : entries.whole) t[type].handler = h;
    for (auto& [type, h] : entries.in_place) t[type].in_place = h;
    for (const char* type : CONNECTION_TYPES) t[type].connection = true;
    t["stats_update"].coalesce = MERGE_FIELDS;
    t["combat_stats"].coalesce = LAST_WINS;
    uint16_t slot = PARTS;
    for (auto& [type, entry] : t) entry.kept = slot++;
    return t;
  }();
  return table;
}

const NetDispatcher::Entry* NetDispatcher::_entry_of(std::string_view type) {
  return _entry_of(type, engine::json_line::KeyPrint(type));
}

const NetDispatcher::Entry* NetDispatcher::_entry_of(std::string_view type, const engine::json_line::KeyPrint& print) {
  using Print = engine::json_line::KeyPrint;
  // By the type's print (a few loads; whole for types of up to EXACT
  // letters), not a hash of every letter.
  const auto spread = [](const Print& p) {
    return static_cast<size_t>(((p.head ^ (p.tail * 0x9E3779B97F4A7C15ull) ^ p.size) * 0xBF58476D1CE4E5B9ull) >> 32);
  };
  // Half full at most, in slots of half a cache line: the table stays a
  // few kilobytes, beside the line's own data in the cache.
  struct Flat {
    struct Slot {
      Print print;
      const Table::value_type* typed = nullptr;  // its type and entry
    };
    std::vector<Slot> slots;
    size_t mask = 0;
  };
  static const Flat flat = [&spread] {
    Flat f;
    const Table& table = _table();
    size_t n = 16;
    while (n < table.size() * 2) n *= 2;
    f.slots.resize(n);
    f.mask = n - 1;
    for (const auto& typed : table) {
      const Print print(typed.first);
      size_t i = spread(print) & f.mask;
      while (f.slots[i].typed) i = (i + 1) & f.mask;
      f.slots[i] = {print, &typed};
    }
    return f;
  }();
  for (size_t i = spread(print) & flat.mask; flat.slots[i].typed; i = (i + 1) & flat.mask) {
    const auto& slot = flat.slots[i];
    if (slot.print == print && (print.size <= Print::EXACT || slot.typed->first == type)) return &slot.typed->second;
  }
  return nullptr;
}

std::vector<std::string> NetDispatcher::exact_types() {
  std::vector<std::string> out;
  for (auto& [type, h] : build_entries().whole) out.push_back(type);
  return out;
}

void NetDispatcher::dispatch(const std::string& type, const Dict& msg) {
  const MessageCheck check = check_message(msg);
  if (check.verdict == MessageVerdict::Clean) {
    _dispatch_checked(type, msg);
    return;
  }
  const std::string shown = log_safe(type, 64);
  if (check.verdict == MessageVerdict::Refused) {
    _warn_once(WarnKind::Refused, shown,
               fmt::format("[NetworkClient] {} recusada: posição fora do mundo em \"{}\"", shown,
                           log_safe(check.field, 64)));
    return;
  }
  if (!check.field.empty())
    _warn_once(WarnKind::Trimmed, shown,
               fmt::format("[NetworkClient] {}: texto longo demais em \"{}\", cortado", shown, log_safe(check.field, 64)));
  if (!check.list.empty())
    _warn_once(WarnKind::Capped, shown,
               fmt::format("[NetworkClient] {}: lista \"{}\" com {} itens, mantidos {}", shown, log_safe(check.list, 64),
                           check.list_size, array_cap(type, check.list)));
  _dispatch_checked(type, trimmed_message(msg));
}

NetDispatcher::LineRoute NetDispatcher::dispatch_line(std::string_view line, size_t spare) {
  // A listener may bring the next line in before this one is done with:
  // that one is parsed on its own, so this line's views stay whole.
  if (_reading_in_place) return LineRoute::Unread;
  const auto msg = _line_reader.read(line, spare);
  if (!msg || !msg->is_object()) return LineRoute::Unread;
  const auto type = engine::find(*msg, "type");
  if (!type || type->kind() != engine::JsonView::Kind::String) return LineRoute::Unread;
  // A text the reader hands out lies in its padded buffer.
  const Entry* entry = _entry_of(type->text(), engine::json_line::KeyPrint::of_padded(type->text().data(), type->text().size()));
  // Clean here is clean in the record too: its check is not made again.
  const bool clean = clean_message(*msg, _line_reader.facts(), line.size());
  if (!entry || !entry->in_place || entry->connection || !clean) {
    const std::string type_text(type->text());
    // The record parse_json would build, from the same reading, refilled
    // in its type's kept one.
    Lent held(*this, entry ? entry->kept : NO_SLOT);
    engine::assign(*held, *msg);
    if (line.size() > KEEP_MAX_TEXT) held.keep_not();
    if (clean)
      _dispatch_entry(type_text, held, entry);
    else
      dispatch(type_text, held);
    return LineRoute::Record;
  }
  _reading_in_place = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_reading_in_place};
  entry->in_place(*this, *msg);
  return LineRoute::InPlace;
}

namespace {
// What the closing line of a kind's budget calls its lines.
constexpr const char* WARN_KIND_NAMES[] = {"de tipo desconhecido", "recusadas", "cortadas", "com listas longas",
                                           "que não são JSON"};
}  // namespace

bool NetDispatcher::_warn_budget(WarnKind kind, std::string_view key) {
  Warned& w = _warned[static_cast<size_t>(kind)];
  if (w.closed) return false;
  if (!key.empty() && w.keys.contains(key)) return false;
  if (w.count == MAX_WARNED) {
    w.closed = true;
    w.keys.clear();
    engine::log_warning(fmt::format("[NetworkClient] Mensagens {} demais: as próximas não serão registradas.",
                                    WARN_KIND_NAMES[static_cast<size_t>(kind)]));
    return false;
  }
  ++w.count;
  if (!key.empty()) w.keys.emplace(key);
  return true;
}

void NetDispatcher::_warn_once(WarnKind kind, std::string_view key, const std::string& text) {
  if (_warn_budget(kind, key)) engine::log_warning(text);
}

void NetDispatcher::_dispatch_checked(const std::string& type, const Dict& msg) {
  _dispatch_entry(type, msg, _entry_of(type));
}

void NetDispatcher::end_coalescing() {
  _coalescing = false;
  // A handler may bring another frame's lines in: those are not held.
  std::vector<Held> held = std::move(_held);
  _held.clear();
  for (Held& h : held) h.entry->handler(*this, h.type, h.msg);
}

void NetDispatcher::_dispatch_entry(const std::string& type, const Dict& msg, const Entry* entry) {
  if (entry && entry->coalesce != NO_COALESCE && _coalescing && msg.is_object()) {
    for (Held& h : _held)
      if (h.entry == entry) {
        if (entry->coalesce == MERGE_FIELDS)
          for (const auto& [k, v] : msg.items()) h.msg[k] = v;
        else
          h.msg = msg;
        return;
      }
    _held.push_back({entry, type, msg});
    return;
  }
  if (entry) {
    if (entry->connection && _connection_message(type, msg)) return;
    if (entry->handler) entry->handler(*this, type, msg);
    if (entry->connection) _connection_message_handled(type);
    return;
  }
  if (type.starts_with("guild_")) {
    guild_message.emit(type, msg);
  } else if (type.starts_with("mail_") || type.starts_with("notif_")) {
    mail_message.emit(type, msg);
  } else if (type.starts_with("ranking_")) {
    ranking_message.emit(type, msg);
  } else if (type.starts_with("bestiary_")) {
    bestiary_message.emit(type, msg);
  } else {
    const std::string shown = log_safe(type, 64);
    _warn_once(WarnKind::Unknown, shown, fmt::format("[NetworkClient] Tipo desconhecido: {}", shown));
  }
}

int NetDispatcher::staff_tag_of(const std::string& username) const {
  auto it = staff_tags.find(username);
  return it == staff_tags.end() ? 0 : it->second;
}

void NetDispatcher::_set_staff(const std::string& username, int64_t tag) {
  const int t = static_cast<int>(std::clamp<int64_t>(tag, 0, 3));
  if (username.empty() || staff_tag_of(username) == t) return;
  // Only staff are held: a flood of players leaves nothing behind.
  if (t == 0) staff_tags.erase(username);
  else staff_tags[username] = t;
  staff_tag_changed.emit(username, t);
}

void NetDispatcher::_note_rift(const std::string& type, const Dict& msg) {
  const std::string id = engine::get_id_str(msg, "id");
  if (!id.empty()) {
    const Dict* x = engine::find(msg, "x");
    const Dict* y = engine::find(msg, "y");
    const bool placed = x && y && x->is_number() && y->is_number() && std::isfinite(x->get<double>()) &&
                        std::isfinite(y->get<double>());
    if (type == "rift_closed" || type == "rift_result") {
      open_rifts.erase(id);
    } else if (placed && (type == "rift_opened" || type == "rift_state") &&
               (open_rifts.size() < MAX_OPEN_RIFTS || open_rifts.contains(id))) {
      open_rifts[id] = Dict::array({x->get<double>(), y->get<double>()});
    }
  }
  _rifts_changed();
}

void NetDispatcher::remember_item_link(const std::string& id, const Dict& link) {
  auto [it, added] = item_links.insert_or_assign(id, link);
  if (!added) return;
  _item_link_order.push_back(id);
  while (_item_link_order.size() > MAX_ITEM_LINKS) {
    item_links.erase(_item_link_order.front());
    _item_link_order.pop_front();
  }
}

Dict NetDispatcher::_guild_info(const Dict& d) { return guild_info_of(d); }

void NetDispatcher::reset_world_load_progress() {
  item_defs_complete = false;
  item_defs_parts = 0;
  last_outdoor_npcs = Dict::object();
}

void NetDispatcher::_item_definitions(const Dict& m) {
  Dict items = engine::array_ref(m, "items");
  if (get_int(m, "part") == 0) {
    item_defs_parts = 0;
    item_defs_complete = false;
    _item_defs_acc = Dict::array();
  }
  // Parts that never say "last" pile up no further than the cap.
  for (auto& it : items) {
    if (_item_defs_acc.size() >= MAX_ITEM_DEFINITIONS) {
      _warn_once(WarnKind::Capped, "item_definitions:parts",
                 fmt::format("[NetworkClient] item_definitions: mais de {} itens nas partes, mantidos os primeiros",
                             MAX_ITEM_DEFINITIONS));
      break;
    }
    _item_defs_acc.push_back(std::move(it));
  }
  item_defs_parts = std::min(item_defs_parts + 1, std::numeric_limits<int>::max() - 1);
  if (get_bool(m, "last", true)) {
    item_defs_complete = true;
    item_definitions_received.emit(_item_defs_acc);
  }
}

}  // namespace client
