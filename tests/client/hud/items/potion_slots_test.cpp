/*
 * Checks which potion the two slots pick, how server answers start cooldowns and become notices,
 * where the slots sit, and which input reaches them. The model tests work on bags written as JSON
 * and on times in milliseconds passed in by hand. The fixture puts the hub and the slots in a
 * tree, sends presses and keys through it, and collects the hub's log lines in notices. Its bag is
 * never filled, so a press that gets through shows up as a "Sem poção" notice.
 */
#include "client/hud/items/potion_slots.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/services.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/line_edit.h"
#include "tests/client/hud/item_widgets_fixture.h"

namespace client {
namespace {

using test::json;
using M = PotionSlotsModel;

TEST(PotionSlotsModel, BestPotionByScoreFirstOnATieAndCountsOfAnyTemplate) {
  // A share is weighed as a thousand times its value, so 0.25 equals 250 flat points. "d" would
  // win with 999 if its type were not checked, and the entry that is not an object must be
  // skipped.
  const auto bag = json(R"([
    {"id": "a", "itemTypeStr": "consumable", "healHp": 50, "quantity": 3},
    {"id": "b", "item_type": "Consumable", "healHpPct": 0.25},
    {"id": "c", "itemTypeStr": "consumable", "healHp": 250, "healMp": 30, "quantity": 2},
    {"id": "d", "itemTypeStr": "material", "healHp": 999},
    {"id": "e", "itemTypeStr": "consumable", "healMp": 30, "quantity": 4},
    "junk"
  ])");
  EXPECT_EQ(M::choose(bag, M::HEALTH), 1u);  // 250 from the share, first of the tie with "c"
  EXPECT_EQ(M::choose(bag, M::MANA), 2u);    // tie: the first in the bag
  // An entry without a quantity counts as one, which is where the middle 1 comes from.
  EXPECT_EQ(M::count(bag, M::HEALTH), 3 + 1 + 2);
  EXPECT_EQ(M::count(bag, M::MANA), 2 + 4);
  EXPECT_FALSE(M::choose(json("[]"), M::HEALTH).has_value());
  EXPECT_EQ(M::none_of(M::MANA).text, "Sem poção de mana.");
  EXPECT_EQ(M::none_of(M::HEALTH).color, Palette::TEXT_DIM);
}

TEST(PotionSlotsModel, UsedAnswersStartTheirCooldowns) {
  struct Case {
    const char* payload;
    std::vector<std::string> notices;
    int64_t hp_end, mp_end, length;
  };
  // The answers arrive at 1000, so a cooldown of 5000 ends at 6000, and one without a length takes
  // 8000 and ends at 9000. Only the kinds that were healed start to cool; an answer with no
  // healing gives no notice and leaves both ends at 0.
  const Case cases[] = {
      {R"({"healHp": 40, "healMp": 20, "cooldownMs": 5000})", {"+40 vida", "+20 mana"}, 6000, 6000, 5000},
      {R"({"healHp": 40})", {"+40 vida"}, 9000, 0, 8000},
      {R"({"itemId": "x"})", {}, 0, 0, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    M m;
    std::vector<std::string> notices;
    for (const auto& n : m.item_used(json(c.payload), 1000)) notices.push_back(n.text);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(m.cooldown_end(M::HEALTH), c.hp_end);
    EXPECT_EQ(m.cooldown_end(M::MANA), c.mp_end);
    EXPECT_EQ(m.cooldown_length(M::HEALTH), c.length);
  }
}

TEST(PotionSlotsModel, ErrorAnswersByReason) {
  // The kind is told from the healing fields of the item with that id, and one id is a number to
  // show that these match too.
  const auto bag = json(R"([{"id": "hp1", "healHp": 10}, {"id": "mp1", "healMp": 10}, {"id": 7, "healMpPct": 0.1}])");
  struct Case {
    const char* payload;
    const char* notice;
    engine::Color color;
    int kind_cooling;  // -1: none
  };
  // When the item is not in the bag or the answer names none, the text falls back to the one for
  // health. A cooldown answer of 2500 ms reads as 3 s, and one without a remaining time says 0 s
  // and starts nothing.
  const Case cases[] = {
      {R"({"itemId": "hp1", "reason": "dead"})", "Você está morto.", Palette::NEGATIVE, -1},
      {R"({"itemId": "hp1", "reason": "full"})", "Vida cheia.", Palette::TEXT_DIM, -1},
      {R"({"itemId": "mp1", "reason": "full"})", "Mana cheia.", Palette::TEXT_DIM, -1},
      {R"({"itemId": 7, "reason": "full"})", "Mana cheia.", Palette::TEXT_DIM, -1},
      {R"({"itemId": "gone", "reason": "full"})", "Vida cheia.", Palette::TEXT_DIM, -1},
      {R"({"reason": "full"})", "Vida cheia.", Palette::TEXT_DIM, -1},
      {R"({"itemId": "mp1", "reason": "cooldown", "cooldownRemainingMs": 2500})", "Poção em recarga 3 s.",
       Palette::TEXT_DIM, M::MANA},
      {R"({"itemId": "hp1", "reason": "cooldown"})", "Poção em recarga 0 s.", Palette::TEXT_DIM, -1},
      {R"({"itemId": "hp1", "reason": "weird"})", "Não deu para usar a poção.", Palette::TEXT_DIM, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    M m;
    const auto n = m.item_error(json(c.payload), bag, 10'000);
    EXPECT_EQ(n.text, c.notice);
    EXPECT_EQ(n.color, c.color);
    for (int k = 0; k < 2; ++k) {
      const auto kind = static_cast<M::Kind>(k);
      // With kind_cooling at -1 the right side is false for both kinds, so neither may be cooling.
      EXPECT_EQ(m.time_left_ms(kind, 10'000) > 0, k == c.kind_cooling);
      EXPECT_EQ(m.cooldown_length(kind), 8000);  // the full length stays
    }
    if (c.kind_cooling == M::MANA) {
      // The shade is measured against the full 8000 and not against the 2500 in the answer, so it
      // starts at 0.3125 instead of full.
      EXPECT_FLOAT_EQ(m.shade_fraction(M::MANA, 10'000), 2500.0f / 8000.0f);
    }
  }
}

TEST(PotionSlotsModel, PlacementBesideTheAbilityBar) {
  struct Case {
    const char* name;
    std::optional<engine::Rect2> bar;
    bool touch;
    engine::Vector2 at;
  };
  // With touch, x lies 118 left of the bar's right end: 400 + 480 - 118 = 762. The second bar ends
  // at 1380, and the same sum would give 1262, so x is held at 1178 to stay on the 1280 wide
  // screen. Without touch the slots go 56 past the bar's right end.
  const Case cases[] = {
      {"bar and touch controls", engine::Rect2(400, 600, 480, 60), true, {762, 550}},
      {"bar near the right edge with touch", engine::Rect2(900, 600, 480, 60), true, {1178, 550}},
      {"bar alone", engine::Rect2(400, 600, 480, 60), false, {936, 616}},
      {"no bar", std::nullopt, false, {890, 642}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::place(c.bar, c.touch, {1280, 720}), c.at);
  }
}

class PotionSlotsTest : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    hud = engine::services::add(tree, std::make_unique<HUDManager>());
    // Connected before the slots exist, so no notice of theirs can be missed.
    hud->log_line.connect([this](const std::string&, const std::string& t, engine::Color) { notices.push_back(t); });
    slots = tree.get_root()->add_child<PotionSlots>();
    frames();
  }
  void press(engine::Vector2 at) {
    press_at(at);
    fake_clock.advance_msec(1000);  // clear of the hub's notice spacing
  }
  void key(int code) {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.keycode = code;
    engine::input_router().dispatch(tree, e);
    fake_clock.advance_msec(1000);
  }
  HUDManager* hud = nullptr;
  PotionSlots* slots = nullptr;
  std::vector<std::string> notices;
};

TEST_F(PotionSlotsTest, KeysAndPressesReachTheSlotsOnlyThroughTheInterface) {
  EXPECT_EQ(slots->get_name(), "PotionSlots");
  EXPECT_EQ(slots->get_position(), engine::Vector2(890, 642));  // no ability bar
  // 70 to the right falls in the mana slot, while 47, used further down, falls in the gap between
  // the two.
  const engine::Vector2 mana = slots->get_global_position() + engine::Vector2(70, 20);
  press(mana);
  EXPECT_EQ(notices, std::vector<std::string>{"Sem poção de mana."});
  press(slots->get_global_position() + engine::Vector2(47, 20));  // between the slots: nothing
  EXPECT_EQ(notices.size(), 1u);
  key('z');
  EXPECT_EQ(notices.back(), "Sem poção de vida.");
  // A window over the slots keeps its click.
  auto* window = tree.get_root()->add_child<engine::ColorRect>("Window");
  window->set_position(slots->get_global_position());
  window->set_size({200, 100});
  frames(1);
  // The window covers the point of the mana slot, so the count stays at the two notices from the
  // first press and from Z.
  press(mana);
  EXPECT_EQ(notices.size(), 2u);
  window->queue_free();
  // Typing in a text field keeps Z and X for the text.
  auto* field = tree.get_root()->add_child<engine::LineEdit>("Field");
  frames(1);
  field->grab_focus();
  key('x');
  EXPECT_EQ(notices.size(), 2u);
  field->release_focus();
  // The same key works again once the field has lost the focus, which shows that the focus alone
  // held it back.
  key('x');
  EXPECT_EQ(notices.back(), "Sem poção de mana.");
  // Hidden by the chat: nothing.
  slots->set_hidden_by_chat(true);
  // The three notices so far are the mana press, Z and the X after the field. A hidden bar must
  // not add a fourth.
  key('x');
  EXPECT_EQ(notices.size(), 3u);
  EXPECT_FALSE(slots->is_visible());
}

}  // namespace
}  // namespace client
