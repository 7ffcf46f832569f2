#pragma once
// The party family's rows of the window catalogue: the frames and the
// settings popup.
namespace client {

class WindowCatalogue;

void register_party(WindowCatalogue& catalogue);

}  // namespace client
