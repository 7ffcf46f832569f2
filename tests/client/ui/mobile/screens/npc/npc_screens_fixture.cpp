// The NPC service screens' window fixture, compiled once.
#include "npc_screens_fixture.h"

#include "engine/ui/box_container.h"

namespace client::test {

// Holds the out-of-line half of the NPC fixture: window hooks that forward to the shared base, a
// full-page ground that counts the presses reaching it, and helpers that work the quantity picker
// and find an action-bar button by its text.
std::string word_of(const engine::Dict& d) { return d.dump(); }

NpcScreens::NpcScreens() : MobileScreenTest("npc") {}
NpcScreens::~NpcScreens() = default;
void NpcScreens::SetUp() { MobileScreenTest::SetUp(); }
void NpcScreens::TearDown() { MobileScreenTest::TearDown(); }
void NpcScreens::close_window() { MobileScreenTest::close_window(); }

void NpcScreens::add_ground(engine::Control& p) {
  auto* world = p.add_child<engine::ColorRect>("World");
  world->set_color(engine::Color::hex(GROUND));
  world->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  world->set_mouse_filter(engine::MouseFilter::Stop);
  world->gui_input.connect(world, [this](const engine::InputEvent& e) {
    // Only the press of a touch counts, so releases and other input types leave the counter alone.
    if (e.type == engine::InputType::Touch && e.pressed) ++world_presses;
  });
}

void NpcScreens::pick_amount(MQuantity& q, const std::string& digits, int erase) {
  auto* field = dynamic_cast<engine::LineEdit*>(q.find_child("Amount", true));
  // A failed assertion here returns from this helper only; the calling test carries on.
  ASSERT_NE(field, nullptr);
  tap(*field, 2);
  for (int i = 0; i < erase; ++i) screen->key(8);  // backspace
  screen->type(digits);
  screen->frames(2);
  auto* ok = dynamic_cast<engine::Button*>(q.find_child("Confirm", true));
  ASSERT_NE(ok, nullptr);
  tap(*ok, 20);
}

engine::Button* NpcScreens::bar_button_reading(const MScreen& s, const std::string& text) {
  // A button already queued for deletion can still be listed as a child, so it is passed over.
  for (engine::Node* n : s.action_buttons().get_children())
    if (auto* b = dynamic_cast<engine::Button*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text)
      return b;
  return nullptr;
}

}  // namespace client::test
