// Drawing keeps what did not change (item vertices, shaped text, whole
// batches). A kept piece that should have been made again shows a stale
// picture: each change here is drawn on a warm tree and compared, pixel for
// pixel, with the same tree built afresh and drawn once. What does not
// change must not be drawn again either.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/text/font_cache.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"
#include "support/offscreen_shot.h"
#include "support/pixel_diff.h"

namespace engine {
namespace {

// Builds a new theme on each call, so two calls with equal arguments still give two distinct
// objects. The line separation is set for RichTextLabel alone and the text colour for Label alone;
// a change of either shows only on those controls.
ThemePtr make_theme(Color panel_bg, Color text, int font_size = 22, int line_separation = 0) {
  auto theme = std::make_shared<Theme>();
  theme->set_default_font(text::font_cache().get("assets/fonts/Inter-Variable.ttf", font_size));
  theme->set_default_font_size(font_size);
  theme->set_constant("line_separation", "RichTextLabel", line_separation);
  auto box = std::make_shared<StyleBoxFlat>();
  box->bg_color = panel_bg;
  box->border_color = Color(0.8f, 0.6f, 0.2f, 1);
  box->set_border_width_all(2);
  box->set_corner_radius_all(6);
  box->set_content_margin_all(10);
  // One box serves both types, so the window and its slots share the same border, corners and
  // margin.
  theme->set_stylebox("panel", "PanelContainer", box);
  theme->set_stylebox("panel", "Panel", box);
  theme->set_color("font_color", "Label", text);
  return theme;
}

// A window of a panel, a title, a button, two slots and a chat line, over
// a backdrop; two themes to swap.
struct Screen {
  // The tree owns the controls and the pointers below only borrow them. A change that frees a node
  // leaves its pointer dangling, so nothing may use that pointer afterwards.
  SceneTree tree;
  ThemePtr theme = make_theme(Color(0.12f, 0.14f, 0.2f, 1), Color(0.95f, 0.9f, 0.8f, 1));
  ThemePtr other = make_theme(Color(0.3f, 0.1f, 0.1f, 1), Color(0.6f, 1, 0.6f, 1));
  // Same colours, other text metrics: kept layouts must not survive these.
  ThemePtr bigger = make_theme(Color(0.12f, 0.14f, 0.2f, 1), Color(0.95f, 0.9f, 0.8f, 1), 28);
  // A separation of 12 shows only between lines, so text of a single line looks the same under
  // this theme.
  ThemePtr spaced = make_theme(Color(0.12f, 0.14f, 0.2f, 1), Color(0.95f, 0.9f, 0.8f, 1), 22, 12);
  Control* ui = nullptr;
  ColorRect* backdrop = nullptr;
  PanelContainer* window = nullptr;
  VBoxContainer* box = nullptr;
  Label* title = nullptr;
  Button* button = nullptr;
  Panel* slot_a = nullptr;
  Panel* slot_b = nullptr;
  RichTextLabel* chat = nullptr;

  // Every value here is fixed, because two screens built apart must draw the same pixels. Anything
  // that varied between runs would look like a stale picture.
  Screen() {
    ui = tree.get_root()->add_child<Control>("UI");
    ui->set_theme(theme);
    ui->set_size({1280, 720});
    backdrop = ui->add_child<ColorRect>("Backdrop", Color(0.05f, 0.06f, 0.08f, 1));
    backdrop->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    window = ui->add_child<PanelContainer>("Window");
    window->set_position({100, 80});
    // Only the width is held at 520; a height of 0 leaves it to the content.
    window->set_custom_minimum_size({520, 0});
    box = window->add_child<VBoxContainer>("Box");
    title = box->add_child<Label>("Title");
    title->set_text("Mochila do herói");
    button = box->add_child<Button>("Close");
    button->set_text("Fechar");
    auto* row = box->add_child<HBoxContainer>("Slots");
    slot_a = row->add_child<Panel>("A");
    slot_a->set_custom_minimum_size({60, 60});
    slot_b = row->add_child<Panel>("B");
    slot_b->set_custom_minimum_size({60, 60});
    chat = box->add_child<RichTextLabel>("Chat");
    chat->set_custom_minimum_size({0, 80});
    chat->append_text("[b]ana[/b]: alguém pra dungeon?\n");
    // Runs the work queued while building, so a new screen is settled before a test draws or
    // changes it.
    flush_deferred();
  }
};

// One named edit. It takes its screen as an argument and captures nothing, so the same entry can
// be applied to a warm tree and to a fresh one.
struct Change {
  const char* name;
  std::function<void(Screen&)> apply;
};

// Both tests below go through this list, so a new entry must meet both: it has to alter the
// picture visibly and it has to make the batches be built again.
const std::vector<Change>& changes() {
  static const std::vector<Change> list = {
      {"label text", [](Screen& s) { s.title->set_text("Baú da guilda"); }},
      {"label colour override", [](Screen& s) { s.title->add_theme_color_override("font_color", Color(1, 0.2f, 0.2f, 1)); }},
      {"modulate of a parent", [](Screen& s) { s.window->set_modulate(Color(0.5f, 0.8f, 1, 0.7f)); }},
      {"self-modulate", [](Screen& s) { s.slot_a->set_self_modulate(Color(1, 0.3f, 0.3f, 1)); }},
      {"visibility", [](Screen& s) { s.button->hide(); }},
      {"a parent moved", [](Screen& s) { s.window->set_position({300, 200}); }},
      {"a parent scaled", [](Screen& s) { s.window->set_scale({1.25f, 1.25f}); }},
      {"theme swap", [](Screen& s) { s.ui->set_theme(s.other); }},
      {"theme swap to another font size", [](Screen& s) { s.ui->set_theme(s.bigger); }},
      {"theme swap to another line spacing",
       [](Screen& s) {
         // The chat starts with one line, where spacing would not show. A second is added and the
         // tree stepped under the old theme, so the swap meets text that has already been through
         // a step with the old spacing.
         s.chat->append_text("segunda linha\n");
         flush_deferred();
         s.tree.step(0);
         s.ui->set_theme(s.spaced);
       }},
      {"resize", [](Screen& s) { s.window->set_custom_minimum_size({700, 0}); }},
      {"a node freed", [](Screen& s) { s.slot_a->free(); }},
      {"a node moved to another parent", [](Screen& s) { s.title->reparent(s.slot_b); }},
      {"z order", [](Screen& s) { s.slot_b->set_z_index(3); s.slot_b->set_position({20, 0}); }},
      {"child order", [](Screen& s) { s.ui->move_child(s.backdrop, s.ui->get_child_count() - 1); }},
      {"chat line appended", [](Screen& s) { s.chat->append_text("[color=#80ff80]bia[/color]: eu vou!\n"); }},
  };
  return list;
}

// Takes three pictures per change: "before" of the untouched tree, "warm" of that same tree after
// the change, and "fresh" of a new tree changed before its first capture. Warm and fresh must
// match exactly.
TEST(RetainedFrame, EveryChangeDrawsAsAFreshBuildOfTheSameTree) {
  test::OffscreenShot shot;
  std::string why;
  // Without a GL context nothing can be drawn, so the test is skipped with the reason and does not
  // fail.
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;
  for (const Change& c : changes()) {
    SCOPED_TRACE(c.name);
    Image before, warm, fresh;
    {
      Screen s;
      ASSERT_TRUE(shot.capture(s.tree.get_root(), before));
      // The second capture draws from what the first one kept. If the two differed with no change
      // made, the comparison at the end would prove nothing. This picture is then overwritten
      // after the change.
      ASSERT_TRUE(shot.capture(s.tree.get_root(), warm));
      ASSERT_EQ(test::differing_pixels(before, warm), 0u) << "an unchanged tree draws the same";
      c.apply(s);
      flush_deferred();
      ASSERT_TRUE(shot.capture(s.tree.get_root(), warm));
    }
    {
      Screen s;
      // Applied before anything is captured, so this tree has no earlier picture to reuse.
      c.apply(s);
      flush_deferred();
      ASSERT_TRUE(shot.capture(s.tree.get_root(), fresh));
    }
    // Guards the next check: a change with no visible effect would make warm and fresh agree even
    // if stale pieces were kept.
    EXPECT_GT(test::differing_pixels(before, fresh), 0u) << "the change shows";
    EXPECT_EQ(test::differing_pixels(warm, fresh), 0u) << "the warm tree shows a stale picture";
  }
}

// The same walk without GL: after a change the batches are built anew;
// after nothing, or a setter given the value it had, they are kept.
TEST(RetainedFrame, OnlyARealChangeBuildsTheBatchesAgain) {
  // Shared by all cases and declared outside the loop, so it outlives each builder that is handed
  // its address.
  text::TextRasterizer glyphs;
  struct Case {
    const char* name;
    std::function<void(Screen&)> apply;
    bool rebuilds;
  };
  // Setters given the value already in place must keep the batches. The colour override is the
  // exception: it equals the theme's label colour, 0.95, 0.9, 0.8, but the label had no override
  // before, so adding one counts as a change.
  std::vector<Case> cases = {
      {"nothing", [](Screen&) {}, false},
      {"the same text", [](Screen& s) { s.title->set_text("Mochila do herói"); }, false},
      {"the same modulate", [](Screen& s) { s.window->set_modulate(Color::white()); }, false},
      {"the same colour override twice",
       [](Screen& s) { s.title->add_theme_color_override("font_color", Color(0.95f, 0.9f, 0.8f, 1)); }, true},
      {"the same position", [](Screen& s) { s.window->set_position({100, 80}); }, false},
      {"the same theme", [](Screen& s) { s.ui->set_theme(s.theme); }, false},
      {"shown while shown", [](Screen& s) { s.button->show(); }, false},
  };
  // Every visible change from the shared list joins the cases with a rebuild expected.
  for (const Change& c : changes()) cases.push_back({c.name, c.apply, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Screen, gatherer, frame and builder are new for each case, so no case can reuse batches
    // built in another.
    Screen s;
    CanvasGatherer gatherer;
    CanvasFrame frame;
    BatchBuilder builder;
    builder.set_glyph_rasterizer(&glyphs);
    auto frame_once = [&] {
      // The order matters: queued work has to finish before the tree is gathered, and the builder
      // reads what the gatherer has just put in the frame.
      flush_deferred();
      gatherer.gather(s.tree.get_root(), frame);
      builder.build(frame);
    };
    // The first frame fills the glyph pages, which the second sees changed.
    frame_once();
    frame_once();
    // The third frame is the first that can be kept whole, since the second still sees the glyph
    // pages filled by the first.
    frame_once();
    // Without this baseline, a builder that never reused anything would pass every case that
    // expects a rebuild.
    ASSERT_TRUE(builder.last_build_reused());
    c.apply(s);
    frame_once();
    EXPECT_EQ(!builder.last_build_reused(), c.rebuilds);
    if (std::string(c.name) == "the same colour override twice") {
      // A first override is a change; giving it again is not.
      c.apply(s);
      // The override now exists with the same colour, so this frame must reuse the batches built
      // just above.
      frame_once();
      EXPECT_TRUE(builder.last_build_reused());
    }
  }
}

}  // namespace
}  // namespace engine
