/*
 * Checks how PartyManager turns server lines into a party record, a member list and signals, and
 * how its ally target reaches outgoing skill requests. make() builds the manager on the session
 * hub and the network client and records its signals in order; update_of_three() supplies the
 * usual starting party. Most checks compare the recorded lines, because the order between signals
 * is part of what is tested, and then read the state back through the getters. Tests clear events
 * after the set-up, so that only the step under test is compared.
 */
#include "client/social/party_manager.h"

#include <gtest/gtest.h>

#include "social_fixture.h"

namespace client::test {
namespace {

using Events = std::vector<std::string>;

// Every signal of the manager as a line, in the order emitted.
class PartyTest : public SocialFixture {
 protected:
  PartyManager* party = nullptr;
  Events events;

  void make() {
    party = world()->add_child(std::make_unique<PartyManager>(auth, net.get()));
    party->party_changed.connect([this](const Dict& p) {
      // The number is the raw length of the members array, entries that are no records included,
      // and 0 once the party is gone.
      events.push_back("party_changed " + std::to_string(engine::array_ref(p, "members").size()));
    });
    party->member_hp_changed.connect([this](const std::string& id, const int& hp, const int&, const int&, const int&) {
      events.push_back("hp " + id + " " + std::to_string(hp));
    });
    party->member_moved.connect([this](const std::string& id, const double& x, const double&, const std::string&,
                                       const std::string&) { events.push_back("moved " + id + " " + std::to_string(int(x))); });
    party->member_left.connect([this](const std::string& id, const std::string& r) { events.push_back("left " + id + " " + r); });
    party->party_disbanded.connect([this](const std::string& r) { events.push_back("disbanded " + r); });
    party->invite_received.connect([this](const std::string& u, const std::string& c) { events.push_back("invite " + u + " " + c); });
    party->error_received.connect([this](const std::string& r) { events.push_back("error " + r); });
    party->member_buffs_changed.connect([this](const std::string& id) { events.push_back("buffs " + id); });
    // The quotes make a cleared target visible, as ally ''.
    party->ally_target_changed.connect([this](const std::string& u) { events.push_back("ally '" + u + "'"); });
    party->settings_changed.connect([this](const bool& e, const bool& i) {
      events.push_back(std::string("settings ") + (e ? "1" : "0") + (i ? "1" : "0"));
    });
  }
  // Three records and one string, so the list has 4 entries. expShare is false here because a
  // missing field reads true; only an explicit false shows that the value was taken from the
  // message.
  void update_of_three() {
    server(R"({"type":"party_update","partyId":"p1","leader":"bob","partyName":"Trio","expShare":false,"itemShare":true,)"
           R"("members":[{"username":"bob","charName":"Bob"},{"username":"bia","charName":"Beatriz"},)"
           R"({"username":"caio","charName":"Caio"},"junk"]})");
  }
  std::vector<std::string> member_users() {
    std::vector<std::string> out;
    for (const Dict& m : party->get_members()) out.push_back(m.is_object() ? engine::get_str(m, "username") : "?");
    return out;
  }
};

TEST_F(PartyTest, FullUpdateSettingsFirstThenTheRecordWithItsName) {
  make();
  update_of_three();
  // The settings are announced before the record, so a party_changed listener can already read the
  // new flags. "01" is experience sharing off, item sharing on.
  EXPECT_EQ(events, (Events{"settings 01", "party_changed 4"}));
  EXPECT_TRUE(party->has_party());
  EXPECT_EQ(party->get_party_id(), "p1");
  EXPECT_EQ(engine::get_str(party->get_party(), "partyName"), "Trio");
  EXPECT_FALSE(party->get_exp_share());
  EXPECT_TRUE(party->get_item_share());
  EXPECT_TRUE(party->is_leader("bob"));
  EXPECT_EQ(party->get_leader_char(), "Bob");
  // The entry that is no record stays listed but takes no patch.
  EXPECT_EQ(member_users(), (std::vector<std::string>{"bob", "bia", "caio", "?"}));
  EXPECT_EQ(logs.count("não é um registro"), 1u);
  // A user listed twice is known by his first entry.
  server(R"({"type":"party_update","leader":"bia","members":[{"username":"bia","charName":"Beatriz"},)"
         R"({"username":"bia","charName":"Outra"}]})");
  EXPECT_EQ(party->get_leader_char(), "Beatriz");
  // An empty member list is still a party.
  server(R"({"type":"party_update","partyId":"p1","leader":"bob","members":[]})");
  EXPECT_TRUE(party->has_party());
  // The first update set expShare to false and the later ones leave it out, so the old value is
  // not carried over. partyName falls back to empty in the same way.
  EXPECT_TRUE(party->get_exp_share()) << "absent field reads true";
  EXPECT_EQ(engine::get_str(party->get_party(), "partyName"), "");
}

TEST_F(PartyTest, JoinsReplaceInPlaceLeavesFilterAndKeepNames) {
  make();
  update_of_three();
  events.clear();
  // bia is already a member, so her record is replaced at index 1 and the size stays 4.
  server(R"({"type":"party_member_joined","member":{"username":"bia","charName":"Bia","level":9}})");
  EXPECT_EQ(member_users(), (std::vector<std::string>{"bob", "bia", "caio", "?"}));
  EXPECT_EQ(engine::get_int(party->get_member("bia"), "level"), 9);
  server(R"({"type":"party_member_joined","member":{"username":"dani","charName":"Daniela"}})");
  // A member without a username is not added, but the message still emits party_changed; this is
  // the second "party_changed 5".
  server(R"({"type":"party_member_joined","member":{"charName":"Ninguém"}})");
  EXPECT_EQ(member_users(), (std::vector<std::string>{"bob", "bia", "caio", "?", "dani"}));
  EXPECT_EQ(events, (Events{"party_changed 4", "party_changed 5", "party_changed 5"}));

  struct Case {
    const char* name;
    std::string line, leader;
  } leaves[] = {
      {"a leave naming a new leader", R"({"type":"party_member_left","memberId":"bob","reason":"left","newLeader":"bia"})", "bia"},
      {"an empty new leader keeps the old", R"({"type":"party_member_left","memberId":"caio","reason":"kicked","newLeader":""})", "bia"},
  };
  // The cases share one party and depend on their order: the first removes bob and makes bia the
  // leader, the second removes caio and must leave bia in place.
  for (const auto& c : leaves) {
    SCOPED_TRACE(c.name);
    server(c.line);
    EXPECT_EQ(party->get_leader(), c.leader);
  }
  // The leaves filter by username, so the entry that is no record survives both.
  EXPECT_EQ(member_users(), (std::vector<std::string>{"bia", "?", "dani"}));
  // Names outlive the leave; an unknown user is his own name.
  EXPECT_EQ(party->get_member_char("caio"), "Caio");
  EXPECT_EQ(party->get_member_char("zé"), "zé");
  EXPECT_EQ(party->get_member_char(""), "");
  EXPECT_TRUE(party->get_member("caio").empty());
  // Losing the last other member keeps the party.
  server(R"({"type":"party_member_left","memberId":"dani"})");
  EXPECT_TRUE(party->has_party());
  // dani was the last other record besides bia. The two entries left are bia and the junk string,
  // hence 2.
  EXPECT_EQ(events.back(), "party_changed 2");
}

TEST_F(PartyTest, PatchesReachListedMembersSignalsReachEveryone) {
  make();
  update_of_three();
  events.clear();
  server(R"({"type":"party_member_hp","memberId":"bia","currentHp":40,"maxHp":90,"currentMp":5,"maxMp":30})");
  server(R"({"type":"party_member_move","memberId":"bia","x":320.5,"y":64})");
  server(R"({"type":"party_member_buffs","member":"bia","buffs":[{"skillId":"escudo","remainingMs":5000}]})");
  // estranho is not in the party. His hp, move and buff lines are still signalled, but none of
  // them creates a member, as the empty get_member() below shows.
  server(R"({"type":"party_member_hp","memberId":"estranho","currentHp":1})");
  server(R"({"type":"party_member_move","memberId":"estranho","x":7})");
  server(R"({"type":"party_member_buffs","member":"estranho","buffs":[]})");
  EXPECT_EQ(events, (Events{"hp bia 40", "moved bia 320", "buffs bia", "hp estranho 1", "moved estranho 7",
                            "buffs estranho"}));
  const Dict bia = party->get_member("bia");
  EXPECT_EQ(engine::get_int(bia, "maxHp"), 90);
  EXPECT_EQ(engine::get_int(bia, "maxMp"), 30);
  EXPECT_DOUBLE_EQ(engine::get_float(bia, "x"), 320.5);
  // The move line carried neither anim nor dir, so the patch filled in "idle" and "down".
  EXPECT_EQ(engine::get_str(bia, "anim"), "idle");
  EXPECT_EQ(engine::get_str(bia, "dir"), "down");
  EXPECT_EQ(engine::array_ref(bia, "buffs").size(), 1u);
  // The list holds the same patched record.
  EXPECT_EQ(engine::get_int(party->get_members()[1], "currentHp"), 40);
  EXPECT_TRUE(party->get_member("estranho").empty());
  server(R"({"type":"party_invite","fromUsername":"bia","fromCharName":"Beatriz"})");
  server(R"({"type":"party_error","reason":"party_full"})");
  EXPECT_EQ(events.back(), "error party_full");
  EXPECT_EQ(events[events.size() - 2], "invite bia Beatriz");
}

TEST_F(PartyTest, AllyTargetRidesOnSkillRequestsAndClearsOnLeaveAndDisband) {
  make();
  update_of_three();
  events.clear();
  party->set_ally_target("estranho");
  EXPECT_TRUE(events.empty()) << "a non-member is ignored";
  // Setting the same target again is not filtered out: each call emits the signal.
  party->set_ally_target("bia");
  party->set_ally_target("bia");
  EXPECT_EQ(events, (Events{"ally 'bia'", "ally 'bia'"}));
  // The call passes only the skill and the monster. The username in the sent line comes from the
  // manager's ally target, so both targets travel in one request.
  net->send_use_skill("cura", "m7");
  EXPECT_EQ(engine::get_str(last_sent_of("use_skill"), "targetUsername"), "bia");
  EXPECT_EQ(engine::get_str(last_sent_of("use_skill"), "targetMonsterId"), "m7");
  update_of_three();
  EXPECT_EQ(party->get_ally_target(), "bia") << "a full update keeps it";

  events.clear();
  server(R"({"type":"party_member_left","memberId":"bia","reason":"disconnected"})");
  // The target is cleared before the leave is announced, so a member_left listener no longer finds
  // the departed member as target. bob, caio and the junk entry remain, hence 3.
  EXPECT_EQ(events, (Events{"ally ''", "left bia disconnected", "party_changed 3"}));
  net->send_use_skill("cura", "m7");
  EXPECT_FALSE(last_sent_of("use_skill").contains("targetUsername"));

  party->set_ally_target("caio");
  events.clear();
  server(R"({"type":"party_disbanded"})");
  // The message has no reason, so the signal carries the default "disbanded"; the first word of
  // that line is the recorder's own. The empty party is announced before the disbanding.
  EXPECT_EQ(events, (Events{"ally ''", "party_changed 0", "disbanded disbanded"}));
  EXPECT_FALSE(party->has_party());
  EXPECT_TRUE(party->get_members().empty());
  // Known names survive the end of the party as well as a single leave.
  EXPECT_EQ(party->get_member_char("caio"), "Caio");

  // A freed manager aims nothing.
  party->set_ally_target("");
  // queue_free() only marks the manager; settle() steps the tree, which frees it. From then on
  // party points at a deleted node, and the skill request below has to work without the manager.
  party->queue_free();
  settle();
  net->send_use_skill("cura", "m7");
  EXPECT_FALSE(last_sent_of("use_skill").contains("targetUsername"));
}

TEST_F(PartyTest, StartsWithTheHubsCachedPartyWithoutAName) {
  update_of_three();  // cached by the hub before any manager exists
  make();
  EXPECT_TRUE(party->has_party());
  // The cached update did carry the name "Trio", but a manager that starts from the cache has none
  // until it receives an update itself. The members and the sharing flags do come through.
  EXPECT_EQ(engine::get_str(party->get_party(), "partyName"), "");
  EXPECT_EQ(party->get_member_char("bia"), "Beatriz");
  EXPECT_FALSE(party->get_exp_share());
  EXPECT_EQ(party->get_path(), "/root/World/PartyManager");
}

}  // namespace
}  // namespace client::test
