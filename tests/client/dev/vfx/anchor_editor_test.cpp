// The anchor editor: the base-anchored auras in name order with their start
// values, the drag, wheel and toggle rules, wrapping, the information line,
// and a save that writes every aura (or {} with none) and keeps the edits
// when the file cannot be written; on screen a drag, wheel steps and S
// leave the file read back here.
#include <gtest/gtest.h>

#include <SDL.h>

#include "client/dev/register_dev_scenes.h"
#include "client/dev/vfx/anchor_editor.h"
#include "client/debug/dev_json.h"
#include "client/debug/dev_tools.h"
#include "client/lpc/lpc_registry.h"
#include "client/vfx/vfx_db.h"
#include "engine/app/app.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/label.h"
#include "support/placeholder_sheets.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/world_writer.h"

namespace client::dev::test {
namespace {

using namespace anchor;

constexpr const char* SPRITES = R"({
  "aura_b": {"anchor": "base", "path": "assets/vfx/test/ring.png", "cols": 2, "frames": 2, "fh": 96, "squash": 0.5},
  "aura_a": {"anchor": "base", "path": "assets/vfx/test/ring.png", "base_off": -10, "base_x_off": 4,
             "base_scale": 1.5, "zfront": true},
  "aura_c": {"anchor": "base", "path": "assets/vfx/test/ring.png", "cols": 0, "frames": -3, "squash": 0, "fh": 0},
  "spark": {"anchor": "center", "path": "assets/vfx/test/ring.png"},
  "broken": 7})";

std::vector<Aura> fixture_auras() { return aura_list(engine::Dict::parse(SPRITES)); }

TEST(AnchorEditRules, AurasInNameOrderWithTheTablesStartValues) {
  const std::vector<Aura> auras = fixture_auras();
  ASSERT_EQ(auras.size(), 3u);
  struct Case {
    const char* name;
    Values start;
    int cols, frames;
    double squash;
  };
  const Case cases[] = {{"aura_a", {4, -10, 1.5, true}, 1, 1, 1.0},
                        {"aura_b", {0, -48, 1, false}, 2, 2, 0.5},
                        {"aura_c", {0, -32, 1, false}, 1, 1, 1.0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(auras[i].name, cases[i].name);
    EXPECT_EQ(auras[i].start, cases[i].start);
    EXPECT_EQ(auras[i].cols, cases[i].cols) << "0 or less takes the default";
    EXPECT_EQ(auras[i].frames, cases[i].frames);
    EXPECT_DOUBLE_EQ(auras[i].squash, cases[i].squash);
  }
  EXPECT_TRUE(aura_list(engine::Dict::parse("[1, 2]")).empty());
}

TEST(AnchorEditRules, DragWheelToggleAndWrap) {
  Aura squashed{"s", {0, -32, 2, false}, "", 1, 1, 0.5};
  AnchorEdit drag({squashed});
  drag.drag_to({10, 20});
  EXPECT_DOUBLE_EQ(drag.values().dx, 5);
  EXPECT_DOUBLE_EQ(drag.values().dy, 20);

  AnchorEdit e(fixture_auras());
  for (int i = 0; i < 40; ++i) e.wheel(true);
  EXPECT_DOUBLE_EQ(e.values().sc, MAX_SCALE);
  for (int i = 0; i < 60; ++i) e.wheel(false);
  EXPECT_DOUBLE_EQ(e.values().sc, MIN_SCALE);

  AnchorEdit t(fixture_auras());
  EXPECT_EQ(t.info_line(), "aura_a  (1/3)\n dx=4  dy=-10  escala=1.50   = NA FRENTE =");
  t.toggle();
  EXPECT_NE(t.info_line().find("atras"), std::string::npos);
  t.toggle();
  EXPECT_TRUE(t.values().ahead) << "twice returns it to where it started";
  t.prev();
  EXPECT_EQ(t.index(), 2) << "left on the first shows the last";
  EXPECT_EQ(t.info_line(), "aura_c  (3/3)\n dx=0  dy=-32  escala=1.00   atras");
  t.next();
  EXPECT_EQ(t.index(), 0) << "right on the last shows the first";

  AnchorEdit none({});
  none.drag_to({5, 5});
  none.wheel(true);
  none.toggle();
  none.next();
  EXPECT_EQ(none.info_line(), EMPTY);
  EXPECT_EQ(debug::dev_json(none.saved_object(), 1), "{}");
}

TEST(AnchorEditRules, SavingWritesEveryAuraSortedAndKeepsEditsOnFailure) {
  engine::test::ScopedTempDir tmp;
  AnchorEdit e(fixture_auras());
  e.next();  // aura_b
  e.drag_to({7, 3});
  e.wheel(true);
  e.next();
  const engine::Dict saved = e.saved_object();
  const std::string path = tmp.file("data/vfx/anchor_offsets_ingame.json");
  std::string error;
  ASSERT_TRUE(save(saved, path, &error)) << error;
  const std::string text = *engine::files::read_all(path);
  EXPECT_EQ(text.rfind("{\n \"aura_a\": {\n  \"ahead\": true,\n  \"dx\": 4", 0), 0u) << text;
  const engine::Dict back = engine::Dict::parse(text);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_DOUBLE_EQ(back["aura_b"]["dx"].get<double>(), 7.0);
  EXPECT_DOUBLE_EQ(back["aura_b"]["sc"].get<double>(), 1.06) << "unrounded";
  EXPECT_DOUBLE_EQ(back["aura_b"]["dy"].get<double>(), 3 / 0.5) << "dragged at scale 1, then scaled";
  EXPECT_DOUBLE_EQ(back["aura_c"]["dy"].get<double>(), -32) << "never shown: the table's values";
  EXPECT_EQ(saved_line("data/vfx/anchor_offsets_ingame.json", 3), "SALVO data/vfx/anchor_offsets_ingame.json  (3 auras)");
  EXPECT_EQ(printed_line(0), "ANCHOR_EDITOR salvo: 0 auras");

  ASSERT_TRUE(tmp.put("blocked", "a file where the folder should be"));
  EXPECT_FALSE(save(saved, tmp.file("blocked/data/x.json"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(failed_line(error), "falha ao salvar (" + error + ")");
  EXPECT_DOUBLE_EQ(e.saved_object()["aura_b"]["dx"].get<double>(), 7.0) << "the edits stay";
}

class AnchorEditorScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init());
    engine::test::draw_placeholder_human_warrior(tmp);
    ASSERT_TRUE(tmp.put("data/vfx/sprites.json", SPRITES));
    engine::Image ring(64, 64, 0x00000000u);
    ring.fill_rect(8, 8, 48, 48, 0xff00ffffu);
    ASSERT_TRUE(engine::test::WorldWriter(tmp.path()).write_png("assets/vfx/test/ring.png", ring));
    ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
    LPCRegistry::reload();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({1280, 720}, &why)) {
      screen.reset();
      GTEST_SKIP() << why;
    }
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  void wheel(int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(screen->app().window());
    e.wheel.y = steps > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(steps); ++i) {
      SDL_PushEvent(&e);
      screen->frames(1);
    }
  }
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
};

TEST_F(AnchorEditorScreen, DragWheelAndSaveThenTheFileReadsBack) {
  engine::SceneRegistry registry;
  debug::DevTools tools;
  register_dev_scenes(registry, tools);
  auto made = registry.create(ANCHOR_EDITOR_SCENE);
  auto* editor = dynamic_cast<AnchorEditor*>(made.get());
  ASSERT_NE(editor, nullptr);
  editor->save_path = tmp.file("out/data/vfx/anchor_offsets_ingame.json");
  screen->tree().change_scene_to_node(std::move(made));
  screen->frames(2);
  ASSERT_EQ(editor->edit().count(), 3);
  ASSERT_NE(editor->sprite(), nullptr);
  EXPECT_EQ(editor->sprite()->get_z_index(), Z_AHEAD);

  // World (0, 0) is the window's centre under the camera's zoom 2.
  screen->drag({620, 340}, {700, 400});
  EXPECT_NEAR(editor->edit().values().dx, 30 / 1.5, 0.01);
  EXPECT_NEAR(editor->edit().values().dy, 20 / 1.5, 0.01);
  wheel(2);
  EXPECT_NEAR(editor->edit().values().sc, 1.5 * 1.06 * 1.06, 1e-9);
  const engine::Image img = screen->shot("anchor_editor_1280x720");
  EXPECT_TRUE(engine::test::shows_text(img, {0, 0, 600, 60})) << "the information line";
  EXPECT_GT(engine::test::count_colour(img, {640, 360, 200, 150}, 0xff00ffff, 30), 4000)
      << "the aura drawn in front, moved right and down";
  EXPECT_EQ(engine::test::count_colour(img, {0, 0, 560, 720}, 0xff00ffff, 30), 0);

  screen->key(SDLK_RIGHT);
  screen->key(' ');
  screen->frames(1);
  EXPECT_EQ(editor->edit().index(), 1);
  EXPECT_EQ(editor->sprite()->get_z_index(), Z_AHEAD) << "aura_b put in front";
  screen->key('s');
  screen->frames(1);
  EXPECT_EQ(editor->info()->get_text(), saved_line(SAVE_PATH, 3));
  auto text = engine::files::read_all(editor->save_path);
  ASSERT_TRUE(text);
  const engine::Dict back = engine::Dict::parse(*text);
  EXPECT_NEAR(back["aura_a"]["dx"].get<double>(), 20, 0.01);
  EXPECT_NEAR(back["aura_a"]["sc"].get<double>(), 1.5 * 1.06 * 1.06, 1e-9);
  EXPECT_TRUE(back["aura_b"]["ahead"].get<bool>());
  EXPECT_FALSE(back["aura_c"]["ahead"].get<bool>());
}

TEST_F(AnchorEditorScreen, WithoutAurasTheMessageStaysAndSWritesNothingButBraces) {
  ASSERT_TRUE(tmp.put("data/vfx/sprites.json", R"({"spark": {"anchor": "center", "path": "x.png"}})"));
  auto made = std::make_unique<AnchorEditor>();
  AnchorEditor* editor = made.get();
  editor->save_path = tmp.file("empty/anchor_offsets_ingame.json");
  screen->tree().change_scene_to_node(std::move(made));
  screen->frames(2);
  EXPECT_EQ(editor->info()->get_text(), EMPTY);
  screen->drag({600, 300}, {700, 400});
  screen->key(SDLK_RIGHT);
  screen->key('s');
  screen->frames(1);
  EXPECT_EQ(editor->info()->get_text(), saved_line(SAVE_PATH, 0));
  EXPECT_EQ(engine::files::read_all(editor->save_path).value_or(""), "{}");
}

}  // namespace
}  // namespace client::dev::test
