// The touch bestiary in the real app window (software GL), opened by the
// kit's screen host, fed through the network client's bestiary messages
// and driven by finger: the list loads (or times out and is retried), is
// searched, filtered and paged, a species opens beside the list (wide) or
// in its place (narrow), progress replaces one row, and a claim is refused
// then granted. Each picture is held against a reviewed reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters_modal.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/ui_kit/monster_body.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "progress_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

constexpr const char* RANKS[] = {"normal", "elite", "alpha", "miniboss", "boss"};
constexpr const char* BIOMES[] = {"floresta", "pantano", "caverna"};
constexpr const char* NAMES[] = {"Lobo", "Limo", "Aranha", "Javali", "Morcego", "Goblin", "Urso", "Serpente",
                                 "Corvo", "Espectro"};

// 130 species over every stage and rank; the first two wear the shipped
// sprites.
Dict species_list() {
  Dict list = Dict::array();
  for (int i = 0; i < 130; ++i) {
    Dict s = Dict::object();
    s["id"] = engine::format("sp%03d", {i});
    const int stage = i % 4;
    s["name"] = stage == 0 ? "???" : engine::format("%s %d", {NAMES[(i / 3) % 10], i});
    s["visual"] = i % 2 == 0 ? "grey_wolf" : "bog_slime";
    s["level"] = 1 + i % 40;
    if (i % 3 == 0) s["levelMax"] = 3 + i % 40;
    s["rank"] = RANKS[i % 5];
    s["biome"] = BIOMES[i % 3];
    s["meta"] = 10;
    s["kills"] = stage == 3 ? 10 : stage * 3;
    s["stage"] = stage;
    s["claimed"] = stage == 3 && i % 8 == 7;
    list.push_back(s);
  }
  return list;
}

Dict list_message() {
  Dict m = Dict::object();
  m["entries"] = species_list();
  m["totals"] = Dict::parse(R"({"done": 4, "total": 130, "buffSummary": "+3% de dano",
    "biomes": [{"id": "floresta", "name": "Floresta"}, {"id": "pantano", "name": "Pântano"},
               {"id": "caverna"}]})");
  return m;
}

Dict detail(const std::string& id, int stage) {
  Dict d = Dict::parse(R"({"damageType": "physical", "hp": {"min": 80, "max": 120}, "atk": 14, "pdef": 6,
    "mdef": 2, "weak": ["fire"], "resist": ["ice", "water"], "loot": ["pele_de_lobo", "presa"],
    "mechanics": "Uiva e chama a matilha.", "buff": {"dmg": 0.02, "def": 0.025}, "biomeName": "Floresta"})");
  d["id"] = id;
  d["stage"] = stage;
  return d;
}

class BestiaryScreenTest : public ProgressScreenTest {
 protected:
  void SetUp() override {
    ProgressScreenTest::SetUp();
    registry.add(BestiaryScreen::PATH, [this] { return std::make_unique<BestiaryScreen>(&presenter); });
  }
  BestiaryScreen* open_bestiary() { return open_screen<BestiaryScreen>("bestiary", BestiaryScreen::PATH); }
  void server(const char* type, Dict msg) {
    net.bestiary_message.emit(type, msg);
    screen->frames(3);
  }
  std::vector<Dict> sent_of(const char* type) const {
    std::vector<Dict> out;
    for (const Dict& m : net.sent)
      if (engine::get_str(m, "type") == type) out.push_back(m);
    return out;
  }
  // The mobile kit's segmented control, tapped on item i.
  void tap_quick(BestiaryScreen& s, int i) { tap(*s.quick().buttons()[size_t(i)]); }

  BestiaryPresenter presenter{presenter_host};
};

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
  Dict ok = Dict::parse(R"({"ok": true, "buff": {"dmg": 0.02, "def": 0.025}, "totals": {"done": 5, "total": 130}})");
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

TEST_F(BestiaryScreenTest, ProgressReplacesOneRowAndAnErrorAfterTheListOnlyNotifies) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  BestiaryScreen* s = open_bestiary();
  ASSERT_NE(s, nullptr);
  server("bestiary_list_result", list_message());
  const std::string first = s->model().selected();
  server("bestiary_entry_result", detail(first, 2));
  const int rebuilds = s->rebuilds();
  MRow* before = s->row_of(first);
  ASSERT_NE(before, nullptr);
  const int kills = s->model().find(first)->kills;
  server("bestiary_progress", Dict{{"speciesId", first}, {"kills", kills + 1}});
  EXPECT_EQ(s->rebuilds(), rebuilds);
  EXPECT_NE(s->row_of(first), before);  // the one row replaced, in place
  ASSERT_NE(s->kill_label(), nullptr);
  EXPECT_EQ(s->kill_label()->get_text(), engine::format("%d / 10", {kills + 1}));
  // After the list an error only notifies; the disabled claim button of
  // this stage-2 species is made anew by one rebuild.
  server("bestiary_error", Dict{{"reason", "rate_limited"}});
  EXPECT_EQ(s->rebuilds(), rebuilds + 1);
  EXPECT_EQ(s->model().selected(), first);
  EXPECT_TRUE(s->notice().is_visible());
  EXPECT_EQ(s->notice().get_text(), "Calma: muitos pedidos seguidos.");
}

TEST_F(BestiaryScreenTest, NoListInEightSecondsShowsTheErrorAndItsRetryAsksAgain) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  BestiaryScreen* s = open_bestiary();
  ASSERT_NE(s, nullptr);
  screen->clock().advance_sec(8.0);
  screen->frames(2);
  ASSERT_NE(s->list_state(), nullptr);
  EXPECT_EQ(s->list_state()->kind(), MState::Kind::ERROR);
  EXPECT_EQ(s->list_state()->title_label().get_text(), "Não deu para carregar o bestiário");
  net.sent.clear();
  tap(s->list_state()->action_button());
  screen->frames(2);
  EXPECT_EQ(sent_of("bestiary_list").size(), 1u);
  ASSERT_NE(s->list_state(), nullptr);
  EXPECT_EQ(s->list_state()->kind(), MState::Kind::LOADING);
  // An error before the list: the error state again.
  server("bestiary_error", Dict{{"reason", "no_character"}});
  EXPECT_EQ(s->list_state()->kind(), MState::Kind::ERROR);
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

// No monster sprite is mounted here: a met species' tile, in the list and
// in the detail, shows the drawn body in its rank's colour (dark while only
// seen) rather than an empty square; an unmet one keeps its empty tile.
TEST_F(BestiaryScreenTest, AMetSpeciesWithoutItsSpriteShowsTheDrawnBodyInItsTile) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  BestiaryScreen* s = open_bestiary();
  ASSERT_NE(s, nullptr);
  struct Case {
    const char* id;
    int stage;
    const char* rank;
    const char* visual;
    bool body;
  };
  const Case cases[] = {
      {"a_unmet", 0, "normal", "no_such_sprite", false}, {"b_seen", 1, "elite", "no_such_sprite", true},
      {"c_known", 2, "boss", "no_such_sprite", true},    {"d_plain", 3, "normal", "", true},
  };
  Dict list = Dict::array();
  for (const Case& c : cases) {
    Dict e = Dict::object();
    e["id"] = c.id;
    e["name"] = c.stage == 0 ? "???" : c.id;
    e["visual"] = c.visual;
    e["rank"] = c.rank;
    e["stage"] = c.stage;
    e["meta"] = 10;
    e["kills"] = c.stage * 3;
    list.push_back(e);
  }
  Dict msg = Dict::object();
  msg["entries"] = list;
  msg["totals"] = Dict::parse(R"({"done": 0, "total": 4})");
  server("bestiary_list_result", msg);
  screen->frames(10);
  ASSERT_EQ(s->queued_icons(), 0u);
  const engine::Image img = screen->shot("mobile_bestiary_drawn_bodies_phone_844x390");
  const MRow* unmet = s->row_of("a_unmet");
  ASSERT_NE(unmet, nullptr);
  const uint32_t empty_tile = engine::test::dominant_colour(img, screen->rect_of(unmet->icon_tile()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const MRow* row = s->row_of(c.id);
    ASSERT_NE(row, nullptr);
    const auto* body = row->icon_tile().get_node_or_null<MonsterBodyView>("Body");
    EXPECT_EQ(body && body->is_visible_in_tree(), c.body);
    const engine::Rect2i tile = screen->rect_of(row->icon_tile());
    const int drawn = engine::test::count_unlike(img, tile, empty_tile, 6);
    if (!c.body) {
      EXPECT_LT(drawn, tile.size.x * tile.size.y / 5) << "an unmet species keeps its empty tile";
      continue;
    }
    EXPECT_GT(drawn, tile.size.x * tile.size.y / 5) << "the tile is no longer empty";
    const uint32_t rank = BestiaryModel::rank_color(c.rank).to_rgba32();
    const int in_colour = engine::test::count_colour(img, tile, rank, 24);
    if (c.stage == 1)
      EXPECT_EQ(in_colour, 0) << "a species only seen stays a dark shape";
    else
      EXPECT_GT(in_colour, tile.size.x * tile.size.y / 6) << "the body wears its rank's colour";
  }
  // The detail's head slot shows it as well.
  tap_shown(*s->row_of("c_known"));
  server("bestiary_entry_result", detail("c_known", 2));
  const auto bodies = s->detail_card().find_children_of<MonsterBodyView>();
  ASSERT_EQ(bodies.size(), 1u);
  const MonsterBodyView* view = bodies[0];
  EXPECT_TRUE(view->is_visible_in_tree());
  const engine::Image detail_img = screen->shot();
  const engine::Rect2i slot = screen->rect_of(*view);
  EXPECT_GT(engine::test::count_colour(detail_img, slot, BestiaryModel::rank_color("boss").to_rgba32(), 24),
            slot.size.x * slot.size.y / 6);
}

}  // namespace
}  // namespace client::test
