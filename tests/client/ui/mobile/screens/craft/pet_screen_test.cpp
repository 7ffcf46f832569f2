// The pet screen in the real app window (software GL): from its previews at
// a phone's and a tablet's size (the active pet, the stable, an empty
// stable), and over a link that records what it sends, played by finger:
// a stance shown at once and taken back by an error, the skill mode, the
// food dialog and its confirmation by the next list, renaming by typing,
// and summoning and storing from the stable.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/craft/craft_previews.h"
#include "craft_screens_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"

namespace client::test {
namespace {

// Runs the pet screen in a window and checks it through visible labels, card styles and
// screenshots. The first tests fill it from a preview, with flags choosing the active pet, the
// stable or an empty stable. PetPlay instead gives the screen a recording link: taps add commands
// to a shared log, and the tests emit the server's lists and messages by hand. A choice is
// therefore checked twice, once right after the tap and again after the answer. A test is skipped
// when the window cannot be opened.
std::unique_ptr<PetPreview> preview(bool empty, bool stable) {
  auto p = std::make_unique<PetPreview>();
  p->empty = empty;
  p->stable = stable;
  return p;
}

// Walks the tree depth first and gathers the text of visible labels, so a test can look for a text
// without knowing which node holds it. Visibility is judged up the whole tree, so labels under a
// hidden parent are left out.
std::vector<std::string> labels_under(const engine::Node& root) {
  std::vector<std::string> out;
  if (auto* l = dynamic_cast<const engine::Label*>(&root); l && l->is_visible_in_tree()) out.push_back(l->get_text());
  for (int i = 0; i < root.get_child_count(); ++i)
    for (std::string& s : labels_under(*root.get_child(i))) out.push_back(std::move(s));
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& t) {
  for (const std::string& s : v)
    if (s == t) return true;
  return false;
}

// A missing card gives an empty string, so the comparison fails with a readable message instead of
// following a null pointer.
std::string variation(const engine::Control* c) { return c ? std::string(c->get_theme_type_variation()) : ""; }

class PetScreenTest : public CraftScreensTest {};

TEST_F(PetScreenTest, ActivePetAsARightPanelOnAPhoneAndATablet) {
  struct Case {
    engine::Vector2i size;
    int bp_k;
    const char* shot;
  };
  for (const Case k : {Case{PHONE, 1, "mobile_pets_active_phone_844x390"},
                       Case{TABLET, 3, "mobile_pets_active_tablet_2048x1536"}}) {
    SCOPED_TRACE(k.shot);
    // The skip returns from the whole test, so a failure to open the phone size also leaves the
    // tablet size unchecked.
    if (!open(k.size, k.bp_k)) GTEST_SKIP() << why;
    PetScreen* p = place(preview(false, false))->screen();
    ASSERT_NE(p, nullptr);
    const engine::Rect2i r = screen->rect_of(*p);
    EXPECT_GT(r.position.x, 0) << "a panel on the right";
    EXPECT_EQ(p->context_label().get_text(), "Estábulo 3/6");
    ASSERT_NE(p->pet_card(), nullptr);
    const auto card = labels_under(*p->pet_card());
    for (const char* t : {"Brasa", "Lobo da Floresta · Nível 7", "132 / 150", "46 / 46", "116 / 182", "45%", "50%"})
      EXPECT_TRUE(has(card, t)) << t;
    ASSERT_NE(p->feed_button(), nullptr);
    EXPECT_EQ(p->feed_button()->get_text(), "Alimentar · Ração x6");
    EXPECT_FALSE(p->feed_button()->is_disabled());
    EXPECT_EQ(variation(p->stance_card("defend")), "MCardSelected");
    EXPECT_EQ(variation(p->stance_card("follow")), "MCard");
    // The bite, the locked howl, an empty third slot.
    const char* skills[][2] = {{"Mordida", "SP 0 · recarga 2 s"}, {"Uivo da Matilha", "Libera no nível 15"},
                               {"Slot vazio", ""}};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(p->skill_card(i), nullptr);
      const auto texts = labels_under(*p->skill_card(i));
      // An empty string means there is no second text to look for, as with the empty slot.
      for (const char* t : skills[i])
        if (*t) EXPECT_TRUE(has(texts, t)) << t;
    }
    EXPECT_EQ(p->mode_tabs()->active(), 0);
    EXPECT_TRUE(shows(*p->pet_card()));
    // Down to the skills, as a player scrolls the panel.
    for (engine::Node* n = p->skill_card(2)->get_parent(); n; n = n->get_parent())
      if (auto* sc = dynamic_cast<engine::ScrollContainer*>(n)) {
        // The walk goes upwards from the third card and stops at the nearest scroll container, so
        // an outer one is left alone.
        sc->ensure_control_visible(p->skill_card(2));
        break;
      }
    // Frames have to run before visibility is read, so that the scrolled layout is the one being
    // judged.
    screen->frames(3);
    EXPECT_TRUE(shows(*p->skill_card(1)));
    EXPECT_TRUE(shows(*p->stance_card("attack")));
    compare(k.shot);
  }
}

TEST_F(PetScreenTest, StableListsFaintedAndFreeSlotsAndTheEmptyStableSaysSo) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  PetScreen* p = place(preview(false, true))->screen();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tab(), 1);
  EXPECT_EQ(p->tabs()->active(), 1);
  ASSERT_NE(p->pet_row("p2"), nullptr);
  // The text goes through the same clock format as the model test: 3:20 is 200 seconds.
  EXPECT_EQ(p->pet_row("p2")->subtitle_label().get_text(), "Desmaiado · volta em 3:20");
  // Six places less the three listed pets.
  EXPECT_EQ(p->free_slot_rows(), 3);
  ASSERT_NE(p->extra_slot_button(), nullptr);
  EXPECT_EQ(p->extra_slot_button()->get_text(), "Usar vaga extra · precisa de Vaga de Estábulo");
  // The button is shown even without the item, with a text that names what is needed, but it
  // cannot be pressed.
  EXPECT_TRUE(p->extra_slot_button()->is_disabled());
  // The active pet is selected: it can be stored, not called.
  EXPECT_TRUE(p->pet_row("p1")->selected());
  EXPECT_EQ(p->action_text().get_text(), "Brasa já está com você");
  ASSERT_NE(bar_button(*p, "Guardar"), nullptr);
  ASSERT_NE(bar_button(*p, "Chamar"), nullptr);
  EXPECT_TRUE(bar_button(*p, "Chamar")->is_disabled());
  EXPECT_TRUE(shows(*p->pet_row("p2")));
  compare("mobile_pets_stable_phone_844x390");
  tap(*p->pet_row("p2"));
  EXPECT_EQ(p->action_text().get_text(), "Sombra está desmaiado");
  // For a fainted pet the call button stays in the bar but disabled, while the store button is
  // absent, so the lookup below gives null.
  EXPECT_TRUE(bar_button(*p, "Chamar")->is_disabled());
  EXPECT_EQ(bar_button(*p, "Guardar"), nullptr);

  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  // The pointer is replaced along with the window, since the earlier screen belonged to the
  // earlier one.
  p = place(preview(true, false))->screen();
  ASSERT_NE(p->state(), nullptr);
  EXPECT_EQ(p->state()->title_label().get_text(), "Nenhum pet ativo");
  EXPECT_FALSE(p->state()->action_button().is_visible_in_tree()) << "nothing in the stable to open";
  tap(*p->tabs()->buttons()[1]);
  // The state is fetched again after the tap instead of reusing the pointer from the other tab,
  // because its title is now a different one.
  ASSERT_NE(p->state(), nullptr);
  EXPECT_EQ(p->state()->title_label().get_text(), "Estábulo vazio");
  EXPECT_EQ(p->free_slot_rows(), 0);
  EXPECT_EQ(p->extra_slot_button(), nullptr);
  // With no pet to select there is nothing to store or call, so the whole bar is hidden and no
  // slot rows are listed.
  EXPECT_FALSE(p->action_bar().is_visible());
}

// Gives the screen a link whose commands can be read and whose signals the test can fire. The
// screen owns the link, so raw is valid only while that screen lives. The log is shared with the
// link.
class PetPlay : public CraftScreensTest {
 protected:
  // Returns null when the window cannot be opened, and the tests turn that into a skip.
  PetScreen* start(engine::Vector2i size = PHONE, int bp_k = 1) {
    if (!open(size, bp_k)) return nullptr;
    auto link = std::make_unique<RecordingPetLink>(sent, PetPreview::foods());
    // The plain pointer has to be taken before the link is moved into the screen, as the
    // unique_ptr is empty afterwards.
    raw = link.get();
    auto s = std::make_unique<PetScreen>(std::move(link));
    s->set_presentation(MScreen::Presentation::PANEL_RIGHT);
    return place(std::move(s));
  }
  // Plays a list from the server. Emitting alone is not enough: the frames give the screen time to
  // take it in before the test looks at the result.
  void list(engine::Dict pets, const std::string& active = "p1", int size = 6) {
    raw->changed.emit(pets, active, size);
    screen->frames(3);
  }
  std::shared_ptr<std::vector<std::string>> sent = std::make_shared<std::vector<std::string>>();
  RecordingPetLink* raw = nullptr;
};

TEST_F(PetPlay, AStanceShowsAtOnceAndAnErrorTakesItBackWithTheServersReason) {
  PetScreen* p = start();
  if (!p) GTEST_SKIP() << why;
  // Opening the screen asks for the list without a tap, which is why the later counts start at
  // one.
  EXPECT_EQ(*sent, std::vector<std::string>{"refresh"});
  ASSERT_NE(p->state(), nullptr);
  EXPECT_EQ(p->state()->kind(), MState::Kind::LOADING);
  list(PetPreview::pets());
  tap(*p->stance_card("attack"));
  EXPECT_EQ(sent->back(), "stance attack");
  EXPECT_EQ(variation(p->stance_card("attack")), "MCardSelected");
  EXPECT_EQ(variation(p->stance_card("defend")), "MCard");
  // Tapping the stance in force sends nothing.
  tap(*p->stance_card("attack"));
  // The opening refresh and the single stance command. The second tap added nothing.
  EXPECT_EQ(sent->size(), 2u);
  raw->message.emit("pet_error", engine::Dict{{"reason", "Seu pet está em combate."}});
  screen->frames(3);
  // With the choice taken back, the card shows the stance from the last list again.
  EXPECT_EQ(variation(p->stance_card("defend")), "MCardSelected");
  ASSERT_TRUE(p->notice()->is_visible());
  EXPECT_EQ(p->notice()->get_text(), "Seu pet está em combate.");
  EXPECT_TRUE(shows(*p->notice()));

  // A mode shown at once; the list that agrees drops the choice.
  tap(*p->mode_tabs()->buttons()[1]);
  EXPECT_EQ(sent->back(), "mode manual");
  EXPECT_EQ(p->mode_tabs()->active(), 1);
  engine::Dict pets = PetPreview::pets();
  // The index is written as size_t(0) because a literal 0 could also be taken as a null text key.
  pets[size_t(0)]["skillMode"] = "manual";
  list(pets);
  // The tab now rests on the list's own value, so it stays on manual after the choice is dropped.
  EXPECT_EQ(p->mode_tabs()->active(), 1);
  // Manual: the unlocked skill is a tap target, the locked one is not.
  tap(*p->skill_card(0));
  EXPECT_EQ(sent->back(), "skill pet_bite");
  // The count is kept because the last command alone would not show whether the locked skill sent
  // something.
  const size_t n = sent->size();
  tap(*p->skill_card(1));
  EXPECT_EQ(sent->size(), n);
}

TEST_F(PetPlay, NoListInEightSecondsFailsARetryAsksAgainAndNoticesStay) {
  PetScreen* p = start();
  if (!p) GTEST_SKIP() << why;
  // Fourteen frames of half a second stop one second short of the limit, and the four below bring
  // the total to 9 s, past the eight.
  screen->frames(14, 0.5);  // 7 s: still loading
  ASSERT_NE(p->state(), nullptr);
  EXPECT_EQ(p->state()->kind(), MState::Kind::LOADING);
  screen->frames(4, 0.5);
  ASSERT_NE(p->state(), nullptr);
  EXPECT_EQ(p->state()->kind(), MState::Kind::ERROR);
  EXPECT_EQ(p->state()->title_label().get_text(), "Não deu para carregar seus pets");
  // The slot count comes from the list, so before one has arrived the context stays empty instead
  // of showing 0.
  EXPECT_EQ(p->context_label().get_text(), "");
  tap(p->state()->action_button(), 6);
  // The retry sends a second refresh and returns to loading, instead of leaving the error up while
  // it waits.
  EXPECT_EQ(*sent, (std::vector<std::string>{"refresh", "refresh"}));
  ASSERT_NE(p->state(), nullptr);
  EXPECT_EQ(p->state()->kind(), MState::Kind::LOADING);
  list(PetPreview::pets());
  EXPECT_TRUE(p->loaded());
  // A faint asks for the list again; its notice stays through the rebuild.
  raw->message.emit("pet_fainted", engine::Dict{{"remainingMs", 30000}});
  screen->frames(3);
  EXPECT_EQ(sent->back(), "refresh");
  EXPECT_EQ(p->notice()->get_text(), "Seu pet desmaiou. Volta em 1 min.");
  list(PetPreview::pets());
  EXPECT_TRUE(p->notice()->is_visible());
  EXPECT_TRUE(shows(*p->notice()));
}

TEST_F(PetPlay, FoodDialogFeedsAndTheNextListConfirmsOnlyWhatTook) {
  PetScreen* p = start();
  if (!p) GTEST_SKIP() << why;
  list(PetPreview::pets());
  tap(*p->feed_button(), 20);
  MModal* dialog = p->food_modal();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(has(labels_under(*dialog), "Qual ração?"));
  // Food rows are named after the item id, and the cast gives null both for a missing node and for
  // one of another type.
  auto* row = dynamic_cast<MRow*>(dialog->find_child("Food_f2", true));
  ASSERT_NE(row, nullptr);
  tap(*row, 20);
  EXPECT_EQ(sent->back(), "feed p1 f2");
  EXPECT_EQ(p->food_modal(), nullptr);
  // A list where hunger did not rise says nothing.
  list(PetPreview::pets());
  // The feed was sent, but the same hunger in the next list means it did not take, so no notice
  // claims that it did.
  EXPECT_FALSE(p->notice()->is_visible());
  tap(*p->feed_button(), 20);
  tap(*dynamic_cast<MRow*>(p->food_modal()->find_child("Food_f1", true)), 20);
  engine::Dict pets = PetPreview::pets();
  // Hunger now stands above what it was when the food was given, which is what confirms the second
  // feed.
  pets[size_t(0)]["hunger"] = 70;
  list(pets);
  ASSERT_TRUE(p->notice()->is_visible());
  EXPECT_EQ(p->notice()->get_text(), "Brasa comeu Ração de Carne.");
}

TEST_F(PetPlay, RenamingByTypingHoldsTheNameRule) {
  PetScreen* p = start();
  if (!p) GTEST_SKIP() << why;
  list(PetPreview::pets());
  tap(*p->rename_button(), 20);
  ASSERT_NE(p->rename_modal(), nullptr);
  ASSERT_NE(p->rename_field(), nullptr);
  EXPECT_EQ(p->rename_field()->text(), "Brasa");
  // An unchanged name blocks the button but shows no error, so the dialog does not open with a
  // complaint.
  EXPECT_TRUE(p->rename_confirm()->is_disabled()) << "the name unchanged";
  EXPECT_EQ(p->rename_field()->error_text(), "");
  tap(p->rename_field()->line_edit());
  // The five presses delete the five letters of Brasa, leaving the field empty.
  for (int i = 0; i < 5; ++i) screen->key(8);
  struct Typed {
    const char* text;
    bool enabled;
    const char* error;
  };
  const Typed typed[] = {{"Lu", false, "3 a 16 caracteres, sem espaço, ' ou - nas pontas."},
                         {"-", false, "3 a 16 caracteres, sem espaço, ' ou - nas pontas."}};
  // The rows build on each other: after "Lu" the hyphen makes "Lu-", which is long enough at three
  // characters but ends in a forbidden mark.
  std::string so_far;
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.text);
    screen->type(t.text);
    screen->frames(2);
    so_far += t.text;
    EXPECT_EQ(p->rename_field()->text(), so_far);
    EXPECT_EQ(p->rename_confirm()->is_disabled(), !t.enabled);
    EXPECT_EQ(p->rename_field()->error_text(), t.error);
  }
  // Removes the hyphen, so the letter typed next completes "Luã".
  screen->key(8);
  screen->type("ã");
  screen->frames(2);
  EXPECT_EQ(p->rename_field()->text(), "Luã");
  EXPECT_FALSE(p->rename_confirm()->is_disabled()) << "three code points";
  EXPECT_EQ(p->rename_field()->error_text(), "");
  tap(*p->rename_confirm(), 20);
  EXPECT_EQ(sent->back(), "rename p1 Luã");
  EXPECT_EQ(p->rename_modal(), nullptr);
}

TEST_F(PetPlay, StableCallsAPetStoresTheActiveOneAndUsesTheExtraSlotItem) {
  PetScreen* p = start();
  if (!p) GTEST_SKIP() << why;
  engine::Dict bag = PetPreview::foods();
  bag.push_back(engine::Dict{{"id", "v1"}, {"templateId", "pet_stable_slot"}, {"name", "Vaga de Estábulo"}});
  // Sent before the list, whose frames let the screen take in both. The bag now holds the slot
  // item, so the extra slot button can be pressed.
  raw->inventory_changed.emit(bag);
  list(PetPreview::pets());
  tap(*p->tabs()->buttons()[1]);
  ASSERT_NE(p->pet_row("p3"), nullptr);
  tap(*p->pet_row("p3"));
  EXPECT_EQ(p->action_text().get_text(), "Chamar Pipoca (guarda o ativo)");
  ASSERT_NE(bar_button(*p, "Chamar"), nullptr);
  tap(*bar_button(*p, "Chamar"));
  EXPECT_EQ(sent->back(), "summon p3");
  // No new list followed the summon, so p1 is still the active pet and can be stored.
  tap(*p->pet_row("p1"));
  ASSERT_NE(bar_button(*p, "Guardar"), nullptr);
  tap(*bar_button(*p, "Guardar"));
  EXPECT_EQ(sent->back(), "dismiss");
  ASSERT_NE(p->extra_slot_button(), nullptr);
  EXPECT_EQ(p->extra_slot_button()->get_text(), "Usar vaga extra");
  tap(*p->extra_slot_button());
  // The command names the item in the bag by its own id, not by its template.
  EXPECT_EQ(sent->back(), "slot v1");
  EXPECT_TRUE(p->extra_slot_button()->is_disabled()) << "until the next rebuild";
  // A stable of ten offers no extra slot.
  list(PetPreview::pets(), "p1", 10);
  EXPECT_EQ(p->extra_slot_button(), nullptr);
  // Ten places less the three pets.
  EXPECT_EQ(p->free_slot_rows(), 7);
  EXPECT_EQ(p->context_label().get_text(), "Estábulo 3/10");
}

}  // namespace
}  // namespace client::test
