/*
 * Fills a dispatch table with handlers for items, chat, party, friends, trade, shops, crafting,
 * pets, quests, rifts, places and notices. A handler gets the dispatcher and one message, reads
 * fields by key with a fallback for some, and emits signals; a few first update dispatcher state
 * such as staff marks, item links or the outdoor NPC cache. Handlers given to add take the message
 * as a Dict, while those given to add_read take a generic parameter, so their bodies must compile
 * for whatever form of message the table hands over. Where a handler emits more than once,
 * listeners see the signals in the written order.
 */
#include "client/net/net_dispatch_forms.h"

#include <fmt/format.h>

#include "client/tokens/palette.h"

namespace client::net_forms {

// The lambdas written out here capture nothing from this call and get the dispatcher as an
// argument, so they stay valid after the function returns.
void add_social_entries(EntryTable& table) {
  // Items, loot and inventory.
  table.add("item_definitions", [](NetDispatcher& n, const std::string&, const Dict& m) { n._item_definitions(m); });
  // The pair of type and key must match array_cap in net_fields.cpp: "items" of this type and
  // "equipped" of the next have a cap of their own there, and under another key the general list
  // cap would apply.
  table.add("inventory_update", ARR1(inventory_received, "items"));
  table.add("equip_update", ARR1(equip_received, "equipped"));
  // A missing quantity counts as 1 and a missing rarity as "common", so a message that only names
  // the item still announces one common piece.
  table.add_read("loot_received", [](NetDispatcher& n, const auto& m) {
    n.loot_received.emit(get_str(m, "itemName"), get_int(m, "quantity", 1), get_str(m, "rarity", "common"),
                         get_str(m, "itemIcon"));
  });
  table.add("loot_item", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.loot_item_received.emit(engine::dict_ref(m, "item"));
  });
  table.add("drop_spawn", WHOLE(drop_spawned));
  table.add_read("drop_despawn", [](NetDispatcher& n, const auto& m) {
    n.drop_despawned.emit(get_str(m, "dropId"), get_str(m, "reason"));
  });
  table.add_read("loot_pickup_error", [](NetDispatcher& n, const auto& m) {
    n.loot_pickup_failed.emit(get_str(m, "dropId"), get_str(m, "reason"));
  });
  table.add("item_used", WHOLE(item_used_received));
  table.add("item_error", WHOLE(item_error_received));
  table.add("item_discard_result", WHOLE(item_discard_result));

  // Chat and whispers.
  table.add_read("chat", [](NetDispatcher& n, const auto& m) {
    const std::string user = get_str(m, "username");
    // The staff mark is set before the chat signals, so a listener that looks it up while showing
    // this line finds the mark that came with it.
    n._set_staff(user, get_int64(m, "staffTag"));
    // Links are remembered before the text goes out, so they can already be resolved when a
    // listener meets them in the line. Items that are no objects are skipped, and owned gives the
    // dispatcher a value to keep beyond this message.
    if (const auto links = engine::find(m, "links"))
      each_item(*links, [&n](const auto& link) {
        // 7 and "7" name one link.
        if (link.is_object()) n.remember_item_link(engine::get_id_str(link, "id"), owned(link));
      });
    // The text is read through this loan and held by reference, so the loan has to live until both
    // emissions are over.
    Lent kept(n, CHAT_TEXT);
    const std::string& text = text_into(kept, m, "text");
    const std::string channel = get_str(m, "channel", "all");
    // One line goes out on two signals, the second with the character name added; a listener
    // connected to both gets each line twice.
    n.chat_received.emit(user, text, channel);
    n.chat_message.emit(user, get_str(m, "charName"), text, channel);
  });
  table.add("chat_whisper_message", WHOLE(whisper_received));
  table.add("chat_whisper_error", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.whisper_error.emit(get_str(m, "target"), get_str(m, "reason"));
  });

  // Party.
  table.add("party_invite", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_invite_received.emit(get_str(m, "fromUsername"), get_str(m, "fromCharName"));
  });
  table.add("party_update", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // The name has a signal of its own and goes first, so it is known by the time the member list
    // arrives.
    n.party_name_received.emit(get_str(m, "partyName"));
    // The two sharing flags fall back differently: a message without them reports experience
    // sharing on and item sharing off.
    n.party_update_received.emit(get_str(m, "partyId"), get_str(m, "leader"), engine::array_ref(m, "members"),
                                 get_bool(m, "expShare", true), get_bool(m, "itemShare", false));
  });
  table.add("party_member_joined", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_member_joined.emit(engine::dict_ref(m, "member"));
  });
  table.add("party_member_left", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_member_left.emit(get_str(m, "memberId"), get_str(m, "reason", "left"), get_str(m, "newLeader"));
  });
  table.add_read("party_member_hp", [](NetDispatcher& n, const auto& m) {
    n.party_member_hp_changed.emit(get_str(m, "memberId"), get_int(m, "currentHp"), get_int(m, "maxHp"),
                                   get_int(m, "currentMp"), get_int(m, "maxMp"));
  });
  table.add_read("party_member_move", [](NetDispatcher& n, const auto& m) {
    // A move that carries only x 10 and y 20 is emitted as (10, 20, "idle", "down"), so a listener
    // gets a usable pose each time.
    n.party_member_moved.emit(get_str(m, "memberId"), get_float(m, "x"), get_float(m, "y"),
                              get_str(m, "anim", "idle"), get_str(m, "dir", "down"));
  });
  // This message and the buffs one name the player under "member", while the hp and move ones use
  // "memberId". The key also matters to the length limits: is_name_key lists "member" but not
  // "memberId".
  table.add_read("party_member_pos", [](NetDispatcher& n, const auto& m) {
    n.party_member_pos_received.emit(get_str(m, "member"), get_float(m, "x"), get_float(m, "y"), map_id_of(m));
  });
  table.add_read("party_member_buffs", [](NetDispatcher& n, const auto& m) {
    n.party_member_buffs_received.emit(get_str(m, "member"), part_array(n, m, "buffs", MEMBER_BUFFS));
  });
  table.add("party_disbanded", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.party_disbanded.emit(get_str(m, "reason", "disbanded"));
  });
  table.add("party_error", STR1(party_error, "reason"));

  // Friends.
  table.add("friend_list", ARR1(friend_list_received, "friends"));
  table.add("friend_added",
      [](NetDispatcher& n, const std::string&, const Dict& m) { n.friend_added.emit(engine::dict_ref(m, "friend")); });
  table.add("friend_removed", STR1(friend_removed, "username"));
  table.add("friend_online", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.friend_online_changed.emit(get_str(m, "username"), get_bool(m, "online"));
  });
  table.add("friend_request_sent", [](NetDispatcher& n, const std::string&, const Dict& m) {
    const std::string target = get_str(m, "target");
    const bool ok = get_bool(m, "ok");
    const bool added = get_bool(m, "added");
    // The full result is emitted in each case. Then ok without added shows the notice, ok with
    // added does nothing more, and a failure also raises friend_error.
    n.friend_request_sent.emit(target, ok, get_str(m, "reason"), added);
    // With added set the text would be wrong, since it tells the player that a request was sent,
    // not that a friend was added.
    if (ok && !added) n._notify_for_dispatch(fmt::format("Pedido de amizade enviado a {}.", target), Palette::SUCCESS_GREEN);
    if (!ok) n.friend_error.emit(get_str(m, "reason"));
  });
  table.add("friend_request_received", WHOLE(friend_request_received));
  table.add("friend_request_result", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.friend_request_result.emit(get_str(m, "to"), get_bool(m, "ok"), get_str(m, "reason"));
  });
  // A failed friend_request_sent raises the same signal, so its listeners serve both messages.
  table.add("friend_error", STR1(friend_error, "reason"));

  // Trade and the personal stash.
  table.add("trade_invite", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.trade_invite_received.emit(get_str(m, "fromUsername"), get_str(m, "fromCharName"));
  });
  table.add("trade_start", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.trade_start_received.emit(get_str(m, "partnerUsername"), get_str(m, "partnerCharName"));
  });
  table.add("trade_state", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // Items and acceptance go out before the gold, so between the two signals a listener that
    // shows both still holds the earlier amounts.
    n.trade_state_received.emit(engine::array_ref(m, "myItems"), engine::array_ref(m, "partnerItems"), get_bool(m, "myAccepted"),
                                get_bool(m, "partnerAccepted"));
    // Gold is read as 64 bits: 3,000,000,000 would not fit an int, which ends at 2,147,483,647 on
    // the usual platforms.
    n.trade_gold_received.emit(get_int64(m, "myGold"), get_int64(m, "partnerGold"));
  });
  table.add("trade_completed", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.trade_completed.emit(engine::array_ref(m, "receivedItems"));
    n.trade_gold_completed.emit(get_int64(m, "receivedGold"), get_int64(m, "sentGold"));
  });
  table.add("trade_cancelled", STR1(trade_cancelled, "reason"));
  table.add("trade_error", STR1(trade_error, "reason"));
  table.add("stash_update", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.stash_update_received.emit(engine::array_ref(m, "items"));
    // Without "gold" in the message nothing is emitted, so an update of items alone does not pass
    // for an empty purse.
    if (has(m, "gold")) n.stash_gold_received.emit(get_int64(m, "gold"), get_int64(m, "characterGold"));
  });
  table.add("stash_error", STR1(stash_error, "reason"));
  table.add("inspect_response", WHOLE(inspect_response_received));

  // Shops, bank and auction house.
  table.add("shop_state", WHOLE(shop_state_received));
  table.add("shop_result", WHOLE(shop_result_received));
  // Types in such a loop share one signal, so a further bank message needs just its name in the
  // list.
  for (const char* t : {"bank_state", "bank_result"}) table.add(t, FAMILY(bank_message_received));
  // "auction_results" and "auction_result" are two types that differ by one letter; both must
  // stay.
  for (const char* t : {"auction_results", "auction_result", "auction_mine"}) table.add(t, FAMILY(auction_message_received));

  // Crafting, gathering, enchanting, imbuing and disassembly.
  for (const char* t : {"craft_recipes", "craft_path", "craft_result", "craft_error", "gather_nodes", "gather_result",
                        "gather_error", "gather_minigame_start", "gather_minigame_result", "enchant_result",
                        "enchant_error", "imbue_result", "imbue_error", "disassemble_result", "disassemble_error"})
    table.add(t, FAMILY(craft_message_received));

  // Pets.
  for (const char* t : {"pet_list", "pet_update", "pet_capture_result", "pet_capture_zone", "pet_error",
                        "pet_recalled", "pet_fainted"})
    table.add(t, FAMILY(pet_message_received));

  // Quests.
  for (const char* t : {"quest_list", "quest_accepted", "quest_progress", "quest_complete", "npc_dialog", "quest_error"})
    table.add(t, FAMILY(quest_message_received));
  // This type stands outside the loop above because it has its own signal.
  table.add("quest_tracked", WHOLE(quest_tracked));

  // Rift events.
  for (const char* t : {"rift_opened", "rift_state", "rift_closed", "rift_result", "rift_error"})
    table.add(t, [](NetDispatcher& n, const std::string& t, const Dict& m) {
      // The dispatcher takes note before listeners run, so they find its rift state up to date.
      // The t here is the lambda's parameter, the type of the message that came, and hides the
      // loop variable.
      n._note_rift(t, m);
      n.rift_message.emit(t, m);
    });

  // Places of the world.
  table.add("interior_state", WHOLE(interior_state_received));
  table.add("interior_exit", WHOLE(interior_exit_received));
  table.add("interior_error", STR1(interior_error_received, "reason"));
  table.add("world_gates", ARR1(world_gates_received, "gates"));
  table.add("gate_warning", WHOLE(gate_warning_received));
  table.add("world_markers", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.world_markers_received.emit(map_id_of(m), engine::array_ref(m, "markers"));
  });
  table.add("chest_opened", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.chest_opened.emit(cell_of(m), get_str(m, "table"));
  });
  table.add("outdoor_npcs", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // The number must be read before the cache is replaced. If the cache holds 4, this message
    // gets 5, even when the village is the same, so a reader can tell a fresh message from one
    // already handled.
    const int seq = get_int(n.last_outdoor_npcs, "seq") + 1;
    // The signal reads the message, not the cache: a listener may empty the cache mid-emission.
    const std::string village = get_str(m, "village");
    // These are references, so the arrays are copied once, into the cache, and the emission below
    // needs no second copy.
    const Dict& respawn = engine::array_ref(m, "respawn");
    const Dict& npcs = engine::array_ref(m, "npcs");
    Dict cache = Dict::object();
    cache["village"] = village;
    cache["respawn"] = respawn;
    cache["npcs"] = npcs;
    cache["seq"] = seq;
    // The new cache is built apart and moved in whole before the signal, so a listener never meets
    // a half-filled one or the previous village.
    n.last_outdoor_npcs = std::move(cache);
    n.outdoor_npcs_received.emit(village, respawn, npcs);
  });
  table.add("bind_town_result", WHOLE(bind_town_result_received));

  // Notices and staff results.
  table.add("global_notice", WHOLE(global_notice_received));
  table.add("global_notice_clear", STR1(global_notice_cleared, "id"));
  table.add("server_notice", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.server_notice.emit(get_str(m, "text"), get_int(m, "shutdownInSec"), get_str(m, "reason"));
  });
  table.add("admin_result", [](NetDispatcher& n, const std::string&, const Dict& m) {
    // "text" wins when both fields are there; "reason" serves replies that have no "text".
    const std::string text = has(m, "text") ? get_str(m, "text") : get_str(m, "reason");
    n.admin_result_received.emit(get_bool(m, "ok"), text);
  });
  table.add("report_result", [](NetDispatcher& n, const std::string&, const Dict& m) {
    n.report_result_received.emit(get_bool(m, "ok"), get_str(m, "text"));
  });
  table.add("debug_result", WHOLE(debug_result_received));
}

}  // namespace client::net_forms
