/*
 * Resolves endpoints by trying sources in turn and returning the first usable one. Text from
 * switches and environment variables goes through parse, whose empty result lets login move on to
 * its next source. The server list comes from a JSON file instead, and entries with unusable ports
 * are removed before it is read. The parsed list is kept in service state beside the text it came
 * from, so login and character share one parse until the file's content changes.
 */
#include "client/net/server_endpoints.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/platform.h"

namespace client::server_endpoints {
namespace {

using engine::Dict;

Dict record(std::string host, int64_t port) {
  Dict d = Dict::object();
  d["host"] = std::move(host);
  d["port"] = port;
  return d;
}

// Digits with an optional sign, nothing else (no blanks).
std::optional<int64_t> strict_int(std::string_view t) {
  // The sign is removed only from this view. The conversion below still gets the whole text, so
  // "-5" passes here and is refused by the port range in parse.
  std::string_view digits = t;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  return engine::parse_int64(t);
}

// An argument equal to the prefix gives an empty text, which differs from nullopt: the switch was
// given, but without a value.
std::optional<std::string> prefixed(const std::vector<std::string>& args, const std::string& prefix) {
  for (const auto& a : args)
    if (a.starts_with(prefix)) return a.substr(prefix.size());
  return std::nullopt;
}

Dict object_at(const Dict& list, std::string_view key) {
  const Dict& d = engine::dict_ref(list, key);
  return d.is_object() ? d : Dict::object();
}

bool has_host_text(const Dict& d) {
  const Dict* h = engine::find(d, "host");
  return h && h->is_string() && !h->get<std::string>().empty();
}

// A port present as a number outside 1–65535 (a socket cannot use it).
bool bad_port(const Dict& entry) {
  const Dict* p = engine::find(entry, "port");
  // A missing or non-numeric port is not bad here. Such an entry stays in the list, and its
  // readers pass a default port to get_int.
  if (!p || !p->is_number()) return false;
  const double v = p->get<double>();
  // Written as a negated range so that NaN, which fails both comparisons, counts as bad too.
  return !(v >= 1.0 && v <= 65535.0);
}

void warn_port(const Dict& entry, const std::string& where) {
  engine::log_warning(fmt::format("[ServerEndpoints] {}: porta de {} fora de 1–65535 ({}); entrada ignorada",
                                  SERVERS_FILE, where, engine::to_compact(*engine::find(entry, "port"))));
}

// Entries with a port no socket can use are dropped, each with a warning.
void refuse_bad_ports(Dict& list) {
  for (const char* key : {"login", "character"}) {
    auto it = list.find(key);
    if (it != list.end() && it->is_object() && bad_port(*it)) {
      warn_port(*it, key);
      list.erase(key);
    }
  }
  auto servers = list.find("servers");
  if (servers == list.end() || !servers->is_array()) return;
  // Copying into a new array keeps i equal to the position in the file, so the warning names the
  // right entry. With ports 70000 and 7000, servers[0] is reported and the second entry becomes
  // the front one that login uses.
  Dict kept = Dict::array();
  for (size_t i = 0; i < servers->size(); ++i) {
    const Dict& e = (*servers)[i];
    if (e.is_object() && bad_port(e))
      warn_port(e, fmt::format("servers[{}]", i));
    else
      kept.push_back(e);
  }
  *servers = std::move(kept);
}

}  // namespace

Dict parse(std::string_view text) {
  const std::string t = engine::trim(text);
  if (t.empty()) return Dict::object();
  // The scheme tests come before the colon search, which would otherwise split the URL at its
  // scheme or port.
  if (t.starts_with("wss://")) return record(t, 443);
  if (t.starts_with("ws://")) return record(t, 80);
  // The last colon separates the port: "name:7000" gives "name" and 7000, while "name" alone gets
  // the default port.
  const size_t colon = t.rfind(':');
  if (colon == std::string::npos || colon == 0) return record(t, DEFAULT_PORT);
  const auto port = strict_int(std::string_view(t).substr(colon + 1));
  // A port no socket can use would only fail later, far from its cause.
  if (!port || *port < 1 || *port > 65535) return Dict::object();
  return record(t.substr(0, colon), *port);
}

std::optional<std::string> switch_value(std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  const auto& line = engine::command_line();
  if (auto v = prefixed(line.arguments(), prefix)) return v;
  return prefixed(line.user_args(), prefix);
}

namespace {
// State of the tree: made on first use, gone with the tree.
struct ParsedServers {
  std::optional<std::string> text;
  Dict list = Dict::object();
};
}  // namespace

Dict server_list() {
  // Parsed once per content: an update pack may still replace the file.
  auto& parsed_servers = engine::services::state<ParsedServers>();
  std::optional<std::string>& cached_text = parsed_servers.text;
  Dict& cached = parsed_servers.list;
  const auto text = engine::vfs::read(SERVERS_FILE);
  if (!text) return Dict::object();
  if (cached_text == text) return cached;
  // Stored before parsing, so text that fails to parse also counts as seen: later calls return the
  // empty object without parsing it again.
  cached_text = text;
  cached = Dict::object();
  std::string error;
  auto parsed = engine::parse_json(*text, &error);
  if (!parsed) {
    engine::log_warning_once("server_list_parse", std::string("[ServerEndpoints] ") + SERVERS_FILE +
                                                      " ilegível: " + error);
    return cached;
  }
  if (!parsed->is_object()) {
    engine::log_warning_once("server_list_shape", std::string("[ServerEndpoints] ") + SERVERS_FILE +
                                                      " não é um objeto");
    return cached;
  }
  cached = std::move(*parsed);
  refuse_bad_ports(cached);
  return cached;
}

Dict login() {
  if (auto s = switch_value("server")) {
    Dict r = parse(*s);
    if (!r.empty()) return r;
  }
  if (auto s = engine::env_str("MMORPG_SERVER")) {
    Dict r = parse(*s);
    if (!r.empty()) return r;
  }
  // A blank, unreadable or out-of-range value falls through to the next source instead of ending
  // the search.
  if (auto s = engine::env_str("MMORPG_PORT"); s && !engine::trim(*s).empty()) {
    if (auto port = engine::env_int("MMORPG_PORT"); port && *port >= 1 && *port <= 65535)
      return record(DEFAULT_HOST, *port);
  }
  // A development run stops here at the local server unless MMORPG_USE_VPS is exactly "1", which
  // lets it reach the server list.
  if (engine::platform().is_dev_run() && engine::env_str("MMORPG_USE_VPS").value_or("") != "1")
    return record(DEFAULT_HOST, DEFAULT_PORT);

  const Dict list = server_list();
  const Dict login_obj = object_at(list, "login");
  if (has_host_text(login_obj))
    return record(engine::get_str(login_obj, "host"), engine::get_int(login_obj, "port", DEFAULT_PORT));
  const Dict& servers = engine::array_ref(list, "servers");
  if (servers.is_array() && !servers.empty()) {
    const Dict& first = servers.front();
    return record(engine::get_str(first, "host", DEFAULT_HOST), engine::get_int(first, "port", DEFAULT_PORT));
  }
  return record(DEFAULT_HOST, DEFAULT_PORT);
}

Dict character() {
  const Dict char_obj = object_at(server_list(), "character");
  if (has_host_text(char_obj))
    return record(engine::get_str(char_obj, "host"), engine::get_int(char_obj, "port", DEFAULT_PORT));
  if (auto s = switch_value("character")) {
    Dict r = parse(*s);
    if (!r.empty()) return r;
  }
  // This is the last source, so its parse result is returned even when empty, the same answer as
  // having no character endpoint.
  if (auto s = engine::env_str("MMORPG_CHARACTER")) return parse(*s);
  return Dict::object();
}

bool dev_enabled() { return switch_value("dev").value_or("") == "1"; }

}  // namespace client::server_endpoints
