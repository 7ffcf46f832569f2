// The guild screen's members, ranks and skills in the real window over a
// recording link: a member's sheets with rank and expel, the rank editor
// keeping its focus while the rail marks it dirty, a save settled or left
// unanswered, and the leader's skills.
#include <gtest/gtest.h>

#include "client/guild/guild_emblem.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/screens/guild/guilda/emblem_pad.h"
#include "client/ui/mobile/screens/guild/guilda/pad_layout.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "support/screen_touch.h"
#include "guild_screen_suite.h"

namespace client::test {
namespace {

TEST_F(GuildScreenTest, MembersInviteAndASheetWithRankAndExpel) {
  // Where open() returns false the test is skipped with the reason in why; GTEST_SKIP leaves the
  // test body at once. The same guard opens the other tests here.
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show(1);
  ASSERT_NE(gs->member_row("rui"), nullptr);
  EXPECT_EQ(gs->member_row("me")->more_button().is_visible(), false) << "no actions on the own row";
  ASSERT_NE(gs->button("Convidar"), nullptr);
  // The invite field is still empty, so there is no name to send. The button becomes usable
  // through typing, and sending empties the field again.
  EXPECT_TRUE(gs->button("Convidar")->is_disabled());
  type_into(gs->invite_field().line_edit(), "zeca");
  tap(*gs->button("Convidar"), 5);
  EXPECT_TRUE(called("invite [\"zeca\"]"));
  EXPECT_EQ(gs->invite_field().text(), "");
  tap(gs->member_row("rui")->more_button(), 10);
  auto* sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(sheet, nullptr);
  // The leader gets the full sheet. Its buttons line up with its items, so the taps below go by
  // index: 0 whispers, 1 changes the rank and 3 expels.
  ASSERT_EQ(sheet->items().size(), 4u);
  EXPECT_EQ(sheet->items()[1].text, "Mudar cargo");
  screen->frames(20);
  compare("mobile_guild_members_sheet_phone_844x390");
  tap(*sheet->buttons()[1], 20);
  // Choosing the rank entry puts another sheet on top, so the modal is fetched again after each
  // step instead of reusing the old pointer.
  auto* ranks_sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(ranks_sheet, nullptr);
  EXPECT_EQ(ranks_sheet->heading(), "Cargo de Rui");
  ASSERT_EQ(ranks_sheet->items().size(), 3u) << "the ranks above the leader's own";
  // The rank Rui already has is still listed but cannot be chosen.
  EXPECT_TRUE(ranks_sheet->items()[2].disabled) << "Rui's current rank";
  tap(*ranks_sheet->buttons()[1], 20);
  // The call carries the user name "rui", while headings and questions show the character name
  // "Rui".
  EXPECT_TRUE(called("set_rank [\"rui\",5]"));
  // Setting the rank ended with the sheets gone, so expelling starts again from the row.
  tap(gs->member_row("rui")->more_button(), 10);
  sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(sheet, nullptr);
  tap(*sheet->buttons()[3], 20);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title_text, "Expulsar Rui?");
  // The sheet's entry just asks. The kick call is looked for after the question's own button is
  // tapped.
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
  // An officer, not the leader, so that the editor shows both permissions that can be granted and
  // ones that are locked.
  state.guild = a_guild(1, Dict::array({"edit_ranks", "invite", "guild_chat"}));
  show(2);
  ASSERT_NE(gs->rank_row(5), nullptr);
  EXPECT_EQ(gs->rank_row(0)->title_label().get_text(), "Líder");
  tap(*gs->rank_row(5), 10);
  ASSERT_NE(gs->rank_editor(), nullptr);
  // The field is found by node name at any depth. The cast gives null both when it is missing and
  // when it is of another type, which the ASSERT then reports.
  auto* name = dynamic_cast<MField*>(gs->rank_editor()->find_child("RankName", true));
  ASSERT_NE(name, nullptr);
  // Baseline for the check that typing does not render the page anew. A new page would replace
  // this field, and the focus would go with it.
  const int renders = gs->renders();
  type_into(name->line_edit(), "s");
  EXPECT_TRUE(name->line_edit().has_focus()) << "dirty marking leaves the page alone";
  EXPECT_EQ(gs->renders(), renders);
  // The dirty mark still has to reach the rail and the action bar, which are therefore updated
  // without a page render.
  EXPECT_EQ(gs->rail()->items()[2].badge, "•");
  EXPECT_EQ(gs->action_text().get_text(), "Cargos alterados");
  // This key is sent without tapping the field again, so it reaches the name only if the focus was
  // really kept.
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
  // The check may lie below the visible part of the editor, so it is scrolled into view and given
  // two frames before the tap.
  scroll->ensure_control_visible(invite);
  screen->frames(2);
  tap(*invite, 3);
  EXPECT_TRUE(invite->is_pressed());
  // The new permission is added at the end, after the one the rank already had.
  EXPECT_EQ(gs->model().ranks()[2]["perms"], Dict::array({"guild_chat", "invite"}));
  compare("mobile_guild_ranks_editor_phone_844x390");
  // A new rank goes last, open in the editor.
  scroll->ensure_control_visible(gs->button("Novo cargo"));
  screen->frames(2);
  tap(*gs->button("Novo cargo"), 10);
  ASSERT_EQ(gs->model().ranks().size(), 5u);
  // The officer's own rank is 1, so the first id to try is 2, and it is free. The rank still goes
  // to the end of the list, at index 4.
  EXPECT_EQ(engine::get_int(gs->model().ranks()[4], "id"), 2);
  // open_rank holds a rank's id, not its index in the list.
  EXPECT_EQ(gs->model().open_rank(), 2);
  ASSERT_NE(gs->button("Salvar cargos…"), nullptr);
  tap(*gs->button("Salvar cargos…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  tap(*confirm->action_button(), 10);
  EXPECT_EQ(gs->action_text().get_text(), "Salvando…");
  ASSERT_FALSE(state.calls.empty());
  // rfind with position 0 tests for a prefix: the last call must begin with this text, whatever
  // the ranks after it contain.
  EXPECT_EQ(state.calls.back().rfind("save_ranks [[", 0), 0u);
  // The server's record with the same ranks settles it.
  Dict echoed = gs->model().ranks();
  // The record comes back in reverse order on purpose: a save is settled by the content of the
  // ranks, not by their order.
  std::reverse(echoed.begin(), echoed.end());
  state.guild["ranks"] = echoed;
  state.changed();
  screen->frames(3);
  // Once settled, the bar and the badge both go, with no further input from the player.
  EXPECT_FALSE(gs->action_bar().is_visible());
  EXPECT_EQ(gs->rail()->items()[2].badge, "");
}

TEST_F(GuildScreenTest, AnUnansweredRankSaveComesBackAfterEightSeconds) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show(2);
  // One frame is enough to open rank 9. The section is then chosen again, and the field is looked
  // up after ten frames, so that it belongs to the page that stays.
  tap(*gs->rank_row(9), 1);
  gs->choose_section(2);  // a second page in the same frame as the first
  screen->frames(10);
  auto* name = dynamic_cast<MField*>(gs->rank_editor()->find_child("RankName", true));
  ASSERT_NE(name, nullptr);
  type_into(name->line_edit(), "x");
  tap(*gs->button("Salvar cargos…"), 10);
  tap(*top_modal<MConfirm>()->action_button(), 10);
  EXPECT_EQ(gs->action_text().get_text(), "Salvando…");
  // Eight seconds at 60 frames each make 480, and ten more let the timer fire. The state reports
  // no change meanwhile, so nothing else can end the save.
  screen->frames(8 * 60 + 10);
  EXPECT_EQ(gs->message_label().get_text(),
            "O servidor não confirmou. Suas mudanças continuam aqui; salve de novo.");
  EXPECT_TRUE(gs->message_label().is_visible());
  // The bar returns from saving to dirty, so the edit is still there to be saved again.
  EXPECT_EQ(gs->action_text().get_text(), "Cargos alterados");
}

TEST_F(GuildScreenTest, SkillsForTheLeader) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show(3);
  EXPECT_EQ(gs->rail()->items()[3].badge, "2 pt");
  // Cards are named by the skill's id, and the Use, Needs and Up nodes are looked up inside one
  // card because the names repeat between cards.
  auto* card = gs->page().find_child("Skill_call", true);
  ASSERT_NE(card, nullptr);
  auto* use = dynamic_cast<MButton*>(card->find_child("Use", true));
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->get_text(), "2 min");
  // While the button shows a time instead of an action it cannot be pressed.
  EXPECT_TRUE(use->is_disabled());
  auto* needs = dynamic_cast<engine::Label*>(gs->page().find_child("Skill_lore", true)->find_child("Needs", true));
  ASSERT_NE(needs, nullptr);
  EXPECT_EQ(needs->get_text(), "Requer: ghost Nv 2");
  compare("mobile_guild_skills_phone_844x390");
  auto* up = dynamic_cast<MButton*>(gs->page().find_child("Skill_xp", true)->find_child("Up", true));
  ASSERT_NE(up, nullptr);
  tap(*up, 3);
  // Raising a skill is sent straight from the tap, unlike the reset below, which asks first.
  EXPECT_TRUE(called("skill_up [\"xp\"]"));
  tap(*gs->button("Redefinir…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  // Only this sentence of the question is pinned; the rest of its text may change.
  EXPECT_NE(confirm->body_text.find("1 vez a cada 24 h."), std::string::npos);
}

}  // namespace
}  // namespace client::test
