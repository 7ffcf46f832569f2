#pragma once

namespace client {

class WindowCatalogue;

// The death window and the cast alerts, in place of their stand-ins.
void register_combat(WindowCatalogue& catalogue);

}  // namespace client
