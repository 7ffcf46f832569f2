// The item card modal and the quick-slot modal, pressed as a finger does.
#include <gtest/gtest.h>

#include "client/ui/mobile/kit/kit_fixture.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/common/quick_slot_modal.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client::test {
namespace {

using engine::Dict;

// Builds one entry of the modal's action list. The id is what action_pressed reports, the text is
// what the button shows.
Dict action(const char* id, const char* text, const char* variant) {
  Dict a = Dict::object();
  a["id"] = id;
  a["text"] = text;
  a["variant"] = variant;
  return a;
}

// Matches the whole text, so the ellipsis character in "Descartar…" has to be given too. Returns
// the first match, or null.
engine::Button* button_with_text(engine::Node& under, const std::string& text) {
  for (engine::Button* b : under.find_children_of<engine::Button>())
    if (b->get_text() == text) return b;
  return nullptr;
}

class ItemModalsTest : public KitTest {};

TEST_F(ItemModalsTest, AnActionOrTheDiscardButtonReportsItsIdAndCloses) {
  // The bow and the sword go through ItemView::card first, because the modal is given card data
  // and not raw item records. The sword is the second card passed to make.
  const Dict bow = ItemView::card(*engine::parse_json(R"({"name":"Arco Élfico","rarity":"rare",
      "itemTypeStr":"weapon","equipSlotStr":"weapon","projDamageMin":9,"projDamageMax":15})"));
  const Dict sword = ItemView::card(*engine::parse_json(R"({"name":"Espada","itemTypeStr":"weapon",
      "equipSlotStr":"weapon","physDamageMin":8,"physDamageMax":14})"));
  struct Case {
    const char* press;
    const char* id;
  };
  // The first two buttons come from the action list. Discard is not in that list: it appears
  // because the last argument allows it, and it reports through the same signal.
  for (const Case c : {Case{"Equipar", "equip"}, Case{"No chat", "link"}, Case{"Descartar…", "discard"}}) {
    SCOPED_TRACE(c.press);
    // A press closes the modal, so each case needs a new one.
    auto* m = root->add_child(ItemCardModal::make(
        bow, sword, {action("equip", "Equipar", "primary"), action("link", "No chat", "secondary")}, true));
    // Lets the modal settle before its width is measured and its buttons are tapped.
    frames(30);
    EXPECT_EQ(m->panel()->get_size().x, ItemCardModal::CARD_W);
    ASSERT_NE(m->card(), nullptr);
    EXPECT_EQ(m->card()->item().name, "Arco Élfico");
    // The minimum and maximum damage make a single row, not two.
    EXPECT_EQ(m->card()->item().attrs.size(), 1u);
    std::vector<std::string> got;
    m->action_pressed.connect([&](const std::string& id) { got.push_back(id); });
    engine::Button* b = button_with_text(*m, c.press);
    ASSERT_NE(b, nullptr);
    tap(centre(*b));
    // Compares the full list, so a press that reported twice would fail here.
    EXPECT_EQ(got, std::vector<std::string>{c.id});
    EXPECT_TRUE(m->is_closing());
    frames(2);
  }
}

TEST_F(ItemModalsTest, DiscardButtonOnlyWhenAllowedAndDisabledWhileBusy) {
  struct Case {
    bool can, busy;
    const char* text;  // null: no button
  };
  // Busy keeps the button in place but changes its text and disables it, so the modal still tells
  // that a discard is under way.
  for (const Case c : {Case{false, false, nullptr}, Case{true, false, "Descartar…"}, Case{true, true, "Descartando…"}}) {
    SCOPED_TRACE(c.text ? c.text : "none");
    // An empty record, nothing to compare with and no actions leave the discard button as the
    // thing under test.
    auto* m = root->add_child(ItemCardModal::make(ItemView::card(Dict::object()), Dict::object(), {}, c.can, c.busy));
    frames(2);
    if (!c.text) {
      EXPECT_EQ(m->discard(), nullptr);
    } else {
      ASSERT_NE(m->discard(), nullptr);
      EXPECT_EQ(m->discard()->get_text(), c.text);
      EXPECT_EQ(m->discard()->is_disabled(), c.busy);
      EXPECT_EQ(m->discard()->variant(), MButton::Variant::DANGER);
      bool pressed = false;
      m->action_pressed.connect([&](const std::string&) { pressed = true; });
      tap(centre(*m->discard()));
      // The tap is made in both states: a disabled button must swallow it, an enabled one must
      // report it.
      EXPECT_EQ(pressed, !c.busy);
    }
    // The swallowed tap of the busy case leaves the modal open, and it has to go before the next
    // case adds its own.
    m->close();
    frames(2);
  }
}

// Picking reports the zero-based index and leaves the modal open, so two picks in a row both
// arrive. Closing after a pick is up to whoever listens; cancel closes by itself.
TEST_F(ItemModalsTest, QuickSlotPickReportsTheIndexAndLeavesClosingToTheCaller) {
  auto* m = root->add_child<QuickSlotModal>();
  frames(30);
  EXPECT_EQ(m->panel()->get_size().x, 240);
  auto* title = dynamic_cast<engine::Label*>(m->find_child("Title", true));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get_text(), "Qual atalho?");
  std::vector<int> picks;
  m->picked.connect([&](int i) { picks.push_back(i); });
  tap(centre(*m->key_button(1)));
  tap(centre(*m->key_button(0)));
  EXPECT_EQ(picks, (std::vector<int>{1, 0}));
  EXPECT_FALSE(m->is_closing());
  EXPECT_EQ(m->key_button(0)->get_text(), "F1");
  EXPECT_EQ(m->key_button(1)->get_text(), "F2");
  EXPECT_EQ(m->key_button(0)->get_size().x, m->key_button(1)->get_size().x);
  tap(centre(*m->cancel_button()));
  EXPECT_TRUE(m->is_closing());
  // Cancel adds no pick, so a listener cannot mistake it for a choice.
  EXPECT_EQ(picks.size(), 2u);
}

}  // namespace
}  // namespace client::test
