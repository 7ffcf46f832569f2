// The social presenters' relays and state: friends, party, and the guild
// with the inspect window's invitation.
#include <gtest/gtest.h>

#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_fakes.h"

namespace client::test {
namespace {

using SocialTest = PresenterFixture;

// The presenter is started three times against a changing set of nodes. Each signal appends to a
// list or bumps a counter, so a relay that fires twice shows up as a wrong size.
TEST_F(SocialTest, FriendRequestAnswersAndNotificationReasons) {
  FriendsPresenter f(host);
  std::vector<std::string> results, responds;
  int requests = 0;
  f.request_result.connect([&](bool ok, const std::string& t) { results.push_back((ok ? "ok:" : "no:") + t); });
  f.respond_result.connect([&](const std::string& id, bool ok, const std::string& t) {
    responds.push_back(id + (ok ? " ok:" : " no:") + t);
  });
  f.requests_changed.connect([&] { ++requests; });
  // Starting twice must leave one set of connections: a second set would double the entries in
  // results and responds and bring requests to 2.
  f.start();
  f.start();
  // A known reason code such as "declined" turns into display text, success gives empty text, and
  // a reason that is already a sentence, like "Lista cheia", passes through unchanged.
  feed_line(R"({"type":"friend_request_result","target":"ana","ok":false,"reason":"declined"})");
  feed_line(R"({"type":"friend_request_result","target":"ana","ok":true})");
  feed_line(R"({"type":"friend_request_result","target":"ana","ok":false,"reason":"Lista cheia"})");
  EXPECT_EQ(results, (std::vector<std::string>{"no:Pedido recusado.", "ok:", "no:Lista cheia"}));
  // The id may arrive as a number or a string, and both come out as bare text: 5 gives "5" and "6"
  // stays 6 without quotes. A missing reason becomes empty text, while one that reads like an
  // exception is replaced by the general error message.
  mail->notif_result.emit(Dict{{"id", 5}, {"ok", false}});
  mail->notif_result.emit(Dict{{"id", "6"}, {"ok", false}, {"reason", "NullReferenceException at x"}});
  mail->notif_result.emit(Dict{{"id", 7}, {"ok", true}, {"reason", "expirou"}});
  EXPECT_EQ(responds, (std::vector<std::string>{"5 no:", "6 no:Algo deu errado. Tente novamente.", "7 ok:expirou"}));
  auth->mail_changed();
  EXPECT_EQ(requests, 1);

  // The friend manager appears later and is hooked then; a rebuilt one is followed.
  std::vector<size_t> sizes;
  f.changed.connect([&](const Dict& l) { sizes.push_back(l.size()); });
  auto* m = add_node<FakeFriends>("FriendsManager");
  m->friends = json(R"([{"username":"ana","online":true}])");
  f.start();
  m->friend_online_changed.emit("ana", false);
  // The payload here is an empty object, yet the size recorded is 1: the presenter hands on the
  // manager's full list rather than what the signal carried.
  m->friend_added.emit(Dict::object());
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 1}));
  m->queue_free();
  tree->step(0.0);
  // The cached lookup is emptied before a second node takes the same name, so that the next
  // start() finds the new manager and not the freed one.
  NodeCache::clear();
  auto* again = add_node<FakeFriends>("FriendsManager");
  f.start();
  again->friend_removed.emit("ana");
  // The new manager's list is empty, so the third entry comes from its signal and list() now
  // answers from it.
  EXPECT_EQ(sizes.size(), 3u);
  EXPECT_EQ(f.list(), Dict::array());
}

// With no manager in the tree the party queries answer false and empty. Once the fake is added
// they go to it, and its leader is "bob".
TEST_F(SocialTest, PartyQueriesAndLiveHealth) {
  FriendsPresenter f(host);
  EXPECT_FALSE(f.has_party());
  EXPECT_TRUE(f.party().empty());
  auto* p = add_node<FakeParty>("PartyManager");
  EXPECT_TRUE(f.is_party_leader("bob"));
  std::vector<std::string> hp;
  f.party_member_hp.connect([&](const std::string& u, int a, int b) { hp.push_back(u + std::to_string(a) + "/" + std::to_string(b)); });
  f.start_party_live();
  f.start_party_live();
  // The signal carries five values, but only the name and the first two numbers are relayed,
  // giving "ana5/10"; 3 and 4 are dropped. One entry after two start_party_live() calls shows that
  // the hook is made once.
  p->member_hp_changed.emit("ana", 5, 10, 3, 4);
  EXPECT_EQ(hp, (std::vector<std::string>{"ana5/10"}));
  EXPECT_EQ(host.hud.party(), p);
}

TEST_F(SocialTest, GuildActionsGoThroughTheirTableOnly) {
  GuildPresenter g(host);
  g.call_action("leave");  // no manager: nothing
  // Without a manager the queries fall back to fixed answers: an empty rank name, no permission, a
  // cost of 50000 and a cooldown of 86400 seconds, which is one day.
  EXPECT_EQ(g.rank_name(0), "");
  EXPECT_FALSE(g.can("invite"));
  EXPECT_EQ(g.skill_reset_cost(), 50000);
  EXPECT_EQ(g.skill_reset_cooldown_sec(), 86400);
  auto* m = add_node<FakeGuild>("GuildManager");
  // One row of the dispatch table: the method name, its arguments as a JSON array, and the text
  // FakeGuild is expected to record.
  struct Case {
    const char* method;
    const char* args;
    const char* call;  // "" when nothing
  };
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
    // Calls are cleared for each row, so a row is judged only by what it triggered itself. For
    // "queue_free", a real node method outside the table, the list must stay empty.
    m->calls.clear();
    g.call_action(c.method, json(c.args));
    EXPECT_EQ(m->calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  EXPECT_EQ(g.rank_name(3), "?");
  EXPECT_TRUE(g.can("invite"));
  // Values in the guild record win over the fallbacks, and a cost stored as 12000.0 reads as the
  // integer 12000. A filled record also makes the fake's has_guild() true.
  m->record = Dict{{"skillResetCost", 12000.0}, {"skillResetCooldownSec", 60}};
  EXPECT_EQ(g.skill_reset_cost(), 12000);
  EXPECT_EQ(g.skill_reset_cooldown_sec(), 60);
  InspectPresenter inspect(host);
  EXPECT_TRUE(inspect.can_invite_guild());
  inspect.invite_guild("rui");
  // The list still holds the call from the table's last row, so only the newest entry is compared.
  EXPECT_EQ(m->calls.back(), "invite rui");
}

}  // namespace
}  // namespace client::test
