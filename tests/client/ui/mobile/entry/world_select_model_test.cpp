// The mobile world select's rules: the connect step, the list and its
// selection, the ping probes by world key, the rows, the choice and its
// answers, the connection states and the refresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/mundo/world_select_model.h"

namespace client::test {
namespace {

using Shown = MundoModel::Shown;
using Go = MundoModel::Go;

// Answers nothing by itself: connect_worlds and ping store their callbacks, so a test can look at
// the model while a step is still running and then choose the answer and its moment. The other
// calls are counted or logged by id or name. The member saved is both what the model reads as the
// last server and what it writes on a choice.
struct FakeLink : MundoModel::Link {
  bool online = true;
  int reconnects = 0, requests = 0, logouts = 0;
  std::vector<std::function<void(bool)>> connects;
  std::vector<std::pair<std::string, std::function<void(int)>>> pings;
  std::vector<std::string> chosen, confirmed;
  // A negative value means no measure yet, which the row shows as a dash.
  double rtt = -1;
  std::string saved;
  bool connected() const override { return online; }
  void reconnect() override { ++reconnects; }
  void connect_worlds(std::function<void(bool)> done) override { connects.push_back(std::move(done)); }
  void request_worlds() override { ++requests; }
  void ping(const engine::Dict& w, std::function<void(int)> done) override {
    pings.emplace_back(engine::Dict(w).value("id", std::string()), std::move(done));
  }
  void choose_world(const engine::Dict& w) override { chosen.push_back(w.value("id", std::string())); }
  void confirm_world(const std::string& name) override { confirmed.push_back(name); }
  void logout() override { ++logouts; }
  double rtt_ms() const override { return rtt; }
  std::string saved_server() const override { return saved; }
  void save_server(const std::string& id) override { saved = id; }
};

// One world for each state. Aurora has no status and is the "here" world, Brisa is full at 200 of
// 200, and Cinza is offline without any counts. All three have a host and a valid port, so whether
// one is probed depends on its state alone.
const char* THREE = R"([
  {"id":"a","name":"Aurora","region":"Sul","population":12,"max":200,"here":true,"host":"a.test","port":7101},
  {"id":"b","name":"Brisa","status":"full","population":200,"max":200,"host":"b.test","port":7102},
  {"id":"c","name":"Cinza","status":"offline","host":"c.test","port":7103}])";

class WorldModelTest : public ::testing::Test {
 protected:
  FakeLink link;
  MundoModel model{&link};
  // Goes through the real order: connect step, a positive answer, then the list. The default time
  // of 1000 is also when the first probes start, which the probe test counts from. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void connected_with(const char* list, uint64_t now = 1000) {
    model.connect_step();
    ASSERT_FALSE(link.connects.empty());
    link.connects.back()(true);
    model.worlds_loaded(engine::Dict::parse(list), now);
  }
};

TEST_F(WorldModelTest, TheConnectStepRunsOnceAndAFailureShowsTheServiceError) {
  model.connect_step();
  // The first step is still unanswered, so the second call must not ask again.
  model.connect_step();
  ASSERT_EQ(link.connects.size(), 1u);
  EXPECT_EQ(model.shown(), Shown::LOADING);
  link.connects[0](false);
  EXPECT_EQ(model.shown(), Shown::ERROR);
  EXPECT_EQ(model.state_title(), "Sem conexão com o serviço de personagens");
  EXPECT_EQ(model.state_text(), MundoModel::SAFE_TEXT);
  // The link still says it is connected here; the failed step alone is enough to make the model
  // offline.
  EXPECT_TRUE(model.offline());
  link.online = false;
  model.connect_step();
  EXPECT_EQ(link.reconnects, 1) << "offline and not connected: reconnect first";
  link.connects.back()(true);
  // Only a positive answer asks for the list, so the earlier failure has added nothing to this
  // count.
  EXPECT_EQ(link.requests, 1);
}

TEST_F(WorldModelTest, RowsShowNamesStatesPingsAndPopulation) {
  link.rtt = 22.6;
  connected_with(THREE);
  // This is a copy of the rows as they are now; later answers show only through a new call to
  // rows().
  const auto rows = model.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].title, "Aurora  ·  Sul");
  EXPECT_EQ(rows[0].subtitle, "Online  ·  você está aqui");
  EXPECT_EQ(rows[0].subtitle_color, UITokens::SUCCESS);
  EXPECT_TRUE(rows[0].ping_shown);
  // 22.6 is rounded to the nearest whole number, not cut to 22.
  EXPECT_EQ(rows[0].ping, "23 ms") << "the here world reads the connection's own ping";
  EXPECT_EQ(rows[0].population, "12/200");
  EXPECT_EQ(rows[0].population_color, UITokens::TEXT_200);
  EXPECT_TRUE(rows[0].selected);
  EXPECT_EQ(rows[1].subtitle, "Lotado");
  EXPECT_EQ(rows[1].population_color, UITokens::DANGER);
  EXPECT_FALSE(rows[1].ping_shown) << "no probe answer yet";
  EXPECT_TRUE(rows[2].locked);
  EXPECT_EQ(rows[2].subtitle, "Offline");
  EXPECT_FALSE(rows[2].ping_shown);
  EXPECT_FALSE(rows[2].pop_shown);
  // Aurora reads the link's own rtt and Cinza is offline, so Brisa is the one world left to probe.
  ASSERT_EQ(link.pings.size(), 1u) << "only the full world is probed";
  // A failed probe differs from a missing one: before any answer the ping is hidden, after -1 it
  // is shown as a dash.
  link.pings[0].second(-1);
  EXPECT_EQ(model.rows()[1].ping, "—");
  link.rtt = -1;
  EXPECT_EQ(model.rows()[0].ping, "—") << "before the first measure";
}

TEST_F(WorldModelTest, BadRecordsStillListUnderPlainRules) {
  // Each bad value falls back on its own: an unknown status reads as online, a missing name as
  // "?", and both the fraction 12.5 and the string "300" as 0, giving "0/0". The second record is
  // sound but has no host or port.
  connected_with(R"([{"status":"weird","population":12.5,"max":"300","port":70000,"host":"x.test"},
                     {"id":"z","name":"Zé","population":3,"max":9}])");
  const auto rows = model.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, "?");
  EXPECT_EQ(rows[0].subtitle, "Online");
  EXPECT_EQ(rows[0].population, "0/0");
  EXPECT_FALSE(rows[0].ping_shown);
  EXPECT_TRUE(link.pings.empty()) << "a port outside 1–65535 or none is never probed";
  // Without an id the key is built from host and port, so such a world can still be told apart.
  EXPECT_EQ(MundoModel::read(engine::Dict::parse(R"({"host":"h","port":9})")).key, "h:9");
}

TEST_F(WorldModelTest, ProbesSkipHereOfflineRunningAndRecentWorlds) {
  connected_with(THREE, 1000);
  ASSERT_EQ(link.pings.size(), 1u);
  model.worlds_loaded(engine::Dict::parse(THREE), 2000);
  EXPECT_EQ(link.pings.size(), 1u) << "still running";
  link.pings[0].second(40);
  // 10999 - 1000 = 9999 ms, one short of the limit. The time runs from the start of the probe at
  // 1000, not from the last list at 2000.
  model.worlds_loaded(engine::Dict::parse(THREE), 10999);
  EXPECT_EQ(link.pings.size(), 1u) << "probed under 10000 ms ago";
  // 11000 - 1000 = 10000 ms, so the limit itself already allows a new probe.
  model.worlds_loaded(engine::Dict::parse(THREE), 11000);
  EXPECT_EQ(link.pings.size(), 2u);
  // The second probe is unanswered, and until it answers the row keeps the last result.
  EXPECT_EQ(model.rows()[1].ping, "40 ms");
}

TEST_F(WorldModelTest, TheSavedWorldIsSelectedEvenOfflineAndTheButtonFollowsTheRules) {
  // Must be set before the list arrives, because the saved id is matched when the list is loaded.
  link.saved = "c";
  connected_with(THREE);
  EXPECT_EQ(model.selected(), 2);
  EXPECT_FALSE(model.primary_enabled());
  model.select(1);
  EXPECT_EQ(model.selected(), 1) << "a full world can be selected";
  EXPECT_FALSE(model.primary_enabled()) << "but not entered";
  // Only a tap is refused for an offline world; the saved one above was selected all the same.
  model.select(2);
  EXPECT_EQ(model.selected(), 1) << "an offline tap changes nothing";
  model.select(0);
  EXPECT_TRUE(model.primary_enabled());
  EXPECT_STREQ(model.primary_text(), "Entrar no mundo");
}

TEST_F(WorldModelTest, ARebuiltListKeepsTheIndexOrLosesItPastTheEnd) {
  connected_with(THREE);
  model.select(1);
  const int version = model.rows_version();
  model.worlds_loaded(engine::Dict::parse(THREE), 2000);
  EXPECT_EQ(model.rows_version(), version) << "same ids in order: rows refreshed in place";
  // Different ids raise the version, yet the selection stays at index 1, which now means another
  // world.
  model.worlds_loaded(engine::Dict::parse(R"([{"id":"x"},{"id":"y"}])"), 3000);
  EXPECT_GT(model.rows_version(), version);
  EXPECT_EQ(model.selected(), 1);
  model.select(1);
  // With one row left, index 1 is past the end, so the selection becomes -1 and the button is
  // disabled.
  model.worlds_loaded(engine::Dict::parse(R"([{"id":"q"}])"), 4000);
  EXPECT_EQ(model.selected(), -1);
  EXPECT_FALSE(model.primary_enabled());
  // An empty list that did arrive is a state of its own, neither loading nor an error.
  model.worlds_loaded(engine::Dict::array(), 5000);
  EXPECT_EQ(model.shown(), Shown::EMPTY);
  EXPECT_EQ(model.state_title(), "Nenhum mundo disponível");
}

TEST_F(WorldModelTest, AChoiceIsSavedSentAndAnsweredForItsOwnWorld) {
  connected_with(THREE);
  // Nothing was saved, so the selection is still on Aurora at index 0. The choice stores its id
  // and sends it in the same call.
  model.enter(10000);
  EXPECT_EQ(link.saved, "a");
  EXPECT_EQ(link.chosen, std::vector<std::string>{"a"});
  EXPECT_STREQ(model.primary_text(), "Entrando...");
  EXPECT_FALSE(model.primary_enabled());
  model.enter(10001);
  EXPECT_EQ(link.chosen.size(), 1u) << "one choice at a time";
  // A late success for b must not confirm a, so the choice stays pending. A refusal, next, ends
  // the wait for any id.
  EXPECT_EQ(model.world_chosen(true, "", "b"), Go::STAY) << "success for another world is ignored";
  EXPECT_TRUE(model.busy());
  EXPECT_EQ(model.world_chosen(false, "", "b"), Go::STAY);
  EXPECT_EQ(model.error(), "Não foi possível entrar no mundo.") << "a refusal shows whatever its id";
  model.enter(12000);
  EXPECT_EQ(model.world_chosen(true, "", "a"), Go::HEROES);
  // The link is told the name, not the id. The single entry also shows that the ignored success
  // confirmed nothing.
  EXPECT_EQ(link.confirmed, std::vector<std::string>{"Aurora"});
  EXPECT_EQ(model.world_chosen(true, "", "a"), Go::STAY) << "nothing pending any more";
}

TEST_F(WorldModelTest, AChoiceWithoutAnswerEndsAfter8000Ms) {
  connected_with(THREE);
  model.enter(10000);
  // Exactly 8000 ms after the choice it is still waiting; one more millisecond ends it. The limit
  // follows the clock, since the two frame lengths add up to only 0.02 s.
  model.frame(0.01, 18000);
  EXPECT_TRUE(model.busy());
  model.frame(0.01, 18001);
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.error(), "Sem resposta do servidor.");
}

TEST_F(WorldModelTest, ALostConnectionEndsTheChoiceAndShowsTheOfflineState) {
  connected_with(THREE);
  model.enter(10000);
  link.online = false;
  // The fake sends no notice, so the flag and this call have to change together.
  model.connection_changed(false);
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.error(), "Conexão perdida antes de entrar no mundo. Tente de novo.");
  EXPECT_EQ(model.shown(), Shown::ERROR);
  EXPECT_EQ(model.state_title(), "Sem conexão com o servidor");
  EXPECT_FALSE(model.primary_enabled());
  const int before = link.requests;
  link.online = true;
  // Coming back clears the error, returns to loading and asks for the list once, without waiting
  // for the 4 seconds.
  model.connection_changed(true);
  EXPECT_EQ(model.shown(), Shown::LOADING);
  EXPECT_TRUE(model.error().empty());
  EXPECT_EQ(link.requests, before + 1);
}

TEST_F(WorldModelTest, TheListIsAskedEvery4SecondsOnlyWhileConnectedAndIdle) {
  connected_with(THREE);
  const int before = link.requests;
  // 40 frames of 0.1 s make 4 s, while the clock passed in moves only 3900 ms, so the interval is
  // counted from the frame lengths.
  for (int i = 0; i < 40; ++i) model.frame(0.1, 1000 + uint64_t(i) * 100);
  EXPECT_EQ(link.requests, before + 1);
  model.enter(6000);
  // The clock stops at 9900, 3900 ms after the choice, so it stays pending for the whole loop and
  // does not time out.
  for (int i = 0; i < 40; ++i) model.frame(0.1, 6000 + uint64_t(i) * 100);
  EXPECT_EQ(link.requests, before + 1) << "none while a choice is pending";
  // Ends the choice first, so that the missing connection alone holds back the requests in the
  // next loop.
  model.world_chosen(false, "x", "");
  link.online = false;
  for (int i = 0; i < 40; ++i) model.frame(0.1, 6000 + uint64_t(i) * 100);
  EXPECT_EQ(link.requests, before + 1) << "none while not connected";
}

TEST_F(WorldModelTest, ARefusedReLoginShowsTheReasonAndAsksForTheLogout) {
  connected_with(THREE);
  model.enter(1000);
  EXPECT_TRUE(model.login_failed("Sessão expirada."));
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.error(), "Sessão expirada.");
  EXPECT_EQ(model.logout(), Go::LOGIN);
  EXPECT_EQ(link.logouts, 1);
  // A model may have no link at all; it then reports no failed login and has nowhere to go on
  // logout.
  MundoModel preview(nullptr);
  EXPECT_FALSE(preview.login_failed(""));
  EXPECT_EQ(preview.logout(), Go::STAY);
}

}  // namespace
}  // namespace client::test
