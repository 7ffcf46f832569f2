// The guild client's fixture, compiled once for the folder.
#include "tests/client/guild/guild_manager_fixture.h"

namespace client::test {

GuildManagerTest::GuildManagerTest() = default;
GuildManagerTest::~GuildManagerTest() = default;

// The login comes before the manager is made, so the manager starts with the link up. The signals
// are connected before settle() lets the deferred first request go out, so nothing raised from
// then on is missed. The world owns the manager; guild is only a pointer to it.
void GuildManagerTest::SetUp() {
  SocialFixture::SetUp();
  login_as("bob");
  guild = world()->add_child(std::make_unique<GuildManager>());
  guild->changed.connect([this] { heard.push_back("changed"); });
  guild->notice.connect([this](const std::string& t) { heard.push_back("notice " + t); });
  guild->error_received.connect([this](const std::string& t) { heard.push_back("error " + t); });
  guild->chat_received.connect([this](const Dict& m) { heard.push_back("chat " + engine::get_str(m, "text")); });
  // Read with get_id_str because the server may send a guild id as a number or as text.
  guild->invite_received.connect(
      [this](const Dict& m) { heard.push_back("invite " + engine::get_id_str(m, "guildId")); });
  guild->summon_received.connect([this](const Dict& m) { heard.push_back("summon " + engine::get_str(m, "from")); });
  settle();
}

void GuildManagerTest::say(const std::string& line) { server(line); }
void GuildManagerTest::guild_info(const std::string& record) { say(R"({"type":"guild_info","guild":)" + record + "}"); }

}  // namespace client::test
