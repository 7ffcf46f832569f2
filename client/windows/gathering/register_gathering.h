#pragma once
// The gathering family's rows of the window catalogue: their factories.
namespace client {

class WindowCatalogue;

void register_gathering(WindowCatalogue& catalogue);

}  // namespace client
