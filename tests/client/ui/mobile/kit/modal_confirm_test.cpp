// The modal stack as the touch interface uses it, and the confirm dialog.
#include <gtest/gtest.h>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/confirm_guard.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "engine/input/input_map.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/modal_layer.h"
#include "engine/ui/panel_container.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Vector2;
using T = UITokens;

// The key code that key() sends in these tests. ScreenProbe counts it as a back request because
// the input map matches it to ui_cancel.
constexpr int ESCAPE = 27;

// A screen beneath the modals: it closes on a back key nobody took.
class ScreenProbe : public engine::Control {
 public:
  // Both passes are switched on because back requests reach the probe by two routes: a ui_cancel
  // key through one callback, and an InputType::Back event through the other.
  ScreenProbe() : engine::Control("Screen") {
    set_process_unhandled_key_input(true);
    set_process_unhandled_input(true);
  }
  // Sums both routes, so a test that sends a key and a Back event and still reads 0 knows that the
  // modals took both.
  int backs = 0;
  void _unhandled_key_input(engine::InputEvent& e) override {
    // Testing pressed keeps the release half of a keystroke from counting as a second back.
    if (e.pressed && engine::input_map().event_is_action(e, "ui_cancel")) ++backs;
  }
  void _unhandled_input(engine::InputEvent& e) override {
    // A Back event already marked handled belongs to a modal above, so it must not be counted
    // here.
    if (e.type == engine::InputType::Back && !e.handled) ++backs;
  }
};

class ModalTest : public KitTest {
 protected:
  // The screen is added before any test opens a modal, so modals become later siblings of it, and
  // it fills the root beneath them.
  void SetUp() override {
    KitTest::SetUp();
    screen = root->add_child<ScreenProbe>();
    screen->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  }
  template <class M = MModal>
  M* open(const std::string& name, std::unique_ptr<M> m = nullptr) {
    if (!m) m = std::make_unique<M>();
    m->set_name(name);
    // Connected before add_child so that no close can go unrecorded. The name is captured by value
    // because the handler outlives this call.
    m->closed.connect([this, name] { events.push_back(name + " closed"); });
    M* raw = root->add_child(std::move(m));
    return raw;
  }
  // Hooks the dialog's own answers into the same log as the closed signal, so a test can check
  // their order as well as their presence. The two frames pass before the caller taps or measures
  // anything.
  MConfirm* confirm(std::unique_ptr<MConfirm> c) {
    c->confirmed.connect([this] { events.push_back("confirmed"); });
    c->cancelled.connect([this] { events.push_back("cancelled"); });
    MConfirm* raw = open<MConfirm>("Confirm", std::move(c));
    frames(2);
    return raw;
  }
  ScreenProbe* screen = nullptr;
  // Signals in the order they fired; tests that reuse the fixture in a loop must clear it between
  // cases.
  std::vector<std::string> events;
};

// Sends one back key and one Back event against two stacked modals. Each closed signal is checked
// straight after the input, while the stack count is checked after a frame has run.
TEST_F(ModalTest, TheBackKeyClosesOnlyTheNewestModal) {
  open("First");
  open("Second");
  frames(1);
  EXPECT_TRUE(MModal::any_open());
  EXPECT_EQ(engine::ModalLayer::open_count(), 2u);
  key(ESCAPE);
  EXPECT_EQ(events, std::vector<std::string>{"Second closed"});
  frames(1);
  EXPECT_EQ(engine::ModalLayer::open_count(), 1u);
  send(engine::InputEvent::back());
  EXPECT_EQ(events, (std::vector<std::string>{"Second closed", "First closed"}));
  frames(1);
  EXPECT_FALSE(MModal::any_open());
  EXPECT_EQ(screen->backs, 0);
  key(ESCAPE);
  EXPECT_EQ(screen->backs, 1);  // with no modal left the screen hears it
}

TEST_F(ModalTest, AnIrreversibleConfirmClosesOnlyThroughCancelar) {
  MConfirm* c = confirm(MConfirm::make("Excluir herói", "Isto não pode ser desfeito.", "Excluir", false, "Borin"));
  // The destructive argument was false here, so the non-empty name alone makes the dialog
  // irreversible.
  EXPECT_TRUE(c->irreversible);
  key(ESCAPE);
  send(engine::InputEvent::back());
  tap({5, 5});  // the scrim
  frames(1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(screen->backs, 0);  // the back keys were taken, the screen stays
  EXPECT_TRUE(MModal::any_open());
  tap(centre(*c->cancel_button()));
  // The answer is reported before the dialog says it has closed, so a listener to cancelled runs
  // first.
  EXPECT_EQ(events, (std::vector<std::string>{"cancelled", "Confirm closed"}));
  frames(1);
  EXPECT_FALSE(MModal::any_open());
}

TEST_F(ModalTest, DestructiveAloneGivesTheDangerButtonAndAGoldTitle) {
  struct Case {
    const char* what;
    bool destructive;
    std::string name;
    MButton::Variant action;
    engine::Color title;
    bool field;
  };
  // A plain dialog, one flagged destructive and one given a name. The third passes destructive as
  // false yet still expects the danger button; it is also the case where the title changes colour.
  for (const Case& c : {Case{"plain", false, "", MButton::Variant::PRIMARY, T::GOLD_500, false},
                        Case{"destructive", true, "", MButton::Variant::DANGER, T::GOLD_500, false},
                        Case{"irreversible", false, "Borin", MButton::Variant::DANGER, T::DANGER, true}}) {
    SCOPED_TRACE(c.what);
    MConfirm* m = confirm(MConfirm::make("Sair da guilda?", "Você perde o cargo.", "Sair", c.destructive, c.name));
    EXPECT_EQ(m->action_button()->variant(), c.action);
    EXPECT_EQ(m->action_button()->get_text(), "Sair");
    // The field flag doubles as the expected lock: a dialog that asks for a name starts with its
    // action disabled, the others start ready.
    EXPECT_EQ(m->action_button()->is_disabled(), c.field);
    EXPECT_EQ(m->cancel_button()->get_text(), "Cancelar");
    EXPECT_EQ(m->title_label()->get_theme_color("font_color"), c.title);
    EXPECT_EQ(m->name_field() != nullptr, c.field);
    if (c.field) {
      EXPECT_FALSE(m->name_field()->is_context_menu_enabled());
      EXPECT_GE(m->name_field()->get_custom_minimum_size().y, T::TOUCH_MIN);
      EXPECT_TRUE(m->body()->get_node_or_null("Hint"));
      EXPECT_EQ(m->body()->get_node<engine::Label>("Hint")->get_text(), "Digite Borin para confirmar");
    }
    // Each case is closed and given a frame before the next opens, so the dialogs do not pile up.
    m->close();
    frames(1);
  }
  // The default label is read from a dialog that never enters the tree.
  EXPECT_EQ(MConfirm().action_text, "Confirmar");
}

TEST_F(ModalTest, AScrimTapWithinEightDismisses) {
  struct Case {
    const char* what;
    Vector2 down, up;
    bool dismissed;
  };
  // The limit includes 8: x going from 10 to 18 dismisses, 10 to 19 does not. The last case
  // releases on the scrim but was pressed on the panel, so where the press began matters too.
  for (const Case& c : {Case{"8 apart", {10, 10}, {18, 10}, true}, Case{"9 apart", {10, 10}, {19, 10}, false},
                        Case{"from the panel", {400, 300}, {10, 10}, false}}) {
    SCOPED_TRACE(c.what);
    events.clear();
    MModal* m = open("Sheet");
    frames(2);
    press(c.down);
    release(c.up);
    // Must come before the close() below, which would log a closed event in every case and hide
    // the difference.
    EXPECT_EQ(!events.empty(), c.dismissed);
    m->close();
    frames(1);
  }
  EXPECT_EQ(screen->backs, 0);
}

TEST_F(ModalTest, AnInlineModalIsNeverOnTheStack) {
  auto m = std::make_unique<MModal>();
  // Set before the modal enters the tree, as the stack and scrim checks below depend on how it was
  // added.
  m->inline_mode = true;
  MModal* raw = open("Sample", std::move(m));
  frames(2);
  EXPECT_FALSE(MModal::any_open());
  EXPECT_FALSE(raw->scrim());
  EXPECT_GE(raw->get_combined_minimum_size().x, 240);
  key(ESCAPE);
  // Being off the stack, the inline modal does not take the key, so it passes through to the
  // screen and the sample stays open.
  EXPECT_EQ(screen->backs, 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(ModalTest, CloseTwiceClosesOnceAndLeavingTheTreeIsQuiet) {
  MModal* m = open("Once");
  frames(1);
  m->close();
  m->close();
  EXPECT_EQ(events, std::vector<std::string>{"Once closed"});
  frames(1);
  MModal* gone = open("Gone");
  frames(1);
  EXPECT_TRUE(MModal::any_open());
  // Freeing removes the modal from the stack at once, without a frame, and emits no closed signal:
  // the log still holds the one entry from the first modal.
  gone->free();
  EXPECT_FALSE(MModal::any_open());
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(ModalTest, TheOpenAnimationGrowsAndFadesInUnlessClosedOrReduced) {
  MModal* m = open("Grows");
  frames(1);  // the deferred start, then the first tween step
  frames(1);
  EXPECT_TRUE(m->is_open_animating());
  EXPECT_LT(m->panel()->get_scale().x, 1.0f);
  // The scale starts at 0.95 and grows to 1. The small tolerance stops float rounding near the
  // start value from failing the check.
  EXPECT_GT(m->panel()->get_scale().x, 0.95f - 1e-4f);
  EXPECT_LT(m->panel()->get_modulate().a, 1.0f);
  // Enough further frames for the animation to finish, after which scale and opacity must sit
  // exactly at their end values.
  frames(12);
  EXPECT_FALSE(m->is_open_animating());
  EXPECT_FLOAT_EQ(m->panel()->get_scale().x, 1.0f);
  EXPECT_FLOAT_EQ(m->panel()->get_modulate().a, 1.0f);
  EXPECT_FLOAT_EQ(m->scrim()->get_self_modulate().a, 1.0f);
  EXPECT_EQ(m->scrim()->get_scrim_color(), T::SCRIM);
  m->close();

  MModal* early = open("Early");
  early->close();  // before the deferred start
  EXPECT_FALSE(early->is_open_animating());
  // Watches the modal without owning it, so the check after the frame can see that it was freed
  // without touching the bare pointer.
  engine::Ref<MModal> early_ref(early);
  frames(1);  // the deferred start finds it closing; the frame's end frees it
  EXPECT_FALSE(early_ref);

  // Has to be set before the modal opens; one frame later the modal is already at its final look,
  // with no tween running.
  reduce_motion(true);
  MModal* calm = open("Calm");
  frames(1);
  EXPECT_FALSE(calm->is_open_animating());
  EXPECT_FLOAT_EQ(calm->panel()->get_scale().x, 1.0f);
  EXPECT_FLOAT_EQ(calm->panel()->get_modulate().a, 1.0f);
  EXPECT_FLOAT_EQ(calm->scrim()->get_self_modulate().a, 1.0f);
}

TEST_F(ModalTest, TheConfirmWidthIsClamped) {
  EXPECT_EQ(ConfirmGuard::default_width(), 250);
  // Widths are held between 220 and 280: 400 comes down to 280, 100 goes up to 220, and 250 passes
  // unchanged.
  for (auto [asked, got] : {std::pair{400, 280}, std::pair{100, 220}, std::pair{250, 250}}) {
    SCOPED_TRACE(asked);
    auto c = MConfirm::make("Título", "Corpo", "Ok");
    c->panel_width = asked;
    MConfirm* m = confirm(std::move(c));
    EXPECT_EQ(m->panel()->get_custom_minimum_size().x, got);
    // The laid-out size is checked besides the minimum, since content wider than the panel would
    // push it past the clamp.
    EXPECT_EQ(m->panel()->get_size().x, got);
    m->close();
    frames(1);
  }
}

TEST_F(ModalTest, OnlyTheExactNameUnlocksTheAction) {
  MConfirm* c = confirm(MConfirm::make("Excluir herói", "Digite o nome.", "Excluir", true, "Borin"));
  c->name_field()->grab_focus();
  // Covers case, a leading and a trailing space, and a missing last letter, so neither trimming,
  // case folding nor prefix matching may unlock the action.
  for (const char* wrong : {"borin", "Borin ", "BORIN", " Borin", "Bori"}) {
    SCOPED_TRACE(wrong);
    // Selecting everything makes the next input replace the previous attempt instead of being
    // appended to it.
    c->name_field()->select_all();
    send(engine::InputEvent::text_input(wrong));
    // Shows that the field keeps the text as typed, so the refusal comes from the comparison and
    // not from an edited entry.
    EXPECT_EQ(c->name_field()->get_text(), wrong);
    EXPECT_TRUE(c->action_button()->is_disabled());
    c->action_button()->pressed.emit();  // even a forced press does nothing
    EXPECT_TRUE(events.empty());
  }
  c->name_field()->select_all();
  send(engine::InputEvent::text_input("Borin"));
  EXPECT_FALSE(c->action_button()->is_disabled());
  tap(centre(*c->action_button()));
  EXPECT_EQ(events, (std::vector<std::string>{"confirmed", "Confirm closed"}));
  c->close();  // a handler closing again does nothing
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace client::test
