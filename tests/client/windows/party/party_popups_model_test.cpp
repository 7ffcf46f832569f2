/*
 * Checks the models of the two party popups, settings and invitation, by what they send to a
 * recorder in place of the network. The settings model takes its switches and the leader from the
 * party manager and sends them on save. The invitation model counts down through tick and must
 * answer once, whether by hand or by running out of time.
 */
#include "client/windows/party/party_popups_model.h"

#include <gtest/gtest.h>

#include "client/social/party_manager.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::party_popups {
namespace {

using engine::Dict;
using testing::RecordingRequests;

Dict parse(const char* json) { return *engine::parse_json(json); }

class PartyPopupsTest : public ::testing::Test {
 protected:
  RecordingRequests net;
  PartyManager party{nullptr, nullptr};
  // Plays the part of a server update: the two members stay the same, and only the leader and the
  // two switches vary.
  void update(const char* leader, bool exp, bool item) {
    party.on_update("p1", leader, parse(R"([{"username":"bia"},{"username":"me"}])"), exp, item);
  }
};

TEST_F(PartyPopupsTest, SettingsByLeadership) {
  struct Case {
    const char* what;
    bool with_manager;
    const char* leader;
    bool editable;
    const char* caption;
    bool saved;
  } cases[] = {
      {"the leader saves", true, "me", true, "Salvar", true},
      {"a member may not", true, "bia", false, "Apenas líder", false},
      {"no manager: nobody leads", false, "me", false, "Apenas líder", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net.sent.clear();
    // Experience off and items on are the reverse of the model's defaults, so the checks below can
    // tell which source the values came from.
    update(c.leader, false, true);
    PartySettingsModel m(net);
    if (c.with_manager) m.set_manager(&party);
    m.show("me");
    EXPECT_EQ(m.editable(), c.editable);
    EXPECT_STREQ(m.save_caption(), c.caption);
    // Without a manager the defaults stay: experience on, items off.
    EXPECT_EQ(m.exp_share(), !c.with_manager);
    EXPECT_EQ(m.item_share(), c.with_manager);
    m.set_exp_share(true);
    // Save refuses without sending when the player does not lead, even though a switch was just
    // changed.
    EXPECT_EQ(m.save(), c.saved);
    ASSERT_EQ(net.sent.size(), c.saved ? 1u : 0u);
    if (c.saved) {
      EXPECT_EQ(engine::get_str(net.last(), "type"), "party_settings");
      EXPECT_TRUE(engine::get_bool(net.last(), "expShare"));
      EXPECT_TRUE(engine::get_bool(net.last(), "itemShare"));
    }
  }
}

TEST_F(PartyPopupsTest, UpdateOverwritesUnsavedSwitches) {
  update("me", true, false);
  PartySettingsModel m(net);
  m.set_manager(&party);
  m.show("me");
  m.set_exp_share(false);
  m.set_item_share(true);
  // The party's values win over edits not yet saved, so both switches flip back.
  m.on_settings_changed(true, false);
  EXPECT_TRUE(m.exp_share());
  EXPECT_FALSE(m.item_share());
}

TEST_F(PartyPopupsTest, InvitationAnswersOnce) {
  struct Case {
    const char* what;
    std::vector<double> ticks;
    const char* then;  // "accept", "decline" or ""
    std::vector<bool> answers;
  } cases[] = {
      {"30 s untouched declines once", {10, 10, 9.99, 0.01, 5}, "decline", {false}},
      {"accepted before the end", {29}, "accept", {true}},
      {"declined by hand, later time sends nothing", {1}, "decline", {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net.sent.clear();
    PartyInviteModel m(net);
    m.show("bia", "Beatriz");
    // In the first row 10 + 10 + 9.99 stops just short of 30 s and 0.01 reaches it. The further 5
    // s and the decline by hand must add no second answer.
    for (double t : c.ticks) m.tick(t);
    std::string then = c.then;
    if (then == "accept") m.accept();
    if (then == "decline") m.decline();
    // Longer than the whole countdown, to show that an answered invitation no longer runs out.
    m.tick(40);
    std::vector<bool> got;
    for (const Dict& s : net.sent) {
      EXPECT_EQ(engine::get_str(s, "type"), "party_invite_response");
      got.push_back(engine::get_bool(s, "accept"));
    }
    EXPECT_EQ(got, c.answers);
    EXPECT_FALSE(m.pending());
  }
}

TEST_F(PartyPopupsTest, InvitationTextAndRestart) {
  PartyInviteModel m(net);
  m.show("bia", "");
  EXPECT_EQ(m.text(), "bia convidou você para uma party!");
  m.tick(20);
  // A new invitation replaces the old one without answering it and restarts the countdown.
  // Otherwise 20 + 29 s would already have declined it; now the limit falls on the next second,
  // and that tick alone returns true.
  m.show("tom", "Tomás");
  EXPECT_EQ(m.text(), "Tomás convidou você para uma party!");
  EXPECT_FALSE(m.tick(29));
  EXPECT_TRUE(net.sent.empty());
  EXPECT_TRUE(m.tick(1));
  EXPECT_EQ(net.sent.size(), 1u);
}

}  // namespace
}  // namespace client::party_popups
