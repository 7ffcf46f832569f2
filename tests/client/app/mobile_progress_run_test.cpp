// The touch progress screens in the stand-in world under the new HUD,
// reached by finger from the game menu's tiles: each asks the server for
// what it shows (the map reads the shipped overview and asks nothing),
// shows it loaded, and closes with its close button back to the world.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"
#include "client/ui/mobile/screens/progress/mapa/map_screen.h"
#include "client/ui/mobile/screens/progress/mapa/mapa_canvas.h"
#include "engine/app/app.h"
#include "engine/io/image.h"
#include "engine/ui/label.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "hud_run.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2i;

class MobileProgressRun : public HudRun {
 protected:
  bool enter(Vector2i size, std::string* why) {
    desktop_entry = true;
    if (!enter_world(size, why)) return false;
    settle(30);
    layer = dynamic_cast<MobileHud*>(world()->get_node_or_null("MobileHud"));
    EXPECT_NE(layer, nullptr);
    return layer != nullptr;
  }
  Vector2i px(const engine::Control& c) const {
    const float k = layer->layer_scale() * screen->app().viewport().get_final_scale();
    const engine::Vector2 p = c.get_global_rect().center();
    return {int(std::lround(p.x * k)), int(std::lround(p.y * k))};
  }
  engine::Rect2i win_rect(const engine::Control& c) const {
    const float k = layer->layer_scale() * screen->app().viewport().get_final_scale();
    const engine::Rect2 r = c.get_global_rect();
    const int x0 = int(std::lround(r.position.x * k)), y0 = int(std::lround(r.position.y * k));
    const int x1 = int(std::lround((r.position.x + r.size.x) * k)), y1 = int(std::lround((r.position.y + r.size.y) * k));
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The screen's shot, with its title and close icon drawn on the window.
  void shot(const MScreen& s, const std::string& name) {
    const engine::Image img = screen->shot(name);
    EXPECT_TRUE(engine::test::shows_text(img, win_rect(s.title_label())));
    EXPECT_TRUE(engine::test::shows_text(img, win_rect(s.close_button()), 8));
  }
  void tap(const engine::Control& c, int frames = 20) {
    engine::test::tap_at(*screen, px(c));
    settle(frames);
  }
  template <class T>
  T* open_from_menu(const char* tile) {
    auto* b = dynamic_cast<engine::Control*>(layer->safe()->find_child("MenuButton", true));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    tap(*b);
    auto* menu = dynamic_cast<MenuScreen*>(layer->root()->find_child("MenuScreen", false));
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    EXPECT_NE(menu->tile(tile), nullptr) << "the menu has the tile";
    if (!menu->tile(tile)) return nullptr;
    tap(*menu->tile(tile), 30);
    for (engine::Node* n : layer->root()->get_children())
      if (auto* s = dynamic_cast<T*>(n); s && !s->is_closing()) return s;
    return nullptr;
  }
  // The close button taken by finger leaves no screen over the world.
  void close_by_finger(MScreen& s) {
    tap(s.close_button(), 40);
    EXPECT_FALSE(layer->screen_open()) << "the close button closed the screen";
  }

  engine::CommandLineOverride phone{std::vector<std::string>{"--ui=mobile"}};
  MobileHud* layer = nullptr;
};

TEST_F(MobileProgressRun, EachScreenFromItsTileAsksLoadsAndClosesByItsButton) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;

  {
    SCOPED_TRACE("skills");
    const int trees = received("skill_tree_request");
    const int lists = received("request_subclass_list");
    auto* skills = open_from_menu<SkillsScreen>("skills");
    ASSERT_NE(skills, nullptr);
    ASSERT_TRUE(frames_until([&] { return skills->model().has_tree(); }, 10));
    EXPECT_GT(received("skill_tree_request"), trees);
    ASSERT_TRUE(frames_until([&] { return !skills->model().subclasses().empty(); }, 10));
    EXPECT_GT(received("request_subclass_list"), lists);
    EXPECT_FALSE(skills->model().skills().empty());
    EXPECT_FALSE(skills->model().selected().empty()) << "the first skill is selected";
    settle(10);
    shot(*skills, "mobile_progress_run_skills_844x390");
    close_by_finger(*skills);
  }
  {
    SCOPED_TRACE("map");
    auto* map = open_from_menu<MapScreen>("map");
    ASSERT_NE(map, nullptr);
    settle(10);
    EXPECT_TRUE(map->canvas().has_map());
    EXPECT_FALSE(map->canvas().services().empty());
    EXPECT_FALSE(map->chip_ids().empty()) << "a chip for each category in use";
    shot(*map, "mobile_progress_run_map_844x390");
    close_by_finger(*map);
  }
  {
    SCOPED_TRACE("bestiary");
    const int lists = received("bestiary_list");
    auto* bestiary = open_from_menu<BestiaryScreen>("bestiary");
    ASSERT_NE(bestiary, nullptr);
    ASSERT_TRUE(frames_until([&] { return bestiary->model().loaded(); }, 10));
    EXPECT_GT(received("bestiary_list"), lists);
    EXPECT_FALSE(bestiary->model().failed());
    EXPECT_FALSE(bestiary->model().entries().empty());
    ASSERT_TRUE(frames_until([&] { return bestiary->row_count() > 0; }, 10));
    settle(20);
    shot(*bestiary, "mobile_progress_run_bestiary_844x390");
    close_by_finger(*bestiary);
  }
}

}  // namespace
}  // namespace client::test
