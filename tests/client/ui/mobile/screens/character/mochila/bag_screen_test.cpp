// The bag screen driven by touch over a fake inventory: chips, equipping
// and unequipping, a quick slot, and discarding part of a stack through the
// picker and the confirmation, with one time-out and a retry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/kit_fixture.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/character/mochila/bag_samples.h"
#include "client/ui/mobile/screens/character/mochila/bag_screen.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/mobile/screens/common/quick_slot_modal.h"
#include "client/tokens/ui_tokens.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"

namespace client::test {
namespace {

using engine::Dict;

// Drives a real BagScreen by taps, with a fake link behind it that serves the sample bag and
// writes each request into a shared log. A test opens the screen, taps a slot to bring up the item
// card, presses a button there or in the modal that follows, and then compares the log with the
// exact requests expected. Frames have to run between the steps, since modals, layout and the
// discard time-out move on with them. Answers from the server are played by calling the screen's
// own handlers.
struct Calls {
  std::vector<std::string> log;
  std::vector<std::string> rids;
  int made = 0;
  int starts = 0;
};

// The screen owns its link through a unique_ptr, so the record lives outside in Calls, where the
// test can read it directly.
class FakeBag : public BagLink {
 public:
  explicit FakeBag(Calls& c) : _c(c) {}
  void start() override { ++_c.starts; }
  Dict items() const override { return BagSamples::bag(); }
  Dict equipped() const override { return BagSamples::equipped(); }
  int64_t gold() const override { return BagSamples::GOLD; }
  int level() const override { return 4; }
  Dict character() const override { return Dict::object(); }
  void equip(const std::string& id, const std::string& slot) override { _c.log.push_back("equip " + id + " " + slot); }
  void unequip(const std::string& slot) override { _c.log.push_back("unequip " + slot); }
  void use(const std::string& id) override { _c.log.push_back("use " + id); }
  void link(const std::string& id) override { _c.log.push_back("link " + id); }
  // Only consumables qualify, so the mana potion's card can offer a quick slot.
  bool can_quick(const Dict& item) const override { return engine::get_str(item, "itemTypeStr") == "consumable"; }
  bool assign_quick(int i, const Dict& item) override {
    _c.log.push_back("quick " + std::to_string(i) + " " + engine::get_str(item, "id"));
    return true;
  }
  std::string discard(const std::string& id, int qty, const std::string& rid) override {
    // An empty request id asks for a fresh one, rid1, then rid2 and so on; a given id is used as
    // it is. A retry is therefore visible in the log by its repeated id.
    const std::string used = rid.empty() ? "rid" + std::to_string(++_c.made) : rid;
    _c.log.push_back("discard " + id + " " + std::to_string(qty) + " " + used);
    return used;
  }

 private:
  Calls& _c;
};

// Returns the first button with exactly this text that is visible through all its parents, or
// null. The visibility check keeps a hidden button with the same text from being tapped.
engine::Button* button_with_text(engine::Node& under, const std::string& text) {
  for (engine::Button* b : under.find_children_of<engine::Button>())
    if (b->get_text() == text && b->is_visible_in_tree()) return b;
  return nullptr;
}

class BagScreenTest : public KitTest {
 protected:
  BagScreen* open(bool preview = false, float width = 800) {
    root->set_size({width, 600});
    auto s = std::make_unique<BagScreen>(std::make_unique<FakeBag>(calls));
    // Set before the screen joins the tree, so preview mode is in force from the first frame.
    s->preview = preview;
    s->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    screen = root->add_child(std::move(s));
    // Lets the screen build and lay itself out before a test takes tap positions from it.
    frames(30);
    return screen;
  }
  // Finds an item by its tooltip, which for a bag slot is the item's name. It gives null when the
  // current filter hides the item, and callers that dereference the result rely on the item being
  // shown.
  MSlot* bag_slot(const std::string& tooltip) const {
    for (MSlot* s : screen->bag_slots())
      if (s->get_tooltip_text() == tooltip) return s;
    return nullptr;
  }
  // The wait comes before the lookup, so the centre is taken once a modal just opened has settled.
  // A failed assertion leaves this helper only; the calling test goes on.
  void press_in(engine::Node& under, const std::string& text) {
    frames(20);
    engine::Button* b = button_with_text(under, text);
    ASSERT_NE(b, nullptr) << text;
    tap(centre(*b));
    frames(2);
  }
  int grid_children() const {
    int n = 0;
    for (int i = 0; i < screen->bag_grid()->get_child_count(); ++i)
      if (!screen->bag_grid()->get_child(i)->is_queued_for_deletion()) ++n;
    return n;
  }

  Calls calls;
  // Not owned here: root owns the screen once add_child has taken it.
  BagScreen* screen = nullptr;
};

TEST_F(BagScreenTest, OpensWithTheBagWornItemsGoldAndEmptySlots) {
  open();
  EXPECT_EQ(calls.starts, 1);
  EXPECT_EQ(screen->title_label().get_text(), "MOCHILA");
  EXPECT_EQ(screen->occupancy_label()->get_text(), "Espaço 7/36");
  // Only cells with items count as bag slots. The grid itself has 36 children, the 7 items and 29
  // empty cells.
  EXPECT_EQ(screen->bag_slots().size(), 7u);
  EXPECT_EQ(grid_children(), 36);
  EXPECT_EQ(screen->level_label()->get_text(), "Nv 4");
  EXPECT_EQ(screen->worn_slot("weapon")->rarity(), RarityTier::UNCOMMON);
  EXPECT_EQ(screen->worn_slot("helmet")->rarity(), RarityTier::NONE);
  EXPECT_EQ(screen->worn_slot("ring_left")->get_tooltip_text(), "Anel");
  EXPECT_EQ(screen->worn_slot("tool_rod")->get_tooltip_text(), "Vara de Pesca");
  EXPECT_FALSE(screen->status_label()->is_visible());
  EXPECT_FALSE(screen->empty_state()->is_visible());
  EXPECT_EQ(screen->bag_grid()->get_columns(), 10);
  // One unit below the 472 limit: a resize alone must bring the grid from ten columns to five,
  // without reopening the screen.
  root->set_size({471, 600});
  frames(2);
  EXPECT_EQ(screen->bag_grid()->get_columns(), 5);
}

TEST_F(BagScreenTest, ChipsFilterAndTheActiveOneTappedOffShowsAll) {
  open();
  const auto& chips = screen->chips()->buttons();
  ASSERT_EQ(chips.size(), 4u);
  tap(centre(*chips[2]));
  frames(2);
  EXPECT_EQ(screen->model().filter(), 2);
  EXPECT_EQ(screen->bag_slots().size(), 2u);
  // Under a filter no empty cells are added, so the grid has just the two matching items.
  EXPECT_EQ(grid_children(), 2);
  EXPECT_EQ(screen->chips()->get_selected_chips(), std::vector<int32_t>{2});
  tap(centre(*chips[2]));
  frames(2);
  EXPECT_EQ(screen->model().filter(), 0);
  // The chip row keeps its own selection apart from the model's filter. Tapping the active chip
  // off must light chip 0 as well as reset the filter, or the two would disagree.
  EXPECT_EQ(screen->chips()->get_selected_chips(), std::vector<int32_t>{0});
  EXPECT_EQ(screen->bag_slots().size(), 7u);
  // The quick items open it on the consumables; another word changes nothing.
  screen->open_with(Dict{{"filter", "consumable"}});
  EXPECT_EQ(screen->model().filter(), 2);
  screen->open_with(Dict{{"filter", "potions"}});
  EXPECT_EQ(screen->model().filter(), 2);
  screen->set_items(Dict::array());
  frames(2);
  EXPECT_TRUE(screen->empty_state()->is_visible());
  EXPECT_FALSE(screen->bag_grid()->is_visible());
}

TEST_F(BagScreenTest, EquipUnequipUseLinkAndAQuickSlotByTouch) {
  open();
  tap(centre(*bag_slot("Arco Élfico")));
  ASSERT_NE(screen->card_modal(), nullptr);
  press_in(*screen->card_modal(), "Equipar");
  // Choosing an action closes the card, so the next tap reaches the slots again.
  EXPECT_EQ(screen->card_modal(), nullptr);
  tap(centre(*screen->worn_slot("weapon")));
  press_in(*screen->card_modal(), "Desequipar");
  tap(centre(*bag_slot("Poção de Mana")));
  ASSERT_NE(screen->card_modal(), nullptr);
  EXPECT_NE(screen->card_modal()->discard(), nullptr);
  press_in(*screen->card_modal(), "Pôr nos itens rápidos");
  ASSERT_NE(screen->quick_modal(), nullptr);
  // The quick slots are labelled from F1 but indexed from 0, so F2 appears in the log as "quick
  // 1".
  press_in(*screen->quick_modal(), "F2");
  frames(2);
  EXPECT_EQ(screen->quick_modal(), nullptr);
  tap(centre(*bag_slot("Minério de Ferro")));
  press_in(*screen->card_modal(), "No chat");
  // Equipping sends the item and its target slot, while unequipping sends the slot alone.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"equip i3 weapon", "unequip weapon", "quick 1 i2", "link i5"}));
  // A worn slot's card offers no discard.
  tap(centre(*screen->worn_slot("chest")));
  ASSERT_NE(screen->card_modal(), nullptr);
  EXPECT_EQ(screen->card_modal()->discard(), nullptr);
  // An action on an item gone meanwhile does nothing.
  screen->set_equipped(Dict::object());
  // The chest card was opened while the item was worn. With the worn items emptied, the action
  // finds no item and the log stays at four entries.
  screen->on_action("unequip");
  EXPECT_EQ(calls.log.size(), 4u);
}

TEST_F(BagScreenTest, DiscardPartOfAStackWithATimeOutAndARetry) {
  open();
  // The whole path from slot to card, picker and confirmation, kept in one place because the retry
  // must repeat it with the same item and quantity. An assertion that fails in here returns from
  // the lambda only.
  auto discard_three = [&] {
    tap(centre(*bag_slot("Minério de Ferro")));
    ASSERT_NE(screen->card_modal(), nullptr);
    press_in(*screen->card_modal(), "Descartar…");
    MQuantity* q = screen->quantity_modal();
    ASSERT_NE(q, nullptr);
    q->set_amount(3);
    frames(2);
    // The button's text follows the chosen amount, so it shows what the next step will ask about.
    EXPECT_EQ(q->confirm_button().get_text(), "Descartar 3");
    tap(centre(q->confirm_button()));
    frames(2);
    MConfirm* c = screen->confirm_modal();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title_text, "Descartar Minério de Ferro?");
    EXPECT_EQ(c->body_text, "Comum · 3 unidades.\r\nO item some da mochila e não volta.");
    EXPECT_TRUE(c->destructive);
    press_in(*c, "Descartar");
  };
  discard_three();
  ASSERT_EQ(calls.log.size(), 1u);
  // The first send carries no request id, so the fake makes rid1.
  EXPECT_EQ(calls.log[0], "discard i5 3 rid1");
  EXPECT_TRUE(screen->status_label()->is_visible());
  EXPECT_EQ(screen->status_label()->get_text(), "Descartando…");
  // The card now shows the discard as busy.
  tap(centre(*bag_slot("Minério de Ferro")));
  ASSERT_NE(screen->card_modal(), nullptr);
  EXPECT_EQ(screen->card_modal()->discard()->get_text(), "Descartando…");
  screen->card_modal()->close();
  // Eight seconds at 60 frames each is 480 frames; five more carry the screen past the time-out.
  frames(8 * 60 + 5);
  EXPECT_EQ(screen->status_label()->get_text(), "Sem resposta do servidor. Tente de novo.");
  discard_three();
  ASSERT_EQ(calls.log.size(), 2u);
  // Same item and same quantity after a time-out reuse rid1. A fresh id would have been rid2, and
  // the server could not have recognised the repeat.
  EXPECT_EQ(calls.log[1], "discard i5 3 rid1");
  // "duplicate" means the first request did go through, so it ends the discard with no error text
  // even though the result is false.
  screen->on_discard_result(false, "duplicate", "i5", 3);
  frames(1);
  EXPECT_FALSE(screen->status_label()->is_visible());
}

TEST_F(BagScreenTest, ASingleItemGoesStraightToTheConfirmationAndPreviewAnswersEquipped) {
  open(true);
  // In preview the link is never started.
  EXPECT_EQ(calls.starts, 0);
  tap(centre(*bag_slot("Arco Élfico")));
  press_in(*screen->card_modal(), "Descartar…");
  // With a single item there is no amount to choose, so the picker is skipped.
  EXPECT_EQ(screen->quantity_modal(), nullptr);
  ASSERT_NE(screen->confirm_modal(), nullptr);
  EXPECT_EQ(screen->confirm_modal()->body_text, "Raro · 1 unidade.\r\nO item some da mochila e não volta.");
  press_in(*screen->confirm_modal(), "Descartar");
  frames(3);
  // Nothing reached the link: in preview the screen answers the discard itself a few frames later,
  // with the text for an equipped item.
  EXPECT_TRUE(calls.log.empty());
  EXPECT_EQ(screen->status_label()->get_text(), "Tire o item do corpo antes de descartar.");
  EXPECT_TRUE(screen->status_label()->is_visible());
}

}  // namespace
}  // namespace client::test
