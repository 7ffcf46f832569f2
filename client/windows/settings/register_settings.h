#pragma once
// The settings family's rows of the window catalogue: their factories.
namespace client {

class WindowCatalogue;

void register_settings(WindowCatalogue& catalogue);

}  // namespace client
