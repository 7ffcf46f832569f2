// What the figures' sheets hold in memory: a sheet or texture some figure
// uses stays, those none uses are let go by a budget or after a while
// unshown, least recently used first, and come back when asked for.
#include <gtest/gtest.h>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_fixture.h"
#include "client/lpc/lpc_images.h"
#include "client/lpc/lpc_palette.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "support/placeholder_sheets.h"

namespace client::test {
namespace {

SheetImage sheet(int side) { return std::make_shared<const engine::Image>(side, side, 0x808080ffu); }

TEST(SheetStore, UnheldSheetsKeepToTheBudgetLeastRecentlyUsedFirstAndHeldOnesStay) {
  // Three 32x32 sheets (4 KiB each) in a budget of two.
  SheetStore store(2 * 32 * 32 * 4);
  std::weak_ptr<const engine::Image> a, b, c;
  {
    SheetImage sa = sheet(32), sb = sheet(32), sc = sheet(32);
    a = sa, b = sb, c = sc;
    store.put("a", sa);
    store.put("b", sb);
    EXPECT_EQ(store.get("a"), sa) << "a used again: b is now the oldest";
    store.put("c", sc);
  }
  EXPECT_EQ(store.kept_bytes(), 2u * 32 * 32 * 4);
  EXPECT_TRUE(b.expired()) << "the least recently used went";
  EXPECT_NE(store.get("a"), nullptr);
  EXPECT_NE(store.get("c"), nullptr);
  EXPECT_EQ(store.get("b"), nullptr) << "gone: the caller makes it again";

  // One a figure holds is found past the budget, however many come after.
  SheetImage held = sheet(32);
  store.put("held", held);
  for (const char* k : {"d", "e", "f"}) store.put(k, sheet(32));
  EXPECT_EQ(store.get("held"), held);
  EXPECT_LE(store.kept_bytes(), 2u * 32 * 32 * 4);

  // A key that gave nothing is remembered as such.
  store.put("broken", nullptr);
  bool missing = false;
  EXPECT_EQ(store.get("broken", &missing), nullptr);
  EXPECT_TRUE(missing);
  EXPECT_EQ(store.get("never", &missing), nullptr);
  EXPECT_FALSE(missing);
}

class SheetMemory : public LpcFixture {
 protected:
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride guard{clock};
};

TEST_F(SheetMemory, ASheetNoFigureHoldsIsReadAgainWhenAskedForOnceTheBudgetLetItGo) {
  engine::test::draw_placeholder_human_warrior(tmp);
  const std::string path = std::string(LPC_ROOT) + "races/human/body/walk.png";
  std::weak_ptr<const engine::Image> first;
  uint32_t pixel = 0;
  {
    SheetImage s = load_sheet(path);
    ASSERT_TRUE(s);
    first = s;
    pixel = s->get_pixel(32, 2 * 64 + 40);
    EXPECT_EQ(load_sheet(path), s) << "held: the same sheet";
  }
  // Other sheets, none held, push it out of the budget.
  const size_t each = size_t(first.lock()->width()) * size_t(first.lock()->height()) * 4;
  for (size_t i = 0; i <= SheetStore::BUDGET / each + 1; ++i) {
    const std::string copy = "assets/lpc/copy" + std::to_string(i) + ".png";
    ASSERT_TRUE(tmp.put(copy, engine::vfs::read(path).value_or(std::string())));
    load_sheet(copy);
  }
  EXPECT_TRUE(first.expired());
  SheetImage again = load_sheet(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->get_pixel(32, 2 * 64 + 40), pixel) << "read again, the same pixels";
}

TEST_F(SheetMemory, ARecolouredSheetKeepsItsSourceSoTheNextFigureOfTheLookReadsNothingAgain) {
  engine::test::draw_placeholder_human_warrior(tmp);
  const std::string path = std::string(LPC_ROOT) + "classes/warrior/torso/walk.png";
  std::weak_ptr<const engine::Image> source;
  ImageSet blue;
  {
    ImageSet set{{{"walk", load_sheet(path)}}};
    ASSERT_TRUE(set.get("walk"));
    source = set.get("walk");
    ASSERT_TRUE(LPCPalette::apply_cloth_recolor(set, "blue"));
    ASSERT_NE(set.get("walk").get(), source.lock().get());
    blue = std::move(set);
  }
  // Sheets no figure holds, past the budget.
  const size_t each = size_t(blue.get("walk")->width()) * size_t(blue.get("walk")->height()) * 4;
  auto flood = [&](const char* tag, bool recolour) {
    const std::string bytes = engine::vfs::read(path).value_or(std::string());
    for (size_t i = 0; i <= SheetStore::BUDGET / each + 1; ++i) {
      const std::string copy = std::string("assets/lpc/") + tag + std::to_string(i) + ".png";
      ASSERT_TRUE(tmp.put(copy, bytes));
      ImageSet other{{{"walk", load_sheet(copy)}}};
      if (recolour) LPCPalette::apply_cloth_recolor(other, "blue");
    }
  };
  flood("a", false);
  EXPECT_FALSE(source.expired()) << "the recoloured sheet in use holds its source";
  EXPECT_EQ(load_sheet(path), source.lock()) << "found, not read again";
  // A handle that outlives the made sheet (as the stores keep) holds no source.
  std::weak_ptr<const engine::Image> made = blue.get("walk");
  blue = {};
  flood("b", true);
  EXPECT_TRUE(made.expired());
  EXPECT_TRUE(source.expired()) << "with the look gone and others made since, both go";
}

TEST_F(SheetMemory, ATextureNoLayerShowedForHalfAMinuteIsLetGoAndMadeAgainWhenShown) {
  engine::test::draw_placeholder_human_warrior(tmp);
  LPCRegistry::reload();
  const auto race = LPCRegistry::get_race("Human");
  const auto klass = LPCRegistry::get_lpc_class("warrior");
  ASSERT_TRUE(race && klass);
  engine::SceneTree tree;
  auto* c = tree.get_root()->add_child<LPCCharacter>();
  LPCBuilder::build(*c, *race, *klass);
  LPCLayer* body = c->get_layer("body");
  ASSERT_NE(body, nullptr);
  c->play("walk", "down");
  std::weak_ptr<engine::Texture> walk = body->get_texture();
  std::shared_ptr<engine::Texture> held_elsewhere;  // a mirror of the figure, say
  c->play("idle", "down");
  std::weak_ptr<engine::Texture> idle = body->get_texture();
  ASSERT_NE(walk.lock(), idle.lock());
  c->play("slash", "down");
  held_elsewhere = body->get_texture();
  c->play("idle", "left");  // shown: idle stays, walk and slash are not

  struct Step {
    uint64_t after_ms;
    bool walk_kept;
  } steps[] = {{20'000, true}, {15'000, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after_ms);
    clock.advance_msec(s.after_ms);
    c->play("idle", c->current_dir() == "left" ? "right" : "left");  // a frame shown: the sweep may run
    EXPECT_EQ(!walk.expired(), s.walk_kept);
    EXPECT_EQ(body->get_texture(), idle.lock()) << "the shown one stays";
  }
  // Held by someone else, the slash texture was kept as it was.
  c->play("slash", "down");
  EXPECT_EQ(body->get_texture(), held_elsewhere);
  // Shown again, walk has a texture of the same sheet.
  c->play("walk", "down");
  ASSERT_TRUE(body->get_texture());
  EXPECT_EQ(body->get_texture()->image(), body->textures().get("walk").get());
}

}  // namespace
}  // namespace client::test
