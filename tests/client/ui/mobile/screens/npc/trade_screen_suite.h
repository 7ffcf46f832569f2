#pragma once
// The trade screen's suite: the screen over a recording link whose calls
// the test reads, and the partner's state pushed through the link. Out of
// line, so it compiles once for the suite's files.
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "engine/core/dict_value.h"
#include "npc_screens_fixture.h"

namespace client::test {

using engine::Dict;

struct TradeCalls {
  std::vector<std::string> calls;
  bool active = true;
  std::string partner = "Beatriz";
  int64_t gold = 5000;
};

class RecordingTrade : public TradeLink {
 public:
  explicit RecordingTrade(TradeCalls& c) : _c(c) {}
  void start() override {}
  bool active() const override { return _c.active; }
  std::string partner_user() const override { return "bea"; }
  std::string partner_char() const override { return _c.partner; }
  Dict items() const override;
  int64_t gold() const override { return _c.gold; }
  void offer(const std::string& id, int q) override;
  void take_back(const std::string& id) override;
  void set_gold(int64_t c) override;
  void confirm() override { _c.calls.push_back("confirm"); }
  void cancel() override { _c.calls.push_back("cancel"); }

 private:
  TradeCalls& _c;
};

class TradeScreens : public NpcScreens {
 protected:
  TradeScreens();
  ~TradeScreens() override;
  TradeScreen* show();
  // My side offering `gems` of the blue gem, each side's confirmation.
  void state(int gems, bool mine, bool theirs, const Dict& their_items = Dict::array());
  TradeCalls calls;
  RecordingTrade* link = nullptr;
  TradeScreen* trade = nullptr;
};

}  // namespace client::test
