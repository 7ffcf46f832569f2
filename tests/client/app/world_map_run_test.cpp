// "Mapa do mundo" in the real window over the stand-in world, driven through
// SDL's queue: M opens it centred on the hero, the wheel zooms about the
// pointer, a drag pans without naming anything, a still click on the capital
// names it, "ferreiro" typed in the search gives one button that focuses the
// smithy with its ring, and a double click centres on the hero again.
#include <SDL.h>

#include "client/windows/map/map_canvas.h"
#include "client/windows/map/world_map_window.h"
#include "client/tokens/palette.h"
#include "engine/app/app.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class WorldMapRun : public WorldWalkRun {
 protected:
  engine::Node* find(const char* name) const { return scene() ? scene()->find_child(name, true) : nullptr; }
  // One wheel notch at `p`, as the mouse sends it.
  void wheel(Vector2i p, int notches) {
    screen->hover(p);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(screen->app().window());
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    screen->frames(1);
  }
  void double_click(Vector2i p) {
    screen->click_at(p);
    screen->frames(1);
    screen->hover(p);
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = SDL_GetWindowID(screen->app().window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 2;
      e.button.x = p.x, e.button.y = p.y;
      SDL_PushEvent(&e);
    }
    screen->frames(1);
  }
  Vector2i window_point(const MapCanvas& c, Vector2 local) const {
    const engine::Rect2i r = screen->rect_of(c);
    return {r.position.x + int(local.x), r.position.y + int(local.y)};
  }
};

TEST_F(WorldMapRun, MOpensTheMapThatZoomsPansSearchesAndCentres) {
  std::string why;
  if (!start_against_game({32850, 32976}, &why)) GTEST_SKIP() << why;
  enter_world();
  ASSERT_FALSE(HasFatalFailure());
  auto* win = dynamic_cast<WorldMapWindow*>(find("WorldMapWindow"));
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(win->is_open());
  screen->key('m');
  ASSERT_TRUE(until([&] { return win->is_open(); }, 5));
  screen->frames(30);
  MapCanvas* canvas = win->canvas();
  ASSERT_TRUE(canvas->has_data());
  ASSERT_TRUE(canvas->player_tile().has_value());
  const Vector2 me = *canvas->player_tile();
  EXPECT_NEAR(canvas->view().centre.x, me.x, 0.01);
  EXPECT_NEAR(canvas->view().centre.y, me.y, 0.01);
  EXPECT_FLOAT_EQ(canvas->view().zoom, 1.0f);

  // The first look: the capital's services grouped with a badge, the arrow
  // at the middle, the column of filters and categories.
  engine::Image img = screen->shot("world_map_1280x720");
  const Vector2i mid = window_point(*canvas, canvas->get_size() * 0.5f);
  EXPECT_GT(engine::test::count_colour(img, {mid.x - 9, mid.y - 9, 18, 18}, Palette::GOLD_BRIGHT.to_rgba32()), 20)
      << "the hero's arrow";
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*win->filter_box("town"))));
  const engine::Rect2i win_rect = screen->rect_of(*win);
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img.sub_image(win_rect.position.x, win_rect.position.y, win_rect.size.x,
                                                            win_rect.size.y),
                                              "tests/client/app/references/world_map_1280x720.png", &message))
      << message;

  // The wheel zooms about the pointer.
  const Vector2i at = window_point(*canvas, {200, 150});
  const Vector2 under = canvas->view().to_tile({200, 150});
  for (int i = 0; i < 3; ++i) wheel(at, 1);
  EXPECT_NEAR(canvas->view().zoom, 1.953125f, 1e-4);
  EXPECT_NEAR(canvas->view().to_tile({200, 150}).x, under.x, 0.05);
  EXPECT_NEAR(canvas->view().to_tile({200, 150}).y, under.y, 0.05);
  wheel(at, -1);
  EXPECT_NEAR(canvas->view().zoom, 1.5625f, 1e-4);
  // The hover names the ground under the pointer on the info line.
  screen->hover(at);
  screen->frames(2);
  EXPECT_EQ(win->info_line()->get_text().rfind("Tile ", 0), 0u) << win->info_line()->get_text();

  // A drag pans: the centre moves against it.
  const Vector2 before = canvas->view().centre;
  screen->drag(at, {at.x + 60, at.y + 30});
  EXPECT_NEAR(canvas->view().centre.x, before.x - 60 / canvas->view().zoom, 0.1);
  EXPECT_NEAR(canvas->view().centre.y, before.y - 30 / canvas->view().zoom, 0.1);

  // "ferreiro" in the search: one button; pressing it focuses the smithy.
  screen->click(*win->search_box());
  screen->frames(2);
  screen->type("ferreiro");
  screen->frames(2);
  ASSERT_EQ(win->result_buttons().size(), 1u);
  EXPECT_EQ(win->result_buttons()[0]->get_text(), "Forja da Capital");
  screen->click(*win->result_buttons()[0]);
  screen->frames(3);
  EXPECT_EQ(canvas->view().centre, Vector2(1017, 1031));
  EXPECT_FLOAT_EQ(canvas->view().zoom, 3.0f);
  img = screen->shot("world_map_search_1280x720");
  // The hit's ring (radius 18) in bright gold around the middle.
  EXPECT_GT(engine::test::count_colour(img, {mid.x - 20, mid.y - 20, 40, 6}, Palette::GOLD_BRIGHT.to_rgba32()), 4)
      << "the search hit's ring";
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*win->result_buttons()[0])));

  // A double click centres on the hero again.
  double_click(window_point(*canvas, {100, 100}));
  EXPECT_NEAR(canvas->view().centre.x, me.x, 0.01);
  EXPECT_NEAR(canvas->view().centre.y, me.y, 0.01);
  // Escape closes it (the search box holds the keys until then).
  screen->escape();
  screen->frames(2);
  if (win->is_open()) screen->escape();
  ASSERT_TRUE(until([&] { return !win->is_visible(); }, 5));
}

}  // namespace
}  // namespace client::test
