#pragma once
// The merchant family's rows of the window catalogue: their factories.
namespace client {

class WindowCatalogue;

void register_merchant(WindowCatalogue& catalogue);

}  // namespace client
