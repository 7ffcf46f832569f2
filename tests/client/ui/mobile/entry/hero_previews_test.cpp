// The hero list's and hero creation's preview scenes in the real window:
// each mode shows its texts without a server and is drawn on the phone and
// the tablet; every preview without its own switch shows its default; the
// info card moves between the columns on a width flip with its content;
// the root rises over the keyboard while the name is typed; a turn never
// rebuilds the hero.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/entry/herois/hero_stage.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "client/ui/mobile/entry/register_entry_previews.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/fake_platform.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

void collect(const engine::Node& n, std::vector<std::string>& out) {
  // Skips the whole branch under a hidden item. The checks for absent texts rely on it: a list
  // that is hidden but still built must not count as shown.
  if (auto* c = dynamic_cast<const engine::CanvasItem*>(&n); c && !c->is_visible_in_tree()) return;
  if (auto* l = dynamic_cast<const engine::Label*>(&n)) out.push_back(l->get_text());
  if (auto* b = dynamic_cast<const engine::Button*>(&n)) out.push_back(b->get_text());
  if (auto* e = dynamic_cast<const engine::LineEdit*>(&n)) out.push_back(e->get_text());
  for (int i = 0; i < n.get_child_count(); ++i) collect(*n.get_child(i), out);
}
// Matches part of a text, so "Nv 4 · " finds a longer line that begins with it.
bool shows(const engine::Node& n, const std::string& text) {
  std::vector<std::string> all;
  collect(n, all);
  for (const auto& t : all)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

// Opens the hero list and creation previews, and the older entry previews, one at a time. It
// offers two ways to act on a control: a click through the window and a direct emission of the
// button's signal.
class HeroPreviews : public ::testing::Test {
 protected:
  // The order matters: nodes, then deferred calls that may point at them, then the window that
  // holds the tree.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    engine::vfs::deinit();
  }
  // Opens `path` with its own switch (--state= or --mode=) set to `state`.
  MEntryRoot* open(const char* path, const std::string& state, engine::Vector2i size) {
    // The switch's name depends on the path, so an empty mode on the hero list becomes "--mode=".
    return open_with(path, {"--" + preview_switch_of(path) + "=" + state}, size);
  }
  // Takes the arguments as they are, so a test can leave the switch out or pass another preview's.
  MEntryRoot* open_with(const char* path, std::vector<std::string> args, engine::Vector2i size) {
    // Frees the earlier screen, so any pointer a test kept from it must be fetched again.
    if (screen) TearDown();
    // What the process keeps between previews is dropped here, before the new scene can read it.
    engine::clear_deferred();
    SettingsStore::unload();
    KitTextures::clear();
    if (!engine::vfs::init()) {
      why = "no data folder";
      return nullptr;
    }
    screen = std::make_unique<engine::test::ScreenTest>();
    // Null with the cause in `why`; the tests skip on their first open and treat a later failure
    // as an error.
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return nullptr;
    preview = screen->tree().get_root()->add_child(make_entry_preview(path, std::move(args)));
    screen->frames(20);
    return preview->screen();
  }
  // A control's rectangle in window pixels through its canvas layer: the
  // entry root scales its layer itself without the router's window set-up.
  engine::Rect2i px(const engine::Control& c) const {
    const float k = screen->app().viewport().get_final_scale();
    const engine::Rect2 r = c.get_screen_rect();
    // The start is rounded down and the end up, so a pixel the control covers only in part is
    // included. At scale 1, a span from 10.4 to 20.2 gives 10 to 21, a width of 11.
    const int x0 = int(std::floor(r.position.x * k)), y0 = int(std::floor(r.position.y * k));
    const int x1 = int(std::ceil(r.end().x * k)), y1 = int(std::ceil(r.end().y * k));
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // A tap at a control's centre, through the window.
  void tap(const engine::Control& c) {
    const engine::Rect2i r = px(c);
    // Clicks at the centre of the scaled rectangle, so a control that is covered or misplaced
    // fails the test that taps it.
    screen->click_at({r.position.x + r.size.x / 2, r.position.y + r.size.y / 2});
    screen->frames(3);
  }
  // A preview runs without the router's window set-up, so its presses are
  // given to the buttons; the finger's road is the hero screens' own test.
  void press(engine::Button& b) {
    // Bypasses the hit test, so a press works even where the button could not be reached by a
    // click; the frames after it let the screen react.
    b.pressed.emit();
    screen->frames(3);
  }
  // Built before the override that uses its path and destroyed after it.
  engine::test::ScopedTempDir tmp{"quintarra-hero-previews"};
  engine::user_dir::ScopedOverride user{tmp.path()};
  engine::LogCapture quiet;
  std::unique_ptr<engine::test::ScreenTest> screen;
  // Belongs to the scene tree and is replaced at each open.
  EntryPreview* preview = nullptr;
  std::string why;
};

// Checks texts that must show and texts that must not, since a screen that drew the list and the
// empty notice together would pass the first check alone.
TEST_F(HeroPreviews, EveryHeroListModeShowsItsTextsAndAnUnknownOneTheSampleHeroes) {
  engine::SceneRegistry r;
  register_entry_previews(r);
  EXPECT_TRUE(r.has(HEROIS_PREVIEW_SCENE));
  // The levels are given as the start of their line, so what follows the dot is not fixed here.
  const std::vector<std::string> heroes = {"Thalion", "Marisol", "Grommash", "Ossian",
                                           "Nv 4 · ",  "Nv 50 · ", "Nv 80 · ",  "Nv 12 · "};
  struct Case {
    const char* mode;
    std::vector<std::string> texts;
    std::vector<std::string> absent;
    bool list;
  };
  // An empty value and an unknown one both give the sample heroes, yet state() still returns each
  // as written.
  const Case cases[] = {
      {"", heroes, {"Nenhum herói ainda"}, true},
      {"nada", heroes, {"Nenhum herói ainda"}, true},
      {"empty", {"Nenhum herói ainda", "Criar herói"}, {"Thalion"}, false},
      {"loading", {"Carregando heróis"}, {"Thalion"}, false},
      {"error", {"Não foi possível carregar os heróis", "Sem conexão com o servidor."}, {"Thalion"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode '") + c.mode + "'");
    auto* h = dynamic_cast<HeroisMobile*>(open(HEROIS_PREVIEW_SCENE, c.mode, {844, 390}));
    if (!h) GTEST_SKIP() << why;
    EXPECT_TRUE(h->preview);
    EXPECT_EQ(preview->state(), c.mode);
    // Every mode keeps the sample account, world and the way back.
    EXPECT_EQ(h->welcome_label().get_text(), "Bem-vindo, aventureira  ·  Aurora");
    EXPECT_EQ(h->exit_button().get_text(), "Mundos");
    for (const std::string& t : c.texts) EXPECT_TRUE(shows(*h, t)) << t;
    for (const std::string& t : c.absent) EXPECT_FALSE(shows(*h, t)) << t;
    // Only the list rows have cards; the first index below is read after the fatal check on their
    // number.
    if (c.list) {
      ASSERT_EQ(h->cards().size(), 4u);
      EXPECT_EQ(h->model().selected(), 0) << "the first hero is chosen";
      EXPECT_TRUE(h->cards()[0]->selected());
      EXPECT_EQ(h->name_label().get_text(), "Thalion");
      EXPECT_TRUE(h->stage().shown());
    }
  }
  // The hero list reads --mode= alone: another preview's switch leaves the list.
  auto* h = dynamic_cast<HeroisMobile*>(open_with(HEROIS_PREVIEW_SCENE, {"--state=error"}, {844, 390}));
  ASSERT_NE(h, nullptr);
  // The ignored switch named the error state, so four cards and no error text show that it was not
  // read.
  EXPECT_EQ(h->cards().size(), 4u);
  EXPECT_FALSE(shows(*h, "Sem conexão com o servidor."));
}

// Checks each mode twice over: in the model's choices and in the controls that should reflect
// them.
TEST_F(HeroPreviews, EveryCreationModeSetsItsStepChoicesAndTexts) {
  engine::SceneRegistry r;
  register_entry_previews(r);
  EXPECT_TRUE(r.has(CRIAR_HEROI_PREVIEW_SCENE));
  struct Case {
    const char* mode;
    int step;
    size_t race, klass;
    const char* sex;
    std::vector<std::string> texts;
    const char* error;  // "" when the error line is hidden
  };
  // "elfo" differs from the defaults in race, class and sex at once, which shows that the mode
  // sets each of the three. "erro" is step 2 with the error line and the mouth tab on top.
  const Case cases[] = {
      {"1", 1, 0, 0, "male", {"CRIE SEU HERÓI", "RAÇA", "CLASSE", "CORPO", "Próximo: aparência"}, ""},
      {"elfo", 1, 1, 2, "female", {"CRIE SEU HERÓI", "RAÇA", "CLASSE", "Próximo: aparência"}, ""},
      {"2", 2, 0, 0, "male", {"Aerion", "Começar aventura", "Cabelo"}, ""},
      {"erro", 2, 0, 0, "male", {"Aerion", "Boca", "FORMATO"}, "Esse nome já está em uso. Escolha outro."},
      {"nada", 1, 0, 0, "male", {"CRIE SEU HERÓI", "Próximo: aparência"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto* s = dynamic_cast<CriarHeroiMobile*>(open(CRIAR_HEROI_PREVIEW_SCENE, c.mode, {844, 390}));
    if (!s) GTEST_SKIP() << why;
    EXPECT_TRUE(s->preview);
    EXPECT_EQ(s->model().step(), c.step);
    EXPECT_EQ(s->model().choice().race_index(), c.race);
    EXPECT_EQ(s->model().choice().class_index(), c.klass);
    EXPECT_EQ(s->model().sex(), c.sex);
    for (const std::string& t : c.texts) EXPECT_TRUE(shows(*s, t)) << t;
    // The chips exist for step 1 and the name field for step 2, so each side reads only the
    // controls of its own step.
    if (c.step == 1) {
      // The chips and the body tabs show what the model holds.
      EXPECT_TRUE(s->race_chips()[c.race]->is_pressed());
      EXPECT_TRUE(s->class_chips()[c.klass]->is_pressed());
      // Tab 1 is female and tab 0 male, the same order as the model's sex choice.
      EXPECT_EQ(s->sex_tabs().active(), std::string(c.sex) == "female" ? 1 : 0);
    } else {
      EXPECT_EQ(s->name_field().text(), "Aerion");
      EXPECT_FALSE(s->primary().is_disabled()) << "a valid name starts the adventure";
    }
    // True when the expected text is not empty: the first character is compared with the end mark.
    EXPECT_EQ(s->error_line().is_visible(), *c.error != 0);
    if (*c.error) {
      EXPECT_EQ(s->error_line().get_text(), c.error);
      // The model and the button are both checked, as the tab could be set in the model without
      // its button looking pressed.
      EXPECT_EQ(s->model().look().tab(), 4);
      ASSERT_GT(s->tab_buttons().size(), 4u);
      EXPECT_TRUE(s->tab_buttons()[4]->is_pressed()) << "the mouth tab opened as its chip opens it";
    }
  }
}

// Whether `r` of the shot holds a drawn figure: many pixels unlike its
// most common colour.
bool drawn(const engine::Image& img, engine::Rect2i r, int at_least = 200) {
  // Takes the most common colour as the background. An empty area has no or few other pixels and
  // stays below the 200 asked for by default; a figure has many. The test does not say which
  // figure is drawn.
  return engine::test::count_unlike(img, r, engine::test::dominant_colour(img, r)) >= at_least;
}

// Compares the picture with the tree: a text may exist and be visible in the tree but lie outside
// the window or behind another item.
TEST_F(HeroPreviews, TheHeroListModesAreDrawnAndATappedCardIsChosen) {
  auto* h = dynamic_cast<HeroisMobile*>(open(HEROIS_PREVIEW_SCENE, "", {844, 390}));
  if (!h) GTEST_SKIP() << why;
  engine::Image img = screen->shot("preview_heroes_list_phone_844x390");
  ASSERT_EQ(h->cards().size(), 4u);
  for (MHeroCard* card : h->cards()) {
    SCOPED_TRACE(card->name_label().get_text());
    EXPECT_TRUE(engine::test::shows_text(img, px(card->name_label())));
  }
  EXPECT_TRUE(engine::test::shows_text(img, px(h->welcome_label())));
  EXPECT_TRUE(drawn(img, px(h->stage()))) << "the chosen hero stands on the stage";
  EXPECT_TRUE(engine::test::shows_text(img, px(h->play_button())));
  // A finger on the second card, through the window, chooses it.
  tap(*h->cards()[1]);
  EXPECT_EQ(h->model().selected(), 1);
  EXPECT_EQ(h->name_label().get_text(), "Marisol");

  // Replaces the screen, and with it the cards read above; only the pictures already taken stay
  // valid.
  h = dynamic_cast<HeroisMobile*>(open(HEROIS_PREVIEW_SCENE, "error", {844, 390}));
  ASSERT_NE(h, nullptr);
  img = screen->shot("preview_heroes_error_phone_844x390");
  EXPECT_TRUE(h->state().is_visible_in_tree());
  EXPECT_TRUE(engine::test::shows_text(img, px(h->state().title_label())));
  EXPECT_TRUE(engine::test::shows_text(img, px(h->state().message_label())));
  // The stage is hidden together with its parents' state, so this holds whether it is the stage
  // itself or something above it that is hidden.
  EXPECT_FALSE(h->stage().is_visible_in_tree()) << "no hero behind the error";
}

// Uses one mode for each size: step 1 on the phone and step 2 with its error on the tablet.
TEST_F(HeroPreviews, TheCreationModesAreDrawnOnThePhoneAndTheTablet) {
  auto* c = dynamic_cast<CriarHeroiMobile*>(open(CRIAR_HEROI_PREVIEW_SCENE, "elfo", {844, 390}));
  if (!c) GTEST_SKIP() << why;
  engine::Image img = screen->shot("preview_create_elfo_phone_844x390");
  EXPECT_TRUE(drawn(img, px(c->stage()))) << "the elf stands on the stage";
  EXPECT_TRUE(engine::test::shows_text(img, px(c->card_heading())));
  EXPECT_TRUE(engine::test::shows_text(img, px(*c->race_chips()[1])));
  EXPECT_TRUE(engine::test::shows_text(img, px(c->sex_tabs())));
  // A tap on the first class chip, through the window, changes the class.
  tap(*c->class_chips()[0]);
  EXPECT_EQ(c->model().choice().class_index(), 0u);

  c = dynamic_cast<CriarHeroiMobile*>(open(CRIAR_HEROI_PREVIEW_SCENE, "erro", {2048, 1536}));
  ASSERT_NE(c, nullptr);
  img = screen->shot("preview_create_erro_tablet_2048x1536");
  EXPECT_TRUE(engine::test::shows_text(img, px(c->error_line())));
  EXPECT_TRUE(engine::test::shows_text(img, px(c->name_field())));
  // Fatal, since the first heading is read next.
  ASSERT_FALSE(c->field_heads().empty());
  EXPECT_TRUE(engine::test::shows_text(img, px(*c->field_heads()[0])));
  EXPECT_TRUE(drawn(img, px(c->stage())));
}

// Each preview reads its own switch; without it (or with another
// preview's) it shows its default.
TEST_F(HeroPreviews, WithoutItsSwitchEachPreviewShowsItsDefault) {
  struct Case {
    const char* path;
    std::vector<std::string> args;
    const char* setting;
  };
  // Three rows pass no switch and three pass one that belongs to another kind of preview. The
  // foreign value, such as error or empty, must not leak into the state.
  const Case cases[] = {
      {LOGIN_PREVIEW_SCENE, {}, "online"},        {LOGIN_PREVIEW_SCENE, {"--mode=error"}, "online"},
      {CONTA_PREVIEW_SCENE, {}, "online"},        {MUNDO_PREVIEW_SCENE, {"--mode=empty"}, "list"},
      {HEROIS_PREVIEW_SCENE, {}, ""},             {CRIAR_HEROI_PREVIEW_SCENE, {"--state=erro"}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + ::testing::PrintToString(c.args));
    MEntryRoot* s = open_with(c.path, c.args, {844, 390});
    if (!s) GTEST_SKIP() << why;
    EXPECT_EQ(preview->state(), c.setting);
    // Each cast matches one kind of screen, so a row runs only the checks that fit its own screen.
    if (auto* m = dynamic_cast<MundoMobile*>(s)) EXPECT_EQ(m->rows().size(), 3u) << "the sample worlds";
    if (auto* h = dynamic_cast<HeroisMobile*>(s)) EXPECT_EQ(h->cards().size(), 4u) << "the sample heroes";
    if (auto* k = dynamic_cast<CriarHeroiMobile*>(s)) EXPECT_EQ(k->model().step(), 1);
    if (dynamic_cast<LoginMobile*>(s) || dynamic_cast<ContaMobile*>(s)) EXPECT_TRUE(shows(*s, "aventureira"));
  }
}

// Begins with a choice other than the default, so a card rebuilt with the default texts would be
// noticed.
TEST_F(HeroPreviews, TheInfoCardMovesBetweenTheColumnsOnAWidthFlipWithItsContent) {
  auto* c = dynamic_cast<CriarHeroiMobile*>(open(CRIAR_HEROI_PREVIEW_SCENE, "1", {844, 390}));
  if (!c) GTEST_SKIP() << why;
  // The address is kept for comparison after each resize; a new card in its place would have
  // another one.
  engine::PanelContainer* card = &c->info_card();
  press(*c->race_chips()[2]);
  const std::string heading = c->card_heading().get_text();
  const int lines = c->card_lines().get_child_count();
  struct Step {
    int w;
    bool wide;
  };
  // Goes narrow, wide and narrow again, so the card is moved in both directions and the first move
  // is also undone.
  for (const Step s : {Step{700, false}, Step{844, true}, Step{700, false}}) {
    SCOPED_TRACE(s.w);
    screen->resize({s.w, 390});
    // The new layout needs a few frames after the resize before the parents are read.
    screen->frames(5);
    EXPECT_EQ(c->is_wide(), s.wide);
    EXPECT_EQ(&c->info_card(), card) << "moved, not rebuilt";
    // Wide, the card is a direct child of the body; narrow, it lies somewhere inside the middle
    // column, so ancestry is asked and not the direct parent.
    if (s.wide)
      EXPECT_EQ(card->get_parent(), &c->body());
    else
      EXPECT_TRUE(c->middle().is_ancestor_of(card));
    EXPECT_EQ(c->card_heading().get_text(), heading);
    EXPECT_EQ(c->card_lines().get_child_count(), lines);
    EXPECT_TRUE(card->is_visible_in_tree());
  }
}

// The keyboard's height is set from the start, so the first check shows that height alone moves
// nothing; the focus has to come with it.
TEST_F(HeroPreviews, TheRootRisesOverTheKeyboardOnlyWhileTheNameHasTheFocus) {
  engine::FakePlatform phone;
  phone.name = "android";
  phone.touch = true;
  phone.keyboard_height = 320;
  // Declared after the platform it refers to, so it is destroyed first. It must be in place before
  // the preview opens, or the screen would start with the real platform.
  engine::ScopedPlatformOverride guard(phone);
  auto* c = dynamic_cast<CriarHeroiMobile*>(open(CRIAR_HEROI_PREVIEW_SCENE, "2", {844, 390}));
  if (!c) GTEST_SKIP() << why;
  EXPECT_EQ(c->root().get_position().y, 0);
  c->name_field().line_edit().grab_focus();
  screen->frames(3);
  ASSERT_TRUE(c->name_field().line_edit().has_focus());
  EXPECT_LT(c->root().get_position().y, 0) << "the field would sit under the keyboard";
  const engine::Rect2 field = c->name_field().line_edit().get_global_rect();
  // The window is 390 high and the keyboard 320, so the field has to end within the top 70.
  EXPECT_LE(field.end().y, 390 - 320) << "its bottom clears the keyboard";
  // The focus stays on the field here, so the root comes down because of the height alone.
  phone.keyboard_height = 0;
  screen->frames(3);
  EXPECT_EQ(c->root().get_position().y, 0) << "back in place with the keyboard down";
}

// Counts how often the stage builds its hero, because a rebuild on a turn would look right and
// still cost work at each press.
TEST_F(HeroPreviews, ATurnChangesOnlyTheFacingAndAnotherHeroRebuildsOnce) {
  auto* h = dynamic_cast<HeroisMobile*>(open(HEROIS_PREVIEW_SCENE, "", {844, 390}));
  if (!h) GTEST_SKIP() << why;
  MHeroStage& stage = h->stage();
  // The count is taken after opening, so builds made while the scene was set up do not matter.
  const int built = stage.builds();
  ASSERT_TRUE(stage.shown());
  press(stage.left_arrow());
  // The stage starts facing down, and the left arrow takes one step to right.
  EXPECT_EQ(stage.facing(), "right") << "-1 from down";
  press(stage.right_arrow());
  // Two steps the other way: from right back to down, then on to left.
  press(stage.right_arrow());
  EXPECT_EQ(stage.facing(), "left");
  EXPECT_EQ(stage.builds(), built) << "a turn only changes the animation";
  // Emits the third card's own signal, so the choice runs without a click on the card.
  h->cards()[2]->chosen.emit();
  screen->frames(3);
  // Exactly one more build for a new hero, and the facing chosen for the last one is kept.
  EXPECT_EQ(stage.builds(), built + 1);
  EXPECT_EQ(stage.facing(), "left");
  EXPECT_EQ(h->name_label().get_text(), "Grommash");
}

}  // namespace
}  // namespace client::test
