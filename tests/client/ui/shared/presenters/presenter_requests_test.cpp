// Every request of every presenter, as the line the server receives.
#include <functional>
#include <memory>

#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/economy_presenters.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/ui/shared/presenters/world_views.h"

namespace client::test {
namespace {

// Calls presenter methods one row at a time on a logged-in client and compares the JSON messages
// that reach the in-memory transport with literal lines. Presenters bundles the instances on one
// host, so a row needs just a short lambda and its expected messages. The loop empties the
// transport's record, runs the lambda, then checks the number of messages and their fields through
// same_message, where "*" accepts any value. The instances are built once and shared by the rows,
// so state that one row leaves in a presenter is still there for the next. A separate test takes
// the generated discard id apart, using the fixture's clock to predict its time part.
struct Presenters {
  // The members are constructed in the order they are declared below, whatever this list says, so
  // keep the two in step when adding one. They all hold on to the same host, which has to outlive
  // this struct; in the test the host is a fixture member and the struct a local.
  explicit Presenters(PresenterHost& h)
      : entry(h), inventory(h), character(h), skills(h), friends(h), guild(h), inspect(h), trade(h), mail(h),
        auction(h), bank(h), shop(h), crafting(h), quests(h), pets(h), dialog(h), bestiary(h), ranking(h) {}
  EntryPresenter entry;
  InventoryPresenter inventory;
  CharacterPresenter character;
  SkillsPresenter skills;
  FriendsPresenter friends;
  GuildPresenter guild;
  InspectPresenter inspect;
  TradePresenter trade;
  // Not the fixture's `mail`, which is the MailManager: inside a row, p.mail is the presenter that
  // sends the requests.
  MailPresenter mail;
  AuctionPresenter auction;
  BankPresenter bank;
  ShopPresenter shop;
  CraftingPresenter crafting;
  QuestsPresenter quests;
  PetsPresenter pets;
  DialogPresenter dialog;
  BestiaryPresenter bestiary;
  RankingPresenter ranking;
};

using RequestsTest = PresenterFixture;

// Some rows pin down what is left out or filled in. An empty slot or town drops the field, while
// ranking sends its five fields even when four of them are defaults. apply() sends one message per
// point: str 2 and vit 1 give three lines, and agi 0 and luk -1 give none. A listing id keeps its
// JSON type, 77 as a number and "L-7" as a string, whereas the notification id 9 goes out as the
// string "9".
TEST_F(RequestsTest, EveryPresenterRequestSendsItsMessage) {
  // start() is not called on any of these, so a request has to work without the signal hooks that
  // start() sets up.
  Presenters p(host);
  // One row: a name for the failure output, the calls to make and the messages they must produce.
  struct Case {
    const char* what;
    // The generic lambdas in the table take `auto&` for both parameters and become concrete when
    // stored here. A row that has no use for the host simply leaves its second parameter unnamed.
    std::function<void(Presenters&, FakeHost&)> act;
    // Field order inside a line counts as well as the order of the lines. Bank deposit, for
    // example, has qty before requestId, and bank withdraw has it after.
    std::vector<const char*> want;  // the lines, in order
  };
  // open() differs between presenters, and the expected lines show it. The auction's open("a1")
  // sends nothing and just supplies the npcId of the next request, while the shop's and the bank's
  // send a message of their own. bank.open() without an id selects the stash, whose deposit("i6",
  // 5) drops the 5 and moves the whole stack; after open("b1") the same call sends npcId, qty 5
  // and a requestId. A withdrawal of 0 from the NPC bank leaves qty out. Rows for the bank
  // therefore call open() themselves and do not rely on the row before.
  const Case cases[] = {
      // Entry.
      {"entry request_worlds", [](auto& p, auto&) { p.entry.request_worlds(); }, {R"({"type":"world_list"})"}},
      {"entry create", [](auto& p, auto&) { p.entry.create_character("Lia", "Elf", "Mage", "female", "{}"); },
       {R"({"type":"create_character","name":"Lia","race":"Elf","class":"Mage","sex":"female","appearance":"{}"})"}},
      {"entry delete", [](auto& p, auto&) { p.entry.delete_character(2); }, {R"({"type":"delete_character","index":2})"}},
      {"entry choose_world", [](auto& p, auto&) { p.entry.choose_world(Dict{{"id", "w2"}, {"name", "Sul"}}); },
       {R"({"type":"world_select","worldId":"w2","token":"TOK-1"})"}},
      {"entry select", [](auto& p, auto&) { p.entry.select_character(1); },
       {R"({"type":"select_character","index":1,"token":"TOK-1"})"}},
      // Inventory.
      {"equip with a slot", [](auto& p, auto&) { p.inventory.equip("i1", "ring_left"); },
       {R"({"type":"equip_item","itemId":"i1","slot":"ring_left"})"}},
      {"equip without a slot", [](auto& p, auto&) { p.inventory.equip("i1", ""); }, {R"({"type":"equip_item","itemId":"i1"})"}},
      {"unequip", [](auto& p, auto&) { p.inventory.unequip("helmet"); }, {R"({"type":"unequip_item","slot":"helmet"})"}},
      {"use", [](auto& p, auto&) { p.inventory.use("i2"); }, {R"({"type":"use_item","itemId":"i2"})"}},
      {"discard with its id", [](auto& p, auto&) { p.inventory.discard("i3", 2, "dabc"); },
       {R"({"type":"item_discard","itemId":"i3","qty":2,"requestId":"dabc"})"}},
      {"discard with a made id", [](auto& p, auto&) { p.inventory.discard("i3", 1); },
       {R"({"type":"item_discard","itemId":"i3","qty":1,"requestId":"*"})"}},
      // Character and skills.
      {"apply in order", [](auto& p, auto&) { p.character.apply(Dict{{"str", 2}, {"agi", 0}, {"luk", -1}, {"vit", 1}}); },
       {R"({"type":"allocate_stat","stat":"str"})", R"({"type":"allocate_stat","stat":"str"})",
        R"({"type":"allocate_stat","stat":"vit"})"}},
      {"combat sheet", [](auto& p, auto&) { p.character.request_combat_sheet(); }, {R"({"type":"combat_stats_request"})"}},
      {"tree", [](auto& p, auto&) { p.skills.refresh(); }, {R"({"type":"skill_tree_request"})"}},
      {"learn", [](auto& p, auto&) { p.skills.learn("fireball", false); }, {R"({"type":"learn_skill","skillId":"fireball"})"}},
      {"rank up", [](auto& p, auto&) { p.skills.learn("fireball", true); }, {R"({"type":"rank_up_skill","skillId":"fireball"})"}},
      {"respec", [](auto& p, auto&) { p.skills.respec(); }, {R"({"type":"skill_respec"})"}},
      {"save bar", [](auto& p, auto&) { p.skills.save_bar(1, {"a", "", "b"}); },
       {R"({"type":"hotbar_save","bar":1,"slots":["a","","b"]})"}},
      {"select bar", [](auto& p, auto&) { p.skills.select_bar(2); }, {R"({"type":"hotbar_select","bar":2})"}},
      {"subclass", [](auto& p, auto&) { p.skills.choose_subclass("pyro"); }, {R"({"type":"choose_subclass","subclassId":"pyro"})"}},
      {"reset subclass", [](auto& p, auto&) { p.skills.reset_subclass(); }, {R"({"type":"reset_subclass"})"}},
      {"subclass list", [](auto& p, auto&) { p.skills.request_subclasses(); }, {R"({"type":"request_subclass_list"})"}},
      // Friends and party.
      {"respond", [](auto& p, auto&) { p.friends.respond("ana", true); },
       {R"({"type":"friend_request_respond","from":"ana","accept":true})"}},
      {"friend list", [](auto& p, auto&) { p.friends.refresh(); }, {R"({"type":"friend_list"})"}},
      {"friend add", [](auto& p, auto&) { p.friends.add("ana"); }, {R"({"type":"friend_request","target":"ana"})"}},
      {"friend remove", [](auto& p, auto&) { p.friends.remove("ana"); },
       {R"({"type":"friend_remove","targetUsername":"ana"})"}},
      {"party invite", [](auto& p, auto&) { p.friends.invite_party("ana"); },
       {R"({"type":"party_invite","targetUsername":"ana"})"}},
      {"party leave", [](auto& p, auto&) { p.friends.party_leave(); }, {R"({"type":"party_leave"})"}},
      {"party kick", [](auto& p, auto&) { p.friends.party_kick("ana"); }, {R"({"type":"party_kick","targetUsername":"ana"})"}},
      {"party settings", [](auto& p, auto&) { p.friends.party_settings(true, false); },
       {R"({"type":"party_settings","expShare":true,"itemShare":false})"}},
      {"party disband", [](auto& p, auto&) { p.friends.party_disband(); }, {R"({"type":"party_disband"})"}},
      // Inspect.
      {"inspect", [](auto& p, auto&) { p.inspect.request("ana"); }, {R"({"type":"inspect_request","targetUsername":"ana"})"}},
      {"inspect invite", [](auto& p, auto&) { p.inspect.invite_party("ana"); },
       {R"({"type":"party_invite","targetUsername":"ana"})"}},
      {"inspect friend", [](auto& p, auto&) { p.inspect.add_friend("ana"); }, {R"({"type":"friend_request","target":"ana"})"}},
      {"inspect trade", [](auto& p, auto&) { p.inspect.trade("ana"); }, {R"({"type":"trade_request","targetUsername":"ana"})"}},
      {"report", [](auto& p, auto&) { p.inspect.report("ana", InspectPresenter::REPORT_REASON); },
       {R"({"type":"player_report","target":"ana","reason":"Comportamento"})"}},
      // Trade.
      {"trade request", [](auto& p, auto&) { p.trade.request("ana"); }, {R"({"type":"trade_request","targetUsername":"ana"})"}},
      {"trade respond", [](auto& p, auto&) { p.trade.respond(false); }, {R"({"type":"trade_response","accept":false})"}},
      {"offer", [](auto& p, auto&) { p.trade.offer("i4", 3); }, {R"({"type":"trade_add_item","itemId":"i4","quantity":3})"}},
      {"offer one", [](auto& p, auto&) { p.trade.offer("i4"); }, {R"({"type":"trade_add_item","itemId":"i4","quantity":1})"}},
      {"take back", [](auto& p, auto&) { p.trade.take_back("i4"); }, {R"({"type":"trade_remove_item","itemId":"i4"})"}},
      {"trade gold", [](auto& p, auto&) { p.trade.set_gold(1500); }, {R"({"type":"trade_set_gold","amount":1500})"}},
      {"trade confirm", [](auto& p, auto&) { p.trade.confirm(); }, {R"({"type":"trade_accept"})"}},
      {"trade cancel", [](auto& p, auto&) { p.trade.cancel(); }, {R"({"type":"trade_cancel"})"}},
      // Mail.
      {"mail refresh", [](auto& p, auto&) { p.mail.refresh(); }, {R"({"type":"mail_list"})", R"({"type":"notif_list"})"}},
      {"claim", [](auto& p, auto&) { p.mail.claim(7); }, {R"({"type":"mail_claim","id":7})"}},
      {"claim all", [](auto& p, auto&) { p.mail.claim_all(); }, {R"({"type":"mail_claim_all"})"}},
      {"notif action", [](auto& p, auto&) { p.mail.notif_action(9, "accept"); },
       {R"({"type":"notif_action","id":"9","action":"accept"})"}},
      {"delete", [](auto& p, auto&) { p.mail.delete_mail(7); }, {R"({"type":"mail_delete","id":7})"}},
      {"dismiss all", [](auto& p, auto&) { p.mail.dismiss_all(); }, {R"({"type":"notif_dismiss_all"})"}},
      // Auction.
      {"search", [](auto& p, auto&) { p.auction.search(Dict{{"page", 0}, {"sort", "price"}, {"text", "espada"}}); },
       {R"({"type":"auction_search","page":0,"sort":"price","text":"espada"})"}},
      {"list", [](auto& p, auto&) { p.auction.open("a1"); p.auction.list_item("i5", 2, 100, 500, 24); },
       {R"({"type":"auction_list","npcId":"a1","itemId":"i5","qty":2,"startPrice":100,"buyout":500,"hours":24,"requestId":"*"})"}},
      {"bid keeps a numeric listing id", [](auto& p, auto&) { p.auction.open("a1"); p.auction.bid(Dict(77), 600); },
       {R"({"type":"auction_bid","npcId":"a1","listingId":77,"amount":600,"requestId":"*"})"}},
      {"buyout", [](auto& p, auto&) { p.auction.open("a1"); p.auction.buyout(Dict("L-7")); },
       {R"({"type":"auction_buyout","npcId":"a1","listingId":"L-7","requestId":"*"})"}},
      {"auction cancel", [](auto& p, auto&) { p.auction.open("a1"); p.auction.cancel(Dict("L-7")); },
       {R"({"type":"auction_cancel","npcId":"a1","listingId":"L-7","requestId":"*"})"}},
      {"mine", [](auto& p, auto&) { p.auction.request_mine(); }, {R"({"type":"auction_mine"})"}},
      // Stash and NPC bank.
      {"stash open", [](auto& p, auto&) { p.bank.open(); }, {R"({"type":"stash_open"})"}},
      {"stash deposit moves the stack", [](auto& p, auto&) { p.bank.open(); p.bank.deposit("i6", 5); },
       {R"({"type":"stash_open"})", R"({"type":"stash_deposit","itemId":"i6"})"}},
      {"stash withdraw", [](auto& p, auto&) { p.bank.open(); p.bank.withdraw("i6", 5); },
       {R"({"type":"stash_open"})", R"({"type":"stash_withdraw","itemId":"i6"})"}},
      {"stash gold", [](auto& p, auto&) { p.bank.open(); p.bank.deposit_gold(30); p.bank.withdraw_gold(20); },
       {R"({"type":"stash_open"})", R"({"type":"stash_deposit_gold","amount":30})", R"({"type":"stash_withdraw_gold","amount":20})"}},
      {"bank open", [](auto& p, auto&) { p.bank.open("b1"); }, {R"({"type":"bank_open","npcId":"b1"})"}},
      {"bank deposit", [](auto& p, auto&) { p.bank.open("b1"); p.bank.deposit("i6", 5); },
       {R"({"type":"bank_open","npcId":"b1"})", R"({"type":"bank_deposit","npcId":"b1","itemId":"i6","qty":5,"requestId":"*"})"}},
      {"bank withdraw without qty", [](auto& p, auto&) { p.bank.open("b1"); p.bank.withdraw("i6", 0); },
       {R"({"type":"bank_open","npcId":"b1"})", R"({"type":"bank_withdraw","npcId":"b1","itemId":"i6","requestId":"*"})"}},
      {"bank withdraw qty", [](auto& p, auto&) { p.bank.open("b1"); p.bank.withdraw("i6", 3); },
       {R"({"type":"bank_open","npcId":"b1"})", R"({"type":"bank_withdraw","npcId":"b1","itemId":"i6","requestId":"*","qty":3})"}},
      {"bank gold", [](auto& p, auto&) { p.bank.open("b1"); p.bank.deposit_gold(30); p.bank.withdraw_gold(20); },
       {R"({"type":"bank_open","npcId":"b1"})", R"({"type":"bank_deposit_gold","npcId":"b1","amount":30,"requestId":"*"})",
        R"({"type":"bank_withdraw_gold","npcId":"b1","amount":20,"requestId":"*"})"}},
      // Shop.
      {"shop", [](auto& p, auto&) { p.shop.open("s1"); p.shop.buy("potion_hp", 3); p.shop.sell("i7", 1); },
       {R"({"type":"shop_open","npcId":"s1"})", R"({"type":"shop_buy","npcId":"s1","templateId":"potion_hp","qty":3})",
        R"({"type":"shop_sell","npcId":"s1","itemId":"i7","qty":1})"}},
      // Crafting.
      {"recipes", [](auto& p, auto&) { p.crafting.request_recipes("forja"); }, {R"({"type":"craft_recipes_request","craft":"forja"})"}},
      {"path", [](auto& p, auto&) { p.crafting.request_path({"a", "b"}); }, {R"({"type":"craft_path_request","ids":["a","b"]})"}},
      {"craft", [](auto& p, auto&) { p.crafting.craft("r1"); }, {R"({"type":"craft_start","recipeId":"r1","count":1})"}},
      {"enchant", [](auto& p, auto&) { p.crafting.enchant("i8", true); }, {R"({"type":"enchant_item","itemId":"i8","protect":true})"}},
      {"imbue", [](auto& p, auto&) { p.crafting.imbue("i8", "fire"); }, {R"({"type":"imbue_item","itemId":"i8","element":"fire"})"}},
      {"disassemble", [](auto& p, auto&) { p.crafting.disassemble("i8"); }, {R"({"type":"disassemble_item","itemId":"i8"})"}},
      // Quests, pets, dialogue, bestiary, ranking.
      {"track", [](auto& p, auto&) { p.quests.track("q1", true); }, {R"({"type":"quest_track","questId":"q1","on":true})"}},
      {"pet list", [](auto& p, auto&) { p.pets.refresh(); }, {R"({"type":"pet_list_request"})"}},
      {"pet summon", [](auto& p, auto&) { p.pets.summon("p1"); }, {R"({"type":"pet_summon","petId":"p1"})"}},
      {"pet dismiss", [](auto& p, auto&) { p.pets.dismiss(); }, {R"({"type":"pet_dismiss"})"}},
      {"pet rename", [](auto& p, auto&) { p.pets.rename("p1", "Rex"); },
       {R"({"type":"pet_rename","petId":"p1","name":"Rex","itemId":""})"}},
      {"pet feed", [](auto& p, auto&) { p.pets.feed("p1", "i9"); }, {R"({"type":"pet_feed","petId":"p1","itemId":"i9"})"}},
      {"pet stance", [](auto& p, auto&) { p.pets.stance("defensive"); }, {R"({"type":"pet_stance","stance":"defensive"})"}},
      {"pet mode", [](auto& p, auto&) { p.pets.skill_mode("auto"); }, {R"({"type":"pet_skill_mode","mode":"auto"})"}},
      {"pet skill", [](auto& p, auto&) { p.pets.use_skill("bite"); }, {R"({"type":"pet_use_skill","skillId":"bite"})"}},
      {"pet stable", [](auto& p, auto&) { p.pets.use_stable_slot("i9"); }, {R"({"type":"pet_use_stable_slot","itemId":"i9"})"}},
      {"talk", [](auto& p, auto&) { p.dialog.talk("n1"); }, {R"({"type":"npc_talk","npcId":"n1"})"}},
      {"bind town", [](auto& p, auto&) { p.dialog.bind_town("Vila"); }, {R"({"type":"bind_town","town":"Vila"})"}},
      {"bind without a town", [](auto& p, auto&) { p.dialog.bind_town(""); }, {R"({"type":"bind_town"})"}},
      {"bestiary", [](auto& p, auto&) { p.bestiary.request_list(); p.bestiary.request_entry("wolf"); p.bestiary.claim("wolf"); },
       {R"({"type":"bestiary_list"})", R"({"type":"bestiary_entry","speciesId":"wolf"})",
        R"({"type":"bestiary_claim","speciesId":"wolf"})"}},
      {"ranking has all five fields", [](auto& p, auto&) { p.ranking.request("level"); },
       {R"({"type":"ranking_list","category":"level","sub":"","period":"","page":0,"classFilter":""})"}},
  };
  // The rows run in table order on the shared presenters, so a new row should set up the state it
  // needs, as the auction and bank rows do, to keep its result independent of its place.
  for (const Case& c : cases) {
    // The lambda's own text never appears in a failure, so this label is what tells the rows
    // apart.
    SCOPED_TRACE(c.what);
    // Without this the count below would include the messages of the rows before. It has to come
    // before act(), since the requests are recorded while the lambda runs.
    fake().clear_sent();
    // The messages are expected by the time this returns; no frame or network step is run before
    // they are read.
    c.act(p, host);
    const auto got = sent();
    // An assertion that stops the test, because the loop below uses the indices of `got` on
    // `want`: one message too many would read past the end of the expected lines. It also means
    // that the rows after a wrong count are not run.
    ASSERT_EQ(got.size(), c.want.size());
    // A mismatch here does not stop the loop, so one run reports each differing message of a row.
    // Both sides are compared as parsed records, which makes spacing inside the literals
    // irrelevant.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same_message(got[i], json(c.want[i])));
  }
}

// The id is the letter d, the clock in microseconds as lower-case hex, and then a random part.
// With the clock at 255 the id would start with "dff", and whatever follows is random. The test
// rebuilds the predictable prefix itself and checks the rest just for length and alphabet.
TEST_F(RequestsTest, TheDiscardIdIsDThenMicrosecondsThenARandomNumberInLowerHex) {
  // The id is made before the clock is read for the comparison, which works because the fixture's
  // clock does not move between the two lines.
  const std::string id = InventoryPresenter::make_discard_id();
  // Room enough for any 64-bit value, which needs at most 16 hex digits and the terminator.
  char us[32];
  // %llx expects exactly unsigned long long, and a variadic call does not convert the argument,
  // hence the cast.
  std::snprintf(us, sizeof us, "%llx", static_cast<unsigned long long>(clock.ticks_usec()));
  // Stops the test on a mismatch, as the substr() below throws if the id is shorter than the
  // prefix.
  ASSERT_TRUE(id.starts_with(std::string("d") + us)) << id;
  // Skips the d and the time digits. For "dff" that is 1 + 2 = 3 characters, leaving the random
  // part.
  const std::string rest = id.substr(1 + std::strlen(us));
  EXPECT_FALSE(rest.empty());
  // Eight hex digits are the most a 32-bit number can take. Shorter is accepted, since the number
  // is not padded with zeros.
  EXPECT_LE(rest.size(), 8u);
  // Upper-case digits would fail here too, as the alphabet lists lower case alone.
  EXPECT_EQ(rest.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  // One microsecond is enough to make the ids differ whatever the random parts are: the hex digits
  // of two consecutive numbers already differ within the prefix, even where the length grows, as
  // from "ff" to "100".
  clock.advance_usec(1);
  EXPECT_NE(InventoryPresenter::make_discard_id(), id);
  // The id handed back is the one sent.
  InventoryPresenter inv(host);
  // No id is passed, so discard() makes one and returns it. The caller can then match the server's
  // answer to this request, which works only if the returned id and the sent one are the same.
  const std::string sent_id = inv.discard("i1", 1);
  EXPECT_EQ(engine::get_str(sent().back(), "requestId"), sent_id);
}

}  // namespace
}  // namespace client::test
