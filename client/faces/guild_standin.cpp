/*
 * Reads the rank from the held guild record and logs invitation answers as text.
 */
#include "client/faces/guild_standin.h"

#include "engine/io/dict.h"

namespace client {

int GuildManagerStandin::my_rank_id() const { return engine::get_int(_guild, "myRankId", 99); }

void GuildManagerStandin::respond_invite(const engine::Dict& guild_id, bool accept) {
  // A text id is taken directly because dump() would put quotes around it; the number 7 accepted
  // becomes "respond_invite 7 yes".
  const std::string id = guild_id.is_string() ? guild_id.get<std::string>() : guild_id.dump();
  asked.push_back("respond_invite " + id + (accept ? " yes" : " no"));
}

}  // namespace client
