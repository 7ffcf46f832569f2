#pragma once
// The hero's profile frame in the desktop HUD, opened for bruna (level 7,
// 40 of 80 health), with or without a chosen character, on the tests' data or
// the game's own.
#include "client/hud/desktop/hud_desktop_suite.h"
#include "client/hud/frames/player_profile.h"
#include "engine/ui/label.h"

namespace client::test {

class PlayerProfileTest : public HudDesktopTest {
 protected:
  // Out of line: the session and the world are set up by one unit.
  PlayerProfileTest();
  ~PlayerProfileTest() override;
  void TearDown() override;
  void open(bool with_character);
  void select_hero();

  PlayerProfile* profile = nullptr;
  bool shipped = false;  // the game's own data once the hero is chosen

  template <class T>
  T* part(const char* path) const {
    return dynamic_cast<T*>(profile->get_node_or_null(path));
  }
  engine::Label* health_text() const;
  engine::Color health_color() const;
  // The portrait's character sprites.
  int sprites() const;
};

}  // namespace client::test
