// The dispatcher table's rows for items, loot and inventory, trade and
// stash, shops, bank, auction, crafting, pets, quests and rifts.
#include "client/net/net_dispatch_fixture.h"

namespace client::test {

// Lists incoming messages about items, trade, shops, crafting, pets, quests and rifts with the
// signals each must raise. Rows with their own payload are written out first; then loops append
// one row for each message type that shares a signal with its group. The item definition rows form
// a running sequence on the client's accumulated set and part counter, so they must keep their
// order and nothing that sends item_definitions may be put between them.
std::vector<Row> economy_rows() {
  // The list is a named variable because the loops below still append to it. Parts 0 and 1 of the
  // item definitions emit nothing, and part 2 with "last" true releases a, b and c in one signal.
  // The message with z has no part number and starts a new set, dropping those three. Gold has its
  // own signal: a stash_update without "gold" raises only the item signal, whereas one with it
  // raises stash_gold_received as well. Loot without a quantity or rarity is expected as 1 and
  // "common".
  std::vector<Row> rows = {
      // Items, loot and inventory.
      {R"({"type":"item_definitions","items":[{"id":"a"}],"part":0,"last":false})", "[]", nullptr,
       [](NetworkClient& n) { EXPECT_FALSE(n.item_defs_complete); EXPECT_EQ(n.item_defs_parts, 1); }},
      {R"({"type":"item_definitions","items":[{"id":"b"}],"part":1,"last":false})", "[]"},
      {R"({"type":"item_definitions","items":[{"id":"c"}],"part":2,"last":true})",
       R"([["item_definitions_received",[[{"id":"a"},{"id":"b"},{"id":"c"}]]]])", nullptr,
       [](NetworkClient& n) { EXPECT_TRUE(n.item_defs_complete); EXPECT_EQ(n.item_defs_parts, 3); }},
      {R"({"type":"item_definitions","items":[{"id":"z"}]})", R"([["item_definitions_received",[[{"id":"z"}]]]])",
       nullptr, [](NetworkClient& n) { EXPECT_EQ(n.item_defs_parts, 1); }},
      // A part without a part 0 extends the last set; "last" defaults to true.
      {R"({"type":"item_definitions","items":[{"id":"y"}],"part":1})",
       R"([["item_definitions_received",[[{"id":"z"},{"id":"y"}]]]])", nullptr, [](NetworkClient& n) {
         // This message has no "last" field, so the set counts as complete at once and the signal
         // goes out with both z and y.
         EXPECT_TRUE(n.item_defs_complete);
         // The counter was 3 after the first set, fell back to 1 with z, and a lone part 1 raises
         // it to 2 instead of restarting it.
         EXPECT_EQ(n.item_defs_parts, 2);
       }},
      {R"({"type":"inventory_update","items":[{"id":"i"}]})", R"([["inventory_received",[[{"id":"i"}]]]])"},
      {R"({"type":"equip_update","equipped":[]})", R"([["equip_received",[[]]]])"},
      {R"({"type":"loot_received","itemName":"Poção"})", R"([["loot_received",["Poção",1,"common",""]]])"},
      {R"({"type":"loot_item","item":{"id":"i"}})", R"([["loot_item_received",[{"id":"i"}]]])"},
      whole("drop_spawn", "drop_spawned"),
      {R"({"type":"drop_despawn","dropId":"d","reason":"taken"})", R"([["drop_despawned",["d","taken"]]])"},
      {R"({"type":"loot_pickup_error","dropId":"d","reason":"far"})", R"([["loot_pickup_failed",["d","far"]]])"},
      whole("item_used", "item_used_received"), whole("item_error", "item_error_received"),
      whole("item_discard_result", "item_discard_result"),
      // Trade and stash.
      {R"({"type":"trade_invite","fromUsername":"b","fromCharName":"B"})", R"([["trade_invite_received",["b","B"]]])"},
      {R"({"type":"trade_start","partnerUsername":"b","partnerCharName":"B"})", R"([["trade_start_received",["b","B"]]])"},
      {R"({"type":"trade_state","myItems":[1],"partnerItems":[2],"myAccepted":true,"myGold":10,"partnerGold":20})",
       R"([["trade_state_received",[[1],[2],true,false]],["trade_gold_received",[10,20]]])"},
      {R"({"type":"trade_completed","receivedItems":[3],"receivedGold":5})",
       R"([["trade_completed",[[3]]],["trade_gold_completed",[5,0]]])"},
      {R"({"type":"trade_cancelled","reason":"r"})", R"([["trade_cancelled",["r"]]])"},
      {R"({"type":"trade_error","reason":"r"})", R"([["trade_error",["r"]]])"},
      {R"({"type":"stash_update","items":[1]})", R"([["stash_update_received",[[1]]]])"},
      {R"({"type":"stash_update","items":[],"gold":100,"characterGold":7})",
       R"([["stash_update_received",[[]]],["stash_gold_received",[100,7]]])"},
      {R"({"type":"stash_error","reason":"r"})", R"([["stash_error",["r"]]])"},
      whole("inspect_response", "inspect_response_received"),
      // Shops, bank, auction, crafting, pets, quests, rifts.
      whole("shop_state", "shop_state_received"), whole("shop_result", "shop_result_received"),
      family("bank_state", "bank_message_received"), family("bank_result", "bank_message_received"),
      family("auction_results", "auction_message_received"), family("auction_result", "auction_message_received"),
      family("auction_mine", "auction_message_received"),
      whole("quest_tracked", "quest_tracked"),
  };
  // Gathering, enchanting, imbuing and disassembling results travel on the same signal as crafting
  // although their type names share no prefix. Each type is therefore spelled out, and a new one
  // needs its own entry here to be covered.
  for (const char* t : {"craft_recipes", "craft_path", "craft_result", "craft_error", "gather_nodes", "gather_result",
                        "gather_error", "gather_minigame_start", "gather_minigame_result", "enchant_result",
                        "enchant_error", "imbue_result", "imbue_error", "disassemble_result", "disassemble_error"})
    rows.push_back(family(t, "craft_message_received"));
  // Errors and capture results share the signal with the list and update messages, so a listener
  // has to tell them apart by type.
  for (const char* t : {"pet_list", "pet_update", "pet_capture_result", "pet_capture_zone", "pet_error", "pet_recalled",
                        "pet_fainted"})
    rows.push_back(family(t, "pet_message_received"));
  // npc_dialog belongs to this group despite its name, while quest_tracked has a signal of its own
  // and is listed above, so it must stay out of this loop.
  for (const char* t : {"quest_list", "quest_accepted", "quest_progress", "quest_complete", "npc_dialog", "quest_error"})
    rows.push_back(family(t, "quest_message_received"));
  // The signal here is plain rift_message, without the "_received" ending the other loops use; the
  // name has to match exactly.
  for (const char* t : {"rift_opened", "rift_state", "rift_closed", "rift_result", "rift_error"})
    rows.push_back(family(t, "rift_message"));
  // The written-out rows come first and the loop rows follow in the order appended, which keeps
  // the item definition sequence intact.
  return rows;
}

}  // namespace client::test
