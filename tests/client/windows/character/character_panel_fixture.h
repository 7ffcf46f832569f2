/*
 * Builds the setting for the character panel tests: SetUp leaves an open panel that has been
 * through one step, and the helpers give tests the item records to emit and the clicks to make on
 * slots.
 */
#pragma once
// The character panel opened in a window fixture, with bag items made to
// order and mouse presses on its slots.
#include <memory>

#include "client/hud/hud_manager.h"
#include "client/hud/items/char_slot.h"
#include "client/windows/character/character_panel.h"
#include "engine/core/input_event.h"
#include "engine/io/dict.h"
#include "support/window_test.h"

namespace client::test {

class CharacterPanelView : public WindowTest {
 protected:
  CharacterPanelView()
      : WindowTest({.clock_usec = 5'000'000, .references = "tests/client/windows/character/references/"}) {}
  CharacterPanel* panel = nullptr;

  void SetUp() override {
    WindowTest::SetUp();
    // The gold is set before the panel opens, since no signal announces it. 12050 reads as 1 gold,
    // 20 silver and 50 copper.
    hub->gold = 12050;
    panel = tree.get_root()->add_child(std::make_unique<CharacterPanel>());
    panel->open();
    tree.step(0.016);
  }
  static engine::Dict item(const char* id, const char* type, const char* slot, const char* rarity = "common") {
    engine::Dict d{{"id", id}, {"name", id}, {"itemTypeStr", type}, {"rarity", rarity}};
    // A null slot leaves the key out altogether, which is how consumables and materials are
    // described.
    if (slot) d["equipSlotStr"] = slot;
    return d;
  }
  // Calls the slot's input handler directly, with no hit test and no release event. A double click
  // is two calls, with the test clock advanced between them.
  void press(CharSlot* s, int button, bool shift = false) {
    engine::InputEvent e;
    e.type = engine::InputType::MouseButton;
    e.pressed = true;
    e.button = button;
    e.mods.shift = shift;
    s->_gui_input(e);
  }
};

}  // namespace client::test
