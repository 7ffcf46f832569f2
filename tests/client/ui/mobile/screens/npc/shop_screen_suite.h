#pragma once
// The shop screen's suite: the screen over a recording link whose calls,
// bag and gold the test reads and sets, and the merchant's answers. Out of
// line, so it compiles once for the suite's files.
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "engine/core/dict_value.h"
#include "engine/ui/button.h"
#include "npc_screens_fixture.h"

namespace client::test {

using engine::Dict;

struct ShopCalls {
  std::vector<std::string> calls;
  Dict bag = Dict::array();
  int64_t gold = 0;
  int level = 12;
};

class RecordingShop : public ShopLink {
 public:
  explicit RecordingShop(ShopCalls& c) : _c(c) {}
  void start() override {}
  void open(const std::string& npc) override;
  void buy(const std::string& t, int q) override;
  void sell(const std::string& id, int q) override;
  Dict items() const override { return _c.bag; }
  int64_t gold() const override { return _c.gold; }
  int level() const override { return _c.level; }
  Dict equipped() const override;

 private:
  ShopCalls& _c;
};

// The merchant's stock: a potion, a rare sword, a helmet and a torch.
Dict shop_state();

class ShopScreens : public NpcScreens {
 protected:
  ShopScreens();
  ~ShopScreens() override;
  ShopScreen* show(MScreen::Presentation p = MScreen::Presentation::FULL);
  void answer_state(const Dict& state = shop_state());
  void answer(const Dict& result);
  engine::Button* bar_button(const std::string& text) const { return bar_button_reading(*shop, text); }
  void tap_row(int i);
  ShopCalls calls;
  RecordingShop* link = nullptr;
  ShopScreen* shop = nullptr;
};

}  // namespace client::test
