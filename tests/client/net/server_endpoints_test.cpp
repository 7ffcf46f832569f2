// Where the client connects: endpoint texts and the login and character
// rule orders.
#include "client/net/server_endpoints.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Dict;
namespace ep = server_endpoints;

// The expected endpoint as a whole object. Results are compared with it entirely, so an additional
// field fails as well as a wrong one.
Dict rec(const std::string& host, int port) { return Dict{{"host", host}, {"port", port}}; }

// An empty object stands for "no endpoint given", which lets the rules tested further down move on
// to their next source. A plain host without a port gets 7777.
TEST(EndpointParse, Table) {
  struct Case {
    const char* text;
    Dict want;
  };
  const Case cases[] = {
      {"name:7000", rec("name", 7000)},
      {"  name:7000 \t", rec("name", 7000)},
      {"name", rec("name", 7777)},
      {"wss://play.example/ws", rec("wss://play.example/ws", 443)},
      {"ws://10.0.0.2:9000/ws", rec("ws://10.0.0.2:9000/ws", 80)},
      {" wss://h ", rec("wss://h", 443)},
      {"", Dict::object()},
      {"   ", Dict::object()},
      {"name:", Dict::object()},
      {"name:70a0", Dict::object()},
      {"name:abc", Dict::object()},
      {"name: 70", Dict::object()},      // digits only after the colon
      {":7000", rec(":7000", 7777)},     // a colon in first place is part of the host
      {"[::1]:7000", rec("[::1]", 7000)},  // the last colon splits
      {"name:+7000", rec("name", 7000)},
      // Ports no socket can use count as not given.
      {"name:0", Dict::object()},
      {"name:-5", Dict::object()},
      {"name:70000", Dict::object()},
      {"name:99999999999999999999", Dict::object()},
  };
  // The quotes in the message make leading and trailing blanks visible when a case fails.
  for (const auto& c : cases) EXPECT_EQ(ep::parse(c.text), c.want) << '"' << c.text << '"';
}

// The command line, the environment, the platform and the shipped data,
// all under the test's hand.
class EndpointsFixture : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  engine::FakePlatform platform;
  // Declared after the platform it refers to. Members are destroyed in reverse order, so the
  // override ends while the platform still exists.
  engine::ScopedPlatformOverride platform_guard{platform};
  engine::LogCapture logs;
  // Optional, so that one test can end an override and begin another for each of its cases.
  std::optional<engine::EnvironmentOverride> env;
  std::optional<engine::CommandLineOverride> args;

  void SetUp() override {
    ASSERT_TRUE(tmp.put("data/.keep", ""));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    // Starts from nothing given: no arguments, no variables, no development run and no data file.
    setup({}, {}, false, std::nullopt);
  }
  void TearDown() override { engine::vfs::deinit(); }

  // Replaces all the inputs together, so nothing of one case reaches the next. The vfs is not
  // initialised again, so the tables rely on login() and character() reading the data file anew at
  // each call.
  void setup(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& vars,
             bool dev_run, const std::optional<std::string>& servers_json) {
    // The old override is gone before its successor is built, so the two never overlap.
    args.reset();
    args.emplace(argv);
    env.reset();
    env.emplace(true);
    for (const auto& [k, v] : vars) env->set(k, v);
    platform.dev_run = dev_run;
    const std::string path = tmp.file("data/servers.json");
    // Removed first so that nullopt really means no file. The result is ignored, since the file
    // may not have been there.
    std::remove(path.c_str());
    if (servers_json) {
      ASSERT_TRUE(tmp.put("data/servers.json", *servers_json));
    }
  }
};

TEST_F(EndpointsFixture, LoginRuleOrder) {
  // Login and servers differ in both host and port, so a result shows which of the two was read.
  const std::string file_login = R"({"login":{"host":"file.host","port":7100},"servers":[{"host":"old.host","port":7200}]})";
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env;
    bool dev_run;
    std::optional<std::string> servers;
    Dict want;
  };
  // Two cases traced: "--server=name:x1" does not parse, no variable is set and it is no
  // development run, so the file's login gives file.host:7100. An empty login host discards its
  // port 1 too, and the first servers entry gives old.host:7200, the second being ignored.
  const std::vector<Case> cases = {
      {"switch first", {"--server=name:7000"}, {{"MMORPG_SERVER", "env.host:1"}}, true, file_login, rec("name", 7000)},
      {"switch wss url", {"--server=wss://w.example/ws"}, {}, false, std::nullopt, rec("wss://w.example/ws", 443)},
      {"switch without colon", {"--server=name"}, {}, false, std::nullopt, rec("name", 7777)},
      {"first switch wins", {"--server=a:1", "--server=b:2"}, {}, false, std::nullopt, rec("a", 1)},
      {"switch in user arguments", {"game", "--", "--server=u:4000"}, {}, false, std::nullopt, rec("u", 4000)},
      {"program argument before user argument", {"--server=p:1", "--", "--server=u:2"}, {}, false, std::nullopt,
       rec("p", 1)},
      {"switch ending in colon is not given", {"--server=name:"}, {{"MMORPG_SERVER", "env.host:9100"}}, false,
       std::nullopt, rec("env.host", 9100)},
      {"switch with letters after colon is not given", {"--server=name:x1"}, {}, false, file_login,
       rec("file.host", 7100)},
      {"single dash is not the switch", {"-server=name:7000"}, {}, false, std::nullopt, rec("127.0.0.1", 7777)},
      {"bare switch gives no text", {"--server"}, {}, false, std::nullopt, rec("127.0.0.1", 7777)},
      {"environment server", {}, {{"MMORPG_SERVER", "env.host:9100"}, {"MMORPG_PORT", "9000"}}, true, file_login,
       rec("env.host", 9100)},
      {"port variable over data file", {}, {{"MMORPG_PORT", "9000"}}, false, file_login, rec("127.0.0.1", 9000)},
      {"port variable over development default", {}, {{"MMORPG_PORT", "9000"}}, true, std::nullopt,
       rec("127.0.0.1", 9000)},
      {"empty port variable skipped", {}, {{"MMORPG_PORT", ""}}, false, file_login, rec("file.host", 7100)},
      {"unreadable port variable skipped", {}, {{"MMORPG_PORT", "abc"}}, false, file_login, rec("file.host", 7100)},
      {"development default over data file", {}, {}, true, file_login, rec("127.0.0.1", 7777)},
      {"use-vps reaches the data file", {}, {{"MMORPG_USE_VPS", "1"}}, true, file_login, rec("file.host", 7100)},
      {"use-vps other than 1 keeps the default", {}, {{"MMORPG_USE_VPS", "true"}}, true, file_login,
       rec("127.0.0.1", 7777)},
      {"data file login without port", {}, {}, false, R"({"login":{"host":"file.host"}})", rec("file.host", 7777)},
      {"empty login host falls to servers", {}, {}, false,
       R"({"login":{"host":"","port":1},"servers":[{"host":"old.host","port":7200},{"host":"x"}]})",
       rec("old.host", 7200)},
      {"non-text login host falls to servers", {}, {}, false, R"({"login":{"host":5},"servers":[{"port":7300}]})",
       rec("127.0.0.1", 7300)},
      {"servers entry without port", {}, {}, false, R"({"servers":[{"host":"old.host"}]})", rec("old.host", 7777)},
      {"empty servers list", {}, {}, false, R"({"servers":[]})", rec("127.0.0.1", 7777)},
      {"data file not an object", {}, {}, false, R"([{"host":"x","port":1}])", rec("127.0.0.1", 7777)},
      {"data file malformed", {}, {}, false, R"({"login":{"host":"x")", rec("127.0.0.1", 7777)},
      {"no data file", {}, {}, false, std::nullopt, rec("127.0.0.1", 7777)},
  };
  for (const auto& c : cases) {
    setup(c.argv, c.env, c.dev_run, c.servers);
    EXPECT_EQ(ep::login(), c.want) << c.name;
  }
}

// Here the data file comes before the switch, and the switch before the variable, unlike the login
// order. There is also no built-in default: when no source can be read the result is the empty
// object, not a local address.
TEST_F(EndpointsFixture, CharacterRuleOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env;
    std::optional<std::string> servers;
    Dict want;
  };
  // In the unreadable switch case "sw:" has no port after its colon, so it counts as not given and
  // "env:2" from the variable is used.
  const std::vector<Case> cases = {
      {"data file over switch", {"--character=sw:1"}, {{"MMORPG_CHARACTER", "env:2"}},
       R"({"character":{"host":"file.char","port":7400}})", rec("file.char", 7400)},
      {"data file without port", {}, {}, R"({"character":{"host":"file.char"}})", rec("file.char", 7777)},
      {"empty data host falls to switch", {"--character=sw:1"}, {}, R"({"character":{"host":""}})", rec("sw", 1)},
      {"switch over variable", {"--character=sw:1"}, {{"MMORPG_CHARACTER", "env:2"}}, std::nullopt, rec("sw", 1)},
      {"unreadable switch falls to variable", {"--character=sw:"}, {{"MMORPG_CHARACTER", "env:2"}}, std::nullopt,
       rec("env", 2)},
      {"variable", {}, {{"MMORPG_CHARACTER", "wss://c.example"}}, std::nullopt, rec("wss://c.example", 443)},
      {"unreadable variable is none", {}, {{"MMORPG_CHARACTER", "env:"}}, std::nullopt, Dict::object()},
      {"nothing is none", {}, {}, R"({"login":{"host":"x"}})", Dict::object()},
  };
  for (const auto& c : cases) {
    setup(c.argv, c.env, false, c.servers);
    EXPECT_EQ(ep::character(), c.want) << c.name;
  }
}

TEST_F(EndpointsFixture, DevSwitch) {
  // Only the value 1 turns it on. The bare switch does not, and arguments after "--" are searched
  // as well.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"--dev=1"}, true}, {{"--dev=0"}, false}, {{"--dev"}, false}, {{}, false}, {{"--", "--dev=1"}, true}};
  for (const auto& [argv, want] : cases) {
    setup(argv, {}, false, std::nullopt);
    // One case has no arguments, and back() on an empty vector is undefined, hence the test before
    // it.
    EXPECT_EQ(ep::dev_enabled(), want) << (argv.empty() ? "" : argv.back());
  }
}

}  // namespace
}  // namespace client::test
