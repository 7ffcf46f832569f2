// The touch bestiary's states in the real app window (software GL): progress
// replaces one row, an error after the list only notifies, no list in eight
// seconds shows the error and its retry asks again, and a met species
// without its sprite shows the drawn body in its tile.
#include <gtest/gtest.h>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui_kit/monster_body.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/format.h"
#include "engine/ui/label.h"
#include "bestiary_screen_suite.h"

namespace client::test {
namespace {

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
  msg["totals"] = json(R"({"done": 0, "total": 4})");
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
