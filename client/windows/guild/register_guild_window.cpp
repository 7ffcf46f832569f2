#include "client/windows/guild/register_guild_window.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/guild/guild_window.h"

namespace client {

void register_guild_window(WindowCatalogue& catalogue) {
  // The guild manager is placed before it: it follows the installed one.
  catalogue.set_factory(window_id::GUILD, [] {
    auto window = std::make_unique<GuildWindow>();
    window->setup();
    return WindowPart::serving<CombatPanel>(std::move(window));
  });
}

}  // namespace client
