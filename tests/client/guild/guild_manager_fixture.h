#pragma once
// The guild client on the real network client, logged in as bob, with the
// manager's signals recorded in order.
#include <string>
#include <vector>

#include "client/guild/guild_manager.h"
// The social services' fixture: only its header, which reaches no further than
// the folders this one declares.
#include "tests/client/social/social_fixture.h"

namespace client::test {

class GuildManagerTest : public SocialFixture {
 protected:
  // Out of line: the social ground's set-up compiles once for the folder.
  GuildManagerTest();
  ~GuildManagerTest() override;
  void SetUp() override;

  GuildManager* guild = nullptr;
  std::vector<std::string> heard;  // the manager's signals, in order

  // One server line (the fixture's overloads take a text or a record).
  void say(const std::string& line);
  void guild_info(const std::string& record);
};

}  // namespace client::test
