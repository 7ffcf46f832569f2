// Every request builder: type, fields and the optional-field rules.
#include <cctype>
#include <set>
#include <string_view>

#include "client/net/net_fixture.h"

namespace client::test {
namespace {

// An empty string is refused up front, because the loop would otherwise run zero times and accept
// it. That is what makes "r_5" fail in is_request_id, where the part before the bar is empty.
bool digits(std::string_view s) {
  if (s.empty()) return false;
  // std::isdigit is defined only for EOF and values that fit an unsigned char. Where char is
  // signed, a byte of 0x80 or above is negative, so it is cast before the call.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "r<ms>_<n>": the clock's milliseconds (`ms`, or any digits when empty),
// then a counter of at most five digits without a leading zero. Checked by
// hand: <regex> alone costs this unit seconds of compile time.
bool is_request_id(std::string_view id, std::string_view ms = {}) {
  // This finds the first bar. A second one, as in "r5_1_2", lands in the counter part and fails
  // the digit check there.
  const size_t bar = id.find('_');
  // The order of these tests matters. The size test keeps id[0] valid, and the leading 'r' puts
  // any bar at index 1 or later, so bar - 1 below cannot wrap around. A missing bar must be caught
  // here because npos + 1 would wrap to 0 and take the whole id as the counter.
  if (id.size() < 2 || id[0] != 'r' || bar == std::string_view::npos) return false;
  // For "r100000_12" the bar is at index 7, so head is the 6 characters from index 1, "100000",
  // and n is "12".
  const std::string_view head = id.substr(1, bar - 1), n = id.substr(bar + 1);
  // Without `ms` the head only has to be digits; with it the head must match exactly as text, so
  // leading zeros count as a difference.
  if (!digits(head) || (!ms.empty() && head != ms)) return false;
  // digits(n) comes first because it refuses an empty counter, which makes n[0] valid. "0", "7"
  // and "99999" pass; "07" fails on its leading zero and "100000" on its six characters.
  return digits(n) && n.size() <= 5 && (n == "0" || n[0] != '0');
}

// A builder's call. A plain function: a std::function for each of the many
// rows' lambdas would cost this unit seconds of compile time.
using Call = void (*)(NetworkClient&);

// Tests in this fixture start after connect(), so they call builders directly and read what
// reached the fake transport. No test here feeds a server reply, which means that any client state
// they check was set by sending alone.
class RequestsTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    connect();
  }
  // The one message a call wrote, with a generated "requestId" checked and removed.
  Dict built(Call call, bool* had_request_id = nullptr) {
    // Whatever connecting or an earlier call wrote is dropped first, so the count below belongs to
    // this call alone.
    fake().clear_sent();
    call(*net);
    auto sent = fake().sent_json();
    // This has to be EXPECT: a fatal ASSERT returns without a value, which does not compile in a
    // function that returns a Dict. The function therefore goes on after a failure, and the next
    // line handles the empty case.
    EXPECT_EQ(sent.size(), 1u);
    // Calling back() on an empty container is undefined. The default Dict returned instead matches
    // none of the expected objects, so a caller that compares it fails too.
    if (sent.empty()) return Dict();
    Dict m = sent.back();
    // The flag is taken before the erase below, which would otherwise make it false for a
    // generated id. It is also true for an id the caller supplied.
    if (had_request_id) *had_request_id = m.contains("requestId");
    // A generated id holds a clock reading and a counter, so it cannot be written into an expected
    // literal; it is checked for form and removed. "caller-id" is the value a test passes in
    // itself, and it stays in the message so that the comparison proves it was sent unchanged.
    if (m.contains("requestId") && m["requestId"] != "caller-id") {
      // No milliseconds are passed here, so any digits will do for the clock part; the last test
      // in this unit pins the exact value.
      EXPECT_TRUE(is_request_id(m["requestId"].get<std::string>())) << m["requestId"];
      m.erase("requestId");
    }
    return m;
  }
};

// One case of the table test. The literal is parsed before the comparison, so spacing in it does
// not matter, but a missing, extra or differently valued field does.
struct Row {
  const char* expected;  // the message, without a generated "requestId"
  // The rows' generic lambdas convert to this pointer only because they capture nothing; `auto&`
  // is then deduced as NetworkClient&. A row that needs a value from outside must write it inside
  // the lambda.
  Call call;
  // True makes the test require an id. False neither requires nor refuses a generated one, since
  // built() removes it before the comparison. Only the rows that differ from the default spell it
  // out.
  bool request_id = false;  // carries a fresh request id
};

// Builders with optional arguments have one row for the default and often another for a given
// value. The pairs pin two different rules. Some empty values are sent as "", such as appearance,
// the attack targets, a pet's capture name and the world_select token. Others leave the field out,
// such as the equip slot, village, town, collarId and the bank_withdraw quantity. Defaults that
// are numbers or words are written out: radius 1600, quantity 1, channel "all". When a builder
// gains an optional field, add a row for both cases.
TEST_F(RequestsTest, EveryBuilderSendsItsFields) {
  // Some rows pin more than field names. send_auction_search gets a Dict whose type is "x" and
  // must replace it with "auction_search", while the guild, mail, ranking and bestiary senders
  // keep the type they are given. A listing id keeps its JSON kind, so Dict(77) goes out as a
  // number and Dict("L-7") as a string. The last argument of send_bank_gold picks the message
  // type: true deposits and false withdraws. Aim coordinates appear only when an AimPoint is
  // passed.
  const std::vector<Row> rows = {
      // Account, world and character.
      {R"({"type":"login","username":"ana","password":"pw"})", [](auto& n) { n.send_login("ana", "pw"); }},
      {R"({"type":"register","username":"ana","email":"a@b.c","password":"pw","confirm":"pw2"})",
       [](auto& n) { n.send_register("ana", "a@b.c", "pw", "pw2"); }},
      {R"({"type":"create_character","name":"Zé","race":"elf","class":"mage","sex":"f","appearance":""})",
       [](auto& n) { n.send_create_character("Zé", "elf", "mage", "f"); }},
      {R"({"type":"create_character","name":"Zé","race":"elf","class":"mage","sex":"f","appearance":"h1;c2"})",
       [](auto& n) { n.send_create_character("Zé", "elf", "mage", "f", "h1;c2"); }},
      {R"({"type":"delete_character","index":1})", [](auto& n) { n.send_delete_character(1); }},
      {R"({"type":"select_character","index":2})", [](auto& n) { n.send_select_character(2); }},
      {R"({"type":"world_list"})", [](auto& n) { n.send_world_list(); }},
      {R"({"type":"world_select","worldId":"w1","token":""})", [](auto& n) { n.send_world_select("w1"); }},
      // Movement, combat and skills.
      {R"({"type":"player_move","x":10.5,"y":-3.0,"anim":"walk","dir":"left"})",
       [](auto& n) { n.send_player_move(10.5, -3.0, "walk", "left"); }},
      {R"({"type":"attack","targetUsername":"","monsterId":"","damageType":"physical"})",
       [](auto& n) { n.send_attack(); }},
      {R"({"type":"attack","targetUsername":"bob","monsterId":"m7","damageType":"magic"})",
       [](auto& n) { n.send_attack("bob", "m7", "magic"); }},
      {R"({"type":"use_skill","skillId":"heal","targetMonsterId":""})", [](auto& n) { n.send_use_skill("heal"); }},
      {R"({"type":"use_skill","skillId":"nova","targetMonsterId":"m1","targetX":4.0,"targetY":5.5})",
       [](auto& n) { n.send_use_skill("nova", "m1", AimPoint{4.0, 5.5}); }},
      {R"({"type":"cancel_cast"})", [](auto& n) { n.send_cancel_cast(); }},
      {R"({"type":"basic_attack_request"})", [](auto& n) { n.send_basic_attack_request(); }},
      {R"({"type":"set_basic_attack","styleId":"slash"})", [](auto& n) { n.send_set_basic_attack("slash"); }},
      {R"({"type":"skill_tree_request"})", [](auto& n) { n.send_skill_tree_request(); }},
      {R"({"type":"learn_skill","skillId":"s1"})", [](auto& n) { n.send_learn_skill("s1"); }},
      {R"({"type":"rank_up_skill","skillId":"s1"})", [](auto& n) { n.send_rank_up_skill("s1"); }},
      {R"({"type":"skill_respec"})", [](auto& n) { n.send_skill_respec(); }},
      {R"({"type":"hotbar_save","bar":1,"slots":["a","","b"]})", [](auto& n) { n.send_hotbar_save(1, {"a", "", "b"}); }},
      {R"({"type":"hotbar_select","bar":2})", [](auto& n) { n.send_hotbar_select(2); }},
      {R"({"type":"request_subclass_list"})", [](auto& n) { n.send_request_subclass_list(); }},
      {R"({"type":"choose_subclass","subclassId":"pyro"})", [](auto& n) { n.send_choose_subclass("pyro"); }},
      {R"({"type":"reset_subclass"})", [](auto& n) { n.send_reset_subclass(); }},
      {R"({"type":"allocate_stat","stat":"str"})", [](auto& n) { n.send_allocate_stat("str"); }},
      {R"({"type":"combat_stats_request"})", [](auto& n) { n.send_combat_stats_request(); }},
      // Items and loot.
      {R"({"type":"loot_pickup","dropId":"d1"})", [](auto& n) { n.send_loot_pickup("d1"); }},
      {R"({"type":"request_loot"})", [](auto& n) { n.send_request_loot(); }},
      {R"({"type":"equip_item","itemId":"i1"})", [](auto& n) { n.send_equip_item("i1"); }},
      {R"({"type":"equip_item","itemId":"i1","slot":"head"})", [](auto& n) { n.send_equip_item("i1", "head"); }},
      {R"({"type":"unequip_item","slot":"head"})", [](auto& n) { n.send_unequip_item("head"); }},
      {R"({"type":"use_item","itemId":"p1"})", [](auto& n) { n.send_use_item("p1"); }},
      {R"({"type":"item_discard","itemId":"i1","qty":3})", [](auto& n) { n.send_item_discard("i1", 3); }},
      {R"({"type":"item_discard","itemId":"i1","qty":0,"requestId":"caller-id"})",
       [](auto& n) { n.send_item_discard("i1", 0, "caller-id"); }},
      {R"({"type":"upgrade_item","itemId":"i1"})", [](auto& n) { n.send_upgrade_item("i1"); }},
      // Chat, inspection, reports and staff.
      {R"({"type":"chat","text":"oi","channel":"all"})", [](auto& n) { n.send_chat("oi"); }},
      {R"({"type":"chat","text":"oi","channel":"party"})", [](auto& n) { n.send_chat("oi", "party"); }},
      {R"({"type":"chat_whisper","target":"bob","text":"psst"})", [](auto& n) { n.send_whisper("bob", "psst"); }},
      {R"({"type":"inspect_request","targetUsername":"bob"})", [](auto& n) { n.send_inspect_request("bob"); }},
      {R"({"type":"player_report","target":"bob","reason":"spam"})", [](auto& n) { n.send_player_report("bob", "spam"); }},
      {R"({"type":"admin_cmd","line":"/who"})", [](auto& n) { n.send_admin_cmd("/who"); }},
      // Quests, NPCs and places.
      {R"({"type":"npc_talk","npcId":"n1"})", [](auto& n) { n.send_npc_talk("n1"); }},
      {R"({"type":"quest_list_request"})", [](auto& n) { n.send_quest_list_request(); }},
      {R"({"type":"quest_track","questId":"q1","on":false})", [](auto& n) { n.send_quest_track("q1", false); }},
      {R"({"type":"request_outdoor_npcs"})", [](auto& n) { n.send_request_outdoor_npcs(); }},
      {R"({"type":"request_outdoor_npcs","village":"vila"})", [](auto& n) { n.send_request_outdoor_npcs("vila"); }},
      {R"({"type":"request_world_markers"})", [](auto& n) { n.send_request_world_markers(); }},
      {R"({"type":"enter_cave","id":"c1"})", [](auto& n) { n.send_enter_cave("c1"); }},
      {R"({"type":"open_chest","cell":[4,-7]})", [](auto& n) { n.send_open_chest(4, -7); }},
      {R"({"type":"bind_town"})", [](auto& n) { n.send_bind_town(); }},
      {R"({"type":"bind_town","town":"porto"})", [](auto& n) { n.send_bind_town("porto"); }},
      // Composed elsewhere, passed unchanged.
      {R"({"type":"guild_create","name":"G"})", [](auto& n) { n.send_guild(Dict{{"type", "guild_create"}, {"name", "G"}}); }},
      {R"({"type":"mail_list"})", [](auto& n) { n.send_mail(Dict{{"type", "mail_list"}}); }},
      {R"({"type":"ranking_list","board":"lvl"})", [](auto& n) { n.send_ranking(Dict{{"type", "ranking_list"}, {"board", "lvl"}}); }},
      {R"({"type":"bestiary_entry","id":3})", [](auto& n) { n.send_bestiary(Dict{{"type", "bestiary_entry"}, {"id", 3}}); }},
      // Party.
      {R"({"type":"party_create"})", [](auto& n) { n.send_party_create(); }},
      {R"({"type":"party_invite","targetUsername":"bob"})", [](auto& n) { n.send_party_invite("bob"); }},
      {R"({"type":"party_invite_response","accept":true})", [](auto& n) { n.send_party_invite_response(true); }},
      {R"({"type":"party_leave"})", [](auto& n) { n.send_party_leave(); }},
      {R"({"type":"party_disband"})", [](auto& n) { n.send_party_disband(); }},
      {R"({"type":"party_set_name","name":"Os Bravos"})", [](auto& n) { n.send_party_set_name("Os Bravos"); }},
      {R"({"type":"party_kick","targetUsername":"bob"})", [](auto& n) { n.send_party_kick("bob"); }},
      {R"({"type":"party_settings","expShare":false,"itemShare":true})", [](auto& n) { n.send_party_settings(false, true); }},
      // Friends.
      {R"({"type":"friend_request","target":"bob"})", [](auto& n) { n.send_friend_request("bob"); }},
      {R"({"type":"friend_request_respond","from":"bob","accept":false})",
       [](auto& n) { n.send_friend_request_respond("bob", false); }},
      {R"({"type":"friend_add","targetUsername":"bob"})", [](auto& n) { n.send_friend_add("bob"); }},
      {R"({"type":"friend_remove","targetUsername":"bob"})", [](auto& n) { n.send_friend_remove("bob"); }},
      {R"({"type":"friend_list"})", [](auto& n) { n.send_friend_list(); }},
      // Trade.
      {R"({"type":"trade_request","targetUsername":"bob"})", [](auto& n) { n.send_trade_request("bob"); }},
      {R"({"type":"trade_response","accept":true})", [](auto& n) { n.send_trade_response(true); }},
      {R"({"type":"trade_add_item","itemId":"i1","quantity":1})", [](auto& n) { n.send_trade_add_item("i1"); }},
      {R"({"type":"trade_add_item","itemId":"i1","quantity":5})", [](auto& n) { n.send_trade_add_item("i1", 5); }},
      {R"({"type":"trade_remove_item","itemId":"i1"})", [](auto& n) { n.send_trade_remove_item("i1"); }},
      {R"({"type":"trade_set_gold","amount":12345})", [](auto& n) { n.send_trade_set_gold(12345); }},
      {R"({"type":"trade_accept"})", [](auto& n) { n.send_trade_accept(); }},
      {R"({"type":"trade_cancel"})", [](auto& n) { n.send_trade_cancel(); }},
      // Stash.
      {R"({"type":"stash_open"})", [](auto& n) { n.send_stash_open(); }},
      {R"({"type":"stash_deposit","itemId":"i1"})", [](auto& n) { n.send_stash_deposit("i1"); }},
      {R"({"type":"stash_withdraw","itemId":"i1"})", [](auto& n) { n.send_stash_withdraw("i1"); }},
      {R"({"type":"stash_deposit_gold","amount":100})", [](auto& n) { n.send_stash_deposit_gold(100); }},
      {R"({"type":"stash_withdraw_gold","amount":200})", [](auto& n) { n.send_stash_withdraw_gold(200); }},
      // Auction house.
      {R"({"type":"auction_search","q":"espada","page":2})",
       [](auto& n) { n.send_auction_search(Dict{{"type", "x"}, {"q", "espada"}, {"page", 2}}); }},
      {R"({"type":"auction_list","npcId":"a1","itemId":"i1","qty":2,"startPrice":500,"buyout":900,"hours":24})",
       [](auto& n) { n.send_auction_list("a1", "i1", 2, 500, 900, 24); }, true},
      {R"({"type":"auction_bid","npcId":"a1","listingId":77,"amount":600})",
       [](auto& n) { n.send_auction_bid("a1", Dict(77), 600); }, true},
      {R"({"type":"auction_buyout","npcId":"a1","listingId":"L-7"})",
       [](auto& n) { n.send_auction_buyout("a1", Dict("L-7")); }, true},
      {R"({"type":"auction_cancel","npcId":"a1","listingId":"L-7"})",
       [](auto& n) { n.send_auction_cancel("a1", Dict("L-7")); }, true},
      {R"({"type":"auction_mine"})", [](auto& n) { n.send_auction_mine(); }},
      // Shops.
      {R"({"type":"shop_open","npcId":"s1"})", [](auto& n) { n.send_shop_open("s1"); }},
      {R"({"type":"shop_buy","npcId":"s1","templateId":"potion_hp","qty":3})", [](auto& n) { n.send_shop_buy("s1", "potion_hp", 3); }},
      {R"({"type":"shop_sell","npcId":"s1","itemId":"i9","qty":1})", [](auto& n) { n.send_shop_sell("s1", "i9", 1); }},
      // Bank.
      {R"({"type":"bank_open","npcId":"b1"})", [](auto& n) { n.send_bank_open("b1"); }},
      {R"({"type":"bank_deposit","npcId":"b1","itemId":"i1","qty":4})", [](auto& n) { n.send_bank_deposit("b1", "i1", 4); }, true},
      {R"({"type":"bank_withdraw","npcId":"b1","itemId":"i1"})", [](auto& n) { n.send_bank_withdraw("b1", "i1"); }, true},
      {R"({"type":"bank_withdraw","npcId":"b1","itemId":"i1","qty":3})", [](auto& n) { n.send_bank_withdraw("b1", "i1", 3); }, true},
      {R"({"type":"bank_deposit_gold","npcId":"b1","amount":10000})", [](auto& n) { n.send_bank_gold("b1", 10000, true); }, true},
      {R"({"type":"bank_withdraw_gold","npcId":"b1","amount":50})", [](auto& n) { n.send_bank_gold("b1", 50, false); }, true},
      // Pets.
      {R"({"type":"pet_list_request"})", [](auto& n) { n.send_pet_list_request(); }},
      {R"({"type":"pet_summon","petId":"p1"})", [](auto& n) { n.send_pet_summon("p1"); }},
      {R"({"type":"pet_dismiss"})", [](auto& n) { n.send_pet_dismiss(); }},
      {R"({"type":"pet_rename","petId":"p1","name":"Rex","itemId":""})", [](auto& n) { n.send_pet_rename("p1", "Rex"); }},
      {R"({"type":"pet_feed","petId":"p1","itemId":"f1"})", [](auto& n) { n.send_pet_feed("p1", "f1"); }},
      {R"({"type":"pet_stance","stance":"defensive"})", [](auto& n) { n.send_pet_stance("defensive"); }},
      {R"({"type":"pet_skill_mode","mode":"auto"})", [](auto& n) { n.send_pet_skill_mode("auto"); }},
      {R"({"type":"pet_use_skill","skillId":"bite"})", [](auto& n) { n.send_pet_use_skill("bite"); }},
      {R"({"type":"pet_use_stable_slot","itemId":"k1"})", [](auto& n) { n.send_pet_use_stable_slot("k1"); }},
      {R"({"type":"pet_capture_attempt","monsterId":"m1","itemId":"t1","name":""})",
       [](auto& n) { n.send_pet_capture_attempt("m1", "t1"); }},
      {R"({"type":"pet_capture_begin","monsterId":"m1","itemId":"b1","name":""})",
       [](auto& n) { n.send_pet_capture_begin("m1", "b1"); }},
      {R"({"type":"pet_capture_begin","monsterId":"m1","itemId":"b1","name":"Lulu","collarId":"c9"})",
       [](auto& n) { n.send_pet_capture_begin("m1", "b1", "Lulu", "c9"); }},
      {R"({"type":"pet_capture_strike","sessionId":"s1"})", [](auto& n) { n.send_pet_capture_strike("s1"); }},
      // Crafting, gathering, enchanting.
      {R"({"type":"craft_recipes_request","craft":""})", [](auto& n) { n.send_craft_recipes_request(); }},
      {R"({"type":"craft_path_request","ids":["a","b"]})", [](auto& n) { n.send_craft_path_request({"a", "b"}); }},
      {R"({"type":"craft_start","recipeId":"r1","count":1})", [](auto& n) { n.send_craft_start("r1"); }},
      {R"({"type":"gather_nodes_request","radius":1600})", [](auto& n) { n.send_gather_nodes_request(); }},
      {R"({"type":"gather_nodes_request","radius":1000})", [](auto& n) { n.send_gather_nodes_request(1000); }},
      {R"({"type":"gather_start","nodeId":"g1"})", [](auto& n) { n.send_gather_start("g1"); }},
      {R"({"type":"enchant_item","itemId":"i1","protect":false})", [](auto& n) { n.send_enchant_item("i1"); }},
      {R"({"type":"imbue_item","itemId":"i1","element":"fire"})", [](auto& n) { n.send_imbue_item("i1", "fire"); }},
      {R"({"type":"disassemble_item","itemId":"i1"})", [](auto& n) { n.send_disassemble_item("i1"); }},
  };
  for (const auto& row : rows) {
    // The row's expected message is attached to each failure in this pass, including those raised
    // inside built(), which has no idea which row it is running.
    SCOPED_TRACE(row.expected);
    // The step must come before the call. With the clock standing still the rows would all count
    // as sent at one instant, and once the limiter held one back, built() would report no message
    // for it.
    clock.advance_msec(150);  // keeps every row under the rate limit
    // This is reset for each row because built() returns without writing it when nothing was sent.
    // A row that needs an id then fails instead of passing on the previous row's result.
    bool had_id = false;
    const Dict got = built(row.call, &had_id);
    EXPECT_EQ(got, Dict::parse(row.expected)) << got.dump();
    if (row.request_id) {
      EXPECT_TRUE(had_id);
    }
  }
}

// Covers both directions of the builders' link to client state: the token they read and the
// username and password they leave behind.
TEST_F(RequestsTest, SessionStateTheBuildersReadAndRecord) {
  // With a token set, select_character gains a "token" field that its row in the table above does
  // not have. world_select has the field in both cases, "" there and "T1" here.
  net->session_token = "T1";
  EXPECT_EQ(built([](auto& n) { n.send_select_character(3); }), Dict::parse(R"({"type":"select_character","index":3,"token":"T1"})"));
  EXPECT_EQ(built([](auto& n) { n.send_world_select("w"); }), Dict::parse(R"({"type":"world_select","worldId":"w","token":"T1"})"));
  // The returned message is not needed, but built() still checks that exactly one was written. The
  // username is recorded at sending time, since no answer arrives before the next line reads it.
  built([](auto& n) { n.send_register("carla", "c@d.e", "p", "p"); });
  EXPECT_EQ(net->get_username(), "carla");
  // A second name shows that login overwrites what register recorded, rather than only filling an
  // empty value.
  built([](auto& n) { n.send_login("dora", "pw"); });
  EXPECT_EQ(net->get_username(), "dora");
  EXPECT_TRUE(net->holds_password());
}

TEST_F(RequestsTest, ClientFieldsJoinLoginAndRegisterWithoutReplacingFields) {
  // Three of these keys are new to the messages, while "username" collides with a field that both
  // builders set themselves. The collision is the point of the test: the extra fields may add but
  // never override.
  net->neighbours.client_fields = [] {
    return Dict::parse(R"({"clientCode":42,"clientVersion":"1.4.2","platform":"linux","username":"evil"})");
  };
  // Exact equality covers both halves of the rule: the three new fields are present, and username
  // is still "ana" and not "evil".
  EXPECT_EQ(built([](auto& n) { n.send_login("ana", "pw"); }),
            Dict::parse(R"({"type":"login","username":"ana","password":"pw","clientCode":42,"clientVersion":"1.4.2","platform":"linux"})"));
  EXPECT_EQ(built([](auto& n) { n.send_register("ana", "e", "p", "c"); }),
            Dict::parse(R"({"type":"register","username":"ana","email":"e","password":"p","confirm":"c","clientCode":42,"clientVersion":"1.4.2","platform":"linux"})"));
}

TEST_F(RequestsTest, UseSkillCarriesTheAllyTargetAndIsRemembered) {
  std::string ally;
  // The hook captures the string by reference, so assigning to `ally` below changes what the next
  // send reads without installing the hook again.
  net->neighbours.ally_target = [&ally] { return ally; };
  // An empty ally name leaves the field out altogether, unlike targetMonsterId, which is sent as
  // "".
  EXPECT_FALSE(built([](auto& n) { n.send_use_skill("heal"); }).contains("targetUsername"));
  ally = "bob";
  const Dict m = built([](auto& n) { n.send_use_skill("heal"); });
  EXPECT_EQ(m, Dict::parse(R"({"type":"use_skill","skillId":"heal","targetMonsterId":"","targetUsername":"bob"})"));
  // The client keeps the whole message, the ally's name included. As built() strips a generated id
  // from its copy, this equality also shows that use_skill carries none.
  EXPECT_EQ(net->last_use_skill, m);
  // The exact match holds because the fake clock has not been advanced since the send.
  EXPECT_EQ(net->last_use_skill_ms, static_cast<int64_t>(clock.ticks_msec()));
}

TEST_F(RequestsTest, RequestIdsOfTheSameMillisecondDiffer) {
  std::set<std::string> ids;
  // The clock is not advanced between the calls, so only the counter can tell the ids apart. The
  // set drops duplicates, and a repeated id would leave fewer than five.
  for (int i = 0; i < 5; ++i) ids.insert(net->make_request_id());
  EXPECT_EQ(ids.size(), 5u);
  // Here the clock part must be exactly the fake clock's reading: "r100000_3" passes and
  // "r100001_3" does not.
  for (const std::string& id : ids) EXPECT_TRUE(is_request_id(id, "100000")) << id;
}

}  // namespace
}  // namespace client::test
