// The last steps of the entry road in the real window: the world list, the
// loading overlay over the hero's entry, and the connection views of the
// stand-in world when the link drops for good.
#include <algorithm>

#include "client/entry/char_select_screen.h"
#include "client/entry/world_select_screen.h"
#include "client/hud/loading/connection_lost.h"
#include "client/hud/loading/loading_screen.h"
#include "client/world/world_scene.h"
#include "engine/net/transport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "entry_run.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::test::shows_text;

class WorldRun : public EntryRun {};

TEST_F(WorldRun, TheWorldListShowsItsCards) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    std::string why;
    if (!start(size, &why)) GTEST_SKIP() << why;
    to_worlds();
    auto* worlds = scene_as<WorldSelectScreen>();
    ASSERT_NE(worlds, nullptr);
    ASSERT_EQ(worlds->cards().size(), 3u);
    const engine::Image img = shot_and_compare("worlds");
    for (const auto& card : worlds->cards()) EXPECT_TRUE(shows_text(img, screen->rect_of(*card.name)));
    TearDown();
  }
}

TEST_F(WorldRun, EnteringShowsTheLoadingOverlayAndALastingDropShowsTheWayBack) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    std::string why;
    if (!start(size, &why)) GTEST_SKIP() << why;
    to_heroes();
    auto* heroes = scene_as<CharSelectScreen>();
    ASSERT_NE(heroes, nullptr);
    screen->click(*heroes->play_button());
    screen->frames(2);
    ASSERT_EQ(sent_count("select_character"), 1);
    LoadingScreen* loading = LoadingScreen::find(screen->tree());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->is_visible());
    shot_and_compare("loading");
    feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Lia","x":10,"y":20}})");
    feed_line(R"({"type":"inventory_update","items":[]})");
    feed_line(R"({"type":"equip_update","equipped":[]})");
    screen->frames(40, 0.25);  // no item definitions come: the overlay stops waiting for them
    ASSERT_NE(scene_as<WorldScene>(), nullptr) << scene_path();
    EXPECT_FALSE(loading->is_visible()) << "the overlay ran to its end: " << loading->model().stage_text();
    settle(10);
    const engine::Image world_shot = screen->shot();

    // The link drops and stays down.
    fake().set_status(engine::net::TransportStatus::Error);
    settle(60 * 8);
    auto* lost = dynamic_cast<ConnectionLost*>(scene()->find_child(ConnectionLost::NODE_NAME));
    ASSERT_NE(lost, nullptr);
    ASSERT_NE(lost->panel(), nullptr) << "the connection-lost panel shows";
    // One look at the usual size; the panel's facts at every size.
    const engine::Image img = size.w == 1280 ? shot_and_compare("world_link_lost")
                                             : screen->shot(std::string("entry_world_link_lost_") + size.tag);
    ASSERT_NE(lost->first_button(), nullptr);
    EXPECT_EQ(lost->first_button()->get_text(), ConnectionLostModel::BACK_TO_WORLDS);
    const engine::Rect2i view(0, 0, size.w, size.h);
    EXPECT_TRUE(engine::test::contains(view, screen->rect_of(*lost->panel())));
    // The box its texts and buttons make: inside the window and centred.
    int left = size.w, top = size.h, right = 0, bottom = 0;
    for (engine::Control* c : std::initializer_list<engine::Control*>{lost->title_label(), lost->reason_label(),
                                                                      lost->first_button(), lost->login_button()}) {
      ASSERT_NE(c, nullptr);
      const engine::Rect2i r = screen->rect_of(*c);
      EXPECT_TRUE(engine::test::contains(view, r)) << c->get_name();
      EXPECT_TRUE(shows_text(img, r)) << c->get_name();
      left = std::min(left, r.position.x), top = std::min(top, r.position.y);
      right = std::max(right, r.position.x + r.size.x), bottom = std::max(bottom, r.position.y + r.size.y);
    }
    const engine::Rect2i panel = engine::test::grow(engine::Rect2i(left, top, right - left, bottom - top), 16);
    EXPECT_NEAR((left + right) / 2, size.w / 2, 4) << "centred across";
    EXPECT_NEAR((top + bottom) / 2, size.h / 2, 24) << "and down";
    // The world stays drawn behind the panel: only the panel's box changed.
    engine::Rect2i where;
    EXPECT_LE(engine::test::differ_outside(img, world_shot, panel, &where), size.w * size.h / 50)
        << "changed outside the panel within " << where.position.x << "," << where.position.y << " " << where.size.x
        << "x" << where.size.y;
    screen->click(*lost->first_button());
    settle(5);
    EXPECT_EQ(scene_path(), WorldSelectScreen::SCENE);
    TearDown();
  }
}

}  // namespace
}  // namespace client::test
