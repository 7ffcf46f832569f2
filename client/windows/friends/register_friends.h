#pragma once
// The friends panel's row of the window catalogue: its factory.
namespace client {

class WindowCatalogue;

void register_friends(WindowCatalogue& catalogue);

}  // namespace client
