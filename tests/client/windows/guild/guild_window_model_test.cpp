// The guild window's draw and actions over a guild client in memory: the
// loading and no-guild pages, the header, who may manage whom, the rank
// table, skills, the notice cut, the emblem, the second-click
// confirmations and the working copies kept per guild id.
#include "client/windows/guild/guild_window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/guild/guild_emblem.h"
#include "tests/client/windows/guild/guild_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using A = GuildAction;
using I = GuildItem;

// Each test gets a fresh fixture, so the model starts with no tab chosen, no working copies and
// nothing armed. Tests change guild.rec or me and call draw() again; the model reads both anew
// from the context passed to it.
class GuildWindowModelTest : public ::testing::Test {
 protected:
  FakeGuild guild;
  GuildWindowModel model;
  // The username, not the character name. It matches the leader field in sample_guild(), and tests
  // that play another rank through a member's own row must change it too.
  std::string me = "marta";

  GuildDraw draw() { return model.draw({&guild, me}); }
  // Switching the tab goes through act() like a click, and the model remembers it, so a later
  // plain draw() stays on that page.
  GuildDraw tab(const char* id) {
    model.act(guild, {A::Tab, id});
    return draw();
  }
};

// The loading state is checked while the record is empty too, which shows that "not loaded" takes
// precedence over "no guild".
TEST_F(GuildWindowModelTest, LoadingThenNoGuildWithInvitations) {
  guild.is_loaded = false;
  GuildDraw d = draw();
  EXPECT_EQ(d.kind, GuildDraw::Loading);
  ASSERT_EQ(items_of(d).size(), 1u);
  EXPECT_EQ(items_of(d)[0]->text, "Carregando guilda...");

  guild.is_loaded = true;
  d = draw();
  EXPECT_EQ(d.kind, GuildDraw::NoGuild);
  EXPECT_NE(find_item(d, "Nenhum convite no momento."), nullptr);

  // One id is a number and the other a string, and the second invitation has no sender. The ids
  // must come back in the type they arrived in, and the missing sender reads as "?".
  guild.invites = Dict::parse(R"([{"guildId":7,"guildName":"Lobos","from":"Ana"},{"guildId":"x9","guildName":"Ursos"}])");
  d = draw();
  EXPECT_EQ(find_item(d, "Nenhum convite no momento."), nullptr);
  ASSERT_NE(find_item(d, "Lobos  (de Ana)"), nullptr);
  ASSERT_NE(find_item(d, "Ursos  (de ?)"), nullptr);
  model.act(guild, find_item(d, "Aceitar")->action);
  // Each invitation has its own pair of buttons, so index 1 picks the refusal of the second one,
  // x9.
  model.act(guild, find_item(d, "Recusar", 1)->action);
  const GuildItem* create = find_item(d, "Criar");
  ASSERT_NE(create, nullptr);
  // The button's action carries no name; the typed text travels as a separate argument of act().
  model.act(guild, create->action, "Lobos do Sul");
  EXPECT_EQ(guild.sent, (std::vector<std::string>{"respond 7 yes", "respond \"x9\" no", "create Lobos do Sul"}));
}

// The leader field is a username that the header looks up among the members. The cases walk down
// the fallbacks: character name, then the bare field, then "?". They also cover the experience
// bar, whose maximum becomes 1 when expNext is 0 or negative, so it is never an empty range.
TEST_F(GuildWindowModelTest, HeaderLeaderFallbacksAndXpBar) {
  struct Case {
    const char* what;
    const char* leader;  // nullptr: no field
    bool drop_name;
    double exp_next;
    const char* line_start;
    double bar_max;
  };
  const Case cases[] = {
      {"the leader's character name", "marta", false, 400, "Líder: Marta  ·  Membros 5/30", 400},
      {"a match without a name gives the field", "marta", true, 400, "Líder: marta  ·", 400},
      {"no match gives the field", "ghost", false, 0, "Líder: ghost  ·", 1},
      {"no leader at all", nullptr, false, -5, "Líder: ?  ·", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rank 3 makes the player a "Membro", the rank name expected in the same line below.
    guild.rec = sample_guild(3);
    if (c.leader) guild.rec["leader"] = c.leader;
    else guild.rec.erase("leader");
    // members[1] is marta, the leader the lookup matches.
    if (c.drop_name) guild.rec["members"][1].erase("charName");
    guild.rec["expNext"] = c.exp_next;
    const GuildDraw d = draw();
    ASSERT_EQ(d.kind, GuildDraw::Guild);
    bool found = false;
    for (const I* i : items_of(d)) {
      // rfind with position 0 can match at the start alone, so this is a prefix test.
      if (i->text.rfind(c.line_start, 0) == 0) {
        found = true;
        EXPECT_NE(i->text.find("Seu cargo: Membro"), std::string::npos) << i->text;
      }
      if (i->kind == I::Bar) {
        EXPECT_DOUBLE_EQ(i->max, c.bar_max);
      }
    }
    EXPECT_TRUE(found);
    EXPECT_NE(find_item(d, "Lobos   Nv. 3"), nullptr);
  }
}

// Online members come first, then lower rank ids. So Ana (1), Bia (3), sem (no rank, counted as 9)
// and Zeca (19) precede the offline Marta, although her rank is 0, and Caio (3). The record's
// non-object entry yields no row.
TEST_F(GuildWindowModelTest, MembersSortOnlineRankThenName) {
  guild.rec = sample_guild(0);
  const GuildDraw d = tab("members");
  std::vector<std::string> order;
  for (const GuildRow& r : d.page)
    for (const I& i : r)
      if (i.kind == I::Label && i.text.find("  Nv ") != std::string::npos) order.push_back(i.text);
  EXPECT_EQ(order, (std::vector<std::string>{"Ana  Nv 30", "Bia  Nv 22", "sem  Nv 5", "Zeca  Nv 20", "Marta  Nv 40",
                                             "Caio  Nv 12"}));
}

// A row is managed when the player has the right and stands above the member, and never when it is
// the player's own. The ranks offered lie below the player's: the leader gets 1, 3 and 19, an
// officer of rank 1 gets 3 and 19. Handing over the leadership is offered to the leader alone.
TEST_F(GuildWindowModelTest, WhoMayManageWhom) {
  struct Case {
    const char* what;
    int my_rank;
    const char* perms;
    const char* me;
    const char* member;
    bool dropdown;
    std::vector<int> offered;
    // An index into offered, not a rank id: Zeca's 19 is the third of {1, 3, 19}, so 2. A rank
    // missing from the list, such as the 9 counted for "sem", falls back to 0.
    int preselected;
    bool kick, lead;
  };
  const Case cases[] = {
      {"leader's own row", 0, "[]", "marta", "Marta", false, {}, 0, false, false},
      {"leader on an officer", 0, "[]", "marta", "Ana", true, {1, 3, 19}, 0, true, true},
      {"leader on a recruit", 0, "[]", "marta", "Zeca", true, {1, 3, 19}, 2, true, true},
      {"a member without a rank counts as 9", 0, "[]", "marta", "sem", true, {1, 3, 19}, 0, true, true},
      {"officer on a member", 1, R"(["set_member_rank","kick"])", "ana", "Bia", true, {3, 19}, 0, true, false},
      {"officer on the leader", 1, R"(["set_member_rank","kick"])", "ana", "Marta", false, {}, 0, false, false},
      {"officer on self", 1, R"(["set_member_rank","kick"])", "ana", "Ana", false, {}, 0, false, false},
      {"officer without rights", 1, "[]", "ana", "Bia", false, {}, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guild.rec = sample_guild(c.my_rank, c.perms);
    // my_rank and me must describe the same person, because the rank decides the rights and the
    // name decides which row is the player's own.
    me = c.me;
    const GuildDraw d = tab("members");
    const GuildRow* row = row_of(d, c.member);
    ASSERT_NE(row, nullptr);
    const I* drop = nullptr;
    bool kick = false, lead = false, rank_label = false;
    for (const I& i : *row) {
      if (i.kind == I::Dropdown) drop = &i;
      if (i.text == "Expulsar") kick = true;
      if (i.text == "Liderar") lead = true;
      if (i.style == "gold_small") rank_label = true;
    }
    EXPECT_EQ(drop != nullptr, c.dropdown);
    // The row shows the rank exactly one way: as a drop-down when it can be changed, otherwise as
    // a small gold label.
    EXPECT_EQ(rank_label, !c.dropdown);
    EXPECT_EQ(kick, c.kick);
    EXPECT_EQ(lead, c.lead);
    if (drop) {
      EXPECT_EQ(drop->option_ids, c.offered);
      EXPECT_EQ(drop->selected, c.preselected);
    }
  }
}

// Follows one working table through display, growth, edits and saving, so the later steps depend
// on the earlier ones. Rank 0 is locked, the first and last ranks of the sample below it can be
// edited but not removed, and rank 3 can be both.
TEST_F(GuildWindowModelTest, RankTableRules) {
  guild.rec = sample_guild(0);
  GuildDraw d = tab("ranks");
  struct Case {
    int id;
    bool x;
    bool editable;
  };
  const Case cases[] = {{0, false, false}, {1, false, true}, {3, true, true}, {19, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each rank: a box row, then its permission row.
    const GuildRow* box = nullptr;
    const GuildRow* perms = nullptr;
    // Stopping one row short keeps d.page[r + 1] in range.
    for (size_t r = 0; r + 1 < d.page.size(); ++r)
      if (!d.page[r].empty() && d.page[r][0].text == "#" + std::to_string(c.id)) {
        box = &d.page[r];
        perms = &d.page[r + 1];
      }
    ASSERT_NE(box, nullptr);
    bool x = false;
    for (const I& i : *box) {
      if (i.text == "X") x = true;
      if (i.kind == I::Field || i.kind == I::Number) {
        EXPECT_EQ(i.enabled, c.editable);
      }
      if (i.kind == I::Number) {
        // Rank 3 holds a tax of 60 in the record; the page shows at most 50.
        EXPECT_LE(i.value, 50) << "shown clamped";
      }
    }
    EXPECT_EQ(x, c.x);
    ASSERT_EQ(perms->size(), 8u);
    for (const I& p : *perms) {
      EXPECT_EQ(p.enabled, c.editable);
      if (c.id == 0) {
        // Rank 0 has an empty perms list, yet its boxes are ticked, since the leader holds each
        // permission without it being listed.
        EXPECT_TRUE(p.checked) << p.text;
      }
    }
  }
  // "Novo cargo" takes the smallest free id; at twenty ranks it adds none.
  model.act(guild, find_item(d, "Novo cargo")->action);
  // Ids 0, 1, 3 and 19 are taken, so the new rank gets 2. It is appended, hence index 4 rather
  // than a place sorted by id.
  ASSERT_EQ(model.working_ranks().size(), 5u);
  EXPECT_EQ(model.working_ranks()[4].dump(), R"({"id":2,"name":"Novo cargo","perms":["guild_chat"],"expTax":0})");
  // Fifteen of these thirty clicks find room: the five ranks grow to twenty, which uses up ids 0
  // to 19, and the rest change nothing.
  for (int i = 0; i < 30; ++i) model.act(guild, {A::NewRank});
  EXPECT_EQ(model.working_ranks().size(), 20u);

  // Edits land in the working table, which "Salvar cargos" sends whole.
  model.act(guild, {A::RankName, "", 2}, "Soldado");
  model.act(guild, {A::RankTax, "", 2}, "", 12);
  model.act(guild, {A::TogglePerm, "kick", 2}, "", 0, true);
  model.act(guild, {A::TogglePerm, "guild_chat", 2}, "", 0, false);
  model.act(guild, {A::RemoveRank, "", 3});
  // The rank began as "Membro" with guild_chat and a tax of 60, so each of the four edits shows in
  // this one string. Comparing the dump also pins the order of the keys.
  EXPECT_EQ(model.working_ranks()[2].dump(), R"({"id":3,"name":"Soldado","perms":["kick"],"expTax":12})");
  EXPECT_EQ(model.working_ranks().size(), 19u);
  // Emptying the log makes the count below speak for the save alone.
  guild.sent.clear();
  model.act(guild, {A::SaveRanks});
  ASSERT_EQ(guild.sent.size(), 1u);
  EXPECT_EQ(guild.sent[0], "save_ranks " + model.working_ranks().dump());
}

// The nameless id is filled in from the position: the second entry, at index 1, counts as 1
// although the third claims 1 as well. The next free id is therefore 2, and the new rank lands at
// index 3.
TEST_F(GuildWindowModelTest, RankWithoutIdTakesItsPosition) {
  guild.rec = sample_guild(0);
  guild.rec["ranks"] = Dict::parse(R"([{"id":0,"name":"Líder"},{"name":"Sem id"},{"id":1,"name":"Oficial"}])");
  // The draw inside tab() is what gives the model its working table, so it has to come before
  // NewRank.
  tab("ranks");
  model.act(guild, {A::NewRank});
  EXPECT_EQ(engine::get_int(model.working_ranks()[3], "id"), 2) << "1 is taken twice, by position and by id";
}

// Use button, plus button and requirement line are decided separately. "+" needs a free skill
// point and a level below the maximum, but not met requirements: "Salão" shows it while asking for
// guild level 5. An active skill gets a use button, which is enabled when no cooldown is left and
// canUse isn't false.
TEST_F(GuildWindowModelTest, SkillButtonsAndRequirements) {
  guild.rec = sample_guild(0);
  // "ward" has no name, so its id becomes the title, and its negative cooldown counts as none
  // left. The "haste" requirement has no level and is read as level 1.
  guild.rec["skills"] = Dict::parse(R"([
    {"id":"rally","name":"Grito","level":1,"maxLevel":3,"active":true,"cooldownLeftMs":61000},
    {"id":"haste","name":"Pressa","level":2,"maxLevel":2,"active":true,"cooldownLeftMs":0},
    {"id":"ward","level":1,"maxLevel":1,"active":true,"cooldownLeftMs":-50,"canUse":false},
    {"id":"extension_hall","name":"Salão","level":0,"maxLevel":2,"reqGuildLevel":5,
     "reqSkills":[{"id":"extension","level":2},{"id":"haste"}]},
    {"id":"calm","name":"Calma","level":0,"maxLevel":1,"reqGuildLevel":2}])");
  const GuildDraw d = tab("skills");
  struct Case {
    const char* title;
    const char* use;  // nullptr: no use button
    bool use_enabled;
    bool plus;
  };
  const Case cases[] = {
      {"Grito   1/3   (ativa)", "2 min", false, true},
      {"Pressa   2/2   (ativa)", "Usar", true, false},
      {"ward   1/1   (ativa)", "Usar", false, false},
      {"Salão   0/2", nullptr, false, true},
      {"Calma   0/1", nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const GuildRow* row = row_of(d, c.title);
    ASSERT_NE(row, nullptr);
    const I* use = nullptr;
    bool plus = false;
    for (const I& i : *row) {
      if (i.action.kind == A::SkillUse) use = &i;
      if (i.text == "+") plus = true;
    }
    EXPECT_EQ(plus, c.plus);
    ASSERT_EQ(use != nullptr, c.use != nullptr);
    if (use) {
      EXPECT_EQ(use->text, c.use);
      EXPECT_EQ(use->enabled, c.use_enabled);
    }
  }
  // Requirement names don't come from this record: "haste" stays a bare id here although the list
  // calls that skill "Pressa", while "extension" reads "Extensão" without being in the list.
  EXPECT_NE(find_item(d, "Requer: guilda nv. 5, Extensão nv. 2, haste nv. 1"), nullptr);
  for (const I* i : items_of(d)) EXPECT_NE(i->text.rfind("Requer: guilda nv. 2", 0), 0u) << "level 3 meets 2";
  // Minutes are rounded up, so one millisecond past a full minute already reads as the next one,
  // and a running cooldown never shows 0 minutes.
  EXPECT_EQ(GuildWindowModel::use_label(60'000), "1 min");
  EXPECT_EQ(GuildWindowModel::use_label(60'001), "2 min");

  // The sample starts with 2 points. The record is changed in place and the skills tab is still
  // selected, so a plain draw() is enough.
  guild.rec["skillPoints"] = 0;
  const GuildDraw none = draw();
  EXPECT_EQ(find_item(none, "+"), nullptr) << "no points left";
  EXPECT_NE(find_item(none, "Pontos de skill: 0"), nullptr);
}

// The limit counts characters, not bytes. 450 accented letters take 900 bytes in UTF-8 and must
// come out as 400 letters in 800 bytes; a cut at 400 bytes would leave just 200 of them.
TEST_F(GuildWindowModelTest, NoticeIsCutAtFourHundredCharacters) {
  struct Case {
    const char* what;
    std::string text;
    size_t points;
  };
  std::string accents;
  for (int i = 0; i < 450; ++i) accents += "é";
  const Case cases[] = {{"plain", std::string(450, 'a'), 400}, {"accents", accents, 400}, {"short", "oi", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string cut = GuildWindowModel::cut_notice(c.text);
    size_t points = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them counts each character once,
    // at its first byte.
    for (unsigned char ch : cut) points += (ch & 0xC0) != 0x80;
    EXPECT_EQ(points, c.points);
    // The result must be a prefix of the input, so the cut adds no ellipsis and alters nothing
    // before it.
    EXPECT_EQ(c.text.rfind(cut, 0), 0u);
  }
}

// Editing the notice needs leadership or edit_notice. The title is drawn either way and merely
// disabled for others, while the save button is left out. The last button depends on leadership
// alone: a rank 3 with the permission still gets "Sair da guilda".
TEST_F(GuildWindowModelTest, NoticeEditingFollowsThePermission) {
  struct Case {
    int rank;
    const char* perms;
    bool editable;
    const char* danger;
  };
  const Case cases[] = {{0, "[]", true, "Dissolver guilda"}, {3, R"(["edit_notice"])", true, "Sair da guilda"},
                        {3, "[]", false, "Sair da guilda"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.danger + std::to_string(c.rank));
    guild.rec = sample_guild(c.rank, c.perms);
    // No tab is chosen, so this is the page a fresh model opens on.
    const GuildDraw d = draw();
    const I* title = find_item(d, "Bem-vindos");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->enabled, c.editable);
    EXPECT_EQ(find_item(d, "Salvar aviso") != nullptr, c.editable);
    EXPECT_NE(find_item(d, c.danger), nullptr);
  }
}

// An empty emblem string is replaced by the default code in the header and in the working copy
// alike, so saving without drawing sends that design and not an empty string.
TEST_F(GuildWindowModelTest, BlankEmblemShowsAndSavesTheDefaultDesign) {
  guild.rec = sample_guild(0);
  GuildDraw d = draw();
  ASSERT_FALSE(d.header.empty());
  EXPECT_EQ(d.header[0][0].kind, I::Emblem);
  EXPECT_EQ(d.header[0][0].code, guild_emblem::default_code());
  EXPECT_EQ(model.working_emblem(), guild_emblem::default_code());
  d = tab("emblem");
  const I* save = find_item(d, "Salvar brasão");
  ASSERT_NE(save, nullptr);
  model.act(guild, save->action);
  EXPECT_EQ(guild.sent, (std::vector<std::string>{"emblem " + guild_emblem::default_code()}));

  // Without the permission: the emblem at 192 px, no editor.
  guild.rec = sample_guild(3);
  // The new id makes the model drop the copies it holds for "g1". The emblem tab stays selected,
  // so the next draw shows this member's version of that page.
  guild.rec["id"] = "g2";
  d = draw();
  bool big = false, editor = false;
  for (const I* i : items_of(d)) {
    big |= i->kind == I::Emblem && i->size == 192;
    editor |= i->kind == I::Editor;
  }
  EXPECT_TRUE(big);
  EXPECT_FALSE(editor);
}

// Walks one model through the steps in order, with armed state carried from one to the next, so a
// step can't be moved alone. What is armed is the action together with its target: "bia" after
// "ana" arms again, and a disband after a leave does too, instead of going through.
TEST_F(GuildWindowModelTest, SecondClickConfirmsAndAnyDrawDisarms) {
  struct Step {
    const char* what;
    A action;
    bool redraw_first;  // a guild update arrives before this click
    const char* warning;
    // The whole log after the step, not just what the step added.
    std::vector<std::string> sent;
  };
  const Step steps[] = {
      {"first click arms", {A::Disband}, false, GuildWindowModel::ARM_DISBAND, {}},
      {"an update in between disarms", {A::Disband}, true, GuildWindowModel::ARM_DISBAND, {}},
      {"the second click dissolves", {A::Disband}, false, "", {"disband"}},
      {"Liderar arms for one member", {A::Transfer, "ana"}, false, GuildWindowModel::ARM_TRANSFER, {"disband"}},
      {"another member re-arms", {A::Transfer, "bia"}, false, GuildWindowModel::ARM_TRANSFER, {"disband"}},
      {"then bia", {A::Transfer, "bia"}, false, "", {"disband", "transfer bia"}},
      {"leave arms", {A::Leave}, false, GuildWindowModel::ARM_LEAVE, {"disband", "transfer bia"}},
      {"disband after leave arms disband", {A::Disband}, false, GuildWindowModel::ARM_DISBAND,
       {"disband", "transfer bia"}},
  };
  guild.rec = sample_guild(0);
  draw();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // This draw stands for the server's update and clears the armed action, so the second Disband
    // warns again and the third one is sent.
    if (s.redraw_first) draw();
    const GuildEffects fx = model.act(guild, s.action);
    EXPECT_EQ(fx.warning, s.warning);
    EXPECT_FALSE(fx.redraw) << "a redraw would disarm at once";
    EXPECT_EQ(guild.sent, s.sent);
  }
}

// Unsaved edits must survive updates to the same guild, or another officer's save would wipe them
// mid-edit. The guild id alone decides: same id keeps the copies, a different id replaces them
// from the record.
TEST_F(GuildWindowModelTest, WorkingCopiesFollowTheGuildIdOnly) {
  guild.rec = sample_guild(0);
  tab("ranks");
  model.act(guild, {A::RankName, "", 1}, "Capitão");
  model.set_working_emblem(std::string(guild_emblem::LEN, '5'));
  // Another officer saves: the same guild's record changes.
  guild.rec["ranks"][1]["name"] = "Outro";
  guild.rec["emblem"] = std::string(guild_emblem::LEN, '7');
  // The record now differs from both copies but still has id "g1", so this draw must leave them
  // alone.
  draw();
  EXPECT_EQ(engine::get_str(model.working_ranks()[1], "name"), "Capitão");
  EXPECT_EQ(model.working_emblem(), std::string(guild_emblem::LEN, '5'));
  // Another guild: both are taken afresh.
  guild.rec["id"] = "g2";
  // The same altered record is read under the new id, and the values ignored before are now taken.
  draw();
  EXPECT_EQ(engine::get_str(model.working_ranks()[1], "name"), "Outro");
  EXPECT_EQ(model.working_emblem(), std::string(guild_emblem::LEN, '7'));
}

}  // namespace
}  // namespace client::test
