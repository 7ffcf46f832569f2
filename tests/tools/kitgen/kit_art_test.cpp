// The generated interface kit: stable bytes, a texture and a border for
// every name the interface reads, borders that never stretch, and the flat
// look (with one warning naming the file) when a file is missing or broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "client/ui_kit/hp_fill.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/status_dot.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/progress_bar.h"
#include "support/scoped_temp_dir.h"
#include "tools/kitgen/kit_art.h"

namespace kitgen {
namespace {

namespace fs = std::filesystem;
using client::HudTheme;

// A file that can't be opened reads as an empty string, so comparing two results proves nothing
// unless one is also known not to be empty.
std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the kit as the program does; returns file → bytes.
std::map<std::string, std::string> write(const std::vector<KitPiece>& pieces, const std::string& root) {
  // EXPECT rather than ASSERT, since gtest's ASSERT returns without a value and can't stand in a
  // function that returns a map.
  EXPECT_TRUE(write_kit(pieces, root));
  std::map<std::string, std::string> out;
  // Read back from disk, so callers compare what was written and not the images in memory. The key
  // leaves out the root, which lets kits in two directories be matched.
  for (const auto& p : pieces) out[p.folder + p.name + ".png"] = bytes_of(fs::path(root) / p.folder / (p.name + ".png"));
  return out;
}

// A palette of its own, so the bytes do not follow palette edits.
Inks fixed_inks() {
  Inks k;
  Color* all[] = {&k.deepest, &k.base, &k.panel, &k.elevated, &k.modal, &k.slot, &k.input, &k.gold_dark,
                  &k.gold, &k.gold_bright, &k.bronze, &k.stone, &k.stone_dark, &k.text, &k.parchment, &k.hp,
                  &k.hp_mid, &k.hp_low, &k.mp, &k.xp, &k.bar_gold, &k.danger, &k.danger_rim};
  int i = 0;
  for (Color* c : all) {
    // Counted from 1 in list order, so moving an ink in the list changes its colour. The first,
    // `deepest`, gets 1/5, 1/7 and 1/3. The remainders by 5, 7 and 3 repeat together after 105
    // steps, so the inks listed here all differ.
    ++i;
    *c = Color(float(i % 5) / 5, float(i % 7) / 7, float(i % 3) / 3);
  }
  // Set apart from the loop because these bands need an alpha below one.
  k.light_band = Color(1, 1, 1, 0.4f);
  k.shade_band = Color(0, 0, 0, 0.3f);
  k.shadow = Color(0, 0, 0, 0.5f);
  k.neutral = Color(1, 1, 1);
  return k;
}

// An FNV-1a digest of the whole kit's pixels and margins.
uint64_t digest(const std::vector<KitPiece>& pieces) {
  uint64_t h = 1469598103934665603ull;
  // Xor before multiply makes the result depend on the order of the bytes. The product wraps at 64
  // bits, which is defined for unsigned numbers. No expected digest is stored; it is compared with
  // another from the same run.
  auto mix = [&](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
  for (const auto& p : pieces) {
    for (char ch : p.name) mix(uint8_t(ch));
    mix(uint8_t(p.margin_kit_px));
    for (size_t i = 0; i < p.image.byte_size(); ++i) mix(p.image.data()[i]);
  }
  return h;
}

// Draws and writes the kit twice from scratch, into two directories, so output that depends on
// state left by the first run or on the target directory would show as a difference.
TEST(KitArt, OutputIsByteStableForAFixedPalette) {
  engine::test::ScopedTempDir a("kitgen-a"), b("kitgen-b");
  const auto first = write(draw_kit(fixed_inks()), a.path());
  const auto second = write(draw_kit(fixed_inks()), b.path());
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [file, bytes] : first) {
    SCOPED_TRACE(file);
    // Two files that both failed to be read would compare equal, so emptiness is ruled out first.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, second.at(file));
  }
  EXPECT_EQ(bytes_of(a.file(std::string(KIT_FOLDER) + MARGINS_FILE)),
            bytes_of(b.file(std::string(KIT_FOLDER) + MARGINS_FILE)));
  // The palette is the only input: another ink changes the art.
  Inks other = fixed_inks();
  // The two inks differ in the fixed palette: `panel` is third in the list (3/5, 3/7, 0) and
  // `gold` ninth (4/5, 2/7, 0), so the copy is a real change.
  other.panel = other.gold;
  EXPECT_NE(digest(draw_kit(other)), digest(draw_kit(fixed_inks())));
}

TEST(KitArt, EveryTextureIsAtLeastTwiceItsBorderAndCutsBetweenKitPixels) {
  for (const auto& p : draw_kit(palette_inks())) {
    SCOPED_TRACE(p.name);
    // Margins are kept in kit pixels and the image in texture pixels, PX to each kit pixel.
    const int border = p.margin_kit_px * PX;
    // The borders of two opposite sides must fit next to each other, or the corners cut from the
    // texture would overlap.
    EXPECT_GE(p.image.width(), 2 * border);
    EXPECT_GE(p.image.height(), 2 * border);
    // Drawn at kit pixels: every PX × PX block is one colour.
    bool blocks = p.image.width() % PX == 0 && p.image.height() % PX == 0;
    // Compares each pixel with the top left one of its block: x - x % PX rounds down to the
    // block's start, so with blocks of 4, x = 10 is held against x = 8. The flag in both loop
    // conditions ends the search at the first mismatch.
    for (int y = 0; blocks && y < p.image.height(); ++y)
      for (int x = 0; blocks && x < p.image.width(); ++x)
        blocks = p.image.get_pixel(x, y) == p.image.get_pixel(x - x % PX, y - y % PX);
    EXPECT_TRUE(blocks);
  }
}

// Looks the art promises, checked on the palette's own kit.
TEST(KitArt, LooksFollowThePalette) {
  // Holds pointers into `pieces`, which must neither grow nor go away while the lookups below are
  // in use.
  std::map<std::string, const KitPiece*> by;
  const auto pieces = draw_kit(palette_inks());
  for (const auto& p : pieces) by[p.name] = &p;
  const Inks k = palette_inks();
  // Takes kit pixels and samples the top left texture pixel of that block. One sample is enough
  // because a block has a single colour, which the test above checks.
  auto at = [&](const char* name, int kx, int ky) { return by.at(name)->image.get_color(kx * PX, ky * PX); };
  // Leaves alpha out, so clear corners are tested on their own. The tolerance lets one step of an
  // 8-bit channel, about 0.004, pass.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
  };
  // The distance between the strongest and the weakest channel: 0 for a grey of whatever
  // brightness, 0.6 for (0.8, 0.6, 0.2).
  auto chroma = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  struct Case {
    const char* what;
    bool holds;
  };
  // The conditions are worked out while the array is built, so a piece name missing from the kit
  // throws in by.at() before a single case is reported.
  const Case cases[] = {
      {"panel: dark outline, gold rim, panel face", near(at("panel", 5, 0), k.deepest) &&
                                                        near(at("panel", 5, 1), k.gold_dark) &&
                                                        near(at("panel", 12, 12), k.panel)},
      {"panel: rounded corner left clear", at("panel", 0, 0).a == 0},
      {"elevated and modal panels carry gold studs", near(at("panel_elevated", 2, 2), k.gold) &&
                                                          near(at("panel_modal", 2, 2), k.gold_bright)},
      {"input_focus has the bright gold rim", near(at("input_focus", 5, 0), k.gold_bright)},
      {"hover rim brighter than normal", at("button_h", 5, 1).r > at("button_n", 5, 1).r},
      {"pressed bevel inverts: dark on top", at("button_p", 5, 2).r < at("button_p", 5, 9).r &&
                                                 at("button_n", 5, 2).r > at("button_n", 5, 9).r},
      {"gold and danger buttons in their accents", near(at("gold_n", 8, 6), k.bronze) &&
                                                        near(at("danger_n", 8, 6), k.danger)},
      {"disabled button and slot desaturated", chroma(at("button_d", 8, 6)) < chroma(at("button_n", 8, 6)) &&
                                                    chroma(at("slot_disabled", 1, 8)) < chroma(at("slot", 1, 8))},
      {"rarity slot is grey so its tint shows",
       [&] {
         // The lambda is called on the spot to give this row its bool. One coloured pixel anywhere
         // fails it; after that the left edge, eight kit pixels down, must be the neutral ink
         // itself.
         const auto& img = by.at("slot_rarity")->image;
         for (int y = 0; y < img.height(); ++y)
           for (int x = 0; x < img.width(); ++x)
             if (chroma(img.get_color(x, y)) > 0.01f) return false;
         return near(img.get_color(0, 8 * PX), k.neutral);
       }()},
      {"bar fill: clear ring, light band on top", at("bar_hp", 0, 4).a == 0 && at("bar_hp", 3, 1).r > at("bar_hp", 3, 3).r},
      {"check_on has a bright tick, check_off none", near(at("check_on", 3, 4), k.gold_bright) &&
                                                          !near(at("check_off", 3, 4), k.gold_bright)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.holds);
  }
}

// The interface reads the generated kit: a theme built over it has a
// texture for every textured look, a border from the margins file for
// every name, and no warning.
class KitOnDisk : public ::testing::Test {
 protected:
  // The order matters: the kit is on disk and the caches are empty before the file system opens on
  // the directory, so nothing loaded by an earlier test can answer for this kit.
  void SetUp() override {
    pieces = draw_kit(palette_inks());
    write(pieces, dir.path());
    reset();
    ASSERT_TRUE(engine::vfs::init(dir.path()));
  }
  // Runs before the members are destroyed, so the file system has let go of the directory by the
  // time `dir` goes.
  void TearDown() override {
    engine::vfs::deinit();
    reset();
  }
  // These caches belong to the process and not to the fixture. The warn-once keys go with them: a
  // key left from an earlier test would keep a later warning from being logged and upset the
  // counts.
  static void reset() {
    HudTheme::reset();
    client::KitTextures::clear();
    client::StatusDot::clear_cache();
    engine::reset_warn_once_keys();
  }
  engine::test::ScopedTempDir dir{"kitgen-kit"};
  // Kept after writing so that a test can compare against the drawn margins or write the whole kit
  // again.
  std::vector<KitPiece> pieces;
};

// Every control kind the theme styles, with the looks that stay flat on
// purpose (the focus ring, the tab page, separators, check-box states).
bool textured(const engine::StyleBoxPtr& s) { return s && s->kind() == engine::StyleBox::Kind::Texture; }

TEST_F(KitOnDisk, EveryNameTheInterfaceReadsIsDrawnWithABorder) {
  // Opened before the theme is built, so the count at the end takes in what loading logs.
  engine::LogCapture logs;
  const auto theme = HudTheme::build();
  // The margins file is parsed straight from disk for its names, while border_px() gives the
  // border the theme works with; both are held against the drawn pieces.
  const auto margins = HudTheme::parse_margins(bytes_of(dir.file(std::string(KIT_FOLDER) + MARGINS_FILE)));
  for (const auto& p : pieces) {
    if (!p.in_margins_file) continue;
    SCOPED_TRACE(p.name);
    ASSERT_EQ(margins.count(p.name), 1u);
    EXPECT_EQ(HudTheme::border_px(p.name), p.margin_kit_px * PX);
  }
  struct Look {
    const char* type;
    std::vector<const char*> boxes;
  };
  const Look looks[] = {
      {"Button", {"normal", "hover", "pressed", "hover_pressed", "disabled"}},
      {"GoldButton", {"normal", "hover", "pressed", "disabled"}},
      {"DangerButton", {"normal", "hover", "pressed", "disabled"}},
      {"OrnateButton", {"normal"}},
      {"LineEdit", {"normal", "read_only", "focus"}},
      {"Panel", {"panel"}},
      {"ElevatedPanel", {"panel"}},
      {"ModalPanel", {"panel"}},
      {"ParchmentPanel", {"panel"}},
      {"TooltipPanel", {"panel"}},
      {"SlotPanel", {"panel"}},
      {"SlotPanelHover", {"panel"}},
      {"SlotPanelSelected", {"panel"}},
      {"SlotPanelDisabled", {"panel"}},
      {"SlotRarity", {"panel"}},
      {"ProgressBar", {"background", "fill"}},
      {"HPBar", {"fill"}},
      {"EliteBar", {"background", "fill"}},
      {"MPBar", {"fill"}},
      {"XPBar", {"fill"}},
      {"GoldBar", {"fill"}},
      {"VScrollBar", {"scroll", "grabber", "grabber_highlight", "grabber_pressed"}},
      {"TabContainer", {"tab_selected", "tab_hovered", "tab_unselected", "tab_disabled"}},
      {"PopupMenu", {"panel", "hover"}},
      {"ItemList", {"panel", "hovered", "selected"}},
      {"HSlider", {"slider", "grabber_area"}},
  };
  for (const Look& l : looks)
    for (const char* box : l.boxes) {
      SCOPED_TRACE(std::string(l.type) + "/" + box);
      // Null means the theme has no such entry at all. An entry that exists but fell back to a
      // flat box gets past the assertion and is caught by textured().
      const engine::StyleBoxPtr* s = theme->find_stylebox(box, l.type);
      ASSERT_TRUE(s);
      EXPECT_TRUE(textured(*s));
    }
  struct Icon {
    const char* type;
    const char* name;
    const char* file;
  };
  const Icon icons[] = {{"HSlider", "grabber", "knob_n"},     {"HSlider", "grabber_highlight", "knob_h"},
                        {"CheckBox", "unchecked", "check_off"}, {"CheckBox", "checked", "check_on"},
                        {"CheckButton", "checked", "check_on"}};
  for (const Icon& i : icons) {
    SCOPED_TRACE(i.name);
    const auto* tex = theme->find_icon(i.name, i.type);
    // The lookup gives a pointer to a handle, so both the entry and the texture behind it must be
    // there before the path is read.
    ASSERT_TRUE(tex && *tex);
    EXPECT_EQ((*tex)->path(), std::string(KIT_FOLDER) + i.file + ".png");
  }
  // The widget kit's own readers: the window frame, the health bands, the dot.
  EXPECT_TRUE(textured(client::UiKit::window_box()));
  EXPECT_EQ(client::StatusDot::base()->path(), std::string(KIT_FOLDER) + "status_dot.png");
  // The bar gets its maximum and value first, then the reader is applied and the fill found on the
  // bar must be textured.
  engine::ProgressBar bar;
  bar.set_max(100);
  bar.set_value(10);
  client::HpFill::apply(&bar);
  EXPECT_TRUE(textured(bar.get_theme_stylebox("fill")));
  EXPECT_EQ(logs.count("[TextureCache]") + logs.count("[Image]") + logs.count("[KitTextures]"), 0u) << logs.joined();
}

TEST_F(KitOnDisk, AMissingOrBrokenFileFallsBackFlatWithOneWarningNamingIt) {
  struct Case {
    const char* what;
    const char* file;
    bool remove;  // else the file is overwritten with junk
    const char* type;
    const char* box;
  };
  // The two ways a load can fail, no file and a file that is no PNG, over different kinds of
  // control.
  const Case cases[] = {{"missing panel", "panel", true, "Panel", "panel"},
                        {"broken button", "button_n", false, "Button", "normal"},
                        {"missing bar fill", "bar_mp", true, "MPBar", "fill"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a whole kit: the file system is closed, all pieces are written again,
    // and only then is one file spoiled. Otherwise the file removed by the first case would still
    // be missing in the second and add its own warning.
    engine::vfs::deinit();
    write(pieces, dir.path());
    const std::string rel = std::string(KIT_FOLDER) + c.file + ".png";
    // In the other branch the stream is a temporary, closed at the end of its statement, so the
    // junk is on disk before the file system opens again.
    if (c.remove) fs::remove(dir.file(rel));
    else std::ofstream(dir.file(rel), std::ios::binary) << "not a png";
    reset();
    ASSERT_TRUE(engine::vfs::init(dir.path()));
    // Starts after the setup, so only what building the theme logs is counted.
    engine::LogCapture logs;
    // Built twice, as the theme and its rebuilds do: still one line.
    HudTheme::build();
    const auto theme = HudTheme::build();
    const engine::StyleBoxPtr* s = theme->find_stylebox(c.box, c.type);
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)->kind(), engine::StyleBox::Kind::Flat);
    EXPECT_EQ(logs.count(rel), 1u) << logs.joined();
    // The check above finds one line naming the file; this one counts warnings of whatever
    // wording, so a second one that leaves the name out fails too.
    size_t warnings = 0;
    for (const auto& e : logs.entries()) warnings += e.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1u) << logs.joined();
    // Its neighbours keep their art.
    EXPECT_TRUE(textured(*theme->find_stylebox("panel", "ElevatedPanel")));
  }
}

}  // namespace
}  // namespace kitgen
