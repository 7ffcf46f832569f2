#include "client/windows/guild/register_guild_window.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/guild/guild_window.h"

namespace client {

void register_guild_window(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::GUILD, [] { return std::make_unique<GuildWindow>(); });
}

}  // namespace client
