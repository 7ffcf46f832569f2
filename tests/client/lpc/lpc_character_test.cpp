/*
 * Drives LPCCharacter without a window, using blank or one-pixel-marked sheets, and checks what
 * its clock, layers and texture cache do. Most tests add layers, request an animation with play,
 * advance time by hand with step, then read the current frame, the signals sent or the region,
 * offset and position of a layer. The tool tests also need sheet files on disk, as play_tool looks
 * its layers up there. Sheet textures are shared by all characters through static calls, so those
 * tests count bytes and textures made across several short-lived figures.
 */
#include "client/lpc/lpc_character.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/lpc/lpc_fixture.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/frame_key.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;

// A sheet of an animation's full size for the given frame size.
SheetImage sheet(std::string_view anim, int frame = 64) {
  // An animation without a definition gets one column and four rows, so the helper still returns a
  // usable sheet.
  const AnimDef* d = LPCCharacter::anim_def(anim);
  const int cols = d ? d->columns : 1, rows = d ? d->rows : 4;
  engine::Image img = engine::Image::made(cols * frame, rows * frame, 0xffffffff);
  return std::make_shared<const engine::Image>(std::move(img));
}

// Names left out of the list matter as much as those in it: a layer without a sheet for the
// current animation falls back to its walk sheet, or is hidden when its set is empty.
ImageSet sheet_set(std::initializer_list<std::string_view> anims, int frame = 64) {
  ImageSet set;
  for (auto a : anims) set.set(std::string(a), sheet(a, frame));
  return set;
}

// Records the node's signals in order.
struct Events {
  std::vector<std::string> seen;
  // The handlers capture this, so the recorder must stay at one address for as long as the
  // character can send signals.
  explicit Events(LPCCharacter& c) {
    c.animation_changed.connect([this](const std::string& a, const std::string& d) { seen.push_back("changed " + a + " " + d); });
    c.frame_changed.connect(
        [this](const std::string& a, const std::string&, int f) { seen.push_back("frame " + a + " " + std::to_string(f)); });
    c.attack_hit.connect([this](const std::string& a) { seen.push_back("hit " + a); });
    c.animation_finished.connect([this](const std::string& a) { seen.push_back("finished " + a); });
  }
  // Hands over the list and leaves it empty, so each check sees only what happened since the
  // previous take.
  std::vector<std::string> take() { return std::exchange(seen, {}); }
};

using Strings = std::vector<std::string>;

TEST(LPCCharacterClock, PlayRequestsAndSteps) {
  LPCCharacter c;
  c.add_layer("body", sheet_set({"walk", "idle", "slash", "hurt"}));
  Events ev(c);
  EXPECT_EQ(c.current_anim(), "idle");
  EXPECT_EQ(c.current_dir(), "down");

  // Starting at frame 1 sends only the changed signal; no frame signal is sent for the frame that
  // play itself picks.
  c.play("walk");  // from idle: the first step shows at once
  EXPECT_EQ(c.current_frame(), 1);
  EXPECT_EQ(ev.take(), (Strings{"changed walk down"}));
  c.step(0.125);
  EXPECT_EQ(c.current_frame(), 2);
  c.play("walk", "left");  // turning keeps the frame and clock
  EXPECT_EQ(c.current_frame(), 2);
  EXPECT_EQ(ev.take(), (Strings{"frame walk 2", "changed walk left"}));
  c.play("walk", "left");  // the same request while playing: nothing
  EXPECT_TRUE(ev.take().empty());
  // The numbers fit nine frames at eight a second: 9 / 8 = 1.125 s, so frame 2 comes round again.
  c.step(1.125);  // a whole cycle wraps back to the same frame
  EXPECT_EQ(c.current_frame(), 2);

  c.play("slash");
  EXPECT_EQ(c.current_frame(), 0);
  c.play("walk");  // from slash: frame 0
  EXPECT_EQ(c.current_frame(), 0);
  ev.take();

  c.play("slash");
  // Slash runs at ten frames a second. Five steps reach frame 5, and the sixth ends the last
  // frame's own 0.1 s and sends finished. The hit follows the signal for frame 3. No direction was
  // given, so the earlier left is kept.
  for (int i = 0; i < 6; ++i) c.step(0.1);
  EXPECT_EQ(ev.take(), (Strings{"changed slash left", "frame slash 1", "frame slash 2", "frame slash 3", "hit slash",
                                "frame slash 4", "frame slash 5", "finished slash"}));
  EXPECT_FALSE(c.playing());
  EXPECT_EQ(c.current_frame(), 5);  // the last frame stays
  c.play("slash");  // a finished one-shot restarts
  EXPECT_TRUE(c.playing());
  EXPECT_EQ(c.current_frame(), 0);
  c.step(0.2);
  ev.take();
  // The clock stands at 0.5 s of 0.6 s here, so finished is not due yet. Frame signals are sent
  // for the frame landed on, not for those passed over.
  c.step(0.3);  // from the start of frame 2 straight to 5: the hit is skipped
  EXPECT_EQ(c.current_frame(), 5);
  EXPECT_EQ(ev.take(), (Strings{"frame slash 5"}));

  engine::LogCapture logs;
  // A refused request logs its name and leaves the current animation as it was.
  c.play("dance");
  EXPECT_TRUE(logs.contains("LPCCharacter: unknown animation 'dance'"));
  EXPECT_EQ(c.current_anim(), "slash");
}

// A square of villagers each breathing on its own clock would ask for a
// frame at every loop: a loop's next frame waits for the animation pace,
// while a swing or a flinch shows the frame it lands on.
TEST(LPCCharacterClock, ALoopsNextFrameIsPacedAOneOffsIsDrawnAtOnce) {
  const struct {
    const char* anim;
    bool paced;
  } rows[] = {{"idle", true}, {"walk", true}, {"slash", false}, {"hurt", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.anim);
    engine::SceneTree tree;
    auto* c = tree.get_root()->add_child<LPCCharacter>();
    c->add_layer("body", sheet_set({"walk", "idle", "slash", "hurt"}));
    c->play(row.anim);
    const engine::Vector2i size(320, 180);
    engine::CanvasGatherer gatherer;
    engine::CanvasFrame frame;
    engine::FrameKey key;
    // The first gather and compare only set the baseline. Clearing its damage means that what is
    // found after the step comes from the step alone.
    gatherer.gather(tree.get_root(), frame);
    key.changed(frame, size);
    key.clear_damage();
    const int was = c->current_frame();
    // Just over one frame's time, with 0.01 s to spare for rounding: slash gets 0.11 s and moves
    // from frame 0 to 1. Without a new frame the pacing check would say nothing, hence the assert
    // that follows.
    c->step(1.0 / LPCCharacter::anim_def(row.anim)->rate + 0.01);
    ASSERT_NE(c->current_frame(), was);
    gatherer.gather(tree.get_root(), frame);
    EXPECT_TRUE(key.changed(frame, size));
    EXPECT_FALSE(key.damage().empty());
    EXPECT_EQ(key.paced(), row.paced);
  }
}

TEST(LPCCharacterFrames, SheetHeightsGiveFrameSizesAndOversizeOffsets) {
  struct Case {
    int frame;
    int size;
    float offset;
  };
  // Oversize frames stay centred on the 64-pixel cell, so the offset is (64 - size) / 2: 128 gives
  // -32 and 192 gives -64. Facing right reads row 3, which is why the region's y is three frame
  // sizes down.
  for (const Case k : {Case{64, 64, 0}, Case{128, 128, -32}, Case{192, 192, -64}}) {
    SCOPED_TRACE(k.frame);
    LPCCharacter c;
    LPCLayer* w = c.add_layer("weapon", sheet_set({"walk", "slash"}, k.frame), 140);
    EXPECT_EQ(w->frame_size("walk"), k.size);
    c.play("slash", "right");
    EXPECT_EQ(w->get_region_rect(), Rect2(0, 3 * k.size, k.size, k.size));
    EXPECT_EQ(w->get_offset(), Vector2(k.offset, k.offset));
  }
  // The height is divided by the rows and rounded up to 64, 128 or 192, with 192 as the ceiling:
  // 300 / 4 = 75 becomes 128, though 64 is nearer, and 1000 / 4 = 250 stays at 192.
  EXPECT_EQ(LPCCharacter::frame_size_for(256, 4), 64);
  EXPECT_EQ(LPCCharacter::frame_size_for(300, 4), 128);
  EXPECT_EQ(LPCCharacter::frame_size_for(1000, 4), 192);
  EXPECT_EQ(LPCCharacter::frame_size_for(64, 1), 64);
}

TEST(LPCCharacterFrames, LayerRectanglesAndPositionsByLayerAttributes) {
  struct Case {
    const char* what;
    std::function<void(LPCLayer&, LPCCharacter&)> setup;
    std::string anim, dir;
    double advance;  // seconds after the play request
    Rect2 rect;
    Vector2 offset, position;
    float scale;
  };
  // Columns follow the frame and rows the facing: up 0, left 1, down 2, right 3. A plain walk
  // starts at frame 1 and gains two in 0.3 s, giving column 3. A frame shift of 0.5 on slash's six
  // frames adds three, so frame 1 reads column 4. Scaling moves the position to hold its pivot
  // still: 32 * (1 - 1.2) = -6.4. The two-handed lunge moves the position, not the offset, and
  // goes against the facing at frame 0 and along it at frame 3.
  const Case cases[] = {
      {"plain walk", [](LPCLayer&, LPCCharacter&) {}, "walk", "down", 0.3, {3 * 64, 128, 64, 64}, {}, {}, 1},
      {"hurt is always row 0", [](LPCLayer&, LPCCharacter&) {}, "hurt", "down", 0.1, {64, 0, 64, 64}, {}, {}, 1},
      {"walk sheet only: column 0 in the facing",
       [](LPCLayer& l, LPCCharacter&) { l.set_textures(sheet_set({"walk"})); }, "spellcast", "left", 0.3,
       {0, 64, 64, 64}, {}, {}, 1},
      {"idle column and shift while idle sideways",
       [](LPCLayer& l, LPCCharacter&) {
         // With the idle sheet taken away, the layer draws idle from its walk sheet, at
         // idle_column instead of column 0.
         l.set_textures(sheet_set({"walk"}));
         l.idle_column = 4;
         // Facing right uses the second entry, hence the expected offset of (-13, 2).
         l.idle_shift = {Vector2(13, 2), Vector2(-13, 2)};
       },
       "idle", "right", 0, {4 * 64, 3 * 64, 64, 64}, {-13, 2}, {}, 1},
      {"frame shift half ahead", [](LPCLayer& l, LPCCharacter&) { l.frame_shift = 0.5; }, "slash", "up", 0.1,
       {4 * 64, 0, 64, 64}, {}, {}, 1},
      {"hold-side nudge facing left",
       [](LPCLayer& l, LPCCharacter&) { l.hold_side_anims = {"slash", "thrust"}; }, "slash", "left", 0,
       {0, 64, 64, 64}, {5, 3}, {}, 1},
      {"hold-side nudge facing right",
       [](LPCLayer& l, LPCCharacter&) { l.hold_side_anims = {"thrust"}; }, "thrust", "right", 0, {0, 192, 64, 64},
       {-5, 3}, {}, 1},
      {"thrust boost at frame 4", [](LPCLayer& l, LPCCharacter&) { l.thrust_boost = 22; }, "thrust", "left", 0.4,
       {4 * 64, 64, 64, 64}, {-22 * 0.7f, 0}, {}, 1},
      {"visual scale about (32, 48)", [](LPCLayer& l, LPCCharacter&) { l.visual_scale = 1.2f; }, "walk", "down", 0,
       {64, 128, 64, 64}, {}, {32 * -0.2f, 48 * -0.2f}, 1.2f},
      {"head scale about (32, 40)", [](LPCLayer& l, LPCCharacter&) { l.head_scale = 0.93f; }, "walk", "down", 0,
       {64, 128, 64, 64}, {}, {32 * 0.07f, 40 * 0.07f}, 0.93f},
      {"two-handed lunge draws back", [](LPCLayer&, LPCCharacter& c) { c.two_handed = true; }, "slash", "right", 0,
       {0, 192, 64, 64}, {}, {-2, 1}, 1},
      {"two-handed lunge steps in", [](LPCLayer&, LPCCharacter& c) { c.two_handed = true; }, "slash", "up", 0.3,
       {3 * 64, 0, 64, 64}, {}, {0, -3}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LPCCharacter c;
    LPCLayer* l = c.add_layer("body", sheet_set({"walk", "idle", "slash", "thrust", "spellcast", "hurt"}));
    // Runs before play because the attributes are plain fields, and it is play or step that lays
    // the layer out with them.
    k.setup(*l, c);
    c.play(k.anim, k.dir);
    // Cases with no advance check the layout that play makes by itself, before any step.
    if (k.advance > 0) c.step(k.advance);
    EXPECT_TRUE(l->is_visible());
    EXPECT_EQ(l->get_region_rect(), k.rect);
    EXPECT_NEAR(l->get_offset().x, k.offset.x, 1e-4);
    EXPECT_NEAR(l->get_offset().y, k.offset.y, 1e-4);
    EXPECT_NEAR(l->get_position().x, k.position.x, 1e-4);
    EXPECT_NEAR(l->get_position().y, k.position.y, 1e-4);
    EXPECT_FLOAT_EQ(l->get_scale().x, k.scale);
  }
}

TEST(LPCCharacterFrames, HidingRulesAndLayerOrder) {
  LPCCharacter c;
  LPCLayer* behind = c.add_layer("weapon_behind", sheet_set({"walk", "idle"}), 9);
  LPCLayer* body = c.add_layer("body", sheet_set({"walk"}), 10);
  LPCLayer* hair = c.add_layer("hair", sheet_set({"walk"}), 10);
  LPCLayer* empty = c.add_layer("cape", ImageSet{}, 5);
  // This layer has an idle sheet, so only the flag can hide it when idle faces left; facing down
  // it shows again.
  behind->hide_on_idle_side = true;
  EXPECT_EQ(c.layers(), (std::vector<LPCLayer*>{empty, behind, body, hair}));  // equal z keep their order
  c.play("idle", "left");
  EXPECT_FALSE(behind->is_visible());
  EXPECT_FALSE(empty->is_visible());
  // The body has only a walk sheet and still shows while idle, unlike the cape, whose set is
  // empty.
  EXPECT_TRUE(body->is_visible());
  c.play("idle", "down");
  EXPECT_TRUE(behind->is_visible());
  c.remove_layer("hair");
  EXPECT_EQ(c.get_layer("hair"), nullptr);
  EXPECT_EQ(c.layers().size(), 3u);
  c.clear_layers();
  EXPECT_TRUE(c.layers().empty());
}

class LPCCharacterTools : public LpcFixture {
 protected:
  // An assert in a helper returns from the helper only; the test that called it goes on, marked as
  // failed.
  void tool_sheet(const std::string& path, std::string_view anim) {
    ASSERT_TRUE(sheet(anim)->save_png(tmp.file(path))) << path;
  }
};

TEST_F(LPCCharacterTools, AToolAnimationLocksPlayUntilItEnds) {
  // Putting a file there creates the folder that the two sheets are then saved into.
  ASSERT_TRUE(tmp.put("assets/lpc/weapon/tool/pickaxe/.keep", ""));
  tool_sheet("assets/lpc/weapon/tool/pickaxe/bg.png", "tool_axe");
  tool_sheet("assets/lpc/weapon/tool/pickaxe/fg.png", "tool_axe");
  LPCCharacter c;
  LPCLayer* body = c.add_layer("body", sheet_set({"walk", "slash"}));
  LPCLayer* weapon = c.add_layer("weapon", sheet_set({"walk", "slash"}), 140);
  // The kind "ore" selects the pickaxe sheets and the tool_axe animation. The bg and fg sheets
  // become two extra layers that live only as long as the animation, and the ordinary weapon is
  // hidden meanwhile.
  c.play_tool("ore", "left");
  ASSERT_NE(c.get_layer("tool_bg"), nullptr);
  ASSERT_NE(c.get_layer("tool_fg"), nullptr);
  EXPECT_EQ(c.current_anim(), "tool_axe");
  EXPECT_FALSE(weapon->is_visible());
  // The body draws its slash sheet through the frame map.
  EXPECT_EQ(body->get_region_rect(), Rect2(5 * 64, 64, 64, 64));
  // The body has no tool_axe sheet, so tool frames are mapped to slash columns: frame 0 reads
  // column 5 and frame 3 column 4, both in the left-facing row.
  c.step(0.25);  // frame 3
  EXPECT_EQ(body->get_region_rect(), Rect2(4 * 64, 64, 64, 64));
  // While the tool animation holds the lock, play is ignored outright; the walk is not queued, as
  // the return to idle below shows.
  c.play("walk", "down");
  EXPECT_EQ(c.current_anim(), "tool_axe");
  c.play_tool("ore", "left");  // a second tool play: still one clean-up
  // Running past the end releases the lock, removes both tool layers and returns to idle in the
  // tool's direction.
  c.step(1.0);
  EXPECT_FALSE(c.tool_locked());
  EXPECT_EQ(c.current_anim(), "idle");
  EXPECT_EQ(c.current_dir(), "left");
  EXPECT_EQ(c.get_layer("tool_bg"), nullptr);
  EXPECT_EQ(c.get_layer("tool_fg"), nullptr);
  c.play("walk");
  EXPECT_EQ(c.current_anim(), "walk");

  c.play_tool("gems");  // unknown kind: nothing
  EXPECT_EQ(c.current_anim(), "walk");
  // Missing sheets do not stop the animation, so a tool layer may be null even while a tool
  // animation is current.
  c.play_tool("fish");  // no rod sheets: the animation still runs, no layers
  EXPECT_EQ(c.current_anim(), "tool_rod");
  EXPECT_EQ(c.get_layer("tool_fg"), nullptr);
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

// The figures' sheet textures: kept while shown and, under the budget, after
// (a second walk past the same figures makes none); past it, only those no
// layer shows go, the least recently drawn first, and come back as they were.
class LPCSheetTextures : public LpcFixture {
 protected:
  // A figure of one walking layer showing `image`.
  static std::unique_ptr<LPCCharacter> figure(const SheetImage& image) {
    // The figure owns its layer, but the texture can outlive it in the shared cache, which is what
    // these tests measure.
    auto c = std::make_unique<LPCCharacter>();
    ImageSet set;
    set.set("walk", image);
    c->add_layer("body", std::move(set));
    c->play("walk");
    return c;
  }
  static SheetImage painted_sheet(uint32_t rgba) {
    // The image behind a sheet is const and shared, so it is copied before the pixel is changed.
    // Each call returns a separate image with its own colour at (5, 5).
    SheetImage s = sheet("walk");
    engine::Image img = *s;
    img.set_pixel(5, 5, rgba);
    return std::make_shared<const engine::Image>(std::move(img));
  }
};

TEST_F(LPCSheetTextures, KeptUnderTheBudgetAndOnlyWhatNothingShowsGoesPastIt) {
  const SheetImage a = painted_sheet(0xff0000ffu), b = painted_sheet(0x00ff00ffu), c = painted_sheet(0x0000ffffu);
  const size_t one = size_t(a->width()) * size_t(a->height()) * 4;
  // The counter is static and keeps running, so only differences from this start value mean
  // anything.
  const uint64_t made0 = LPCCharacter::sheet_textures_made();
  auto shown = figure(a);
  {
    // Met and left behind, twice over the same ground.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      // Both figures are gone at the end of each pass. The count of three is a, b and c, made once
      // each.
      auto fb = figure(b), fc = figure(c);
      EXPECT_EQ(LPCCharacter::sheet_textures_made() - made0, 3u) << "the second pass makes nothing new";
    }
  }
  EXPECT_EQ(LPCCharacter::sheet_texture_bytes(), 3 * one);

  // b was drawn after c: past a budget of two sheets, c goes first.
  LPCLayer* body = shown->get_layer("body");
  ASSERT_TRUE(body);
  // Held to compare identity later: the same pointer proves that the texture was kept, not made
  // again with equal pixels.
  const std::shared_ptr<engine::Texture> shown_tex = body->get_texture();
  // These figures last for one statement, so b and c are unshown again when the budget drops. The
  // order of the two marks decides which goes first.
  figure(c)->get_layer("body")->get_texture()->mark_drawn();
  figure(b)->get_layer("body")->get_texture()->mark_drawn();
  LPCCharacter::set_sheet_texture_budget(2 * one);
  // Lowering the budget trims at once, without waiting for another figure to be made.
  EXPECT_EQ(LPCCharacter::sheet_texture_bytes(), 2 * one);
  { auto fb = figure(b); }
  EXPECT_EQ(LPCCharacter::sheet_textures_made() - made0, 3u) << "b was kept";

  // A budget nothing can meet: all but the shown sheet go, said once.
  LPCCharacter::set_sheet_texture_budget(0);
  // Only a is left, one sheet over a budget of zero: the budget limits what is kept in reserve,
  // not what is on show.
  EXPECT_EQ(LPCCharacter::sheet_texture_bytes(), one);
  EXPECT_EQ(body->get_texture(), shown_tex) << "the shown figure's texture is never let go";
  EXPECT_EQ(logs.count("[TextureBudget] figure sheets"), 1u) << logs.joined();
  shown->play("walk");
  EXPECT_EQ(body->get_texture(), shown_tex);

  // Met again, a let-go sheet comes back with the same pixels.
  auto again = figure(c);
  // The fourth texture is c, let go when the budget fell to two sheets. It is made even though the
  // budget is zero, because a figure needs it.
  EXPECT_EQ(LPCCharacter::sheet_textures_made() - made0, 4u);
  const engine::Image* px = again->get_layer("body")->get_texture()->image();
  ASSERT_TRUE(px);
  // Equal sizes are asserted first so that memcmp stays inside both buffers.
  ASSERT_EQ(px->byte_size(), c->byte_size());
  EXPECT_EQ(0, std::memcmp(px->data(), c->data(), c->byte_size()));
  EXPECT_EQ(logs.count("[TextureBudget] figure sheets"), 1u) << "still one line while it cannot fit";
}

TEST_F(LPCSheetTextures, LettingGoOfWhatAScreenLeftKeepsWhatIsShown) {
  const SheetImage a = painted_sheet(0xff0000ffu);
  const size_t one = size_t(a->width()) * size_t(a->height()) * 4;
  auto shown = figure(a);
  const std::shared_ptr<engine::Texture> shown_tex = shown->get_layer("body")->get_texture();
  // A weak pointer sees whether the pixels still exist without keeping them alive itself.
  std::weak_ptr<const engine::Image> left;
  {
    SheetImage b = painted_sheet(0x00ff00ffu);
    left = b;
    // Both the figure and the local b end with this block, so from then on only the cache can be
    // holding the image.
    auto gone = figure(b);
  }
  ASSERT_FALSE(left.expired()) << "under the budget the left figure's sheet stays";
  EXPECT_EQ(LPCCharacter::sheet_texture_bytes(), 2 * one);

  // The return value is the number of bytes let go: one sheet here, and zero on the second call,
  // when only the shown sheet remains.
  EXPECT_EQ(LPCCharacter::release_unshown_sheets(), one);
  EXPECT_TRUE(left.expired()) << "its texture and pixels went";
  EXPECT_EQ(LPCCharacter::sheet_texture_bytes(), one);
  EXPECT_EQ(shown->get_layer("body")->get_texture(), shown_tex) << "a shown sheet never goes";
  EXPECT_EQ(LPCCharacter::release_unshown_sheets(), 0u);
}

}  // namespace
}  // namespace client::test
