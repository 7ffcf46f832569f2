// The dialogue in the real window over a recording link, driven by a
// finger: the typing and the pages a tap turns, the world still taking the
// taps beside the box, the statue's bind answered and left unanswered, and
// four answers with a marker on a tablet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/utf8.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "npc_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

// Kept by the fixture and not inside the link, so the stop count can still be read after the
// screen has closed.
struct DialogueCalls {
  std::vector<std::string> calls;
  int started = 0;
  int stopped = 0;
};

// Only records what the screen asks for. Replies come from the tests, which emit npc_dialog or
// bind_result on the link when they want an answer.
class RecordingDialogue : public DialogueLink {
 public:
  explicit RecordingDialogue(DialogueCalls& c) : _c(c) {}
  void start() override { ++_c.started; }
  void stop() override { ++_c.stopped; }
  void talk(const std::string& npc) override { _c.calls.push_back(call_line("talk", npc)); }
  void bind_town(const std::string& town) override { _c.calls.push_back(call_line("bind", town)); }

 private:
  DialogueCalls& _c;
};

// Long enough for at least two pages on the phone, so that together with a short second paragraph
// there are more than two.
const char* LONG_SPEECH =
    "Faz tempo que ninguém passa por aqui com uma espada tão bem cuidada. "
    "Bem-vindo a Quintarra, viajante. As estradas andam perigosas desde que os lobos desceram das colinas, "
    "e o ferreiro não dá conta de tantas espadas. Se quiser ajudar, procure a guarda no portão norte; "
    "eles pagam bem por cada pele trazida. E se encontrar o velho moleiro no caminho, diga que a filha dele "
    "mandou lembranças e que a colheita deste ano foi boa, apesar da seca que castigou os campos do sul.";

// The bind answer names its town, so it is enabled and "bind capital" can be sent.
Dict statue() {
  return Dict{{"name", "Estátua Sagrada"},
              {"role", "Altar"},
              {"lines", Dict::array({DialogueModel::STATUE_LINE})},
              {"answers", Dict::array({Dict{{"text", "Sintonizar aqui"}, {"kind", "bind"}, {"town", "capital"}},
                                       Dict{{"text", "Até mais"}, {"kind", "close"}}})}};
}

class DialogueScreens : public NpcScreens {
 protected:
  // The screen takes ownership of the link, so the pointer is saved before the move. The request
  // is passed to place() together with the screen.
  DialogueScreen* show(const Dict& request, MScreen::Insets margins = {12, 0, 12, 0}) {
    auto l = std::make_unique<RecordingDialogue>(calls);
    link = l.get();
    dialogue = place(std::make_unique<DialogueScreen>(std::move(l)), request, 1, MScreen::Presentation::FULL, margins);
    return dialogue;
  }
  // Counts what the player can see: the list may hold buttons that are hidden, either themselves
  // or through a parent.
  int visible_buttons() const {
    int n = 0;
    for (MButton* b : dialogue->answer_buttons()) n += b->is_visible_in_tree();
    return n;
  }
  DialogueCalls calls;
  RecordingDialogue* link = nullptr;
  DialogueScreen* dialogue = nullptr;
};

TEST_F(DialogueScreens, TypesAPageTapsTurnItAndTheWorldKeepsItsTapsOnAPhone) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show(Dict{{"name", "Dona Benta"}, {"lines", Dict::array({LONG_SPEECH, "Boa sorte!"})}});
  EXPECT_EQ(calls.started, 1);
  // A reference to the screen's own model, so each read below sees the state after the latest tap.
  // It is of no use once the dialogue has closed.
  const DialogueModel& m = dialogue->model();
  ASSERT_GT(m.pages().size(), 2u);
  // The box stands on the bottom margin, the portrait rising 24 over it.
  const engine::Rect2i box = screen->rect_of(dialogue->box());
  const engine::Rect2i face = screen->rect_of(dialogue->portrait());
  // The scale is 1 here, so the model's sizes are compared with screen pixels as they stand; 1
  // allows for rounding.
  EXPECT_NEAR(box.position.y + box.size.y, PHONE.y - 12, 1);
  EXPECT_NEAR(box.size.y, DialogueModel::BOX_H, 1);
  EXPECT_NEAR(face.position.y, box.position.y - DialogueModel::PORTRAIT_RISE, 1);
  EXPECT_NEAR(box.position.x, 12 + 48, 1);
  screen->frames(30);  // half a second
  // 30 frames at 60 a second, with thirty characters a second, give 15.
  EXPECT_EQ(m.shown(), 15);
  // Counted in characters like the model's own count; accented letters take more than one byte, so
  // the string's size would not do.
  EXPECT_EQ(engine::utf8_length(dialogue->text_label().get_text()), 15u);
  EXPECT_FALSE(dialogue->hint_row().is_visible());
  // A tap completes, the next turns.
  tap(dialogue->box());
  EXPECT_TRUE(m.complete());
  EXPECT_EQ(m.page_index(), 0);
  EXPECT_LE(dialogue->text_label().get_line_count(), DialogueModel::MAX_LINES);
  // No line may be cut off: as many lines must be visible as the text has.
  EXPECT_EQ(dialogue->text_label().get_line_count(), dialogue->text_label().get_visible_line_count());
  EXPECT_TRUE(dialogue->hint_row().is_visible());
  EXPECT_EQ(dialogue->hint_label().get_text(), "toque para continuar");
  EXPECT_TRUE(dialogue->chevron().is_visible());
  EXPECT_EQ(visible_buttons(), 0);
  screen->frames(3);
  const engine::Image img = compare("mobile_dialogue_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(dialogue->text_label()), 200));
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(dialogue->hint_label()), 20));
  // The portrait covers the box's corner: its frame is drawn over the world above the box.
  const engine::Rect2i above{face.position.x, face.position.y, face.size.x, box.position.y - face.position.y};
  // A third of the strip must differ from the bare ground. If the part that rises over the box
  // were clipped, the strip would show ground alone.
  EXPECT_GT(engine::test::count_unlike(img, above, GROUND), above.size.x * above.size.y / 3);
  // Beside the box the world takes the tap; the dialogue does not move.
  tap_px({PHONE.x / 2, 40});
  EXPECT_EQ(world_presses, 1);
  EXPECT_EQ(m.page_index(), 0);
  // The page was completed earlier, so this tap turns it and the typing starts again from 0.
  tap(dialogue->box());
  EXPECT_EQ(m.page_index(), 1);
  EXPECT_EQ(m.shown(), 0);
  // Each round completes a page and turns it. The limit of eight ends the loop if the last page is
  // not reached, and the check after it then fails.
  for (int i = 0; i < 8 && !m.last_page(); ++i) {
    tap(dialogue->box());
    tap(dialogue->box());
  }
  ASSERT_TRUE(m.last_page());
  // The loop may leave the last page still typing, so one more tap makes it whole before its text
  // is read.
  tap(dialogue->box());
  ASSERT_TRUE(m.complete());
  EXPECT_EQ(dialogue->text_label().get_text(), "Boa sorte!");
  EXPECT_FALSE(dialogue->hint_row().is_visible());
  ASSERT_EQ(visible_buttons(), 1);
  EXPECT_EQ(dialogue->answer_buttons()[0]->get_text(), "Até mais");
  // On the last page a tap changes nothing; the answer closes.
  tap(dialogue->box());
  EXPECT_TRUE(open_now());
  tap(*dialogue->answer_buttons()[0], 20);
  // Twenty frames give the closing time to finish. From here the test looks at the page and the
  // record, no longer at the dialogue.
  EXPECT_EQ(page->find_child("DialogueScreen", false), nullptr);
  EXPECT_EQ(calls.stopped, 1);
}

TEST_F(DialogueScreens, TheStatueBindsWaitsAndClosesOnSilence) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show(statue());
  EXPECT_EQ(dialogue->name_label().get_text(), "Estátua Sagrada");
  EXPECT_EQ(dialogue->role_label().get_text(), "· Altar");
  // The statue's speech is one page, so a single tap completes it and both answers appear.
  tap(dialogue->box(), 2);
  ASSERT_EQ(visible_buttons(), 2);
  tap(*dialogue->answer_buttons()[0]);
  EXPECT_EQ(calls.calls, std::vector<std::string>{"bind capital"});
  EXPECT_TRUE(dialogue->hint_row().is_visible());
  EXPECT_EQ(dialogue->hint_label().get_text(), "aguardando…");
  EXPECT_FALSE(dialogue->chevron().is_visible());
  for (MButton* b : dialogue->answer_buttons())
    if (b->is_visible_in_tree()) {
      // The closing answer is off as well: during the wait neither a second request nor a leave
      // can be pressed.
      EXPECT_TRUE(b->is_disabled());
    }
  // The answer after two seconds shows; the wait's timer then does nothing.
  screen->frames(120);
  ASSERT_TRUE(open_now());
  // An empty message makes the model use its own text for success.
  link->bind_result.emit(true, "capital", "");
  screen->frames(2);
  EXPECT_FALSE(dialogue->model().waiting());
  EXPECT_EQ(dialogue->model().page_text(), "Você está sintonizado a este local.");
  // With the 122 frames before it this passes 180, three seconds after the choice. A timer still
  // in force would have closed the dialogue.
  screen->frames(90);
  ASSERT_TRUE(open_now());
  tap(dialogue->box());
  ASSERT_EQ(visible_buttons(), 1);
  EXPECT_EQ(dialogue->answer_buttons()[0]->get_text(), "Até mais");
  EXPECT_FALSE(dialogue->answer_buttons()[0]->is_disabled());
  // A bind result nobody waits for changes nothing.
  link->bind_result.emit(false, "capital", "Longe demais.");
  screen->frames(2);
  // The wait ended with the first result, so this late refusal must not overwrite the page.
  EXPECT_EQ(dialogue->model().page_text(), "Você está sintonizado a este local.");

  // Opened again, the statue's bind goes unanswered: the screen closes at 3 s.
  dialogue->open_with(statue());
  // The same screen and link are used again with a new request, so the box starts over with its
  // text untyped.
  screen->frames(2);
  tap(dialogue->box(), 2);
  tap(*dialogue->answer_buttons()[0]);
  // These two runs of frames enclose the time-out: 170 is just short of three seconds and the 20
  // more go past it.
  screen->frames(170);
  EXPECT_TRUE(open_now());
  screen->frames(20);
  EXPECT_FALSE(open_now());
}

TEST_F(DialogueScreens, FourOfFiveAnswersInTwoColumnsWithAMarkerOnATablet) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  // Five answers are sent and four will be shown, so "Quinta" is the one left out. Those without a
  // kind count as closing ones; only the second asks for more.
  Dict answers = Dict::array();
  answers.push_back(Dict{{"text", "Missão"}, {"marker", "!"}});
  answers.push_back(Dict{{"text", "Conte mais"}, {"kind", "advance"}});
  for (const char* t : {"Loja", "Até mais", "Quinta"}) answers.push_back(Dict{{"text", t}});
  show(Dict{{"name", "Capitão Rui"}, {"role", "Guarda"}, {"npc", "rui"},
            {"lines", Dict::array({"O portão fecha ao anoitecer."})}, {"answers", answers}});
  // 80 frames type up to 40 characters and the line has 28, so the page completes without a tap.
  screen->frames(80);
  ASSERT_TRUE(dialogue->model().complete()) << dialogue->model().shown() << " of " << dialogue->model().page_text()
                                            << " pages " << dialogue->model().pages().size();
  ASSERT_EQ(visible_buttons(), 4);
  EXPECT_EQ(dialogue->answer_grid().get_columns(), 2);
  // The marker is put before the text on the button itself.
  EXPECT_EQ(dialogue->answer_buttons()[0]->get_text(), "! Missão");
  EXPECT_EQ(dialogue->answer_buttons()[0]->variant(), MButton::Variant::PRIMARY);
  EXPECT_EQ(dialogue->answer_buttons()[1]->variant(), MButton::Variant::SECONDARY);
  // Three base pixels to each: an answer is at least 112 of them wide.
  for (MButton* b : dialogue->answer_buttons()) EXPECT_GE(screen->rect_of(*b).size.x, 3 * 112 - 1);
  const engine::Image img = compare("mobile_dialogue_answers_tablet_2048x1536");
  EXPECT_GT(engine::test::count_colour(img, screen->rect_of(*dialogue->answer_buttons()[0]), 0xE0B13AFF, 40), 200);
  // The answer asking for more waits for the character's next words.
  tap(*dialogue->answer_buttons()[1]);
  // The advance answer carries no target of its own; the character's name comes from the request's
  // npc key.
  EXPECT_EQ(calls.calls, std::vector<std::string>{"talk rui"});
  // One second, well inside the wait, so the reply finds the dialogue still open and waiting.
  screen->frames(60);
  link->npc_dialog.emit("Capitão Rui", Dict::array({"Dizem que há lobos no norte."}));
  screen->frames(2);
  EXPECT_EQ(dialogue->model().page_text(), "Dizem que há lobos no norte.");
  // The new speech brings only a name and lines, so the old role must not stay beside it.
  EXPECT_EQ(dialogue->role_label().get_text(), "");
  // Well past three seconds after the choice: the reply has ended the wait, so the dialogue stays
  // open.
  screen->frames(200);
  EXPECT_TRUE(open_now());
}

}  // namespace
}  // namespace client::test
