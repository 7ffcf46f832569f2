// The guild screen's general page in the real window over a recording link,
// driven by a finger and typing: founding and an invitation, the notice edit
// and the typed-name dissolve, the page on a tablet and leaving as a member.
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

// Follows the general page through the player's possible standings: without a guild, as its leader
// and as a plain member. Each test sets `state`, shows the screen, and taps buttons found by their
// caption, where a null button means the action is not offered. Actions that change membership go
// through an MConfirm modal, fetched with top_modal(), before the link records a call. The last
// test also replaces the guild under a live screen to see the page follow it.
TEST_F(GuildScreenTest, WithoutAGuildFoundOneAndAnswerAnInvitation) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.invites = Dict::array({{{"guildId", 12}, {"guildName", "Corvos do Norte"}, {"from", "bia"}}});
  show();
  EXPECT_TRUE(called("request_info []")) << "asked even when already loaded";
  EXPECT_EQ(gs->rail(), nullptr);
  ASSERT_NE(gs->button("Criar guilda…"), nullptr);
  EXPECT_TRUE(gs->button("Criar guilda…")->is_disabled());
  // Two letters fall below the minimum of three, so the error shows and the button stays locked.
  type_into(gs->name_field().line_edit(), "Lo");
  EXPECT_EQ(gs->name_field().error_text(), "Use de 3 a 14 letras.");
  EXPECT_TRUE(gs->button("Criar guilda…")->is_disabled());
  // The field still has focus, so this continues the same text into "Lobos", which is long enough
  // to clear the error.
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
  // The name is cleared as soon as the founding is sent, without waiting for an answer.
  EXPECT_EQ(gs->name_field().text(), "");
  tap(*gs->button("Aceitar"), 5);
  // The arguments are the invitation's guildId and true for accepting.
  EXPECT_TRUE(called("respond_invite [12,true]"));
}

TEST_F(GuildScreenTest, GeneralNoticeEditAndTheTypedNameDissolve) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(0, Dict::array());
  show();
  EXPECT_EQ(gs->counter_label().get_text(), "4/30");
  // The rank name is looked up in the guild's own rank list: myRankId 0 gives "Líder".
  EXPECT_EQ(gs->context_label().get_text(), "Lobos da Serra · Nv 4 · Líder");
  ASSERT_NE(gs->top_emblem(), nullptr);
  EXPECT_TRUE(gs->top_emblem()->is_visible());
  compare("mobile_guild_general_phone_844x390");
  // The notice edit survives a trip to another section.
  tap(*gs->button("Editar aviso"), 5);
  EXPECT_EQ(gs->notice_title().text(), "Caçada sábado");
  // Typing appends to the notice already loaded in the field, so the draft is the old text plus
  // this sentence.
  type_into(gs->notice_text().line_edit(), " Tragam poções.");
  tap_rail(1);
  // The bar with the pending edit is hidden while another section is open and returns together
  // with the draft.
  EXPECT_FALSE(gs->action_bar().is_visible());
  tap_rail(0);
  EXPECT_TRUE(gs->action_bar().is_visible());
  EXPECT_EQ(gs->notice_text().text(), "Todos na praça às 20h. Tragam poções.");
  ASSERT_NE(gs->button("Salvar aviso"), nullptr);
  tap(*gs->button("Salvar aviso"), 5);
  // The title was not touched but is sent along with the text.
  EXPECT_TRUE(called("set_notice [\"Caçada sábado\",\"Todos na praça às 20h. Tragam poções.\"]"));
  EXPECT_FALSE(gs->action_bar().is_visible());
  // Dissolving asks for the guild's name first.
  tap(*gs->button("Dissolver guilda…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(confirm->name_field(), nullptr);
  // With no name typed this tap must neither send the call nor close the modal, as the same
  // `confirm` is used again below.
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
  // Rank 9 with only guild_chat is offered neither editing nor dissolving; leaving takes their
  // place.
  EXPECT_EQ(gs->button("Editar aviso"), nullptr);
  EXPECT_EQ(gs->button("Dissolver guilda…"), nullptr);
  compare("mobile_guild_general_tablet_2048x1536");
  tap(*gs->button("Sair da guilda…"), 10);
  auto* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  // Leaving needs a confirmation but no typed name, unlike dissolving.
  EXPECT_EQ(confirm->name_field(), nullptr);
  tap(*confirm->action_button(), 10);
  EXPECT_TRUE(called("leave []"));
  // The guild gone, the page turns to founding while the screen stays.
  state.guild = Dict::object();
  // The event carries no data; the screen has to read the emptied guild from the link again.
  // show() is not called a second time, so the checks below look at the same screen object.
  state.changed();
  screen->frames(5);
  EXPECT_EQ(gs->rail(), nullptr);
  EXPECT_NE(gs->button("Criar guilda…"), nullptr);
}

}  // namespace
}  // namespace client::test
