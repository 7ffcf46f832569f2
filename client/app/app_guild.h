#pragma once
// The guild client as the app puts it in place: the world's guild manager
// row, its announcements on the HUD, and the emblems that the name plates
// and the guild badge draw.
#include <map>
#include <memory>
#include <string>

#include "client/world/actors/guild_plate.h"

namespace client {

class WindowCatalogue;

// What players are shown for each code, one texture per code.
class AppGuildEmblems final : public GuildEmblems {
 public:
  // Codes come from other players' spawns: the cache is bounded.
  static constexpr size_t MAX_CODES = 256;
  std::shared_ptr<engine::Texture> emblem(const std::string& code) override;

 private:
  std::map<std::string, std::shared_ptr<engine::Texture>> _by_code;
};

// The guild manager row's factory.
void register_guild(WindowCatalogue& catalogue);

}  // namespace client
