#pragma once
namespace client {
class WindowCatalogue;
// The statue's bind-town window for its catalogue row.
void register_bind_town(WindowCatalogue& catalogue);
}  // namespace client
