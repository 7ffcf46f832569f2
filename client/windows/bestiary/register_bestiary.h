#pragma once
namespace client {
class WindowCatalogue;
// The bestiary window for its catalogue row.
void register_bestiary(WindowCatalogue& catalogue);
}  // namespace client
