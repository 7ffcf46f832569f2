#pragma once
// Where the client connects: the login endpoint and the character endpoint,
// resolved from the command line, the environment, the shipped server list
// and built-in defaults. Stateless; the server list is read anew at each use.
//
// An endpoint record is an object {"host": text, "port": int}; a host that
// begins "ws://" or "wss://" is a whole WebSocket URL. An empty object means
// "none".
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace client::server_endpoints {

inline constexpr const char* SERVERS_FILE = "data/servers.json";
inline constexpr const char* DEFAULT_HOST = "127.0.0.1";
inline constexpr int DEFAULT_PORT = 7777;

// An endpoint text ("name:7000", "wss://host/path", "name") as a record;
// empty when it cannot be read.
engine::Dict parse(std::string_view text);

// Never empty. Switch "server", MMORPG_SERVER, MMORPG_PORT on 127.0.0.1,
// the development default, the server list, 127.0.0.1:7777.
engine::Dict login();

// Possibly empty (the current connection serves). The server list's
// "character" first, then the switch "character", then MMORPG_CHARACTER.
engine::Dict character();

// The switch "dev" is "1".
bool dev_enabled();

// The text after "--<name>=" of the first program argument, then of the
// first user argument, that has that form.
std::optional<std::string> switch_value(std::string_view name);

// The server list as an object; an empty object when the file is missing,
// unparsable or not an object.
engine::Dict server_list();

}  // namespace client::server_endpoints
