#pragma once
namespace client {
class WindowCatalogue;
// The staff panel's factory.
void register_staff(WindowCatalogue& catalogue);
}  // namespace client
