#pragma once
namespace client {
class WindowCatalogue;
// The ranking window for its catalogue row.
void register_ranking_window(WindowCatalogue& catalogue);
}  // namespace client
