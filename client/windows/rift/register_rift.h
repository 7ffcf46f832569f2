#pragma once
namespace client {
class WindowCatalogue;
// The void-rift display for its catalogue row.
void register_rift(WindowCatalogue& catalogue);
}  // namespace client
