// The guild screen in the real window over a recording link, driven by a
// finger and typing: founding and an invitation, the notice edit and the
// typed-name dissolve, a member's sheets, the rank editor keeping its focus
// while the rail marks it dirty, a save settled, skills, the pad painting
// with the mirror and the bucket, and chat lines arriving without a page
// rebuild.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/guild/guild_emblem.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/guild/guilda/emblem_pad.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen.h"
#include "client/ui/mobile/screens/guild/guilda/pad_layout.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "support/screen_touch.h"
#include "guild_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

struct GuildState {
  Dict guild = Dict::object();
  bool loaded = true;
  Dict invites = Dict::array();
  Dict chat = Dict::array();
  GuildEvents events;
  std::vector<std::string> calls;
  std::vector<std::string> whispers;
  void changed() {
    if (events.changed) events.changed();
  }
};

class RecordingGuild : public GuildLink {
 public:
  explicit RecordingGuild(GuildState& s) : _s(s) {}
  std::string me() const override { return "me"; }
  void start(GuildEvents e) override { _s.events = std::move(e); }
  void stop() override { _s.events = {}; }
  Dict guild() const override { return _s.guild; }
  bool loaded() const override { return _s.loaded; }
  Dict invites() const override { return _s.invites; }
  Dict chat_log() const override { return _s.chat; }
  void call(const std::string& method, const Dict& args) override {
    _s.calls.push_back(method + " " + engine::to_compact(args));
  }
  int64_t reset_cost() const override { return 50000; }
  int64_t reset_cooldown_s() const override { return 86400; }
  void whisper(const std::string& u) override { _s.whispers.push_back(u); }

 private:
  GuildState& _s;
};

Dict ranks() {
  return Dict::array({{{"id", 0}, {"name", "Líder"}, {"perms", Dict::array()}, {"expTax", 0}},
                      {{"id", 1}, {"name", "Oficial"}, {"perms", Dict::array({"invite", "kick"})}, {"expTax", 5}},
                      {{"id", 5}, {"name", "Veterano"}, {"perms", Dict::array({"guild_chat"})}, {"expTax", 8}},
                      {{"id", 9}, {"name", "Membro"}, {"perms", Dict::array({"guild_chat"})}, {"expTax", 10}}});
}

Dict a_guild(int own, Dict perms) {
  return {{"id", 7},
          {"name", "Lobos da Serra"},
          {"level", 4},
          {"exp", 12500},
          {"expNext", 40000},
          {"leader", own == 0 ? "me" : "ana"},
          {"maxMembers", 30},
          {"myRankId", own},
          {"myPerms", perms},
          {"ranks", ranks()},
          {"notice", {{"title", "Caçada sábado"}, {"text", "Todos na praça às 20h."}}},
          {"members", Dict::array({{{"username", "me"}, {"charName", "Herói"}, {"rankId", own}, {"level", 30},
                                    {"class", "Warrior"}, {"online", true}},
                                   {{"username", "ana"}, {"charName", "Ana"}, {"rankId", own == 0 ? 1 : 0},
                                    {"level", 41}, {"class", "Mage"}, {"online", true}},
                                   {{"username", "rui"}, {"charName", "Rui"}, {"rankId", 9}, {"level", 12},
                                    {"class", "Archer"}, {"online", false}},
                                   {{"username", "bia"}, {"charName", "Bia"}, {"rankId", 5}, {"level", 22},
                                    {"class", "Cleric"}, {"online", true}}})},
          {"skillPoints", 2},
          {"skills", Dict::array({{{"id", "xp"}, {"name", "Sabedoria"}, {"description", "+5% de XP para membros."},
                                   {"level", 1}, {"maxLevel", 5}},
                                  {{"id", "call"}, {"name", "Chamado"}, {"active", true}, {"level", 1},
                                   {"maxLevel", 1}, {"cooldownLeftMs", 90000}},
                                  {{"id", "lore"}, {"name", "Saber antigo"}, {"maxLevel", 3},
                                   {"reqSkills", Dict::array({{{"id", "ghost"}, {"level", 2}}})}}})},
          {"emblem", guild_emblem::default_code()}};
}

class GuildScreenTest : public GuildScreens {
 protected:
  GuildScreen* show(int section = -1) {
    auto s = std::make_unique<GuildScreen>(std::make_unique<RecordingGuild>(state));
    gs = page->add_child(std::move(s));
    gs->open_with(Dict::object());
    screen->frames(30);
    if (section >= 0) tap_rail(section);
    return gs;
  }
  void tap_rail(int section) {
    ASSERT_NE(gs->rail(), nullptr);
    tap(*gs->rail()->buttons()[size_t(section)], 10);
  }
  template <class T>
  T* top_modal() const {
    T* found = nullptr;
    for (engine::Node* n : gs->get_children())
      if (auto* t = dynamic_cast<T*>(n)) found = t;
    return found;
  }
  void type_into(engine::LineEdit& e, const std::string& text) {
    tap(e, 2);
    screen->type(text);
    screen->frames(2);
  }
  bool called(const std::string& call) const {
    return std::find(state.calls.begin(), state.calls.end(), call) != state.calls.end();
  }
  GuildState state;
  GuildScreen* gs = nullptr;
};

TEST_F(GuildScreenTest, WithoutAGuildFoundOneAndAnswerAnInvitation) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.invites = Dict::array({{{"guildId", 12}, {"guildName", "Corvos do Norte"}, {"from", "bia"}}});
  show();
  EXPECT_TRUE(called("request_info []")) << "asked even when already loaded";
  EXPECT_EQ(gs->rail(), nullptr);
  ASSERT_NE(gs->button("Criar guilda…"), nullptr);
  EXPECT_TRUE(gs->button("Criar guilda…")->is_disabled());
  type_into(gs->name_field().line_edit(), "Lo");
  EXPECT_EQ(gs->name_field().error_text(), "Use de 3 a 14 letras.");
  EXPECT_TRUE(gs->button("Criar guilda…")->is_disabled());
  screen->type("bos");
  screen->frames(2);
  EXPECT_EQ(gs->name_field().error_text(), "");
  ASSERT_FALSE(gs->button("Criar guilda…")->is_disabled());
  const engine::Image img = screen->shot();
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*gs->button("Aceitar"))));
  compare("mobile_guild_no_guild_phone_844x390");
  tap(*gs->button("Criar guilda…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title_text, "Criar a guilda Lobos?");
  tap(*confirm->action_button(), 10);
  EXPECT_TRUE(called("create [\"Lobos\"]"));
  EXPECT_EQ(gs->name_field().text(), "");
  tap(*gs->button("Aceitar"), 5);
  EXPECT_TRUE(called("respond_invite [12,true]"));
}

TEST_F(GuildScreenTest, GeneralNoticeEditAndTheTypedNameDissolve) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show();
  EXPECT_EQ(gs->counter_label().get_text(), "4/30");
  EXPECT_EQ(gs->context_label().get_text(), "Lobos da Serra · Nv 4 · Líder");
  ASSERT_NE(gs->top_emblem(), nullptr);
  EXPECT_TRUE(gs->top_emblem()->is_visible());
  compare("mobile_guild_general_phone_844x390");
  // The notice edit survives a trip to another section.
  tap(*gs->button("Editar aviso"), 5);
  EXPECT_EQ(gs->notice_title().text(), "Caçada sábado");
  type_into(gs->notice_text().line_edit(), " Tragam poções.");
  tap_rail(1);
  EXPECT_FALSE(gs->action_bar().is_visible());
  tap_rail(0);
  EXPECT_TRUE(gs->action_bar().is_visible());
  EXPECT_EQ(gs->notice_text().text(), "Todos na praça às 20h. Tragam poções.");
  ASSERT_NE(gs->button("Salvar aviso"), nullptr);
  tap(*gs->button("Salvar aviso"), 5);
  EXPECT_TRUE(called("set_notice [\"Caçada sábado\",\"Todos na praça às 20h. Tragam poções.\"]"));
  EXPECT_FALSE(gs->action_bar().is_visible());
  // Dissolving asks for the guild's name first.
  tap(*gs->button("Dissolver guilda…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(confirm->name_field(), nullptr);
  tap(*confirm->action_button(), 5);
  EXPECT_FALSE(called("disband []")) << "locked until the name is typed";
  type_into(*confirm->name_field(), "Lobos da Serra");
  tap(*confirm->action_button(), 10);
  EXPECT_TRUE(called("disband []"));
}

TEST_F(GuildScreenTest, GeneralOnATabletAndLeavingAsAMember) {
  if (!open(GUILD_TABLET, 3)) GTEST_SKIP() << why;
  state.guild = a_guild(9, Dict::array({"guild_chat"}));
  show();
  EXPECT_EQ(gs->button("Editar aviso"), nullptr);
  EXPECT_EQ(gs->button("Dissolver guilda…"), nullptr);
  compare("mobile_guild_general_tablet_2048x1536");
  tap(*gs->button("Sair da guilda…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->name_field(), nullptr);
  tap(*confirm->action_button(), 10);
  EXPECT_TRUE(called("leave []"));
  // The guild gone, the page turns to founding while the screen stays.
  state.guild = Dict::object();
  state.changed();
  screen->frames(5);
  EXPECT_EQ(gs->rail(), nullptr);
  EXPECT_NE(gs->button("Criar guilda…"), nullptr);
}

TEST_F(GuildScreenTest, MembersInviteAndASheetWithRankAndExpel) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show(1);
  ASSERT_NE(gs->member_row("rui"), nullptr);
  EXPECT_EQ(gs->member_row("me")->more_button().is_visible(), false) << "no actions on the own row";
  ASSERT_NE(gs->button("Convidar"), nullptr);
  EXPECT_TRUE(gs->button("Convidar")->is_disabled());
  type_into(gs->invite_field().line_edit(), "zeca");
  tap(*gs->button("Convidar"), 5);
  EXPECT_TRUE(called("invite [\"zeca\"]"));
  EXPECT_EQ(gs->invite_field().text(), "");
  tap(gs->member_row("rui")->more_button(), 10);
  auto* sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->items().size(), 4u);
  EXPECT_EQ(sheet->items()[1].text, "Mudar cargo");
  screen->frames(20);
  compare("mobile_guild_members_sheet_phone_844x390");
  tap(*sheet->buttons()[1], 20);
  auto* ranks_sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(ranks_sheet, nullptr);
  EXPECT_EQ(ranks_sheet->heading(), "Cargo de Rui");
  ASSERT_EQ(ranks_sheet->items().size(), 3u) << "the ranks above the leader's own";
  EXPECT_TRUE(ranks_sheet->items()[2].disabled) << "Rui's current rank";
  tap(*ranks_sheet->buttons()[1], 20);
  EXPECT_TRUE(called("set_rank [\"rui\",5]"));
  tap(gs->member_row("rui")->more_button(), 10);
  sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(sheet, nullptr);
  tap(*sheet->buttons()[3], 20);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title_text, "Expulsar Rui?");
  tap(*confirm->action_button(), 10);
  EXPECT_TRUE(called("kick [\"rui\",\"\"]"));
  // Whispering hands over to the chat and closes the screen.
  tap(gs->member_row("bia")->more_button(), 10);
  sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(sheet, nullptr);
  tap(*sheet->buttons()[0], 40);
  EXPECT_EQ(state.whispers, std::vector<std::string>{"bia"});
  EXPECT_EQ(page->find_child("GuildScreen", false), nullptr) << "whispering closes the screen";
}

TEST_F(GuildScreenTest, RanksEditKeepsFocusThenANewRankAndASettledSave) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(1, Dict::array({"edit_ranks", "invite", "guild_chat"}));
  show(2);
  ASSERT_NE(gs->rank_row(5), nullptr);
  EXPECT_EQ(gs->rank_row(0)->title_label().get_text(), "Líder");
  tap(*gs->rank_row(5), 10);
  ASSERT_NE(gs->rank_editor(), nullptr);
  auto* name = dynamic_cast<MField*>(gs->rank_editor()->find_child("RankName", true));
  ASSERT_NE(name, nullptr);
  const int renders = gs->renders();
  type_into(name->line_edit(), "s");
  EXPECT_TRUE(name->line_edit().has_focus()) << "dirty marking leaves the page alone";
  EXPECT_EQ(gs->renders(), renders);
  EXPECT_EQ(gs->rail()->items()[2].badge, "•");
  EXPECT_EQ(gs->action_text().get_text(), "Cargos alterados");
  screen->type("!");
  screen->frames(2);
  EXPECT_EQ(engine::get_str(gs->model().ranks()[2], "name"), "Veteranos!");
  // Granting what the officer holds, while the rest stays locked.
  auto* invite = dynamic_cast<MCheck*>(gs->rank_editor()->find_child("Perm_invite", true));
  auto* emblem = dynamic_cast<MCheck*>(gs->rank_editor()->find_child("Perm_edit_emblem", true));
  ASSERT_NE(invite, nullptr);
  ASSERT_NE(emblem, nullptr);
  EXPECT_TRUE(emblem->is_disabled());
  auto* scroll = dynamic_cast<engine::ScrollContainer*>(gs->page().find_child("Scroll", true));
  ASSERT_NE(scroll, nullptr);
  scroll->ensure_control_visible(invite);
  screen->frames(2);
  tap(*invite, 3);
  EXPECT_TRUE(invite->is_pressed());
  EXPECT_EQ(gs->model().ranks()[2]["perms"], Dict::array({"guild_chat", "invite"}));
  compare("mobile_guild_ranks_editor_phone_844x390");
  // A new rank goes last, open in the editor.
  scroll->ensure_control_visible(gs->button("Novo cargo"));
  screen->frames(2);
  tap(*gs->button("Novo cargo"), 10);
  ASSERT_EQ(gs->model().ranks().size(), 5u);
  EXPECT_EQ(engine::get_int(gs->model().ranks()[4], "id"), 2);
  EXPECT_EQ(gs->model().open_rank(), 2);
  ASSERT_NE(gs->button("Salvar cargos…"), nullptr);
  tap(*gs->button("Salvar cargos…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  tap(*confirm->action_button(), 10);
  EXPECT_EQ(gs->action_text().get_text(), "Salvando…");
  ASSERT_FALSE(state.calls.empty());
  EXPECT_EQ(state.calls.back().rfind("save_ranks [[", 0), 0u);
  // The server's record with the same ranks settles it.
  Dict echoed = gs->model().ranks();
  std::reverse(echoed.begin(), echoed.end());
  state.guild["ranks"] = echoed;
  state.changed();
  screen->frames(3);
  EXPECT_FALSE(gs->action_bar().is_visible());
  EXPECT_EQ(gs->rail()->items()[2].badge, "");
}

TEST_F(GuildScreenTest, AnUnansweredRankSaveComesBackAfterEightSeconds) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show(2);
  tap(*gs->rank_row(9), 1);
  gs->choose_section(2);  // a second page in the same frame as the first
  screen->frames(10);
  auto* name = dynamic_cast<MField*>(gs->rank_editor()->find_child("RankName", true));
  ASSERT_NE(name, nullptr);
  type_into(name->line_edit(), "x");
  tap(*gs->button("Salvar cargos…"), 10);
  tap(*top_modal<MConfirm>()->action_button(), 10);
  EXPECT_EQ(gs->action_text().get_text(), "Salvando…");
  screen->frames(8 * 60 + 10);
  EXPECT_EQ(gs->message_label().get_text(),
            "O servidor não confirmou. Suas mudanças continuam aqui; salve de novo.");
  EXPECT_TRUE(gs->message_label().is_visible());
  EXPECT_EQ(gs->action_text().get_text(), "Cargos alterados");
}

TEST_F(GuildScreenTest, SkillsForTheLeader) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show(3);
  EXPECT_EQ(gs->rail()->items()[3].badge, "2 pt");
  auto* card = gs->page().find_child("Skill_call", true);
  ASSERT_NE(card, nullptr);
  auto* use = dynamic_cast<MButton*>(card->find_child("Use", true));
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->get_text(), "2 min");
  EXPECT_TRUE(use->is_disabled());
  auto* needs = dynamic_cast<engine::Label*>(gs->page().find_child("Skill_lore", true)->find_child("Needs", true));
  ASSERT_NE(needs, nullptr);
  EXPECT_EQ(needs->get_text(), "Requer: ghost Nv 2");
  compare("mobile_guild_skills_phone_844x390");
  auto* up = dynamic_cast<MButton*>(gs->page().find_child("Skill_xp", true)->find_child("Up", true));
  ASSERT_NE(up, nullptr);
  tap(*up, 3);
  EXPECT_TRUE(called("skill_up [\"xp\"]"));
  tap(*gs->button("Redefinir…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_NE(confirm->body_text.find("1 vez a cada 24 h."), std::string::npos);
}

TEST_F(GuildScreenTest, TheEmblemPadPaintsWithTheMirrorFillsAndSaves) {
  const struct {
    engine::Vector2i size;
    int bp_k;
    const char* shot;
  } sizes[] = {{GUILD_PHONE, 1, "mobile_guild_emblem_pad_phone_844x390"},
               {GUILD_TABLET, 3, "mobile_guild_emblem_pad_tablet_2048x1536"},
               {{360, 640}, 1, nullptr}};
  std::vector<int> cells;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.shot ? s.shot : "narrow");
    TearDown();
    SetUp();
    state = GuildState{};
    if (!open(s.size, s.bp_k)) GTEST_SKIP() << why;
    state.guild = a_guild(0, Dict::array());
    state.guild["emblem"] = guild_emblem::blank();
    show(4);
    EmblemPad& pad = gs->pad();
    ASSERT_NE(pad.get_parent(), nullptr);
    cells.push_back(pad.cell_size());
    auto* tools = dynamic_cast<engine::Control*>(pad.find_child("Tools", false));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(pad.cell_size(), pad_layout::cell_size(pad.get_size().x, tools->get_combined_minimum_size().x));
    EXPECT_EQ(pad.canvas().get_size().x, float(pad.cell_size() * 24));
    if (!s.shot) continue;
    EXPECT_EQ(pad.get_code(), guild_emblem::default_code()) << "a blank record loads the default";
    tap(pad.mirror_switch(), 3);
    ASSERT_TRUE(pad.model().mirror());
    // A finger drawn along row 2 from column 1 to 4, mirrored on 22 to 19.
    const engine::Rect2i c = screen->rect_of(pad.canvas());
    const float k = float(c.size.x) / 24.0f;
    auto at = [&](int x, int y) {
      return engine::Vector2i{c.position.x + int((x + 0.5f) * k), c.position.y + int((y + 0.5f) * k)};
    };
    tap(pad.clear_button(), 3);
    engine::test::finger_at(*screen, at(1, 2), true);
    screen->frames(1);
    for (int x = 2; x <= 4; ++x) {
      engine::test::drag_to(*screen, at(x, 2));
      screen->frames(1);
    }
    engine::test::finger_at(*screen, at(4, 2), false);
    screen->frames(3);
    for (int x : {1, 2, 3, 4, 19, 20, 21, 22}) {
      SCOPED_TRACE(x);
      EXPECT_EQ(pad.model().cells()[size_t(2 * 24 + x)], 4);
    }
    EXPECT_EQ(gs->rail()->items()[4].badge, "•");
    EXPECT_EQ(gs->action_text().get_text(), "Brasão alterado");
    // The bucket floods the blank field around the strokes.
    tap(*pad.tools().buttons()[2], 3);
    tap(pad.grid(), 3);  // the grid's centre: colour 8
    engine::test::tap_at(*screen, at(10, 10));
    screen->frames(3);
    EXPECT_EQ(pad.model().cells()[size_t(10 * 24 + 10)], pad.model().colour());
    EXPECT_EQ(pad.model().cells()[size_t(2 * 24 + 1)], 4);
    compare(s.shot);
    tap(*gs->button("Salvar brasão"), 5);
    EXPECT_EQ(gs->action_text().get_text(), "Salvando…");
    ASSERT_FALSE(state.calls.empty());
    EXPECT_EQ(state.calls.back(), "set_emblem [\"" + pad.get_code() + "\"]");
  }
  EXPECT_EQ(cells, (std::vector<int>{9, 9, 6})) << "a narrow screen shrinks the cells to 6 and no further";
}

// A paint redraws the canvas and leaves the colour grid alone; a colour
// redraws the grid and leaves the canvas.
TEST_F(GuildScreenTest, ThePadRedrawsOnlyThePartThatChanged) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  auto* pad = page->add_child<EmblemPad>();
  pad->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  screen->frames(5);
  const int canvas = pad->canvas_draws(), grid = pad->grid_draws();
  ASSERT_GT(canvas, 0);
  ASSERT_GT(grid, 0);
  screen->frames(3);
  EXPECT_EQ(pad->canvas_draws(), canvas) << "nothing changed, nothing drawn";
  EXPECT_EQ(pad->grid_draws(), grid);
  const engine::Rect2i c = screen->rect_of(pad->canvas());
  engine::test::tap_at(*screen, {c.position.x + 5, c.position.y + 5});
  screen->frames(3);
  EXPECT_EQ(pad->model().cells()[0], 4);
  EXPECT_EQ(pad->canvas_draws(), canvas + 1);
  EXPECT_EQ(pad->grid_draws(), grid);
  tap(pad->grid(), 3);
  EXPECT_EQ(pad->canvas_draws(), canvas + 1);
  EXPECT_EQ(pad->grid_draws(), grid + 1);
}

TEST_F(GuildScreenTest, ChatLinesArriveWithoutARebuildAndMarkupShowsLiterally) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(9, Dict::array({"guild_chat"}));
  state.chat = Dict::array({{{"from", "ana"}, {"charName", "Ana"}, {"text", "Bom dia, [b]lobos[/b]!"}},
                            {{"from", "rui"}, {"charName", "Rui"}, {"text", "Alguém para a masmorra?"}}});
  show(5);
  ASSERT_NE(gs->chat_list(), nullptr);
  EXPECT_EQ(gs->chat_list()->get_child_count(), 2);
  type_into(gs->chat_field().line_edit(), "  eu vou  ");
  tap(*gs->button("Enviar"), 3);
  EXPECT_TRUE(called("send_chat [\"eu vou\"]"));
  EXPECT_EQ(gs->chat_field().text(), "");
  EXPECT_EQ(gs->chat_list()->get_child_count(), 2) << "the screen adds no line of its own";
  const int renders = gs->renders();
  state.events.chat({{"from", "me"}, {"charName", "Herói"}, {"text", "eu vou"}});
  screen->frames(3);
  EXPECT_EQ(gs->renders(), renders);
  EXPECT_EQ(gs->chat_list()->get_child_count(), 3);
  compare("mobile_guild_chat_phone_844x390");
  // Pages built twice in one frame leave only the newest one's scroll due.
  gs->choose_section(5);
  gs->choose_section(5);
  state.events.chat({{"from", "ana"}, {"text", "de novo"}});
  screen->frames(3);
  EXPECT_EQ(gs->chat_list()->get_child_count(), 4);
}

TEST_F(GuildScreenTest, WithoutChatPermissionTheChatReadsWithAHint) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(9, Dict::array());
  state.chat = Dict::array({{{"from", "ana"}, {"text", "oi"}}});
  show(5);
  EXPECT_EQ(gs->button("Enviar"), nullptr);
  EXPECT_EQ(gs->chat_field().get_parent(), nullptr);
  ASSERT_NE(gs->page().find_child("NoChat", true), nullptr);
  EXPECT_EQ(gs->chat_list()->get_child_count(), 1);
}

}  // namespace
}  // namespace client::test
