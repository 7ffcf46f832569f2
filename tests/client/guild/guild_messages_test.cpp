// The guild client on the real network client: what each guild message
// does to the record, the chat, the invitations and the members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "tests/client/guild/guild_manager_fixture.h"

namespace client::test {
namespace {

TEST_F(GuildManagerTest, ChatKeepsTheLastHundredLinesWithOrWithoutAGuild) {
  // One line more than the log holds, so exactly the oldest, l1, must fall out and l2 becomes the
  // first. No guild record has arrived here, and the lines are kept all the same.
  for (int i = 1; i <= 101; ++i)
    say(R"({"type":"guild_chat_message","from":"ana","charName":"Ana","rankName":"Líder","text":"l)" +
           std::to_string(i) + "\"}");
  const Dict log = guild->chat_log();
  ASSERT_EQ(log.size(), 100u);
  EXPECT_EQ(engine::get_str(log[0], "text"), "l2");
  EXPECT_EQ(engine::get_str(log[99], "text"), "l101");
  EXPECT_EQ(engine::get_str(log[99], "rankName"), "Líder") << "the whole message is kept";
  // One signal per line: a chat message raises chat_received alone and no changed, and lines
  // dropped from the log were still announced.
  EXPECT_EQ(heard.size(), 101u);
  EXPECT_EQ(heard.back(), "chat l101");
}

TEST_F(GuildManagerTest, OneAnswerRemovesEveryInvitationOfThatGuildAfterTheSend) {
  say(R"({"type":"guild_invite_received","guildId":"g1","guildName":"Lobos","from":"ana","emblem":""})");
  say(R"({"type":"guild_invite_received","guildId":"g2","guildName":"Corvos","from":"rui"})");
  say(R"({"type":"guild_invite_received","guildId":"g1","guildName":"Lobos","from":"bia"})");
  // A second invitation from the same guild is kept as an entry of its own, so three are pending.
  // For each one invite_received comes before changed.
  EXPECT_EQ(heard, (std::vector<std::string>{"invite g1", "changed", "invite g2", "changed", "invite g1", "changed"}));
  ASSERT_EQ(guild->pending_invites().size(), 3u);
  size_t sent_when_changed = 0;
  // Notes how many answers had gone out at the moment changed fires: 1 means the send came first,
  // 0 would mean the list was changed before it.
  guild->changed.connect([this, &sent_when_changed] { sent_when_changed = sent_of("guild_invite_response").size(); });
  guild->respond_invite("g1", false);
  EXPECT_EQ(sent_when_changed, 1u) << "the answer goes out before the list changes";
  const Dict left = guild->pending_invites();
  // Both g1 entries are gone after a single answer, and g2 is untouched.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(engine::get_str(left[0], "guildId"), "g2");
  // An id sent as a number matches its text.
  say(R"({"type":"guild_invite_received","guildId":7,"guildName":"Sete"})");
  // The numeric id goes back out as the number 7, not as "7", and its invitation leaves the list,
  // with only g2's remaining.
  guild->respond_invite(Dict(7), true);
  EXPECT_EQ(guild->pending_invites().size(), 1u);
  EXPECT_EQ(last_sent_of("guild_invite_response").dump(), R"({"type":"guild_invite_response","guildId":7,"accept":true})");
}

TEST_F(GuildManagerTest, MemberUpdatesReplaceWholeOrAppendAndRecount) {
  say(R"({"type":"guild_member_update","member":{"username":"ana","level":9}})");
  EXPECT_TRUE(heard.empty()) << "no guild record: nothing";
  // The record claims 7 members but brings one usable entry. The count is taken from the list at
  // the next member update, which is why the first row below expects 1.
  guild_info(R"({"id":"g","memberCount":7,"members":[{"username":"ana","charName":"Ana","level":5,"online":true},"junk"]})");
  EXPECT_EQ(engine::array_ref(guild->guild(), "members").size(), 1u) << "an entry that is no record is dropped";
  // The dropped "junk" entry leaves exactly one log line from the manager.
  EXPECT_EQ(logs.count("[GuildManager]"), 1u);
  heard.clear();
  struct Case {
    const char* name;
    const char* member;
    size_t size;
    const char* ana;  // ana's entry afterwards
  };
  // The rows build on each other and must keep their order: rui, added by the second, is still
  // there in the third. The first replaces ana's entry without merging, so her charName and online
  // fields are gone. An empty update changes nothing and raises no signal.
  const Case cases[] = {
      {"a known member is replaced whole", R"({"username":"ana","level":6})", 1, R"({"username":"ana","level":6})"},
      {"an unknown one is appended", R"({"username":"rui","charName":"Rui"})", 2, R"({"username":"ana","level":6})"},
      {"an empty update does nothing", "{}", 2, R"({"username":"ana","level":6})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    say(std::string(R"({"type":"guild_member_update","member":)") + c.member + "}");
    // Kept in a variable of its own because members is a reference read in the checks that follow,
    // and g has to last as long as it does.
    const Dict g = guild->guild();
    const Dict& members = engine::array_ref(g, "members");
    ASSERT_EQ(members.size(), c.size);
    EXPECT_EQ(members[0], engine::parse_json(c.ana).value());
    EXPECT_EQ(engine::get_int(g, "memberCount"), static_cast<int>(c.size));
    EXPECT_EQ(heard.size(), std::string(c.member) == "{}" ? 0u : 1u);
  }
  // Leaving also recounts: only rui remains, so the count falls from 2 to 1.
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
  // Without a record, a departure or a level-up does nothing and raises no signal. A level-up that
  // names no level keeps the current 4 and still announces it. A skill result is an error only
  // when ok is present and false: with ok missing, nothing is raised even though a reason is
  // given. A guild_info that is empty or has no record clears the guild just as guild_none does.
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
    // Wipes the record left by the row before, so the rows do not depend on their order. It also
    // counts as an answer, which is why loaded() holds at the end even for rows that begin without
    // a record.
    say(R"({"type":"guild_none"})");
    if (*c.before) guild_info(c.before);
    // Both set-up messages above raise changed themselves; clearing here leaves only the signals
    // of the line under test.
    heard.clear();
    say(c.line);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(guild->has_guild(), c.has_guild_after);
    EXPECT_EQ(guild->level(), c.level_after);
    EXPECT_TRUE(guild->loaded());
  }
}

TEST_F(GuildManagerTest, DissolutionEmptiesRecordAndChatButKeepsInvitations) {
  // Fills all three stores first (record, chat and invitations), so that what the dissolution
  // leaves alone can be told from what it empties.
  guild_info(R"({"id":"g","name":"Lobos"})");
  say(R"({"type":"guild_chat_message","text":"oi"})");
  say(R"({"type":"guild_invite_received","guildId":"g9"})");
  heard.clear();
  say(R"({"type":"guild_disbanded"})");
  // The notice is raised before changed, and each comes once.
  EXPECT_EQ(heard, (std::vector<std::string>{"notice A guilda foi dissolvida.", "changed"}));
  EXPECT_FALSE(guild->has_guild());
  // Losing the guild does not undo loading: the manager now knows there is none, so it stays
  // loaded without one.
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
