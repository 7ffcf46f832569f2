// The touch bestiary in the real app window (software GL), opened by the
// kit's screen host, fed through the network client's bestiary messages
// and driven by finger: the list is searched, filtered and paged, a species
// opens beside the list (wide) or in its place (narrow), and a claim is
// refused then granted. Each picture is held against a reviewed reference.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters_modal.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "bestiary_screen_suite.h"

namespace client::test {
namespace {

TEST_F(BestiaryScreenTest, WideSearchFilterPageAndClaimByFinger) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  BestiaryScreen* s = open_bestiary();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(sent_of("bestiary_list").size(), 1u);
  ASSERT_NE(s->list_state(), nullptr);
  EXPECT_EQ(s->list_state()->kind(), MState::Kind::LOADING);

  server("bestiary_list_result", list_message());
  EXPECT_EQ(s->context_label().get_text(), "4 / 130 concluídas · +3% de dano");
  EXPECT_EQ(s->row_count(), 60);
  ASSERT_NE(s->more_button(), nullptr);
  EXPECT_EQ(s->more_button()->get_text(), "Mostrar mais (70)");
  // Wide: the first visible species (by name) is chosen and asked for.
  EXPECT_FALSE(s->model().selected().empty());
  ASSERT_EQ(sent_of("bestiary_entry").size(), 1u);
  const std::string first = s->model().selected();
  EXPECT_EQ(engine::get_str(sent_of("bestiary_entry")[0], "speciesId"), first);
  // Icons come four a frame.
  screen->frames(30);
  EXPECT_EQ(s->queued_icons(), 0u);
  server("bestiary_entry_result", detail(first, 2));
  EXPECT_TRUE(s->detail_card().is_visible());
  compare("mobile_bestiary_wide_phone_844x390");

  // Paging, then a query back to 60.
  tap_shown(*s->more_button());
  screen->frames(2);
  EXPECT_EQ(s->row_count(), 120);
  EXPECT_EQ(s->more_button()->get_text(), "Mostrar mais (10)");
  tap(s->search());
  screen->type("lobo");
  screen->frames(3);
  EXPECT_EQ(s->model().query(), "lobo");
  for (const BestiarySpecies& e : s->model().entries())
    if (s->row_of(e.id)) EXPECT_NE(e.stage, 0) << e.id;
  EXPECT_LE(s->row_count(), 60);
  EXPECT_GT(s->row_count(), 0);
  for (int i = 0; i < 4; ++i) screen->key(SDLK_BACKSPACE);
  screen->frames(3);
  EXPECT_EQ(s->row_count(), 60);

  // Filters: the modal from the button; "Limpar" then a dismissal leaves
  // the filters as they were; a chip and "Aplicar" narrow the list.
  tap(s->filters_button());
  screen->frames(20);
  ASSERT_NE(s->filters_modal(), nullptr);
  EXPECT_TRUE(MModal::any_open());
  compare("mobile_bestiary_filters_phone_844x390");
  BestiaryFiltersModal* m = s->filters_modal();
  tap(*m->rank_chips()->buttons()[4]);  // "Chefe"
  tap(*m->clear_button());
  EXPECT_FALSE(m->form().rank_on(4));
  screen->escape();
  screen->frames(20);
  EXPECT_EQ(s->model().filters(), BestiaryFilters::defaults());
  tap(s->filters_button());
  screen->frames(20);
  m = s->filters_modal();
  ASSERT_NE(m, nullptr);
  tap(*m->rank_chips()->buttons()[4]);
  tap(*m->apply_button());
  screen->frames(20);
  EXPECT_EQ(s->model().filters().ranks, std::vector<std::string>{"boss"});
  EXPECT_EQ(s->filters_button().get_text(), "Filtros (1)");
  EXPECT_EQ(s->row_count(), 26);
  for (const BestiarySpecies& e : s->model().entries())
    if (s->row_of(e.id)) EXPECT_EQ(e.rank, "boss");

  // "Prontas", a species chosen, a claim refused, then granted.
  tap_quick(*s, 2);
  screen->frames(3);
  ASSERT_GT(s->row_count(), 0);
  std::string ready;
  for (const BestiarySpecies& e : s->model().entries())
    if (s->row_of(e.id)) ready = ready.empty() ? e.id : ready;
  tap_shown(*s->row_of(ready));
  screen->frames(3);
  EXPECT_EQ(s->model().selected(), ready);
  server("bestiary_entry_result", detail(ready, 3));
  ASSERT_NE(s->claim_button(), nullptr);
  EXPECT_EQ(s->claim_button()->get_text(), "Resgatar");
  tap_shown(*s->claim_button());
  ASSERT_EQ(sent_of("bestiary_claim").size(), 1u);
  EXPECT_TRUE(s->claim_button()->is_disabled());
  server("bestiary_claim_result", Dict{{"ok", false}, {"reason", "rate_limited"}});
  EXPECT_EQ(s->notice().get_text(), "Calma: muitos pedidos seguidos.");
  ASSERT_NE(s->claim_button(), nullptr);
  EXPECT_FALSE(s->claim_button()->is_disabled());
  Dict ok = json(R"({"ok": true, "buff": {"dmg": 0.02, "def": 0.025}, "totals": {"done": 5, "total": 130}})");
  ok["speciesId"] = ready;
  server("bestiary_claim_result", ok);
  EXPECT_TRUE(s->model().find(ready)->claimed);
  EXPECT_NE(s->notice().get_text().find("resgatado: +2% de dano e -2.5% de dano recebido."), std::string::npos);
  EXPECT_EQ(s->context_label().get_text(), "5 / 130 concluídas");
  // A claimed species leaves "Prontas"; on "Todas" its row says so.
  tap_quick(*s, 0);
  screen->frames(3);
  EXPECT_EQ(s->model().selected(), ready);
}

TEST_F(BestiaryScreenTest, NarrowTheDetailReplacesTheListAndBackKeepsThePage) {
  if (!open(TABLET, 3, {})) GTEST_SKIP() << why;
  BestiaryScreen* s = open_bestiary();
  ASSERT_NE(s, nullptr);
  server("bestiary_list_result", list_message());
  EXPECT_FALSE(s->is_wide());
  EXPECT_TRUE(s->model().selected().empty());  // narrow: nothing chosen for the player
  EXPECT_FALSE(s->detail_card().is_visible());
  tap_shown(*s->more_button());
  screen->frames(2);
  ASSERT_EQ(s->row_count(), 120);
  // A stage-3 species, opened by a tap.
  std::string done;
  for (const BestiarySpecies& e : s->model().entries())
    if (e.stage == 3 && !e.claimed && s->row_of(e.id) && done.empty()) done = e.id;
  ASSERT_FALSE(done.empty());
  tap_shown(*s->row_of(done));
  screen->frames(3);
  EXPECT_TRUE(s->model().in_detail());
  EXPECT_FALSE(s->list_card().is_visible());
  server("bestiary_entry_result", detail(done, 3));
  ASSERT_NE(s->back_button(), nullptr);
  ASSERT_NE(s->claim_button(), nullptr);
  EXPECT_FALSE(s->claim_button()->is_disabled());
  compare("mobile_bestiary_detail_tablet_2048x1536");
  tap(*s->back_button());
  screen->frames(3);
  EXPECT_TRUE(s->list_card().is_visible());
  EXPECT_EQ(s->row_count(), 120);
}

}  // namespace
}  // namespace client::test
