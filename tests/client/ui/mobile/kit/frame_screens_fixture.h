#pragma once
// The screen frame's tests' ground: a bag-like panel and a full screen of
// placeholders opened by the kit's screen host over a page standing in for
// the game, with item pictures drawn here mounted as a pack. Out of line,
// so it compiles once for the frame's test files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/kit/m_state.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/scroll_container.h"
#include "support/mobile_screen_test.h"

namespace client::test {

inline constexpr const char* SWORD = "assets/ui/test/espada.png";
inline constexpr const char* POTION = "assets/ui/test/pocao.png";
inline constexpr const char* RING = "assets/ui/test/anel.png";

// The bag-like panel the test host opens: a rail, an item card, an action
// bar; the card's "Vender" opens the quantity picker.
class DemoPanel : public MScreen {
 public:
  std::string_view get_class() const override { return "DemoPanel"; }
  void open_with(const engine::Dict& args) override;
  void open_picker();
  int opens = 0;
  engine::ScrollContainer* scroll = nullptr;
  MItemCard* card = nullptr;
  MQuantity* picker = nullptr;
  std::vector<int64_t> sold;
};

// A full screen of placeholders, one of each kind.
class DemoFull : public MScreen {
 public:
  std::string_view get_class() const override { return "DemoFull"; }
  void open_with(const engine::Dict&) override;
  engine::HBoxContainer* row = nullptr;
  MState *empty = nullptr, *loading = nullptr, *error = nullptr, *hint = nullptr;
};

// The page stands in for the game behind the screens, with the host over it.
class FrameScreens : public HostedScreenTest {
 protected:
  FrameScreens();
  ~FrameScreens() override;
  void SetUp() override;
  void TearDown() override;
  void close_window() override;
  void add_ground(engine::Control& p) override;
  DemoPanel* open_bag();
  // The card's action button `i`, scrolled into view.
  MButton* card_button(DemoPanel& p, int i);
};

}  // namespace client::test
