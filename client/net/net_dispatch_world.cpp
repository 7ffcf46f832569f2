/*
 * Fills the same kind of dispatch table for accounts, characters, other players, the own hero,
 * monsters, combat, skills and subclasses. A handler turns one message into signals and, where
 * later code needs the facts, first stores them in the dispatcher: staff marks, entry position,
 * the dead flag, a predicted cast, the subclass cost and choice. State is stored before the
 * matching signal, so listeners can rely on it. On frequent messages the costly parts are built
 * only if their signal has listeners, while the state is updated regardless.
 */
#include "client/net/net_dispatch_forms.h"

namespace client::net_forms {

// The handlers written out here keep nothing between messages; whatever must last lives in the
// dispatcher they are given.
void add_world_entries(EntryTable& table) {
  // Accounts, worlds and characters.
  table.add("login_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // The username passed on is the one in the reply, and the three fields are emitted for a
    // refusal as well as for a success.
    n.login_result.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "username"));
  });
  table.add("register_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.register_result.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "username"));
  });
  table.add("world_list", ARR1(world_list_received, "worlds"));
  table.add("world_selected", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.world_selected.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "worldId"));
  });
  table.add("character_list", ARR1(characters_received, "characters"));
  table.add("create_character_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.character_created.emit(get_bool(m, "success"), get_str(m, "reason"));
  });
  table.add("delete_character_response",
      [](NetDispatcher& n, const std::string&, const Dict& m) { n.character_deleted.emit(get_bool(m, "success")); });
  table.add("select_character_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    bool ok = get_bool(m, "success");
    // The position belongs to the character played before. It is dropped before listeners hear of
    // the choice, on failure too, and pos_correct fills it again.
    n.entry_position.reset();
    // This goes out on failure as well, so listeners must look at ok before they use the
    // character; a failure then raises a second signal with the reason.
    n.character_selected.emit(ok, engine::dict_ref(m, "character"));
    if (!ok) n.character_select_failed.emit(get_str(m, "reason"));
  });

  // Other players.
  table.add_read("player_spawn", [](NetDispatcher& n, const auto& m) {
    const std::string user = get_str(m, "username");
    // Done ahead of the listener check below, because the mark is dispatcher state and must be
    // kept even when no one hears the spawn.
    n._set_staff(user, get_int64(m, "staffTag"));
    // What no one hears is not built.
    if (n.player_spawned.has_listeners()) {
      // The look is refilled in place from spawn to spawn.
      Lent look(n, PLAYER_LOOK);
      {
        // The block ends the writer before the look is swapped below. All five fields are written
        // on each spawn, since the object is reused and a skipped one could show the previous
        // player's value.
        FieldWriter fields(*look);
        engine::assign_text(fields.next("race"), text_or(m, "race"));
        engine::assign_text(fields.next("sex"), text_or(m, "sex"));
        // The look's appearance comes as JSON text or as an object.
        const auto appearance = engine::find(m, "appearance");
        // The slot is taken before the branches, so the order of fields is the same in each case.
        // An object is assigned as it is, text as text, and anything else, such as a missing value
        // or the number 42, becomes empty text.
        Dict& shown = fields.next("appearance");
        if (appearance && appearance->is_object())
          assign_value(shown, *appearance);
        else
          engine::assign_text(shown, appearance && is_text(*appearance) ? text_of(*appearance) : std::string_view());
        assign_part(fields.next("equip"), m, "equip", false);
        // The message says equipLevel, the look says equip_level; listeners must use the latter.
        assign_part(fields.next("equip_level"), m, "equipLevel", false);
      }
      // The look starts as an empty Dict because the filled one is swapped in just below. A
      // missing level counts as 1.
      PlayerSpawn spawn{user, get_str(m, "charName"), get_float(m, "x"), get_float(m, "y"), get_str(m, "class"),
                        get_int(m, "level", 1), get_str(m, "subclassId"), Dict()};
      {
        // The spawn holds the look for its emission only.
        struct Held {
          // Both are references, so the two objects must outlive this guard; the inner block ends
          // it before either goes away.
          Dict& a;
          Dict& b;
          // Swapping exchanges the contents without copying the look.
          Held(Dict& x, Dict& y) : a(x), b(y) { a.swap(b); }
          // The second swap gives the storage back to the loan, also when a listener throws, so
          // the next spawn can refill it.
          ~Held() { a.swap(b); }
        } held(spawn.look, *look);
        // The look leaves the spawn when this block ends; a listener that wants it for longer must
        // take a copy.
        n.player_spawned.emit(spawn);
      }
    }
    // This comes after the spawn signal, so the player is already known to listeners. A spawn that
    // has neither name emits nothing here.
    if ((has(m, "guildName") || has(m, "partyName")) && n.player_guild_changed.has_listeners())
      n.player_guild_changed.emit(user, Lent(n, GUILD_INFO, [&m](Dict& info) { guild_info_into(info, m); }));
    // Only death is reported on a spawn; a living player causes no signal. player_state below
    // reports both values, but only if the field is there.
    if (get_bool(m, "dead")) n.remote_dead_changed.emit(user, true);
  });
  table.add_read("player_move", [](NetDispatcher& n, const auto& m) {
    n.player_moved.emit(get_str(m, "username"), get_float(m, "x"), get_float(m, "y"), get_str(m, "anim", "idle"),
                        get_str(m, "dir", "down"));
  });
  table.add("player_despawn", STR1(player_despawned, "username"));
  table.add_read("player_state", [](NetDispatcher& n, const auto& m) {
    if (has(m, "dead")) n.remote_dead_changed.emit(get_str(m, "username"), get_bool(m, "dead"));
  });
  // One handler serves both types, and it is passed by name so that it is still usable for the
  // second add. Unlike a spawn, an update emits even without either name.
  H guild_update = [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.player_guild_changed.emit(get_str(m, "username"), NetDispatcher::_guild_info(m));
  };
  table.add("player_party_update", guild_update);
  table.add("player_guild_update", guild_update);
  table.add("player_staff_update", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n._set_staff(get_str(m, "username"), get_int64(m, "staffTag"));
  });
  table.add_read("player_level_update", [](NetDispatcher& n, const auto& m) {
    n.player_level_updated.emit(get_str(m, "username"), get_int(m, "newLevel", 1));
  });
  table.add("subclass_notify", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.subclass_notify_received.emit(get_str(m, "username"), get_str(m, "subclassId"), get_str(m, "subclassName"));
  });

  // The own character.
  table.add_read("pos_correct", [](NetDispatcher& n, const auto& m) {
    // Missing or non-numeric coordinates stay NaN: the hero ignores them.
    constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
    // Zero would be a real place on the map, so NaN is the fallback that can be told apart.
    const double x = get_float(m, "x", NONE), y = get_float(m, "y", NONE);
    // Both must be finite to be stored: x 10 with y missing leaves the earlier position as it was.
    // The signal below goes out either way.
    if (std::isfinite(x) && std::isfinite(y)) n.entry_position = std::make_pair(x, y);
    n.pos_corrected.emit(x, y);
  });
  table.add_read("stats_update", [](NetDispatcher& n, const auto& m) {
    // The own mark is updated for each message, whether or not anyone listens to the stats.
    n._set_own_staff(get_int64(m, "staffTag"));
    // A line read in place makes its record only for a listener.
    if (n.stats_update_received.has_listeners()) n.stats_update_received.emit(whole_record(n, m, OWN_STATS));
    // A message without "effects" leaves the shown ones alone, which is different from one that
    // brings an empty list.
    if (has(m, "effects") && n.player_effects_received.has_listeners())
      n.player_effects_received.emit(part_array(n, m, "effects", OWN_EFFECTS));
  });
  table.add_read("level_up", [](NetDispatcher& n, const auto& m) {
    n.level_up_received.emit(get_int(m, "newLevel", 1), get_int(m, "statPointsGained"), get_int(m, "newMaxHp"),
                             get_int(m, "newMaxMp"), get_int(m, "skillPointsGained"));
  });
  table.add_read("xp_reward", [](NetDispatcher& n, const auto& m) {
    n.xp_rewarded.emit(get_int64(m, "amount"), get_str(m, "monsterName"));
  });
  table.add("combat_stats", WHOLE(combat_stats_received));
  table.add("player_died", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // The flag is set before the signal, so a listener that asks the dispatcher already sees the
    // hero dead; the respawn handler clears it in the same order.
    n.player_dead = true;
    n.player_died_received.emit(m);
  });
  table.add("player_respawn", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.player_dead = false;
    n.player_respawned_received.emit(m);
  });
  table.add("respawn_error", WHOLE(respawn_error_received));
  table.add("error", STR1(error_received, "reason"));

  // Monsters.
  table.add("monster_spawn", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // A "monster" that is no record counts as missing: the message is the record.
    const Dict* rec = field(m, "monster");
    n.monster_spawned.emit(rec && rec->is_object() ? *rec : m);
  });
  table.add("monster_despawn", STR1(monster_despawned, "monsterId"));
  table.add_read("monster_move", [](NetDispatcher& n, const auto& m) {
    n.monster_moved.emit(get_str(m, "monsterId"), get_float(m, "x"), get_float(m, "y"), get_str(m, "state", "idle"));
  });
  table.add_read("monster_state", [](NetDispatcher& n, const auto& m) {
    const std::string id = get_str(m, "monsterId");
    n.monster_state_changed.emit(id, get_str(m, "state", "idle"), str_or_empty(m, "aggroTarget"));
    monster_shield(n, m, id);
    // Emitted with or without effects in the message. The last argument tells the two apart, so an
    // empty array with false does not mean that the effects ended.
    if (n.monster_extra_received.has_listeners())
      n.monster_extra_received.emit(id, part_array(n, m, "effects", MONSTER_EFFECTS),
                                    str_or_empty(m, "aggroTargetName"), has(m, "effects"));
  });
  table.add_read("monster_hp", [](NetDispatcher& n, const auto& m) {
    const std::string id = get_str(m, "monsterId");
    n.monster_hp_changed.emit(id, get_int(m, "currentHp"), get_int(m, "maxHp"));
    monster_shield(n, m, id);
    // A hit point message brings no aggro target name, so KEEP_TOT is passed in its place, and
    // without effects there is nothing to tell.
    if (has(m, "effects") && n.monster_extra_received.has_listeners())
      n.monster_extra_received.emit(id, part_array(n, m, "effects", MONSTER_EFFECTS), NetDispatcher::KEEP_TOT, true);
  });
  for (const char* t : {"mob_cast_start", "mob_cast_lock", "mob_cast_end", "mob_cast_cancel"})
    table.add(t, FAMILY(mob_cast_received));
  for (const char* t : {"unit_cast", "unit_cast_end"}) table.add(t, FAMILY(unit_cast_received));

  // Combat.
  table.add_read("damage", [](NetDispatcher& n, const auto& m) {
    // The fields are filled by position, so this order must follow the struct. Several neighbours
    // have the same type, and two exchanged strings would still compile.
    n.damage_received.emit(Damage{get_str(m, "target"), get_str(m, "attacker"), get_int(m, "amount"),
                                  get_str(m, "damageType", "physical"), get_bool(m, "isCritical"),
                                  get_bool(m, "evaded"), get_int(m, "targetHp"), get_int(m, "targetMaxHp"),
                                  get_str(m, "targetId")});
  });
  table.add("dot_tick", WHOLE(dot_tick_received));
  table.add_read("attack_result", [](NetDispatcher& n, const auto& m) {
    // An accepted attack causes no signal here; only the rejection code is passed on.
    if (!get_bool(m, "ok")) n.attack_rejected.emit(get_str(m, "code"));
  });
  table.add_read("attack_blocked", [](NetDispatcher& n, const auto& m) {
    n.attack_blocked.emit(get_str(m, "reason"), get_int(m, "remainingMs"));
  });

  // Skills, casts and subclasses.
  table.add("skill_list", ARR1(skill_list_received, "skills"));
  table.add("skill_tree", WHOLE(skill_tree_received));
  table.add("skill_unlocked", WHOLE(skill_unlocked_received));
  table.add("skill_used", WHOLE(skill_used));
  table.add("skill_cast", WHOLE(skill_cast_received));
  table.add("skill_error", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.skill_error.emit(get_str(m, "skillId"), get_str(m, "reason"));
  });
  table.add("basic_attack_list", WHOLE(basic_attack_list_received));
  table.add_read("cast_start", [](NetDispatcher& n, const auto& m) {
    const std::string skill = get_str(m, "skillId");
    // The server's echo of a predicted cast is swallowed once. With "fireball" predicted, the
    // first "fireball" start clears the name and returns, and a second one is emitted as usual.
    // The empty check keeps a start without a skill from matching when nothing was predicted.
    if (!n.local_cast_skill.empty() && skill == n.local_cast_skill) {
      n.local_cast_skill.clear();  // already on screen by prediction
      return;
    }
    n.player_cast_started.emit(skill, get_int(m, "castMs"), get_bool(m, "moveCancels", true));
  });
  table.add_read("cast_end", [](NetDispatcher& n, const auto& m) {
    // The end is emitted for predicted casts too, since only their start is held back.
    n.player_cast_ended.emit(get_str(m, "skillId"), get_bool(m, "ok"), get_str(m, "reason"),
                             get_int(m, "cooldownRemainingMs"));
  });
  table.add("subclass_list", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // Stored first, so a listener that draws the list can already read the price of a reset.
    n.subclass_reset_cost = get_int(m, "resetCost");
    n.subclass_list_received.emit(engine::array_ref(m, "subclasses"), get_str(m, "currentSubclass"));
  });
  table.add("choose_subclass_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.choose_subclass_response.emit(get_bool(m, "success"), get_str(m, "reason"), get_str(m, "subclassId"),
                                    get_str(m, "subclassName"));
  });
  table.add("reset_subclass_response", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.reset_subclass_response.emit(get_bool(m, "success"), get_str(m, "reason"), get_int(m, "cost"),
                                   get_str(m, "subclassId"));
  });
  table.add("subclass_pending", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // The dispatcher keeps its own copy, and the signal passes the message itself, so a listener
    // may change the stored one during the emission.
    n.subclass_pending = m;
    n.subclass_pending_changed.emit(m);
  });
}

}  // namespace client::net_forms
