#pragma once

namespace client {

class WindowCatalogue;

// The attribute window, in place of the HUD's plain one.
void register_character(WindowCatalogue& catalogue);

}  // namespace client
