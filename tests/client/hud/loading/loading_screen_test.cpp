#include "client/hud/loading/loading_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "client/session/auth_fixture.h"
#include "client/faces/hero_face.h"
#include "client/faces/outdoor_npcs_view.h"
#include "client/faces/player_spawn_queue.h"
#include "client/faces/world_loader_view.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/input/input_router.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/io/vfs.h"
#include "engine/ui/texture_rect.h"
#include "engine/render/texture_cache.h"
#include "support/scoped_temp_dir.h"
#include "client/hud/loading/loading_env_standin.h"

namespace client::test {
namespace {

// Stand-ins for the world's hero, loader, NPC manager and spawn queue.
struct StandinLoader : engine::Node, WorldLoaderView {
  double progress = 0.0;
  bool missing = false;
  std::vector<engine::Vector2> teleports;
  StandinLoader() : engine::Node("WorldLoader") { add_to_group(WorldLoaderView::GROUP); }
  // Installed on entering, as the real loader installs itself.
  void _enter_tree() override {
    engine::Node::_enter_tree();
    engine::services::install<WorldLoaderView>(this);
  }
  double view_progress(engine::Vector2) const override { return progress; }
  bool map_data_missing() const override { return missing; }
  int chunk_expected() const override { return 10; }
  int chunk_missing() const override { return 7; }
  void notify_teleport(engine::Vector2 p) override { teleports.push_back(p); }
};
struct StandinNpcs : engine::Node, OutdoorNpcsView {
  bool settled = false;
  // Separate counters let a test tell the two calls apart: beginning a load pokes the manager,
  // while a retry tells it to expect an answer.
  int expects = 0, pokes = 0;
  StandinNpcs() : engine::Node("OutdoorNpcs") { add_to_group(OutdoorNpcsView::GROUP); }
  bool is_settled() const override { return settled; }
  // Reports 1 of 3 until settled is set, so the count and the flag can't disagree.
  std::pair<int, int> progress() const override { return {settled ? 3 : 1, 3}; }
  void expect_answer() override { ++expects; }
  void poke() override { ++pokes; }
};
struct StandinHero : engine::Node2D, HeroFace {
  // Installed as the world scene installs the real one.
  StandinHero() : engine::Node2D("Player") { engine::services::install<HeroFace>(this); }
  engine::Node2D* hero_node() override { return this; }
};
struct StandinSpawns : engine::Node, PlayerSpawnQueue {
  size_t pending = 0;
  // Installed as the world scene installs the real one.
  StandinSpawns() : engine::Node("RemotePlayerManager") { engine::services::install<PlayerSpawnQueue>(this); }
  size_t pending_count() const override { return pending; }
};

class LoadingScreenTest : public AuthFixture {
 protected:
  // Not owned: the nodes belong to the scene tree, and enter_world fills these in.
  StandinLoader* loader = nullptr;
  StandinNpcs* npcs = nullptr;
  StandinSpawns* spawns = nullptr;

  void SetUp() override {
    AuthFixture::SetUp();
    // Tips are static state shared by all tests, so they are reloaded here and again after the
    // teardown. The enter test relies on this, as it expects one exact tip text.
    LoadingModel::reload_tips();
    // The overlay in place of the fixture's recording seams, as at start-up.
    auth->neighbours.loading_begin = nullptr;
    auth->neighbours.loading_cancel = nullptr;
    // The tree owns the link node, and the service registry is pointed at it. This comes after the
    // fixture's SetUp because it needs the fixture's tree and auth.
    engine::services::install<SessionLoading>(engine::services::add(*tree, std::make_unique<LoadingOverlayLink>()));
  }
  void TearDown() override {
    AuthFixture::TearDown();
    LoadingModel::reload_tips();
  }
  // Builds the whole world before handing it over, so the hero, loader, NPC manager and spawn
  // queue enter the tree together. The raw pointers are taken before the move, and the step at the
  // end lets the scene change happen. The retry test later expects the hero's position, 640 by
  // 480.
  void enter_world() {
    auto world = std::make_unique<engine::Node>("World");
    auto* player = world->add_child(std::make_unique<StandinHero>());
    player->set_position({640, 480});
    loader = world->add_child(std::make_unique<StandinLoader>());
    npcs = world->add_child(std::make_unique<StandinNpcs>());
    spawns = world->add_child(std::make_unique<StandinSpawns>());
    tree->change_scene_to_node(std::move(world));
    step(1.0 / 60.0);
  }
  void frames(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 0.2 s gives 12 steps
    // and 20.2 s gives 1212.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) step(1.0 / 60.0);
  }
  // As frames, with the server answering every second so the link stays up.
  void live_frames(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
      // Frame 0 counts too, so the first pong arrives before the first step; 20.2 s feeds 21 of
      // them.
      if (i % 60 == 0) feed_line(R"({"type":"pong"})");
      step(1.0 / 60.0);
    }
  }
  LoadingScreen* overlay() { return LoadingScreen::find(*tree); }
};

TEST_F(LoadingScreenTest, CreatedOnFirstUseUnderTheRootOnLayer100) {
  // Lifting a veil or cancelling with no overlay present must not create one. Only the begin below
  // does, and it creates the node even though no load starts.
  LoadingScreen::veil(*tree, false);
  LoadingScreen::cancel(*tree);
  EXPECT_EQ(overlay(), nullptr);
  LoadingScreen::begin(*tree, "teleport");  // no world: nothing starts
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->get_parent(), tree->get_root());
  EXPECT_EQ(overlay()->get_layer(), 100);
  EXPECT_FALSE(LoadingScreen::blocking());
  EXPECT_FALSE(overlay()->is_visible());
}

TEST_F(LoadingScreenTest, EnterRoadAgainstStandinWorldReachesFullAndFadesOut) {
  // The session hub begins the load when a hero is chosen.
  engine::services::get<SessionLoading>()->loading_begin("enter");
  LoadingScreen* ls = overlay();
  ASSERT_NE(ls, nullptr);
  EXPECT_TRUE(LoadingScreen::blocking());
  EXPECT_TRUE(ls->is_visible());
  EXPECT_TRUE(ls->cover()->is_visible());
  EXPECT_EQ(ls->title_label()->get_text(), "Entrando em Quintarra");
  EXPECT_EQ(ls->percent_label()->get_text(), "0%");
  EXPECT_EQ(ls->tip_label()->get_text(), "Dica: Pressione B ou C para abrir o inventário.");
  EXPECT_FALSE(ls->button_row()->is_visible());

  // The load runs for a while before the world exists, as the server's answer and the scene change
  // come later than the choice of hero.
  frames(0.2);
  net->character_selected.emit(true, engine::Dict::object());
  enter_world();
  EXPECT_EQ(npcs->expects, 0);  // the NPC manager came after the begin
  loader->progress = 0.5;
  frames(0.5);
  // With the map half loaded the bar must have moved but not be nearly full. The bounds are loose
  // because other stages share the bar.
  EXPECT_GT(ls->bar()->get_value(), 0.2);
  EXPECT_LT(ls->bar()->get_value(), 0.99);
  loader->progress = 1.0;
  net->pos_corrected.emit(1.0, 2.0);
  net->item_defs_complete = true;
  npcs->settled = true;
  // Every other condition is now met, so the two pending spawns are the one thing left that can
  // hold the load through the next second.
  spawns->pending = 2;
  frames(1.0);
  EXPECT_TRUE(LoadingScreen::blocking());  // players still being made
  spawns->pending = 0;
  frames(0.5);
  EXPECT_FALSE(LoadingScreen::blocking());
  EXPECT_DOUBLE_EQ(ls->bar()->get_value(), 1.0);
  // A finished load logs its report once, and the model keeps the same report for reading.
  EXPECT_EQ(logs.count("INTEG_LOADING mode=enter"), 1u);
  EXPECT_EQ(ls->model().last_report().value("mode", ""), "enter");
  // Input is released before the picture is gone: blocking has already ended, and the cover needs
  // this extra time to fade and hide.
  frames(0.3);
  EXPECT_FALSE(ls->cover()->is_visible());
  EXPECT_FALSE(ls->is_visible());
}

TEST_F(LoadingScreenTest, KeysAreSwallowedWhileLoadingButNotUnderTheVeil) {
  enter_world();
  // Sends one key press through the real input router and returns whether something took it. A
  // true result means the overlay swallowed the key, since nothing handles it in the bare world
  // checked first.
  auto key = [this] {
    engine::InputEvent ev;
    ev.type = engine::InputType::Key;
    ev.keycode = 'b';
    ev.pressed = true;
    engine::input_router().dispatch(*tree, ev);
    return ev.handled;
  };
  EXPECT_FALSE(key());
  LoadingScreen::veil(*tree, true);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->veil_view()->is_visible());
  // The veil shows progress but ignores the mouse, while the full cover further down stops it. The
  // key checks follow the same split.
  EXPECT_EQ(overlay()->veil_view()->get_mouse_filter(), engine::MouseFilter::Ignore);
  loader->progress = 0.3;
  frames(0.2);
  EXPECT_DOUBLE_EQ(overlay()->veil_bar()->get_value(), 0.3);
  EXPECT_FALSE(key());
  // A full load takes the veil's place, so the two are not on together.
  LoadingScreen::begin(*tree, "respawn");
  EXPECT_FALSE(overlay()->model().veil_on());
  EXPECT_EQ(overlay()->cover()->get_mouse_filter(), engine::MouseFilter::Stop);
  EXPECT_TRUE(key());
  LoadingScreen::cancel(*tree);
  EXPECT_FALSE(key());
  // A cancelled load leaves no report line in the log; only finished ones are counted there.
  EXPECT_EQ(logs.count("INTEG_LOADING"), 0u);
}

TEST_F(LoadingScreenTest, StuckLoadOffersButtonsAndRetryReachesTheWorld) {
  enter_world();
  // The link has to be up before the retry is pressed, because an offline retry leads to the login
  // scene instead.
  establish();
  LoadingScreen::begin(*tree, "teleport");
  LoadingScreen* ls = overlay();
  EXPECT_EQ(npcs->pokes, 1);
  live_frames(20.2);  // the loader never finishes
  ASSERT_TRUE(ls->button_row()->is_visible());
  EXPECT_TRUE(ls->continue_button()->is_visible());
  EXPECT_EQ(ls->stage_label()->get_text(), "Está demorando mais que o normal...");
  ASSERT_TRUE(net->is_connected_to_server());
  ls->retry_button()->press();
  EXPECT_TRUE(LoadingScreen::blocking());
  EXPECT_FALSE(ls->button_row()->is_visible());
  // A connected retry starts the load's work again: the NPC manager is told to expect an answer,
  // the loader gets the hero's current position as a teleport, and the NPC request goes to the
  // server.
  EXPECT_EQ(npcs->expects, 1);
  ASSERT_EQ(loader->teleports.size(), 1u);
  EXPECT_EQ(loader->teleports[0], (engine::Vector2{640, 480}));
  EXPECT_EQ(last_sent().value("type", ""), "request_outdoor_npcs");
  // The retry also restarts the waiting time, so the buttons went away and need a second full wait
  // to return.
  live_frames(20.2);
  ASSERT_TRUE(ls->button_row()->is_visible());
  ls->continue_button()->press();
  EXPECT_FALSE(LoadingScreen::blocking());
  // Pressing continue ends the load as a finished one. The retry in between did not add a line of
  // its own.
  EXPECT_EQ(logs.count("INTEG_LOADING mode=teleport"), 1u);
}

TEST_F(LoadingScreenTest, MissingMapDataShowsTheErrorAndRetryOffline) {
  enter_world();
  loader->missing = true;
  LoadingScreen::begin(*tree, "teleport");
  LoadingScreen* ls = overlay();
  frames(0.1);
  EXPECT_EQ(ls->stage_label()->get_text(), "Dados do mapa ausentes");
  EXPECT_EQ(ls->percent_label()->get_text(), "ERRO");
  EXPECT_EQ(ls->tip_label()->get_text(),
            "Reinstale o app / atualize a versão do cliente. Chunks esperados: 10 | ausentes: 7");
  EXPECT_TRUE(ls->button_row()->is_visible());
  EXPECT_FALSE(ls->continue_button()->is_visible());
  // Not connected: the retry returns to login (no token) and ends the load.
  ls->retry_button()->press();
  EXPECT_FALSE(LoadingScreen::blocking());
  // The scene change is carried out by the next step, so a frame of zero length runs before the
  // path is read.
  step(0.0);
  EXPECT_EQ(tree->current_scene_path(), AuthManager::LOGIN_SCENE);
}

TEST_F(LoadingScreenTest, NetworkSignalsBeginRejoinAndRespawn) {
  // The overlay must exist before the signals are emitted, as it is the one listening to them.
  LoadingScreen::ensure(*tree);
  net->player_respawned_received.emit(engine::Dict{{"x", 1}});  // no world
  EXPECT_FALSE(LoadingScreen::blocking());
  enter_world();
  net->player_respawned_received.emit(engine::Dict{{"x", 1}});  // offline
  EXPECT_FALSE(LoadingScreen::blocking());
  establish();
  // Connected and in a world, a respawn with an empty payload still starts nothing. It takes all
  // three together: a world, a link and a payload with content.
  net->player_respawned_received.emit(engine::Dict::object());
  EXPECT_FALSE(LoadingScreen::blocking());
  net->player_respawned_received.emit(engine::Dict{{"x", 1}});
  EXPECT_TRUE(LoadingScreen::blocking());
  EXPECT_EQ(overlay()->title_label()->get_text(), "Voltando à estátua");
  // Clears the respawn load so that the next check shows the rejoin starting one by itself. Unlike
  // a respawn, a rejoin begins even with an empty payload.
  LoadingScreen::cancel(*tree);
  net->world_rejoined.emit(engine::Dict::object());
  EXPECT_TRUE(LoadingScreen::blocking());
  EXPECT_EQ(overlay()->title_label()->get_text(), "Reconectando ao mundo");
  // A failed character answer cancels the load.
  net->character_selected.emit(false, engine::Dict::object());
  EXPECT_FALSE(LoadingScreen::blocking());
}

TEST_F(LoadingScreenTest, OnlyWholeLinesStillWaitingKeepTheNetworkFromBeingQuiet) {
  enter_world();
  establish();
  // The map and the NPCs are done from the start, which leaves the network as the one thing that
  // can hold the load.
  loader->progress = 1.0;
  npcs->settled = true;
  const std::string chat = R"({"type":"chat","username":"u","text":"oi"})";

  // Half a line from the server is not traffic the world still waits for.
  fake().inject(chat.substr(0, 10));
  // Moves the ten injected characters into the receive buffer. They have no line end, so they stay
  // there as bytes and never become a pending line.
  net->tick(0.0);
  ASSERT_GT(net->buffered_bytes(), 0u);
  LoadingScreen::begin(*tree, "teleport");
  ASSERT_TRUE(LoadingScreen::blocking());
  frames(1.0);
  EXPECT_FALSE(LoadingScreen::blocking());

  // Whole lines left for later frames hold the load until they are handled.
  auto slow = net->chat_received.connect(
      [&](const std::string&, const std::string&, const std::string&) { clock.advance_usec(10'000); });
  // The first piece completes the half line sent earlier, and 60 more follow, making 61. Each one
  // handled moves the clock by 10 ms, which is too much for the 42 frames of 0.7 s; the following
  // 60 frames clear the rest.
  std::string lines = chat.substr(10) + "\n";
  for (int i = 0; i < 60; ++i) lines += chat + "\n";
  fake().inject(lines);
  net->tick(0.0);
  LoadingScreen::begin(*tree, "teleport");
  frames(0.7);
  EXPECT_TRUE(net->has_pending_lines());
  EXPECT_TRUE(LoadingScreen::blocking());
  frames(1.0);
  EXPECT_FALSE(net->has_pending_lines());
  EXPECT_FALSE(LoadingScreen::blocking());
  // The handler captures by reference, so it is taken off before the test's scope ends.
  slow.disconnect();
}

TEST_F(LoadingScreenTest, GameNameFromGameInfo) {
  LoadingScreen::begin(*tree, "enter");
  EXPECT_FALSE(overlay()->game_name_label()->is_visible());  // no file: hidden
  // The name is picked up when an overlay is built, so the old one is freed and the next begin
  // builds a new one that finds the file.
  overlay()->free();
  ASSERT_TRUE(tmp.put("data/game_info.json", R"({"name": "Quintarra"})"));
  LoadingScreen::begin(*tree, "enter");
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->game_name_label()->is_visible());
  EXPECT_EQ(overlay()->game_name_label()->get_text(), "Quintarra");
  EXPECT_FALSE(LoadingScreen::blocking() && overlay() == nullptr);
}

TEST_F(LoadingScreenTest, CompactLayoutBelow450) {
  LoadingScreenTest::enter_world();
  auto env = std::make_unique<LoadingEnvStandin>();
  env->visible = {800, 400};
  // The screen takes ownership of the environment; this pointer is good only while the screen
  // lives.
  auto* raw = env.get();
  // Placed under the root before any begin, so that begin finds this screen and its short 800 by
  // 400 window instead of making its own.
  auto* ls = tree->get_root()->add_child(std::make_unique<LoadingScreen>(std::move(env)));
  ASSERT_EQ(LoadingScreen::find(*tree), ls);
  LoadingScreen::begin(*tree, "enter");
  EXPECT_TRUE(ls->layout().compact);
  EXPECT_FALSE(ls->title_label()->is_visible());
  EXPECT_EQ(ls->retry_button()->get_custom_minimum_size(), (engine::Vector2{150, 48}));
  raw->visible = {1280, 720};
  ls->model();  // keeps the env alive
  LoadingScreen::cancel(*tree);
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

// Two pictures of their own under the art's paths, so the test knows every byte.
engine::Image art_picture(int w, int h, uint32_t seed) {
  engine::Image img(w, h);
  // The value differs with position: at x = 1, y = 2 the seed is multiplied by 31 + 34 + 1 = 66.
  // The added 1 keeps the first pixel from multiplying by zero, and unsigned overflow simply
  // wraps.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set_pixel(x, y, (seed * uint32_t(x * 31 + y * 17 + 1)) | 0x80u);
  return img;
}

std::vector<uint8_t> bytes_of(const engine::Texture& t) {
  std::vector<uint8_t> out;
  // Copies the pixels out, four bytes each, so the result does not depend on the image staying
  // alive. The 12 by 8 picture gives 384 bytes.
  t.read_once([&](const engine::Image& img) { out.assign(img.data(), img.data() + img.width() * img.height() * 4); });
  return out;
}

}  // namespace

// Hidden, the cover holds no art, and the cache and the driver let it go;
// shown again, it draws the same pixels from the file.
TEST_F(LoadingScreenTest, HiddenCoverLetsItsArtGoAndShowsTheSamePixelsAgain) {
  LoadingScreen::ensure(*tree);  // its theme's kit points the cache at its own reader once: before ours
  engine::test::ScopedTempDir dir;
  // The path is what the cache asks for; the node name serves both to find the rectangle under the
  // cover and to name the PNG file.
  struct Art {
    const char* path;
    const char* node;
    engine::Image picture;
  };
  std::vector<Art> arts = {{LoadingScreen::BACKGROUND_ART, "Art", art_picture(12, 8, 0x9e3779b1u)},
                           {LoadingScreen::CREST_ART, "Crest", art_picture(6, 6, 0x85ebca6bu)}};
  for (Art& a : arts) ASSERT_TRUE(a.picture.save_png(dir.file(std::string(a.node) + ".png")));
  engine::TextureCache& cache = engine::texture_cache();
  // The reader holds references to arts and dir, both local to this test, so it must be replaced
  // before they go out of scope. Paths other than the two pictures count as missing.
  cache.set_file_reader([&](std::string_view p) -> std::optional<std::string> {
    for (const Art& a : arts)
      if (p == a.path) {
        std::ifstream in(dir.file(std::string(a.node) + ".png"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
      }
    return std::nullopt;
  });
  // Building the overlay may already have cached something under these paths; forgetting it forces
  // the next load through the reader above.
  for (const Art& a : arts) cache.forget(a.path);

  // Weak pointers watch the textures without keeping them alive, which a shared pointer held here
  // would do.
  std::vector<std::weak_ptr<engine::Texture>> shown(arts.size());
  // The first round shows the art and lets it go; the later two prove that it can be loaded again
  // after being freed.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("load " + std::to_string(round + 1));
    engine::services::get<SessionLoading>()->loading_begin("enter");
    LoadingScreen* ls = overlay();
    ASSERT_NE(ls, nullptr);
    ASSERT_TRUE(ls->cover()->is_visible());
    for (size_t i = 0; i < arts.size(); ++i) {
      SCOPED_TRACE(arts[i].node);
      auto* rect = dynamic_cast<engine::TextureRect*>(ls->cover()->find_child(arts[i].node, true));
      ASSERT_NE(rect, nullptr);
      ASSERT_NE(rect->get_texture(), nullptr);
      EXPECT_EQ(bytes_of(*rect->get_texture()),
                std::vector<uint8_t>(arts[i].picture.data(),
                                     arts[i].picture.data() + arts[i].picture.width() * arts[i].picture.height() * 4));
      shown[i] = rect->get_texture();
      rect->update_draw_list();  // as a drawn frame gathers it: the list holds the art too
      EXPECT_FALSE(rect->draw_list().empty());
    }
    LoadingScreen::cancel(*tree);
    // The art is released once the cover is hidden, so the fade has to run out first.
    frames(1.0);
    ASSERT_FALSE(ls->cover()->is_visible());
    for (size_t i = 0; i < arts.size(); ++i) {
      SCOPED_TRACE(arts[i].node);
      auto* rect = dynamic_cast<engine::TextureRect*>(ls->cover()->find_child(arts[i].node, true));
      ASSERT_NE(rect, nullptr);
      // The rectangle, its draw list and the cache can each keep the texture alive. They are
      // checked one by one, so a failure names the holder that did not let go before the expiry
      // check fails.
      EXPECT_EQ(rect->get_texture(), nullptr);
      EXPECT_TRUE(rect->draw_list().empty());
      EXPECT_FALSE(cache.has_cached(arts[i].path));
      EXPECT_TRUE(shown[i].expired()) << "the texture, and its driver copy with it, is freed";
    }
  }
  // Puts back a reader that uses the virtual file system and captures nothing, so the shared cache
  // can outlive this test. It answers nullopt while the file system is not initialised.
  cache.set_file_reader([](std::string_view p) -> std::optional<std::string> {
    if (!engine::vfs::is_initialised()) return std::nullopt;
    return engine::vfs::read(p);
  });
}

}  // namespace client::test
