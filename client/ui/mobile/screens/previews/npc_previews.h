/*
 * Declares one preview class for each of five screens: _make builds the screen and _fill puts
 * sample data in it. Public fields, where a class has them, choose the variant; they are read
 * while _fill runs, so they must be set before that. Bank, shop and trade also keep a pointer to
 * the link moved into their screen, and _fill emits through it.
 */
#pragma once
// Previews of the bank (an NPC's and the account's), auction, dialogue,
// shop and trade screens.
#include <string>

#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/npc/banco/bank_screen.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"

namespace client {

class BankPreview : public ScreenPreview<BankScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Banco/banco_preview";
  static constexpr const char* ACCOUNT_PATH = "ui/mobile/screens/Banco/banco_conta_preview";
  static constexpr const char* BANKER = "npc_banqueiro";
  BankPreview() : ScreenPreview("BankPreview") {}
  // Empty: the account bank.
  std::string npc = BANKER;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(BankScreen& s) override;

 private:
  // Not owned: _make moves the link into the screen and keeps only this pointer, so it must not be
  // used after the link is gone. Naming the class here also declares it in namespace client, where
  // the .cpp defines it.
  class SampleBank* _link = nullptr;
};

class AuctionPreview : public ScreenPreview<AuctionScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Leilao/leilao_preview";
  AuctionPreview() : ScreenPreview("AuctionPreview") {}
  // "", "sell" or "mine".
  std::string variant;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(AuctionScreen& s) override;
};

class DialoguePreview : public ScreenPreview<DialogueScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Dialogo/dialogo_preview";
  // Counted from the callback given to _then, not from the construction of the preview.
  static constexpr double TAP_AFTER_S = 0.2;
  DialoguePreview() : ScreenPreview("DialoguePreview") {}
  // True picks the captain's long speech and one tap; false picks the priest's two short lines and
  // three taps.
  bool long_text = false;
  // Not 0: only the second long paragraph.
  int long_sample = 0;
  // The taps on the text box have been given.
  bool tapped() const { return _tapped; }

 protected:
  void _draw(engine::DrawList& list) override;
  // _draw sizes the backdrop with get_size(), so a new size needs a new drawing.
  void _resized() override { queue_redraw(); }
  std::unique_ptr<MScreen> _make() override;
  void _fill(DialogueScreen& s) override;

 private:
  bool _tapped = false;
};

class ShopPreview : public ScreenPreview<ShopScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Loja/loja_preview";
  ShopPreview() : ScreenPreview("ShopPreview") {}
  // "", "empty", "error" or "sell".
  std::string variant;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(ShopScreen& s) override;

 private:
  // Set by _make and owned by the screen, as in BankPreview.
  class SampleShop* _link = nullptr;
};

class TradePreview : public ScreenPreview<TradeScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Troca/troca_preview";
  static constexpr int64_t MY_GOLD = 50000;
  static constexpr int64_t THEIR_GOLD = 12000;
  TradePreview() : ScreenPreview("TradePreview") {}

 protected:
  bool _panel() const override { return true; }
  std::unique_ptr<MScreen> _make() override;
  void _fill(TradeScreen& s) override;

 private:
  class SampleTrade* _link = nullptr;
};

}  // namespace client
