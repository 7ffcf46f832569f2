// The whole client in mobile mode against the stand-in game over loopback:
// the touch login, the world select, the hero list, a hero created through
// both creation steps, and that hero taken into the world, each step by
// finger through the real window.
#include "client/app/startup.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/herois/world_preload.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/hud/loading/loading_screen.h"
#include "client/world/world_scene.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "hud_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::test::shows_text;

class MobileHeroesRun : public HudRun {
 protected:
  // A member, so it is in place before open() starts the client and lasts for the whole test.
  engine::CommandLineOverride mobile{std::vector<std::string>{"--ui=mobile"}};

  // The client's start-up on the desktop login path, the login server and
  // the first world the stand-in, the second world down.
  bool open(engine::Vector2i size, std::string* why) {
    // Comes before everything else in the set-up, so that files the client writes for the user go
    // to the test's temporary folder.
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    engine::clear_deferred();
    if (!engine::vfs::init()) {
      *why = "no data folder";
      return false;
    }
    // Started before the server list is written, because the list needs the port it listens on.
    game = std::make_unique<engine::test::StandinGame>();
    if (!game->start()) {
      *why = "the stand-in could not listen";
      return false;
    }
    const std::string port = std::to_string(game->server.port());
    if (!tmp.put("over/data/servers.json", R"({"login":{"host":"127.0.0.1","port":)" + port +
                                               R"(},"worlds":[{"id":"w1","name":"Aurora","host":"127.0.0.1","port":)" +
                                               port + R"(},{"id":"w2","name":"Brisa","host":"127.0.0.1","port":1}]})") ||
        !engine::vfs::mount_pack(tmp.path() + "/over")) {
      *why = "could not lay the server list over the data";
      return false;
    }
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, why, {1280, 720})) return false;
    client::start(screen->app());
    // Asks for the desktop login on purpose: the test then expects the touch login in its place.
    screen->tree().change_scene(EntryPresenter::LOGIN);
    settle();
    return true;
  }
  template <class T>
  T* scene_as() const {
    // Null while another type of scene, or none, is current, so it also serves as the condition of
    // a wait.
    return dynamic_cast<T*>(screen->tree().current_scene());
  }
  void tap(const engine::Control& c) {
    // Taps the middle of the control's rectangle in the window: x 100 and width 50 give 125.
    const engine::Rect2i r = screen->rect_of(c);
    engine::test::tap_at(*screen, {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2});
    screen->frames(3);
  }
  void type_into(const engine::Control& c, const std::string& text) {
    // The tap comes first to give the field the focus, since typed text is not addressed to a
    // control.
    tap(c);
    screen->type(text);
    screen->frames(2);
  }
};

TEST_F(MobileHeroesRun, ThePlayerCreatesAHeroOnTheTouchScreensAndEntersTheWorldWithIt) {
  std::string why;
  if (!open({844, 390}, &why)) GTEST_SKIP() << why;
  auto* login = scene_as<LoginMobile>();
  ASSERT_NE(login, nullptr) << "the touch login replaces the desktop one: " << scene_path();
  ASSERT_TRUE(frames_until([&] { return login->model().net() == entry_kit::Net::ONLINE; }));
  type_into(login->user_field().line_edit(), "bia");
  type_into(login->password_field().line_edit(), "s3nh4-forte");
  tap(login->primary());

  ASSERT_TRUE(frames_until([&] { return scene_as<MundoMobile>() != nullptr; })) << scene_path();
  auto* worlds = scene_as<MundoMobile>();
  // The screen becomes current before its rows are filled, so this is a wait of its own.
  ASSERT_TRUE(frames_until([&] { return !worlds->rows().empty(); }));
  settle(5);
  tap(*worlds->rows()[0]);
  tap(worlds->primary());

  ASSERT_TRUE(frames_until([&] { return scene_as<HeroisMobile>() != nullptr; })) << scene_path();
  auto* heroes = scene_as<HeroisMobile>();
  // Two heroes exist at the start, so the one created below is the third, index 2 in the cards and
  // in game->heroes.
  ASSERT_TRUE(frames_until([&] { return heroes->cards().size() == 2; }));
  settle(10);
  EXPECT_EQ(heroes->exit_button().get_text(), "Mundos");
  tap(heroes->new_button());

  ASSERT_TRUE(frames_until([&] { return scene_as<CriarHeroiMobile>() != nullptr; })) << scene_path();
  auto* create = scene_as<CriarHeroiMobile>();
  settle(10);
  // The second chip or tab of each choice, which the checks on the stored hero expect to be Elf,
  // Archer and female.
  tap(*create->race_chips()[1]);
  tap(*create->class_chips()[1]);
  tap(*create->sex_tabs().buttons()[1]);
  tap(create->primary());
  // The first press of the main button only moves on to step 2; the second one, after the name,
  // creates the hero.
  ASSERT_EQ(create->model().step(), 2);
  type_into(create->name_field().line_edit(), "  Brisa  ");
  tap(create->primary());

  ASSERT_TRUE(frames_until([&] { return scene_as<HeroisMobile>() != nullptr; })) << scene_path();
  // Taken again because the list is a new scene; the old pointer belongs to the one left for
  // creation.
  heroes = scene_as<HeroisMobile>();
  ASSERT_TRUE(frames_until([&] { return heroes->cards().size() == 3; }));
  settle(10);
  const engine::Dict& made = game->heroes[2];
  EXPECT_EQ(engine::get_str(made, "name"), "Brisa") << "sent trimmed";
  EXPECT_EQ(engine::get_str(made, "race"), "Elf");
  EXPECT_EQ(engine::get_str(made, "class"), "Archer");
  EXPECT_EQ(engine::get_str(made, "sex"), "female");
  tap(*heroes->cards()[2]);
  EXPECT_EQ(heroes->name_label().get_text(), "Brisa");
  const engine::Image listed = screen->shot("mobile_heroes_run_list");
  EXPECT_TRUE(shows_text(listed, screen->rect_of(heroes->cards()[2]->name_label())));

  // The list made the world ready while it was open.
  ASSERT_NE(heroes->preload(), nullptr);
  // Playing before the preload is READY would not test the handover of the scene made ahead.
  ASSERT_TRUE(frames_until([&] { return heroes->preload()->state() == WorldPreload::State::READY; }))
      << to_string(heroes->preload()->state());
  // Kept only to compare addresses after entry: a world built anew would differ even if it looked
  // the same.
  const engine::Node* ahead = heroes->preload()->scene();
  tap(heroes->play_button());
  const bool in = frames_until(
      [&] {
        LoadingScreen* loading = LoadingScreen::find(screen->tree());
        // The world can be current while the loading screen still covers it, so both are checked;
        // no loading screen at all counts as gone.
        return world() && (!loading || !loading->is_visible());
      },
      60);
  ASSERT_TRUE(in) << "the world did not open: " << scene_path();
  EXPECT_EQ(screen->tree().current_scene(), ahead) << "the world made ahead was entered";
  EXPECT_EQ(screen->tree().current_scene_path(), EntryPresenter::WORLD);
  auto* auth = engine::services::get<AuthManager>();
  ASSERT_NE(auth, nullptr);
  const engine::Dict& chosen = auth->get_current_character();
  ASSERT_TRUE(engine::has(chosen, "x"));
  const auto* hero = dynamic_cast<engine::Node2D*>(world()->get_node_or_null("Player"));
  ASSERT_NE(hero, nullptr);
  // The position is compared exactly, so the stored coordinates are narrowed to float, as Vector2
  // takes them.
  EXPECT_EQ(hero->get_position(), engine::Vector2(float(engine::get_float(chosen, "x")), float(engine::get_float(chosen, "y"))))
      << "seated where the chosen hero stands, though made before the choice";
  settle(30);
  auto* session = engine::services::get<GameSession>();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->player_name, "Brisa");
  EXPECT_EQ(session->selected_sex, "female");
  ASSERT_NE(session->selected_race, nullptr);
  EXPECT_EQ(session->selected_race->race_name, "Elf");
  EXPECT_EQ(game->selected, 2) << "the new hero entered";
  const engine::Image inside = screen->shot("mobile_heroes_run_world");
  // 844 * 390 is 329160 pixels, so more than 82290 of them, a quarter, must differ from the hero
  // list's picture.
  EXPECT_GT(engine::test::differ_outside(listed, inside, {}), 844 * 390 / 4) << "the world replaced the list";
}

}  // namespace
}  // namespace client::test
