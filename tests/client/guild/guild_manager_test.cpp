// The guild client on the real network client: when it asks for the
// record, the requests' wire forms, and the record's reads with their
// defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "tests/client/guild/guild_manager_fixture.h"

namespace client::test {
namespace {

TEST_F(GuildManagerTest, NamesItselfAndAsksForTheRecordAtStartAndOnEveryConnection) {
  EXPECT_EQ(guild->get_name(), "GuildManager");
  EXPECT_EQ(sent_of("guild_info_request").size(), 1u) << "deferred from the start, the link being up";
  // Having asked is not enough: loaded() stays false until an answer about the guild arrives.
  EXPECT_FALSE(guild->loaded());
  drop();
  reconnect();
  // The count is 1 and not 2 because what went out on the old link is no longer counted.
  EXPECT_EQ(sent_of("guild_info_request").size(), 1u) << "again on the new link";
}

// A new link's first line is the session's resume: the guild's request
// waits until the session serves, then goes once, also for a manager made
// while the session was being restored.
TEST_F(GuildManagerTest, OnANewLinkTheRequestWaitsForTheSessionAndGoesOnce) {
  drop();
  // One second longer than this entry of BACKOFF_S, so a wait of that length is over before the
  // fake link is reported as connected.
  step(NetworkClient::BACKOFF_S[4] + 1.0);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  settle();
  // Made while the link is up but the session is not yet serving, so its starting request has to
  // be held back just like the first manager's.
  auto* late = world()->add_child(std::make_unique<GuildManager>());
  settle();
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"session_resume"}));
  // Only the login makes the session serve; both held requests may go out after it, behind the
  // resume that is already first in the list.
  login_as("bob");
  settle();
  const auto types = fake().sent_types();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types[0], "session_resume");
  EXPECT_EQ(sent_of("guild_info_request").size(), 2u) << "once for each of the two managers";
  late->free();
}

TEST_F(GuildManagerTest, EveryRequestGoesOutInItsWireForm) {
  // Plain functions: a std::function per row costs this unit compile time.
  using Op = void (*)(GuildManager&);
  struct Case {
    const char* name;
    Op op;
    const char* wire;  // "" when nothing goes out
  };
  // Static, so that the save_ranks lambda below can use it without a capture; a lambda that
  // captures would not convert to the plain function pointer Op.
  static constexpr const char* RANKS =
      R"([{"id":0,"name":"Líder","perms":[],"expTax":0},{"id":3,"name":"Novo","perms":["guild_chat"],"expTax":5}])";
  // The manager has no guild record in this test, and still requests such as kick or disband go
  // out: sending them depends on no rank or permission held here. Names and chat text lose their
  // outer blanks (create, invite, send_chat), while a notice's title and text keep theirs. A chat
  // line of blanks alone sends nothing.
  const Case cases[] = {
      {"request_info", [](GuildManager& g) { g.request_info(); }, R"({"type":"guild_info_request"})"},
      {"create", [](GuildManager& g) { g.create("  Lobos  "); }, R"({"type":"guild_create","name":"Lobos"})"},
      {"invite", [](GuildManager& g) { g.invite(" bia\t"); }, R"({"type":"guild_invite","target":"bia"})"},
      {"respond_invite", [](GuildManager& g) { g.respond_invite("g7", true); },
       R"({"type":"guild_invite_response","guildId":"g7","accept":true})"},
      {"leave", [](GuildManager& g) { g.leave(); }, R"({"type":"guild_leave"})"},
      {"kick", [](GuildManager& g) { g.kick("rui", "spam"); }, R"({"type":"guild_kick","username":"rui","reason":"spam"})"},
      {"set_rank", [](GuildManager& g) { g.set_rank("rui", 3); },
       R"({"type":"guild_set_rank","username":"rui","rankId":3})"},
      {"save_ranks", [](GuildManager& g) { g.save_ranks(engine::parse_json(RANKS).value()); },
       R"({"type":"guild_rank_save","ranks":[{"id":0,"name":"Líder","perms":[],"expTax":0},{"id":3,"name":"Novo","perms":["guild_chat"],"expTax":5}]})"},
      {"set_notice", [](GuildManager& g) { g.set_notice(" Aviso ", " texto "); },
       R"({"type":"guild_set_notice","title":" Aviso ","text":" texto "})"},
      {"set_emblem", [](GuildManager& g) { g.set_emblem("00ff"); }, R"({"type":"guild_set_emblem","emblem":"00ff"})"},
      {"skill_up", [](GuildManager& g) { g.skill_up("vigor"); }, R"({"type":"guild_skill_up","skillId":"vigor"})"},
      {"skill_use", [](GuildManager& g) { g.skill_use("chamado"); }, R"({"type":"guild_skill_use","skillId":"chamado"})"},
      {"skill_reset", [](GuildManager& g) { g.skill_reset(); }, R"({"type":"guild_skill_reset"})"},
      {"summon_respond", [](GuildManager& g) { g.summon_respond(false); },
       R"({"type":"guild_summon_response","accept":false})"},
      {"disband", [](GuildManager& g) { g.disband(); }, R"({"type":"guild_disband"})"},
      {"transfer_leader", [](GuildManager& g) { g.transfer_leader("ana"); },
       R"({"type":"guild_transfer_leader","username":"ana"})"},
      {"send_chat", [](GuildManager& g) { g.send_chat("  olá  "); }, R"({"type":"guild_chat","text":"olá"})"},
      {"send_chat of blanks", [](GuildManager& g) { g.send_chat(" \t "); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the record request sent during set-up, along with the row before, so that exactly one
    // line is expected from each operation.
    clear_sent();
    c.op(*guild);
    const auto out = sent();
    if (*c.wire == '\0') {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], engine::parse_json(c.wire).value());
    EXPECT_EQ(out[0].dump(), engine::parse_json(c.wire).value().dump()) << "field order and number types";
  }
}

TEST_F(GuildManagerTest, ReadsTakeTheirDefaults) {
  struct Case {
    const char* name;
    const char* record;
    bool has, leader;
    int rank;
    bool can_kick, can_invite;
    std::string rank_3;
  };
  // A rank id that is absent or of the wrong type reads as 99; the text "0" does not make a
  // leader. Rank 0 holds every permission even with an empty list, while other ranks have only
  // what myPerms names, and a plain "kick" that is not in an array grants nothing. For a rank's
  // name the first entry with the id decides: its missing name gives "?", and the later "Outro" is
  // not used.
  const Case cases[] = {
      {"no guild", "{}", false, false, 99, false, false, "?"},
      {"no myRankId: perms alone", R"({"id":"g","myPerms":["kick"],"ranks":[{"id":3,"name":"Novato"}]})", true, false,
       99, true, false, "Novato"},
      {"the leader holds every permission", R"({"id":"g","myRankId":0,"myPerms":[]})", true, true, 0, true, true, "?"},
      {"a rank without a name", R"({"id":"g","myRankId":3,"ranks":[{"id":3},{"id":3,"name":"Outro"}]})", true, false,
       3, false, false, "?"},
      {"wrong-typed fields", R"({"id":"g","myRankId":"0","myPerms":"kick","ranks":{"id":3}})", true, false, 99,
       false, false, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each record replaces the one before as a whole, so the third row reads "?" for rank 3
    // although the second row had named it.
    guild_info(c.record);
    // True for the "{}" record as well: knowing that there is no guild counts as loaded.
    EXPECT_TRUE(guild->loaded());
    EXPECT_EQ(guild->has_guild(), c.has);
    EXPECT_EQ(guild->is_leader(), c.leader);
    EXPECT_EQ(guild->my_rank_id(), c.rank);
    EXPECT_EQ(guild->can("kick"), c.can_kick);
    EXPECT_EQ(guild->can("invite"), c.can_invite);
    EXPECT_EQ(guild->rank_name(3), c.rank_3);
  }
  // An empty record again, so the reads below can only come from their defaults.
  guild_info("{}");
  EXPECT_EQ(guild->level(), 1);
  EXPECT_EQ(guild->skill_reset_cost(), 50000);
  EXPECT_EQ(guild->skill_reset_cooldown_sec(), 86400);
  // The two arrays are read by the same index, so a permission and its label must be added at the
  // same position in both. Index 5 is checked as a sample of that pairing.
  EXPECT_EQ(GuildManager::PERMS.size(), GuildManager::PERM_LABELS.size());
  EXPECT_STREQ(GuildManager::PERMS[5], "edit_emblem");
  EXPECT_STREQ(GuildManager::PERM_LABELS[5], "Editar brasão");
}

}  // namespace
}  // namespace client::test
