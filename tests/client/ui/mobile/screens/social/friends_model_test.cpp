// The friends screen's and the party card's rules, fed with plain records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/social/amigos/friends_screen_model.h"
#include "client/ui/mobile/screens/social/amigos/party_card_model.h"

namespace client {
namespace {

using engine::Dict;
using M = FriendsScreenModel;
constexpr double NOW = 1'800'000'000.0;

Dict request(const char* id, const char* from, int64_t expires_ms = 0) {
  return {{"id", id}, {"from", from}, {"charName", ""}, {"class", "mage"}, {"level", 7}, {"expiresAt", expires_ms}};
}

TEST(FriendsScreenModel, OrdersOnlineFirstThenNaturallyIgnoringCase) {
  Dict list = Dict::parse(R"([
    {"username":"z","charName":"ana10","online":true},
    {"username":"y","charName":"Bia","online":false},
    {"username":"x","charName":"ana2","online":true},
    {"username":"w","charName":"","online":true},
    {"username":"v","charName":"ANA3"},
    {"username":"u","charName":"aldo","online":false}])");
  std::vector<std::string> names;
  for (const auto& f : M::ordered(list)) names.push_back(M::display_name(f));
  EXPECT_EQ(names, (std::vector<std::string>{"ana2", "ANA3", "ana10", "w", "aldo", "Bia"}));
}

TEST(FriendsScreenModel, ExpiryHintRoundsUpAndOnlyExpiredDisablesAccept) {
  struct Case {
    const char* name;
    int64_t expires_ms;
    const char* hint;
    bool expired;
  } cases[] = {
      {"36 h", static_cast<int64_t>((NOW + 36 * 3600) * 1000), "expira em 2d", false},
      {"exactly a day", static_cast<int64_t>((NOW + 86400) * 1000), "expira em 1d", false},
      {"90 min", static_cast<int64_t>((NOW + 90 * 60) * 1000), "expira em 2h", false},
      {"10 s", static_cast<int64_t>((NOW + 10) * 1000), "expira em 1h", false},
      {"0 left", static_cast<int64_t>(NOW * 1000), "expirado", true},
      {"past", static_cast<int64_t>((NOW - 5) * 1000), "expirado", true},
      {"never (0)", 0, "", false},
      {"never (negative)", -4, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    m.on_requests_changed(Dict::array({request("1", "bob", c.expires_ms)}));
    auto row = m.request_row(m.requests()[0], NOW);
    EXPECT_EQ(M::expiry(m.requests()[0], NOW).hint, c.hint);
    EXPECT_EQ(row.accept_enabled, !c.expired);
    EXPECT_TRUE(row.decline_enabled);
    std::string tail = std::string(c.hint).empty() ? "@bob · Nv 7 · Mago" : std::string("@bob · Nv 7 · Mago · ") + c.hint;
    EXPECT_EQ(row.subtitle, tail);
    EXPECT_EQ(row.title, "bob");
  }
}

TEST(FriendsScreenModel, AddTrimsOneAtAndRefusesOneselfInAnyCase) {
  struct Case {
    const char* field;
    const char* sent;  // "" when nothing goes out
    const char* message;
  } cases[] = {
      {"  @Bob ", "Bob", "Enviando pedido para Bob…"},
      {"@@bob", "@bob", "Enviando pedido para @bob…"},
      {"   ", "", ""},
      {"@", "", ""},
      {"HERO", "", "Você não pode adicionar a si mesmo."},
      {" @hero", "", "Você não pode adicionar a si mesmo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    M m;
    m.set_me("hero");
    auto sent = m.add(c.field);
    EXPECT_EQ(sent.value_or(""), c.sent);
    EXPECT_EQ(m.message().text, c.message);
  }
}

TEST(FriendsScreenModel, CachedEmptyListIsNotLoadedAndKeepsAddDisabled) {
  M m;
  m.take_cached(Dict::array(), Dict::array());
  EXPECT_FALSE(m.loaded());
  EXPECT_EQ(m.area(), M::Area::Loading);
  EXPECT_FALSE(m.add_enabled("bob"));
  m.on_changed(Dict::array());
  EXPECT_TRUE(m.add_enabled("bob"));
  EXPECT_FALSE(m.add_enabled("  "));
  EXPECT_EQ(m.area(), M::Area::EmptyFriends);
}

TEST(FriendsScreenModel, GuardFailsFirstLoadAndMessagesALaterRefresh) {
  M m;
  uint64_t first = m.begin_refresh();
  m.guard_expired(first);
  EXPECT_EQ(m.area(), M::Area::Error);
  EXPECT_EQ(m.error_message(), "O servidor não respondeu.");
  EXPECT_FALSE(m.add_enabled("bob"));

  uint64_t retry = m.begin_refresh();
  EXPECT_EQ(m.area(), M::Area::Loading);
  m.on_error("Sessão expirada.");
  EXPECT_EQ(m.error_message(), "Sessão expirada.");
  m.guard_expired(retry);  // the error already stopped the guard
  m.on_changed(Dict::array({{{"username", "a"}}}));
  EXPECT_EQ(m.area(), M::Area::List);

  uint64_t later = m.begin_refresh();
  EXPECT_TRUE(m.refreshing());
  m.guard_expired(later);
  EXPECT_FALSE(m.refreshing());
  EXPECT_EQ(m.area(), M::Area::List);
  EXPECT_EQ(m.message().text, "Não deu para atualizar a lista. O servidor não respondeu.");
  EXPECT_EQ(m.message().tone, M::Tone::Danger);

  // An answer within the time stops the guard.
  uint64_t answered = m.begin_refresh();
  m.clear_message();
  m.on_changed(Dict::array({{{"username", "a"}}}));
  m.guard_expired(answered);
  EXPECT_EQ(m.message().text, "");
  m.on_error("Limite de amigos.");
  EXPECT_EQ(m.message().text, "Limite de amigos.");
}

TEST(FriendsScreenModel, TwoTapsOneAnswerAndOnlyTheLiveTokenReleases) {
  M m;
  m.on_requests_changed(Dict::array({request("41", "bob"), request("42", "cid")}));
  auto first = m.answer("41", true);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->from, "bob");
  EXPECT_FALSE(m.answer("41", true));
  EXPECT_FALSE(m.answer("41", false));
  auto row = m.request_row(m.requests()[0], NOW);
  EXPECT_EQ(row.accept_text, "Aguarde…");
  EXPECT_FALSE(row.accept_enabled);
  EXPECT_FALSE(row.decline_enabled);

  EXPECT_TRUE(m.answer_expired("41", first->token));
  EXPECT_EQ(m.message().text, "Aguardando o servidor…");
  EXPECT_EQ(m.message().tone, M::Tone::Muted);
  auto second = m.answer("41", false);
  ASSERT_TRUE(second);
  // The first attempt's late guard leaves the second alone.
  EXPECT_FALSE(m.answer_expired("41", first->token));
  EXPECT_TRUE(m.busy("41"));
  EXPECT_FALSE(m.answer("nope", true));
}

TEST(FriendsScreenModel, RespondResultsByIdOnlyForBusyOnes) {
  struct Case {
    const char* name;
    bool accept, ok;
    const char* reason;
    const char* message;
    M::Tone tone;
    size_t left;
  } cases[] = {
      {"accepted", true, true, "", "Você e Bob agora são amigos.", M::Tone::Success, 1},
      {"declined", false, true, "", "", M::Tone::Muted, 1},
      {"failed", true, false, "", "Não deu para responder ao pedido.", M::Tone::Danger, 2},
      {"failed with reason", true, false, "Pedido expirou.", "Pedido expirou.", M::Tone::Danger, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    Dict bob = request("41", "bob");
    bob["charName"] = "Bob";
    m.on_requests_changed(Dict::array({bob, request("42", "cid")}));
    m.on_respond_result("42", true, "");  // answered elsewhere: left alone
    EXPECT_EQ(m.requests().size(), 2u);
    ASSERT_TRUE(m.answer("41", c.accept));
    m.on_respond_result("41", c.ok, c.reason);
    EXPECT_EQ(m.message().text, c.message);
    if (*c.message) {
      EXPECT_EQ(m.message().tone, c.tone);
    }
    EXPECT_EQ(m.requests().size(), c.left);
    EXPECT_FALSE(m.busy("41"));
  }
}

TEST(FriendsScreenModel, RequestsChangedDropsBusyMarksOfGoneIdsComparedAsText) {
  M m;
  Dict numeric = request("x", "bob");
  numeric["id"] = 41;
  m.on_requests_changed(Dict::array({numeric}));
  ASSERT_TRUE(m.answer("41", true));
  m.on_requests_changed(Dict::array({numeric}));
  EXPECT_TRUE(m.busy("41"));
  m.on_requests_changed(Dict::array());
  EXPECT_FALSE(m.busy("41"));
}

TEST(FriendsScreenModel, RequestResultMessages) {
  M m;
  m.set_message("Enviando pedido para bob…", M::Tone::Muted);
  m.on_request_result(true, "");
  EXPECT_EQ(m.message().text, "");
  m.set_message("Outra coisa", M::Tone::Muted);
  m.on_request_result(true, "");
  EXPECT_EQ(m.message().text, "Outra coisa");
  m.on_request_result(false, "Pedido recusado.");
  EXPECT_EQ(m.message().text, "Pedido recusado.");
  EXPECT_EQ(m.message().tone, M::Tone::Danger);
  m.on_request_result(true, "Pedido enviado.");
  EXPECT_EQ(m.message().tone, M::Tone::Success);
}

TEST(FriendsScreenModel, AreasAndRequestsAboveAnEmptyList) {
  M m;
  m.on_requests_changed(Dict::array({request("1", "bob")}));
  m.on_changed(Dict::array());
  // Pending requests stand above the empty state and in "Pedidos".
  EXPECT_EQ(m.area(), M::Area::EmptyFriends);
  EXPECT_EQ(m.requests().size(), 1u);
  m.choose_segment(M::SEG_REQUESTS, false);
  EXPECT_EQ(m.area(), M::Area::Requests);
  m.on_changed(Dict::parse(R"([{"username":"a","online":true},{"username":"b","online":false}])"));
  m.choose_segment(M::SEG_FRIENDS, false);
  EXPECT_EQ(m.area(), M::Area::List);
  EXPECT_EQ(m.online_context(), "1/2 online");
}

TEST(FriendsScreenModel, SegmentsLabelsFallbackAndSignature) {
  M m;
  auto labels = [&](bool wide) {
    std::vector<std::string> out;
    for (const auto& s : m.segments(wide)) out.push_back(s.label);
    return out;
  };
  EXPECT_EQ(labels(false), (std::vector<std::string>{"Amigos", "Pedidos", "Grupo"}));
  m.on_changed(Dict::array({{{"username", "a"}}, {{"username", "b"}}}));
  m.on_requests_changed(Dict::array({request("1", "c")}));
  EXPECT_EQ(labels(true), (std::vector<std::string>{"Amigos (2)", "Pedidos (1)"}));

  EXPECT_TRUE(m.segments_dirty(false));
  EXPECT_FALSE(m.segments_dirty(false));
  EXPECT_FALSE(m.choose_segment(M::SEG_GROUP, false));
  EXPECT_EQ(m.segment(), "group");
  EXPECT_TRUE(m.segments_dirty(false));
  // Turning wide while on "Grupo" falls back to the friends.
  EXPECT_TRUE(m.segments_dirty(true));
  EXPECT_EQ(m.segment(), "friends");
  EXPECT_TRUE(m.choose_segment(M::SEG_REQUESTS, true));
  EXPECT_TRUE(m.choose_segment(M::SEG_FRIENDS, true));
}

TEST(FriendsScreenModel, FriendRowsSheetAndRemoveConfirm) {
  Dict off = {{"username", "bob"}, {"charName", "Bobão"}, {"class", "warrior"}, {"level", 0}, {"online", false}};
  auto row = M::friend_row(off);
  EXPECT_EQ(row.title, "Bobão");
  EXPECT_EQ(row.subtitle, "@bob · Guerreiro · offline");
  EXPECT_FALSE(row.online);
  EXPECT_EQ(M::friend_row({{"username", "ana"}}).subtitle, "@ana · Nv 1 · online");
  Dict items = M::sheet_items(off);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]["text"], "Sussurrar");
  EXPECT_TRUE(items[0]["disabled"].get<bool>());
  EXPECT_TRUE(items[1]["disabled"].get<bool>());
  EXPECT_TRUE(items[2]["danger"].get<bool>());
  auto c = M::remove_confirm(off);
  EXPECT_EQ(c.title, "Remover Bobão dos amigos?");
  EXPECT_EQ(c.body, "Você deixa de ver quando ele entra no jogo. Para voltar, adicione de novo.");
  EXPECT_EQ(c.action, "Remover");
}

// --- party card ---

Dict party_of(int n, const char* leader) {
  Dict members = Dict::array();
  const char* names[] = {"hero", "ana", "bob", "cid", "dan", "eva", "fay"};
  for (int i = 0; i < n; ++i)
    members.push_back({{"username", names[i]}, {"charName", names[i]}, {"class", "mage"},
                       {"currentHp", 40}, {"maxHp", i == 2 ? 0 : 100}});
  return {{"leader", leader}, {"members", members}};
}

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
    EXPECT_EQ(v.rows[0].username, c.leader);
    EXPECT_TRUE(v.rows[0].leader);
  }
}

TEST(PartyCardModel, NoPartyShowsInviteAndNoFooter) {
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
  m.redraw(p);
  auto c = m.toggled(true, false);
  EXPECT_FALSE(c.exp_share);
  EXPECT_FALSE(c.item_share);
}

TEST(PartyCardModel, InviteByNameAndConfirmations) {
  PartyCardModel m;
  m.set_me("hero");
  std::string name;
  EXPECT_EQ(m.invite(" @Ana ", &name), PartyCardModel::Invite::Send);
  EXPECT_EQ(name, "Ana");
  EXPECT_EQ(m.invite("@HERO", &name), PartyCardModel::Invite::Self);
  EXPECT_EQ(m.invite("  ", &name), PartyCardModel::Invite::Nothing);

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
