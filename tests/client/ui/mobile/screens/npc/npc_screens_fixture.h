#pragma once
// The NPC service screens in the real app window, over the shared
// touch-screen fixture, with a "world" control under them that counts the
// presses reaching it; shots are held against references/.
#include <cstdint>

#include "engine/core/input_event.h"
#include "support/mobile_screen_test.h"

namespace client::test {

inline constexpr uint32_t GROUND = 0x2E4A35FF;

class NpcScreens : public MobileScreenTest {
 protected:
  NpcScreens() : MobileScreenTest("npc") {}
  void add_ground(engine::Control& p) override {
    auto* world = p.add_child<engine::ColorRect>("World");
    world->set_color(engine::Color::hex(GROUND));
    world->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    world->set_mouse_filter(engine::MouseFilter::Stop);
    world->gui_input.connect(world, [this](const engine::InputEvent& e) {
      if (e.type == engine::InputType::Touch && e.pressed) ++world_presses;
    });
  }

  int world_presses = 0;
};

}  // namespace client::test
