#pragma once
// The invite centre's row of the window catalogue: its factory.
namespace client {

class WindowCatalogue;

void register_invites(WindowCatalogue& catalogue);

}  // namespace client
