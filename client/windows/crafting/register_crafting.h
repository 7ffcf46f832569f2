#pragma once
// The crafting family's row of the window catalogue: its factory.
namespace client {

class WindowCatalogue;

void register_crafting(WindowCatalogue& catalogue);

}  // namespace client
