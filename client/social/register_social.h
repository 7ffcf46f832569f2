#pragma once
// The social family's world parts of the window catalogue: the party state
// and the friend list, made over the session hub and the network client in
// force.
namespace client {

class WindowCatalogue;

void register_social(WindowCatalogue& catalogue);

}  // namespace client
