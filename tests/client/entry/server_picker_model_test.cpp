// The server picker's list, selection, texts and probes.
#include "client/entry/server_picker_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "support/fake_transport.h"

namespace client::test {
namespace {

using engine::Dict;

// Runs the model without sockets. Its callbacks record what they are given, so a test reads
// connects, saved and probed to see what the model asked for. One picker serves a whole test, and
// these lists keep growing across load calls and probe rounds.
class PickerTest : public ::testing::Test {
 protected:
  engine::FakeClock clock{50'000'000};
  // Declared after clock, which it refers to, and before picker: fake time is in force when the
  // model is built, and the override ends before the clock is destroyed.
  engine::ClockOverride clock_guard{clock};
  ServerPickerModel picker;
  // Kept so a test can change a transport's status after the model has received its proxy. Indices
  // run on over the rounds: with three entries, the third entry's second probe is probes[5].
  std::vector<std::shared_ptr<engine::test::FakeTransport>> probes;
  std::vector<std::string> probed;  // "host:port"
  std::vector<std::string> saved;
  std::vector<std::string> connects;
  bool fail_open = false;

  void SetUp() override {
    picker.probe_transports = [this](const std::string& host, int port) {
      auto f = std::make_shared<engine::test::FakeTransport>();
      // Read on each call, so changing fail_open affects probes opened from then on, not those
      // already running.
      f->set_fail_open(fail_open);
      probes.push_back(f);
      probed.push_back(host + ":" + std::to_string(port));
      return engine::test::FakeTransport::proxy(f);
    };
    picker.save_choice = [this](const std::string& id) { saved.push_back(id); };
    picker.connect = [this](const std::string& host, int port) {
      connects.push_back(host + ":" + std::to_string(port));
    };
  }
  // Moves both measures of time together. The clock gives a probe's age and answer time, while the
  // seconds passed to process count toward the next round. Tests that need just one of them move
  // it alone.
  void frame(double s) {
    clock.advance_sec(s);
    picker.process(s);
  }
};

TEST_F(PickerTest, ListSourceAndSelection) {
  struct Case {
    const char* name;
    const char* list;
    const char* saved;
    std::vector<std::string> texts;
    int selected;
  };
  // With the duplicate id, saved "a" matches rows 0 and 2 and the later one wins. In the last case
  // the empty saved id must not match the missing ids, since the same rule would then select 1
  // instead of 0.
  const Case cases[] = {
      {"login endpoints first",
       R"({"login_endpoints":[{"id":"br","name":"Brasil","region":"SP"},{"id":"eu","name":"Europa"}],
           "servers":[{"id":"old","name":"Antigo"}]})",
       "eu", {"Brasil · SP", "Europa"}, 1},
      {"older servers list", R"({"servers":[{"id":"old","region":"X"}]})", "", {"? · X"}, 0},
      {"empty list gives the local entry", R"({"login_endpoints":[]})", "local", {"Servidor local"}, 0},
      {"no list gives the local entry", R"({})", "", {"Servidor local"}, 0},
      {"last entry with the saved id", R"({"login_endpoints":[{"id":"a","name":"A1"},{"id":"b"},{"id":"a","name":"A2"}]})",
       "a", {"A1", "?", "A2"}, 2},
      {"unknown saved id selects the first", R"({"login_endpoints":[{"id":"a"},{"id":"b"}]})", "zz", {"?", "?"}, 0},
      {"no saved choice and no ids selects the first", R"({"login_endpoints":[{"name":"A"},{"name":"B"}]})", "",
       {"A", "B"}, 0},
  };
  // The same picker is loaded again for each case, so load has to replace both the rows and the
  // selection of the list before it.
  for (const auto& c : cases) {
    picker.load(Dict::parse(c.list), c.saved);
    std::vector<std::string> texts;
    for (size_t i = 0; i < picker.entries().size(); ++i) texts.push_back(picker.entry_text(i));
    EXPECT_EQ(texts, c.texts) << c.name;
    EXPECT_EQ(picker.selected(), c.selected) << c.name;
  }
  EXPECT_TRUE(connects.empty()) << "opening the picker never connects";
  EXPECT_TRUE(saved.empty());
}

TEST_F(PickerTest, ChoosingSavesThenConnectsWithDefaults) {
  picker.load(Dict::parse(R"({"login_endpoints":[{"id":"a","host":"h.example","port":7001},{"id":"b"}]})"), "");
  // Entry b has neither host nor port, so the connection goes to the local defaults.
  picker.choose(1);
  EXPECT_EQ(saved, (std::vector<std::string>{"b"}));
  EXPECT_EQ(connects, (std::vector<std::string>{"127.0.0.1:7777"}));
  EXPECT_EQ(picker.selected(), 1);
  picker.reconnect();
  EXPECT_EQ(connects.back(), "127.0.0.1:7777");
  picker.choose(7);  // outside the list
  picker.choose(-1);
  // One connection came from choose(1) and one from reconnect; the two positions outside the list
  // add none.
  EXPECT_EQ(connects.size(), 2u);
  picker.load(Dict::parse(R"({"login_endpoints":[{"id":"a","host":"h.example","port":7001}]})"), "");
  picker.reconnect();
  EXPECT_EQ(connects.back(), "h.example:7001");
  // Loading a list saves nothing, so this "a" comes from reconnect, which saves the selected id as
  // well as connecting.
  EXPECT_EQ(saved.back(), "a");
}

TEST_F(PickerTest, ProbeResultsTextsAndColours) {
  picker.load(Dict::parse(R"({"login_endpoints":[{"id":"a","host":"a.example","port":7001},
                                                 {"id":"b","host":"wss://b.example"},
                                                 {"id":"c","host":"c.example","port":7003}]})"),
              "a");
  EXPECT_EQ(picker.status_text(), "medindo...");
  EXPECT_EQ(picker.status_color(), Palette::GOLD);
  EXPECT_EQ(picker.dot_color(0), Palette::GOLD);

  EXPECT_FALSE(picker.process(0.0));  // the first round starts at once
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probed, (std::vector<std::string>{"a.example:7001", "wss://b.example:0", "c.example:7003"}));

  probes[0]->set_status(engine::net::TransportStatus::Connected);  // within the same millisecond
  probes[1]->set_status(engine::net::TransportStatus::Error);
  EXPECT_TRUE(picker.process(0.0));
  // The clock has not moved since the probe was opened, so a measured time of 0 ms is shown as 1.
  EXPECT_EQ(picker.status_text(), "1 ms");
  EXPECT_EQ(picker.status_color(), Palette::SUCCESS_GREEN);
  EXPECT_EQ(picker.dot_color(0), Palette::SUCCESS_GREEN);
  EXPECT_EQ(picker.dot_color(1), Palette::NEGATIVE);
  EXPECT_EQ(picker.dot_color(2), Palette::GOLD);
  EXPECT_TRUE(picker.probing(2));

  frame(2.001);  // older than 2000 ms
  EXPECT_FALSE(picker.probing(2));
  EXPECT_EQ(picker.dot_color(2), Palette::NEGATIVE);
  picker.choose(2);
  EXPECT_EQ(picker.status_text(), "offline");
  EXPECT_EQ(picker.status_color(), Palette::NEGATIVE);

  // The next round comes 15 s after the first; a slow answer shows gold.
  frame(12.0);
  // The round has run 2.001 + 12.0 = 14.001 s, still under 15. The next second makes it 15.001 and
  // opens three more probes. Choosing a row in between opened none.
  EXPECT_EQ(probes.size(), 3u);
  frame(1.0);
  ASSERT_EQ(probes.size(), 6u);
  clock.advance_msec(150);
  probes[5]->set_status(engine::net::TransportStatus::Connected);
  EXPECT_TRUE(picker.process(0.0));
  EXPECT_EQ(picker.status_text(), "150 ms");
  EXPECT_EQ(picker.status_color(), Palette::GOLD);
}

TEST_F(PickerTest, ProbeThatCannotStartFailsAtOnceAndInProgressProbesAreNotRestarted) {
  fail_open = true;
  picker.load(Dict::parse(R"({"login_endpoints":[{"id":"a","host":"","port":1}]})"), "");
  // The call that starts the round also reports the failure, with no status change made by the
  // test.
  EXPECT_TRUE(picker.process(0.0));
  EXPECT_EQ(picker.status_text(), "offline");

  fail_open = false;
  picker.load(Dict::parse(R"({"login_endpoints":[{"id":"a","host":"h","port":1}]})"), "");
  picker.process(0.0);
  const size_t opened = probes.size();
  // Calls process directly instead of frame: the clock stands still, so the probe is 0 ms old and
  // can't time out, which would end it and allow a second one.
  picker.process(15.0);  // a new round while the probe still runs: no second probe
  EXPECT_EQ(probes.size(), opened);
}

}  // namespace
}  // namespace client::test
