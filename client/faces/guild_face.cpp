/*
 * Gives the default reads an empty object or empty arrays rather than null, keeping their
 * container kind.
 */
#include "client/faces/guild_face.h"

#include "engine/core/dict_value.h"

namespace client {

engine::Dict GuildFace::guild() const { return engine::Dict::object(); }
engine::Dict GuildFace::pending_invites() const { return engine::Dict::array(); }
engine::Dict GuildFace::chat_log() const { return engine::Dict::array(); }

}  // namespace client
