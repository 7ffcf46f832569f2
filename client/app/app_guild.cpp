/*
 * Serves emblem textures from a cache and gives the catalogue a factory for the guild manager,
 * whose notices go to the HUD present when each one is raised.
 */
#include "client/app/app_guild.h"

#include "client/guild/guild_emblem.h"
#include "client/guild/guild_manager.h"
#include "client/hud/hud_manager.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/services.h"

namespace client {

std::shared_ptr<engine::Texture> AppGuildEmblems::emblem(const std::string& code) {
  // Keyed by the shown form, so codes that are shown alike share one texture.
  const std::string shown = guild_emblem::shown(code);
  if (auto it = _by_code.find(shown); it != _by_code.end()) return it->second;
  // Reached only on a miss: with 256 entries held, the next new code empties the cache and becomes
  // its sole entry. Textures still held elsewhere survive through their shared pointers.
  if (_by_code.size() >= MAX_CODES) _by_code.clear();
  return _by_code.emplace(shown, guild_emblem::texture(shown)).first->second;
}

void register_guild(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::GUILD_MANAGER, [] {
    auto guild = std::make_unique<GuildManager>();
    guild->notice.connect(guild.get(), [](const std::string& text) {
      if (auto* hud = engine::services::get<HUDManager>()) hud->notify(text, engine::Color::white(), true);
    });
    return WindowPart::serving<GuildFace>(std::move(guild));
  });
}

}  // namespace client
