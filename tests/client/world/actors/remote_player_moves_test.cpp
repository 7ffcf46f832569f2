// What the other players' manager makes of the server's lines: pending and
// live moves, deaths, despawns, guild lines, staff tags and leaps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/lpc/lpc_character.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/ground/place_host.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "tests/client/world/actors/remote_manager_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
namespace rp = remote_player;
using test::RemoteManagerTest;

// Follows three queued players through what can reach them before they exist. Moves and levels
// change the queue entry, a death is held by name until creation, and a despawn removes both entry
// and held death. Names without an entry leave nothing behind.
TEST_F(RemoteManagerTest, PendingMovesDeathsAndDespawns) {
  spawn("ana", 100, 0);
  spawn("bia", 200, 0);
  spawn("caio", 300, 0);
  mgr->_on_move("ana", 150, 20, "walk", "left");
  mgr->_on_move("ghost", 1, 1, "walk", "left");  // no entry: ignored
  send("player_state", R"({"username":"ana","dead":true})");
  send("player_state", R"({"username":"bia","dead":true})");
  send("player_state", R"({"username":"ghost","dead":true})");
  EXPECT_TRUE(mgr->holds_dead("ana"));
  EXPECT_FALSE(mgr->holds_dead("ghost"));
  // Takes the held death along with the entry; otherwise a later "bia" would be created dead.
  mgr->_on_despawn("bia");
  EXPECT_FALSE(mgr->holds_dead("bia"));
  EXPECT_EQ(mgr->pending_count(), 2u);
  mgr->update_player_level("caio", 33);
  frame();
  EXPECT_EQ(live(), (std::vector<std::string>{"ana", "caio"})) << "the despawned one is never made";
  RemotePlayerEntity* ana = mgr->get_player("ana");
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->get_global_position(), Vector2(150, 20)) << "created where it last moved";
  EXPECT_EQ(ana->current_anim, "idle") << "a queued move keeps no animation";
  EXPECT_EQ(mgr->get_player("caio")->level, 33);
  EXPECT_TRUE(ana->lying()) << "the held death applied at creation";
  // The figure lies down; its name stays upright above it.
  EXPECT_FLOAT_EQ(ana->lpc->get_rotation_degrees(), 90);
  EXPECT_FLOAT_EQ(ana->get_rotation_degrees(), 0);
  EXPECT_FLOAT_EQ(ana->name_label->get_global_transform().get_rotation(), 0);
  ASSERT_NE(ana->get_node_or_null("Tomb"), nullptr);
  // Creation uses up the held death, so it is not applied a second time.
  EXPECT_FALSE(mgr->holds_dead("ana"));
  // Dead again: still one stone; alive: none, upright, white.
  send("player_state", R"({"username":"ana","dead":true})");
  int stones = 0;
  // Counts the children by name, because a lookup by name would also succeed if there were two
  // stones.
  for (int i = 0; i < ana->get_child_count(); ++i) stones += ana->get_child(i)->get_name() == "Tomb";
  EXPECT_EQ(stones, 1);
  auto* tomb = dynamic_cast<engine::Label*>(ana->get_node("Tomb"));
  EXPECT_EQ(tomb->get_text(), "\u271D");
  EXPECT_EQ(tomb->get_position(), Vector2(50, -10)) << "where the lying body's frame put it";
  EXPECT_FLOAT_EQ(tomb->get_global_transform().get_rotation(), 0);
  EXPECT_FLOAT_EQ(ana->get_modulate().a, 0.6f);
  send("player_state", R"({"username":"ana","dead":false})");
  // The stone is looked for after a frame has passed, as nodes are freed at a frame's end.
  frame();
  EXPECT_EQ(ana->get_node_or_null("Tomb"), nullptr);
  EXPECT_FALSE(ana->lying());
  EXPECT_FLOAT_EQ(ana->lpc->get_rotation_degrees(), 0);
  EXPECT_FLOAT_EQ(ana->get_modulate().r, 1);
  // Dying again straight after the revival must make a fresh stone, so the entity may not go on
  // believing it still has the old one.
  send("player_state", R"({"username":"ana","dead":true})");
  EXPECT_NE(ana->get_node_or_null("Tomb"), nullptr) << "a new death right after";
  // A live despawn frees the entity at the end of the frame.
  engine::Ref<RemotePlayerEntity> held(ana);
  // The manager forgets the player at once, while the node lives on until the frame ends. `held`
  // does not keep it alive: it turns false once the node is freed, which is what the last check
  // reads.
  mgr->_on_despawn("ana");
  EXPECT_EQ(mgr->get_player("ana"), nullptr);
  frame();
  EXPECT_FALSE(held);
}

// The server's coordinates get the map offset on spawns and moves alike: x = 110 becomes 110 -
// 16384 = -16274. If one of the two left it out, a player would jump by the whole offset on the
// first move.
TEST_F(RemoteManagerTest, MovesOfLivePlayersGoThroughTheBufferWithTheOffset) {
  offset.at = {-16384, -16384};
  spawn("ana", 100, 100);
  frame();
  RemotePlayerEntity* ana = mgr->get_player("ana");
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->get_global_position(), Vector2(100 - 16384, 100 - 16384));
  // Gives the move a later time than the spawn, so the buffer holds two snapshots 50 ms apart.
  clock.advance_msec(50);
  mgr->_on_move("ana", 110, 100, "walk", "right");
  ASSERT_EQ(ana->motion().snapshots().size(), 2u);
  EXPECT_EQ(ana->motion().snapshots().back().pos, Vector2(110 - 16384, 100 - 16384));
  EXPECT_EQ(ana->motion().snapshots().back().anim, "walk");
  // A spawn of a live player re-applies it and restarts its buffer.
  mgr->_on_spawn("ana", "Ana Nova", 500, 500, "Archer", 12, "sub_x", Dict::parse(R"({"race":"Elf"})"));
  EXPECT_EQ(mgr->get_all().size(), 1u);
  EXPECT_EQ(ana->char_name, "Ana Nova");
  EXPECT_EQ(ana->char_class, "Archer");
  EXPECT_EQ(ana->level, 12);
  EXPECT_EQ(ana->subclass_id, "sub_x");
  EXPECT_EQ(ana->race_name, "Elf");
  // The new spawn replaces both earlier snapshots, so the player stands at the new place at once
  // instead of gliding there from the old one.
  ASSERT_EQ(ana->motion().snapshots().size(), 1u);
  EXPECT_EQ(ana->get_global_position(), Vector2(500 - 16384, 500 - 16384));
  // Bad positions are dropped with a line.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Three kinds of bad line: a move with a NaN x for a live player, a spawn with a NaN y and a
  // spawn without a username. They leave her buffer at one snapshot and the queue empty.
  mgr->_on_move("ana", nan, 0, "walk", "up");
  mgr->_on_spawn("zé", "Zé", 0, nan, "", 1);
  mgr->_on_spawn("", "Ninguém", 0, 0, "", 1);
  EXPECT_EQ(mgr->pending_count(), 0u);
  EXPECT_EQ(ana->motion().snapshots().size(), 1u);
  EXPECT_TRUE(logs.contains("[RemotePlayerManager]"));
}

// Lines about a player may arrive before the spawn, so the manager keeps them by username and
// applies them when the entity is made. The second guild line carries just the rank, and the party
// line has no guild at all, yet the name "Lobos" survives both.
TEST_F(RemoteManagerTest, GuildBarsAndStaffStoredBeforeCreationAndMerged) {
  send("player_guild_update", R"({"username":"ana","guildName":"Lobos","guildEmblem":""})");
  send("player_party_update", R"({"username":"ana","partyName":"Trupe","partyRole":"leader"})");
  send("player_guild_update", R"({"username":"ana","guildRank":"Líder"})");
  mgr->set_member_bars("ana", 0.5f, 0.25f);
  send("player_staff_update", R"({"username":"ana","staffTag":2})");
  const Dict* info = mgr->guild_info("ana");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(engine::get_str(*info, "guildName"), "Lobos") << "merged, not replaced";
  EXPECT_EQ(engine::get_str(*info, "guildRank"), "Líder");
  EXPECT_EQ(engine::get_str(*info, "partyName"), "Trupe");
  spawn("ana", 0, 0);
  spawn("bia", 10, 0);
  frame();
  GuildPlate* p = plate("ana");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->guild_label()->get_text(), "Lobos [Líder]");
  EXPECT_EQ(p->staff_level(), 2);
  EXPECT_NE(plate("bia"), nullptr) << "every player gets its plate";
  EXPECT_EQ(plate("bia")->staff_level(), 0);
  // Later changes reach the live plate; tag 0 on a plate clears it.
  send("player_staff_update", R"({"username":"ana","staffTag":0})");
  EXPECT_EQ(p->staff_level(), 0);
  // Negative bars are stored as they come and not clamped to 0.
  mgr->set_member_bars("bia", -1, -1);
  EXPECT_EQ(mgr->bars("bia")->first, -1);
  // Gone and back: the stored lines apply again.
  mgr->_on_despawn("ana");
  // The stored lines outlive the entity, which lets a returning player get the plate back without
  // the server sending them again.
  EXPECT_NE(mgr->guild_info("ana"), nullptr);
  spawn("ana", 0, 0);
  frame();
  frame();
  // Looked up anew because `p` belonged to the entity that was despawned and must not be used any
  // more.
  ASSERT_NE(plate("ana"), nullptr);
  EXPECT_EQ(plate("ana")->guild_label()->get_text(), "Lobos [Líder]");
}

// A leap needs the right skill, a complete target and at least 40 px: from 100 to 139 is 39 and
// starts nothing, from 500 to 540 is 40 and does. The second row would go 200 px down, but lacks
// its x. The caster is found by username or, as in the fourth row, by character name.
TEST_F(RemoteManagerTest, JavelinLeapsByNameWithTheirDistanceEdge) {
  spawn("ana", 100, 100);
  spawn("bia", 500, 100);
  frame();
  struct Case {
    const char* cast;
    bool ana, bia;
  } cases[] = {
      {R"({"skillId":"lancer_javelin_leap","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToX":139,"casterToY":100})",
       false, false},
      {R"({"skillId":"lancer_javelin_leap","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToY":300})", false,
       false},
      {R"({"skillId":"fireball","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToX":300,"casterToY":100})",
       false, false},
      {R"({"skillId":"lancer_javelin_leap","casterName":"Char bia","casterFromX":500,"casterFromY":100,"casterToX":540,"casterToY":100})",
       false, true},
      {R"({"skillId":"lancer_javelin_leap","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToX":100,"casterToY":300})",
       true, true},
  };
  // No frame runs between the rows, so a leap once started is still under way in the next one.
  // That is why the last row expects "bia" to be leaping although its cast names "ana".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cast);
    send("skill_cast", c.cast);
    EXPECT_EQ(mgr->get_player("ana")->leaping(), c.ana);
    EXPECT_EQ(mgr->get_player("bia")->leaping(), c.bia);
  }
}

}  // namespace
}  // namespace client
