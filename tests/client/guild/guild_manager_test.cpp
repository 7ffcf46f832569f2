// The guild client on the real network client: the requests' wire forms,
// the record's reads with their defaults, and what each guild message does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/guild/guild_manager.h"
// The social services' fixture: only its header, which reaches no further than
// the folders this one declares.
#include "tests/client/social/social_fixture.h"

namespace client::test {
namespace {

class GuildManagerTest : public SocialFixture {
 protected:
  GuildManager* guild = nullptr;
  std::vector<std::string> heard;  // the manager's signals, in order

  void SetUp() override {
    SocialFixture::SetUp();
    login_as("bob");
    guild = world()->add_child(std::make_unique<GuildManager>());
    guild->changed.connect([this] { heard.push_back("changed"); });
    guild->notice.connect([this](const std::string& t) { heard.push_back("notice " + t); });
    guild->error_received.connect([this](const std::string& t) { heard.push_back("error " + t); });
    guild->chat_received.connect([this](const Dict& m) { heard.push_back("chat " + engine::get_str(m, "text")); });
    guild->invite_received.connect(
        [this](const Dict& m) { heard.push_back("invite " + engine::get_id_str(m, "guildId")); });
    guild->summon_received.connect([this](const Dict& m) { heard.push_back("summon " + engine::get_str(m, "from")); });
    settle();
  }
  // One server line (the fixture's overloads take a text or a record).
  void say(const std::string& line) { server(line); }
  void guild_info(const std::string& record) { say(R"({"type":"guild_info","guild":)" + record + "}"); }
};

TEST_F(GuildManagerTest, NamesItselfAndAsksForTheRecordAtStartAndOnEveryConnection) {
  EXPECT_EQ(guild->get_name(), "GuildManager");
  EXPECT_EQ(sent_of("guild_info_request").size(), 1u) << "deferred from the start, the link being up";
  EXPECT_FALSE(guild->loaded());
  drop();
  reconnect();
  EXPECT_EQ(sent_of("guild_info_request").size(), 1u) << "again on the new link";
}

// A new link's first line is the session's resume: the guild's request
// waits until the session serves, then goes once, also for a manager made
// while the session was being restored.
TEST_F(GuildManagerTest, OnANewLinkTheRequestWaitsForTheSessionAndGoesOnce) {
  drop();
  step(NetworkClient::BACKOFF_S[4] + 1.0);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  settle();
  auto* late = world()->add_child(std::make_unique<GuildManager>());
  settle();
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"session_resume"}));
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
  static constexpr const char* RANKS =
      R"([{"id":0,"name":"Líder","perms":[],"expTax":0},{"id":3,"name":"Novo","perms":["guild_chat"],"expTax":5}])";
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
      {"save_ranks", [](GuildManager& g) { g.save_ranks(Dict::parse(RANKS)); },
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
    clear_sent();
    c.op(*guild);
    const auto out = sent();
    if (*c.wire == '\0') {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], Dict::parse(c.wire));
    EXPECT_EQ(out[0].dump(), Dict::parse(c.wire).dump()) << "field order and number types";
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
    guild_info(c.record);
    EXPECT_TRUE(guild->loaded());
    EXPECT_EQ(guild->has_guild(), c.has);
    EXPECT_EQ(guild->is_leader(), c.leader);
    EXPECT_EQ(guild->my_rank_id(), c.rank);
    EXPECT_EQ(guild->can("kick"), c.can_kick);
    EXPECT_EQ(guild->can("invite"), c.can_invite);
    EXPECT_EQ(guild->rank_name(3), c.rank_3);
  }
  guild_info("{}");
  EXPECT_EQ(guild->level(), 1);
  EXPECT_EQ(guild->skill_reset_cost(), 50000);
  EXPECT_EQ(guild->skill_reset_cooldown_sec(), 86400);
  EXPECT_EQ(GuildManager::PERMS.size(), GuildManager::PERM_LABELS.size());
  EXPECT_STREQ(GuildManager::PERMS[5], "edit_emblem");
  EXPECT_STREQ(GuildManager::PERM_LABELS[5], "Editar brasão");
}

TEST_F(GuildManagerTest, ChatKeepsTheLastHundredLinesWithOrWithoutAGuild) {
  for (int i = 1; i <= 101; ++i)
    say(R"({"type":"guild_chat_message","from":"ana","charName":"Ana","rankName":"Líder","text":"l)" +
           std::to_string(i) + "\"}");
  const Dict log = guild->chat_log();
  ASSERT_EQ(log.size(), 100u);
  EXPECT_EQ(engine::get_str(log[0], "text"), "l2");
  EXPECT_EQ(engine::get_str(log[99], "text"), "l101");
  EXPECT_EQ(engine::get_str(log[99], "rankName"), "Líder") << "the whole message is kept";
  EXPECT_EQ(heard.size(), 101u);
  EXPECT_EQ(heard.back(), "chat l101");
}

TEST_F(GuildManagerTest, OneAnswerRemovesEveryInvitationOfThatGuildAfterTheSend) {
  say(R"({"type":"guild_invite_received","guildId":"g1","guildName":"Lobos","from":"ana","emblem":""})");
  say(R"({"type":"guild_invite_received","guildId":"g2","guildName":"Corvos","from":"rui"})");
  say(R"({"type":"guild_invite_received","guildId":"g1","guildName":"Lobos","from":"bia"})");
  EXPECT_EQ(heard, (std::vector<std::string>{"invite g1", "changed", "invite g2", "changed", "invite g1", "changed"}));
  ASSERT_EQ(guild->pending_invites().size(), 3u);
  size_t sent_when_changed = 0;
  guild->changed.connect([this, &sent_when_changed] { sent_when_changed = sent_of("guild_invite_response").size(); });
  guild->respond_invite("g1", false);
  EXPECT_EQ(sent_when_changed, 1u) << "the answer goes out before the list changes";
  const Dict left = guild->pending_invites();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(engine::get_str(left[0], "guildId"), "g2");
  // An id sent as a number matches its text.
  say(R"({"type":"guild_invite_received","guildId":7,"guildName":"Sete"})");
  guild->respond_invite(Dict(7), true);
  EXPECT_EQ(guild->pending_invites().size(), 1u);
  EXPECT_EQ(last_sent_of("guild_invite_response").dump(), R"({"type":"guild_invite_response","guildId":7,"accept":true})");
}

TEST_F(GuildManagerTest, MemberUpdatesReplaceWholeOrAppendAndRecount) {
  say(R"({"type":"guild_member_update","member":{"username":"ana","level":9}})");
  EXPECT_TRUE(heard.empty()) << "no guild record: nothing";
  guild_info(R"({"id":"g","memberCount":7,"members":[{"username":"ana","charName":"Ana","level":5,"online":true},"junk"]})");
  EXPECT_EQ(engine::array_ref(guild->guild(), "members").size(), 1u) << "an entry that is no record is dropped";
  EXPECT_EQ(logs.count("[GuildManager]"), 1u);
  heard.clear();
  struct Case {
    const char* name;
    const char* member;
    size_t size;
    const char* ana;  // ana's entry afterwards
  };
  const Case cases[] = {
      {"a known member is replaced whole", R"({"username":"ana","level":6})", 1, R"({"username":"ana","level":6})"},
      {"an unknown one is appended", R"({"username":"rui","charName":"Rui"})", 2, R"({"username":"ana","level":6})"},
      {"an empty update does nothing", "{}", 2, R"({"username":"ana","level":6})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    say(std::string(R"({"type":"guild_member_update","member":)") + c.member + "}");
    const Dict g = guild->guild();
    const Dict& members = engine::array_ref(g, "members");
    ASSERT_EQ(members.size(), c.size);
    EXPECT_EQ(members[0], Dict::parse(c.ana));
    EXPECT_EQ(engine::get_int(g, "memberCount"), static_cast<int>(c.size));
    EXPECT_EQ(heard.size(), std::string(c.member) == "{}" ? 0u : 1u);
  }
  say(R"({"type":"guild_member_left","username":"ana"})");
  EXPECT_EQ(engine::array_ref(guild->guild(), "members").size(), 1u);
  EXPECT_EQ(engine::get_int(guild->guild(), "memberCount"), 1);
}

TEST_F(GuildManagerTest, EachMessageHasItsEffect) {
  struct Case {
    const char* name;
    const char* before;  // a "guild_info" record first, "" for none
    const char* line;
    std::vector<std::string> heard;
    bool has_guild_after;
    int level_after;
  };
  const Case cases[] = {
      {"member left without a record", "", R"({"type":"guild_member_left","username":"ana"})", {}, false, 1},
      {"level up without a record", "", R"({"type":"guild_level_up","level":5})", {}, false, 1},
      {"level up", R"({"id":"g","level":4})", R"({"type":"guild_level_up","level":5})",
       {"notice A guilda subiu para o nível 5!", "changed"}, true, 5},
      {"level up without a level keeps it", R"({"id":"g","level":4})", R"({"type":"guild_level_up"})",
       {"notice A guilda subiu para o nível 4!", "changed"}, true, 4},
      {"skill result without ok", R"({"id":"g"})", R"({"type":"guild_skill_result","reason":"x"})", {}, true, 1},
      {"skill result false without reason", R"({"id":"g"})", R"({"type":"guild_skill_result","ok":false})",
       {"error Não foi possível usar a skill."}, true, 1},
      {"skill result false with reason", R"({"id":"g"})",
       R"({"type":"guild_skill_result","ok":false,"reason":"Em recarga."})", {"error Em recarga."}, true, 1},
      {"error", "", R"({"type":"guild_error","reason":"Nome em uso."})", {"error Nome em uso."}, false, 1},
      {"error without reason", "", R"({"type":"guild_error"})", {"error "}, false, 1},
      {"announcement", "", R"({"type":"guild_notice","text":"Reunião hoje"})", {"notice Reunião hoje"}, false, 1},
      {"summon", R"({"id":"g"})", R"({"type":"guild_summon","from":"ana","guildName":"Lobos"})", {"summon ana"}, true, 1},
      {"an empty guild_info", R"({"id":"g"})", R"({"type":"guild_info","guild":{}})", {"changed"}, false, 1},
      {"a guild_info without a record", R"({"id":"g"})", R"({"type":"guild_info"})", {"changed"}, false, 1},
      {"none", R"({"id":"g"})", R"({"type":"guild_none"})", {"changed"}, false, 1},
      {"an unknown guild type", R"({"id":"g"})", R"({"type":"guild_party_hat"})", {}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    say(R"({"type":"guild_none"})");
    if (*c.before) guild_info(c.before);
    heard.clear();
    say(c.line);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(guild->has_guild(), c.has_guild_after);
    EXPECT_EQ(guild->level(), c.level_after);
    EXPECT_TRUE(guild->loaded());
  }
}

TEST_F(GuildManagerTest, DissolutionEmptiesRecordAndChatButKeepsInvitations) {
  guild_info(R"({"id":"g","name":"Lobos"})");
  say(R"({"type":"guild_chat_message","text":"oi"})");
  say(R"({"type":"guild_invite_received","guildId":"g9"})");
  heard.clear();
  say(R"({"type":"guild_disbanded"})");
  EXPECT_EQ(heard, (std::vector<std::string>{"notice A guilda foi dissolvida.", "changed"}));
  EXPECT_FALSE(guild->has_guild());
  EXPECT_TRUE(guild->loaded());
  EXPECT_TRUE(guild->chat_log().empty());
  EXPECT_EQ(guild->pending_invites().size(), 1u);
  // "guild_none" clears the chat as well, never the invitations.
  say(R"({"type":"guild_chat_message","text":"de novo"})");
  say(R"({"type":"guild_none"})");
  EXPECT_TRUE(guild->chat_log().empty());
  EXPECT_EQ(guild->pending_invites().size(), 1u);
}

}  // namespace
}  // namespace client::test
