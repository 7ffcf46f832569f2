// The anchor editor on screen: a drag, wheel steps and S leave the file
// read back here; with no aura, S writes {}.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "anchor_editor_sprites.h"
#include "client/dev/register_dev_scenes.h"
#include "client/dev/vfx/anchor_editor.h"
#include "client/debug/dev_tools.h"
#include "client/lpc/lpc_registry.h"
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

// Everything the editor reads is written to the temporary folder before that folder is mounted,
// and the LPC registry is reloaded after the mount so that it sees the placeholder sheets.
class AnchorEditorScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init());
    engine::test::draw_placeholder_human_warrior(tmp);
    ASSERT_TRUE(tmp.put("data/vfx/sprites.json", SPRITES));
    engine::Image ring(64, 64, 0x00000000u);
    // An opaque magenta square of 48 pixels inside a transparent 64-pixel image; the screen test
    // finds the aura by counting this colour.
    ring.fill_rect(8, 8, 48, 48, 0xff00ffffu);
    ASSERT_TRUE(engine::test::WorldWriter(tmp.path()).write_png("assets/vfx/test/ring.png", ring));
    ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
    LPCRegistry::reload();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    // Resetting the screen before the skip matters because TearDown still runs after it and tests
    // the pointer.
    if (!screen->open({1280, 720}, &why)) {
      screen.reset();
      GTEST_SKIP() << why;
    }
  }
  // Nodes go first, while the window and file system still exist. The registry is reloaded after
  // the file system closes, so the placeholder sheets do not carry over into later tests.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  // The sign gives the direction and the size the number of notches. Each notch is a separate
  // event with a frame of its own, queued through SDL for this window.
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
  // Sends the save into the temporary folder. The information line still names SAVE_PATH, as
  // checked below, so the text shown does not follow this override.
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
  // Nothing magenta may remain on the left, so the aura has really moved and was not drawn twice.
  EXPECT_EQ(engine::test::count_colour(img, {0, 0, 560, 720}, 0xff00ffff, 30), 0);

  // Moves on to aura_b, which starts behind, and toggles it. The saved file below must then hold
  // the edits of both auras, plus aura_c, which was not opened.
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
  // Replaces the table before the editor is built. Its one entry is centred, not base-anchored, so
  // the list of auras comes out empty.
  ASSERT_TRUE(tmp.put("data/vfx/sprites.json", R"({"spark": {"anchor": "center", "path": "x.png"}})"));
  auto made = std::make_unique<AnchorEditor>();
  AnchorEditor* editor = made.get();
  editor->save_path = tmp.file("empty/anchor_offsets_ingame.json");
  screen->tree().change_scene_to_node(std::move(made));
  screen->frames(2);
  EXPECT_EQ(editor->info()->get_text(), EMPTY);
  // With nothing to edit, the drag and the arrow key must be harmless, and S must still write a
  // file.
  screen->drag({600, 300}, {700, 400});
  screen->key(SDLK_RIGHT);
  screen->key('s');
  screen->frames(1);
  EXPECT_EQ(editor->info()->get_text(), saved_line(SAVE_PATH, 0));
  EXPECT_EQ(engine::files::read_all(editor->save_path).value_or(""), "{}");
}

}  // namespace
}  // namespace client::dev::test
