// The crafting screen from its previews in the real app window (software
// GL) at a phone's size (wide) and a tablet's (narrow): the list with its
// rail, chips and detail, the narrow detail, each gear activity and its
// confirmation, and the error, empty and consultation states; touched
// through SDL's queue, each picture held against its reviewed reference.
#include <algorithm>
#include <memory>
#include <string>

#include "client/ui/mobile/kit/coin_rules.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/craft/craft_previews.h"
#include "craft_screens_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_container.h"

namespace client::test {
namespace {

// The mode is set before the preview is placed, so it is known by the time the preview enters the
// page.
std::unique_ptr<CraftPreview> preview(const char* mode) {
  auto p = std::make_unique<CraftPreview>();
  p->mode = mode;
  return p;
}

// Matches a whole text, not a part of it, so a change in wording or punctuation inside a line
// fails the test.
bool has_text(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// Adds nothing to the shared fixture; it gives the picture tests a suite name of their own.
class CraftShots : public CraftScreensTest {};

// Checks the same preview at both widths. The phone is wide enough to set list and detail side by
// side; the tablet shows the list alone, with neither detail nor action bar until a recipe is
// chosen.
TEST_F(CraftShots, ListWithRailChipsAndDetailOnAPhoneAndTheListAloneOnATablet) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  // What is placed is the preview. The crafting screen under test is the one it holds, hence the
  // extra step through screen().
  CraftScreen* c = place(preview(""))->screen();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->is_wide());
  // Six crafts that are no gathering: the rail, on woodwork.
  ASSERT_NE(c->rail(), nullptr);
  EXPECT_EQ(c->rail()->items().size(), 6u);
  EXPECT_EQ(c->rail()->items()[size_t(c->rail()->active())].text, "Marcenaria");
  EXPECT_EQ(c->context_label().get_text(), "Bancada de Marcenaria · Nv 2 · XP 20/70");
  ASSERT_NE(c->chips(), nullptr);
  EXPECT_EQ(c->chips()->get_selected_chips(), std::vector<int32_t>{1});
  EXPECT_EQ(c->chips()->items()[1].text, "Todas (4)");
  EXPECT_EQ(c->rows().size(), 4u);
  ASSERT_NE(c->detail_card(), nullptr);
  ASSERT_NE(c->list_column(), nullptr);
  // Pixels can be compared directly with the layout constant because this window has one pixel to
  // a base pixel.
  EXPECT_EQ(screen->rect_of(*c->list_column()).size.x, int(CraftScreen::LIST_W));
  EXPECT_TRUE(c->row_of("r_rod")->selected());
  const auto texts = c->detail_texts();
  // One in the bag and one in the bank would add up to the two needed, yet the plank counts as
  // short: what lies in the bank doesn't make up for the bag.
  EXPECT_TRUE(has_text(texts, "Precisa 2 · mochila 1 · banco 1")) << "the short plank";
  EXPECT_TRUE(has_text(texts, "Onde conseguir: Lenhador em Spring (78 nós) · Drop de Harvest_curse"));
  EXPECT_TRUE(has_text(texts, "Precisa 2 · mochila 10 · banco 10")) << "the fibre is not short: no sources";
  ASSERT_NE(c->create_button(), nullptr);
  EXPECT_EQ(c->create_button()->get_text(), "Falta material");
  EXPECT_TRUE(c->create_button()->is_disabled());
  EXPECT_EQ(c->action_text().get_text(), "Junte o que falta para criar.");
  EXPECT_TRUE(shows(*c->detail_card()));
  EXPECT_TRUE(shows(*c->list_column()));
  compare("mobile_crafting_phone_844x390");

  // At three pixels to a base pixel the 2048 pixels come to about 683 base pixels, fewer than the
  // phone's 844, which is why the larger device gets the narrow layout. A new window also means a
  // new screen, so `c` is assigned again before use.
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  c = place(preview(""))->screen();
  EXPECT_FALSE(c->is_wide());
  EXPECT_EQ(c->rail()->items().size(), 6u);
  EXPECT_NE(c->list_column(), nullptr);
  EXPECT_EQ(c->detail_card(), nullptr);
  EXPECT_FALSE(c->action_bar().is_visible());
  // No row is marked on a narrow screen.
  for (MRow* r : c->rows()) EXPECT_FALSE(r->selected());
  EXPECT_TRUE(shows(*c->list_column()));
  compare("mobile_crafting_tablet_2048x1536");
}

// On a narrow screen the detail takes the list's place, so the back button is the way to return.
// Both the recipes and the gear are taken there and back, and the gear is then entered again with
// another item.
TEST_F(CraftShots, NarrowDetailWithTheResultLineGoesBackToTheRecipes) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  CraftScreen* c = place(preview("detalhe"))->screen();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->list_column(), nullptr);
  ASSERT_NE(c->detail_card(), nullptr);
  ASSERT_NE(c->back_button(), nullptr);
  EXPECT_EQ(c->back_button()->get_text(), "Receitas");
  EXPECT_TRUE(has_text(c->detail_texts(), "Criado: 2x Tábua de Pinho · +16 XP"));
  ASSERT_NE(c->create_button(), nullptr);
  EXPECT_EQ(c->create_button()->get_text(), "Criar x1");
  EXPECT_FALSE(c->create_button()->is_disabled());
  // 7 logs of 2 and 113,190 copper at 50 a press: three at most.
  EXPECT_EQ(c->counter()->max_value(), 3);
  EXPECT_TRUE(shows(*c->detail_card()));
  compare("mobile_crafting_detail_tablet_2048x1536");
  tap(*c->back_button());
  EXPECT_NE(c->list_column(), nullptr);
  EXPECT_EQ(c->detail_card(), nullptr);
  EXPECT_FALSE(c->action_bar().is_visible());

  // The gear's narrow detail goes back to its grid the same way.
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  c = place(preview("imbuir"))->screen();
  ASSERT_NE(c->back_button(), nullptr);
  EXPECT_EQ(c->back_button()->get_text(), "Itens");
  EXPECT_EQ(c->list_column(), nullptr);
  tap(*c->back_button());
  EXPECT_EQ(c->detail_card(), nullptr);
  EXPECT_NE(c->item_slot("a2"), nullptr);
  EXPECT_FALSE(c->action_bar().is_visible());
  // The preview came with "a2" chosen. Opening "a1" from the grid must start fresh, so the element
  // picked for the other item may not carry over.
  tap(*c->item_slot("a1"));
  ASSERT_NE(c->detail_card(), nullptr);
  EXPECT_EQ(c->act_selected(), "a1");
  EXPECT_NE(c->element_button("ice"), nullptr);
  EXPECT_NE(c->element_button("ice")->variant(), MButton::Variant::PRIMARY) << "another item: no element chosen";
}

// The preview starts on a sword at +6 with protection available but not ticked. Ticking it turns
// the question into the plain one, and cancelling closes that question; the other wording is
// checked in the confirmation test.
TEST_F(CraftShots, EnchantAtTheAltarAsksWithoutProtectionAndPlainlyWithIt) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  CraftScreen* c = place(preview("encantar"))->screen();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->mode(), CraftMode::Enchant);
  EXPECT_EQ(c->rail(), nullptr) << "no rail outside Criar";
  ASSERT_NE(c->modes_control(), nullptr);
  ASSERT_EQ(c->modes_control()->items().size(), 3u);
  EXPECT_EQ(c->modes_control()->active(), 1);
  EXPECT_EQ(c->context_label().get_text(), "Altar de Encantamento · Nv 12 · XP 100/300");
  EXPECT_EQ(c->act_selected(), "a1");
  // Gear only, the scrolls and essences are no gear.
  for (const char* id : {"a1", "a2", "a3"}) EXPECT_NE(c->item_slot(id), nullptr) << id;
  EXPECT_EQ(c->item_slot("s1"), nullptr);
  const auto texts = c->detail_texts();
  for (const char* t : {"Falhou. Protegido: sim", "Espada de Bronze +6", "+6 → +7 · chance 40%", "Falha: o item quebra.",
                        "Pergaminhos T2: 3 · Proteção T2: 1"})
    EXPECT_TRUE(has_text(texts, t)) << t;
  ASSERT_NE(c->act_button(), nullptr);
  // The price is put into words by the same rules the game uses, so this fixes the amount of 7,875
  // and not the way coins are written.
  EXPECT_EQ(c->act_button()->get_text(), "Encantar (" + CoinRules::describe(7875) + ")");
  EXPECT_FALSE(c->act_button()->is_disabled());
  ASSERT_NE(c->protect_check(), nullptr);
  EXPECT_FALSE(c->protect_check()->is_pressed());
  EXPECT_FALSE(c->protect_check()->is_disabled());
  EXPECT_TRUE(shows(*c->detail_card()));
  compare("mobile_crafting_enchant_phone_844x390");

  tap(*c->protect_check());
  // The checkbox is fetched again after the tap rather than kept, so the check also holds if the
  // detail was built anew.
  ASSERT_NE(c->protect_check(), nullptr);
  EXPECT_TRUE(c->protect_check()->is_pressed());
  tap(*c->act_button(), 20);
  MConfirm* confirm = c->confirm_modal();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title_text, "Encantar Espada de Bronze +6?");
  // With protection the button isn't styled as destructive. The same sword without it is, as the
  // confirmation test expects.
  EXPECT_FALSE(confirm->destructive);
  // After the cancel only the screen is asked about the question; the local pointer may no longer
  // lead to anything.
  tap(*confirm->cancel_button(), 20);
  EXPECT_EQ(c->confirm_modal(), nullptr);
}

// These previews arrive with their question already open, so nothing is tapped. Both actions can
// cost the player the item, so both must be marked destructive and say in full what is lost.
TEST_F(CraftShots, EachActivityConfirmationOnAPhone) {
  struct Case {
    const char* mode;
    const char* title;
    // An owned string, unlike its neighbours, because one of the bodies is put together at run
    // time around the described price.
    std::string body;
    const char* shot;
  };
  const Case cases[] = {
      {"encantar_confirm", "Encantar sem proteção?",
       "Chance de 40%. Se falhar, Espada de Bronze +6 quebra e some. Custa " + CoinRules::describe(7875) +
           " e 1 Pergaminho de Encantamento T2: o ouro é gasto mesmo se falhar.",
       "mobile_crafting_enchant_confirm_phone_844x390"},
      {"desmontar", "Desmontar Espada de Bronze +6?",
       "O item (raro ou melhor, aprimorado +6) é destruído e não volta. Você recupera: 2x Barra de Bronze.",
       "mobile_crafting_disassemble_phone_844x390"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    // A fresh window for each case keeps the previous question off the picture. A skip here leaves
    // the whole test, so the remaining cases don't run either.
    if (!open(PHONE, 1)) GTEST_SKIP() << why;
    CraftScreen* c = place(preview(k.mode))->screen();
    ASSERT_NE(c, nullptr);
    MConfirm* confirm = c->confirm_modal();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title_text, k.title);
    EXPECT_EQ(confirm->body_text, k.body);
    EXPECT_TRUE(confirm->destructive);
    ASSERT_NE(confirm->action_button(), nullptr);
    // The long body must not push the action button out of sight, so the button's visibility is
    // checked apart from the picture.
    EXPECT_TRUE(shows(*confirm->action_button()));
    compare(k.shot);
  }
}

// The chest piece already holds fire, and the preview has ice chosen. Replacing one element by
// another loses the first, so the press opens a question, where an item without an element would
// be sent at once.
TEST_F(CraftShots, ImbueChoosesAnElementAndAnotherElementAsksFirst) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  CraftScreen* c = place(preview("imbuir"))->screen();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->mode(), CraftMode::Imbue);
  EXPECT_EQ(c->act_selected(), "a2");
  EXPECT_TRUE(has_text(c->detail_texts(), "Elemento atual: Fogo. Custa 4 essências do elemento escolhido."));
  struct El {
    const char* id;
    const char* text;
    bool enabled;
  };
  // A tier-2 chest piece takes 4: only fire (9) and ice (6) are enough.
  for (const El& e : {El{"fire", "Fogo (9)", true}, El{"ice", "Gelo (6)", true}, El{"wind", "Vento (0)", false}}) {
    SCOPED_TRACE(e.id);
    ASSERT_NE(c->element_button(e.id), nullptr);
    EXPECT_EQ(c->element_button(e.id)->get_text(), e.text);
    // The number in brackets is what the player holds, and it decides the state: 9 and 6 cover the
    // cost of 4, while 0 leaves wind disabled.
    EXPECT_EQ(c->element_button(e.id)->is_disabled(), !e.enabled);
  }
  // The chosen element is marked by its button's variant, so it stands out from fire, which is
  // enabled as well but not picked.
  EXPECT_EQ(c->element_button("ice")->variant(), MButton::Variant::PRIMARY);
  ASSERT_NE(c->act_button(), nullptr);
  EXPECT_EQ(c->act_button()->get_text(), "Imbuir Gelo (4 essências)");
  EXPECT_TRUE(shows(*c->detail_card()));
  compare("mobile_crafting_imbue_phone_844x390");
  tap(*c->act_button(), 20);
  ASSERT_NE(c->confirm_modal(), nullptr);
  EXPECT_EQ(c->confirm_modal()->title_text, "Trocar o elemento?");
  EXPECT_EQ(c->confirm_modal()->body_text,
            "Peitoral de Bronze +2 perde Fogo e passa a Gelo. As essências gastas não voltam.");
}

// Covers the cases where nothing can be crafted: a failed load, a craft with no recipes, and
// recipes read away from a bench. The first two replace the content with a message and hide the
// action bar; the last keeps list and detail but disables creating.
TEST_F(CraftShots, ErrorEmptyAndConsultationStates) {
  struct Case {
    const char* mode;
    MState::Kind kind;
    const char* title;
    const char* message;
  };
  const Case cases[] = {
      {"error", MState::Kind::ERROR, "Não deu para abrir os ofícios", "Muitos pedidos seguidos. Aguarde um instante."},
      {"empty", MState::Kind::EMPTY, "Este ofício ainda não tem receitas", "Escolha outro ofício no trilho."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    if (!open(PHONE, 1)) GTEST_SKIP() << why;
    CraftScreen* c = place(preview(k.mode))->screen();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->state(), nullptr);
    EXPECT_EQ(c->state()->kind(), k.kind);
    EXPECT_EQ(c->state()->title_label().get_text(), k.title);
    EXPECT_EQ(c->state()->message_label().get_text(), k.message);
    EXPECT_FALSE(c->action_bar().is_visible());
    // The coin display is hidden only on an error. A craft with no recipes still loaded properly,
    // so its gold is shown.
    EXPECT_EQ(c->coin()->is_visible(), k.kind != MState::Kind::ERROR);
    EXPECT_TRUE(shows(*c->state()));
  }
  // The error's retry waits for the list again.
  CraftScreen* c = nullptr;
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  c = place(preview("error"))->screen();
  tap(c->state()->action_button(), 10);
  // The press must both start the wait and swap the error for the loading state, or the player
  // would see the old failure while the new request is out.
  EXPECT_TRUE(c->sync().waiting());
  ASSERT_NE(c->state(), nullptr);
  EXPECT_EQ(c->state()->kind(), MState::Kind::LOADING);

  // Reading recipes away from a bench: every button "Criar", disabled, with the station.
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  c = place(preview("consulta"))->screen();
  ASSERT_NE(c->hint_label(), nullptr);
  EXPECT_EQ(c->hint_label()->get_text(), "Modo consulta: use uma bancada de Marcenaria para criar.");
  EXPECT_EQ(c->context_label().get_text(), "Marcenaria · Nv 2 · XP 20/70");
  // At a bench these three read differently: the plank "Criar x1", the rod "Falta material" and
  // the staff "Requer Nv 5". Away from one, the missing bench comes before all of those reasons,
  // so the button and the action text are the same for each.
  for (const char* id : {"r_plank", "r_rod", "r_staff"}) {
    SCOPED_TRACE(id);
    ASSERT_NE(c->row_of(id), nullptr);
    // The phone is wide, so the list stays beside the detail and the next row can be tapped
    // without going back first.
    tap(*c->row_of(id));
    ASSERT_NE(c->create_button(), nullptr);
    EXPECT_EQ(c->create_button()->get_text(), "Criar");
    EXPECT_TRUE(c->create_button()->is_disabled());
    EXPECT_TRUE(c->counter()->disabled());
    EXPECT_EQ(c->action_text().get_text(), "Use uma bancada de Marcenaria (Bancada de Marcenaria).");
  }
}

}  // namespace
}  // namespace client::test
