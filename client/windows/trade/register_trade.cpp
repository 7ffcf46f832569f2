/*
 * Gives the catalogue a factory for the TRADE window; each call of it makes a new TradeWindow.
 */
#include "client/windows/trade/register_trade.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/trade/trade_window.h"

namespace client {

void register_trade(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::TRADE, [] { return std::make_unique<TradeWindow>(); });
}

}  // namespace client
