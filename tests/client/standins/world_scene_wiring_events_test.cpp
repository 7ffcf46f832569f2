// The session hub's events through the world scene's wiring tables, with
// their effects, and the invite cards.
#include "world_scene_wiring_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_presence.h"
#include "client/world/world_scene.h"
#include "client/faces/chat_face.h"
#include "client/faces/friends_face.h"
#include "client/faces/invite_face.h"
#include "client/faces/gather_nodes_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/monsters_face.h"
#include "client/faces/party_face.h"
#include "client/faces/window_faces.h"
#include "client/standins/invite_standin.h"
#include "client/faces/mail_face.h"
#include "client/faces/staff_face.h"
#include "client/standins/window_standins.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/clock.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"
#include "tests/client/ui_kit/ui_mode_fake.h"

namespace client {
namespace wiring_test {
namespace {

TEST_F(WorldSceneWiring, TheSessionHubsEventsAndTheirEffects) {
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* centre = dynamic_cast<InviteCenterStandin*>(world->invites());
  ASSERT_NE(centre, nullptr);
  struct Row {
    const char* name;
    std::function<void()> emit;
    std::string notice;  // the last notice after it, "" for none asked
  };
  // The texts are whole notices, so a changed prefix or accent fails the row. In the level-up row
  // the arguments are level 8, 5 points, 300 health, 90 mana and 1 skill point; health and mana
  // are checked on the hub after the loop.
  const Row rows[] = {
      {"level up", [&] { auth->level_up_received.emit(8, 5, 300, 90, 1); },
       "LEVEL UP! Nível 8 alcançado (+5 pontos)  ·  +1 ponto de habilidade"},
      {"party disbanded", [&] { auth->party_disbanded.emit("kicked"); }, "Você foi expulso da party"},
      {"party error", [&] { auth->party_error.emit("cheia"); }, "Party: cheia"},
      {"trade error", [&] { auth->trade_error.emit("longe"); }, "Troca: longe"},
      {"bank error", [&] { auth->stash_error.emit("fechado"); }, "Banco: fechado"},
      {"friends error", [&] { auth->friend_error.emit("[b]x"); }, "Amigos: [b]x"},
      {"friend added", [&] { auth->friend_added.emit(json(R"({"username":"bia"})")); }, "Amigo adicionado: bia"},
      {"friend removed", [&] { auth->friend_removed.emit("bia"); }, "Amigo removido: bia"},
      {"friend online", [&] { auth->friend_online_changed.emit("bia", true); }, "bia ficou online"},
  };
  // The step before the event moves the clock 216 ms on. Without it the hub could drop a notice as
  // too close to the one before, and last_notice() would still hold the previous row's text.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    step();
    r.emit();
    EXPECT_EQ(last_notice(), r.notice);
  }
  EXPECT_EQ(std::make_pair(hub->current_health, hub->max_health), std::make_pair(300, 300)) << "level up fills health";
  EXPECT_EQ(std::make_pair(hub->current_mana, hub->max_mana), std::make_pair(90, 90));

  // A member who leaves is named as the party knew him.
  step();
  // The update pairs bia with Beatriz. The leave message below carries the id alone, so the name
  // in its notice has to come from what was kept of this update.
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"},{"username":"bia","charName":"Beatriz"}]})");
  step();
  server(R"({"type":"party_member_left","memberId":"bia","reason":"left"})");
  EXPECT_EQ(last_notice(), "Beatriz saiu da party");

  // The context menu's requests go to the server, the chat or the guild.
  auto* menu = dynamic_cast<PlayerMenuStandin*>(world->player_menu_node());
  ASSERT_NE(menu, nullptr);
  // Cleared so that types() lists the four menu requests and nothing sent earlier. The check
  // compares the whole list, order included.
  net.sent.clear();
  menu->inspect_requested.emit("bia");
  menu->party_invite_requested.emit("bia");
  menu->friend_add_requested.emit("bia");
  menu->trade_requested.emit("bia");
  EXPECT_EQ(net.types(), (std::vector<std::string>{"inspect_request", "party_invite", "friend_request", "trade_request"}));
  // A private message opens under the character name, Beatriz, while the guild invitation goes out
  // under the username, bia.
  menu->pm_requested.emit("bia", "Beatriz");
  menu->guild_invite_requested.emit("bia");
  auto* chat = dynamic_cast<ChatWindowStandin*>(world->chat_control());
  ASSERT_NE(chat, nullptr);
  // The link comes from the hub and not the menu, yet ends in the same asked list, after the
  // private message because it is fired later.
  hub->chat_link_requested.emit("item-9");
  EXPECT_EQ(chat->asked, (std::vector<std::string>{"open_pm Beatriz", "insert_item_link item-9"}));
  EXPECT_EQ(dynamic_cast<FakeGuild*>(world->guild_node())->asked, (std::vector<std::string>{"invite bia"}));

  // Windows asked by their events.
  auto* inspect = dynamic_cast<SocialWindowStandin*>(world->window("inspect"));
  ASSERT_NE(inspect, nullptr);
  auth->inspect_response_received.emit(json(R"({"username":"bia"})"));
  EXPECT_EQ(inspect->asked, (std::vector<std::string>{"show_data bia"}));
  auto* mailw = dynamic_cast<SocialWindowStandin*>(world->window("mail"));
  ASSERT_NE(mailw, nullptr);
  hub->mailbox_requested.emit("npc1");
  step();
  EXPECT_TRUE(mailw->is_visible());
  // The first request opened the window through toggle, so a second toggle would close it. The
  // scene has to look whether the window is visible first, hence one entry after two requests.
  hub->mailbox_requested.emit("npc1");
  EXPECT_EQ(mailw->asked, (std::vector<std::string>{"toggle"})) << "an open mail window stays open";
  auto* gm = dynamic_cast<SocialWindowStandin*>(world->window("gm"));
  staff.gm_toggle_requested.emit();
  EXPECT_EQ(gm->asked, (std::vector<std::string>{"toggle"}));
  auto* tree_panel = dynamic_cast<SocialWindowStandin*>(world->window("skills"));
  net.sent.clear();
  tree_panel->subclass_choose_requested.emit("sub_fire");
  EXPECT_EQ(net.types(), (std::vector<std::string>{"choose_subclass"}));
  // The parts the windows reach as services: installed as the scene placed them.
  EXPECT_EQ(engine::services::get<PartyFace>(), world->party_manager());
  EXPECT_NE(engine::services::get<FriendsFace>(), nullptr);
  EXPECT_EQ(engine::services::get<GuildFace>(), world->guild_manager());
  EXPECT_NE(engine::services::get<PartySettingsFace>(), nullptr);
  EXPECT_EQ(engine::services::get<MonstersFace>(), static_cast<MonstersFace*>(world->monster_manager()));
  EXPECT_NE(engine::services::get<GatherNodesFace>(), nullptr);
  EXPECT_EQ(engine::services::get<ChatFace>(), world->chat_window());
  EXPECT_EQ(engine::services::get<InviteFace>(), world->invite_centre());
  EXPECT_NE(engine::services::get<PotionSlots>(), nullptr) << "the touch strip works the potion slots";
  EXPECT_NE(engine::services::get<QuickUseBar>(), nullptr);
  // The scene itself serves this view. The cast gives the address of that base within the scene,
  // which is what the lookup returns.
  EXPECT_EQ(engine::services::get<ServerSkillsView>(), static_cast<ServerSkillsView*>(world))
      << "the touch HUD's skill keys read the server's skills";

  // The statue: the bind-town window, or the phone's dialogue.
  auto* loader = world->get_node_or_null<WorldLoader>("WorldLoader");
  ASSERT_NE(loader, nullptr);
  loader->statue_interacted.emit("aurora", nullptr);
  EXPECT_EQ(dynamic_cast<SocialWindowStandin*>(world->window("bind_town"))->asked,
            (std::vector<std::string>{"open_for_town aurora"}));
  EXPECT_TRUE(actions.opened.empty()) << "no dialogue outside the new mobile HUD";
}

// Time matters throughout: step(s) ticks the tree by s seconds but moves the clock 200 ms further,
// so the two drift apart over many steps.
TEST_F(WorldSceneWiring, InviteCardsAndJoinedNotices) {
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* centre = dynamic_cast<InviteCenterStandin*>(world->invites());
  ASSERT_NE(centre, nullptr);
  // A party card names the character; accepted, it answers the server, and
  // a party within 8 s is announced once.
  auth->party_invite_received.emit("ana", "Ana");
  ASSERT_EQ(centre->cards().size(), 1u);
  EXPECT_EQ(centre->cards()[0].who, "Ana");
  EXPECT_DOUBLE_EQ(centre->cards()[0].seconds_left, 30);
  net.sent.clear();
  centre->answer(true);
  ASSERT_EQ(net.types(), (std::vector<std::string>{"party_invite_response"}));
  EXPECT_TRUE(engine::get_bool(net.sent[0], "accept"));
  // Moves the clock 1200 ms, well inside the 8 s in which a joined party counts as the answer to
  // the accepted card.
  step(1);
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"}]})");
  EXPECT_EQ(last_notice(), "Você entrou na party de Ana.");
  step();
  // Counted after a step, so that an unchanged count means no notice was raised, not that the hub
  // dropped one for coming too soon.
  const size_t seen = notices.size();
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"}]})");
  EXPECT_EQ(notices.size(), seen) << "once";
  // Accepted, then the update 9 s later: no notice.
  auth->party_invite_received.emit("ana", "");
  // With an empty character name the card falls back to the username.
  EXPECT_EQ(centre->cards().back().who, "ana");
  centre->answer(true);
  // With the step after it the clock stands 9216 ms past the acceptance, beyond the 8 s limit.
  clock.advance_msec(9000);
  step();
  const size_t before = notices.size();
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"}]})");
  EXPECT_EQ(notices.size(), before);

  // A trade card declines by itself when its time runs out.
  auth->trade_invite_received.emit("bia", "Beatriz");
  net.sent.clear();
  // Thirty-two ticks of one second let the card run out while nobody answers it.
  for (int i = 0; i < 32; ++i) step(1);
  std::vector<Dict> answers;
  // Other messages may go out during those ticks, so the answers are picked by type. Exactly one
  // is wanted: an expired card must not decline twice.
  for (const Dict& m : net.sent)
    if (engine::get_str(m, "type") == "trade_response") answers.push_back(m);
  ASSERT_EQ(answers.size(), 1u);
  // The default is true, so a reply without the accept field fails here too; the refusal has to be
  // written out.
  EXPECT_FALSE(engine::get_bool(answers[0], "accept", true));

  // The guild manager's card; a guild notification meanwhile makes no second.
  auto* guild = dynamic_cast<FakeGuild*>(world->guild_node());
  guild->invite_received.emit(json(R"({"from":"Caio","guildName":"Lobos","guildId":3})"));
  const int64_t now = clock.unix_time_ms();
  // This notification has ten minutes left and could be acted on, so the guild card already
  // showing is the reason that no second one appears.
  mail.notif_arrived.emit(json(R"({"id":5,"kind":"guild_invite","actionable":true,"data":{"from":"x"},"expiresAt":)" +
                         std::to_string(now + 600000) + "}"));
  EXPECT_EQ(centre->cards().size(), 1u);
  // Expired 5 s ago by the clock, yet it still gets a card: the time left is raised to 1 s instead
  // of going to -5.
  mail.notif_arrived.emit(json(R"({"id":6,"kind":"friend_request","actionable":true,"data":{"fromChar":"Duda"},"expiresAt":)" +
                         std::to_string(now - 5000) + "}"));
  ASSERT_EQ(centre->cards().size(), 2u);
  EXPECT_EQ(centre->cards().back().who, "Duda");
  EXPECT_DOUBLE_EQ(centre->cards().back().seconds_left, 1);
  // Two cards are open and the answer goes to the newer one, the friend request. Its numeric id 6
  // reaches the mail part as text.
  centre->answer(true);
  EXPECT_EQ(mail.actions, (std::vector<std::pair<std::string, std::string>>{{"6", "accept"}}));
  // Answered elsewhere: the guild card goes without an answer.
  mail.invite_answered.emit("guild_invite");
  EXPECT_TRUE(centre->cards().empty());
  // The earlier acceptance went to mail, so an empty list shows that withdrawing the guild card
  // sent the guild neither a yes nor a no.
  EXPECT_TRUE(guild->asked.empty());
  // Accepting a guild card, then the guild: the joined notice.
  guild->invite_received.emit(json(R"({"from":"Caio","guildName":"Lobos","guildId":3})"));
  centre->answer(true);
  EXPECT_EQ(guild->asked, (std::vector<std::string>{"respond_invite 3 yes"}));
  step();
  // The fake just notes the acceptance and joins nothing, so the test plays the guild's part:
  // first the record, then the changed signal, since the notice takes the name Lobos from that
  // record.
  guild->_guild = json(R"({"name":"Lobos"})");
  guild->changed.emit();
  EXPECT_EQ(last_notice(), "Você entrou na guilda Lobos.");
}

}  // namespace
}  // namespace wiring_test
}  // namespace client
