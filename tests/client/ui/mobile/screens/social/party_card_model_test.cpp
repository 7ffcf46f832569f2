// The party card's rules, fed with plain records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/social/amigos/party_card_model.h"

namespace client {
namespace {

using engine::Dict;

// The names bound n at 7; a larger one would read past the array. The third member, bob, has a
// maxHp of 0, which stands for health unknown. The order here is that of the record, with hero
// first whoever leads.
Dict party_of(int n, const char* leader) {
  Dict members = Dict::array();
  const char* names[] = {"hero", "ana", "bob", "cid", "dan", "eva", "fay"};
  for (int i = 0; i < n; ++i)
    members.push_back({{"username", names[i]}, {"charName", names[i]}, {"class", "mage"},
                       {"currentHp", 40}, {"maxHp", i == 2 ? 0 : 100}});
  return {{"leader", leader}, {"members", members}};
}

// Free slots are 6 less the members and never below zero: 7 members give 0, while the count still
// says "7 / 6". Inviting needs both the lead and a free slot. A leader may kick all but
// themselves, so 6 members give 5 kicks.
TEST(PartyCardModel, PartiesOfThreeAndSixByRole) {
  struct Case {
    const char* name;
    int members;
    const char* leader;
    int free_slots;
    bool invite, switches, hint, disband;
    int kicks;
  } cases[] = {
      {"3, leading", 3, "hero", 3, true, true, false, true, 2},
      {"3, member", 3, "bob", 3, false, false, true, false, 0},
      {"6, leading", 6, "hero", 0, false, true, false, true, 5},
      {"7 (over the cap)", 7, "hero", 0, false, true, false, true, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = PartyCardModel::view(party_of(c.members, c.leader), "hero");
    EXPECT_TRUE(v.footer_shown);
    EXPECT_EQ(v.count, std::to_string(c.members) + " / 6");
    EXPECT_EQ(v.free_slots, c.free_slots);
    EXPECT_EQ(v.invite_shown, c.invite);
    EXPECT_EQ(v.switches_enabled, c.switches);
    EXPECT_EQ(v.hint_shown, c.hint);
    EXPECT_EQ(v.disband_shown, c.disband);
    int kicks = 0;
    for (const auto& r : v.rows) kicks += r.kick;
    EXPECT_EQ(kicks, c.kicks);
    // In the "member" case bob comes third in the record, so this holds only if the leader is
    // moved to the front.
    EXPECT_EQ(v.rows[0].username, c.leader);
    EXPECT_TRUE(v.rows[0].leader);
  }
}

TEST(PartyCardModel, NoPartyShowsInviteAndNoFooter) {
  // Three ways of having no party: an empty record, a leader without members, and a "members" that
  // is a number and must not be walked as a list.
  for (const Dict& p : {Dict::object(), Dict{{"leader", "x"}, {"members", Dict::array()}}, Dict{{"members", 3}}}) {
    auto v = PartyCardModel::view(p, "hero");
    EXPECT_FALSE(v.in_party);
    EXPECT_TRUE(v.invite_shown);
    EXPECT_FALSE(v.footer_shown);
    EXPECT_EQ(v.count, "");
    EXPECT_TRUE(v.rows.empty());
  }
}

TEST(PartyCardModel, OrderLeaderMeThenOthersNaturallyAndRowTexts) {
  // The record lists the members out of order on purpose. The digits compare as a number, so 2
  // comes before 10, where a comparison by letters that ignores case would put "mira10" first.
  Dict p = Dict::parse(R"({"leader":"lead","members":[
    {"username":"m10","charName":"mira10"},
    {"username":"me","charName":"Eu","class":"archer","level":12},
    {"username":"m2","charName":"Mira2","online":false},
    {"username":"lead","charName":"Chefe"}]})");
  auto v = PartyCardModel::view(p, "me");
  std::vector<std::string> titles;
  for (const auto& r : v.rows) titles.push_back(r.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Chefe", "Eu (você)", "Mira2", "mira10"}));
  EXPECT_EQ(v.rows[1].subtitle, "Nv 12 · Arqueiro");
  // A missing level reads as 1, and "offline" takes the place of the class.
  EXPECT_EQ(v.rows[2].subtitle, "Nv 1 · offline");
  EXPECT_FALSE(v.rows[2].online);
  EXPECT_TRUE(v.exp_share);    // absent: on
  EXPECT_FALSE(v.item_share);  // absent: off
  // Leading, the own row shows the tag and never a kick.
  auto mine = PartyCardModel::view(party_of(3, "hero"), "hero");
  EXPECT_EQ(mine.rows[0].title, "hero (você)");
  EXPECT_TRUE(mine.rows[0].leader);
  EXPECT_FALSE(mine.rows[0].kick);
}

// member_hp tells whether a bar was changed. Bars exist only for members whose last record had a
// maxHp, so bob gets none even when an update brings 100, and an empty record takes them all away.
TEST(PartyCardModel, BarsByUserNameUpdatedInPlace) {
  PartyCardModel m;
  m.set_me("hero");
  m.redraw(party_of(3, "hero"));
  EXPECT_TRUE(m.member_hp("ana", 10, 100));
  EXPECT_EQ(m.current().rows[*m.bar_of("ana")].hp, 10);
  EXPECT_FALSE(m.bar_of("bob"));  // no maxHp: no bar
  EXPECT_FALSE(m.member_hp("bob", 5, 100));
  EXPECT_FALSE(m.member_hp("stranger", 5, 100));
  m.redraw(Dict::object());
  EXPECT_FALSE(m.member_hp("ana", 10, 100));
}

// The first argument picks the switch, true for experience, and the second is its new state. From
// on and off, turning items on gives both on; turning experience off then gives off and on,
// because the earlier toggle is remembered.
TEST(PartyCardModel, EveryToggleSendsBothFlags) {
  PartyCardModel m;
  m.set_me("hero");
  Dict p = party_of(2, "hero");
  p["expShare"] = true;
  p["itemShare"] = false;
  m.redraw(p);
  auto a = m.toggled(false, true);
  EXPECT_TRUE(a.exp_share);
  EXPECT_TRUE(a.item_share);
  // The switches keep their state until the next record.
  auto b = m.toggled(true, false);
  EXPECT_FALSE(b.exp_share);
  EXPECT_TRUE(b.item_share);
  // The record overrules what was toggled: items are off again, so the same call now gives both
  // flags off.
  m.redraw(p);
  auto c = m.toggled(true, false);
  EXPECT_FALSE(c.exp_share);
  EXPECT_FALSE(c.item_share);
}

TEST(PartyCardModel, InviteByNameAndConfirmations) {
  PartyCardModel m;
  m.set_me("hero");
  std::string name;
  // Outer spaces and the leading @ are dropped but the case is kept. The comparison with the own
  // name ignores case, so "@HERO" is hero.
  EXPECT_EQ(m.invite(" @Ana ", &name), PartyCardModel::Invite::Send);
  EXPECT_EQ(name, "Ana");
  EXPECT_EQ(m.invite("@HERO", &name), PartyCardModel::Invite::Self);
  EXPECT_EQ(m.invite("  ", &name), PartyCardModel::Invite::Nothing);

  // The kick dialog shows the character's name and not the user name. Leaving warns of the lead
  // passing on only when the one who leaves holds it.
  struct Case {
    PartyCardModel::Confirm got;
    const char *title, *body, *action;
  } cases[] = {
      {PartyCardModel::kick_confirm({{"username", "ana"}, {"charName", "Ana"}}), "Expulsar Ana do grupo?",
       "Sai do grupo na hora. Para voltar, precisa de um convite novo.", "Expulsar"},
      {PartyCardModel::leave_confirm(true), "Sair do grupo?", "A liderança passa para outro membro.", "Sair"},
      {PartyCardModel::leave_confirm(false), "Sair do grupo?", "Você deixa de dividir XP e itens com o grupo.", "Sair"},
      {PartyCardModel::disband_confirm(), "Dissolver o grupo?",
       "Todos saem do grupo na hora. Para voltar, precisa de convites novos.", "Dissolver"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.got.title, c.title);
    EXPECT_EQ(c.got.body, c.body);
    EXPECT_EQ(c.got.action, c.action);
  }
}

}  // namespace
}  // namespace client
