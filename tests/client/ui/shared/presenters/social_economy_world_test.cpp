// The social, economy, world and entry presenters' relays and state.
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/economy_presenters.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_fakes.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/ui/shared/presenters/menu_presenters.h"
#include "client/hud/world_overview.h"
#include "client/util/settings_store.h"
#include "engine/io/config_file.h"
#include "engine/io/user_dir.h"
#include "support/net_wait.h"
#include "support/standin_server.h"

namespace client::test {
namespace {

using SocialTest = PresenterFixture;

// Feeds server lines and manager signals into presenters and checks what they announce, keep and
// send. Each test connects lambdas that append to a vector and then compares the vector, so the
// order and number of signals are checked along with their content. Where a presenter has start(),
// that call hooks it to its sources, and several tests call it twice to show that nothing is
// hooked twice. Managers are fakes placed in the scene tree or installed as services. Later tests
// use real local sockets, stepped time or fake transports to check pings and connection limits,
// and temporary files for maps and settings.
TEST_F(SocialTest, FriendRequestAnswersAndNotificationReasons) {
  FriendsPresenter f(host);
  std::vector<std::string> results, responds;
  int requests = 0;
  f.request_result.connect([&](bool ok, const std::string& t) { results.push_back((ok ? "ok:" : "no:") + t); });
  f.respond_result.connect([&](const std::string& id, bool ok, const std::string& t) {
    responds.push_back(id + (ok ? " ok:" : " no:") + t);
  });
  f.requests_changed.connect([&] { ++requests; });
  f.start();
  // A second start() must not connect again, or each result below would be recorded twice.
  f.start();
  // A known code such as "declined" is translated, a success gives an empty text, and a reason
  // that is already readable passes through unchanged.
  feed_line(R"({"type":"friend_request_result","target":"ana","ok":false,"reason":"declined"})");
  feed_line(R"({"type":"friend_request_result","target":"ana","ok":true})");
  feed_line(R"({"type":"friend_request_result","target":"ana","ok":false,"reason":"Lista cheia"})");
  EXPECT_EQ(results, (std::vector<std::string>{"no:Pedido recusado.", "ok:", "no:Lista cheia"}));
  mail->notif_result.emit(Dict{{"id", 5}, {"ok", false}});
  // Text that looks like an internal exception is replaced by a general message, while "expirou"
  // below is shown as it came. Ids reach the signal as strings whether they arrive as 5 or as "6".
  mail->notif_result.emit(Dict{{"id", "6"}, {"ok", false}, {"reason", "NullReferenceException at x"}});
  mail->notif_result.emit(Dict{{"id", 7}, {"ok", true}, {"reason", "expirou"}});
  EXPECT_EQ(responds, (std::vector<std::string>{"5 no:", "6 no:Algo deu errado. Tente novamente.", "7 ok:expirou"}));
  auth->mail_changed();
  // One in total, so the request results and notification answers above did not raise
  // requests_changed.
  EXPECT_EQ(requests, 1);

  // The friend manager appears later and is hooked then; a rebuilt one is followed.
  std::vector<size_t> sizes;
  f.changed.connect([&](const Dict& l) { sizes.push_back(l.size()); });
  auto* m = add_node<FakeFriends>("FriendsManager");
  m->friends = Dict::parse(R"([{"username":"ana","online":true}])");
  // The manager did not exist at the first start(), so this call is what hooks it.
  f.start();
  m->friend_online_changed.emit("ana", false);
  m->friend_added.emit(Dict::object());
  // Each event announces the whole current list, not just the friend concerned; even the empty
  // record above gives a list of size 1.
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 1}));
  m->queue_free();
  // The queued deletion is carried out by a step of the tree. The cache is cleared next, so that
  // looking up the same name finds the new node rather than the deleted one.
  tree->step(0.0);
  NodeCache::clear();
  auto* again = add_node<FakeFriends>("FriendsManager");
  f.start();
  again->friend_removed.emit("ana");
  // One more signal, from the rebuilt manager. Its list is empty, and list() returns it as an
  // empty array.
  EXPECT_EQ(sizes.size(), 3u);
  EXPECT_EQ(f.list(), Dict::array());
}

TEST_F(SocialTest, PartyQueriesAndLiveHealth) {
  FriendsPresenter f(host);
  // With no party manager in the tree the queries answer false and empty instead of failing.
  EXPECT_FALSE(f.has_party());
  EXPECT_TRUE(f.party().empty());
  auto* p = add_node<FakeParty>("PartyManager");
  EXPECT_TRUE(f.is_party_leader("bob"));
  std::vector<std::string> hp;
  f.party_member_hp.connect([&](const std::string& u, int a, int b) { hp.push_back(u + std::to_string(a) + "/" + std::to_string(b)); });
  f.start_party_live();
  f.start_party_live();
  // Five values go in, but the presenter passes on just the name, current and maximum health. One
  // entry in spite of two starts shows a single hook.
  p->member_hp_changed.emit("ana", 5, 10, 3, 4);
  EXPECT_EQ(hp, (std::vector<std::string>{"ana5/10"}));
  EXPECT_EQ(host.hud.party(), p);
}

TEST_F(SocialTest, MailDeletesAndDismissesAtOnce) {
  MailPresenter m(host);
  int changed = 0;
  m.changed.connect([&] { ++changed; });
  m.start();
  EXPECT_FALSE(m.loaded);
  // Id 7 appears twice on purpose: deleting it must remove both entries, leaving letter 8, which
  // is already read.
  mail->mails = Dict::parse(R"([{"id":7,"read":false},{"id":8,"read":true},{"id":7,"read":true}])");
  mail->notifs = Dict::parse(R"([{"id":1},{"id":2}])");
  m.delete_mail(7);
  EXPECT_EQ(m.mails(), Dict::parse(R"([{"id":8,"read":true}])"));  // before any answer
  EXPECT_EQ(m.unread_mail(), 0);
  // A local change is enough to set loaded; no list from the server has come in.
  EXPECT_TRUE(m.loaded);
  m.dismiss_all();
  EXPECT_TRUE(m.notifs().empty());
  EXPECT_EQ(m.unread_notif(), 0);
  // One signal for the deletion and one for the dismissal.
  EXPECT_EQ(changed, 2);
  // The exact list also shows that start() requests nothing by itself.
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"mail_delete", "notif_dismiss_all"}));
  // Reading an unread letter marks it locally, once.
  mail->mails = Dict::parse(R"([{"id":3,"read":false}])");
  m.read(3);
  m.read(3);
  EXPECT_EQ(fake().sent_types().back(), "mail_read");
  // Two calls of read() add just one message to the two above, because the first call already
  // marked the letter as read.
  EXPECT_EQ(fake().sent_types().size(), 3u);
  // Items count as an attachment until the letter is claimed, and a gold amount of 0 does not
  // count.
  EXPECT_TRUE(MailPresenter::has_attachment(Dict::parse(R"({"items":[1]})")));
  EXPECT_FALSE(MailPresenter::has_attachment(Dict::parse(R"({"items":[1],"claimed":true})")));
  EXPECT_FALSE(MailPresenter::has_attachment(Dict::parse(R"({"gold":0})")));
}

TEST_F(SocialTest, TradeLifecycleAndError) {
  TradePresenter t(host);
  std::vector<std::string> seen;
  t.started.connect([&](const std::string& u, const std::string& c) { seen.push_back("start " + u + " " + c); });
  t.finished.connect([&](bool ok, const std::string& r) { seen.push_back(std::string(ok ? "done" : "fail") + " " + r); });
  t.gold_changed.connect([&](int64_t a, int64_t b) { seen.push_back("gold " + std::to_string(a) + " " + std::to_string(b)); });
  t.start();
  feed_line(R"({"type":"trade_start","partnerUsername":"ana","partnerCharName":"Ana"})");
  EXPECT_TRUE(t.active);
  EXPECT_EQ(t.partner_user, "ana");
  feed_line(R"({"type":"trade_state","myItems":[],"partnerItems":[],"myGold":5,"partnerGold":7})");
  // An error ends the trade just as a completion does: active and both partner names are reset,
  // and finished carries the server's reason.
  feed_line(R"({"type":"trade_error","reason":"longe demais"})");
  EXPECT_FALSE(t.active);
  EXPECT_EQ(t.partner_user, "");
  EXPECT_EQ(t.partner_char, "");
  // Guards the access to the first and last entries below.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.back(), "fail longe demais");
  EXPECT_TRUE(seen[0].starts_with("start ana"));
  feed_line(R"({"type":"trade_start","partnerUsername":"rui","partnerCharName":"Rui"})");
  feed_line(R"({"type":"trade_completed","items":[]})");
  // A completed trade has no reason, so the text after "done" is empty.
  EXPECT_EQ(seen.back(), "done ");
  EXPECT_FALSE(t.active);
}

TEST_F(SocialTest, GuildActionsGoThroughTheirTableOnly) {
  GuildPresenter g(host);
  // Without a guild manager actions do nothing, queries give empty or false, and the reset cost
  // and cooldown fall back to 50000 and 86400.
  g.call_action("leave");  // no manager: nothing
  EXPECT_EQ(g.rank_name(0), "");
  EXPECT_FALSE(g.can("invite"));
  EXPECT_EQ(g.skill_reset_cost(), 50000);
  EXPECT_EQ(g.skill_reset_cooldown_sec(), 86400);
  auto* m = add_node<FakeGuild>("GuildManager");
  struct Case {
    const char* method;
    const char* args;
    const char* call;  // "" when nothing
  };
  // Names are looked up in a fixed table, so "queue_free", though it is a method of the manager's
  // node, cannot be reached this way. Arguments are taken by position and converted: [12, true]
  // becomes the call with 12 and yes. Missing ones read as empty, which is why the last row
  // expects "kick" followed by two spaces.
  const Case cases[] = {
      {"request_info", "[]", "request_info"},
      {"create", R"(["Lobos"])", "create Lobos"},
      {"invite", R"(["ana"])", "invite ana"},
      {"respond_invite", R"([12, true])", "respond_invite 12 yes"},
      {"leave", "[]", "leave"},
      {"kick", R"(["ana","spam"])", "kick ana spam"},
      {"set_rank", R"(["ana",2])", "set_rank ana 2"},
      {"save_ranks", R"([[{"id":1}]])", R"(save_ranks [{"id":1}])"},
      {"set_notice", R"(["T","x"])", "set_notice T|x"},
      {"set_emblem", R"(["e1"])", "set_emblem e1"},
      {"skill_up", R"(["s"])", "skill_up s"},
      {"skill_use", R"(["s"])", "skill_use s"},
      {"skill_reset", "[]", "skill_reset"},
      {"disband", "[]", "disband"},
      {"transfer_leader", R"(["ana"])", "transfer_leader ana"},
      {"send_chat", R"(["oi"])", "send_chat oi"},
      {"queue_free", "[]", ""},
      {"kick", "[]", "kick  "},  // missing arguments read as empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The fake accumulates its calls, so they are cleared before each row.
    m->calls.clear();
    g.call_action(c.method, Dict::parse(c.args));
    // An empty expected text stands for no call at all, not for one call with an empty name.
    EXPECT_EQ(m->calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  EXPECT_EQ(g.rank_name(3), "?");
  EXPECT_TRUE(g.can("invite"));
  // 12000.0 arrives as a floating-point number and is read as a whole one.
  m->record = Dict{{"skillResetCost", 12000.0}, {"skillResetCooldownSec", 60}};
  EXPECT_EQ(g.skill_reset_cost(), 12000);
  EXPECT_EQ(g.skill_reset_cooldown_sec(), 60);
  InspectPresenter inspect(host);
  EXPECT_TRUE(inspect.can_invite_guild());
  // The invitation from the inspect window goes through the guild manager.
  inspect.invite_guild("rui");
  EXPECT_EQ(m->calls.back(), "invite rui");
}

using EconomyTest = PresenterFixture;

TEST_F(EconomyTest, BankStateFieldsAndFallbacks) {
  BankPresenter b(host);
  std::vector<std::string> states, errors;
  b.state_changed.connect([&](const Dict& items, int cap, int64_t bank, int64_t own) {
    states.push_back(std::to_string(items.size()) + " " + std::to_string(cap) + " " + std::to_string(bank) + " " +
                     std::to_string(own));
  });
  b.error.connect([&](const std::string& r) { errors.push_back(r); });
  b.start();
  feed_line(R"({"type":"bank_state","items":[{}],"slots":60,"gold":100,"characterGold":5})");
  // maxSlots wins over slots, so the capacity is 50. With neither field, as in the next line, it
  // is 40. Amounts of gold that are missing keep their last values, 100 and 5.
  feed_line(R"({"type":"bank_state","items":[],"maxSlots":50,"slots":60})");
  feed_line(R"({"type":"bank_state"})");
  feed_line(R"({"type":"bank_result","ok":true})");
  feed_line(R"({"type":"bank_result","ok":false,"reason":"full"})");
  // A result without an ok field is not treated as an error; only an explicit false is.
  feed_line(R"({"type":"bank_result"})");
  EXPECT_EQ(states, (std::vector<std::string>{"1 60 100 5", "0 50 100 5", "0 40 100 5"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"full"}));
  // The stash never changes the capacity.
  states.clear();
  feed_line(R"({"type":"stash_update","items":[{},{}],"gold":30,"characterGold":9})");
  feed_line(R"({"type":"stash_error","reason":"nope"})");
  // One stash update gives two signals. The first has the 2 new items with the old gold, 100 and
  // 5, and the second adds the new gold, 30 and 9. Listeners must expect the mixed state in
  // between.
  EXPECT_EQ(states, (std::vector<std::string>{"2 40 100 5", "2 40 30 9"}));
  EXPECT_EQ(errors.back(), "nope");
}

TEST_F(EconomyTest, AuctionShopAndCraftRouting) {
  AuctionPresenter a(host);
  ShopPresenter s(host);
  CraftingPresenter c(host);
  std::vector<std::string> seen;
  a.results.connect([&](const Dict&) { seen.push_back("results"); });
  a.mine.connect([&](const Dict&) { seen.push_back("mine"); });
  a.result.connect([&](const Dict&) { seen.push_back("result"); });
  s.state_changed.connect([&](const Dict&) { seen.push_back("shop state"); });
  c.message.connect([&](const std::string& t, const Dict&) { seen.push_back(t); });
  c.station_requested.connect([&](const std::string& k) { seen.push_back("station " + k); });
  a.start();
  s.start();
  c.start();
  // The lines carry nothing but their type, which shows the routing alone. The crafting message
  // signal hands the type on as its text.
  for (const char* t : {"auction_results", "auction_mine", "auction_result", "shop_state", "craft_result", "gather_error"})
    feed_line(std::string(R"({"type":")") + t + "\"}");
  // This one comes from the HUD hub and not from the server.
  hud->craft_station_requested.emit("forja");
  EXPECT_EQ(seen, (std::vector<std::string>{"results", "mine", "result", "shop state", "craft_result", "gather_error",
                                            "station forja"}));
}

using WorldTest = PresenterFixture;

TEST_F(WorldTest, PetListAndUpdatesInPlace) {
  PetsPresenter p(host);
  std::vector<std::string> seen;
  p.changed.connect([&](const Dict& pets, const std::string& active, int max) {
    seen.push_back(pets.dump() + " " + active + " " + std::to_string(max));
  });
  p.message.connect([&](const std::string& t, const Dict&) { seen.push_back(t); });
  p.start();
  // The active id is text while the pets' own ids are numbers. The list names no maximum, so
  // max_pets is 6.
  feed_line(R"({"type":"pet_list","pets":[{"id":1,"n":"a"},{"id":2}],"activePetId":"1"})");
  EXPECT_TRUE(p.loaded);
  EXPECT_EQ(p.max_pets, 6);
  // The record is replaced where it stands: pet 1 stays first and its n turns from a to b.
  feed_line(R"({"type":"pet_update","pet":{"id":1,"n":"b"}})");
  feed_line(R"({"type":"pet_update","pet":{"id":9}})");
  feed_line(R"({"type":"pet_fainted","id":1})");
  // The checks below index up to the fourth entry, so a shorter vector must stop the test here.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], R"([{"id":1,"n":"b"},{"id":2}] 1 6)");
  EXPECT_EQ(seen[2], seen[1]);  // an unknown pet changes nothing, still announced
  EXPECT_EQ(seen[3], "pet_fainted");
}

TEST_F(WorldTest, DialogueBestiaryRankingAndTracking) {
  DialogPresenter d(host);
  BestiaryPresenter b(host);
  RankingPresenter r(host);
  QuestsPresenter q(host);
  FakeQuests quests;
  // The service points at a local object, which is why it is uninstalled at the end of the test.
  engine::services::install<QuestFace>(&quests);
  std::vector<std::string> seen;
  d.npc_dialog.connect([&](const std::string& n, const Dict& l) { seen.push_back("npc " + n + " " + l.dump()); });
  d.bind_result.connect([&](bool ok, const std::string& t, const std::string& m) { seen.push_back("bind " + std::to_string(ok) + t + m); });
  b.list_received.connect([&](const Dict& e, const Dict& t) { seen.push_back("list " + e.dump() + t.dump()); });
  b.error.connect([&](const std::string& e) { seen.push_back("b-error " + e); });
  r.result.connect([&](const Dict&) { seen.push_back("ranking"); });
  r.error.connect([&](const std::string& e) { seen.push_back("r-error " + e); });
  q.track_failed.connect([&](const std::string& t) { seen.push_back(t); });
  q.changed.connect([&](const Dict& l) { seen.push_back("quests " + l.dump()); });
  d.start();
  b.start();
  r.start();
  q.start();
  feed_line(R"({"type":"npc_dialog","name":"Marta","lines":["Olá"]})");
  // Missing fields read as an empty name and an empty list, so the signal still comes. The
  // bestiary lines below behave alike.
  feed_line(R"({"type":"npc_dialog"})");
  feed_line(R"({"type":"bind_town_result","success":true,"town":"Vila"})");
  feed_line(R"({"type":"bestiary_list_result"})");
  feed_line(R"({"type":"bestiary_error"})");
  feed_line(R"({"type":"ranking_result"})");
  feed_line(R"({"type":"ranking_error","reason":"cedo"})");
  // The quest manager gives a code, and the presenter turns it into the text shown to the player.
  quests.track_failed.emit("max_tracked", "q2");
  quests.list = Dict::parse(R"([{"id":"q1"}])");
  // The call serves as a trigger. The list announced comes from the quest service, as the empty
  // argument shows.
  hud->set_quest_list({});
  EXPECT_EQ(seen, (std::vector<std::string>{"npc Marta [\"Olá\"]", "npc  []", "bind 1Vila", "list []{}", "b-error ",
                                            "ranking", "r-error cedo", "Você já acompanha 3 missões.",
                                            R"(quests [{"id":"q1"}])"}));
  EXPECT_TRUE(q.loaded());
  EXPECT_TRUE(q.is_tracked("7"));
  EXPECT_FALSE(q.is_tracked("q2"));
  EXPECT_EQ(q.npc_name("n1"), "Marta");
  EXPECT_FALSE(SettingsStore::get_bool("ui", "quest_track_used"));
  // Even switching tracking off counts as having used it, and the flag is stored at once.
  q.track("q1", false);
  EXPECT_TRUE(SettingsStore::get_bool("ui", "quest_track_used"));
  engine::services::install<QuestFace>(nullptr);
}

TEST_F(WorldTest, PartyTilesLeaveOutOtherMaps) {
  MapPresenter m(host);
  // A tile is 32 units wide, so 64 and 96 become tile 2 and 3. rui is on another map and left out.
  // eva has no map and is kept, with the missing y read as 0 and the user name standing in for the
  // missing display name.
  WorldOverview::member_pos() = Dict::parse(R"({"ana":{"x":64,"y":96,"map":"world"},"rui":{"x":10,"y":10,"map":"cave_1"},
                                                "eva":{"x":32}})");
  WorldOverview::member_names() = {{"ana", "Ana"}};
  const Dict tiles = m.party_tiles();
  EXPECT_EQ(tiles, Dict::parse(R"({"ana":{"tile":[2.0,3.0],"name":"Ana"},"eva":{"tile":[1.0,0.0],"name":"eva"}})"));
  // Unlike the tiles, the raw positions keep members on other maps.
  EXPECT_EQ(m.party_positions().size(), 3u);
  EXPECT_EQ(m.player_tile().x, 0.0f);
  EXPECT_EQ(m.heading(), 0.0);
  EXPECT_EQ(m.map_pad(), 64);
  EXPECT_EQ(m.category_label("house"), "house");
  EXPECT_FALSE(m.cat_enabled("house"));
  EXPECT_TRUE(m.cat_enabled("forge"));
  m.set_cat_enabled("house", true);
  m.set_cat_enabled("forge", false);
  // The setting stores the categories that are off. "house" starts off and leaves the list when
  // enabled, "tree" was off already, and "forge" is appended.
  EXPECT_EQ(SettingsStore::get_string("ui", "map_cats_off"), "tree,forge");
  // Positions and names are reached through static accessors and outlive the fixture, so they are
  // emptied for the tests that follow.
  WorldOverview::member_pos() = Dict::object();
  WorldOverview::member_names().clear();
}

TEST_F(WorldTest, SkillTreeAndSubclassesAreKept) {
  SkillsPresenter s(host);
  EXPECT_EQ(s.points(), 0);
  s.start();
  // The points are nested under "available"; before this message points() is 0.
  feed_line(R"({"type":"skill_tree","points":{"available":4},"activeBar":1})");
  feed_line(R"({"type":"subclass_list","subclasses":[{"id":"pyro"}],"currentSubclass":"pyro","resetCost":900})");
  EXPECT_EQ(s.points(), 4);
  EXPECT_EQ(s.current_subclass, "pyro");
  EXPECT_EQ(s.subclasses.size(), 1u);
  EXPECT_EQ(s.reset_cost(), 900);
}

using EntryTest = PresenterFixture;

TEST_F(EntryTest, RelaysAndTheSceneAfterLogin) {
  EntryPresenter e(host);
  std::vector<std::string> seen;
  e.characters_loaded.connect([&](const Dict& l) { seen.push_back("chars " + l.dump()); });
  e.deleted.connect([&](bool ok) { seen.push_back(ok ? "deleted" : "not deleted"); });
  e.connection_changed.connect([&](bool on) { seen.push_back(on ? "online" : "offline"); });
  e.item_definitions_loaded.connect([&] { seen.push_back("defs"); });
  e.start();
  e.start();
  EXPECT_FALSE(e.characters_received);
  feed_line(R"({"type":"character_list","characters":[]})");
  // characters_received lets a caller tell an account without characters from one whose list has
  // not come yet.
  EXPECT_TRUE(e.characters_received);  // an empty first list is told apart
  feed_line(R"({"type":"delete_character_response","success":true})");
  feed_line(R"({"type":"item_definitions","items":[{"id":"a"}]})");
  server_close();
  EXPECT_EQ(seen, (std::vector<std::string>{"chars []", "deleted", "defs", "offline"}));
  EXPECT_EQ(e.current_user(), "bob");

  // The desktop scene is used until the new HUD is on and its twin has been shipped; both are set
  // up below.
  EXPECT_EQ(e.after_login_scene(), EntryPresenter::HEROES);
  host.new_hud = true;
  host.ship(std::string("twin:") + EntryPresenter::HEROES);
  EXPECT_EQ(e.after_login_scene(), std::string("twin:") + EntryPresenter::HEROES);
}

TEST_F(EntryTest, ChosenWorldDefaultsToHere) {
  EntryPresenter e(host);
  e.choose_world(Dict{{"id", 3}, {"host", "w.test"}});
  // The id 3 becomes the string "3", missing name and port become empty and 0, and a world that
  // does not say otherwise counts as "here".
  EXPECT_EQ(auth->current_world, Dict::parse(R"({"id":"3","name":"","host":"w.test","port":0,"here":true})"));
  e.confirm_world("Sul");
  EXPECT_EQ(e.world_name(), "Sul");
}

TEST_F(EntryTest, PingsAnswerOnceWithMillisecondsOrMinusOne) {
  EntryPresenter e(host);
  std::vector<int> got;
  auto collect = [&](int ms) { got.push_back(ms); };
  e.ping_world("", 7777, collect);
  e.ping_world("127.0.0.1", 0, collect);
  // An empty host or a port of 0 is answered with -1 inside the call itself, before any step of
  // the tree.
  EXPECT_EQ(got, (std::vector<int>{-1, -1}));

  engine::test::StandinServer server(engine::test::StandinServer::Protocol::Tcp);
  ASSERT_TRUE(server.start());
  // Starting a server and letting it go at the end of the block gives a port that was free a
  // moment ago and has no listener, so the connection is refused.
  int refused_port;
  {
    engine::test::StandinServer gone(engine::test::StandinServer::Protocol::Tcp);
    ASSERT_TRUE(gone.start());
    refused_port = gone.port();
  }
  got.clear();
  e.ping_world("127.0.0.1", server.port(), collect);
  e.ping_world("127.0.0.1", refused_port, collect);
  // Real sockets need real time, so the tree is stepped until both answers are in.
  engine::test::poll_net_until([&] {
    tree->step(0.0);
    return got.size() == 2;
  });
  ASSERT_EQ(got.size(), 2u);
  // The two answers may come in either order; sorting puts the -1 of the refused port first.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got[0], -1);
  // Even an immediate local connection is reported as at least 1 ms.
  EXPECT_GE(got[1], 1);

  // "here" pings the current connection's endpoint; a gone owner hears nothing.
  got.clear();
  {
    // Destroyed at the end of the block, so the callback tied to it must not run after that.
    engine::Object owner;
    e.ping_world_entry(Dict{{"here", true}, {"host", "ignored"}, {"port", 1}}, &owner, collect);
  }
  e.ping_world_entry(Dict{{"host", ""}}, nullptr, collect);
  EXPECT_EQ(got, (std::vector<int>{-1}));
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

using ConnectWorldsTest = PresenterFixture;

TEST_F(ConnectWorldsTest, CurrentConnectionAtOnceOrWithinFiveSeconds) {
  EntryPresenter e(host);
  std::vector<bool> got;
  e.connect_worlds([&](bool ok) { got.push_back(ok); });
  EXPECT_EQ(got, (std::vector<bool>{true}));  // already connected

  got.clear();
  server_close();
  e.connect_worlds([&](bool ok) { got.push_back(ok); });
  // 49 steps of 0.1 s make 4.9 s, just short of the limit. Three more reach 5.2 s, past it even
  // with the rounding of repeated additions.
  for (int i = 0; i < 49; ++i) step(0.1);
  EXPECT_TRUE(got.empty());
  for (int i = 0; i < 3; ++i) step(0.1);
  EXPECT_EQ(got, (std::vector<bool>{false}));
}

TEST_F(ConnectWorldsTest, ACharacterServiceIsReachedThroughTheSessionHubWithinEightSeconds) {
  // The file has to be in place before connect_worlds() runs, since its character entry is what
  // sends the connection to a host other than the login one.
  write_servers(R"({"login":{"host":"login.test","port":7001},"character":{"host":"chars.test","port":7100}})");
  EntryPresenter e(host);
  std::vector<bool> got;
  e.connect_worlds([&](bool ok) { got.push_back(ok); });
  EXPECT_EQ(endpoints.back(), "chars.test:7100");
  // 7.9 s without an answer, then 8.2 s after three more steps, so the limit here is the eight
  // seconds and not the five of the test above.
  for (int i = 0; i < 79; ++i) step(0.1);
  EXPECT_TRUE(got.empty());
  for (int i = 0; i < 3; ++i) step(0.1);
  EXPECT_EQ(got, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

using MapFilesTest = PresenterFixture;

TEST_F(MapFilesTest, MapDataComesFromItsFileAndOnlyPlainIdsNameOne) {
  // The map id becomes the file name in this folder, which is why its characters are restricted.
  ASSERT_TRUE(tmp.put("data/world/overview/isle_7.json", R"({"w":10,"markers":[{"kind":"gate"}]})"));
  ASSERT_TRUE(tmp.put("data/secret.json", R"({"w":1})"));
  MapPresenter m(host);
  EXPECT_EQ(engine::get_int(m.map("isle_7"), "w"), 10);
  EXPECT_EQ(m.markers("isle_7").size(), 1u);
  EXPECT_TRUE(m.map("none_here").empty());
  // Dots, slashes, spaces and an empty id are refused with an empty result, the same result that a
  // well-formed id without a file gives.
  for (const char* bad : {"../secret", "..", "a/b", "", "isle 7"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(m.map(bad).empty());
  }
  EXPECT_TRUE(logs.contains("[WorldOverview] mapa inválido: ../secret"));
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

using MenuTest = PresenterFixture;

TEST_F(MenuTest, OpenTakesTheScreenRoadSystemAlwaysTheDesktopOne) {
  MenuPresenter menu(host);
  std::vector<std::string> seen;
  host.actions.panel_requested.connect([&](const std::string& id) { seen.push_back("panel " + id); });
  host.actions.mobile_screen_requested.connect([&](const std::string& id, const Dict&) { seen.push_back("screen " + id); });
  // Shipping the screen is not enough: while new_hud is false the first open() below still takes
  // the desktop panel.
  host.ship("ui/mobile/screens/Configuracoes/configuracoes_screen");
  menu.open("options");
  menu.system("quit");
  host.new_hud = true;
  menu.open("options");
  // Falls back to the desktop panel, so an entry without a mobile screen still opens something.
  menu.open("map");  // no map screen shipped
  menu.system("quit");
  EXPECT_EQ(seen, (std::vector<std::string>{"panel options", "panel quit", "screen options", "panel map", "panel quit"}));
  EXPECT_TRUE(menu.can_quit());
  host.is_phone_platform = true;
  EXPECT_FALSE(menu.can_quit());
  mail->notifs = Dict::parse("[{},{}]");
  // The list was assigned directly, so the counters must be brought up to date by hand.
  // Notifications count as unread mail here.
  mail->_recount();
  EXPECT_EQ(menu.mail_unread(), 2);
}

TEST_F(MenuTest, SetValueAppliesAndSavesAtOnce) {
  SettingsPresenter settings(host);
  EXPECT_EQ(settings.get_value("ui", "mobile_hud")->as_string(), "new");  // the default
  settings.set_value("ui", "mobile_hud", engine::ConfigValue("old"));
  // Loads the file afresh each time, so the checks see what was saved and not what the store holds
  // in memory.
  const auto on_disk = [] {  // what the next run reads
    engine::ConfigFile f;
    f.load(engine::user_dir::path(SettingsStore::FILE_NAME));
    return f;
  };
  // The fallback passed is "new", so "old" can only come from the file.
  EXPECT_EQ(on_disk().get("ui", "mobile_hud", std::string("new")), "old");
  settings.reset();
  // Reset removes the key instead of writing the default, which the store then supplies on
  // reading.
  EXPECT_FALSE(on_disk().has("ui", "mobile_hud"));
  EXPECT_EQ(SettingsStore::get_string("ui", "mobile_hud"), "new");
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

using PingClockTest = PresenterFixture;

TEST_F(PingClockTest, ASilentHostEndsAfterTwoSecondsAndASameFrameConnectCountsOne) {
  EntryPresenter e(host);
  std::vector<std::shared_ptr<FakeTransport>> probes;
  bool connect_at_once = false;
  // Replaces the real sockets. The test keeps a shared pointer to each probe for checking later,
  // and the presenter gets a proxy to it. connect_at_once is captured by reference, so changing it
  // affects the next ping.
  e.ping_transports = [&](const std::string&, int) {
    auto f = std::make_shared<FakeTransport>();
    f->set_connect_on_open(connect_at_once);
    probes.push_back(f);
    return FakeTransport::proxy(f);
  };
  std::vector<int> got;
  e.ping_world("silent.test", 7777, [&](int ms) { got.push_back(ms); });
  clock.advance_msec(EntryPresenter::PING_TIMEOUT_MS);
  tree->step(0.0);
  // The limit itself still counts as in time; one millisecond more ends the ping with -1.
  EXPECT_TRUE(got.empty());  // not over the limit yet
  clock.advance_msec(1);
  tree->step(0.0);
  EXPECT_EQ(got, (std::vector<int>{-1}));
  tree->step(0.0);
  EXPECT_EQ(got.size(), 1u);  // answered once

  got.clear();
  connect_at_once = true;
  e.ping_world("fast.test", 7777, [&](int ms) { got.push_back(ms); });
  tree->step(0.0);
  // The clock has not moved, so the measured time is 0 and is reported as 1.
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_TRUE(probes.back()->sent_text().empty());  // nothing is sent
}

}  // namespace
}  // namespace client::test
