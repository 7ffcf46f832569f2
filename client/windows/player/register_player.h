#pragma once
// The player family's rows of the window catalogue: the context menu and
// the inspect window.
namespace client {

class WindowCatalogue;

void register_player(WindowCatalogue& catalogue);

}  // namespace client
