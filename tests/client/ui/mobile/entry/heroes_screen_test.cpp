// The mobile hero list and hero creation in the real window (software GL)
// against the stand-in game, reached from the world select: a card tapped,
// the stage dragged round, "JOGAR" into the world; a hero deleted by typing
// its name; the empty list's way to creation; a hero created through both
// steps and listed. Pictures held against reviewed references.
#include "client/lpc/lpc_character.h"
#include "client/session/game_session.h"
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/entry/herois/hero_stage.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "mobile_entry_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::test::shows_text;

class HeroScreens : public MobileEntryRun {
 protected:
  // From the mobile login through the first world to the hero list.
  HeroisMobile* to_heroes(const EntrySize& size, const engine::Dict* heroes = nullptr) {
    if (!start(size)) return nullptr;
    if (heroes) game.heroes = *heroes;
    // A bare node stands in for the world scene, so entering the world can be checked by scene
    // path alone, without loading the real one.
    registry.add(EntryPresenter::WORLD, [] { return std::make_unique<engine::Node>("World"); });
    auto* l = scene_as<LoginMobile>();
    if (!l) return nullptr;
    // The result of this wait is not used. If the client never gets online, the wait for the world
    // select below runs out and the walk returns null.
    until([&] { return l->model().net() == entry_kit::Net::ONLINE; });
    type_into(l->user_field().line_edit(), "bia");
    type_into(l->password_field().line_edit(), "segredo123");
    tap(l->primary());
    if (!until([&] { return scene_as<MundoMobile>() != nullptr; })) return nullptr;
    auto* m = scene_as<MundoMobile>();
    // The rows arrive after the scene is already up, so the count is awaited before row 0 is
    // indexed.
    if (!until([&] { return m->rows().size() == 3; })) return nullptr;
    frames(5);
    tap(*m->rows()[0]);
    tap(m->primary());
    if (!until([&] { return scene_as<HeroisMobile>() != nullptr; })) return nullptr;
    auto* h = scene_as<HeroisMobile>();
    // Waiting for the end of LOADING, rather than for LIST, lets the same walk serve a test whose
    // list ends up EMPTY.
    until([&] { return h->model().shown() != HeroListModel::Shown::LOADING; });
    frames(10);
    return h;
  }
  // Gives the part of a reference picture's name that tells the layouts apart. It looks only at
  // the width, so two phones that differ in their cutouts get the same name.
  const char* tag(const EntrySize& size) { return size.w > 1000 ? "tablet_2048x1536" : "phone_844x390"; }
};

TEST_F(HeroScreens, ACardTapAndADragTurnTheHeroAndJogarEntersTheWorld) {
  for (const EntrySize& size : {PHONE, PHONE_NOTCHED, TABLET}) {
    SCOPED_TRACE(size.tag);
    HeroisMobile* h = to_heroes(size);
    // GTEST_SKIP returns from the whole test body, so one size that cannot be reached also ends
    // the sizes after it. When start gave no reason, the scene path in the message tells where the
    // walk stopped.
    if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
    ASSERT_EQ(h->cards().size(), 2u);
    EXPECT_EQ(h->model().selected(), 0) << "the first list selects the first hero";
    EXPECT_TRUE(h->cards()[0]->selected());
    EXPECT_EQ(h->welcome_label().get_text(), "Bem-vindo, bia  ·  Aurora");
    EXPECT_EQ(h->exit_button().get_text(), "Mundos");
    EXPECT_EQ(h->name_label().get_text(), "Lia");
    // Only the first six bytes, "Nv 23 ", are compared, which pins the level and leaves the rest
    // of the line free.
    EXPECT_EQ(h->cards()[1]->line_label().get_text().substr(0, 6), "Nv 23 ");
    ASSERT_TRUE(h->stage().shown());
    EXPECT_GE(h->stage().scale(), 1);
    // Taken before any card is tapped. It serves the text checks here and is the "before" picture
    // for the comparison after the second card is chosen.
    const engine::Image opened = screen->shot();
    EXPECT_TRUE(shows_text(opened, screen->rect_of(h->play_button())));
    EXPECT_TRUE(shows_text(opened, screen->rect_of(h->cards()[1]->name_label())));
    // The figure is drawn: the stage is not one flat colour.
    const engine::Rect2i stage = screen->rect_of(h->stage().box());
    EXPECT_TRUE(shows_text(opened, stage, 200)) << "the hero stands on the stage";
    // A size with a left cutout is not compared, because tag() would give it the name of the plain
    // phone's picture although its layout may differ.
    if (size.cutouts.left == 0) compare(std::string("mobile_heroes_") + tag(size));

    tap(*h->cards()[1]);
    EXPECT_EQ(h->model().selected(), 1);
    EXPECT_EQ(h->name_label().get_text(), "Ruivaldo");
    EXPECT_TRUE(h->cards()[1]->selected());
    EXPECT_FALSE(h->cards()[0]->selected());
    const engine::Image chosen = screen->shot();
    EXPECT_GT(engine::test::differ_outside(opened, chosen, {}), 0);

    // 60 units to the left turns twice: down → left → up.
    const engine::Vector2i from = centre(h->stage().box());
    // The 60 units are turned into window pixels by the screen's factor, with 2 pixels more so
    // that the drag ends past the second turn and not right on its edge. A factor of 2 gives 122
    // pixels.
    const int dx = 60 * h->bp_k() + 2;
    screen->drag(from, {from.x - dx, from.y}, 10);
    frames(3);
    EXPECT_EQ(h->stage().facing(), "up");
    // The arrow goes one step further in the same round as the drag: down, left, up, right.
    tap(h->stage().right_arrow());
    EXPECT_EQ(h->stage().facing(), "right");
    // Going back to the first hero also prepares the end of the round: the session must then hold
    // Lia and "female", not the hero that was chosen in between.
    tap(*h->cards()[0]);
    EXPECT_EQ(h->stage().facing(), "right") << "the facing stays across heroes";

    tap(h->play_button());
    EXPECT_TRUE(until([&] { return scene_path() == EntryPresenter::WORLD; })) << scene_path();
    // The session is read while the client still runs, so this has to come before TearDown.
    auto* session = engine::services::get<GameSession>();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->player_name, "Lia");
    EXPECT_EQ(session->selected_sex, "female");
    // Ends this size's client so that the next round can start one. GoogleTest calls TearDown once
    // more after the body, so it has to bear a second call.
    TearDown();
  }
}

TEST_F(HeroScreens, AHeroIsDeletedOnlyAfterItsNameIsTypedInFull) {
  HeroisMobile* h = to_heroes(PHONE);
  if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
  // The last hero is selected before it is deleted, so its index 1 no longer exists afterwards.
  // That is the case in which the selection must fall back to 0.
  tap(*h->cards()[1]);
  tap(h->cards()[1]->delete_button());
  frames(20);
  MConfirm* c = h->confirm();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->action_button(), nullptr);
  EXPECT_EQ(c->title_label()->get_text(), "Excluir Ruivaldo?");
  EXPECT_TRUE(c->action_button()->is_disabled());
  // Differs from the hero's name only in the case of its first letter, which shows that the
  // comparison is case-sensitive.
  type_into(*c->name_field(), "ruivaldo");
  EXPECT_TRUE(c->action_button()->is_disabled()) << "every character must match";
  // Emptied first, so that the field ends up with exactly "Ruivaldo" and nothing left from the
  // first attempt.
  c->name_field()->set_text("");
  type_into(*c->name_field(), "Ruivaldo");
  EXPECT_FALSE(c->action_button()->is_disabled());
  frames(5);
  compare("mobile_hero_delete_phone_844x390");
  tap(*c->action_button());
  ASSERT_TRUE(until([&] { return h->cards().size() == 1; }));
  // The card count above is the client's view. This checks that the hero is gone from the server's
  // list too.
  EXPECT_EQ(game.heroes.size(), 1u);
  EXPECT_EQ(h->model().selected(), 0) << "the new last hero takes the place";
  EXPECT_EQ(h->name_label().get_text(), "Lia");
  EXPECT_FALSE(h->play_button().is_disabled());
}

TEST_F(HeroScreens, AFingerDraggedOverTheCardsScrollsTheListWithoutChoosing) {
  engine::Dict many = engine::Dict::array();
  for (int i = 0; i < 8; ++i)
    many.push_back(engine::Dict{{"name", "Herói " + std::to_string(i)}, {"race", "human"}, {"class", "mage"}});
  HeroisMobile* h = to_heroes(PHONE, &many);
  if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
  ASSERT_EQ(h->cards().size(), 8u);
  // The scroll container is reached as the card's grandparent. If the nesting of the list changes,
  // the cast gives null and the next check reports it.
  auto* list = dynamic_cast<engine::ScrollContainer*>(h->cards()[0]->get_parent()->get_parent());
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->get_v_scroll_max(), 0) << "more cards than the column holds";
  // The finger goes down on card 2 while hero 0 is selected, so a drag wrongly taken for a tap
  // would show up as a changed selection.
  const engine::Vector2i from = centre(*h->cards()[2]);
  engine::test::finger_at(*screen, from, true);
  frames(1);
  // Eight moves of 15 pixels, one per frame, add up to 120 pixels upwards. The release below uses
  // the same end point, so the finger lifts without a last jump.
  for (int step = 1; step <= 8; ++step) {
    engine::test::drag_to(*screen, {from.x, from.y - step * 15});
    frames(1);
  }
  engine::test::finger_at(*screen, {from.x, from.y - 120}, false);
  frames(5);
  EXPECT_GT(list->get_v_scroll(), 0);
  EXPECT_EQ(h->model().selected(), 0) << "a drag chooses no hero";
}

TEST_F(HeroScreens, AFingerDraggedOverTheChipsScrollsTheChoicesWithoutChoosing) {
  HeroisMobile* h = to_heroes(TABLET);
  if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
  tap(h->new_button());
  ASSERT_TRUE(until([&] { return scene_as<CriarHeroiMobile>() != nullptr; })) << scene_path();
  auto* c = scene_as<CriarHeroiMobile>();
  frames(10);
  // The cast is not checked at run time, so it relies on the middle column being a scroll
  // container in the tablet layout used here.
  auto& middle = static_cast<engine::ScrollContainer&>(c->middle());
  ASSERT_GT(middle.get_v_scroll_max(), 0) << "the info card sits below the fold";
  const engine::Vector2i from = centre(*c->class_chips()[5]);
  engine::test::finger_at(*screen, from, true);
  frames(1);
  // The same gesture as on the hero list with steps twice as long: 8 times 30 makes the 240 pixels
  // at which the finger is lifted. It starts on chip 5 while class 0 is chosen, so a stray tap
  // would be noticed.
  for (int step = 1; step <= 8; ++step) {
    engine::test::drag_to(*screen, {from.x, from.y - step * 30});
    frames(1);
  }
  engine::test::finger_at(*screen, {from.x, from.y - 240}, false);
  frames(5);
  EXPECT_GT(middle.get_v_scroll(), 0);
  EXPECT_EQ(c->model().choice().class_index(), 0u) << "a drag chooses no class";
}

TEST_F(HeroScreens, AnEmptyListOffersCreationAndBackReturnsToTheWorlds) {
  const engine::Dict none = engine::Dict::array();
  HeroisMobile* h = to_heroes(PHONE, &none);
  if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
  EXPECT_EQ(h->model().shown(), HeroListModel::Shown::EMPTY);
  EXPECT_TRUE(h->state().is_visible());
  EXPECT_FALSE(h->left_column().is_visible());
  EXPECT_EQ(h->state().title_label().get_text(), "Nenhum herói ainda");
  const engine::Image img = screen->shot();
  EXPECT_TRUE(shows_text(img, screen->rect_of(h->state().action_button())));
  compare("mobile_heroes_empty_phone_844x390");
  tap(h->state().action_button());
  ASSERT_TRUE(until([&] { return scene_as<CriarHeroiMobile>() != nullptr; })) << scene_path();
  frames(5);
  tap(scene_as<CriarHeroiMobile>()->back_button());
  ASSERT_TRUE(until([&] { return scene_as<HeroisMobile>() != nullptr; })) << "step 1's back leads to the list";
  // Coming back builds the list screen anew, so the pointer from before the creation screen must
  // not be used any more.
  h = scene_as<HeroisMobile>();
  // The new screen loads its list again, and the back gesture is tried only once that has settled
  // on EMPTY.
  until([&] { return h->model().shown() == HeroListModel::Shown::EMPTY; });
  h->back_gesture();
  EXPECT_TRUE(until([&] { return scene_as<MundoMobile>() != nullptr; })) << "no confirm on the way back";
}

TEST_F(HeroScreens, AHeroIsCreatedThroughBothStepsAndListed) {
  for (const EntrySize& size : {PHONE, TABLET}) {
    SCOPED_TRACE(size.tag);
    HeroisMobile* h = to_heroes(size);
    if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
    // Serves twice below: as the count to grow by one and as the index of the new hero, which the
    // server appends. With the two usual heroes, had is 2, so three cards are awaited and the new
    // one is at index 2.
    const size_t had = h->cards().size();
    tap(h->new_button());
    ASSERT_TRUE(until([&] { return scene_as<CriarHeroiMobile>() != nullptr; })) << scene_path();
    auto* c = scene_as<CriarHeroiMobile>();
    // The rolled faces are the same on every run, so the shots are.
    engine::Rng dice(73);
    // The screen gets only the address, so the generator must live as long as the screen may roll.
    // It is set before the first tap, and TearDown runs before it goes out of scope. A new one per
    // round gives both sizes the same sequence.
    c->dice_rng = &dice;
    frames(10);
    EXPECT_EQ(c->step_label().get_text(), "[1] Raça e classe  —  2 Aparência e nome");
    // Wide means the layout with three columns, which here is the phone lying on its side. The
    // tablet has more pixels but puts the info card into the scrolling middle column.
    const bool wide = c->is_wide();
    EXPECT_EQ(wide, size.w < 1000);
    if (wide)
      EXPECT_EQ(c->info_card().get_parent(), &c->body()) << "the info card is the third column";
    else
      EXPECT_TRUE(c->middle().is_ancestor_of(&c->info_card())) << "under the sex choice";

    // A race without sexes, then a class.
    tap(*c->race_chips()[1]);
    tap(*c->class_chips()[0]);
    // Female is chosen first so that the change to race 4 has something to reset. That race hides
    // the sex choice, and the model must return to "male", the value the server is later found to
    // hold.
    tap(*c->sex_tabs().buttons()[1]);
    EXPECT_EQ(c->model().sex(), "female");
    tap(*c->race_chips()[4]);
    EXPECT_FALSE(c->body_head().is_visible());
    EXPECT_FALSE(c->sex_tabs().is_visible());
    EXPECT_EQ(c->model().sex(), "male");
    // Class 0 was chosen under the earlier race, so this also checks that a new chip releases the
    // old one.
    tap(*c->class_chips()[2]);
    EXPECT_TRUE(c->class_chips()[2]->is_pressed());
    EXPECT_FALSE(c->class_chips()[0]->is_pressed());
    frames(5);
    const engine::Image step1 = screen->shot();
    EXPECT_TRUE(shows_text(step1, screen->rect_of(c->card_heading())));
    EXPECT_TRUE(shows_text(step1, screen->rect_of(c->stage().box()), 200)) << "the preview is drawn";
    compare(std::string("mobile_create_step1_") + tag(size));

    if (!wide) {
      // Under the sex choice the card scrolls into view as a finger would bring it.
      static_cast<engine::ScrollContainer&>(c->middle()).ensure_control_visible(&c->lore_button());
      frames(3);
      tap(c->lore_button());
      frames(20);
      ASSERT_NE(c->lore_modal(), nullptr);
      compare("mobile_lore_modal_tablet_2048x1536");
      screen->escape();
      frames(5);
      EXPECT_EQ(c->lore_modal(), nullptr) << "the cancel action closes the modal";
      EXPECT_EQ(c->model().step(), 1) << "and does not leave the step";
      EXPECT_EQ(scene_as<CriarHeroiMobile>(), c);
    }

    tap(c->primary());
    EXPECT_EQ(c->model().step(), 2);
    EXPECT_EQ(c->step_label().get_text(), "✓ Raça e classe  —  [2] Aparência e nome");
    EXPECT_TRUE(c->primary().is_disabled()) << "no name yet";
    EXPECT_EQ(c->tab_buttons().size(), 6u) << "no expression for a skeleton";
    tap(*c->tab_buttons()[2]);
    // Guards the index 0 used on the buttons and the headings that follow.
    ASSERT_EQ(c->next_buttons().size(), 1u);
    const std::string before = c->field_heads()[0]->get_text();
    tap(*c->next_buttons()[0]);
    EXPECT_NE(c->field_heads()[0]->get_text(), before);
    tap(c->dice());
    EXPECT_EQ(c->model().look().tab(), 2) << "the dice keep the category";
    // Two letters are below the minimum of three, so the name is refused and the button stays
    // disabled.
    type_into(c->name_field().line_edit(), "Os");
    EXPECT_TRUE(c->primary().is_disabled());
    EXPECT_EQ(c->name_field().error_text(), "3 a 12 letras ou números, sem símbolos.");
    // Typed into the field that still has the focus, so the letters follow "Os" and make "Ossudo",
    // six characters and within the limit of 12.
    screen->type("sudo");
    frames(2);
    EXPECT_FALSE(c->primary().is_disabled());
    EXPECT_EQ(c->name_field().error_text(), "");
    if (size.w < 1000) {
      // Moves the pointer into the corner, so that no control is pictured as hovered.
      screen->hover({1, 1});
      frames(5);
      compare("mobile_create_step2_phone_844x390");
    }
    tap(c->primary());
    ASSERT_TRUE(until([&] { return scene_as<HeroisMobile>() != nullptr; })) << scene_path();
    auto* back = scene_as<HeroisMobile>();
    ASSERT_TRUE(until([&] { return back->cards().size() == had + 1; }));
    // Read from the server's own list, which proves that the choices from both steps were sent:
    // race chip 4, class chip 2 and the typed name.
    const engine::Dict& made = game.heroes[had];
    EXPECT_EQ(engine::get_str(made, "name"), "Ossudo");
    EXPECT_EQ(engine::get_str(made, "race"), "Skeleton");
    EXPECT_EQ(engine::get_str(made, "class"), "Mage");
    EXPECT_EQ(engine::get_str(made, "sex"), "male");
    EXPECT_EQ(back->cards()[had]->name_label().get_text(), "Ossudo");
    TearDown();
  }
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

using engine::test::StandinGame;

// Adds server answers chosen by the test. A handler is registered after to_heroes and before the
// tap that sends the request. An empty vector from it means silence, and a message with success
// set to false means a refusal.
class HeroAnswers : public HeroScreens {
 protected:
  // Opens the delete confirm of hero `index`, types its name and confirms.
  void delete_by_typing(HeroisMobile& h, int index) {
    tap(h.cards()[size_t(index)]->delete_button());
    frames(20);
    MConfirm* c = h.confirm();
    ASSERT_NE(c, nullptr);
    // The name comes from the model's list, whose order the cards share, so one index serves for
    // both and has to be valid in both.
    type_into(*c->name_field(), HeroListModel::name_of(h.model().list()[size_t(index)]));
    tap(*c->action_button());
  }
};

TEST_F(HeroAnswers, ADeletionThatIsRefusedUnansweredOrCutOffIsWorded) {
  // One way for a deletion to fail and what the player then sees. With LIST the title is not
  // checked, so it stays empty.
  struct Case {
    const char* what;
    bool answer;    // the server answers at all
    bool cut_off;   // the link drops while it waits
    HeroListModel::Shown shown;
    const char* title;
    const char* text;  // the state's text, or the message line's while listed
  };
  const Case cases[] = {
      {"refused", true, false, HeroListModel::Shown::LIST, "", "Não foi possível excluir o herói. Tente de novo."},
      {"no answer in 8 s", false, false, HeroListModel::Shown::ERROR, "Servidor demorando",
       "Servidor demorando. Toque para atualizar."},
      {"the link drops", false, true, HeroListModel::Shown::ERROR, "Não foi possível carregar os heróis",
       "Conexão perdida. Tente de novo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroisMobile* h = to_heroes(PHONE);
    if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
    // Copied into a local so that the handler captures a plain value and does not depend on the
    // loop's reference.
    const bool answer = c.answer;
    // In place of the stand-in's own answer.
    game.server.on("delete_character", [answer](const engine::Dict&) {
      std::vector<engine::Dict> out;
      if (!answer) return out;
      engine::Dict m = StandinGame::msg("delete_character_response");
      m["success"] = false;
      out.push_back(m);
      return out;
    });
    ASSERT_EQ(h->cards().size(), 2u);
    delete_by_typing(*h, 1);
    frames(5);
    // Both silent cases pass here, the one whose link is cut later included. deleting() holds the
    // index of the hero being waited for and is negative when nothing is pending.
    if (!c.answer) {
      EXPECT_EQ(h->model().deleting(), 1);
      EXPECT_TRUE(h->play_button().is_disabled()) << "no entering while a deletion waits";
    }
    // The server stops only after the request has been seen waiting, so the link drops in the
    // middle of a deletion and not before it.
    if (c.cut_off) game.server.stop();
    // The limit of 10 seconds leaves room for the client's own wait of 8 seconds to run out first.
    EXPECT_TRUE(until([&] { return h->model().deleting() < 0; }, 10));
    EXPECT_EQ(h->model().shown(), c.shown);
    // A refusal keeps the list usable and is worded on the message line. Silence and a lost link
    // replace the list with the state panel, which has its own title, text and button.
    if (c.shown == HeroListModel::Shown::LIST) {
      EXPECT_EQ(h->message_label().get_text(), c.text);
      EXPECT_TRUE(h->message_label().is_visible());
      EXPECT_FALSE(h->play_button().is_disabled());
      EXPECT_EQ(h->cards().size(), 2u);
    } else {
      EXPECT_EQ(h->state().title_label().get_text(), c.title);
      EXPECT_EQ(h->state().message_label().get_text(), c.text);
      EXPECT_TRUE(h->state().is_visible());
      // "Tentar de novo" waits for the list again; none comes, so after
      // 4 s the list last received shows.
      tap(h->state().action_button());
      EXPECT_EQ(h->model().shown(), HeroListModel::Shown::LOADING);
      EXPECT_TRUE(until([&] { return h->model().shown() == HeroListModel::Shown::LIST; }, 5));
      EXPECT_EQ(h->cards().size(), 2u);
    }
    TearDown();
  }
}

TEST_F(HeroAnswers, WhileEnteringOtherCardsAndBackAreIgnoredAndARefusalIsWordedOnTheMessageLine) {
  HeroisMobile* h = to_heroes(PHONE);
  if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
  // Without an answer the screen stays in its entering state, long enough to try the other card
  // and the back gesture against it.
  game.server.on("select_character", [](const engine::Dict&) { return std::vector<engine::Dict>{}; });
  tap(h->play_button());
  EXPECT_TRUE(h->model().entering());
  EXPECT_EQ(h->play_button().get_text(), "Entrando…");
  EXPECT_TRUE(h->play_button().is_disabled());
  tap(*h->cards()[1]);
  EXPECT_EQ(h->model().selected(), 0) << "another card does nothing";
  h->back_gesture();
  frames(5);
  EXPECT_EQ(scene_as<HeroisMobile>(), h) << "nor does the back gesture";
  TearDown();

  struct Case {
    const char* reason;
    const char* shown;
  };
  // The three rows are three treatments: a readable reason is shown as it came, an empty one
  // leaves the message line hidden, and a raw error text is replaced by general words.
  const Case cases[] = {{"Mundo em manutenção.", "Mundo em manutenção."},
                        {"", ""},
                        {"std::runtime_error: exception in handler", "Algo deu errado. Tente novamente."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    h = to_heroes(PHONE);
    // The walk has already worked once in this test, so a failure here counts as one and is not a
    // reason to skip.
    ASSERT_NE(h, nullptr);
    const std::string reason = c.reason;
    game.server.on("select_character", [reason](const engine::Dict&) {
      engine::Dict m = StandinGame::msg("select_character_response");
      m["success"] = false;
      m["reason"] = reason;
      return std::vector<engine::Dict>{m};
    });
    tap(*h->cards()[1]);
    tap(h->play_button());
    EXPECT_TRUE(until([&] { return !h->model().entering(); }));
    frames(3);
    EXPECT_EQ(h->message_label().get_text(), c.shown);
    // The expected visibility follows from the expected text: the line is shown exactly when there
    // are words for it.
    EXPECT_EQ(h->message_label().is_visible(), std::string(c.shown) != "");
    EXPECT_FALSE(h->play_button().is_disabled()) << "the card is live again";
    EXPECT_EQ(h->play_button().get_text(), "JOGAR");
    EXPECT_EQ(scene_as<HeroisMobile>(), h);
    TearDown();
  }
}

TEST_F(HeroAnswers, ACreationRefusedOrUnansweredStaysOnTheStepWithItsWords) {
  struct Case {
    const char* what;
    bool answer;
    const char* reason;
    const char* shown;
  };
  // What is sent as the reason and what the player reads. Only a readable reason passes unchanged.
  // The silent case has no reason at all, and its words come from the client's own time limit.
  const Case cases[] = {
      {"a taken name", true, "Nome já em uso.", "Nome já em uso."},
      {"a raw error", true, "NullPointerException", "Algo deu errado. Tente novamente."},
      // The session hub words a refusal before the screen sees it, so an
      // empty reason arrives as the general one.
      {"no reason", true, "", "Algo deu errado. Tente novamente."},
      {"no answer in 8 s", false, "", "Servidor demorando. Tente de novo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroisMobile* h = to_heroes(PHONE);
    if (!h) GTEST_SKIP() << (why.empty() ? scene_path() : why);
    const bool answer = c.answer;
    const std::string reason = c.reason;
    game.server.on("create_character", [answer, reason](const engine::Dict&) {
      std::vector<engine::Dict> out;
      if (!answer) return out;
      engine::Dict m = StandinGame::msg("create_character_response");
      m["success"] = false;
      m["reason"] = reason;
      out.push_back(m);
      return out;
    });
    tap(h->new_button());
    ASSERT_TRUE(until([&] { return scene_as<CriarHeroiMobile>() != nullptr; })) << scene_path();
    auto* cr = scene_as<CriarHeroiMobile>();
    frames(5);
    // The same button serves both steps: this tap accepts the preselected race and class and leads
    // to step 2, and the tap after the typing sends the hero.
    tap(cr->primary());
    // Three letters, the shortest name the field accepts, so the request does go out and the
    // outcome is the server's.
    type_into(cr->name_field().line_edit(), "Lia");
    tap(cr->primary());
    if (!c.answer) {
      // On loopback an answer comes within the tap's frames; only a silent
      // server leaves the request waiting to be seen.
      EXPECT_EQ(cr->primary().get_text(), "Criando…");
      EXPECT_TRUE(cr->primary().is_disabled());
      cr->back_gesture();
      frames(2);
      EXPECT_EQ(cr->model().step(), 2) << "back does nothing while creating";
    }
    EXPECT_TRUE(until([&] { return !cr->model().creating(); }, 10));
    frames(2);
    EXPECT_EQ(cr->error_line().get_text(), c.shown);
    EXPECT_TRUE(cr->error_line().is_visible());
    EXPECT_EQ(cr->primary().get_text(), "Começar aventura");
    EXPECT_FALSE(cr->primary().is_disabled()) << "the player may send again";
    // The typed name must survive the failure, so that the player can send again without entering
    // it anew.
    EXPECT_EQ(cr->name_field().text(), "Lia");
    EXPECT_EQ(scene_as<CriarHeroiMobile>(), cr);
    TearDown();
  }
}

}  // namespace
}  // namespace client::test
