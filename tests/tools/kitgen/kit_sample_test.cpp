// The toolkit sample: every themed control kind and every kit texture on
// one 1280 × 720 screen, with the flat stand-in look and with the generated
// kit. Pictures at PX = 2 and at the compact scale are written for people
// to look at; the idle frame's vertex count shows what the kit saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/viewport.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/tab_container.h"
#include "support/scoped_temp_dir.h"
#include "support/ui_screenshot.h"
#include "tools/kitgen/kit_art.h"

namespace kitgen {
namespace {

namespace fs = std::filesystem;
using namespace engine;
using client::HudTheme;
using client::Palette;

// Builds a T from the arguments, gives the parent ownership through add_child and returns a typed
// pointer that the parent owns. The cast is valid because the node added is the T just made, so
// add_child has to hand back that same node.
template <class T, class... A>
T* add(Node* parent, A&&... args) {
  return static_cast<T*>(parent->add_child(std::make_unique<T>(std::forward<A>(args)...)));
}

// The node name is left empty and `text` is the caption. `look` has to be a variation name the
// theme knows, since the button's whole appearance comes from it.
Button* button(Node* row, const char* text, const char* look, bool disabled = false) {
  auto* b = add<Button>(row, "", text);
  b->set_theme_type_variation(look);
  b->set_disabled(disabled);
  return b;
}

// The sample screen under `root`, 1280 × 720 canvas units.
void build_sample(SceneTree& tree) {
  // The theme is set once, on this root control. The controls below only name a variation, so each
  // look is looked up by string.
  auto* ui = add<Control>(tree.get_root(), "Sample");
  ui->set_theme(HudTheme::get());
  ui->set_size({1280, 720});
  add<ColorRect>(ui, "Backdrop", Palette::BG_DEEPEST)->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  auto* left = add<PanelContainer>(ui, "Controls");
  left->set_theme_type_variation("ModalPanel");
  left->set_position({24, 24});
  left->set_custom_minimum_size({600, 0});
  auto* col = add<VBoxContainer>(left, "Column");
  add<Label>(col, "Title", "Kit de interface")->set_theme_type_variation("TitleLabel");
  auto* buttons = add<HBoxContainer>(col, "Buttons");
  button(buttons, "Entrar", "PrimaryButton");
  button(buttons, "Comprar", "GoldButton");
  button(buttons, "Excluir", "DangerButton");
  button(buttons, "Bloqueado", "PrimaryButton", true);
  auto* fields = add<HBoxContainer>(col, "Fields");
  auto* empty = add<LineEdit>(fields, "Empty");
  empty->set_placeholder("Usuário");
  empty->set_h_size_flags(SIZE_EXPAND_FILL);
  auto* typed = add<LineEdit>(fields, "Typed");
  typed->set_text("Ruivaldo da Serra");
  typed->set_h_size_flags(SIZE_EXPAND_FILL);
  // Focus goes to the filled field, so one picture shows the focused look beside the unfocused,
  // empty one.
  typed->grab_focus();
  auto* slots = add<HBoxContainer>(col, "Slots");
  // Each string serves as both node name and theme variation, so a new slot look needs only one
  // more entry here.
  for (const char* look : {"SlotPanel", "SlotPanelHover", "SlotPanelSelected", "SlotPanelDisabled", "SlotRarity"}) {
    auto* s = add<PanelContainer>(slots, look);
    s->set_theme_type_variation(look);
    s->set_custom_minimum_size({48, 48});
    // The string_view makes this compare characters; == on two const char* would compare
    // addresses.
    if (std::string_view(look) == "SlotRarity") s->set_self_modulate(Palette::RARITY_EPIC);
  }
  struct Bar {
    const char* look;
    double value;
  };
  // With the maximum at 100, each value is a percentage of the bar. The minimum width of 0 leaves
  // the width to the column, and only the 16-unit height is fixed.
  for (const Bar b : {Bar{"HPBar", 70}, Bar{"MPBar", 40}, Bar{"XPBar", 85}, Bar{"GoldBar", 50}, Bar{"EliteBar", 60}}) {
    auto* bar = add<ProgressBar>(col, b.look);
    bar->set_theme_type_variation(b.look);
    bar->set_max(100);
    bar->set_value(b.value);
    bar->set_custom_minimum_size({0, 16});
  }
  auto* slider = add<HSlider>(col, "Volume");
  slider->set_max(100);
  slider->set_value(35);
  auto* checks = add<HBoxContainer>(col, "Checks");
  add<CheckBox>(checks, "On", "Som ligado")->set_pressed(true);
  add<CheckBox>(checks, "Off", "Tela cheia");
  auto* tabs = add<TabContainer>(col, "Tabs");
  tabs->set_custom_minimum_size({0, 90});
  for (const char* t : {"Geral", "Sons", "Vídeo"}) add<Label>(tabs, t, "Página da aba");
  // Tabs count from 0, so index 2 is "Vídeo": the picture then holds the disabled tab look as
  // well.
  tabs->set_tab_disabled(2, true);
  auto* note = add<PanelContainer>(col, "Note");
  note->set_theme_type_variation("ParchmentPanel");
  add<Label>(note, "NoteText", "Pergaminho: texto legível sobre papel.");

  // Every kit texture at its smallest (twice its border) and stretched.
  auto* right = add<PanelContainer>(ui, "Swatches");
  right->set_theme_type_variation("ElevatedPanel");
  // The left panel starts at 24 and is at least 600 wide, so it reaches 624; this one runs from
  // 656 to 1256. That leaves 32 units between them and 24 at the right edge, and 24 + 672 = 696
  // leaves 24 at the bottom.
  right->set_position({656, 24});
  right->set_custom_minimum_size({600, 672});
  auto* flow = add<HFlowContainer>(right, "Flow");
  // The kit is drawn again here only for its names and margins. The style shown comes from
  // HudTheme by name, so the swatch follows whichever data folder is mounted.
  for (const auto& p : draw_kit(palette_inks())) {
    if (p.margin_kit_px == 0 || !p.in_margins_file) continue;
    // With PX at 2, a margin of 4 gives a 16 × 16 swatch, where the borders meet and no middle is
    // left. The second swatch is 72 × 30, which makes the middle stretch.
    for (float w : {float(2 * p.margin_kit_px * PX), 72.0f}) {
      auto* s = add<Panel>(flow, p.name);
      s->add_theme_stylebox_override("panel", HudTheme::kit_style(p.name));
      s->set_custom_minimum_size({w, w == 72.0f ? 30.0f : w});
    }
  }
  // The tree is stepped before it is measured or drawn, with a time of zero both times.
  tree.step(0);
  tree.step(0);
}

// Counts vertices without drawing: the tree is gathered into a frame, the frame is built into
// batches, and the builder's statistics are read. The rasterizer is declared before the builder
// that holds its address, so it is destroyed after it.
uint32_t idle_vertices(SceneTree& tree) {
  Viewport viewport;
  viewport.set_window_size({1280, 720});
  CanvasFrame frame;
  viewport.gather(tree.get_root(), frame);
  text::TextRasterizer glyphs;
  BatchBuilder batches;
  batches.set_glyph_rasterizer(&glyphs);
  batches.build(frame);
  return batches.stats().vertices;
}

TEST(KitSample, FlatAndKitLooksAtTwoScales) {
  // Tests run in the source folder.
  const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
  const std::string source = env ? env : ".";
  // Both looks get the shipped faces; only the kit differs.
  engine::test::ScopedTempDir flat("kit-sample-flat"), kit("kit-sample-kit");
  // A face absent from the source folder is skipped rather than making copy_file throw. The parent
  // folders come first because the font names contain folders of their own.
  for (const auto* d : {&flat, &kit})
    for (const char* font : {HudTheme::BODY_FONT, HudTheme::PIXEL_FONT}) {
      fs::create_directories(fs::path(d->file(font)).parent_path());
      if (fs::exists(fs::path(source) / font)) fs::copy_file(fs::path(source) / font, d->file(font));
    }
  // Only one of the two folders receives the kit. The other holds at most the fonts, which is what
  // brings out the flat look.
  ASSERT_TRUE(write_kit(draw_kit(palette_inks()), kit.path()));
  struct Look {
    const char* tag;
    bool kit;
  };
  uint32_t vertices[2] = {0, 0};
  for (const Look look : {Look{"flat", false}, Look{"kit", true}}) {
    SCOPED_TRACE(look.tag);
    engine::LogCapture quiet;
    ASSERT_TRUE(vfs::init(look.kit ? kit.path() : flat.path()));
    // The theme and the textures outlive a single pass, so both are dropped after the new root is
    // mounted and before the sample is built. Otherwise the second pass could show what the first
    // one loaded.
    HudTheme::reset();
    client::KitTextures::clear();
    SceneTree tree;
    Gui::of(tree).set_viewport_size({1280, 720});
    build_sample(tree);
    // The bool is the index: 0 holds the flat count, 1 the kit count.
    vertices[look.kit] = idle_vertices(tree);
    std::cout << "[KitSample] idle frame, " << look.tag << ": " << vertices[look.kit] << " vertices\n";
    // 960 × 540 is 0.75 of 1280 × 720 on both sides, so the same layout fits both pictures.
    for (const auto& [w, h, factor, size] :
         {std::tuple{1280, 720, 1.0f, "1280x720"}, std::tuple{960, 540, 0.75f, "960x540"}}) {
      std::string why;
      const auto r = client::test::save_ui_screenshot(
          tree, w, h, factor, std::string(client::test::SHOT_DIR) + "kit_sample_" + look.tag + "_" + size + ".png",
          &why);
      // With no GL there is no picture to save at either size, but the vertex counts are still
      // compared at the end.
      if (r == client::test::ShotResult::NoGl) break;
      EXPECT_EQ(r, client::test::ShotResult::Saved) << why;
    }
    // The controls go while the file system they were built from is still mounted.
    tree.get_root()->free_children();
    vfs::deinit();
  }
  // Leaves no theme or texture from the temporary folders for tests that run later in this
  // process.
  HudTheme::reset();
  client::KitTextures::clear();
  // Nine-slices cost a fraction of the flat boxes' rounded corners.
  EXPECT_LT(vertices[1], vertices[0]);
}

}  // namespace
}  // namespace kitgen
