// The first hero-creation screen driven through the app's event path:
// reached from the hero list's "Criar", clicked through races, classes and
// sexes, laid out at both sizes, confirmed and left; and drawn on software
// GL with placeholder sheets.
#include "client/ui/creation/character_select.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "client/entry/entry_neighbours.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/creation/create_backdrop.h"
#include "client/ui/creation/character_customize.h"
#include "client/ui/creation/creation_fixture.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/rich_text_label.h"
#include "engine/render/viewport.h"
#include "support/offscreen_shot.h"
#include "support/placeholder_sheets.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

// Prepares a small world for the race and class screen, in which the records differ just where a
// test needs it: a race without gender, an orc with more health, and a mage without a health
// bonus.
class CharacterSelectTest : public CreationScreenFixture {
 protected:
  void SetUp() override {
    CreationScreenFixture::SetUp();
    // Puts an empty node behind the next scene's path, so that a test can confirm and read the new
    // path without building the appearance screen.
    scenes.add(CharacterSelectModel::NEXT_SCENE, [] { return std::make_unique<engine::Node>("Customize"); });
    ASSERT_TRUE(tmp.put("resources/lpc/races/human.json", R"({"race_name":"Human"})"));
    ASSERT_TRUE(tmp.put("resources/lpc/races/skeleton.json", R"({"race_name":"Skeleton","has_gender":false})"));
    ASSERT_TRUE(tmp.put("resources/lpc/races/orc.json", R"({"race_name":"Orc","base_health":130})"));
    // The skeleton has no entry here, so choosing it must leave the lore panel empty, while human
    // and orc fill it.
    ASSERT_TRUE(tmp.put("data/races_lore.json",
                        R"({"races":[{"id":"human","nome":"Humanos","lore":"Gente das planícies."},)"
                        R"({"id":"orc","nome":"Orcs","bonus":"Força"}]})"));
    ASSERT_TRUE(tmp.put("resources/lpc/classes/mage.json", R"({"display_name":"Mage","health_bonus":0})"));
    ASSERT_TRUE(tmp.put("resources/lpc/classes/cleric.json", R"({"display_name":"Cleric"})"));
    LPCRegistry::reload();
    viewport(1280, 720);
  }
  // One frame passes after opening, so that the layout has sizes before a test clicks or measures.
  // Each call opens a new screen with the first choices marked.
  CharacterSelect* open_screen() {
    auto* s = open<CharacterSelect>(CharacterSelect::SCENE);
    step(0.016);
    return s;
  }
  // A chosen button is a disabled one on this screen, so the list returned here reads as a picture
  // of the selection, with true at the chosen place.
  static std::vector<bool> disabled(const std::vector<engine::Button*>& buttons) {
    std::vector<bool> out;
    for (auto* b : buttons) out.push_back(b->is_disabled());
    return out;
  }
};

TEST_F(CharacterSelectTest, CriarOnTheHeroListOpensItWithTheFirstChoicesMarked) {
  auto* list = open<CharSelectScreen>(CharSelectScreen::SCENE);
  step(0.016);
  click(list->create_button());
  step(0.016);
  // The scene change needs the frame before this line. If it did not happen, the current scene is
  // of another type, the cast gives null and the message names the scene that is open.
  auto* s = dynamic_cast<CharacterSelect*>(tree->current_scene());
  ASSERT_NE(s, nullptr) << scene_path();
  EXPECT_EQ(disabled(s->race_buttons()), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(disabled(s->class_buttons()), (std::vector<bool>{true, false, false, false, false, false, false, false}));
  EXPECT_TRUE(s->male_button()->is_disabled());
  EXPECT_FALSE(s->female_button()->is_disabled());
  EXPECT_TRUE(s->male_button()->is_visible_in_tree());
  EXPECT_EQ(s->race_buttons()[0]->get_text(), "Humano");
  EXPECT_EQ(s->class_buttons()[7]->get_text(), "Clérigo");
  EXPECT_EQ(s->values_label()->get_text(), "Vida: 120\nFOR: 15   DES: 10   INT: 10\nVelocidade: 120");
  EXPECT_EQ(s->lore_label()->get_text(), s->model().lore_text());
  EXPECT_NE(s->lore_label()->get_text().find("Humanos"), std::string::npos);
  EXPECT_FALSE(s->race_description()->get_text().empty());
  EXPECT_FALSE(s->compact());
  for (auto* b : s->race_buttons()) {
    EXPECT_GE(b->get_size().x, 200);
    EXPECT_GE(b->get_size().y, 48);
  }
  // The backdrop: the art right after "BG", dimmed; the logo mark on top.
  auto* art = s->get_node_or_null<engine::Control>("Art");
  ASSERT_NE(art, nullptr);
  // Siblings are drawn in child order, so the art directly after "BG" covers the background and
  // stays beneath everything else. It must also ignore the mouse, or it could take clicks meant
  // for controls.
  EXPECT_EQ(art->get_index(), s->get_node_or_null("BG")->get_index() + 1);
  EXPECT_FLOAT_EQ(art->get_modulate().a, CreateBackdrop::ART_ALPHA);
  EXPECT_EQ(art->get_mouse_filter(), engine::MouseFilter::Ignore);
  auto* logo = s->get_node_or_null<engine::Control>("LogoMark");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->get_index(), int(s->get_child_count()) - 1);
  EXPECT_EQ(logo->get_rect(), engine::Rect2(14, 10, 56, 56));
  ASSERT_NE(s->preview(), nullptr);
  EXPECT_EQ(s->preview()->get_parent(), s->preview_box());
}

// Every case opens a new screen, plays its clicks in order and compares the final state, so one
// case does not carry over into the next. Besides the model it checks the buttons, the texts and
// that the preview was built anew.
TEST_F(CharacterSelectTest, ClicksSelectRaceClassAndSexWithTheGenderRule) {
  struct Click {
    char what;  // 'r' race, 'c' class, 'm' male, 'f' female
    int index;
  };
  struct Case {
    const char* name;
    std::vector<Click> clicks;
    size_t race, klass;
    const char* sex;
    bool sex_shown;
    const char* values_start;
    bool lore_empty;
  };
  // The health figures come from the fixture's records: an orc warrior has 130 + 20 = 150 and a
  // human mage 100 + 0 = 100. The third case goes through the skeleton, which turns the hero male,
  // and the orc afterwards keeps that instead of returning to "female".
  const Case cases[] = {
      {"female human", {{'f', 0}}, 0, 0, "female", true, "Vida: 120", false},
      {"skeleton after Feminino", {{'f', 0}, {'r', 4}}, 4, 0, "male", false, "Vida: 120", true},
      {"back to a gendered race", {{'f', 0}, {'r', 4}, {'r', 3}}, 3, 0, "male", true, "Vida: 150", false},
      {"a class", {{'c', 2}}, 0, 2, "male", true, "Vida: 100", false},
      {"female again", {{'f', 0}, {'m', 0}, {'f', 0}}, 0, 0, "female", true, "Vida: 120", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* s = open_screen();
    // A marker on the first preview: a new block can reuse its address.
    s->preview()->set_meta("first_preview", true);
    for (const Click& k : c.clicks) {
      // The index counts for races and classes; for the two sex buttons it is ignored.
      engine::Button* b = k.what == 'r'   ? s->race_buttons()[k.index]
                          : k.what == 'c' ? s->class_buttons()[k.index]
                          : k.what == 'm' ? s->male_button()
                                          : s->female_button();
      click(b);
    }
    EXPECT_EQ(s->model().race_index(), c.race);
    EXPECT_EQ(s->model().class_index(), c.klass);
    EXPECT_EQ(s->model().sex(), c.sex);
    EXPECT_EQ(s->male_button()->is_visible_in_tree(), c.sex_shown);
    EXPECT_EQ(s->female_button()->is_visible_in_tree(), c.sex_shown);
    EXPECT_EQ(s->male_button()->is_disabled(), std::string(c.sex) == "male");
    EXPECT_EQ(s->female_button()->is_disabled(), std::string(c.sex) == "female");
    EXPECT_TRUE(s->race_buttons()[c.race]->is_disabled());
    // Together with the line before, this shows that the old choice was released: one race is
    // disabled, and it is the chosen one.
    EXPECT_EQ(std::count_if(s->race_buttons().begin(), s->race_buttons().end(), [](auto* b) { return b->is_disabled(); }), 1);
    EXPECT_TRUE(s->class_buttons()[c.klass]->is_disabled());
    // Searching backwards from position 0 can match just at the start, so this tests the beginning
    // of the text and leaves the remaining values open.
    EXPECT_EQ(s->values_label()->get_text().rfind(c.values_start, 0), 0u) << s->values_label()->get_text();
    EXPECT_EQ(s->lore_label()->get_text().empty(), c.lore_empty);
    EXPECT_FALSE(s->preview()->has_meta("first_preview"));  // rebuilt
    EXPECT_EQ(s->preview()->get_parent(), s->preview_box());
  }
}

TEST_F(CharacterSelectTest, CompactLayoutBelow560PixelsWithDropDowns) {
  struct Case {
    int h;
    bool compact;
  };
  // The limit is exclusive: 559 is compact and 560 is not. The height is set before opening, as
  // each case builds its screen for the size it finds.
  for (const Case c : {Case{559, true}, Case{560, false}, Case{540, true}}) {
    SCOPED_TRACE(c.h);
    viewport(960, float(c.h));
    auto* s = open_screen();
    EXPECT_EQ(s->compact(), c.compact);
    EXPECT_EQ(s->title()->is_visible_in_tree(), !c.compact);
    EXPECT_EQ(s->left_column()->is_visible_in_tree(), !c.compact);
    EXPECT_EQ(s->right_column()->is_visible_in_tree(), !c.compact);
    // The drop-down lists are built for the compact layout alone, so in the wide one the pointer
    // is null and must not be used; the checks below the continue rely on that.
    EXPECT_EQ(s->race_list() != nullptr, c.compact);
    if (!c.compact) continue;
    EXPECT_EQ(s->values_label()->get_text(), "Vida 120   FOR 15   DES 10   INT 10   Vel. 120");
    EXPECT_EQ(s->race_list()->get_selected(), 0);
    EXPECT_EQ(s->race_list()->get_item_count(), 5);
    EXPECT_EQ(s->class_list()->get_item_count(), 8);
    const engine::Rect2 bar = s->race_list()->get_parent_control()->get_rect();
    // The bar starts 76 from the left and 8 from the top and ends 16 before the right edge, which
    // makes it 960 - 76 - 16 = 868 wide.
    EXPECT_EQ(bar, engine::Rect2(76, 8, 960 - 76 - 16, 48));
    EXPECT_GE(s->male_button()->get_size().x, 110);
    EXPECT_NEAR(s->race_list()->get_size().x, s->class_list()->get_size().x, 1.0f);
    // The signals are emitted directly, with no list opened. The race and class buttons still
    // exist while their columns are hidden, and they must follow the choice too, as the check on
    // button 3 shows.
    s->race_list()->item_selected.emit(3);
    s->class_list()->item_selected.emit(2);
    EXPECT_EQ(s->model().race_index(), 3u);
    EXPECT_EQ(s->model().class_index(), 2u);
    EXPECT_TRUE(s->race_buttons()[3]->is_disabled());
    EXPECT_EQ(s->values_label()->get_text().rfind("Vida 130", 0), 0u) << s->values_label()->get_text();
  }
}

TEST_F(CharacterSelectTest, PreviewScaledFromItsBoxAndCentredOnTheFramePoint) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{960, 540}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    viewport(float(w), float(h));
    auto* s = open_screen();
    step(0.35);
    const engine::Vector2 box = s->preview_box()->get_size();
    // The scale is the box height divided by 96, held between 2 and 4: a height of 288 gives 3,
    // 150 would give about 1.6 and becomes 2, and 480 would give 5 and becomes 4.
    const float k = std::clamp(box.y / 96.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(s->preview()->get_scale().x, k);
    // The frame point (32, 40) is what has to lie in the middle of the box, not the preview's
    // origin. At scale 3 the origin therefore sits 96 left of and 120 above the centre.
    const engine::Vector2 at = s->preview()->get_position() + engine::Vector2(32, 40) * k;
    EXPECT_NEAR(at.x, box.x * 0.5f, 0.01f);
    EXPECT_NEAR(at.y, box.y * 0.5f, 0.01f);
  }
}

TEST_F(CharacterSelectTest, ConfirmStoresTheChoiceAndBackReturnsToTheHeroList) {
  auto* s = open_screen();
  click(s->race_buttons()[3]);
  click(s->class_buttons()[5]);
  click(s->female_button());
  EXPECT_EQ(session.selected_race, nullptr);  // nothing stored before confirm
  click(s->confirm_button());
  step(0.016);
  EXPECT_EQ(scene_path(), CharacterSelectModel::NEXT_SCENE);
  EXPECT_EQ(session.selected_race, LPCRegistry::get_race("Orc"));
  EXPECT_EQ(session.selected_class, LPCRegistry::get_lpc_class("Barbarian"));
  EXPECT_EQ(session.selected_sex, "female");
  // This step just fills the session and moves on; the request to create the hero belongs to the
  // next screen.
  EXPECT_EQ(sent_count("create_character"), 0);

  s = open_screen();  // coming back starts afresh
  EXPECT_EQ(s->model().race_index(), 0u);
  EXPECT_EQ(s->model().sex(), "male");
  click(s->back_button());
  step(0.016);
  EXPECT_EQ(scene_path(), CharacterSelect::BACK_SCENE);
}

TEST_F(CharacterSelectTest, ARedirectedEntryBuildsNothing) {
  struct Redirect final : EntryNeighbours {
    bool redirect_entry(engine::Node*) override { return true; }
  } redirect;
  // Must be registered before the screen opens, because the neighbour is asked during entry. When
  // it answers true the screen stays without children, and its button getter gives null.
  engine::services::Scoped<EntryNeighbours> guard(&redirect);
  auto* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->get_child_count(), 0u);
  EXPECT_EQ(s->confirm_button(), nullptr);
  step(0.5);  // frames on an empty screen are harmless
}

// Both creation screens give the whole window a fresh game theme on every
// opening (a copy of the HUD theme's items); a redirected entry leaves the
// window's theme alone.
TEST_F(CharacterSelectTest, BothScreensGiveTheWindowAFreshGameTheme) {
  const engine::ThemePtr kept = engine::Theme::project_default();
  // The default theme is shared by the whole process. Restoring it in a destructor also covers the
  // early return of a failed ASSERT, so later tests do not inherit a marker theme.
  struct Restore {
    engine::ThemePtr theme;
    ~Restore() { engine::Theme::set_project_default(theme); }
  } restore{kept};
  scenes.add(CharacterCustomize::SCENE, [] { return std::make_unique<CharacterCustomize>(); });
  struct Redirect final : EntryNeighbours {
    bool redirect_entry(engine::Node*) override { return true; }
  } redirect;
  const engine::StyleBoxPtr* hud_panel = HudTheme::get()->find_stylebox("panel", "ElevatedPanel");
  ASSERT_NE(hud_panel, nullptr);
  struct Case {
    const char* scene;
    bool redirected;
  };
  for (const Case c : {Case{CharacterSelect::SCENE, false}, Case{CharacterCustomize::SCENE, false},
                       Case{CharacterSelect::SCENE, true}, Case{CharacterCustomize::SCENE, true}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.redirected ? " redirected" : ""));
    // Each pass installs a theme of its own and keeps it alive through this pointer, so a theme
    // made by the screen cannot have the same address. Comparing addresses then tells whether the
    // screen replaced it.
    auto marker = std::make_shared<engine::Theme>();
    engine::Theme::set_project_default(marker);
    // Optional, so that two of the four cases run with the redirect; it is dropped at the end of
    // the pass, before the next scene is opened.
    std::unique_ptr<engine::services::Scoped<EntryNeighbours>> guard;
    if (c.redirected) guard = std::make_unique<engine::services::Scoped<EntryNeighbours>>(&redirect);
    open<engine::Control>(c.scene);
    step(0.016);
    const engine::ThemePtr now = engine::Theme::project_default();
    if (c.redirected) {
      EXPECT_EQ(now.get(), marker.get());
      continue;
    }
    EXPECT_NE(now.get(), marker.get());
    EXPECT_NE(now.get(), HudTheme::get().get());  // a new theme, not the kit theme itself
    const engine::StyleBoxPtr* panel = now->find_stylebox("panel", "ElevatedPanel");
    ASSERT_NE(panel, nullptr);
    // Compares the style box pointers, not their contents: the theme object is new, but it shares
    // the items of the kit theme.
    EXPECT_EQ(*panel, *hud_panel);
    EXPECT_EQ(now->default_font(), HudTheme::get()->default_font());
  }
}

TEST_F(CharacterSelectTest, ShotsAtTheDesktopSizeAndCompact) {
  // The shipped records and lore, so the shot shows the real captions.
  const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
  const std::filesystem::path src = env ? env : ".";
  std::error_code ec;
  // The fixture has already written some of these files, and the copy would fail on them without
  // the overwrite option. The registry is reloaded afterwards, since it still holds the small test
  // records.
  for (const char* sub : {"resources/lpc", "data"})
    std::filesystem::copy(src / sub, tmp.file(sub), std::filesystem::copy_options::recursive |
                                                        std::filesystem::copy_options::overwrite_existing, ec);
  LPCRegistry::reload();
  engine::test::draw_placeholder_human_warrior(tmp);
  struct Size {
    int w, h;
    const char* file;
  };
  // Two sizes use the wide layout, as 720 and 600 are not below 560, and 540 uses the compact one.
  // The middle size matters because there the wide layout has the least height to spare.
  for (const Size size : {Size{1280, 720, "create_race_1280x720.png"}, Size{1024, 600, "create_race_1024x600.png"},
                          Size{960, 540, "create_race_960x540.png"}}) {
    SCOPED_TRACE(size.file);
    engine::test::OffscreenShot shot;
    std::string why;
    if (!open_shot(shot, size.w, size.h, &why)) GTEST_SKIP() << "no GL context: " << why;
    auto* s = open_screen();
    // Several short frames let the layout settle and the preview be drawn before the picture is
    // taken.
    for (int i = 0; i < 3; ++i) step(0.2);
    const engine::Image img = expect_shot_matches(shot, size.file);
    // Nothing runs past the main area into the bottom bar's band (72 free
    // pixels when compact, 92 otherwise).
    const float bar_top = float(size.h) - (s->compact() ? 72 : 92);
    // At 1280x720 the limit is 720 - 92 = 628, at 960x540 it is 540 - 72 = 468. Columns hidden by
    // the compact layout are left out, as their rectangles say nothing about what is on screen.
    for (engine::Control* c : {s->left_column(), s->right_column(), static_cast<engine::Control*>(s->values_label())})
      if (c->is_visible_in_tree()) EXPECT_LE(c->get_global_rect().end().y, bar_top) << c->get_name();
    // The placeholder body's skin shows at the box centre, where the
    // frame's point (32, 40) sits: the preview is drawn, not just placed.
    const engine::Rect2 box = s->preview_box()->get_global_rect();
    // Layout positions are multiplied by this to find image pixels, in both directions, so the
    // image must have the same proportions as the window.
    const float sx = float(img.width()) / float(size.w);
    const uint32_t centre = img.get_pixel(int((box.position.x + box.size.x * 0.5f) * sx),
                                          int((box.position.y + box.size.y * 0.5f) * sx));
    // A pixel is packed with red in the highest byte and blue in bits 8 to 15. For 0xE0A070FF that
    // gives red 224 and blue 112, a lead of 112, well over the 20 asked for; a grey pixel has a
    // lead of 0.
    const int r = int(centre >> 24), b = int((centre >> 8) & 0xff);
    EXPECT_GT(r, b + 20) << std::hex << centre;
    // The chosen race's caption is lettered in gold, not dimmed like a
    // button that cannot be pressed.
    if (s->left_column()->is_visible_in_tree()) {
      const engine::Rect2 chosen = s->race_buttons().front()->get_global_rect();
      // Looks for the pixel in the button whose red exceeds its blue the most. Gold has a wide
      // gap, for example 240 - 122 = 118, while grey lettering stays near 0, so one clearly gold
      // pixel is enough to pass 90.
      int warmest = 0;
      for (int y = int(chosen.position.y * sx); y < int(chosen.end().y * sx); ++y)
        for (int x = int(chosen.position.x * sx); x < int(chosen.end().x * sx); ++x) {
          const uint32_t p = img.get_pixel(x, y);
          warmest = std::max(warmest, int(p >> 24) - int((p >> 8) & 0xff));
        }
      EXPECT_GT(warmest, 90) << "chosen race drawn without its gold caption";
    }
  }
}

}  // namespace
}  // namespace client::test
