#pragma once
namespace client {
class WindowCatalogue;
// The guild window for its catalogue row.
void register_guild_window(WindowCatalogue& catalogue);
}  // namespace client
