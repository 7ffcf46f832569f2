// The state placeholder, the item slot and the coin display as controls.
#include <gtest/gtest.h>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Vector2;
using T = UITokens;

// A texture of the given size, made from an image nobody has drawn on. Its measurements are what
// matters to these tests.
std::shared_ptr<engine::Texture> image(int w, int h) { return engine::Texture::create_from_image(engine::Image(w, h)); }

// Counts the two signals a state can send, retry and action, so a test can tell which one a press
// on the shared button led to.
class StateTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ship_art({StateView::ERROR_ICON, StateView::EMPTY_ICON});
  }
  // The counters are shared by the states made in one test, so a test with several must reset them
  // between taps.
  MState* state() {
    auto* s = root->add_child<MState>();
    s->retry.connect([this] { ++retries; });
    s->action_pressed.connect([this] { ++actions; });
    return s;
  }
  // True when at least one of the six parts is visible. Blank therefore means that skeleton,
  // spinner, icon, title, message and button are each hidden.
  bool shows_anything(MState& s) {
    return s.skeleton().is_visible() || s.spinner().is_visible() || s.icon_slot().is_visible() ||
           s.title_label().is_visible() || s.message_label().is_visible() || s.action_button().is_visible();
  }
  int retries = 0, actions = 0;
};

TEST_F(StateTest, LoadingStaysBlankForItsDelayThenShowsSkeletonSpinnerAndText) {
  auto* s = state();
  s->set_loading_what("banco");
  s->set_kind(MState::Kind::LOADING);
  // The two checks close in on the delay: 17 frames are 0.283 s and still blank, 19 are 0.317 s
  // and shown.
  frames(17);  // 0.28 s
  EXPECT_FALSE(shows_anything(*s));
  frames(2);
  ASSERT_TRUE(s->loading_visible());
  EXPECT_TRUE(s->skeleton().is_visible());
  EXPECT_EQ(s->skeleton().get_child_count(), 2);
  EXPECT_TRUE(s->spinner().is_visible());
  // The title is built from the word given to set_loading_what.
  EXPECT_EQ(s->title_label().get_text(), "Carregando banco…");
  EXPECT_FALSE(s->icon_slot().is_visible());
  EXPECT_FALSE(s->action_button().is_visible());
  // The spinner turns once in 0.6 s, one cell each 0.15 s.
  const int head = s->spinner().head();
  // Nine frames of 0.15 / 9 s add up to one step. The remainder by 4 covers the wrap from the last
  // cell back to the first.
  frames(9, 0.15 / 9);
  EXPECT_EQ(s->spinner().head(), (head + 1) % 4);
}

TEST_F(StateTest, LeavingLoadingEarlyNeverShowsItAndOutsideTheTreeWaits) {
  auto* s = state();
  s->set_kind(MState::Kind::LOADING);
  // Leaves loading before the delay is over. The 30 frames that follow run well past it, so a
  // delay that kept counting would show up as a visible skeleton or spinner.
  frames(12);  // 0.2 s
  s->set_title("Nada aqui");
  s->set_kind(MState::Kind::EMPTY);
  frames(30);
  EXPECT_FALSE(s->skeleton().is_visible());
  EXPECT_FALSE(s->spinner().is_visible());
  EXPECT_TRUE(s->title_label().is_visible());

  auto loose = std::make_unique<MState>();
  loose->set_kind(MState::Kind::LOADING);
  // A full second passes on the clock and in the tree while the state hangs loose. If that time
  // counted, it would show as soon as it was added.
  fake_clock.advance_usec(1'000'000);
  tree.step(1.0);
  auto* added = root->add_child(std::move(loose));
  // The delay starts on entering the tree: 10 frames are 0.167 s and still hidden, 20 are 0.333 s
  // and shown.
  frames(10);
  EXPECT_FALSE(added->loading_visible());
  frames(10);
  EXPECT_TRUE(added->loading_visible());
}

TEST_F(StateTest, ButtonsTextsAndIcons) {
  struct Case {
    const char* name;
    MState::Kind kind;
    const char* title;
    const char* message;
    const char* action;
    bool button;
    const char* button_text;
    bool title_shown, message_shown;
  };
  // The error row has an action text and must ignore it for the retry text. The hint row must
  // ignore both its message and its action. An empty text hides its label, and an empty state gets
  // a button when it has an action text.
  const Case cases[] = {
      {"error retries", MState::Kind::ERROR, "Falhou", "", "Criar", true, "Tentar de novo", true, false},
      {"empty without action", MState::Kind::EMPTY, "Vazio", "", "", false, "", true, false},
      {"empty with action", MState::Kind::EMPTY, "Vazio", "Crie um herói", "Criar herói", true, "Criar herói",
       true, true},
      {"hint", MState::Kind::HINT, "Dica", "Outra", "Criar", false, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* s = state();
    s->set_title(c.title);
    s->set_message(c.message);
    s->set_action_text(c.action);
    s->set_kind(c.kind);
    frames(1);
    EXPECT_EQ(s->action_button().is_visible(), c.button);
    EXPECT_EQ(s->title_label().is_visible(), c.title_shown);
    EXPECT_EQ(s->message_label().is_visible(), c.message_shown);
    if (c.button) {
      EXPECT_EQ(s->action_button().get_text(), c.button_text);
      // Cleared for each case, because the retry from the error row would otherwise still be
      // counted in the later ones.
      retries = actions = 0;
      tap(centre(s->action_button()));
      EXPECT_EQ(retries, c.kind == MState::Kind::ERROR ? 1 : 0);
      EXPECT_EQ(actions, c.kind == MState::Kind::ERROR ? 0 : 1);
    }
    if (c.kind == MState::Kind::HINT) {
      // A hint shows its title text in the message label, which is why the table has the title
      // hidden and the message shown.
      EXPECT_EQ(s->message_label().get_text(), "Dica");
      EXPECT_EQ(s->message_label().get_theme_color("font_color"), T::TEXT_300);
      EXPECT_FALSE(s->icon_slot().is_visible());
    }
    // Removed before the next case adds its own state to the same root, so the tap cannot meet an
    // old one.
    s->queue_free();
    frames(1);
  }
}

TEST_F(StateTest, DefaultIconsScaleWholeAndCustomOnesFitUntinted) {
  auto* s = state();
  s->set_kind(MState::Kind::ERROR);
  frames(1);
  EXPECT_EQ(s->icon_rect().get_self_modulate(), T::DANGER);
  EXPECT_EQ(s->icon_rect().get_custom_minimum_size(), Vector2(32, 32));  // 16 drawn at 32
  EXPECT_EQ(s->icon_slot().get_theme_type_variation(), "MSlotError");
  s->set_kind(MState::Kind::EMPTY);
  // The kind decides the look of a default icon: an error is tinted, while an empty state keeps
  // its own colours and dims the slot around it.
  EXPECT_EQ(s->icon_rect().get_self_modulate(), engine::Color::white());
  EXPECT_FLOAT_EQ(s->icon_slot().get_modulate().a, T::OPACITY_DISABLED);
  s->set_kind(MState::Kind::ERROR);
  // Set while the kind is ERROR, where a default icon would be tinted. A custom picture keeps its
  // colours and is fitted by its proportions, here 40 × 20.
  s->set_icon(image(40, 20));
  frames(1);
  EXPECT_EQ(s->icon_rect().get_self_modulate(), engine::Color::white());
  EXPECT_EQ(s->icon_rect().get_stretch_mode(), engine::StretchMode::KeepAspectCentered);
  EXPECT_FLOAT_EQ(s->icon_slot().get_modulate().a, 1.0f);
}

// Records presses and long presses in one list, so a test sees their order and also any signal
// that should not have come.
class SlotTest : public KitTest {
 protected:
  MSlot* slot(MSlot::Size size = MSlot::Size::MD) {
    auto* s = root->add_child<MSlot>();
    s->set_size_kind(size);
    // Away from the root's corner, which leaves space for a touch area that reaches beyond the
    // drawn slot.
    s->set_position({100, 100});
    s->pressed.connect([this] { events.push_back("pressed"); });
    s->long_pressed.connect([this] { events.push_back("long"); });
    return s;
  }
  std::vector<std::string> events;
};

TEST_F(SlotTest, TapsLongPressesTravelAndLock) {
  struct Case {
    const char* name;
    float travel;
    int hold_frames;  // of 1/60 s
    bool locked;
    std::vector<std::string> want;
  };
  // At 60 frames a second 18 frames are 0.3 s and 28 are about 0.47 s. A finger may wander 8 and
  // still tap, but 9 cancels the gesture. A long press gives "long" alone, with no press added on
  // release.
  const Case cases[] = {
      {"tap at 0.3 s", 0, 18, false, {"pressed"}},
      {"held 0.45 s", 0, 28, false, {"long"}},
      {"moved 8", 8, 18, false, {"pressed"}},
      {"moved 9 and back", 9, 18, false, {}},
      {"locked", 0, 28, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    auto* s = slot();
    s->set_locked(c.locked);
    const Vector2 at = centre(*s);
    press(at);
    move(at + Vector2(c.travel, 0));
    // Back to the start before the wait, so the farthest distance travelled decides, not the place
    // of release.
    move(at);
    frames(c.hold_frames);
    release(at);
    frames(1);
    EXPECT_EQ(events, c.want);
    s->grab_focus();
    // Drops the pointer's events, so the list below holds just what the key caused. A locked slot
    // must ignore the key as well as the finger.
    events.clear();
    key(13);  // accept
    EXPECT_EQ(events, c.locked ? std::vector<std::string>{} : std::vector<std::string>{"pressed"});
    s->queue_free();
    frames(1);
  }
}

TEST_F(SlotTest, CountRingLockAndHitArea) {
  auto* s = slot();
  s->set_quantity(12);
  EXPECT_FALSE(s->count_label().is_visible());  // no icon: a ghost hides any count
  s->set_ghost(image(16, 16));
  EXPECT_FALSE(s->count_label().is_visible());
  EXPECT_FLOAT_EQ(s->icon_rect().get_modulate().a, T::OPACITY_DISABLED);
  s->set_rarity(RarityTier::LEGENDARY);
  // Rarity alone draws no ring; it takes an icon, and a ghost does not count as one.
  EXPECT_FALSE(s->ring_rect().has_area());
  s->set_icon(image(16, 16));
  EXPECT_TRUE(s->count_label().is_visible());
  EXPECT_EQ(s->count_label().get_text(), "12");
  // One unit in from each edge of the 40 wide slot: 1 + 38 + 1. Selecting it moves the ring in by
  // one more: 2 + 36 + 2.
  EXPECT_EQ(s->ring_rect(), engine::Rect2(1, 1, 38, 38));
  s->set_selected(true);
  EXPECT_EQ(s->ring_rect(), engine::Rect2(2, 2, 36, 36));
  // A single item shows no number.
  s->set_quantity(1);
  EXPECT_FALSE(s->count_label().is_visible());
  EXPECT_EQ(s->icon_rect().get_size(), Vector2(24, 24));
  s->set_locked(true);
  EXPECT_FLOAT_EQ(s->get_modulate().a, T::OPACITY_DISABLED);

  auto* small = slot(MSlot::Size::SM);
  EXPECT_EQ(small->get_size(), Vector2(36, 36));
  EXPECT_EQ(small->icon_rect().get_size(), Vector2(22, 22));
  // The touch area is larger than the 36 drawn: 4 more on each side makes 44.
  EXPECT_EQ(small->_point_area(), engine::Rect2(-4, -4, 44, 44));
  small->set_grid_gap(T::SPACE_1);
  // A grid gap cuts the extra reach to 2 on each side, 36 + 4 = 40, so that close neighbours do
  // not claim each other's taps.
  EXPECT_EQ(small->_point_area(), engine::Rect2(-2, -2, 40, 40));
  frames(1);
  // At x -1.5 the tap is outside the drawn slot but within the 2 units of extra reach. The larger
  // slot at the same position is locked and adds no event.
  tap(small->get_global_rect().position + Vector2(-1.5f, 10));
  EXPECT_EQ(events, std::vector<std::string>{"pressed"});
}

// Adds nothing to the fixture; it gives the coin tests a suite name of their own.
class CoinTest : public KitTest {};

TEST_F(CoinTest, ShowsTheUnitsFromFirstToLastNonZero) {
  struct Case {
    int64_t copper;
    std::vector<std::string> parts;
  };
  // 100 copper make a silver and 100 silver a gold. 10080 is 1 gold, 0 silver and 80 copper: a
  // zero between two units stays, while 18000 drops its zero copper at the end. Zero still shows
  // copper, a negative amount shows as 0, and 113190000 / 10000 gives 11319 gold with a dot at the
  // thousands.
  const Case cases[] = {
      {0, {"cobre 0"}},
      {7, {"cobre 7"}},
      {100, {"prata 1"}},
      {4520, {"prata 45", "cobre 20"}},
      {10000, {"ouro 1"}},
      {10080, {"ouro 1", "prata 0", "cobre 80"}},
      {18000, {"ouro 1", "prata 80"}},
      {10005, {"ouro 1", "prata 0", "cobre 5"}},
      {113190000, {"ouro 11.319"}},
      {-5, {"cobre 0"}},
  };
  // One coin takes the amounts in turn, so parts left over from an earlier amount would be caught
  // too.
  auto* coin = root->add_child<MCoin>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copper);
    coin->set_copper(c.copper);
    EXPECT_EQ(coin->shown_parts(), c.parts);
  }
  coin->set_copper(10005);
  EXPECT_EQ(coin->get_tooltip_text(), "1 ouro 0 prata 5 cobre");
  // The grouping itself keeps a minus sign; it is the coin display that stops at zero.
  EXPECT_EQ(MCoin::group_thousands(-1500), "-1.500");
}

}  // namespace
}  // namespace client::test
