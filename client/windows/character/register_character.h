#pragma once

namespace client {

class WindowCatalogue;

// The attribute window and the character panel, in place of their stand-ins.
void register_character(WindowCatalogue& catalogue);

}  // namespace client
