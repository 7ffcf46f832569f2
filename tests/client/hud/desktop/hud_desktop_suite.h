#pragma once
// The base of the desktop HUD's world tests, its set-up compiled once, and the
// label reading they share.
#include <string>
#include <string_view>

#include "engine/ui/label.h"
#include "hud_desktop_fixture.h"

namespace client::test {

class HudDesktopTest : public HudDesktopFixture {
 protected:
  // Out of line, so the session and HUD set-up compiles once for the suite
  // rather than in each of its files.
  HudDesktopTest();
  ~HudDesktopTest() override;
  void SetUp() override;
  void TearDown() override;
  // A record from JSON text, read out of line for the same reason.
  static engine::Dict json(std::string_view text);
};

inline std::string text(engine::Node* root, const char* path) {
  auto* l = root->get_node_or_null<engine::Label>(path);
  return l ? l->get_text() : "<none>";
}

}  // namespace client::test
