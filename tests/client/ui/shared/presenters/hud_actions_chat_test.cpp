// The HUD, inventory, actions and chat presenters against the real hubs.
#include <memory>
#include <optional>
#include <utility>

#include "client/game/skill_use_rule.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/world_fakes.h"
#include "engine/core/deferred.h"

namespace client::test {
namespace {

using HudTest = PresenterFixture;

// The world writes its targets to its target face; the touch HUD reads
// them here.
TEST_F(HudTest, TargetRecordRules) {
  // The three signals are recorded apart because they carry different things: target_changed the
  // whole record, target_hp_changed two numbers, target_released nothing. A change of hp must not
  // turn up as a new record in changed.
  HudPresenter& h = host.hud;
  auto* world = add_node<FakeWorldTarget>("TargetFeed");
  // Installed before start(), which takes over whatever target the face holds at that moment. The
  // set() made earlier therefore arrives once, through start().
  engine::services::install<WorldTargetFace>(world);
  std::vector<Dict> changed;
  std::vector<std::pair<int, int>> hp;
  int released = 0;
  h.target_changed.connect([&](const Dict& d) { changed.push_back(d); });
  h.target_hp_changed.connect([&](int a, int b) { hp.emplace_back(a, b); });
  h.target_released.connect([&] { ++released; });
  const Dict wolf = Dict::parse(R"({"id":"m1","name":"Lobo","level":4,"kind":"hostile","rank":"normal",
                                    "elite":true,"hp":40,"max_hp":50})");
  world->set(wolf);
  EXPECT_TRUE(changed.empty()) << "not followed before it starts";
  h.start();
  ASSERT_EQ(changed.size(), 1u) << "the world's target at start";
  EXPECT_EQ(changed[0], wolf);
  world->set(wolf);  // an equal record is announced again
  EXPECT_EQ(changed.size(), 2u);

  // Hp updates are matched by id. The target is m1, so numbers for another id are dropped without
  // a signal.
  h.update_hp("other", 1, 2);
  EXPECT_TRUE(hp.empty());
  world->hp(30, 50);
  EXPECT_EQ(hp, (std::vector<std::pair<int, int>>{{30, 50}}));
  // The update is written into the held record as well as emitted, so a view built later from
  // target() shows 30 and not the 40 the record came with.
  EXPECT_EQ(h.target()["hp"], 30);

  world->set(Dict::object());  // the monster died or went
  EXPECT_TRUE(changed.back().empty());
  EXPECT_EQ(changed.size(), 3u);
  world->set(Dict::object());  // already clear: nothing
  EXPECT_EQ(changed.size(), 3u);
  // m1 is no longer the target, so late hp for it is dropped too and the count stays at 1.
  h.update_hp("m1", 1, 1);
  EXPECT_EQ(hp.size(), 1u);

  h.release_target();  // nothing targeted: released only
  EXPECT_EQ(changed.size(), 3u);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(world->let_go, 0);
  // An entity picked through the HUD brings no rank, elite mark or hp. select_entity() fills these
  // with an empty string, false and -1, so the record has the same keys as one from the world.
  h.select_entity("ally:ana", "Ana", 7, "ally");
  EXPECT_EQ(changed.back(), Dict::parse(R"({"id":"ally:ana","name":"Ana","level":7,"kind":"ally","rank":"",
                                            "elite":false,"hp":-1,"max_hp":-1})"));
  world->set(Dict::object());  // the world had nothing: an ally chosen here stays
  // These numbers belong to the world's own target and must not land on the ally.
  world->hp(1, 2);
  EXPECT_EQ(engine::get_str(h.target(), "id"), "ally:ana");
  EXPECT_EQ(hp.size(), 1u);
  // released counts calls to release_target(), with or without a target: 1 from the empty release
  // above, 2 here, 3 at the end. target_changed sends its empty record just when there was a
  // target to clear.
  h.release_target();
  EXPECT_TRUE(changed.back().empty());
  EXPECT_EQ(released, 2);
  EXPECT_EQ(world->let_go, 0) << "an ally is not the world's to let go";
  EXPECT_TRUE(h.target().empty());

  // Released on the touch frame, the world's monster goes in the world too.
  world->set(wolf);
  EXPECT_EQ(engine::get_str(h.target(), "id"), "m1");
  h.release_target();
  EXPECT_TRUE(h.target().empty());
  // let_go tells the sources apart: it stayed 0 for the empty release and for the ally, and rises
  // to 1 for the world's m1.
  EXPECT_EQ(world->let_go, 1);
  EXPECT_EQ(released, 3);
}

TEST_F(HudTest, BagMailPingAndQuality) {
  HudPresenter& h = host.hud;
  std::vector<std::pair<int, int>> bag;
  std::vector<int> unread;
  h.bag_changed.connect([&](int u, int c) { bag.emplace_back(u, c); });
  h.mail_changed.connect([&](int n) { unread.push_back(n); });
  // A second start() must not connect again. With doubled connections the one inventory_update
  // below would put two pairs in bag.
  h.start();
  h.start();  // once only
  feed_line(R"({"type":"inventory_update","items":[{"id":"a"},{"id":"b"}]})");
  EXPECT_EQ(bag, (std::vector<std::pair<int, int>>{{2, 36}}));
  EXPECT_EQ(h.bag_used, 2);
  mail->mails = Dict::parse(R"([{"id":1,"read":false},{"id":2,"read":true,"gold":5},{"id":3,"read":true}])");
  mail->notifs = Dict::parse(R"([{"id":9}])");
  // The lists were assigned straight into the manager, so _recount() has to bring the count up to
  // date and signal it. Letter 1 is unread, letter 2 is read but still holds gold, letter 3 adds
  // nothing and the notification adds one: 3.
  mail->_recount();
  EXPECT_EQ(unread, (std::vector<int>{3}));
  EXPECT_EQ(h.mail_unread(), 3);

  // An unknown ping is -1. Quality is judged apart from it: with the link open and nothing
  // measured yet it already reads 2, and it turns to -1 once the link is closed.
  EXPECT_EQ(h.ping_ms(), -1);    // no round trip yet
  EXPECT_EQ(h.net_quality(), 2);
  // The fraction is cut off, not rounded.
  net->rtt_ms = 87.9;
  EXPECT_EQ(h.ping_ms(), 87);
  // A silent link: one heartbeat unanswered still reads, two read as unknown.
  for (const auto& [missed, want] : {std::pair{1, 87}, std::pair{2, -1}, std::pair{0, 87}}) {
    SCOPED_TRACE(missed);
    // The last pair puts the count back to 0. That shows the 87 coming back, and it makes sure the
    // -1 after server_close() comes from the closed link and not from missed heartbeats.
    net->missed_pongs = missed;
    EXPECT_EQ(h.ping_ms(), want);
  }
  server_close();
  EXPECT_EQ(h.ping_ms(), -1) << "a closed link";
  EXPECT_EQ(h.net_quality(), -1);
}

TEST_F(HudTest, InventoryRelaysAndQuickBar) {
  InventoryPresenter inv(host);
  std::vector<Dict> bags, equipped;
  std::vector<int64_t> gold;
  std::vector<std::string> discards;
  inv.inventory_changed.connect([&](const Dict& d) { bags.push_back(d); });
  inv.equipped_changed.connect([&](const Dict& d) { equipped.push_back(d); });
  inv.gold_changed.connect([&](int64_t g) { gold.push_back(g); });
  // The four arguments are flattened into one string, so an empty reason or id shows as two spaces
  // in a row in the expected text.
  inv.discard_result.connect([&](bool ok, const std::string& r, const std::string& id, int q) {
    discards.push_back((ok ? "ok " : "no ") + r + " " + id + " " + std::to_string(q));
  });
  inv.start();
  feed_line(R"({"type":"inventory_update","items":[{"id":"a"}]})");
  // Two items for the same ring slot must not overwrite each other: the first goes to ring_left,
  // the second to ring_right.
  feed_line(R"({"type":"equip_update","equipped":[{"id":"r1","equipSlot":"ring"},{"id":"r2","equipSlot":"ring"}]})");
  hud->set_gold(250);
  feed_line(R"({"type":"item_discard_result","ok":true,"itemId":7,"qty":2})");
  // A reply with fields absent or of the wrong type still comes through: no ok means failure, no
  // itemId gives an empty id, and a qty that is text gives 0. The reply before it shows the number
  // 7 arriving as the text "7".
  feed_line(R"({"type":"item_discard_result","reason":"duplicate","qty":"x"})");
  ASSERT_EQ(bags.size(), 1u);
  ASSERT_EQ(equipped.size(), 1u);
  EXPECT_EQ(equipped[0]["ring_right"]["id"], "r2");
  EXPECT_EQ(inv.equipped()["ring_left"]["id"], "r1");
  EXPECT_EQ(gold, (std::vector<int64_t>{250}));
  EXPECT_EQ(inv.gold(), 250);
  EXPECT_EQ(discards, (std::vector<std::string>{"ok  7 2", "no duplicate  0"}));

  std::vector<std::string> links;
  hud->chat_link_requested.connect([&](const std::string& id) { links.push_back(id); });
  inv.link("i9");
  EXPECT_EQ(links, (std::vector<std::string>{"i9"}));

  // Both calls answer false without a QuickUseBar node. A miss is not final: the bar added after
  // these two calls is found.
  EXPECT_FALSE(inv.can_quick(Dict{{"kind", "potion"}}));  // no bar
  EXPECT_FALSE(inv.assign_quick(0, Dict{{"kind", "potion"}}));
  add_node<FakeQuickBar>("QuickUseBar");
  EXPECT_TRUE(inv.can_quick(Dict{{"kind", "potion"}}));
  // An item with an empty kind is turned away even with the bar present.
  EXPECT_FALSE(inv.can_quick(Dict{{"kind", ""}}));
  EXPECT_TRUE(inv.assign_quick(1, Dict{{"kind", "food"}}));
}

using ActionsTest = PresenterFixture;

// The screen road needs two things together: new_hud is on and the screen's path was shipped.
// Otherwise the id goes out through panel_requested. In each case below exactly one of the two
// signals fires.
TEST_F(ActionsTest, OpenPanelTakesTheMobileScreenOnlyWithTheNewHudAndAShippedScreen) {
  ActionsPresenter& a = host.actions;
  std::vector<std::string> panels, screens;
  a.panel_requested.connect([&](const std::string& id) { panels.push_back(id); });
  a.mobile_screen_requested.connect(
      [&](const std::string& id, const Dict& args) { screens.push_back(id + " " + args.dump()); });
  // Shipped before the loop, so the menu and chat cases with new_hud off show that a shipped
  // screen alone is not enough.
  host.ship("ui/mobile/screens/Menu/menu_screen");
  host.ship("ui/mobile/screens/Chat/chat_screen");
  struct Case {
    bool new_hud;
    const char* id;
    const char* panel;   // "" when none
    const char* screen;  // "" when none
  };
  // On the panel road menu becomes the settings panel, while the other ids pass through unchanged.
  // The args reach the screen signal; the panel signal carries just the id.
  const Case cases[] = {
      {false, "menu", "settings", ""},
      {false, "chat", "chat", ""},
      {false, "logout", "logout", ""},
      {true, "menu", "", R"(menu {"whisper":"ana"})"},
      {true, "options", "options", ""},  // no settings screen shipped
      {true, "nothing", "nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    panels.clear();
    screens.clear();
    host.new_hud = c.new_hud;
    a.open_panel(c.id, Dict{{"whisper", "ana"}});
    // The first character of an empty string is its terminating zero, so "" expects no signal at
    // all, not a signal with an empty id.
    EXPECT_EQ(panels, *c.panel ? std::vector<std::string>{c.panel} : std::vector<std::string>{});
    EXPECT_EQ(screens, *c.screen ? std::vector<std::string>{c.screen} : std::vector<std::string>{});
  }
  EXPECT_EQ(ActionsPresenter::presentation("chat"), "left");
  EXPECT_EQ(ActionsPresenter::presentation("trade"), "right");
  EXPECT_EQ(ActionsPresenter::presentation("map"), "");
}

TEST_F(ActionsTest, InteractionPromptIsTheLastAddedSourcePresent) {
  ActionsPresenter& a = host.actions;
  std::vector<std::string> seen;
  a.interactable_changed.connect([&](const std::string& v, const std::string& t) { seen.push_back(v + "/" + t); });
  // Plain objects are enough as sources, since they are told apart by address. The third one is
  // cleared later without ever having been set.
  engine::Object door, station, never;
  using P = std::pair<std::string, std::string>;
  a.set_interactable(&door, "Entrar", "Casa");
  a.set_interactable(&station, "Usar", "Forja");
  EXPECT_EQ(a.interactable(), (P{"Usar", "Forja"}));
  a.set_interactable(&station, "Usar", "Forja");  // the same pair: silent
  a.set_interactable(&door, "Entrar", "Torre");   // carries the door's pair, the prompt stays the station's
  EXPECT_EQ(a.interactable(), (P{"Usar", "Forja"}));
  // Taking away the newest source falls back to the one still there, with its updated text: Torre,
  // not the first Casa.
  a.clear_interactable(&station);
  EXPECT_EQ(a.interactable(), (P{"Entrar", "Torre"}));
  // Clearing an unknown source emits nothing, while clearing the last one present emits an empty
  // pair.
  a.clear_interactable(&never);
  a.clear_interactable(&door);
  EXPECT_EQ(a.interactable(), (P{"", ""}));
  // Entrar/Torre stands here twice for different reasons: once from updating the door behind the
  // station, once from the station leaving. The signal's arguments are thus not always the prompt
  // on show; interactable() is.
  EXPECT_EQ(seen, (std::vector<std::string>{"Entrar/Casa", "Usar/Forja", "Entrar/Torre", "Entrar/Torre", "/"}));

  // The HUD hub's prompt is one more source.
  seen.clear();
  a.start();
  // The hub takes the target first and the verb second, the reverse of set_interactable(), so the
  // pair comes back the other way round.
  hud->show_interaction("Baú", "Abrir");
  EXPECT_EQ(a.interactable(), (P{"Abrir", "Baú"}));
  hud->hide_interaction();
  EXPECT_EQ(a.interactable(), (P{"", ""}));
  EXPECT_EQ(seen, (std::vector<std::string>{"Abrir/Baú", "/"}));
}

TEST_F(ActionsTest, AnnouncedCooldownsBecomeSkillCooldownOnce) {
  ActionsPresenter& a = host.actions;
  std::vector<std::pair<std::string, double>> heard;
  a.skill_cooldown.connect([&](const std::string& id, double s) { heard.emplace_back(id, s); });
  a.start();
  a.start();  // started twice, relayed once
  // Announced on the rule that belongs to the host's tree, the one the presenter has to be
  // connected to.
  SkillUseRule::of(host.tree()).announce("nova", 2.5);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, double>>{{"nova", 2.5}}));
}

TEST_F(ActionsTest, SkillsPotionsAndQuickItemsAnswerNeutrallyWithoutTheirNodes) {
  ActionsPresenter& a = host.actions;
  EXPECT_EQ(a.skill_at(0), nullptr);  // no world scene
  EXPECT_EQ(a.potion_count(0), 0);
  // Neither call returns anything; what counts is that they pass quietly while their nodes are
  // absent.
  a.use_potion(0);
  a.use_quick(0);
  EXPECT_EQ(a.quick_bar(), nullptr);
  // No skill means no cost, so an empty slot is not reported as lacking mana.
  EXPECT_FALSE(a.lacks_mana(nullptr));

  auto world = std::make_unique<FakeWorld>();
  const auto skill = [](const char* id, const char* name, int mana, int slot) {
    SkillDataClient s;
    s.id = id;
    s.name = name;
    s.mana_cost = mana;
    s.slot = slot;
    return s;
  };
  // Chosen for the checks below: a and b share slot 2 to show which one wins, and costs of 51 and
  // 50 lie on either side of what 50 mana can pay.
  world->skills = {skill("a", "A", 10, 2), skill("b", "B", 51, 2), skill("c", "C", 50, 3)};
  // Taken before the move, because world is null once it has been handed to the tree.
  auto* w = world.get();
  tree->change_scene_to_node(std::move(world));
  tree->step(0.0);
  ASSERT_EQ(tree->current_scene(), w);
  EXPECT_EQ(a.skill_at(2), nullptr) << "a scene is not the world's skills until it offers them";
  engine::services::install<ServerSkillsView>(w);
  ASSERT_NE(a.skill_at(2), nullptr);
  EXPECT_EQ(a.skill_at(2)->id, "a");  // the first of two in the slot
  EXPECT_EQ(a.skill_at(7), nullptr);
  hud->set_mana(50, 80);
  EXPECT_FALSE(a.lacks_mana(a.skill_at(3)));  // exactly the current mana
  // b is read from the list directly, because skill_at(2) gives a. Its cost of 51 is one more than
  // the 50 held.
  EXPECT_TRUE(a.lacks_mana(&w->skills[1]));

  auto* potions = add_node<FakePotions>("PotionSlots");
  auto* bar = add_node<FakeQuickBar>("QuickUseBar");
  EXPECT_EQ(a.potion_count(0), 3);
  // The slot number is handed on as it is: slot 1 here is slot 1 in the node's record.
  a.use_potion(1);
  a.use_quick(1);
  EXPECT_EQ(potions->used, (std::vector<int>{1}));
  EXPECT_EQ(bar->used, (std::vector<int>{1}));

  int changed = 0;
  a.skills_changed.connect([&] { ++changed; });
  // A list that arrives before start() is not made up for afterwards: the count ends at 1, from
  // the second message.
  feed_line(R"({"type":"skill_list","skills":[]})");
  EXPECT_EQ(changed, 0);  // not started
  a.start();
  feed_line(R"({"type":"skill_list","skills":[]})");
  EXPECT_EQ(changed, 0);  // at the end of the frame
  // skills_changed is emitted through the deferred queue, so the test has to flush it by hand to
  // see the signal.
  engine::flush_deferred();
  EXPECT_EQ(changed, 1);
}

TEST_F(ActionsTest, AttackHoldGoesToTheHudHub) {
  std::vector<bool> held;
  hud->attack_hold_changed.connect([&](bool h) { held.push_back(h); });
  host.actions.set_attack_held(true);
  // Pressing while already held is a repeat and emits nothing, so three calls give two signals.
  host.actions.set_attack_held(true);
  host.actions.set_attack_held(false);
  EXPECT_EQ(held, (std::vector<bool>{true, false}));
}

using ChatTest = PresenterFixture;

TEST_F(ChatTest, RoutingTable) {
  // This object lives on the test's stack while the services keep a pointer to it, hence the
  // install of nullptr at the end.
  FakeStaff staff;
  engine::services::install<StaffFace>(&staff);
  auto* guild = add_node<FakeGuild>("GuildManager");
  struct Case {
    const char* text;
    // The tab being written on; "pm:" followed by a name is a private talk with that person.
    const char* tab;
    bool staff_role, in_guild;
    std::vector<const char*> lines;  // sent messages
    // Guild chat goes through the GuildManager's send_chat, so a case that has a call here expects
    // no sent message.
    const char* guild_call;          // "" when none
    // The text send() returns, empty when there is nothing to tell the player.
    const char* warning;
  };
  // Some tabs overrule prefixes: on pm:ana the line "/g oi" is whispered whole, and on guild "%
  // juntos" keeps its sign. On local the % picks the party channel and is cut off along with the
  // spaces around the text. "/w ana" has no message, so it goes out as ordinary chat. The system
  // and battle tabs have no channel to write to and fall back to all.
  const Case cases[] = {
      {"   ", "all", false, true, {}, "", ""},
      {"/w ana oi", "all", false, true, {R"({"type":"chat_whisper","target":"ana","text":"oi"})"}, "", ""},
      {"@ana  oi  ", "local", false, true, {R"({"type":"chat_whisper","target":"ana","text":"oi"})"}, "", ""},
      {"/w ana", "all", false, true, {R"({"type":"chat","text":"/w ana","channel":"all"})"}, "", ""},
      {"/g oi", "pm:ana", false, true, {R"({"type":"chat_whisper","target":"ana","text":"/g oi"})"}, "", ""},
      {"/g oi", "all", false, true, {}, "send_chat oi", ""},
      {"% juntos", "guild", false, true, {}, "send_chat % juntos", ""},
      {"/g oi", "all", false, false, {}, "", "Você não está em uma guilda."},
      {"oi", "guild", false, false, {}, "", "Você não está em uma guilda."},
      {"%  juntos ", "local", false, true, {R"({"type":"chat","text":"juntos","channel":"party"})"}, "", ""},
      {"oi", "local", false, true, {R"({"type":"chat","text":"oi","channel":"local"})"}, "", ""},
      {"oi", "party", false, true, {R"({"type":"chat","text":"oi","channel":"party"})"}, "", ""},
      {"oi", "system", false, true, {R"({"type":"chat","text":"oi","channel":"all"})"}, "", ""},
      {"oi", "battle", false, true, {R"({"type":"chat","text":"oi","channel":"all"})"}, "", ""},
      {"/gm", "all", true, true, {}, "", ""},
      {"/gm", "all", false, true, {R"({"type":"chat","text":"/gm","channel":"all"})"}, "", ""},
      {"/kick x", "all", true, true, {R"({"type":"chat","text":"/kick x","channel":"all"})"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on " + c.tab);
    fake().clear_sent();
    // Sent messages and guild calls start empty for each case, but staff.calls is left to grow, so
    // the list after the loop covers the whole table in order.
    guild->calls.clear();
    // Membership is read from the guild's record: an empty one counts as being in no guild.
    guild->record = c.in_guild ? Dict{{"id", 1}} : Dict::object();
    staff.role = c.staff_role;
    EXPECT_EQ(host.chat.send(c.text, c.tab), c.warning);
    const auto got = sent();
    ASSERT_EQ(got.size(), c.lines.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same_message(got[i], Dict::parse(c.lines[i])));
    EXPECT_EQ(guild->calls, *c.guild_call ? std::vector<std::string>{c.guild_call} : std::vector<std::string>{});
  }
  // Lines that begin with a slash are remembered whatever becomes of them, even the refused guild
  // line. The exception is /gm from staff, which toggles and is neither remembered nor sent. /kick
  // x from staff is sent as chat and noted too. Lines without a slash leave no trace.
  EXPECT_EQ(staff.calls, (std::vector<std::string>{"remember /w ana oi", "remember /w ana", "remember /g oi",
                                                   "remember /g oi", "remember /g oi", "toggle", "remember /gm",
                                                   "remember /kick x", "note"}));
  engine::services::install<StaffFace>(nullptr);
}

TEST_F(ChatTest, MergedHistoryWithOwnWhispersAndItsBound) {
  ChatPresenter& chat = host.chat;
  std::vector<Dict> added;
  chat.message_added.connect([&](const Dict& e) { added.push_back(e); });
  // A second listen() must not double the connections, or the four lines below would give eight
  // entries.
  chat.listen();
  chat.listen();
  // An empty charName falls back to the username, so who becomes ana.
  feed_line(R"({"type":"chat","username":"ana","charName":"","text":"oi","channel":"local"})");
  // bob is the account logged in here, so his own whisper is shown as Você and names the receiver
  // in "to". The next one comes the other way and leaves "to" empty, which is how a view can tell
  // the two apart.
  feed_line(R"({"type":"chat_whisper_message","fromUser":"bob","fromChar":"Bob","toUser":"ana","toChar":"Ana","text":"psiu"})");
  feed_line(R"({"type":"chat_whisper_message","fromUser":"ana","fromChar":"Ana","toUser":"bob","text":"hm"})");
  // A notice from the HUD hub joins the same history, on the system channel and with no sender.
  hud->notify("Salvo.");
  ASSERT_EQ(added.size(), 4u);
  EXPECT_EQ(added[0], (Dict{{"ch", "local"}, {"who", "ana"}, {"text", "oi"}, {"user", "ana"},
                            {"time", ChatPresenter::time_of_day()}, {"to", ""}}));
  EXPECT_EQ(added[1]["who"], "Você");
  EXPECT_EQ(added[1]["to"], "Ana");
  EXPECT_EQ(added[1]["ch"], "pm");
  EXPECT_EQ(added[2]["who"], "Ana");
  EXPECT_EQ(added[2]["to"], "");
  EXPECT_EQ(added[3]["ch"], "system");
  EXPECT_EQ(added[3]["who"], "");
  const std::string t = ChatPresenter::time_of_day();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[2], ':');

  // Four entries are already there, so 200 more make 204 and the oldest four drop out, leaving
  // this loop's 0 at the front. The bound cuts the history, not the signal.
  for (int i = 0; i < 200; ++i) chat.message_received.emit("all", "x", std::to_string(i), "x");
  EXPECT_EQ(chat.history.size(), 200u);
  EXPECT_EQ(chat.history.front()["text"], "0");
  EXPECT_EQ(added.size(), 204u);  // the 201st line still announced
}

TEST_F(ChatTest, TimeOfDayIsLocalHoursAndMinutes) {
  clock.set_utc_offset_minutes(-180);
  // 3900 seconds after the epoch. Three hours back gives -6900, a negative time that has to wrap
  // to 22:05 of the day before instead of printing a negative hour.
  clock.set_unix_ms(int64_t(3600 + 5 * 60) * 1000);  // 01:05 UTC
  EXPECT_EQ(ChatPresenter::time_of_day(), "22:05");
  clock.set_utc_offset_minutes(60);
  EXPECT_EQ(ChatPresenter::time_of_day(), "02:05");
}

TEST_F(ChatTest, GuildChatHookedByALaterRetry) {
  ChatPresenter& chat = host.chat;
  chat.listen();
  // There is no GuildManager to hook yet, neither at listen() nor during this second.
  step(1.0);
  auto* guild = add_node<FakeGuild>("GuildManager");
  guild->chat_received.emit(Dict{{"from", "ana"}, {"text", "cedo"}});
  EXPECT_TRUE(chat.history.empty());  // not hooked yet
  // Time has to pass for the retry to run; adding the node is not enough by itself. What the guild
  // sent before this step is lost, so the history starts with the next line.
  step(1.0);
  guild->chat_received.emit(Dict{{"from", "ana"}, {"charName", "Ana"}, {"text", "oi"}});
  // With neither charName nor from, the sender is shown as "?". The text is the same sign, but the
  // check below is on who.
  guild->chat_received.emit(Dict{{"text", "?"}});
  ASSERT_EQ(chat.history.size(), 2u);
  EXPECT_EQ(chat.history[0]["who"], "Ana");
  EXPECT_EQ(chat.history[0]["user"], "ana");
  EXPECT_EQ(chat.history[0]["ch"], "guild");
  EXPECT_EQ(chat.history[1]["who"], "?");
}

TEST_F(ChatTest, OpenWhisperOnBothRoads) {
  std::vector<std::string> screens;
  host.actions.mobile_screen_requested.connect(
      [&](const std::string& id, const Dict& args) { screens.push_back(id + " " + args.dump()); });
  host.chat.open_whisper("ana");  // neither chat: nothing
  auto* window = add_node<FakeChatWindow>("ChatWindow");
  host.chat.open_whisper("ana");
  EXPECT_EQ(window->opened, (std::vector<std::string>{"ana"}));
  // Both chats are available from here on. The screen road wins and the window is left alone, so
  // its count stays at 1.
  host.new_hud = true;
  host.ship("ui/mobile/screens/Chat/chat_screen");
  host.chat.open_whisper("rui");
  EXPECT_EQ(screens, (std::vector<std::string>{R"(chat {"whisper":"rui"})"}));
  EXPECT_EQ(window->opened.size(), 1u);
}

}  // namespace
}  // namespace client::test
