// The bestiary window's portrait squares in the real app window (software
// GL) with no monster sprite mounted: a met species shows the drawn body
// in its rank's colour (a dark shape while only seen), an unmet one its
// "?", in the list and on the species page a click opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/tokens/palette.h"
#include "client/ui_kit/monster_body.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "client/windows/bestiary/bestiary_window.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "support/screen_test.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

class BestiaryPortraits : public test::WindowScreenTest {
 protected:
  BestiaryPortraits()
      : WindowScreenTest("tests/client/windows/bestiary/references/", "quintarra-bestiary-portraits") {}
  const BestiaryWindow::Row* row(const std::string& id) const {
    for (const BestiaryWindow::Row& r : window->rows())
      if (r.id == id) return &r;
    return nullptr;
  }
  BestiaryWindow* window = nullptr;
};

TEST_F(BestiaryPortraits, AMetSpeciesWithoutItsSpriteShowsTheDrawnBodyInItsSquare) {
  if (!open_screen({1280, 720})) GTEST_SKIP() << why;
  window = ui->add_child(std::make_unique<BestiaryWindow>(false));
  screen->frames(2);
  window->open();
  screen->frames(10);
  struct Case {
    const char* id;
    int stage;
    const char* rank;
    bool body;
  };
  const Case cases[] = {
      {"a_unmet", 0, "normal", false}, {"b_seen", 1, "elite", true},
      {"c_known", 2, "boss", true},    {"d_done", 3, "normal", true},
  };
  Dict entries = Dict::array();
  for (const Case& c : cases) {
    Dict e{{"id", c.id},   {"visual", "no_such_sprite"}, {"rank", c.rank}, {"stage", c.stage},
           {"meta", 10}, {"kills", c.stage * 3},        {"level", 5},     {"levelMax", 7}};
    if (c.stage >= 1) e["name"] = c.id;
    entries.push_back(e);
  }
  net.bestiary_message.emit("bestiary_list_result", Dict{{"entries", entries}, {"totals", Dict{{"done", 0}, {"total", 4}}}});
  screen->frames(5);
  const engine::Image img = screen->shot("bestiary_drawn_bodies_1280x720");
  ASSERT_NE(row("a_unmet"), nullptr);
  // The colour of an empty square: the unmet row's, under its "?".
  const uint32_t ground = engine::test::dominant_colour(img, screen->rect_of(*row("a_unmet")->body));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const BestiaryWindow::Row* r = row(c.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->body->is_visible_in_tree(), c.body);
    EXPECT_EQ(r->unknown->is_visible_in_tree(), !c.body);
    EXPECT_FALSE(r->portrait->is_visible_in_tree()) << "no sprite to show";
    const engine::Rect2i square = screen->rect_of(*r->body);
    const int area = square.size.x * square.size.y;
    const uint32_t rank = BestiaryModel::rank_color(c.rank).to_rgba32();
    const int in_colour = engine::test::count_colour(img, square, rank, 24);
    if (!c.body) {
      EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*r->unknown))) << "the \"?\" of an unmet species";
      continue;
    }
    EXPECT_GT(engine::test::count_unlike(img, square, ground, 8), area / 10) << "the square is no longer empty";
    if (c.stage == 1)
      EXPECT_EQ(in_colour, 0) << "a species only seen stays a dark shape";
    else
      EXPECT_GT(in_colour, area / 6) << "the body wears its rank's colour";
  }
  // A click on a met species opens its page, whose head square shows it too.
  screen->click(*row("c_known")->button);
  screen->frames(3);
  net.bestiary_message.emit("bestiary_entry_result", Dict{{"id", "c_known"}, {"stage", 2}});
  screen->frames(3);
  const auto bodies = window->detail_box()->find_children_of<MonsterBodyView>();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_TRUE(bodies[0]->is_visible_in_tree());
  const engine::Image page = screen->shot("bestiary_drawn_body_page_1280x720");
  const engine::Rect2i head = screen->rect_of(*bodies[0]);
  EXPECT_GT(engine::test::count_colour(page, head, BestiaryModel::rank_color("boss").to_rgba32(), 24),
            head.size.x * head.size.y / 6);
}

}  // namespace
}  // namespace client
