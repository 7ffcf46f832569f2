// Hero creation end to end: the real client in its real window on software
// GL, talking TCP to the stand-in game server, with the placeholder sheets
// mounted. A player logs in, presses "Criar" on the hero list, picks race,
// class and sex, names the hero, creates it, and finds it in the list,
// where choosing it draws it.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "client/app/startup.h"
#include "client/entry/char_select_screen.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_palette.h"
#include "client/lpc/lpc_registry.h"
#include "client/net/network_client.h"
#include "client/ui/creation/character_customize.h"
#include "client/ui/creation/character_select.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/popup_menu.h"
#include "engine/ui/theme.h"
#include "support/run_guards.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/standin_game.h"
#include "support/wait_until.h"
#include "tools/sheetgen/placeholder_art.h"

namespace client::test {
namespace {

class CreationRun : public AppRunGuards, public ::testing::Test {
 protected:
  engine::test::StandinGame game;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::ThemePtr window_theme = engine::Theme::project_default();

  // The client on the login screen, its one login server and world the
  // stand-in; false (the test skips) where no GL context can be made.
  bool start(engine::Vector2i size, std::string* why) {
    if (!game.start()) {
      *why = "the stand-in server could not listen";
      return false;
    }
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    engine::clear_deferred();
    if (!engine::vfs::init()) {
      *why = "no data folder";
      return false;
    }
    const std::string port = std::to_string(game.server.port());
    std::string error;
    if (!tmp.put("over/data/servers.json", R"({"login":{"host":"127.0.0.1","port":)" + port +
                                               R"(},"worlds":[{"id":"w1","name":"Aurora","host":"127.0.0.1","port":)" +
                                               port + "}]}") ||
        !sheetgen::draw_all(tmp.file("over/assets/lpc"), {"archer", "barbarian", "mage", "warrior"},
                            LPCCustomization::HAIR_STYLES(), LPCCustomization::BEARD_STYLES(), &error) ||
        !engine::vfs::mount_pack(tmp.path() + "/over")) {
      *why = "could not lay the servers and sheets over the data " + error;
      return false;
    }
    LPCRegistry::reload();
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, why)) return false;
    engine::services::add(screen->tree(), std::make_unique<NetworkClient>(NetConfig{}));
    client::start(screen->app());
    // Server probes would open links of their own to the stand-in.
    const auto no_probe = [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); };
    auto& scenes = engine::SceneRegistry::global();
    scenes.add(LoginScreen::SCENE, [no_probe] { return std::make_unique<LoginScreen>(no_probe); });
    scenes.add(WorldSelectScreen::SCENE, [no_probe] { return std::make_unique<WorldSelectScreen>(no_probe); });
    screen->tree().change_scene(LoginScreen::SCENE);
    screen->frames(30);
    return true;
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();  // the registry goes with the tree
    engine::clear_deferred();
    screen.reset();
    game.server.stop();
    engine::vfs::deinit();
    user_dir.reset();
    LPCRegistry::reload();
    engine::Theme::set_project_default(window_theme);
  }

  template <class T>
  T* scene_as() const {
    return dynamic_cast<T*>(screen->tree().current_scene());
  }
  // Frames until `done`, bounded by wall time: the server answers over a
  // real socket.
  bool frames_until(const std::function<bool()>& done, double timeout_s = 20) {
    return engine::test::step_until(done, [this] { screen->frames(1); }, timeout_s);
  }
  template <class T>
  T* wait_for_scene() {
    frames_until([this] { return scene_as<T>() != nullptr; });
    screen->frames(10);  // intros and fitting
    return scene_as<T>();
  }
  std::vector<engine::Dict> received(const std::string& type) const {
    std::vector<engine::Dict> out;
    for (const engine::Dict& d : game.server.received())
      if (engine::get_str(d, "type") == type) out.push_back(d);
    return out;
  }
  void create_and_choose(bool compact);
  CharSelectScreen* log_in();
  // Opens the list's pop-up and clicks its entry `index`.
  void pick(engine::OptionButton& list, int index) {
    screen->click(list);
    screen->frames(2);
    engine::PopupMenu* popup = list.get_popup();
    ASSERT_TRUE(popup->is_open());
    const engine::Rect2i at = screen->rect_of(*popup);
    const float k = float(at.size.x) / popup->get_size().x;
    const engine::Rect2 item = popup->get_item_rect(index);
    screen->click_at({at.position.x + int((item.position.x + item.size.x * 0.5f) * k),
                      at.position.y + int((item.position.y + item.size.y * 0.5f) * k)});
    screen->frames(2);
    EXPECT_EQ(list.get_selected(), index);
  }
  engine::Image shot_and_compare(const std::string& name) {
    engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/app/references/" + name + ".png", &message))
        << message;
    if (!message.empty()) std::cout << message << "\n";
    return img;
  }
};

// Logs in as bob; the single world is entered on its own or from its list.
// The hero list with the stand-in's two heroes, or null.
CharSelectScreen* CreationRun::log_in() {
  auto* login = scene_as<LoginScreen>();
  EXPECT_NE(login, nullptr) << screen->tree().current_scene_path();
  if (!login) return nullptr;
  screen->click(*login->username_edit());
  screen->type("bob");
  screen->tab();
  screen->type("s3nh4-forte");
  screen->enter();
  frames_until([this] { return scene_as<CharSelectScreen>() || scene_as<WorldSelectScreen>(); });
  if (auto* worlds = scene_as<WorldSelectScreen>()) {
    screen->frames(10);
    screen->click(*worlds->enter_button());
  }
  auto* heroes = wait_for_scene<CharSelectScreen>();
  EXPECT_NE(heroes, nullptr) << screen->tree().current_scene_path();
  if (!heroes) return nullptr;
  EXPECT_TRUE(frames_until([&] { return heroes->entries().size() == 2; })) << heroes->entries().size();
  return heroes->entries().size() == 2 ? heroes : nullptr;
}

// Logs in, creates an orc mage woman named Grimna through both screens (by
// their buttons, or by the drop-down lists of the compact layout), and
// leaves the hero list with her chosen.
void CreationRun::create_and_choose(bool compact) {
  auto* heroes = log_in();
  ASSERT_NE(heroes, nullptr);

  // "Criar" → race, class and sex.
  screen->click(*heroes->create_button());
  auto* first = wait_for_scene<CharacterSelect>();
  ASSERT_NE(first, nullptr) << screen->tree().current_scene_path();
  ASSERT_EQ(first->compact(), compact);
  if (compact) {
    pick(*first->race_list(), 3);   // Orc
    pick(*first->class_list(), 2);  // Mago
  } else {
    screen->click(*first->race_buttons()[3]);
    screen->click(*first->class_buttons()[2]);
    screen->frames(2);
  }
  screen->click(*first->female_button());
  screen->frames(2);
  EXPECT_EQ(first->model().race().race_name, "Orc");
  EXPECT_EQ(first->model().sex(), "female");
  screen->click(*first->confirm_button());

  // Look and name → create.
  auto* second = wait_for_scene<CharacterCustomize>();
  ASSERT_NE(second, nullptr) << screen->tree().current_scene_path();
  EXPECT_TRUE(second->confirm_button()->is_disabled());
  screen->click(*second->name_field());
  screen->type("Grimna");
  screen->frames(2);
  ASSERT_FALSE(second->confirm_button()->is_disabled());
  const std::string appearance = second->model()->customization().to_json();
  screen->click(*second->confirm_button());

  // The server hears one request with the choices, creates the hero, and
  // the hero list comes back with it.
  heroes = wait_for_scene<CharSelectScreen>();
  ASSERT_NE(heroes, nullptr) << screen->tree().current_scene_path();
  const std::vector<engine::Dict> asked = received("create_character");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(engine::get_str(asked[0], "name"), "Grimna");
  EXPECT_EQ(engine::get_str(asked[0], "race"), "Orc");
  EXPECT_EQ(engine::get_str(asked[0], "class"), "Mage");
  EXPECT_EQ(engine::get_str(asked[0], "sex"), "female");
  EXPECT_EQ(engine::get_str(asked[0], "appearance"), appearance);
  ASSERT_EQ(game.heroes.size(), 3u);
  ASSERT_TRUE(frames_until([&] { return heroes->entries().size() == 3; })) << heroes->entries().size();

  // Choosing it draws the new hero in the preview, built from its record.
  screen->click(*heroes->entries()[2]);
  screen->hover({1, 1});
  screen->frames(40);
  EXPECT_EQ(heroes->model().selection(), 2);
  EXPECT_EQ(engine::get_str(heroes->model().selected(), "name"), "Grimna");
  EXPECT_EQ(engine::get_str(heroes->model().selected(), "race"), "Orc");
  ASSERT_TRUE(heroes->preview()->is_visible_in_tree());
  LPCCharacter* figure = nullptr;
  for (engine::Node* n : heroes->preview()->get_children())
    if (auto* c = dynamic_cast<LPCCharacter*>(n)) figure = c;
  ASSERT_NE(figure, nullptr);
  EXPECT_NE(figure->get_layer("body"), nullptr);
  EXPECT_NE(figure->get_layer("torso"), nullptr);
}

TEST_F(CreationRun, ANewHeroIsCreatedOnTheServerAndChosenFromTheList) {
  std::string why;
  if (!start({1280, 720}, &why)) GTEST_SKIP() << why;
  create_and_choose(false);
  if (HasFatalFailure()) return;
  auto* heroes = scene_as<CharSelectScreen>();
  const engine::Image img = shot_and_compare("char_select_preview_1280x720");
  // The orc's green skin (the human sheets recoloured) shows in the preview.
  const engine::Rect2i box = screen->rect_of(*heroes->preview());
  const Ramp green_skin = LPCPalette::get_palette(LPCPalette::BODY_FILE, "green");
  ASSERT_EQ(green_skin.size(), 4u);
  const int green = engine::test::count_colour(img, box, green_skin[2], 12);
  EXPECT_GT(green, 20) << "the recoloured body is drawn";
  EXPECT_EQ(received("select_character").size(), 0u);
}

// The drawn figures where a player first meets them: the two heroes of
// the list, then an elf mage and an orc barbarian in the creation preview.
TEST_F(CreationRun, TheHeroListAndTheCreationPreviewShowDrawnFigures) {
  std::string why;
  if (!start({1280, 720}, &why)) GTEST_SKIP() << why;
  auto* heroes = log_in();
  ASSERT_NE(heroes, nullptr);
  screen->hover({1, 1});
  screen->frames(40);
  shot_and_compare("drawn_heroes_1280x720");
  ASSERT_NE(heroes->preview(), nullptr);
  for (engine::Node* n : heroes->preview()->get_children())
    if (auto* figure = dynamic_cast<LPCCharacter*>(n)) EXPECT_EQ(figure->fallback_figure(), nullptr);

  screen->click(*heroes->create_button());
  auto* first = wait_for_scene<CharacterSelect>();
  ASSERT_NE(first, nullptr) << screen->tree().current_scene_path();
  struct Pick {
    int race, klass;
    const char *race_name, *class_name, *shot;
  };
  for (const Pick& p : {Pick{1, 2, "Elf", "Mage", "drawn_creation_elf_mage_1280x720"},
                        Pick{3, 5, "Orc", "Barbarian", "drawn_creation_orc_barbarian_1280x720"}}) {
    SCOPED_TRACE(p.shot);
    screen->click(*first->race_buttons()[size_t(p.race)]);
    screen->click(*first->class_buttons()[size_t(p.klass)]);
    screen->hover({1, 1});
    screen->frames(20);
    EXPECT_EQ(first->model().race().race_name, p.race_name);
    EXPECT_EQ(first->model().klass().display_name, p.class_name);
    LPCCharacter* figure = first->preview();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->fallback_figure(), nullptr);
    for (const char* layer : {"body", "head", "torso", "weapon"}) EXPECT_NE(figure->get_layer(layer), nullptr) << layer;
    shot_and_compare(p.shot);
  }
}

// A short window: race and class come from the drop-down lists, picked
// with the pointer in their pop-ups.
TEST_F(CreationRun, TheCompactLayoutCreatesTheSameHeroThroughItsLists) {
  std::string why;
  if (!start({960, 540}, &why)) GTEST_SKIP() << why;
  create_and_choose(true);
}

}  // namespace
}  // namespace client::test
