// The mobile theme: one shared object per tree, a complete flat look for
// every named variant, the skin overlay (and the skins that must not take).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using engine::Color;
using engine::StyleBoxFlat;
using engine::StyleBoxPtr;
using M = MobileTheme;
using T = UITokens;

// Reads a file from the source tree named by QUINTARRA_SOURCE_DIR; with that unset, the path is
// taken relative to the working directory. A file that can't be opened gives an empty string
// rather than a failure, so a caller that needs the content has to check it.
std::string source_file(const std::string& rel) {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  std::ifstream in((root ? std::string(root) + "/" : std::string()) + rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the bytes of a one-colour PNG by a round trip through a temporary file, since save_png()
// writes to a path. The bytes are copied into the returned string before the temporary folder
// goes.
std::string png_bytes(int w, int h, uint32_t rgba) {
  engine::test::ScopedTempDir tmp("quintarra-skin-png");
  engine::Image img = engine::Image::made(w, h, rgba);
  const std::string path = tmp.file("a.png");
  EXPECT_TRUE(img.save_png(path));
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares colours channel by channel, alpha included. The default tolerance of 1.5/255 forgives
// one 8-bit step of rounding but not two: 100/255 against 101/255 passes, against 102/255 fails.
bool near(Color a, Color b, float tol = 1.5f / 255) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

// Gives each test its own data folder, mounted as the vfs, and its own scene tree. A test writes
// skin files with put_skin() and put_image() before it first asks for the theme, because the theme
// reads them when it is built.
class MobileThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real fonts are copied under the same relative paths, so the theme finds them inside the
    // temporary folder. This has to come before a test asks for the theme.
    for (const char* f : {M::FONT_MEDIUM, M::FONT_SEMIBOLD, M::FONT_BOLD, M::FONT_NUM})
      ASSERT_TRUE(data.put(f, source_file(f))) << f;
    // Several tests reuse an image name such as p.png, so the texture store is emptied before the
    // new folder is mounted and again in TearDown().
    KitTextures::clear();
    ASSERT_TRUE(engine::vfs::init(data.path()));
  }
  void TearDown() override {
    engine::vfs::deinit();
    KitTextures::clear();
  }
  // Replaces any skin file written earlier in the same test. A failed ASSERT in a helper leaves
  // only the helper; the test body itself goes on.
  void put_skin(const std::string& json) { ASSERT_TRUE(data.put(M::ASSETS_JSON, json)); }
  void put_image(const std::string& name) { ASSERT_TRUE(data.put(std::string(M::ASSETS_DIR) + name, png_bytes(12, 12, 0xff00ffff))); }

  // What a control of `cls` naming `variant` sees.
  template <class C>
  std::unique_ptr<C> themed(const engine::ThemePtr& theme, const std::string& variant) {
    // The control stays outside the tree and gets the theme directly, so its lookups depend on
    // nothing but that theme and the variant. An empty variant leaves the plain look of the class.
    auto c = std::make_unique<C>();
    c->set_theme(theme);
    if (!variant.empty()) c->set_theme_type_variation(variant);
    return c;
  }

  // Declared before the tree, so it is destroyed after it: members go in reverse order.
  engine::test::ScopedTempDir data{"quintarra-mobile-theme"};
  std::unique_ptr<engine::SceneTree> tree = std::make_unique<engine::SceneTree>();
};

// The skin file is swapped between two calls. If get_theme() read it again, MPrimary would turn
// flat; the texture still being there shows that the first reading stands, while build() sees the
// emptied file.
TEST_F(MobileThemeTest, GetThemeIsOneObjectPerTreeAndReadsTheSkinOnce) {
  put_image("p.png");
  put_skin(R"({"assets": {"btn_primary_normal": {"file": "p.png"}}})");
  const engine::ThemePtr first = M::get_theme();
  // A changed skin file is not read again: the theme is built once.
  put_skin(R"({"assets": {}})");
  // Compares the pointers: the same object has to come back, not an equal one.
  EXPECT_EQ(M::get_theme(), first);
  EXPECT_TRUE((*first->find_stylebox("normal", "MPrimary"))->is_texture());
  // build() makes another theme, from the files as they are now.
  const engine::ThemePtr other = M::build();
  EXPECT_NE(other, first);
  EXPECT_TRUE((*other->find_stylebox("normal", "MPrimary"))->is_flat());
}

TEST_F(MobileThemeTest, AFreshTreeGetsAFreshTheme) {
  const engine::ThemePtr first = M::get_theme();  // held, so its address stays taken
  // The old tree is ended before the next is made. A plain assignment would build the new tree
  // while the old one still lived, and the two would overlap.
  tree.reset();
  tree = std::make_unique<engine::SceneTree>();
  EXPECT_NE(M::get_theme(), first);
  EXPECT_EQ(M::get_theme(), M::get_theme());
}

// Walks the theme's own variant lists, so a variant added to one of them is checked here without a
// change to the test.
TEST_F(MobileThemeTest, WithoutASkinEveryVariantHasACompleteFlatLook) {
  const engine::ThemePtr theme = M::get_theme();
  // True only for a flat box with the pixel look: no edge smoothing and a corner detail of 3. A
  // missing box or one of another kind makes the cast give null, which counts as false.
  const auto flat = [](const StyleBoxPtr& s) {
    auto* f = dynamic_cast<const StyleBoxFlat*>(s.get());
    return f && !f->anti_aliasing && f->corner_detail == 3;
  };
  for (const char* v : M::LABEL_VARIANTS) {
    SCOPED_TRACE(v);
    auto l = themed<engine::Label>(theme, v);
    ASSERT_TRUE(l->get_theme_font("font"));
    EXPECT_NE(l->get_theme_font("font")->name(), "test");
    EXPECT_GE(l->get_theme_font_size("font_size"), M::SIZE_SECTION);
    // Nearly opaque is enough; the check catches a colour left transparent, which would hide the
    // text.
    EXPECT_GT(l->get_theme_color("font_color").a, 0.9f);
  }
  for (const char* v : M::PANEL_VARIANTS) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(flat(themed<engine::PanelContainer>(theme, v)->get_theme_stylebox("panel")));
  }
  std::vector<std::string> buttons(M::BUTTON_VARIANTS.begin(), M::BUTTON_VARIANTS.end());
  buttons.push_back("");  // the plain (secondary) look
  for (const std::string& v : buttons) {
    SCOPED_TRACE("button " + v);
    auto b = themed<engine::Button>(theme, v);
    EXPECT_TRUE(b->get_theme_font("font"));
    EXPECT_GE(b->get_theme_font_size("font_size"), M::SIZE_LABEL);
    for (const char* c : {"font_color", "font_pressed_color", "font_disabled_color", "font_focus_color"})
      EXPECT_GT(b->get_theme_color(c).a, 0.9f) << c;
    for (const char* s : M::BUTTON_STATES) {
      const StyleBoxPtr box = b->get_theme_stylebox(s);
      ASSERT_TRUE(box) << s;
      // A toggle has an Empty box in each button state, so it is the one button variant that would
      // fail the flat check.
      if (v == "MToggle")
        EXPECT_EQ(box->kind(), engine::StyleBox::Kind::Empty) << s;
      else
        EXPECT_TRUE(flat(box)) << s;
    }
  }
  for (const char* v : M::BAR_VARIANTS) {
    SCOPED_TRACE(v);
    auto bar = themed<engine::ProgressBar>(theme, v);
    EXPECT_TRUE(flat(bar->get_theme_stylebox("background")));
    EXPECT_TRUE(flat(bar->get_theme_stylebox("fill")));
    EXPECT_EQ(bar->get_theme_font_size("font_size"), M::SIZE_MICRO);
    EXPECT_EQ(bar->get_theme_color("font_outline_color"), T::INK_900);
  }
  // The loop variable is a std::string so that the trace text can be joined with +; the list
  // itself holds plain literals.
  for (const std::string v : {"", "MFieldError"}) {
    SCOPED_TRACE("field " + v);
    auto e = themed<engine::LineEdit>(theme, v);
    for (const char* s : {"normal", "focus", "read_only"}) EXPECT_TRUE(flat(e->get_theme_stylebox(s))) << s;
    EXPECT_EQ(e->get_theme_color("caret_color"), T::GOLD_300);
  }
}

TEST_F(MobileThemeTest, FlatButtonStatesFollowTheLookTable) {
  const engine::ThemePtr theme = M::get_theme();
  auto plain = themed<engine::Button>(theme, "");
  // These raw pointers are taken from temporary handles, so they rely on the theme to keep the
  // boxes. That is why the theme is held in a local for the whole test.
  auto* normal = dynamic_cast<StyleBoxFlat*>(plain->get_theme_stylebox("normal").get());
  auto* held = dynamic_cast<StyleBoxFlat*>(plain->get_theme_stylebox("pressed").get());
  ASSERT_TRUE(normal && held);
  EXPECT_EQ(normal->shadow_size, 1);
  EXPECT_EQ(normal->shadow_offset, engine::Vector2(0, M::SHADOW_DROP_Y));
  // The same object serves both states, so whatever changes the normal box changes the hover box
  // with it.
  EXPECT_EQ(plain->get_theme_stylebox("hover"), plain->get_theme_stylebox("normal"));
  // Held: no shadow, the bronze ring of 1, the content one base pixel lower.
  EXPECT_EQ(held->shadow_size, 0);
  EXPECT_EQ(held->border_width[engine::SIDE_TOP], 1);
  EXPECT_EQ(held->border_color, T::BRONZE_500);
  // The press is shown by padding alone. The held box has a top padding of 1 and the normal one 0,
  // so in the 100 by 36 rectangle below the content starts at y 1 instead of 0 while the outer
  // frame stays put.
  EXPECT_EQ(held->get_margin(engine::SIDE_TOP) - normal->get_margin(engine::SIDE_TOP), 1);
  const engine::Rect2 r({0, 0}, {100, 36});
  EXPECT_EQ(held->content_rect(r).position.y - normal->content_rect(r).position.y, 1);

  auto chip = themed<engine::Button>(theme, "MChip");
  auto* chip_held = dynamic_cast<StyleBoxFlat*>(chip->get_theme_stylebox("pressed").get());
  ASSERT_TRUE(chip_held);
  EXPECT_TRUE(near(chip_held->bg_color, M::selected_tint(T::SURFACE_300)));
  EXPECT_EQ(chip_held->border_width[engine::SIDE_LEFT], 2);
  EXPECT_EQ(chip_held->border_color, T::GOLD_500);
  EXPECT_EQ(chip->get_theme_color("font_pressed_color"), T::GOLD_500);
  EXPECT_EQ(chip->get_theme_font_size("font_size"), M::SIZE_LABEL);
  // The chip shares the plain label's font object, not merely a font of the same name.
  EXPECT_EQ(chip->get_theme_font("font"), themed<engine::Label>(theme, "")->get_theme_font("font"));

  // MIcon sets no pressed text colour: the plain button's shows.
  EXPECT_EQ(themed<engine::Button>(theme, "MIcon")->get_theme_color("font_pressed_color"), T::TEXT_100);
  // The chosen segment is the primary look at the segment's paddings.
  auto seg = themed<engine::Button>(theme, "MSegment");
  auto* chosen = dynamic_cast<StyleBoxFlat*>(seg->get_theme_stylebox("pressed").get());
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->bg_color, T::GOLD_500);
  // The primary button's own side padding is SPACE_3; the segment keeps its narrower 8.
  EXPECT_EQ(chosen->get_margin(engine::SIDE_LEFT), 8);
  EXPECT_EQ(chosen->get_margin(engine::SIDE_BOTTOM), 2);
  // The focus ring sits one base pixel outside the button.
  auto* focus = dynamic_cast<StyleBoxFlat*>(plain->get_theme_stylebox("focus").get());
  ASSERT_TRUE(focus);
  EXPECT_FALSE(focus->draw_center);
  EXPECT_EQ(focus->expand_margin[engine::SIDE_LEFT], 1);
  // The radius grows by the same 1 as the expansion, so the ring stays parallel to the button's
  // rounded corners.
  EXPECT_EQ(focus->corner_radius[0], T::RADIUS_MD + 1);
}

// MBody has no look of its own, so size, colour and font come from the Label entries. A misspelt
// variant therefore shows as plain text instead of failing.
TEST_F(MobileThemeTest, AnUnknownVariantFallsBackToItsBaseKind) {
  const engine::ThemePtr theme = M::get_theme();
  auto body = themed<engine::Label>(theme, "MBody");
  auto plain = themed<engine::Label>(theme, "");
  EXPECT_EQ(body->get_theme_font_size("font_size"), M::SIZE_BODY);
  EXPECT_EQ(body->get_theme_color("font_color"), T::TEXT_100);
  EXPECT_EQ(body->get_theme_font("font"), plain->get_theme_font("font"));
}

// Needs no fixture, as the tint is worked out from the surface colour alone. The expected values
// read as red, green, blue, alpha: 0x333320ff is 51, 51, 32 at full opacity, and each channel may
// differ by about one step.
TEST(MobileThemeTint, SelectedTintOverTheSurfaces) {
  struct Case {
    Color surface;
    uint32_t about;
  };
  for (const Case& c : {Case{T::SURFACE_200, 0x333320ffu}, Case{T::SURFACE_300, 0x3A3B28ffu}}) {
    SCOPED_TRACE(c.surface.to_html());
    EXPECT_TRUE(near(M::selected_tint(c.surface), Color::hex(c.about), 1.0f / 255)) << M::selected_tint(c.surface).to_html();
  }
}

// One skin row reaches three places: the normal and hover boxes of MPrimary and the pressed box of
// MSegment, which borrows the primary look. The pressed box of MPrimary and the normal box of
// MSegment stay flat.
TEST_F(MobileThemeTest, APrimaryNormalSkinTakesNormalHoverAndTheChosenSegmentOnly) {
  put_image("p.png");
  put_skin(R"({"assets": {"btn_primary_normal": {"file": "p.png", "margins": [3, 3, 3, 3]}}})");
  const engine::ThemePtr theme = M::get_theme();
  auto primary = themed<engine::Button>(theme, "MPrimary");
  for (const char* s : {"normal", "hover"}) {
    auto* t = dynamic_cast<engine::StyleBoxTexture*>(primary->get_theme_stylebox(s).get());
    ASSERT_TRUE(t) << s;
    // Two kinds of margin meet here. The texture margin of 3 comes from the JSON row and belongs
    // to the image; the content paddings checked next come from the flat frame.
    EXPECT_EQ(t->texture_margin[engine::SIDE_LEFT], 3);
    EXPECT_EQ(t->get_margin(engine::SIDE_LEFT), T::SPACE_3);  // the flat frame's paddings
    EXPECT_EQ(t->get_margin(engine::SIDE_BOTTOM), M::SHADOW_DROP_Y);
  }
  EXPECT_TRUE(primary->get_theme_stylebox("pressed")->is_flat());
  auto seg = themed<engine::Button>(theme, "MSegment");
  const StyleBoxPtr chosen = seg->get_theme_stylebox("pressed");
  ASSERT_TRUE(chosen->is_texture());
  // Left, top, right, bottom: the segment's own paddings, kept although the image was named for
  // the primary button.
  const float pads[4] = {8, 0, 8, 2};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(chosen->get_margin(engine::Side(s)), pads[s]) << s;
  EXPECT_TRUE(seg->get_theme_stylebox("normal")->is_flat());
}

// The row gives no margins, yet the content paddings are those of the flat pressed box, so
// skinning a button does not shift its text.
TEST_F(MobileThemeTest, ASkinnedStyleKeepsThePaddingsItReplaced) {
  put_image("s.png");
  put_skin(R"({"assets": {"btn_secondary_pressed": {"file": "s.png"}}})");
  auto plain = themed<engine::Button>(M::get_theme(), "");
  const StyleBoxPtr held = plain->get_theme_stylebox("pressed");
  ASSERT_TRUE(held->is_texture());
  const float pads[4] = {12, 1, 12, 1};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(held->get_margin(engine::Side(s)), pads[s]) << s;
}

// Damaged skin files and rows: the flat theme stands, or the row is skipped.
TEST_F(MobileThemeTest, DamagedSkinsLeaveTheFlatFrames) {
  // The image exists in all the cases, so a refused row is refused for its own content. Only the
  // "image missing" case names a file that is not there.
  put_image("ok.png");
  struct Case {
    const char* what;
    std::string json;
    bool skinned;
    std::array<float, 4> margins{0, 0, 0, 0};
  };
  // Puts the given text unquoted in place of the card_normal row, so a case can supply a string or
  // an empty object as easily as a full row.
  const auto entry = [](const std::string& e) { return R"({"assets": {"card_normal": )" + e + "}}"; };
  // Paths are judged by their spelling, not by where they lead: "../mobile/ok.png" and
  // "hud/../ok.png" would both come back to the real image and are still refused. A bad margins
  // value drops the whole row, whereas a negative number is only raised to 0.
  const Case cases[] = {
      {"plain file name", entry(R"({"file": "ok.png", "margins": [1, 2, 3, 4]})"), true, {1, 2, 3, 4}},
      {"negative margins read 0", entry(R"({"file": "ok.png", "margins": [-4, 2, -1, 0]})"), true, {0, 2, 0, 0}},
      {"no margins", entry(R"({"file": "ok.png"})"), true},
      {"not JSON", "{assets", false},
      {"not an object", "[1, 2]", false},
      {"assets not an object", R"({"assets": [1]})", false},
      {"entry not an object", entry(R"("ok.png")"), false},
      {"entry empty", entry("{}"), false},
      {"file not a string", entry(R"({"file": 7})"), false},
      {"image missing", entry(R"({"file": "gone.png"})"), false},
      {"margins not a list", entry(R"({"file": "ok.png", "margins": 3})"), false},
      {"three margins", entry(R"({"file": "ok.png", "margins": [1, 2, 3]})"), false},
      {"margin not a number", entry(R"({"file": "ok.png", "margins": [1, "2", 3, 4]})"), false},
      {"absolute path", entry(R"({"file": "/tmp/ok.png"})"), false},
      {"climbs out", entry(R"({"file": "../mobile/ok.png"})"), false},
      {"climbs inside", entry(R"({"file": "hud/../ok.png"})"), false},
      {"backslash", entry(R"({"file": "hud\\ok.png"})"), false},
      {"drive letter", entry(R"({"file": "C:ok.png"})"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_skin(c.json);
    // build() is used because get_theme() would keep the theme of the first case.
    auto card = themed<engine::PanelContainer>(M::build(), "MCard");
    const StyleBoxPtr s = card->get_theme_stylebox("panel");
    // An ASSERT, since the cast below is used without a null check and must not be reached with a
    // flat box.
    ASSERT_EQ(s->is_texture(), c.skinned);
    if (!c.skinned) continue;
    auto* t = dynamic_cast<engine::StyleBoxTexture*>(s.get());
    for (int side = 0; side < 4; ++side) EXPECT_EQ(t->texture_margin[side], c.margins[size_t(side)]) << side;
    // The card's padding stays SPACE_2 whatever margins the row gives, such as the 1 on the left
    // in the first case.
    EXPECT_EQ(t->get_margin(engine::SIDE_LEFT), T::SPACE_2);
  }
}

// An empty result means the name was refused. Two dots count only as a whole path segment, so
// "a..b.png" passes while "x/../../btn.png" does not; forward-slash subfolders are allowed.
TEST(MobileThemeSkinPath, OnlyPlainNamesStayInTheFolder) {
  struct Case {
    const char* file;
    const char* path;
  };
  for (const Case& c : {Case{"btn.png", "assets/ui/mobile/btn.png"}, Case{"hud/btn.png", "assets/ui/mobile/hud/btn.png"},
                        Case{"a..b.png", "assets/ui/mobile/a..b.png"}, Case{"", ""}, Case{"/btn.png", ""},
                        Case{"..", ""}, Case{"x/../../btn.png", ""}, Case{"x\\btn.png", ""}, Case{"D:/btn.png", ""}}) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(M::skin_path(c.file), c.path);
  }
}

TEST(MobileThemeFrame, FramesHaveNoEdgeAntialiasingAndAStraightShadow) {
  // The 12 becomes the padding, the 3 the downward shadow offset and the last argument the shadow
  // colour. Without the last two, as in the shorter call below, the shadow size is 0.
  auto with = M::frame(T::SURFACE_100, T::BRONZE_500, 2, 8, 12, 3, M::SHADOW_DROP_LG);
  EXPECT_FALSE(with->anti_aliasing);
  EXPECT_EQ(with->corner_detail, 3);
  EXPECT_EQ(with->shadow_size, 1);
  EXPECT_EQ(with->shadow_offset, engine::Vector2(0, 3));
  EXPECT_EQ(with->shadow_color, M::SHADOW_DROP_LG);
  EXPECT_EQ(with->get_margin(engine::SIDE_RIGHT), 12);
  EXPECT_EQ(M::frame(T::SURFACE_100, T::BRONZE_500, 1, 3, 0)->shadow_size, 0);
  // Pins the number of skin rows; adding or removing one means changing this figure too.
  EXPECT_EQ(M::SKIN.size(), 44u);
}

}  // namespace
}  // namespace client
