#pragma once
// The trade family's row of the window catalogue: its factory.
namespace client {

class WindowCatalogue;

void register_trade(WindowCatalogue& catalogue);

}  // namespace client
