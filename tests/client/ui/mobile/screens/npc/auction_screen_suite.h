#pragma once
// The auction screen's suite: the screen over a recording link whose calls
// and bag the test reads and sets, the server's lists, and the bar and its
// confirmations by finger. Out of line, so it compiles once for the
// suite's files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"
#include "engine/io/dict.h"
#include "npc_screens_fixture.h"

namespace client::test {

using engine::Dict;

struct AuctionCalls {
  std::vector<std::string> calls;
  engine::Dict bag = engine::Dict::array();
  int64_t gold = 0;
};

class RecordingAuction : public AuctionLink {
 public:
  explicit RecordingAuction(AuctionCalls& c) : _c(c) {}
  void start() override {}
  void open(const std::string& npc) override { _c.calls.push_back(call_line("open", npc)); }
  void search(const Dict& f) override { _c.calls.push_back(call_line("search", f)); }
  void request_mine() override { _c.calls.push_back("mine"); }
  void list_item(const std::string& id, int q, int64_t start, int64_t buyout, int hours) override {
    _c.calls.push_back(call_line("list", id, q, start, buyout, hours));
  }
  void bid(const Dict& id, int64_t amount) override { _c.calls.push_back(call_line("bid", id, amount)); }
  void buyout(const Dict& id) override { _c.calls.push_back(call_line("buyout", id)); }
  void cancel(const Dict& id) override { _c.calls.push_back(call_line("cancel", id)); }
  Dict items() const override { return _c.bag; }
  int64_t gold() const override { return _c.gold; }

 private:
  AuctionCalls& _c;
};

// A record from JSON text, read out of line so the reader compiles once.
engine::Dict json(std::string_view text);
// Page `page` of two of the auctioneer's listings, one of them the hero's.
engine::Dict listings(int page);
engine::Dict bag();

class AuctionScreens : public NpcScreens {
 protected:
  AuctionScreens();
  ~AuctionScreens() override;
  AuctionScreen* show();
  void emit(engine::Signal<engine::Dict>& s, const engine::Dict& d);
  // Taps the bar's button, then the confirmation's action.
  void confirm(const std::string& button);
  void retype(MField& f, const std::string& text);
  AuctionCalls calls;
  RecordingAuction* link = nullptr;
  AuctionScreen* auction = nullptr;
};

}  // namespace client::test
