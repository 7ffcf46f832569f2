// The guild screen's frame without widgets: the founding field, the top
// bar's texts, the emblem shown for bad codes, the confirmations, the
// section switch and notice edit, the rail's badges, and the save protocol
// of the rank and emblem editors over plain records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/guild/guild_emblem.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using M = GuildScreenModel;

// The tests below reach these ranks by index, which differs from the id: index 2 is rank 9,
// "Membro".
Dict ranks() {
  return Dict::array({{{"id", 0}, {"name", "Líder"}, {"perms", Dict::array()}, {"expTax", 0}},
                      {{"id", 1}, {"name", "Oficial"}, {"perms", Dict::array({"invite", "kick"})}, {"expTax", 5}},
                      {{"id", 9}, {"name", "Membro"}, {"perms", Dict::array({"guild_chat"})}, {"expTax", 10}}});
}

// maxMembers and memberCount are missing on purpose, and so are the character names of three
// members, so that the fallbacks can be seen. The emblem is blank, which means that the default
// one is shown.
Dict guild(int own = 0) {
  return {{"name", "Lobos"}, {"level", 3}, {"exp", 9876543}, {"expNext", 10000000}, {"leader", "ana"},
          {"myRankId", own}, {"myPerms", Dict::array()}, {"ranks", ranks()}, {"skillPoints", 2},
          {"members", Dict::array({{{"username", "ana"}, {"charName", "Ana"}, {"rankId", 0}},
                                   {{"username", "rui"}, {"rankId", 9}},
                                   {{"username", "bia"}, {"rankId", 9}},
                                   {{"username", "caio"}, {"rankId", 9}}})},
          {"emblem", guild_emblem::blank()}};
}

// Brings a model to the state after its first record: opened while not yet loaded, then given the
// guild and an empty list of invitations.
M loaded(const Dict& g = guild()) {
  M m;
  m.open(false);
  m.apply(g, true, Dict::array());
  return m;
}

TEST(GuildScreenModel, TheFoundingFieldsRules) {
  struct Case {
    const char* text;
    const char* error;
    bool enabled;
    // The blanks around a name do not count: " ab " has four characters but two letters, and is
    // refused.
    bool submits;
  } cases[] = {{"", "", false, false},
               {"a", "Use de 3 a 14 letras.", false, false},
               {" ab ", "Use de 3 a 14 letras.", false, false},
               {"abc", "", true, true},
               {"Ordem do Sól14", "", true, true},
               {"Ordem do Sol 15", "", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(M::name_error(c.text), c.error);
    EXPECT_EQ(M::create_enabled(c.text), c.enabled);
    EXPECT_EQ(M::create_name(c.text).has_value(), c.submits);
  }
  EXPECT_EQ(*M::create_name("  Lobos "), "Lobos");
}

TEST(GuildScreenModel, TopBarTextsAndMissingFields) {
  Dict g = guild(9);
  // Without memberCount the length of the member list is used, 4 here. Once the field is set to 7
  // it wins over the list.
  EXPECT_EQ(M::counter(g), "4/0") << "no maxMembers reads 0";
  g["maxMembers"] = 30;
  g["memberCount"] = 7;
  EXPECT_EQ(M::counter(g), "7/30");
  EXPECT_EQ(M::context(g), "Lobos · Nv 3 · Membro");
  // With nothing to read, the name and the rank become question marks and the level starts at 1.
  EXPECT_EQ(M::context(Dict{{"ranks", Dict::array()}}), "? · Nv 1 · ?");
  // The leader is stored as a user name and looked up among the members, so "ana" is shown as
  // "Ana".
  EXPECT_EQ(M::leader_line(g), "Líder: Ana · Seu cargo: Membro");
  g["leader"] = "zeca";
  EXPECT_EQ(M::leader_line(g), "Líder: zeca · Seu cargo: Membro") << "a leader not among members by user name";
}

TEST(GuildScreenModel, ABlankOrInvalidEmblemShowsTheDefault) {
  // A valid code has 576 characters. This one is exactly that long, while the "short" case is the
  // same text without its last character.
  const std::string mine = std::string(575, '8') + "1";
  const struct {
    const char* what;
    Dict emblem;
    std::string shown;
  } cases[] = {{"blank", guild_emblem::blank(), guild_emblem::default_code()},
               {"short", std::string(575, '8'), guild_emblem::default_code()},
               {"not text", 12, guild_emblem::default_code()},
               {"a drawing", mine, mine}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dict g = guild();
    g["emblem"] = c.emblem;
    EXPECT_EQ(M::shown_emblem(g), c.shown);
    EXPECT_EQ(loaded(g).emblem(), c.shown) << "the working copy starts from what is shown";
  }
}

TEST(GuildScreenModel, ThousandsInTheExperienceLine) {
  const struct {
    int64_t exp, next;
    const char* text;
    double max;
  } cases[] = {{9876543, 10000000, "9.876.543 / 10.000.000 XP", 10000000},
               {-1500, 999, "-1.500 / 999 XP", 999},
               {0, 0, "0 / 0 XP", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const M::Xp x = M::xp(Dict{{"exp", c.exp}, {"expNext", c.next}});
    EXPECT_EQ(x.text, c.text);
    EXPECT_EQ(x.max, c.max) << "the bar's maximum is at least 1";
  }
}

TEST(GuildScreenModel, ConfirmationsAndTheTypedName) {
  const M::Confirm d = M::dissolve_confirm(guild());
  EXPECT_TRUE(d.destructive);
  // A typed_name that is not empty asks the player to type it before the action. With a nameless
  // guild that step falls away, but the question stays destructive.
  EXPECT_EQ(d.typed_name, "Lobos");
  EXPECT_EQ(d.action, "Dissolver");
  Dict nameless = guild();
  nameless["name"] = "";
  EXPECT_EQ(M::dissolve_confirm(nameless).typed_name, "") << "plain when there is no name to type";
  EXPECT_TRUE(M::dissolve_confirm(nameless).destructive);
  EXPECT_EQ(M::create_confirm("Lobos").title, "Criar a guilda Lobos?");
  EXPECT_FALSE(M::create_confirm("Lobos").destructive);
  EXPECT_TRUE(M::leave_confirm().destructive);
}

TEST(GuildScreenModel, OpeningLoadedNeedsNoTimerAndAnErrorBeforeTheRecordFails) {
  M m;
  // open returns whether a load timer has to be started: false when the record is already there.
  EXPECT_FALSE(m.open(true)) << "already loaded: shown at once";
  EXPECT_TRUE(m.open(false));
  EXPECT_EQ(m.page(), M::Page::Loading);
  // Each wait has its own token, and load_expired acts only on the current one. That is how a
  // timer left over from before a retry is ignored.
  const uint64_t t = m.load_token();
  m.load_expired(t);
  EXPECT_EQ(m.page(), M::Page::Failed);
  EXPECT_EQ(m.fail_text(), "O servidor não respondeu.");
  const uint64_t again = m.retry();
  EXPECT_EQ(m.page(), M::Page::Loading);
  m.load_expired(t);
  EXPECT_EQ(m.page(), M::Page::Loading) << "the old timer is spent";
  m.error("Sem guilda no servidor");
  // An error that arrives before any record ends the wait at once, and its text replaces the one
  // for no answer.
  EXPECT_EQ(m.fail_text(), "Sem guilda no servidor");
  m.retry();
  // An empty record is an answer too: it means that the player has no guild, which is not a
  // failure.
  m.apply(Dict::object(), true, Dict::array({{{"guildId", 4}, {"guildName", "Ursos"}, {"from", "bia"}}}));
  EXPECT_EQ(m.page(), M::Page::NoGuild);
  // This token is out of date twice over: another retry followed it, and the record has arrived
  // since.
  m.load_expired(again);
  EXPECT_EQ(m.page(), M::Page::NoGuild);
  m.error("Nome já usado");
  EXPECT_EQ(m.page(), M::Page::NoGuild) << "after the first record an error goes to the message line";
  EXPECT_EQ(m.message(), "Nome já usado");
}

TEST(GuildScreenModel, ASectionSwitchClearsTheMessageAndKeepsTheNoticeEdit) {
  M m = loaded();
  m.start_editing();
  EXPECT_EQ(m.bar().kind, M::BarKind::Notice);
  EXPECT_EQ(m.bar().primary, "Salvar aviso");
  m.set_message("Sem permissão");
  // The notice bar belongs to the info section. Elsewhere it is hidden while the edit itself goes
  // on, so coming back shows it again.
  m.choose_section(M::MEMBERS);
  EXPECT_EQ(m.message(), "");
  EXPECT_EQ(m.bar().kind, M::BarKind::Hidden);
  m.choose_section(M::INFO);
  EXPECT_TRUE(m.editing());
  EXPECT_EQ(m.bar().text, "Editando o aviso da guilda");
  m.apply(Dict::object(), true, Dict::array());
  EXPECT_FALSE(m.editing()) << "the edit ends with the guild";
  EXPECT_EQ(m.bar().kind, M::BarKind::Hidden);
}

TEST(GuildScreenModel, RailBadgesFollowPointsLeaderAndDirtyCopies) {
  // The section constants are also the indexes into the rail, so the two must keep the same order.
  auto badge = [](const M& m, int s) { return engine::get_str(m.rail()[size_t(s)], "badge"); };
  M leader = loaded(guild(0));
  EXPECT_EQ(badge(leader, M::SKILLS), "2 pt");
  EXPECT_EQ(engine::get_str(leader.rail()[M::MEMBERS], "count"), "4/0");
  EXPECT_EQ(badge(leader, M::RANKS), "");
  EXPECT_TRUE(leader.mark_ranks_dirty());
  // The result tells the caller whether rail and bar need rebuilding, so typing on in a copy that
  // is already dirty costs no rebuild.
  EXPECT_FALSE(leader.mark_ranks_dirty()) << "only the first mark rebuilds rail and bar";
  EXPECT_EQ(badge(leader, M::RANKS), "•");
  // emblem_changed marks the copy dirty without comparing the codes; here it is handed the very
  // code it already has.
  EXPECT_TRUE(leader.emblem_changed(leader.emblem())) << "a tap that changes no cell still marks";
  EXPECT_EQ(badge(leader, M::EMBLEM), "•");
  // The bar speaks for the section on screen, so the emblem's text appears after switching there,
  // although the ranks are dirty as well.
  leader.choose_section(M::EMBLEM);
  EXPECT_EQ(leader.bar().text, "Brasão alterado");
  M member = loaded(guild(9));
  // The record has two free points for both players; what differs is the rank.
  EXPECT_EQ(badge(member, M::SKILLS), "") << "free points show only to the leader";
}

// rank_key is what lets a server's answer be recognised as the ranks that were sent. Differences
// without meaning must give the same key, and a real change must not.
TEST(GuildScreenModel, RankKeyIgnoresPermissionOrderAndBlanksAroundNames) {
  Dict a = ranks(), b = ranks();
  b[1]["perms"] = Dict::array({"kick", "invite"});
  b[1]["name"] = "  Oficial ";
  std::swap(b[0], b[2]);
  EXPECT_EQ(M::rank_key(a), M::rank_key(b));
  // The swap moved the outer two ranks, so index 1 is still "Oficial". Its tax goes from 5 to 6,
  // and that alone must change the key.
  b[1]["expTax"] = 6;
  EXPECT_NE(M::rank_key(a), M::rank_key(b));
}

class GuildSaves : public ::testing::Test {
 protected:
  // Also called by hand inside a test, to give each case of a loop a fresh model.
  void SetUp() override {
    m = loaded();
    m.choose_section(M::RANKS);
  }
  void edit_rank() {
    // ranks() hands out the working copy itself. Writing to it does not mark anything, so
    // mark_ranks_dirty has to follow.
    m.ranks()[2]["name"] = "Recruta";
    m.mark_ranks_dirty();
  }
  // A record as the server would send it, differing from the loaded one in its ranks alone.
  Dict with_ranks(const Dict& r) {
    Dict g = guild();
    g["ranks"] = r;
    return g;
  }
  M m;
};

TEST_F(GuildSaves, ARankSaveSettledByTheNextRecord) {
  struct Case {
    const char* what;
    bool echoed;
    bool dirty_after;
  } cases[] = {{"equal record", true, false}, {"different record", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    edit_rank();
    const M::Save s = m.save_ranks();
    // A save sends the whole list of three ranks, not just the one that was edited.
    ASSERT_EQ(s.payload.size(), 3u);
    EXPECT_EQ(engine::get_str(s.payload[2], "name"), "Recruta");
    EXPECT_EQ(m.bar().kind, M::BarKind::Saving);
    Dict echoed = ranks();
    // The trailing blank makes the echo differ as text but not by rank_key, so it still settles
    // the save. The copy then takes the record's form, blank included. In the other case the
    // record still says "Membro".
    if (c.echoed) echoed[2]["name"] = "Recruta ";
    m.apply(with_ranks(echoed), true, Dict::array());
    // The next record ends the wait in both cases; whether it matches decides only if the copy
    // stays dirty.
    EXPECT_FALSE(m.ranks_pending());
    EXPECT_EQ(m.ranks_dirty(), c.dirty_after);
    EXPECT_EQ(engine::get_str(m.ranks()[2], "name"), c.echoed ? "Recruta " : "Recruta")
        << "a dirty copy keeps the edit, a clean one follows the record";
    EXPECT_FALSE(m.save_expired(s.token)) << "a timer after the settlement does nothing";
  }
}

TEST_F(GuildSaves, TheTimerDropsBothPendingCopies) {
  edit_rank();
  const M::Save r = m.save_ranks();
  m.emblem_changed(std::string(576, 'A'));
  const M::Save e = m.save_emblem();
  // The emblem was saved last, so its token is the current one. When it runs out, both waits end
  // together, the earlier rank save too.
  EXPECT_TRUE(m.save_expired(e.token));
  EXPECT_FALSE(m.ranks_pending());
  EXPECT_FALSE(m.emblem_pending());
  EXPECT_EQ(m.message(), "O servidor não confirmou. Suas mudanças continuam aqui; salve de novo.");
  EXPECT_TRUE(m.ranks_dirty());
  EXPECT_EQ(m.bar().kind, M::BarKind::Ranks);
  EXPECT_FALSE(m.save_expired(r.token)) << "nothing pending: nothing happens";
}

TEST_F(GuildSaves, AnEarlierSavesTimerDoesNotCutALaterOneShort) {
  edit_rank();
  const M::Save first = m.save_ranks();
  // The record comes back without the edit, which ends the first wait and leaves the copy dirty,
  // ready for a second save.
  m.apply(with_ranks(ranks()), true, Dict::array());  // refused in effect: still dirty
  m.save_ranks();
  // The second save got a new token, so the first one no longer matches and the second keeps its
  // full time.
  EXPECT_FALSE(m.save_expired(first.token));
  EXPECT_TRUE(m.ranks_pending());
}

TEST_F(GuildSaves, AnErrorWhilePendingBringsTheDirtyBarBack) {
  edit_rank();
  m.save_ranks();
  // An error counts as the answer to the save: the wait ends, but the edit is kept so that the
  // player can correct it and save again.
  m.error("Cargo inválido");
  EXPECT_FALSE(m.ranks_pending());
  EXPECT_EQ(m.message(), "Cargo inválido");
  const M::Bar b = m.bar();
  EXPECT_EQ(b.kind, M::BarKind::Ranks);
  EXPECT_EQ(b.text, "Cargos alterados");
  EXPECT_EQ(b.secondary, "Descartar");
  EXPECT_EQ(b.primary, "Salvar cargos…");
}

TEST_F(GuildSaves, DiscardResyncsFromTheRecord) {
  edit_rank();
  m.set_open_rank(9);
  m.discard_ranks();
  EXPECT_FALSE(m.ranks_dirty());
  // Discarding also closes the editor, -1 meaning that no rank is open, since the copy it showed
  // has been replaced.
  EXPECT_EQ(m.open_rank(), -1);
  EXPECT_EQ(engine::get_str(m.ranks()[2], "name"), "Membro");
  m.choose_section(M::EMBLEM);
  m.emblem_changed(std::string(576, '1'));
  m.discard_emblem();
  EXPECT_EQ(m.emblem(), guild_emblem::default_code()) << "the record's blank emblem re-syncs as the default";
  EXPECT_EQ(m.bar().kind, M::BarKind::Hidden);
}

TEST_F(GuildSaves, AnEmblemInCapitalsSettlesALowerCasePendingCode) {
  // The fixture starts in the ranks section, and the bar shows the emblem's save only from the
  // emblem section.
  m.choose_section(M::EMBLEM);
  const std::string code = std::string(570, '0') + "abcdef";
  m.emblem_changed(code);
  m.save_emblem();
  EXPECT_EQ(m.bar().text, "Salvando…");
  Dict g = guild();
  // The same 576 characters with the last six in capitals. The codes are compared without regard
  // to case, so this record settles the save instead of leaving the copy dirty.
  g["emblem"] = std::string(570, '0') + "ABCDEF";
  m.apply(g, true, Dict::array());
  EXPECT_FALSE(m.emblem_dirty());
  EXPECT_FALSE(m.emblem_pending());
}

}  // namespace
}  // namespace client
