// The drawn hero sheets (tools/sheetgen) as the builder meets them: every
// race, sex and class is built whole in every probed animation, each part
// is a closed outlined shape, the figure stands where the sprite
// measurement puts labels, races, classes and facings look apart (the
// mage's hat and the rogue's hood stand out of the head, pointed ears out
// beside it in the race's skin), the walk moves, recolouring reaches the
// skin, and the same call draws the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_palette.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/sprite_top.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"
#include "tools/sheetgen/figure_art.h"
#include "tools/sheetgen/placeholder_art.h"

namespace client::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* RACES[] = {"Human", "Elf", "Dark Elf", "Orc", "Skeleton"};
constexpr const char* SEXES[] = {"male", "female"};
constexpr const char* CLASSES[] = {"Archer", "Barbarian", "Cleric", "Lancer", "Mage", "Paladin", "Rogue", "Warrior"};
// The parts every hero has; each is one closed outlined shape per cell.
constexpr const char* PARTS[] = {"body", "head", "torso", "legs", "feet", "weapon"};

// The whole set is drawn once for the suite (it takes seconds); each test
// starts the file system over it afresh.
class FigureSheets : public ::testing::Test {
 protected:
  static inline std::unique_ptr<engine::test::ScopedTempDir> art;
  engine::LogCapture logs;
  engine::SceneTree run;

  static void SetUpTestSuite() {
    art = std::make_unique<engine::test::ScopedTempDir>();
    const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
    const fs::path src = env ? env : ".";
    std::error_code ec;
    for (const char* sub : {"resources/lpc", "assets/lpc/palettes"}) {
      fs::create_directories(art->file(sub), ec);
      fs::copy(src / sub, art->file(sub), fs::copy_options::recursive, ec);
      ASSERT_FALSE(ec) << sub << ": " << ec.message();
    }
    std::vector<std::string> classes;
    for (const auto& e : fs::directory_iterator(art->file("resources/lpc/classes")))
      classes.push_back(e.path().stem().string());
    std::string error;
    ASSERT_TRUE(sheetgen::draw_all(art->file("assets/lpc"), classes, LPCCustomization::HAIR_STYLES(),
                                   LPCCustomization::BEARD_STYLES(), &error))
        << error;
  }
  static void TearDownTestSuite() { art.reset(); }

  void SetUp() override {
    engine::reset_warn_once_keys();
    ASSERT_TRUE(engine::vfs::init(art->path()));
    LPCRegistry::reload();
  }
  void TearDown() override {
    engine::vfs::deinit();
    LPCRegistry::reload();
  }

  static void build(LPCCharacter& c, const char* race, const char* klass, const char* sex,
                    const std::optional<LPCCustomization>& look = std::nullopt) {
    LPCBuilder::build(c, *LPCRegistry::get_race(race), *LPCRegistry::get_lpc_class(klass), sex, look,
                      engine::Dict::object(), engine::Dict::object());
  }
  // One cell of a layer's sheet, as 0xRRGGBBAA rows.
  static std::vector<uint32_t> cell(const LPCLayer& l, const std::string& anim, int row, int col) {
    std::vector<uint32_t> out;
    const SheetImage img = l.textures().get(anim);
    if (!img) return out;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) out.push_back(img->get_pixel(col * 64 + x, row * 64 + y));
    return out;
  }
  // The hero as drawn in one cell: its layers over each other in z order.
  static std::vector<uint32_t> figure(const LPCCharacter& c, const std::string& anim, int row, int col) {
    std::vector<uint32_t> out(64 * 64, 0u);
    for (const LPCLayer* l : c.layers()) {
      const std::vector<uint32_t> px = cell(*l, anim, row, col);
      for (size_t i = 0; i < px.size(); ++i)
        if ((px[i] & 0xff) != 0) out[i] = px[i];
    }
    return out;
  }
  static int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

// A drawn pixel that touches an empty one: a gap in the outline (thin
// lines have none of their own).
int open_edges(const std::vector<uint32_t>& px) {
  int open = 0;
  const auto empty = [&](int x, int y) { return x < 0 || y < 0 || x >= 64 || y >= 64 || (px[size_t(y * 64 + x)] & 0xff) == 0; };
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint32_t p = px[size_t(y * 64 + x)];
      if ((p & 0xff) == 0 || p == sheetgen::OUTLINE || p == sheetgen::LINE) continue;
      open += empty(x - 1, y) || empty(x + 1, y) || empty(x, y - 1) || empty(x, y + 1);
    }
  return open;
}

TEST_F(FigureSheets, EveryHeroIsWholeClosedAndStandsWithinTheMeasurement) {
  std::map<SheetImage, int> checked;  // sheets shared by many heroes are checked once
  for (const char* race : RACES)
    for (const char* sex : SEXES)
      for (const char* klass : CLASSES) {
        SCOPED_TRACE(std::string(race) + " " + sex + " " + klass);
        LPCCharacter c;
        build(c, race, klass, sex);
        EXPECT_EQ(c.fallback_figure(), nullptr);
        for (const char* part : PARTS) {
          SCOPED_TRACE(part);
          const LPCLayer* l = c.get_layer(part);
          ASSERT_NE(l, nullptr);
          for (std::string_view anim : SHEET_ANIMS) {
            SCOPED_TRACE(std::string(anim));
            const SheetImage img = l->textures().get(anim);
            ASSERT_NE(img, nullptr) << "no sheet for a probed animation";
            if (checked.contains(img)) continue;
            const int rows = anim_rows(anim), cols = img->width() / 64;
            EXPECT_EQ(img->height(), rows * 64);
            int open = 0, drawn_cells = 0;
            for (int r = 0; r < rows; ++r)
              for (int col = 0; col < cols; ++col) {
                const auto px = cell(*l, std::string(anim), r, col);
                open += open_edges(px);
                drawn_cells += std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p & 0xff) != 0; });
              }
            checked[img] = open;
            EXPECT_EQ(open, 0) << "pixels of the part touch the empty cell without an outline";
            // Every cell holds the part, but the front weapon facing away.
            EXPECT_GE(drawn_cells, std::string(part) == "weapon" ? cols * (rows - 1) : cols * rows);
          }
        }
        // Labels sit on the drawn head and feet: the actor's origin is at
        // the feet, 60 pixels below the cell's top.
        c.set_position({-32, -60});
        for (int d = 0; d < 4; ++d) {
          const std::string dir = d == 0 ? "up" : d == 1 ? "left" : d == 2 ? "down" : "right";
          SCOPED_TRACE(dir);
          c.play("idle", dir);
          const float top = sprite_top::lpc_top(c), bottom = sprite_top::lpc_bottom(c);
          EXPECT_GE(bottom, -3.0f);
          EXPECT_LE(bottom, 3.0f);
          EXPECT_GE(bottom - top, 40.0f) << top;
          EXPECT_LE(bottom - top, 54.0f) << top;
        }
      }
  EXPECT_EQ(logs.count("não encontrad"), 0u) << logs.joined();
}

TEST_F(FigureSheets, RacesClassesAndFacingsLookApartAndTheWalkMoves) {
  // Each race and each class, on the same build otherwise, differs from
  // every other in a good number of pixels of the idle figure facing down.
  const auto apart = [&](const std::vector<std::pair<std::string, std::vector<uint32_t>>>& looks) {
    for (size_t i = 0; i < looks.size(); ++i)
      for (size_t j = i + 1; j < looks.size(); ++j) {
        SCOPED_TRACE(looks[i].first + " / " + looks[j].first);
        EXPECT_GE(differing(looks[i].second, looks[j].second), 25);
      }
  };
  std::vector<std::pair<std::string, std::vector<uint32_t>>> races, classes;
  for (const char* race : RACES) {
    LPCCharacter c;
    build(c, race, "Warrior", "male");
    races.emplace_back(race, figure(c, "idle", 2, 0));
  }
  apart(races);
  for (const char* klass : CLASSES) {
    LPCCharacter c;
    build(c, "Human", klass, "male");
    classes.emplace_back(klass, figure(c, "idle", 2, 0));
  }
  apart(classes);

  LPCCharacter hero;
  build(hero, "Human", "Warrior", "male");
  std::vector<std::pair<std::string, std::vector<uint32_t>>> facings;
  for (int row = 0; row < 4; ++row) facings.emplace_back("row " + std::to_string(row), figure(hero, "walk", row, 0));
  apart(facings);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    // Every step of the walk moves something; the stride's two halves differ.
    for (int col = 1; col < 9; ++col)
      EXPECT_GT(differing(figure(hero, "walk", row, col), figure(hero, "walk", row, col == 8 ? 1 : col + 1)), 0) << col;
    EXPECT_GT(differing(figure(hero, "walk", row, 3), figure(hero, "walk", row, 7)), 20);
  }
}

// The columns a cell's drawn pixels span, or {64, -1} when it is empty.
std::pair<int, int> columns_of(const std::vector<uint32_t>& px) {
  std::pair<int, int> span{64, -1};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if ((px[size_t(y * 64 + x)] & 0xff) != 0) span = {std::min(span.first, x), std::max(span.second, x)};
  return span;
}
int top_row(const std::vector<uint32_t>& px) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if ((px[size_t(y * 64 + x)] & 0xff) != 0) return y;
  return 64;
}

TEST_F(FigureSheets, TheMagesHatAndTheRoguesHoodStandOutOfTheHeadInEveryFacing) {
  LPCCharacter warrior;
  build(warrior, "Human", "Warrior", "male");
  const struct {
    const char* klass;
    bool headwear;
  } cases[] = {{"Mage", true}, {"Rogue", true}, {"Cleric", false}, {"Paladin", false}, {"Archer", false}};
  for (const auto& k : cases) {
    LPCCharacter c;
    build(c, "Human", k.klass, "male");
    for (int row = 0; row < 4; ++row) {
      SCOPED_TRACE(std::string(k.klass) + ", row " + std::to_string(row));
      const auto fig = figure(c, "idle", row, 0), plain = figure(warrior, "idle", row, 0);
      if (!k.headwear) {
        EXPECT_EQ(top_row(fig), top_row(plain)) << "only headwear rises above the hair";
        continue;
      }
      EXPECT_GE(top_row(plain) - top_row(fig), 3) << "the headwear shows above the hair";
      // Around the head, not just one point above it.
      int around = 0;
      for (int y = 6; y < 28; ++y)
        for (int x = 0; x < 64; ++x) around += fig[size_t(y * 64 + x)] != plain[size_t(y * 64 + x)];
      EXPECT_GE(around, 20);
    }
  }
}

// Pixels of the figure facing down out beside the head, where only
// pointed ears reach, and how many of them are off the race's skin ramp.
std::pair<int, int> ears_beyond_the_head(const LPCCharacter& c, const char* race) {
  const Ramp skin = LPCPalette::get_palette(LPCPalette::BODY_FILE, LPCRegistry::get_race(race)->body_color);
  EXPECT_FALSE(skin.empty());
  std::vector<uint32_t> fig(64 * 64, 0u);
  for (const LPCLayer* l : c.layers()) {
    const SheetImage img = l->textures().get("idle");
    if (!img) continue;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (const uint32_t p = img->get_pixel(x, 2 * 64 + y); (p & 0xff) != 0) fig[size_t(y * 64 + x)] = p;
  }
  int beyond = 0, foreign = 0;
  for (int y = 12; y < 27; ++y)
    for (int x : {16, 17, 18, 19, 20, 43, 44, 45, 46, 47}) {
      const uint32_t p = fig[size_t(y * 64 + x)];
      if ((p & 0xff) == 0) continue;
      ++beyond;
      if (p != sheetgen::OUTLINE &&
          std::none_of(skin.begin(), skin.end(), [p](uint32_t k) { return (k | 0xffu) == (p | 0xffu); }))
        ++foreign;
    }
  return {beyond, foreign};
}

TEST_F(FigureSheets, PointedEarsShowBeyondTheHeadInTheRacesOwnSkin) {
  LPCCharacter human;
  build(human, "Human", "Warrior", "male");
  const struct {
    const char* race;
    bool pointed;
  } cases[] = {{"Human", false}, {"Skeleton", false}, {"Elf", true}, {"Dark Elf", true}, {"Orc", true}};
  for (const auto& r : cases) {
    SCOPED_TRACE(r.race);
    LPCCharacter c;
    build(c, r.race, "Warrior", "male");
    const auto [beyond, foreign] = ears_beyond_the_head(c, r.race);
    if (r.pointed)
      EXPECT_GE(beyond, 6);
    else
      EXPECT_EQ(beyond, 0);
    EXPECT_EQ(foreign, 0) << "ear pixels off the race's skin ramp";
    // Ears carried on an eye sheet leave the mouth drawn from it where it
    // was, and none on the back of the head.
    const LPCLayer *mouth = c.get_layer("mouth"), *human_mouth = human.get_layer("mouth");
    if (std::string(r.race) == "Skeleton") continue;
    ASSERT_NE(mouth, nullptr);
    for (int row = 0; row < 4; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(columns_of(cell(*mouth, "idle", row, 0)), columns_of(cell(*human_mouth, "idle", row, 0)));
    }
  }
}

TEST_F(FigureSheets, AnOrcDrawnWhereThePalettesAreNotStillWearsItsSkinOnItsEars) {
  // As a test laying drawn sheets over the shipped data draws them.
  engine::test::ScopedTempDir other;
  std::string error;
  ASSERT_TRUE(sheetgen::draw_all(other.file("assets/lpc"), {"warrior"}, {"none"}, {"none"}, &error)) << error;
  std::error_code ec;
  for (const char* sub : {"resources/lpc", "assets/lpc/palettes"}) {
    fs::create_directories(other.file(sub), ec);
    fs::copy(art->file(sub), other.file(sub), fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << sub << ": " << ec.message();
  }
  ASSERT_TRUE(engine::vfs::init(other.path()));
  LPCRegistry::reload();
  LPCCharacter orc;
  build(orc, "Orc", "Warrior", "male");
  const auto [beyond, foreign] = ears_beyond_the_head(orc, "Orc");
  EXPECT_GE(beyond, 6);
  EXPECT_EQ(foreign, 0);
}

TEST_F(FigureSheets, RecolouringTheBodyReachesItsSkin) {
  LPCCharacter human;
  build(human, "Human", "Warrior", "male");
  const LPCLayer* body = human.get_layer("body");
  ASSERT_NE(body, nullptr);
  const Ramp source = LPCPalette::get_palette(LPCPalette::BODY_FILE, "source");
  ASSERT_EQ(source.size(), 4u);
  const auto count = [](const ImageSet& set, const Ramp& ramp) {
    int n = 0;
    const SheetImage img = set.get("walk");
    for (int y = 0; y < img->height(); ++y)
      for (int x = 0; x < img->width(); ++x)
        for (uint32_t c : ramp) n += (img->get_pixel(x, y) | 0xffu) == (c | 0xffu) && (img->get_pixel(x, y) & 0xff);
    return n;
  };
  const int skin = count(body->textures(), source);
  ASSERT_GT(skin, 2000) << "the body is drawn in the skin's source ramp";
  for (const char* variant : {"tan", "dark", "green", "ashen"}) {
    SCOPED_TRACE(variant);
    ImageSet set = body->textures();
    ASSERT_TRUE(LPCPalette::apply_body_recolor(set, variant));
    EXPECT_EQ(count(set, source), 0) << "no skin pixel is left in the source colours";
    EXPECT_EQ(count(set, LPCPalette::get_palette(LPCPalette::BODY_FILE, variant)), skin);
  }
  // An orc wears the green skin on the human sheets it borrows.
  LPCCharacter orc;
  build(orc, "Orc", "Warrior", "male");
  EXPECT_EQ(count(orc.get_layer("body")->textures(), source), 0);
  EXPECT_EQ(count(orc.get_layer("head")->textures(), source), 0);
}

TEST_F(FigureSheets, TheToolsAreDrawnForEveryGatheringKind) {
  for (const char* kind : {"ore", "tree", "herb", "fish"}) {
    SCOPED_TRACE(kind);
    LPCCharacter c;
    build(c, "Human", "Warrior", "male");
    c.play_tool(kind, "right");
    const LPCLayer* fg = c.get_layer("tool_fg");
    ASSERT_NE(fg, nullptr);
    EXPECT_NE(c.get_layer("tool_bg"), nullptr);
    ASSERT_EQ(fg->textures().size(), 1u);
    const SheetImage img = fg->textures().images[0].second;
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->height(), 256);
    EXPECT_EQ(open_edges(cell(*fg, fg->textures().images[0].first, 3, 0)), 0);
  }
}

TEST(FigureSheetFiles, TheSameCallWritesTheSameBytes) {
  engine::test::ScopedTempDir a, b;
  std::string error;
  for (auto* dir : {&a, &b})
    ASSERT_TRUE(sheetgen::draw_all(dir->file("lpc"), {"mage"}, {"none", "afro"}, {"none", "beard_basic"}, &error))
        << error;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(a.file("lpc"))) {
    if (!e.is_regular_file()) continue;
    ++files;
    const fs::path rel = fs::relative(e.path(), a.file("lpc"));
    SCOPED_TRACE(rel.string());
    const auto bytes = [](const fs::path& p) {
      std::ifstream in(p, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    };
    EXPECT_EQ(bytes(e.path()), bytes(fs::path(b.file("lpc")) / rel));
  }
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace client::test
