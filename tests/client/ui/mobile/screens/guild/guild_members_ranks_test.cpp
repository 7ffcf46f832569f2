// Who may do what to whom in the guild, the member order and sheets, and
// the rank editor's rules over plain records: the officer who may expel
// only below their rank, the leader's hand-over, permissions taken away
// but never granted, the new rank's id and place, and the fixed ranks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/guild/guilda/guild_members_model.h"
#include "client/ui/mobile/screens/guild/guilda/guild_perms.h"
#include "client/ui/mobile/screens/guild/guilda/guild_ranks_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
namespace gp = guild_perms;
namespace gm = guild_members;
namespace gr = guild_ranks;

// charName is left out unless a name is passed, so a test can reach the path where a record has
// only a user name. The class is stored as "Mage" and comes out as "Mago" in a row's subtitle.
Dict member(const char* user, int rank, bool online = true, const char* name = nullptr) {
  Dict m{{"username", user}, {"rankId", rank}, {"online", online}, {"level", 12}, {"class", "Mage"}};
  if (name) m["charName"] = name;
  return m;
}

// Builds a guild of five ranks, R0 to R9, with gaps between the ids. A smaller id stands higher,
// and 0 is the leader's. "me" is listed with the rank given as own, so guild(1, ...) holds two
// members of rank 1, "me" and "o1", which is what the equal-rank cases rest on.
Dict guild(int own, Dict perms) {
  Dict ranks = Dict::array();
  for (int id : {0, 1, 2, 7, 9}) ranks.push_back({{"id", id}, {"name", "R" + std::to_string(id)}});
  return {{"name", "Lobos"}, {"myRankId", own}, {"myPerms", perms}, {"leader", "ana"}, {"ranks", ranks},
          {"members", Dict::array({member("ana", 0), member("me", own), member("o1", 1), member("o2", 2),
                                   member("m7", 7)})}};
}

// Reduces a sheet to its labels, so one comparison checks which entries are present and also their
// order.
std::vector<std::string> texts(const std::vector<gm::Entry>& es) {
  std::vector<std::string> out;
  for (const auto& e : es) out.push_back(e.text);
  return out;
}

TEST(GuildPerms, TheLeaderHoldsEveryPermissionWithAnEmptyList) {
  const Dict g = guild(0, Dict::array());
  // The list in myPerms is empty and "anything" is a made-up name, so has() can only be answering
  // from rank 0 here.
  for (const char* p : {"invite", "kick", "edit_ranks", "guild_chat", "anything"}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(gp::has(g, p));
  }
  EXPECT_TRUE(gp::leader(g));
  EXPECT_FALSE(gp::has(Dict::object(), "invite")) << "no guild, no permission";
  const Dict officer = guild(1, Dict::array({"kick", 3, nullptr}));
  EXPECT_TRUE(gp::has(officer, "kick")) << "non-text entries are skipped, the text ones kept";
  EXPECT_FALSE(gp::has(officer, "invite"));
  Dict rankless = officer;
  rankless.erase("myRankId");
  // A missing rank must not read as 0, which would make the player the leader. 99 is larger than
  // each id in this guild, so such a player stands below everyone.
  EXPECT_EQ(gp::own_rank(rankless), 99);
}

TEST(GuildPerms, AnOfficerWithKickExpelsOnlyBelowTheirRank) {
  const Dict g = guild(1, Dict::array({"kick"}));
  const struct {
    const char* user;
    int rank;
    bool kick;
  } cases[] = {{"ana", 0, false}, {"o1", 1, false}, {"o2", 2, true}, {"m7", 7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    const Dict m = member(c.user, c.rank);
    EXPECT_EQ(gp::kick(g, m, "me"), c.kick);
    // Holding "kick" must not open the other two actions, not even on o2 and m7, whom this officer
    // may expel.
    EXPECT_FALSE(gp::change_rank(g, m, "me")) << "no set_member_rank";
    EXPECT_FALSE(gp::transfer(g, m, "me"));
  }
}

TEST(GuildMembers, SheetsByPlayer) {
  const struct {
    const char* what;
    int own;
    Dict perms;
    const char* target;
    std::vector<std::string> entries;
  } cases[] = {
      {"a plain member", 9, Dict::array(), "o2", {"Sussurrar"}},
      {"a plain member, the leader", 9, Dict::array(), "ana", {"Sussurrar"}},
      {"the leader, an officer", 0, Dict::array(), "o1",
       {"Sussurrar", "Mudar cargo", "Passar liderança…", "Expulsar…"}},
      {"the leader, a member", 0, Dict::array(), "m7",
       {"Sussurrar", "Mudar cargo", "Passar liderança…", "Expulsar…"}},
      {"an officer who moves ranks", 1, Dict::array({"set_member_rank"}), "o2", {"Sussurrar", "Mudar cargo"}},
      {"oneself", 0, Dict::array(), "me", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Dict g = guild(c.own, c.perms);
    Dict target;
    // Taking the target from the guild keeps its rank in line with guild(). The names in the table
    // each occur there once, so target does not stay null.
    for (const auto& m : g["members"])
      if (engine::get_str(m, "username") == c.target) target = m;
    EXPECT_EQ(texts(gm::sheet(g, target, "me")), c.entries);
    // The row's button and the sheet must agree, or a tap would open an empty sheet.
    EXPECT_EQ(gm::row(g, target, "me").more, !c.entries.empty());
  }
}

TEST(GuildMembers, TheRankSheetListsRanksBelowTheOwnWithTheCurrentDisabled) {
  const Dict g = guild(1, Dict::array({"set_member_rank"}));
  const auto choices = gm::rank_choices(g, member("m7", 7));
  // Of ranks 0, 1, 2, 7 and 9, those below the own rank 1 are 2, 7 and 9. This is an ASSERT
  // because the lines after it index into choices.
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0].id, 2);
  EXPECT_EQ(choices[1].id, 7);
  EXPECT_TRUE(choices[1].current);
  EXPECT_FALSE(choices[0].current);
  // rank_items keeps the order of the choices, so index 1 is still rank 7. The current rank stays
  // in the list, disabled, rather than being dropped.
  EXPECT_TRUE(engine::get_bool(gm::rank_items(choices)[1], "disabled"));
}

TEST(GuildMembers, OrderAndRows) {
  Dict g = guild(0, Dict::array());
  // Bo has the highest rank here, 2, but is offline and so comes last. "v" has no character name
  // and sorts as an empty text, ahead of Zed; sorted by the user name it would come after "ana",
  // since 'v' is past 'a'.
  g["members"] = Dict::array({member("z", 9, true, "ana"), member("y", 9, true, "Zed"), member("x", 2, false, "Bo"),
                              member("w", 5, true, "Él"), 42, member("v", 9, true)});
  std::vector<std::string> names;
  for (const auto& m : gm::order(g)) names.push_back(engine::get_str(m, "charName"));
  EXPECT_EQ(names, (std::vector<std::string>{"Él", "", "Zed", "ana", "Bo"}))
      << "online, rank, then code points: capitals before lower case, the non-record skipped";
  // z, y, w and v are online and x makes five. The stray 42 counts in neither number.
  EXPECT_EQ(gm::head(g), "4 ONLINE · 5 MEMBROS");
  const gm::Row r = gm::row(g, member("v", 9, false), "v");
  EXPECT_EQ(r.title, "v (você)") << "the user name stands in for a missing character name";
  EXPECT_EQ(r.subtitle, "Nv 12 · Mago · offline");
  EXPECT_EQ(r.rank, "R9");
  EXPECT_FALSE(r.more);
  EXPECT_TRUE(gm::row(g, member("ana", 0), "v").leader);
  // Rank 4 is not in the guild's list, so there is no name to show and the row falls back to a
  // question mark.
  EXPECT_EQ(gm::row(g, member("q", 4), "v").rank, "?");
}

// The ranks keep the order given and are not sorted, which lets a test tell list order from id
// order.
Dict ranks_from(std::initializer_list<int> ids) {
  Dict out = Dict::array();
  for (int id : ids) out.push_back({{"id", id}, {"name", "R" + std::to_string(id)}, {"perms", Dict::array()}});
  return out;
}

TEST(GuildRanks, RowsAndTheFixedRanks) {
  Dict g = guild(0, Dict::array());
  // The stored list holds one permission, yet the row reads 8 de 8: rank 0 counts as having them
  // all, whatever its record says.
  Dict leader_rank{{"id", 0}, {"name", "Líder"}, {"perms", Dict::array({"invite"})}, {"expTax", 0}};
  // The last argument is the id of the rank open in the editor, with -1 for none. A row whose id
  // equals it offers "Fechar" instead of "Editar".
  gr::Row r0 = gr::row(g, leader_rank, -1);
  EXPECT_EQ(r0.subtitle, "#0 · 8 de 8 permissões · Tributo 0%");
  EXPECT_EQ(r0.button, "Ver");
  const gr::Editor e0 = gr::editor(g, leader_rank);
  for (const auto& c : e0.checks) {
    SCOPED_TRACE(c.perm);
    EXPECT_TRUE(c.on);
    EXPECT_TRUE(c.disabled);
  }
  const struct {
    int id;
    bool removable;
  } cases[] = {{1, false}, {19, false}, {2, true}, {18, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(gr::editor(g, Dict{{"id", c.id}}).editable);
    EXPECT_EQ(gr::editor(g, Dict{{"id", c.id}}).removable, c.removable);
    EXPECT_EQ(gr::row(g, Dict{{"id", c.id}}, -1).button, "Editar");
  }
  EXPECT_EQ(gr::row(g, Dict{{"id", 4}, {"name", "   "}}, 4).title, "(sem nome)");
  EXPECT_EQ(gr::row(g, Dict{{"id", 4}}, 4).button, "Fechar");
}

TEST(GuildRanks, APermissionNotHeldIsTakenAwayButNeverGranted) {
  const Dict g = guild(1, Dict::array({"edit_ranks", "invite"}));
  Dict rank{{"id", 3}, {"perms", Dict::array({"kick"})}, {"expTax", 80}};
  const gr::Editor e = gr::editor(g, rank);
  EXPECT_EQ(e.tax, 50) << "the tribute shown clamped";
  // Finds a check by its permission, so the expectations do not depend on the order of the
  // editor's list.
  auto check = [&](const gr::Editor& ed, const std::string& p) {
    for (const auto& c : ed.checks)
      if (c.perm == p) return c;
    return gr::Check{};
  };
  EXPECT_TRUE(check(e, "kick").on);
  // Kick is on in rank 3 but not held by this officer. It stays enabled so that it can be switched
  // off, whereas edit_notice, off and not held, is locked.
  EXPECT_FALSE(check(e, "kick").disabled) << "removable though not held";
  EXPECT_FALSE(check(e, "invite").disabled);
  EXPECT_TRUE(check(e, "edit_notice").disabled);
  EXPECT_EQ(check(e, "edit_notice").tip, "Você não tem esta permissão para conceder.");
  gr::set_perm(rank, "kick", false);
  // e was built before the change, so the editor has to be built again to see the new state.
  EXPECT_TRUE(check(gr::editor(g, rank), "kick").disabled) << "once off it cannot come back";
  gr::set_perm(rank, "invite", true);
  gr::set_perm(rank, "invite", true);
  // Granting twice leaves a single entry, and "kick" is gone from the list.
  EXPECT_EQ(rank["perms"], Dict::array({"invite"}));
  const gr::Editor ro = gr::editor(g, Dict{{"id", 1}, {"perms", Dict::array()}});
  EXPECT_FALSE(ro.editable) << "a rank equal to the own one is read-only";
  EXPECT_EQ(check(ro, "edit_notice").tip, "");
}

TEST(GuildRanks, TheNewRanksIdAndPlace) {
  Dict five = guild(5, Dict::array({"edit_ranks"}));
  Dict full = ranks_from({0});
  // Ids 1 to 5 are unused here, but an officer of rank 5 may only create below themselves, from 6
  // to 19. new_enabled sees just the list, 15 of 20, so it can be true while free_id finds
  // nothing.
  for (int id = 6; id <= 19; ++id) full.push_back({{"id", id}});
  EXPECT_EQ(full.size(), 15u);
  EXPECT_TRUE(gr::new_enabled(full));
  EXPECT_EQ(gr::free_id(five, full), -1) << "every id below rank 5 is taken";
  const struct {
    const char* what;
    Dict perms;
    Dict expected;
  } cases[] = {{"with guild_chat", Dict::array({"edit_ranks", "guild_chat"}), Dict::array({"guild_chat"})},
               {"without", Dict::array({"edit_ranks"}), Dict::array()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Dict g = guild(1, c.perms);
    // The search starts right below the own rank 1: 2 is taken, so 3 is the first free id. The
    // position of 9 in the list does not matter.
    Dict working = ranks_from({0, 1, 9, 2});
    const int id = gr::free_id(g, working);
    EXPECT_EQ(id, 3);
    working.push_back(gr::new_rank(g, id));
    EXPECT_EQ(engine::get_int(working.back(), "id"), 3) << "appended last, not in id order";
    EXPECT_EQ(engine::get_str(working.back(), "name"), "Novo cargo");
    // A new rank starts with guild_chat only if its creator holds it; edit_ranks is not passed on.
    EXPECT_EQ(working.back()["perms"], c.expected);
  }
  EXPECT_EQ(gr::free_id(guild(0, Dict::array()), ranks_from({0})), 1) << "the leader starts at 1";
  Dict twenty = ranks_from({0});
  // With rank 0 this makes twenty, the number at which new_enabled turns false.
  for (int id = 1; id < 20; ++id) twenty.push_back({{"id", id}});
  EXPECT_FALSE(gr::new_enabled(twenty));
  EXPECT_EQ(gr::head(twenty), "20/20 CARGOS");
  EXPECT_TRUE(gr::remove(twenty, 7));
  EXPECT_EQ(gr::find(twenty, 7), -1);
  EXPECT_EQ(gr::hint(guild(9, Dict::array())).find("Só quem tem a permissão Editar cargos") != std::string::npos, true);
}

}  // namespace
}  // namespace client
