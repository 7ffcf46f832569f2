#include "client/hud/items/quick_use_bar.h"

#include "client/hud/items/char_slot.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/faces/pet_face.h"
#include "client/session/auth_fixture.h"
#include "engine/core/services.h"
#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/user_dir.h"
#include "engine/ui/line_edit.h"
#include "tests/client/hud/item_widgets_fixture.h"

namespace client {
namespace {

using test::json;

// Takes the place of the pet controller and writes down each request in order, so a test can tell
// which call a slot made and with what text.
class PetsStandin : public engine::Node, public PetFace {
 public:
  PetsStandin() : engine::Node("Pets") { add_to_group(GROUP); }
  void request_capture(const std::string& t) override { calls.push_back("capture:" + t); }
  void request_feed() override { calls.push_back("feed"); }
  std::vector<std::string> calls;
};

class QuickUseBarTest : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    hud = engine::services::add(tree, std::make_unique<HUDManager>());
    hud->log_line.connect([this](const std::string&, const std::string& t, engine::Color) { notices.push_back(t); });
  }
  // Not part of SetUp, because the bar reads its slots file when it is added. A test that needs a
  // certain file must write it before this call.
  QuickUseBar* add_bar() {
    bar = tree.get_root()->add_child<QuickUseBar>();
    frames();
    return bar;
  }
  void key(int code, bool echo = false) {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.echo = echo;
    e.keycode = code;
    engine::input_router().dispatch(tree, e);
    fake_clock.advance_msec(1000);  // clear of the hub's notice spacing
  }
  void click(int slot, int button) {
    // Aims 20 by 20 inside the slot; slots lie STEP apart from the left edge of the bar.
    const auto at = bar->get_global_position() + engine::Vector2(QuickUseModel::STEP * slot + 20, 20);
    auto down = engine::InputEvent::mouse_button(button, true, at.x, at.y);
    engine::input_router().dispatch(tree, down);
    auto up = engine::InputEvent::mouse_button(button, false, at.x, at.y);
    engine::input_router().dispatch(tree, up);
    fake_clock.advance_msec(1000);
  }
  // The order of these two members matters. The override needs the folder's path when it is built,
  // and since members go in reverse order, it is lifted before the folder is removed.
  engine::test::ScopedTempDir user{"quintarra-user"};
  engine::user_dir::ScopedOverride user_guard{user.path()};
  HUDManager* hud = nullptr;
  QuickUseBar* bar = nullptr;
  std::vector<std::string> notices;
};

TEST_F(QuickUseBarTest, EachUseRoadAndItsNotice) {
  add_bar();
  auto* pets = tree.get_root()->add_child<PetsStandin>();
  engine::services::install<PetFace>(pets);  // as the HUD extras install the pet controller
  bar->set_items(json(R"([{"id": "b1", "templateId": "tame_wolf"}, {"id": "b2", "templateId": "pet_bait_herbivore_t1"},
      {"id": "f1", "templateId": "pet_food_meat_t1"}])"));
  key(QuickUseBar::KEYS[0]);
  EXPECT_EQ(notices.back(), "Atalho F1 vazio: arraste um item do inventário.");
  EXPECT_TRUE(bar->assign_slot(0, bar->_find("tame_wolf")));
  EXPECT_EQ(notices.back(), "Atalho F1: tame_wolf");
  EXPECT_TRUE(bar->assign_slot(1, bar->_find("pet_bait_herbivore_t1")));
  // assign_slot does not move the clock as key and click do, so the notice spacing has to be
  // cleared by hand.
  fake_clock.advance_msec(1000);
  key(QuickUseBar::KEYS[0]);
  key(QuickUseBar::KEYS[1]);
  EXPECT_TRUE(bar->assign_slot(1, bar->_find("pet_food_meat_t1")));
  click(1, engine::MOUSE_LEFT);
  // The tame item sends its own template, the bait asks for a capture with an empty text, and the
  // food asks for a feed. The last comes from a click, which takes the same road as the key.
  EXPECT_EQ(pets->calls, (std::vector<std::string>{"capture:tame_wolf", "capture:", "feed"}));
  // The refusals change nothing and say nothing.
  const size_t said = notices.size();
  // The three refusals are a slot past the last index, which is 1, an item with nothing in it, and
  // an item that has no quick use.
  EXPECT_FALSE(bar->assign_slot(2, bar->_find("tame_wolf")));
  EXPECT_FALSE(bar->assign_slot(0, engine::Dict::object()));
  EXPECT_FALSE(bar->assign_slot(0, json(R"({"templateId": "rock"})")));
  EXPECT_EQ(notices.size(), said);
  pets->free();
  key(QuickUseBar::KEYS[0]);
  EXPECT_EQ(notices.back(), "Pets indisponíveis agora.");
  // The pets are still gone here, yet the notice is about the item, so the bag is looked at first.
  // The binding outlives the item, or the slot would be called empty.
  bar->set_items(json("[]"));
  key(QuickUseBar::KEYS[0]);
  EXPECT_EQ(notices.back(), "Sem item deste atalho no inventário.");
  EXPECT_EQ(bar->_count("tame_wolf"), 0);
}

TEST_F(QuickUseBarTest, SlotsAreRememberedAndRightClickEmpties) {
  // Written before the bar is added, with one entry more than there are slots. The third is
  // dropped on reading and is no longer in the file after the next save.
  ASSERT_TRUE(engine::files::write_atomic(engine::user_dir::path("quickbar__default.json"), R"(["a", "b", "c"])").ok);
  add_bar();
  EXPECT_EQ(bar->_slots(), (std::array<std::string, 2>{"a", "b"}));
  click(0, engine::MOUSE_RIGHT);
  EXPECT_EQ(bar->_slots()[0], "");
  EXPECT_EQ(*engine::files::read_all(engine::user_dir::path("quickbar__default.json")), R"(["","b"])");
  click(0, engine::MOUSE_RIGHT);  // already empty: saved again, no harm
  EXPECT_EQ(bar->_slots()[1], "b");
}

// A slots file too large or not the two slots is said so in the log, and
// the bar starts empty; a fair file says nothing.
TEST_F(QuickUseBarTest, AnUnreadableSlotsFileIsLoggedAndTheBarStartsEmpty) {
  // logged is a piece of the expected log line, or null when nothing may be logged. The text over
  // the cap is a fair list followed by blanks, so its size alone must get it refused.
  struct Case {
    const char* why;
    std::string text;
    std::array<std::string, 2> slots;
    const char* logged;
  } cases[] = {
      {"a fair file", R"(["a","b"])", {"a", "b"}, nullptr},
      {"an empty binding", R"(["",""])", {"", ""}, nullptr},
      {"truncated", R"(["a","b)", {"", ""}, "não tem os atalhos esperados"},
      {"wrongly typed", R"({"a":1})", {"", ""}, "não tem os atalhos esperados"},
      {"over the cap", R"(["a","b"])" + std::string(engine::ConfigFile::MAX_FILE_BYTES, ' '), {"", ""}, "ilegível"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(engine::files::write_atomic(engine::user_dir::path("quickbar__default.json"), c.text).ok);
    // Cleared just before the bar is added, so the count covers this reading and no earlier case.
    log.clear();
    add_bar();
    EXPECT_EQ(bar->_slots(), c.slots);
    EXPECT_EQ(log.count("[QuickUseBar]"), c.logged ? 1u : 0u) << log.joined();
    if (c.logged) EXPECT_EQ(log.count(c.logged), 1u) << log.joined();
    // The old bar has to go before the next round, where a new one reads the next file.
    bar->free();
    frames();
  }
}

TEST_F(QuickUseBarTest, AFailedSaveIsLoggedAndTheBindingStays) {
  // A folder where the file should go: the write cannot replace it.
  ASSERT_TRUE(engine::files::make_dirs(engine::user_dir::path("quickbar__default.json/x")).ok);
  add_bar();
  // Drops whatever reading the folder logged, so the single line counted below belongs to the
  // save.
  log.clear();
  // The result is true even though nothing reached the disk: the binding holds in memory.
  EXPECT_TRUE(bar->assign_slot(0, json(R"({"templateId": "potion_health", "itemTypeStr": "consumable", "healHp": 5})")));
  EXPECT_EQ(bar->_slots()[0], "potion_health");
  EXPECT_EQ(log.count("[QuickUseBar]"), 1u) << log.joined();
}

TEST_F(QuickUseBarTest, KeysOnlyWhenShownAndNotTyping) {
  add_bar();
  key(QuickUseBar::KEYS[0], true);  // a repeat
  EXPECT_TRUE(notices.empty());
  auto* field = tree.get_root()->add_child<engine::LineEdit>("Chat");
  frames(1);
  field->grab_focus();
  key(QuickUseBar::KEYS[0]);
  EXPECT_TRUE(notices.empty());
  field->release_focus();
  bar->set_hidden_by_chat(true);
  key(QuickUseBar::KEYS[0]);
  EXPECT_TRUE(notices.empty());
  bar->set_hidden_by_chat(false);
  key(QuickUseBar::KEYS[1]);
  // Comparing the whole list shows that the presses held back earlier were dropped and do not come
  // through later.
  EXPECT_EQ(notices, std::vector<std::string>{"Atalho F2 vazio: arraste um item do inventário."});
}

TEST_F(QuickUseBarTest, BagSlotsDragOntoTheBar) {
  add_bar();
  bar->set_position({600, 300});
  struct Case {
    const char* name;
    const char* kind;
    const char* item;
    int target;
    const char* bound;  // F2 afterwards
  };
  const Case cases[] = {
      {"a potion from the bag", "inventory", R"({"id": "p1", "templateId": "potion_health_t1",
          "itemTypeStr": "consumable", "healHp": 50})", 1, "potion_health_t1"},
      {"a bag item with no quick use", "inventory", R"({"id": "s1", "templateId": "sword", "itemTypeStr": "weapon"})",
       1, ""},
      {"a grid slot is never dragged", "grid", R"({"id": "p1", "templateId": "potion_health_t1",
          "itemTypeStr": "consumable", "healHp": 50})", 1, ""},
      {"an empty bag slot", "inventory", "{}", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties F2 first, so a binding left by the case before cannot pass for a result of this one.
    bar->clear_slot(1);
    auto* slot = tree.get_root()->add_child<CharSlot>(c.kind, 0, nullptr);
    slot->set_position({100, 100});
    slot->set_size({48, 48});
    slot->set_item(json(c.item));
    frames(1);
    const auto a = slot->get_global_rect().center();
    const auto b = bar->get_global_position() + engine::Vector2(QuickUseModel::STEP * c.target + 20, 20);
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, a.x, a.y);
    engine::input_router().dispatch(tree, down);
    // The pointer goes from the slot's centre at (124, 124) to F2 in ten equal moves with the
    // button held. The moves have to come between the press and the release for it to be a drag.
    for (int i = 1; i <= 10; ++i) move_to(a + (b - a) * (i / 10.0f));
    auto up = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, b.x, b.y);
    engine::input_router().dispatch(tree, up);
    frames(1);
    EXPECT_EQ(bar->_slots()[1], c.bound);
    // F1 stays empty throughout, so a drop binds the slot under the pointer and not the first free
    // one.
    EXPECT_EQ(bar->_slots()[0], "");
    slot->free();
    frames(1);
  }
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// The bindings are kept per hero: a bag update of another hero reads that
// hero's file, and a bag that came before the bar is shown at once.
class QuickUseHeroes : public test::AuthFixture {
 protected:
  // Plays a hero's entry in order: the choice, the server's answer with the name, then the bag.
  // The name has to come before the bag, since the bag update is what makes the bar read that
  // hero's file. bag is pasted in as raw JSON.
  void enter(const char* name, int index, const char* bag) {
    auth->select_character(index);
    feed_line(std::string(R"({"type":"select_character_response","success":true,"character":{"name":")") + name +
              "\"}}");
    feed_line(std::string(R"({"type":"inventory_update","items":)") + bag + "}");
  }
  engine::test::ScopedTempDir user{"quintarra-user"};
  engine::user_dir::ScopedOverride user_guard{user.path()};
};

TEST_F(QuickUseHeroes, ABagUpdateOfAnotherHeroSwitchesToItsBindings) {
  ASSERT_TRUE(engine::files::write_atomic(engine::user_dir::path(QuickUseModel::file_name("Lia")),
                                          R"(["potion_health_t1", ""])").ok);
  ASSERT_TRUE(engine::files::write_atomic(engine::user_dir::path(QuickUseModel::file_name("Rui")),
                                          R"(["", "tame_wolf"])").ok);
  logged_in();
  enter("Lia", 0, R"([{"id": "p1", "templateId": "potion_health_t1", "quantity": 2}])");
  // The bar comes after the bag, as the world is built after the entry.
  auto* bar = tree->get_root()->add_child<QuickUseBar>();
  tree->step(0.016);
  EXPECT_EQ(bar->_slots(), (std::array<std::string, 2>{"potion_health_t1", ""}));
  enter("Rui", 1, "[]");
  // The bag is empty, and still the update switches the slots, so the switch hangs on the hero and
  // not on the items.
  EXPECT_EQ(bar->_slots(), (std::array<std::string, 2>{"", "tame_wolf"}));
  enter("Lia", 0, "[]");
  // Back with Lia, her file must read as before, untouched by Rui's turn, and the potion stays
  // bound although this bag no longer has it.
  EXPECT_EQ(bar->_slots(), (std::array<std::string, 2>{"potion_health_t1", ""}));
}

}  // namespace
}  // namespace client
